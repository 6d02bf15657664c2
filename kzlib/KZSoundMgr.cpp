/*
 * Keeps raw pointers to sounds whose unique_ptr goes back to the KZResourceManager base.
 * loadResource adds each new sound to loadedSounds, and also to sounds when it loops or streams;
 * unloadResource takes it out of both. Group volumes default to 1000 and are pushed at once to the
 * playing sounds of that second list. update drives the fades and gives back the use held by each
 * playSound once its sound has stopped.
 */
#include "kzlib/KZSoundMgr.h"

#include <algorithm>

#include "kzlib/KZLog.h"

KZSoundMgr::KZSoundMgr()
{
    KZLog::debug(__LINE__, __FILE__, "KZSoundMgr init");
    buildIndex();
}

KZSoundMgr::~KZSoundMgr()
{
    KZLog::debug(__LINE__, __FILE__, "KZSoundMgr destroy");
    playingOnce.clear();
    unloadAllResources();
}

int KZSoundMgr::getGroupVolume(int32_t group) const
{
    const auto it = groupVolumes.find(group);
    return it == groupVolumes.end() ? 1000 : it->second;
}

void KZSoundMgr::setGroupVolume(int32_t group, int volume)
{
    groupVolumes[group] = std::clamp(volume, 0, 1000);
    // Only looping or streaming sounds follow at once; a one-shot sound takes the new group volume
    // at its next play.
    for (KZSound* sound : sounds) {
        if (sound->groupId() == group && sound->isPlaying()) {
            sound->applyVolume();
        }
    }
}

void KZSoundMgr::update(float elapsed)
{
    // Fades run for every loaded sound, not only the looping ones.
    for (KZSound* sound : loadedSounds) {
        if (sound->isFading()) {
            sound->updateFade(elapsed);
        }
    }
    for (auto it = playingOnce.begin(); it != playingOnce.end();) {
        if (it->sound->isPlaying()) {
            ++it;
            continue;
        }
        // The name is copied before erase destroys the entry, and release may unload the sound
        // itself.
        const std::string name = it->name;
        it = playingOnce.erase(it);
        release(name);
    }
}

void KZSoundMgr::playSound(const std::string& name)
{
    KZSound* sound = getByName(name);
    if (sound && sound->play() && sound->isPlaying()) {
        // Releasing now would unload a sound nobody else holds before it sounds.
        playingOnce.push_back({name, sound});
        return;
    }
    // A sound that failed to load, or did not start, gives back the use taken by getByName at
    // once.
    release(name);
}

std::unique_ptr<KZSound> KZSoundMgr::loadResource(const std::string& name)
{
    auto sound = std::make_unique<KZSound>(getPath(name));
    if (sound->isLooping() || sound->isStreaming()) {
        sounds.push_back(sound.get());
    }
    loadedSounds.push_back(sound.get());
    return sound;
}

void KZSoundMgr::unloadResource(std::unique_ptr<KZSound> sound)
{
    if (!sound) {
        return;
    }
    // A sound that neither loops nor streams is not in this list, and remove then does nothing.
    sounds.remove(sound.get());
    loadedSounds.remove(sound.get());
}

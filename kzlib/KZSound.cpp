/*
 * Wraps one sound-layer buffer. The constructor reads the definition's settings and loads the
 * matching sound file. Each operation then passes the buffer to KZSoundSystem, and returns false
 * or does nothing while the sound system is not ready. Volume is kept in 0..1000 and always sent
 * through applyVolume, which scales it by the group volume held in KZSoundMgr. fadeIn and fadeOut
 * only set the fade state and the starting volume; the owner must call updateFade each frame with
 * the elapsed seconds to move the fade on.
 */
#include "kzlib/KZSound.h"

#include <algorithm>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZSoundMgr.h"

KZSound::KZSound(const std::string& definitionPath)
{
    // Without a ready sound system the object keeps its defaults and an empty buffer.
    if (!KZSoundSystem::isReady()) {
        return;
    }
    KZPropertySet definition(definitionPath, "");
    m_groupId = definition.getIntDefault("groupId", 0);
    m_frequencyControl = definition.getBoolDefault("frequencyControl", false);
    m_panControl = definition.getBoolDefault("panControl", false);
    m_looping = definition.getBoolDefault("looping", false);
    m_streaming = definition.getBoolDefault("streaming", false);
    m_volume = 1000;
    // For example "sfx/click.ksn" gives "sfx/click.ogg" and "data/music/theme.ksn" gives
    // "data/music/theme.mov"; "music/" is matched anywhere in the path.
    const std::string soundPath =
        KZFS::removeExtension(definitionPath) + (definitionPath.find("music/") != std::string::npos ? ".mov" : ".ogg");
    // A sound whose file failed to load has no buffer and stays silent (the
    // sound layer logs which file).
    KZSoundSystem::loadSound(m_buffer, soundPath, true, m_panControl, m_frequencyControl);
}

KZSound::~KZSound()
{
    // The buffer is loaded only when the system is ready, so it is released under the same test.
    if (KZSoundSystem::isReady()) {
        KZSoundSystem::release(m_buffer);
    }
}

bool KZSound::applyVolume()
{
    if (!KZSoundSystem::isReady()) {
        return false;
    }
    const int group = KZSoundMgr::getInstance()->getGroupVolume(m_groupId);
    // Computed in float and then truncated: volume 500 in a group at 600 gives 500 * 600 / 1000 =
    // 300.
    const int effective = static_cast<int>(static_cast<float>(m_volume) * static_cast<float>(group) / 1000.0f);
    return KZSoundSystem::setVolume(effective, &m_buffer) != 0;
}

bool KZSound::play()
{
    if (!KZSoundSystem::isReady()) {
        return false;
    }
    // A group volume changed while the sound was stopped takes effect here; the result of
    // applyVolume is ignored.
    applyVolume();
    return KZSoundSystem::play(m_buffer, m_looping) != 0;
}

bool KZSound::stop()
{
    return KZSoundSystem::isReady() && KZSoundSystem::stop(m_buffer) != 0;
}

bool KZSound::pause()
{
    return KZSoundSystem::isReady() && KZSoundSystem::pause(m_buffer) != 0;
}

bool KZSound::isPlaying()
{
    return KZSoundSystem::isReady() && KZSoundSystem::isPlaying(m_buffer);
}

bool KZSound::setVolume(int volume)
{
    if (!KZSoundSystem::isReady()) {
        return false;
    }
    // Volumes outside 0..1000 come only from slips (a fade past its end, a
    // bad setting); kept in range they cannot overflow the conversion.
    m_volume = std::clamp(volume, 0, 1000);
    return applyVolume();
}

bool KZSound::setPan(int pan)
{
    if (!KZSoundSystem::isReady()) {
        return false;
    }
    // The buffer has pan control only when the definition set panControl.
    KZ_ASSERT(m_panControl, "Pan control not enabled on this buffer!");
    return KZSoundSystem::setPan(pan, &m_buffer) != 0;
}

bool KZSound::setFrequency(int frequency)
{
    if (!KZSoundSystem::isReady()) {
        return false;
    }
    KZ_ASSERT(m_frequencyControl, "Frequency control not enabled on this buffer!");
    return KZSoundSystem::setFrequency(frequency, &m_buffer) != 0;
}

int KZSound::getPan()
{
    KZ_ASSERT(m_panControl, "Pan control not enabled on this buffer!");
    int pan = 0;
    // pan stays 0 and 0 is returned when the sound layer cannot read it.
    return KZSoundSystem::getPan(pan, &m_buffer) ? pan : 0;
}

int KZSound::getFrequency()
{
    KZ_ASSERT(m_frequencyControl, "Frequency control not enabled on this buffer!");
    int frequency = 0;
    return KZSoundSystem::getFrequency(frequency, &m_buffer) ? frequency : 0;
}

void KZSound::fadeIn(float seconds)
{
    if (!KZSoundSystem::isReady()) {
        return;
    }
    m_fading = true;
    m_fadeTime = seconds;
    m_fadeElapsed = 0;
    m_fadeIn = true;
    // The fade starts from silence at once, before the first updateFade.
    setVolume(0);
}

void KZSound::fadeOut(float seconds)
{
    if (!KZSoundSystem::isReady()) {
        return;
    }
    m_fadeTime = seconds;
    m_fadeIn = false;
    m_fading = true;
    m_fadeElapsed = 0;
    // A fade-out starts from full volume whatever the volume was before.
    setVolume(1000);
}

void KZSound::updateFade(float elapsed)
{
    if (!m_fading || !KZSoundSystem::isReady()) {
        return;
    }
    m_fadeElapsed += elapsed;
    // A fade of no length is over at its first update.
    const float ratio = m_fadeTime > 0 ? m_fadeElapsed * 1000.0f / m_fadeTime : 1000.0f;
    // A long frame (a stall) ends the fade; it never overshoots full volume.
    const int level = static_cast<int>(ratio >= 1000.0f ? 1000.0f : (ratio > 0.0f ? ratio : 0.0f));
    if (m_fadeIn) {
        setVolume(level);
        // The fade-in ends once the level passes 995, which happens at the latest when the elapsed
        // time reaches the fade time.
        if (m_volume > 995) {
            m_fading = false;
        }
    } else {
        setVolume(1000 - level);
        // The volume is left at this low level after stop, so a later play sounds at it unless the
        // volume is set again.
        if (m_volume < 5) {
            m_fading = false;
            stop();
        }
    }
}

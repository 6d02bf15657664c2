#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "kzlib/KZResourceManager.h"
#include "kzlib/KZSingleton.h"
#include "kzlib/KZSound.h"

// The resource manager of sounds ("ksn" definitions). It keeps the group
// volumes (0 effects, 1 music), the looping and streaming sounds whose
// volume follows their group at once, and the fades of every loaded sound.
class KZSoundMgr : public KZSingleton<KZSoundMgr>, public KZResourceManager<KZSound*>
{
  public:
    KZSoundMgr();
    ~KZSoundMgr() override;

    // 1000 for a group never set.
    int getGroupVolume(int32_t group) const;
    void setGroupVolume(int32_t group, int volume);
    // Advances the fades and lets go of finished playSound plays; once per frame.
    void update(float elapsed);
    // Plays a sound once by name; it stays loaded until it has finished.
    void playSound(const std::string& name);

    size_t loopingSoundCount() const { return sounds.size(); }

  protected:
    std::unique_ptr<KZSound> loadResource(const std::string& name) override;
    void unloadResource(std::unique_ptr<KZSound> sound) override;
    const char* getExtension() const override { return "ksn"; }

  private:
    std::map<int32_t, int32_t> groupVolumes;
    // Looping or streaming sounds, in load order; owned by the entries.
    std::list<KZSound*> sounds;
    // Every loaded sound, for the fades.
    std::list<KZSound*> loadedSounds;
    // Sounds played by playSound that still hold their use.
    struct OncePlay {
        std::string name;
        KZSound* sound;
    };
    std::list<OncePlay> playingOnce;
};

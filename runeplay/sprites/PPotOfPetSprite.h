#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZRect.h"
#include "kzlib/KZSprite.h"

class KZAnimSprite;
struct PPotOfPetSpriteData;

// The pot in which a pet is held on the map: now and then it plays a short
// action; once the pet is freed it plays its free animation and repeats the
// pet's call every few seconds.
class PPotOfPetSprite : public KZSprite
{
  public:
    // mode 1: a pet's pot, 0: the begin gate of a keyword map. (x, y): where
    // the main animation's anchor stands.
    PPotOfPetSprite(int32_t mode, int32_t x, int32_t y, const std::string& mainName, const std::string& overlayName,
                    const std::string& actionName, int32_t petIndex, const KZRect& clip);
    ~PPotOfPetSprite() override;

    // The pet is freed.
    void release();
    void stopSoundLoop();
    // The main image's animation has not finished.
    bool isAnimating() const;
    // The sound name of a pet's call; empty when it has none.
    static const char* getCallName(int32_t petIndex);

    KZAnimSprite* getMainSprite() const;
    KZAnimSprite* getOverlaySprite() const;
    bool isActionPlaying() const;

    void update(float dt) override;

  private:
    void switchMain(const std::string& name);

    std::unique_ptr<PPotOfPetSpriteData> pm;
};

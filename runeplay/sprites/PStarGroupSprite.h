#pragma once
#include <memory>

#include "kzlib/KZSprite.h"

class KZAnimSprite;
struct PStarGroupSpriteData;

constexpr int STAR_GROUP_COUNT = 10;

// Ten twinkling stars ("guiHiScoresStar") at the screen positions star0 to
// star9 of the game constants: every half second one star may stop and one
// start again.
class PStarGroupSprite : public KZSprite
{
  public:
    PStarGroupSprite();
    ~PStarGroupSprite() override;

    void update(float dt) override;
    // Every star keeps showing its current frame.
    void stopAll();
    KZAnimSprite* getStar(int index) const;

  private:
    std::unique_ptr<PStarGroupSpriteData> pm;
};

#pragma once
#include <memory>

#include "kzlib/KZSprite.h"

struct PFadeBlackSpriteData;

// Fades an overlay (its child) from one alpha to another in a given time,
// e.g. a black picture that darkens the screen behind a dialog. It stays at
// the final alpha until restarted or removed by its owner.
class PFadeBlackSprite : public KZSprite
{
  public:
    PFadeBlackSprite(std::unique_ptr<KZSprite> overlay, int fromAlpha, int toAlpha, float seconds);
    ~PFadeBlackSprite() override;

    // Alphas are kept to 0..255. A fade of no time or between equal alphas
    // ends at the next update.
    void start(int fromAlpha, int toAlpha, float seconds);
    bool isActive() const;
    KZSprite* getOverlay() const;

    void update(float dt) override;

  private:
    std::unique_ptr<PFadeBlackSpriteData> pm;
};

#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZSprite.h"

struct KZSurface;
struct PDefaultPadSpriteData;

// The standard dialog background: a panel of columns x rows equal cells built
// once, into an image of its own, from nine pieces (four corners, four edges
// and a middle). Owners may draw more onto that image. It can fade in.
class PDefaultPadSprite : public KZSprite
{
  public:
    PDefaultPadSprite(int32_t columns, int32_t rows);
    ~PDefaultPadSprite() override;

    // From transparent to the game's full alpha over the time; 0 seconds or
    // less shows the pad at full alpha at once.
    void fadeIn(float seconds);
    bool isFading() const;
    // The pad picture; empty when a piece image was missing.
    KZSurface* getSurface();

    void update(float dt) override;
    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    std::unique_ptr<PDefaultPadSpriteData> pm;
};

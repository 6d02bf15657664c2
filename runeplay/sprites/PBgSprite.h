#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "kzlib/KZRect.h"
#include "kzlib/KZSprite.h"

class KZAnimSprite;
class SBgState;
struct PBgSpriteData;

// The map's background: one animation sprite per layer, the layer set laid
// side by side across the map's width, scrolled with the map and wrapped
// round when a piece leaves on the left.
class PBgSprite : public KZSprite
{
  public:
    // The layers are read when the background is built; null: no layers.
    explicit PBgSprite(SBgState* bgState);
    ~PBgSprite() override;

    // Rebuilds the pieces for a band of that many columns.
    void build(const KZRect& clip, int32_t columns);
    // Moves every piece left by that many columns, wrapping.
    void scroll(int32_t columns);
    void clear();

    void setBgState(SBgState* bgState);
    const std::vector<KZAnimSprite*>& getPieces() const;
    int32_t getWrapColumns() const;

  private:
    std::unique_ptr<PBgSpriteData> pm;
};

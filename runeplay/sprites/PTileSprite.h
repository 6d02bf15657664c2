#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "kzlib/KZSprite.h"

struct KZSurface;
struct PTileSpriteData;

constexpr int32_t TILE_SPRITE_WIDTH = 27;
constexpr int32_t TILE_SPRITE_HEIGHT = 32;

// Paints one letter tile (its letter and its cell type) with the shared tile
// looks at (x, y) of a surface; highlight picks the green looks.
using PTileDrawer =
    std::function<void(KZSurface* target, int32_t x, int32_t y, char letter, int32_t type, int32_t highlight)>;

// One letter tile as a 27 x 32 picture, painted once per tile into a surface
// of its own: the rack's slots, the tiles falling into the rack and the tile
// held by the mouse.
class PTileSprite : public KZSprite
{
  public:
    PTileSprite();
    ~PTileSprite() override;

    // Paints the tile of that letter and cell type afresh.
    void setTile(char letter, int32_t type, int32_t highlight);
    // Puts the tile's grab point (coInBlockX, coInBlockY) at (x, y).
    void setTilePosition(int32_t x, int32_t y);

    void draw(KZSurface* target, const KZRect* clip) override;

    KZSurface* getSurface() const;

    // Who paints tiles; none paints nothing.
    static void setTileDrawer(PTileDrawer drawer);

  private:
    std::unique_ptr<PTileSpriteData> pm;
};

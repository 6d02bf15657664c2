/*
 * Each tile owns a 27 x 32 surface, painted by one drawer that all tiles share, and draws that
 * surface at its position with alpha blending.
 */
#include "runeplay/sprites/PTileSprite.h"

#include "kzlib/KZSurface.h"
#include "runeplay/core/SConstants.h"

struct PTileSpriteData {
    KZSurface surface;
};

namespace
{

PTileDrawer& TileDrawer()
{
    // A function-local static: it is set through setTileDrawer and is empty until then, so tiles
    // painted earlier stay blank.
    static PTileDrawer drawer;
    return drawer;
}

} // namespace

void PTileSprite::setTileDrawer(PTileDrawer drawer)
{
    TileDrawer() = std::move(drawer);
}

PTileSprite::PTileSprite() : pm(std::make_unique<PTileSpriteData>())
{
    setSize(TILE_SPRITE_WIDTH, TILE_SPRITE_HEIGHT);
    KZSurface::create(&pm->surface, TILE_SPRITE_WIDTH, TILE_SPRITE_HEIGHT);
}

PTileSprite::~PTileSprite()
{
    KZSurface::destroy(&pm->surface);
}

KZSurface* PTileSprite::getSurface() const
{
    // The surface lives as long as the sprite does.
    return &pm->surface;
}

void PTileSprite::setTile(char letter, int32_t type, int32_t highlight)
{
    invalidateIfVisible();
    // A type without a look paints nothing, so the last tile must not stay.
    KZSurface::clear(&pm->surface, 0, nullptr);
    // The global state installs its tile drawing here at start-up.
    if (const PTileDrawer& drawer = TileDrawer())
        drawer(&pm->surface, 0, 0, letter, type, highlight);
}

void PTileSprite::setTilePosition(int32_t x, int32_t y)
{
    const int32_t grabX = g_const ? g_const->coInBlockX : 0;
    const int32_t grabY = g_const ? g_const->coInBlockY : 0;
    // E.g. a grab point of (13, 16) and a position of (100, 100) put the sprite at (87, 84);
    // without constants, the corner is used.
    setPosition(x - grabX, y - grabY);
}

void PTileSprite::draw(KZSurface* target, const KZRect* clip)
{
    KZSurface::blit(target, &pm->surface, getX(), getY(), nullptr, clip, KZBLIT_ALPHA, getAlpha());
}

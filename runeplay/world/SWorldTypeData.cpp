/*
 * Maps each world index to the names of its empty-tile animation, hammer animation and letter
 * font. Building an SWorldTypeData fetches those resources by name from the animation and font
 * managers, and destroying it releases the same names. The draw methods look up the held pointers
 * by world and blit with additive blending at full alpha. They skip silently when the world is out
 * of range or the resource was not found.
 */
#include "runeplay/world/SWorldTypeData.h"

#include <string>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"

namespace
{

struct WorldLook {
    const char* emptyTile;
    const char* hammer;
    const char* font;
};

// Indexed by world number, so its order must match the WORLD_ constants; the static name getters,
// the constructor and the destructor all read it.
const WorldLook LOOKS[WORLD_COUNT] = {
    {"emptyTile00", "tileFlowerHammer", "txtEarth"}, {"emptyTile01", "tileSwampHammer", "txtSwamp"},
    {"emptyTile02", "tileOceanHammer", "txtOcean"},  {"emptyTile03", "tileCrystalHammer", "txtCrystal"},
    {"emptyTile04", "tileSkyHammer", "txtSky"},      {"emptyTile05", "tileFireHammer", "txtFire"},
};

bool ValidWorld(int32_t world)
{
    return world >= 0 && world < WORLD_COUNT;
}

} // namespace

SWorldTypeData::SWorldTypeData()
{
    for (int32_t w = 0; w < WORLD_COUNT; ++w) {
        emptyTileAnim[w] = KZAnimDataMgr::getInstance()->getByName(LOOKS[w].emptyTile);
        hammerAnim[w] = KZAnimDataMgr::getInstance()->getByName(LOOKS[w].hammer);
        letterFont[w] = KZFontMgr::getInstance()->getByName(LOOKS[w].font);
    }
}

SWorldTypeData::~SWorldTypeData()
{
    for (int32_t w = 0; w < WORLD_COUNT; ++w) {
        KZAnimDataMgr::getInstance()->release(LOOKS[w].emptyTile);
        KZAnimDataMgr::getInstance()->release(LOOKS[w].hammer);
        KZFontMgr::getInstance()->release(LOOKS[w].font);
    }
}

const char* SWorldTypeData::getEmptyTileName(int32_t world)
{
    return ValidWorld(world) ? LOOKS[world].emptyTile : "";
}

const char* SWorldTypeData::getHammerName(int32_t world)
{
    return ValidWorld(world) ? LOOKS[world].hammer : "";
}

const char* SWorldTypeData::getFontName(int32_t world)
{
    return ValidWorld(world) ? LOOKS[world].font : "";
}

void SWorldTypeData::drawTile(KZSurface* target, int32_t x, int32_t y, char letter, int32_t variant,
                              int32_t world) const
{
    if (!ValidWorld(world))
        return;
    if (emptyTileAnim[world])
        emptyTileAnim[world]->drawFrame(target, x, y, variant, nullptr, nullptr, KZBLIT_ADDITIVE, 255);
    const KZFont* font = letterFont[world];
    if (!font)
        return;
    // The font draws strings, so the single letter becomes a one-character string; half its
    // measured width is taken off to centre it horizontally around a fixed offset from x.
    const std::string text(1, letter);
    const int32_t width = font->getTextWidth(text);
    font->drawText(target, x - width / 2 + 13, y + 2, text, nullptr, KZBLIT_ADDITIVE, 255);
}

void SWorldTypeData::drawHammerMark(KZSurface* target, int32_t x, int32_t y, int32_t frame, int32_t world) const
{
    if (ValidWorld(world) && hammerAnim[world])
        hammerAnim[world]->drawFrame(target, x, y, frame, nullptr, nullptr, KZBLIT_ADDITIVE, 255);
}

/*
 * Places nine looping decorations on the map-choice island picture and drives them per world. A
 * fixed table gives each decoration its animation, position and world. The constructor makes one
 * child per table slot, and the data object keeps those children in table order so ofWorld can
 * pick a world's decorations by scanning the table. setWorldCount resets every decoration and
 * shows the opened worlds still; selectWorld then sets the chosen world moving.
 */
#include "runeplay/sprites/PMapAnimateSprite.h"

#include <array>
#include <vector>

#include "kzlib/KZAnimSprite.h"

namespace
{

// One table row: the animation name, the position set on its sprite, and the world (0 to 5) the
// decoration belongs to.
struct Decoration {
    const char* animation;
    int32_t x;
    int32_t y;
    int32_t world;
};

constexpr std::array<Decoration, MAPANIMATE_DECORATIONS> DECORATIONS = {{
    {"mapSerpent", 88, 154, 1},
    {"mapOctopus", 57, 285, 2},
    {"mapEatFlower", 227, 216, 0},
    {"mapCrystalBlink", 176, 329, 3},
    {"mapAirDragon", 454, 255, 4},
    {"mapWhale", 270, 394, 2},
    {"mapMountainSteam", 477, 142, 5},
    {"mapCloud", 525, 361, 4},
    {"mapRain", 413, 299, 4},
}};

} // namespace

struct PMapAnimateSpriteData {
    std::vector<KZAnimSprite*> ofWorld(int32_t world) const;

    std::array<KZAnimSprite*, MAPANIMATE_DECORATIONS> decorations{}; // children
    int32_t worldCount = 0;
};

// Scans the nine slots in table order. For example, world 4 yields the air dragon, cloud and rain
// sprites, world 3 only the crystal, and a world with no row gives an empty list.
std::vector<KZAnimSprite*> PMapAnimateSpriteData::ofWorld(int32_t world) const
{
    std::vector<KZAnimSprite*> found;
    for (int32_t slot = 0; slot < MAPANIMATE_DECORATIONS; ++slot)
        if (DECORATIONS[slot].world == world)
            found.push_back(decorations[slot]);
    return found;
}

PMapAnimateSprite::PMapAnimateSprite() : pm(std::make_unique<PMapAnimateSpriteData>())
{
    for (int32_t slot = 0; slot < MAPANIMATE_DECORATIONS; ++slot) {
        auto sprite = std::make_unique<KZAnimSprite>(DECORATIONS[slot].animation);
        sprite->setPosition(DECORATIONS[slot].x, DECORATIONS[slot].y);
        // The slot order here must match DECORATIONS, since ofWorld indexes both arrays by the
        // same slot.
        pm->decorations[slot] = addChild(std::move(sprite), 0);
    }
}

PMapAnimateSprite::~PMapAnimateSprite() = default;

void PMapAnimateSprite::setWorldCount(int32_t n)
{
    pm->worldCount = n;
    // The order matters: stopping and rewinding, then hiding, leaves no decoration beyond world n
    // visible or running before the first n worlds are shown again.
    stopAll();
    hideAll();
    showWorlds(n);
}

void PMapAnimateSprite::selectWorld(int32_t world)
{
    // Only worlds below worldCount are stilled, but the world passed in is played even when it
    // lies outside that range.
    for (int32_t i = 0; i < pm->worldCount; ++i)
        if (i != world)
            showWorldStill(i);
    playWorld(world);
    if (world == 0) {
        showWorldStill(0);
        playWorld(0);
    }
}

void PMapAnimateSprite::showWorldStill(int32_t world)
{
    for (KZAnimSprite* sprite : pm->ofWorld(world)) {
        sprite->show();
        sprite->rewind();
        sprite->stop();
    }
}

void PMapAnimateSprite::playWorld(int32_t world)
{
    for (KZAnimSprite* sprite : pm->ofWorld(world))
        sprite->play();
}

void PMapAnimateSprite::showWorlds(int32_t n)
{
    for (int32_t world = 0; world < n; ++world)
        showWorldStill(world);
}

void PMapAnimateSprite::stopAll()
{
    for (KZAnimSprite* sprite : pm->decorations) {
        sprite->stop();
        sprite->rewind();
    }
}

void PMapAnimateSprite::hideAll()
{
    for (KZAnimSprite* sprite : pm->decorations)
        sprite->hide();
}

int32_t PMapAnimateSprite::getWorldCount() const
{
    return pm->worldCount;
}

KZAnimSprite* PMapAnimateSprite::getDecoration(int32_t slot) const
{
    // Null for any slot outside 0 to 8.
    return slot >= 0 && slot < MAPANIMATE_DECORATIONS ? pm->decorations[slot] : nullptr;
}

/*
 * Every update of an enabled layer counts down a wait. When it runs out, a new wait is drawn and
 * pickEffect chooses a random effect of the layer's group from the property set. If that effect's
 * type matches, it plays as an animation at a random inner cell of the visible map. pickEffect
 * stores the chosen effect's loop range, fade times and continue flag in pm for update to use.
 * Nothing plays until start is called.
 */
#include "runeplay/sprites/PBgFxLayer.h"

#include <algorithm>
#include <cstdio>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/sprites/PMapSprite.h"

namespace
{

// More loops than any effect plays.
constexpr int32_t BGFX_MAX_LOOPS = 1000;

// Builds property keys of the form group.effect.field, for example 3.1.fxName; snprintf cuts
// longer keys to 63 characters.
std::string Key(int32_t group, int32_t effect, const char* field)
{
    char key[64];
    std::snprintf(key, sizeof key, "%d.%d.%s", group, effect, field);
    return key;
}

} // namespace

struct PBgFxLayerData {
    KZPropertySet effects;
    int32_t enabled = 0;
    int32_t continueFlag = 0;
    float waitBase = 0.0f;
    float waitLeft = 0.0f;
    int32_t group = 0;
    int32_t fxType = 0;
    int32_t minLoop = 0;
    int32_t maxLoop = 0;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    PMapSprite* mapSprite = nullptr;
};

PBgFxLayer::PBgFxLayer(int32_t fxType, int32_t group, float waitBase) : pm(std::make_unique<PBgFxLayerData>())
{
    pm->effects.load("/res/const/bgFxLayer.kzc", "");
    pm->fxType = fxType;
    pm->group = group;
    pm->waitBase = waitBase;
}

PBgFxLayer::~PBgFxLayer() = default;

void PBgFxLayer::start()
{
    pm->enabled = 1;
}

bool PBgFxLayer::isEnabled() const
{
    return pm->enabled != 0;
}

void PBgFxLayer::setMapSprite(PMapSprite* mapSprite)
{
    pm->mapSprite = mapSprite;
}

float PBgFxLayer::getWaitLeft() const
{
    return pm->waitLeft;
}

std::string PBgFxLayer::pickEffect()
{
    char key[32];
    std::snprintf(key, sizeof key, "%d.totalGroup", pm->group);
    const int32_t n = pm->effects.getInt(key);
    if (n == 0)
        return {};
    const int32_t e = KZRandom::next(n);
    // A draw that lands on an effect of another type plays nothing this turn, though the wait has
    // already been renewed.
    if (pm->effects.getInt(Key(pm->group, e, "fxType")) != pm->fxType)
        return {};
    // Kept to a range whose span cannot overflow.
    pm->minLoop = std::clamp(pm->effects.getInt(Key(pm->group, e, "fxMinLoop")), -BGFX_MAX_LOOPS, BGFX_MAX_LOOPS);
    pm->maxLoop = std::clamp(pm->effects.getInt(Key(pm->group, e, "fxMaxLoop")), -BGFX_MAX_LOOPS, BGFX_MAX_LOOPS);
    // Stored in milliseconds, used in seconds: 250 becomes 0.25.
    pm->fadeInTime = static_cast<float>(pm->effects.getInt(Key(pm->group, e, "fxFadeInT"))) / 1000.0f;
    pm->fadeOutTime = static_cast<float>(pm->effects.getInt(Key(pm->group, e, "fxFadeOutT"))) / 1000.0f;
    pm->continueFlag = pm->effects.getBool(Key(pm->group, e, "fxContinue")) ? 1 : 0;
    return pm->effects.getString(Key(pm->group, e, "fxName"));
}

void PBgFxLayer::update(float dt)
{
    if (!pm->enabled)
        return;
    if (pm->waitLeft > 0.0f) {
        pm->waitLeft -= dt;
        return;
    }
    // The new wait is a percentage of waitBase taken from the draw: a draw of 40 with waitBase 5
    // gives 2 seconds. It is set before the pick, so a turn that plays nothing still waits.
    pm->waitLeft = static_cast<float>(KZRandom::next(101)) * pm->waitBase / 100.0f;
    const std::string name = pickEffect();
    if (name.empty())
        return;

    auto effect = std::make_unique<KZAnimSprite>(name);
    effect->setFollowParentMove(1);
    // A missing loop count (-1) would loop for ever and the effect never
    // fade: one loop at least.
    const int32_t loops = pm->minLoop + KZRandom::next(pm->maxLoop - pm->minLoop + 1);
    // With fxMinLoop 2 and fxMaxLoop 4 the draw above picks from a span of 3, giving 2, 3 or 4
    // loops.
    effect->setLoops(loops < 1 ? 1 : loops);
    effect->fadeIn(pm->fadeInTime);
    effect->fadeOutAndKill(pm->fadeOutTime, pm->continueFlag);
    effect->show();
    effect->setClipRect(getClipRect());

    const int32_t capWidth = g_const ? g_const->capWidth : 0;
    const int32_t capHeight = g_const ? g_const->capHeight : 0;
    const int32_t blockWidth = g_const ? g_const->blockWidth : 0;
    const int32_t blockHeight = g_const ? g_const->blockHeight : 0;
    const int32_t firstColumn = pm->mapSprite ? pm->mapSprite->getScrollColumn() : 0;
    // Two cells are kept clear at the left and top: a draw of 0 gives column 2 plus the map's
    // first visible column. The position is the middle of that cell.
    const int32_t column = KZRandom::next(capWidth - 4) + 2 + firstColumn;
    const int32_t row = KZRandom::next(capHeight - 4) + 2;
    effect->setPosition(getX() + column * blockWidth + blockWidth / 2, getY() + row * blockHeight + blockHeight / 2);
    addChild(std::move(effect), 0);
}

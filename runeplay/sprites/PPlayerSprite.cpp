/*
 * Drives the hero: a child KZAnimSprite shows one animation from the table at a time, and two
 * endless spell emitters are children beside it. setAnimation swaps the image's data through the
 * animation manager, keeps one manager use under animName, takes the facing from the table and
 * shifts the sprite so its anchor stays on the same screen point. The anchor setters and getters
 * convert between the sprite's corner and the current data's anchor, and setCell turns a map cell
 * into an anchor position. isAnimationRunning also spawns the stone burst when it sees a stone
 * frame.
 */
#include "runeplay/sprites/PPlayerSprite.h"

#include <array>
#include <string>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/world/SEmitterDataMgr.h"

namespace
{

constexpr int32_t FACING_UNCHANGED = -1;

struct HeroAnimation {
    const char* name;
    int32_t facing;
};

// By id: the resource and where the hero faces afterwards.
constexpr std::array<HeroAnimation, PLAYERANIM_COUNT> ANIMATIONS{{
    {"playerIdleRight", PLAYERFACING_RIGHT},
    {"playerIdleRightBlink", PLAYERFACING_RIGHT},
    {"playerIdleRightSmile", PLAYERFACING_RIGHT},
    {"playerUpToLeft", PLAYERFACING_LEFT},
    {"playerUpToRight", PLAYERFACING_RIGHT},
    {"playerGetUpRight", PLAYERFACING_RIGHT},
    {"playerSitDownRight", PLAYERFACING_SEATED},
    {"playerSitRead", PLAYERFACING_SEATED},
    {"playerSitReadAlong", PLAYERFACING_SEATED},
    {"playerBeginSleep", PLAYERFACING_SEATED},
    {"playerSleepLoop", PLAYERFACING_SEATED},
    {"playerIdleCast", FACING_UNCHANGED},
    {"playerIdleCastThink", FACING_UNCHANGED},
    {"playerIdleCastBlock", FACING_UNCHANGED},
    {"playerIdleCastBread", FACING_UNCHANGED},
    {"playerIdleCastChew", FACING_UNCHANGED},
    {"playerIdleCastBreadEnd", FACING_UNCHANGED},
    {"playerBeginWarp", FACING_UNCHANGED},
    {"playerEndWarp", FACING_UNCHANGED},
    {"playerWalkUpWarp", PLAYERFACING_UP},
    {"playerWalkDownWarp", PLAYERFACING_DOWN},
    {"playerPetRight01", PLAYERFACING_RIGHT},
    {"playerPetRight02", PLAYERFACING_RIGHT},
    {"playerAdmire", FACING_UNCHANGED},
    {"playerWin", FACING_UNCHANGED},
    {"playerWinType1", FACING_UNCHANGED},
    {"playerWinType2", FACING_UNCHANGED},
    {"playerCritical", FACING_UNCHANGED},
    {"playerDead", FACING_UNCHANGED},
    {"playerIdleRight", PLAYERFACING_RIGHT},
    {"playerTurnDownLeft", PLAYERFACING_DOWN},
    {"playerTurnDownRight", PLAYERFACING_DOWN},
    {"playerTurnLeft", PLAYERFACING_LEFT},
    {"playerTurnRight", PLAYERFACING_RIGHT},
    {"playerTurnUpLeft", PLAYERFACING_UP},
    {"playerTurnUpRight", PLAYERFACING_UP},
    {"playerWalkDown", PLAYERFACING_DOWN},
    {"playerWalkLeft", PLAYERFACING_LEFT},
    {"playerWalkRight", PLAYERFACING_RIGHT},
    {"playerWalkUp", PLAYERFACING_UP},
}};

bool IsWalk(int32_t id)
{
    // The four walks, ids 36 to 39, get a loop count of 0 and are the only animations a repeated
    // setAnimation leaves alone.
    return id >= PLAYERANIM_WALK_DOWN && id <= PLAYERANIM_WALK_UP;
}

int32_t AnchorX(const KZAnimData* data)
{
    return data ? data->getAnchorX() : 0;
}

int32_t AnchorY(const KZAnimData* data)
{
    return data ? data->getAnchorY() : 0;
}

// An endless emitter on the hero's own copy of a shared description.
std::unique_ptr<PEmitterSprite> SpellEmitter(const char* name)
{
    SEmitterData copy;
    if (const SEmitterData* shared = SEmitterDataMgr::getInstance()->getByName(name))
        copy = *shared;
    // Only the copy gets the endless count; the shared description keeps its own.
    copy.particleCount = -1;
    return std::make_unique<PEmitterSprite>(&copy);
}

} // namespace

struct PPlayerSpriteData {
    KZAnimSprite* animSprite = nullptr; // a child
    // The data setAnimation took from the manager under animName.
    KZAnimData* animData = nullptr;
    std::string animName = "playerIdleRight";
    // False until setAnimation first takes a use; before that the sprite holds no use of animName
    // itself, only the image does, so the destructor releases nothing.
    bool holdsAnimName = false;
    PEmitterSprite* castMagic = nullptr; // a child
    PEmitterSprite* magicBase = nullptr; // a child
    // The stone burst of the current play of the animation has shown.
    bool stoneBurstShown = false;
};

PPlayerSprite::PPlayerSprite(const KZRect& clip) : pm(std::make_unique<PPlayerSpriteData>())
{
    auto image = std::make_unique<KZAnimSprite>(pm->animName);
    image->setFollowParentMove(1);
    image->show();
    pm->animSprite = addChild(std::move(image), 0);
    setSize(pm->animSprite->getWidth(), pm->animSprite->getHeight());

    pm->animSprite->setClipRect(clip);
    setClipRect(clip);
    currentAnimation = PLAYERANIM_IDLE_RIGHT;
    facing = PLAYERFACING_RIGHT;

    auto castMagic = SpellEmitter("castMagic");
    castMagic->setFollowParentMove(1);
    castMagic->show();
    castMagic->stopEmitting();
    castMagic->setClipRect(clip);
    pm->castMagic = addChild(std::move(castMagic), 0);

    auto magicBase = SpellEmitter("magicBase");
    magicBase->setFollowParentMove(1);
    magicBase->show();
    magicBase->stopEmitting();
    magicBase->setClipRect(clip);
    pm->magicBase = addChild(std::move(magicBase), -1);

    const int32_t ax = getAnchorX();
    const int32_t ay = getAnchorY();
    const int32_t w = pm->castMagic->getWidth();
    const int32_t h = pm->castMagic->getHeight();
    // Both emitters are placed from castMagic's size and the anchor, with castMagic 2 pixels left
    // of and 5 below magicBase.
    pm->castMagic->setPosition(ax - w / 2 - 2, ay - h + 5);
    pm->magicBase->setPosition(ax - w / 2, ay - h);
}

PPlayerSprite::~PPlayerSprite()
{
    SEmitterDataMgr::getInstance()->release("castMagic");
    SEmitterDataMgr::getInstance()->release("magicBase");
    if (pm->holdsAnimName)
        KZAnimDataMgr::getInstance()->release(pm->animName);
}

void PPlayerSprite::setAnimation(int32_t id)
{
    if (id < 0 || id >= PLAYERANIM_COUNT) {
        KZLog::report(__LINE__, __FILE__, "No hero animation %d", id);
        return;
    }
    const int32_t oldAnchorX = AnchorX(pm->animSprite->getAnimData());
    const int32_t oldAnchorY = AnchorY(pm->animSprite->getAnimData());
    // Repeating a walk returns before anything changes; any other id, even the current one, goes
    // through the full switch and resets the stone burst.
    if (IsWalk(id) && id == currentAnimation)
        return;

    currentAnimation = id;
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    // The new data first: the old name may be the same resource's last use.
    const std::string name = ANIMATIONS[id].name;
    KZAnimData* data = manager->getByName(name);
    // Before the first switch this is the use the image took by name, which
    // it no longer gives back once it shows other data.
    manager->release(pm->animName);
    pm->animName = name;
    pm->animData = data;
    pm->holdsAnimName = true;
    pm->animSprite->setAnimData(data);
    pm->animSprite->setLoops(IsWalk(id) ? 0 : 1);
    setSize(pm->animSprite->getWidth(), pm->animSprite->getHeight());
    pm->stoneBurstShown = false;

    if (ANIMATIONS[id].facing != FACING_UNCHANGED)
        facing = ANIMATIONS[id].facing;

    const int32_t newAnchorX = AnchorX(data);
    const int32_t newAnchorY = AnchorY(data);
    // Shifting by the anchor difference keeps the ground point still: an old anchor of (20, 40)
    // and a new one of (24, 44) move the sprite by (-4, -4).
    if (newAnchorX != oldAnchorX)
        setX(getX() + oldAnchorX - newAnchorX);
    if (newAnchorY != oldAnchorY)
        setY(getY() + oldAnchorY - newAnchorY);

    if (currentAnimation == PLAYERANIM_PET_RIGHT_02) {
        pm->castMagic->startEmitting();
        pm->magicBase->startEmitting();
    } else {
        pm->castMagic->stopEmitting();
        pm->magicBase->stopEmitting();
    }
}

bool PPlayerSprite::isAnimationRunning(float /*seconds*/)
{
    KZAnimSprite* image = pm->animSprite;
    // The burst depends on a poll landing while frame 13 of the block cast or frame 38 of the fall
    // is shown; the flag, reset by setAnimation, keeps it to one per play.
    const bool stoneFrame = (currentAnimation == PLAYERANIM_IDLE_CAST_BLOCK && image->getFrame() == 13) ||
                            (currentAnimation == PLAYERANIM_DEAD && image->getFrame() == 38);
    if (image->isVisible() && stoneFrame && !pm->stoneBurstShown) {
        pm->stoneBurstShown = true;
        auto burst = std::make_unique<KZAnimSprite>("stoneExplode");
        burst->setLoops(1);
        burst->fadeOutAndKill(0.0f, 0);
        burst->setFollowParentMove(1);
        KZAnimSprite* shown = addChild(std::move(burst), 1);
        shown->show();
        // The burst sits 32 right of and 16 below the sprite's corner, at child depth 1, clipped
        // like the image.
        shown->setPosition(getX() + 32, getY() + 16);
        shown->setClipRect(image->getClipRect());
    }

    // An endlessly looping animation reports false right away, however long it has played.
    if (image->isLoopingForever())
        return false;
    return !image->isFinished();
}

void PPlayerSprite::setAnchorX(int32_t x)
{
    // Puts the corner so the anchor lands on x: with an anchor offset of 30, x 200 puts the sprite
    // at 170. Missing animation data counts as an anchor of 0.
    setX(x - AnchorX(pm->animSprite->getAnimData()));
}

void PPlayerSprite::setAnchorY(int32_t y, int32_t z)
{
    // setCell passes the cell row as z, so z grows with the row.
    setZ(z);
    setY(y - AnchorY(pm->animSprite->getAnimData()));
}

int32_t PPlayerSprite::getAnchorX() const
{
    return getX() + AnchorX(pm->animSprite->getAnimData());
}

int32_t PPlayerSprite::getAnchorY() const
{
    return getY() + AnchorY(pm->animSprite->getAnimData());
}

void PPlayerSprite::setCell(int32_t cellX, int32_t cellY, int32_t xOffset)
{
    const SConstants* c = g_const;
    const int32_t blockWidth = c ? c->blockWidth : 0;
    const int32_t blockHeight = c ? c->blockHeight : 0;
    const int32_t mapPosX = c ? c->mapPosX : 0;
    const int32_t mapPosY = c ? c->mapPosY : 0;
    // The anchor goes at the cell centre plus 4: blockWidth 32, mapPosX 10, cellX 3 and no offset
    // give 3×32 + 10 + 16 + 4 = 126. Without constants, every block term is 0.
    setAnchorX(cellX * blockWidth + mapPosX + blockWidth / 2 + 4 + xOffset);
    setAnchorY(cellY * blockHeight + mapPosY + blockHeight / 2 + 4, cellY);
}

bool PPlayerSprite::contains(int32_t x, int32_t y) const
{
    const KZAnimSprite* image = pm->animSprite;
    return x > image->getX() && x < image->getX() + image->getWidth() && y > image->getY() &&
           y < image->getY() + image->getHeight();
}

void PPlayerSprite::hideImage()
{
    pm->animSprite->hide();
}

void PPlayerSprite::showImage()
{
    pm->animSprite->show();
}

/*
 * Plays a gate's three animations in turn, as a small state machine driven by update. The
 * constructor takes one use of each named animation, and the destructor gives all three back. It
 * also adds a stopped, single-loop child showing the intro. update first uses up the start delay
 * and then starts the intro. When the intro finishes it moves to the loop animation and counts
 * down the open time. It then plays the end animation for one loop and kills the gate once that is
 * over.
 */
#include "runeplay/sprites/PGateSprite.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"

namespace
{

constexpr const char* GATE_INTRO = "gateIntro";
constexpr const char* GATE_LOOP = "gate";
constexpr const char* GATE_END = "gateEnd";

} // namespace

struct PGateSpriteData {
    KZAnimSprite* animSprite = nullptr;
    KZAnimData* introData = nullptr;
    KZAnimData* loopData = nullptr;
    KZAnimData* endData = nullptr;
    int32_t gateState = PGateSprite::GATE_WAITING;
    float openTime = 0.0f;
    float startDelay = 0.0f;
};

PGateSprite::PGateSprite(float openTime, float startDelay) : pm(std::make_unique<PGateSpriteData>())
{
    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    pm->introData = anims->getByName(GATE_INTRO);
    pm->loopData = anims->getByName(GATE_LOOP);
    pm->endData = anims->getByName(GATE_END);
    pm->openTime = openTime;
    pm->startDelay = startDelay;

    auto image = std::make_unique<KZAnimSprite>();
    image->setAnimData(pm->introData);
    pm->animSprite = addChild(std::move(image), 0);
    pm->animSprite->setLoops(1);
    pm->animSprite->stop();
    // The gate's size is set once, from the intro child; later animations do not resize the gate.
    setSize(pm->animSprite->getWidth(), pm->animSprite->getHeight());
}

PGateSprite::~PGateSprite()
{
    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    anims->release(GATE_INTRO);
    anims->release(GATE_LOOP);
    anims->release(GATE_END);
}

void PGateSprite::setClipRect(const KZRect& clip)
{
    KZSprite::setClipRect(clip);
    pm->animSprite->setClipRect(clip);
}

int32_t PGateSprite::getGateState() const
{
    return pm->gateState;
}

KZAnimSprite* PGateSprite::getImage() const
{
    return pm->animSprite;
}

void PGateSprite::update(float dt)
{
    // The frame that uses up the delay also returns, so the intro starts one update later; any
    // overshoot below zero is dropped.
    if (pm->startDelay > 0.0f) {
        pm->startDelay -= dt;
        return;
    }
    KZAnimSprite& image = *pm->animSprite;
    switch (pm->gateState) {
    case GATE_WAITING:
        image.show();
        image.play();
        pm->gateState = GATE_OPENING;
        break;
    case GATE_OPENING:
        if (image.isFinished()) {
            image.setAnimData(pm->loopData);
            image.show();
            pm->gateState = GATE_OPEN;
        }
        break;
    case GATE_OPEN:
        // The open time counts down only in this state, so it starts after the intro has finished;
        // an open time of zero closes the gate at the first update here.
        pm->openTime -= dt;
        if (pm->openTime < 0.0f) {
            image.setAnimData(pm->endData);
            image.setLoops(1);
            pm->gateState = GATE_CLOSING;
        }
        break;
    case GATE_CLOSING:
        // A single loop of the end animation was set, so isFinished turns true after one play and
        // the gate removes itself.
        if (image.isFinished())
            kill();
        break;
    default:
        break;
    }
}

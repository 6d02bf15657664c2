/*
 * Draws and runs the stamina gauge. A bar child's width follows the capacity; a level child's
 * width is the current stamina in pixels, with a freeze level over it. Three endless emitters show
 * the fill tail and the growth effects. Stamina is kept in milliseconds. Each update does one of
 * three things: moves current up to target at fillSpeed while filling, spends freeze time, or
 * drains while running. Separately it grows capacity towards targetCapacity. The other methods
 * only set targets, timers and flags for update to act on.
 */
#include "runeplay/sprites/PGaugeSprite.h"

#include <algorithm>
#include <cmath>

#include "kzlib/KZBarSprite.h"
#include "kzlib/KZLevelSprite.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/world/SEmitterDataMgr.h"

namespace
{

// An endless emitter on a copy of the named description, shown and still.
std::unique_ptr<PEmitterSprite> GaugeEmitter(const char* name, bool setDirection, float direction)
{
    // Without a description under that name, the emitter gets a default-built SEmitterData.
    SEmitterData copy;
    if (const SEmitterData* shared = SEmitterDataMgr::getInstance()->getByName(name))
        copy = *shared;
    if (setDirection)
        copy.direction = direction;
    // A negative count makes the emitter stream for ever, so the gauge turns it on and off only
    // with startEmitting and stopEmitting.
    copy.particleCount = -1;
    auto emitter = std::make_unique<PEmitterSprite>(&copy);
    emitter->show();
    // Kept stopped until addTime or startExtendFx turns it on.
    emitter->stopEmitting();
    return emitter;
}

} // namespace

struct PGaugeSpriteData {
    PGaugeSprite* owner = nullptr;
    KZBarSprite* bar = nullptr;           // a child
    KZLevelSprite* level = nullptr;       // a child
    KZLevelSprite* freezeLevel = nullptr; // a child
    PEmitterSprite* tailEmitter = nullptr;
    PEmitterSprite* leftFx = nullptr;
    PEmitterSprite* rightFx = nullptr;
    int32_t extending = 0;
    int32_t atMaximum = 0;
    int32_t accelerate = 0;
    int32_t current = 0;
    int32_t target = 0;
    int32_t capacity = 0;
    int32_t targetCapacity = 0;
    int32_t maximum = 0;
    int32_t running = 0;
    float drainSpeed = 0.0f;
    float baseDrainSpeed = 0.0f;
    float freezeTime = 0.0f;
    int32_t msPerPixel = 1;
    float pausePerSecond = 0.2f;
    float fillSpeed = 20000.0f;
    float drainAcceleration = 0.0f;
    // Drained milliseconds not yet taken off current; negative when taken
    // ahead, by less than half a millisecond.
    double drainRemainder = 0.0;
    int32_t headWidth = 0;
    int32_t midPosX = 0;
    int32_t midPosY = 0;

    // Example: capacity 60000 ms at 100 ms per pixel with a 10-pixel head gives 600 + 20 = 620
    // pixels.
    int32_t gaugeWidth() const { return capacity / msPerPixel + 2 * headWidth; }

    void fitBarWidth()
    {
        // Never wider than the capacity's width. Both levels are given the same width, so the
        // freeze overlay covers exactly the filled part.
        const int32_t width = std::min(current / msPerPixel, capacity / msPerPixel);
        if (width != level->getWidth()) {
            level->setWidth(width);
            freezeLevel->setWidth(width);
        }
    }
};

PGaugeSprite::PGaugeSprite(int32_t capacity, float drainSpeed, float drainAcceleration, int32_t msPerPixel,
                           int32_t accelerate)
    : pm(std::make_unique<PGaugeSpriteData>())
{
    pm->owner = this;
    // msPerPixel is a divisor in gaugeWidth and fitBarWidth, so zero or below is replaced by 1.
    if (msPerPixel <= 0) {
        KZLog::report(__LINE__, __FILE__, "Gauge of %d ms per pixel taken as 1", msPerPixel);
        msPerPixel = 1;
    }
    capacity = std::max(capacity, 0);
    pm->capacity = capacity;
    pm->current = capacity;
    pm->target = capacity;
    pm->targetCapacity = capacity;
    pm->drainSpeed = drainSpeed;
    pm->baseDrainSpeed = drainSpeed;
    pm->drainAcceleration = drainAcceleration;
    pm->msPerPixel = msPerPixel;
    pm->accelerate = accelerate;
    // Without the constants, the maximum, head width and mid position all stay zero.
    if (const SConstants* c = g_const) {
        pm->maximum = c->gaugeMaxWidth * msPerPixel;
        pm->headWidth = c->gaugeHeadWidth;
        pm->midPosX = c->gaugeMidPosX;
        pm->midPosY = c->gaugeMidPosY;
    }

    auto bar = std::make_unique<KZBarSprite>("guiStaminaGauge");
    bar->setFollowParentSize(1);
    bar->show();
    pm->bar = addChild(std::move(bar), 0);

    const int32_t width = pm->gaugeWidth();
    setSize(width, pm->bar->getHeight());
    // Centred on midPosX; update recentres it the same way whenever the capacity grows.
    setPosition(pm->midPosX - width / 2, pm->midPosY);

    auto level = std::make_unique<KZLevelSprite>("guiStaminaGauge", pm->current / msPerPixel, 0);
    level->show();
    // The level starts just past the left head of the bar.
    level->setPosition(getX() + pm->headWidth, pm->midPosY + 9);
    pm->level = addChild(std::move(level), 1);

    auto freezeLevel = std::make_unique<KZLevelSprite>("guiStaminaGaugeFreeze", pm->level->getWidth(), 0);
    freezeLevel->setPosition(pm->level->getX(), pm->level->getY());
    pm->freezeLevel = addChild(std::move(freezeLevel), 2);

    auto tail = GaugeEmitter("tailGauge", false, 0.0f);
    // The tail sits at the right end of the filled part, and update moves it as a fill advances.
    tail->setPosition(pm->level->getX() + pm->level->getWidth(), pm->level->getY() - 5);
    pm->tailEmitter = addChild(std::move(tail), 2);

    auto right = GaugeEmitter("gaugeFx", true, 0.0f);
    right->setPosition(getX() + pm->bar->getWidth() - 20, pm->midPosY - 2);
    pm->rightFx = addChild(std::move(right), 2);

    auto left = GaugeEmitter("gaugeFx", true, 180.0f);
    left->setPosition(getX() - 3, pm->midPosY - 2);
    pm->leftFx = addChild(std::move(left), 2);

    pm->extending = 0;
    pm->atMaximum = 0;
}

// Gives back the uses taken by the lookups in GaugeEmitter: one for tailGauge and two for gaugeFx.
PGaugeSprite::~PGaugeSprite()
{
    SEmitterDataMgr* manager = SEmitterDataMgr::getInstance();
    manager->release("tailGauge");
    manager->release("gaugeFx");
    manager->release("gaugeFx");
}

void PGaugeSprite::update(float dt)
{
    // A fill in progress takes priority: no freeze time is spent and nothing drains until current
    // reaches target.
    if (pm->current < pm->target) {
        // At the default 20000 ms per second, a 1/50 s frame adds 400 ms.
        pm->current += static_cast<int32_t>(dt * pm->fillSpeed);
        // The last step of a fill may pass the target.
        if (pm->current >= pm->target) {
            pm->current = pm->target;
            // The freeze overlay appears when the fill ends, while the pause added by addTime
            // runs.
            pm->freezeLevel->show();
        }
        pm->fitBarWidth();
        pm->tailEmitter->setX(pm->level->getX() + pm->level->getWidth());
    } else if (pm->freezeTime > 0.0f) {
        pm->tailEmitter->stopEmitting();
        // Freeze time only counts down while running, so a stopped gauge keeps its pause.
        if (pm->running) {
            pm->freezeTime -= dt;
            if (pm->freezeTime < 0.0f) {
                pm->freezeTime = 0.0f;
                pm->freezeLevel->hide();
            }
        }
    } else if (pm->running) {
        // The tail shows a fill only.
        pm->tailEmitter->stopEmitting();
        // Example: speed 1000 and dt 0.0166 give 16.6, so 17 is taken off and -0.4 kept; next
        // frame 16.6 - 0.4 = 16.2 takes off 16 and keeps 0.2.
        const double drained = static_cast<double>(dt) * pm->drainSpeed + pm->drainRemainder;
        // To the nearest millisecond: frame times such as 1/100 s are a hair
        // short in float, and their sum must not lose a millisecond.
        const double whole = std::floor(drained + 0.5);
        pm->drainRemainder = drained - whole;
        // Capped at 2e9 so the conversion to int32_t cannot overflow.
        pm->current -= static_cast<int32_t>(std::min(whole, 2.0e9));
        if (pm->current < 0) {
            pm->current = 0;
            // The remainder is dropped at empty, so a refill starts with no debt.
            pm->drainRemainder = 0.0;
        }
        // target follows current while draining, so addTime adds to what is left.
        pm->target = pm->current;
        pm->fitBarWidth();
        // Acceleration applies only when the flag is exactly 1.
        if (pm->accelerate == 1)
            pm->drainSpeed += dt * pm->drainAcceleration;
    } else {
        pm->tailEmitter->stopEmitting();
    }

    // A gauge already beyond the largest capacity has nothing to grow by.
    if (pm->extending && pm->targetCapacity < pm->capacity) {
        pm->extending = 0;
        pm->leftFx->stopEmitting();
        pm->rightFx->stopEmitting();
    } else if (pm->extending) {
        // Capacity grows at the same speed as a fill.
        pm->capacity += static_cast<int32_t>(dt * pm->fillSpeed);
        if (pm->capacity >= pm->targetCapacity) {
            pm->capacity = pm->targetCapacity;
            pm->extending = 0;
            pm->leftFx->stopEmitting();
            pm->rightFx->stopEmitting();
        }
        const int32_t width = pm->gaugeWidth();
        setSize(width, getHeight());
        // Recentred and the effects moved to the new edges on every step of the growth.
        setX(pm->midPosX - width / 2);
        pm->rightFx->setX(getX() + pm->bar->getWidth() - 20);
        pm->leftFx->setX(getX() - 3);
    }
}

void PGaugeSprite::addTime(int32_t seconds)
{
    // Summed in 64 bits so large seconds cannot overflow, and never past the capacity. Example:
    // target 30000, capacity 45000 and 20 s give min(50000, 45000) = 45000, plus 20 * 0.2 = 4 s of
    // freeze.
    pm->target = static_cast<int32_t>(std::min<int64_t>(int64_t(pm->target) + int64_t(seconds) * 1000, pm->capacity));
    pm->freezeTime += static_cast<float>(seconds) * pm->pausePerSecond;
    // Every update branch other than the fill stops the tail again, so it shows only while the
    // fill runs.
    pm->tailEmitter->startEmitting();
}

void PGaugeSprite::addFreezeTime(float seconds)
{
    pm->freezeTime += seconds;
    // The overlay is sized to the filled part as it stands now.
    pm->freezeLevel->setWidth(pm->level->getWidth());
    pm->freezeLevel->show();
}

void PGaugeSprite::refill()
{
    pm->target = pm->capacity;
    // Set at once, with no fill animation and no tail.
    pm->current = pm->capacity;
    pm->fitBarWidth();
}

void PGaugeSprite::startDrain()
{
    pm->running = 1;
}

void PGaugeSprite::stopDrain()
{
    pm->running = 0;
}

int32_t PGaugeSprite::getPercent() const
{
    // Measured from target, not current. Computed in 64 bits so target * 100 cannot overflow, and
    // 0 for a zero capacity. Example: 30000 of 60000 gives 50.
    return pm->capacity > 0 ? static_cast<int32_t>(int64_t(pm->target) * 100 / pm->capacity) : 0;
}

bool PGaugeSprite::isEmpty() const
{
    return pm->current <= 0;
}

void PGaugeSprite::extend(int32_t permille)
{
    // Example: maximum 120000 and 250 per mille add 30000 to the target capacity; reaching the
    // maximum clamps it there and sets atMaximum.
    pm->targetCapacity += static_cast<int32_t>(int64_t(pm->maximum) * permille / 1000);
    if (pm->targetCapacity >= pm->maximum) {
        pm->targetCapacity = pm->maximum;
        pm->atMaximum = 1;
    }
    // update then grows capacity towards the new target.
    pm->extending = 1;
}

bool PGaugeSprite::isExtending() const
{
    return pm->extending != 0;
}

bool PGaugeSprite::isAtMaximum() const
{
    return pm->atMaximum != 0;
}

void PGaugeSprite::startExtendFx()
{
    pm->leftFx->startEmitting();
    pm->rightFx->startEmitting();
}

void PGaugeSprite::setLevel(int32_t level)
{
    const int32_t levelAdd = g_const ? g_const->constants.getInt("survival.gaugeDrainSpeedLevelAdd") : 0;
    // Computed from the base speed, so repeated calls do not add up, and any acceleration gained
    // so far is lost. Example: base 1000, levelAdd 50, level 3 gives 1150.
    pm->drainSpeed = pm->baseDrainSpeed + static_cast<float>(level * levelAdd);
}

int32_t PGaugeSprite::getCurrent() const
{
    return pm->current;
}

int32_t PGaugeSprite::getTarget() const
{
    return pm->target;
}

int32_t PGaugeSprite::getCapacity() const
{
    return pm->capacity;
}

float PGaugeSprite::getFreezeTime() const
{
    return pm->freezeTime;
}

float PGaugeSprite::getDrainSpeed() const
{
    return pm->drainSpeed;
}

int32_t PGaugeSprite::getLevelWidth() const
{
    return pm->level->getWidth();
}

bool PGaugeSprite::isFreezeShown() const
{
    return pm->freezeLevel->isShown();
}

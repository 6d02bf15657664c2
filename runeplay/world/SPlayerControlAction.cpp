/*
 * Turns the hero's current action code into a chain of sprite animations, one step each time
 * doAction finds no animation running. A command only records the action, marks it busy and
 * sometimes sets a starting phase. doAction then plays the next animation of the chain, moves the
 * phase on, and clears busy when the chain is over or, for walks, once the walk animation itself
 * starts. Idling is a random chain of smiles, blinks, spells, sitting, reading and sleeping,
 * driven by odds and countdowns read from a property file. The countdowns are one static set
 * shared by every instance.
 */
#include "runeplay/world/SPlayerControlAction.h"

#include <algorithm>
#include <array>

#include "kzlib/KZPropertySet.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSoundMgr.h"
#include "runeplay/sprites/PPlayerSprite.h"

namespace
{

// loadConfig stores CONFIG_KEYS[i] in config[i] and cfg reads config[key], so this order must
// follow the PLAYERCONFIG_* values.
constexpr std::array<const char*, PLAYERCONFIG_COUNT> CONFIG_KEYS{
    "SMILE_POP",  "BLINK_POP",   "CAST_POP",         "CAST_BREAD_POP", "CAST_STONE_POP", "CHEW_BREAD_POP",
    "THINK_POP",  "GET_UP_POP",  "SLEEP_POP",        "SMILE_RANGE",    "BLINK_RANGE",    "READ_RANGE",
    "CAST_RANGE", "SLEEP_RANGE", "SLEEP_LOOP_RANGE", "GET_UP_RANGE",   "SIT_DOWN_RANGE",
};

// Steps of the idle spell.
// Odds are percentages and countdowns a few steps long; a value beyond this
// is kept to it, so that counting down cannot overflow.
constexpr int32_t CONFIG_VALUE_MAX = 1000000;

// These are the stages of the idle spell held in idlePhase; standingStep moves through them one
// per step.
constexpr int32_t CAST_NONE = 0;
constexpr int32_t CAST_START = 1;
constexpr int32_t CAST_THINK = 2;
constexpr int32_t CAST_RESULT = 3;
constexpr int32_t CAST_CHEW = 4;
constexpr int32_t CAST_BLOCK_DONE = 5;
constexpr int32_t CAST_BREAD_END = 7;

// The idle countdowns, once for the whole program.
struct IdleCountdowns {
    // This stays false until the first idle step fills the countdowns from the config;
    // resetIdleCountdowns makes it false again.
    bool filled = false;
    int32_t smile = 0;
    int32_t blink = 0;
    int32_t cast = 0;
    int32_t sleep = 0;
    int32_t sleepLoop = 0;
    int32_t getUp = 0;
    int32_t sitDown = 0;
};

IdleCountdowns& Countdowns()
{
    // A function-local static, so every hero shares one set of countdowns, made on first use.
    static IdleCountdowns countdowns;
    return countdowns;
}

void PlaySound(const char* name)
{
    KZSoundMgr::getInstance()->playSound(name);
}

} // namespace

struct SPlayerControlActionData {
    PPlayerSprite* sprite = nullptr;
    int32_t action = PLAYERACTION_IDLE;
    int32_t phase = 0;
    // doAction resets this whenever the action is not idle.
    int32_t idlePhase = CAST_NONE;
    std::array<int32_t, PLAYERCONFIG_COUNT> config{};
    // This is READY after an action and STANDING or SEATED while idling; getUp and idleStep move
    // between them.
    int32_t idleMode = PLAYERIDLE_READY;
    // Counts seconds during the arrival's first phase and is reset once the arrival ends.
    float arriveTimer = 0.0f;
    // This is 1 while the action's chain still runs; idling keeps it at 1 for as long as it lasts.
    int32_t busy = 0;
    // requestCounterReset sets this; the next idle step refills the countdowns and clears it.
    int32_t resetCounters = 0;

    int32_t cfg(int32_t key) const { return config[static_cast<size_t>(key)]; }
    void play(int32_t animation) { sprite->setAnimation(animation); }
    int32_t facing() const { return sprite->facing; }

    // The phase is kept here, so commands that need a fresh phase set it after this call.
    void set(int32_t code)
    {
        action = code;
        busy = 1;
    }

    // The first step of most actions: a hero who idles gets ready first
    // (seated, he stands up), and the action proper begins at the next step.
    bool getUp()
    {
        if (idleMode == PLAYERIDLE_READY)
            return false;
        // From standing, the mode only returns to ready and the step plays nothing.
        if (idleMode == PLAYERIDLE_SEATED)
            play(PLAYERANIM_GET_UP_RIGHT);
        idleMode = PLAYERIDLE_READY;
        return true;
    }

    void walk(int32_t turnFromLeft, int32_t turnFromRight, int32_t turnFromUp, int32_t turnFromDown,
              int32_t turnFromSeated, int32_t walkAnimation);
    void idleStep();
    void seatedStep(int32_t r, IdleCountdowns& c);
    void standingStep(int32_t r, IdleCountdowns& c);
    void refill(IdleCountdowns& c) const;
};

void SPlayerControlActionData::refill(IdleCountdowns& c) const
{
    c.smile = cfg(PLAYERCONFIG_SMILE_RANGE);
    c.blink = cfg(PLAYERCONFIG_BLINK_RANGE);
    c.cast = cfg(PLAYERCONFIG_CAST_RANGE);
    c.sleep = cfg(PLAYERCONFIG_SLEEP_RANGE);
    c.sleepLoop = cfg(PLAYERCONFIG_SLEEP_LOOP_RANGE);
    c.getUp = cfg(PLAYERCONFIG_GET_UP_RANGE);
    c.sitDown = cfg(PLAYERCONFIG_SIT_DOWN_RANGE);
    c.filled = true;
}

// For each facing, the animation that turns the hero or -1 when he can walk
// off at once.
void SPlayerControlActionData::walk(int32_t turnFromLeft, int32_t turnFromRight, int32_t turnFromUp,
                                    int32_t turnFromDown, int32_t turnFromSeated, int32_t walkAnimation)
{
    // Example: WALK_LEFT while facing right plays TURN_LEFT and stays busy. At the next step the
    // facing is checked again, and when no turn is needed the walk animation starts and busy
    // falls. A facing that is none of the four uses the seated turn.
    phase = 0;
    busy = 1;
    if (getUp())
        return;
    int32_t turn = -1;
    switch (facing()) {
    case PLAYERFACING_LEFT:
        turn = turnFromLeft;
        break;
    case PLAYERFACING_RIGHT:
        turn = turnFromRight;
        break;
    case PLAYERFACING_UP:
        turn = turnFromUp;
        break;
    case PLAYERFACING_DOWN:
        turn = turnFromDown;
        break;
    default:
        turn = turnFromSeated;
        break;
    }
    if (turn >= 0) {
        play(turn);
        return;
    }
    play(walkAnimation);
    phase = 1;
    busy = 0;
}

void SPlayerControlActionData::seatedStep(int32_t r, IdleCountdowns& c)
{
    // The seated chain runs sit down, read and read along; from reading along he either stands up,
    // falls asleep or reads on.
    switch (sprite->currentAnimation) {
    case PLAYERANIM_IDLE_RIGHT:
    case PLAYERANIM_IDLE_RIGHT_BLINK:
    case PLAYERANIM_IDLE_RIGHT_SMILE:
        play(PLAYERANIM_SIT_DOWN_RIGHT);
        break;
    case PLAYERANIM_SIT_DOWN_RIGHT:
        play(PLAYERANIM_SIT_READ);
        break;
    case PLAYERANIM_SIT_READ:
        play(PLAYERANIM_SIT_READ_ALONG);
        break;
    case PLAYERANIM_SIT_READ_ALONG:
        // Seated countdowns fire below zero. With a get-up range of 2 he reads along for three
        // steps (2, 1, 0, then -1) and stands at the fourth, when no sleep roll comes between.
        if (c.getUp < 0) {
            c.getUp = cfg(PLAYERCONFIG_GET_UP_RANGE);
            play(PLAYERANIM_GET_UP_RIGHT);
            idleMode = PLAYERIDLE_STANDING;
        } else if (r < cfg(PLAYERCONFIG_SLEEP_POP)) {
            // While the sleep countdown has not run out, nothing is played at this step.
            if (--c.sleep < 0) {
                c.sleep = cfg(PLAYERCONFIG_SLEEP_RANGE);
                play(PLAYERANIM_BEGIN_SLEEP);
            }
        } else {
            --c.getUp;
            play(PLAYERANIM_SIT_READ_ALONG);
        }
        break;
    case PLAYERANIM_BEGIN_SLEEP:
        play(PLAYERANIM_SLEEP_LOOP);
        break;
    case PLAYERANIM_SLEEP_LOOP:
        if (r < cfg(PLAYERCONFIG_SLEEP_POP) && c.sleepLoop < 0) {
            play(PLAYERANIM_SIT_READ_ALONG);
            c.sleepLoop = cfg(PLAYERCONFIG_SLEEP_LOOP_RANGE);
        } else {
            --c.sleepLoop;
            play(PLAYERANIM_SLEEP_LOOP);
        }
        break;
    default:
        // He decided to sit while doing something else: sit down first,
        // rather than freeze on its last frame.
        play(PLAYERANIM_SIT_DOWN_RIGHT);
        break;
    }
}

// Countdowns fire at zero or below, so that a range of 0 fires every time
// instead of never.
void SPlayerControlActionData::standingStep(int32_t r, IdleCountdowns& c)
{
    switch (idlePhase) {
    case CAST_NONE:
        // The thresholds are checked in order against the same roll. With smile 10, blink 30 and
        // cast 40, rolls up to 10 smile, 11 to 30 blink, 31 to 40 cast, and higher rolls count
        // toward sitting down.
        if (r <= cfg(PLAYERCONFIG_SMILE_POP)) {
            // With a smile range of 3 the count goes 2, 1, 0, so the third smile roll plays the
            // smile.
            if (--c.smile <= 0) {
                play(PLAYERANIM_IDLE_RIGHT_SMILE);
                c.smile = cfg(PLAYERCONFIG_SMILE_RANGE);
            }
        } else if (r <= cfg(PLAYERCONFIG_BLINK_POP)) {
            if (--c.blink <= 0) {
                play(PLAYERANIM_IDLE_RIGHT_BLINK);
                c.blink = cfg(PLAYERCONFIG_BLINK_RANGE);
            }
        } else if (r <= cfg(PLAYERCONFIG_CAST_POP)) {
            if (--c.cast <= 0) {
                play(facing() == PLAYERFACING_LEFT ? PLAYERANIM_TURN_RIGHT : PLAYERANIM_IDLE_RIGHT);
                c.cast = cfg(PLAYERCONFIG_CAST_RANGE);
                idlePhase = CAST_START;
            }
        } else {
            --c.sitDown;
            play(PLAYERANIM_IDLE_RIGHT);
        }
        break;
    case CAST_START:
        play(PLAYERANIM_IDLE_CAST);
        idlePhase = CAST_THINK;
        break;
    case CAST_THINK:
        play(PLAYERANIM_IDLE_CAST_THINK);
        // He keeps thinking while the roll is at or under THINK_POP.
        if (r > cfg(PLAYERCONFIG_THINK_POP))
            idlePhase = CAST_RESULT;
        break;
    case CAST_RESULT:
        // Rolls above CAST_BREAD_POP end the spell in a block; the rest give bread, which he then
        // chews.
        if (r > cfg(PLAYERCONFIG_CAST_BREAD_POP)) {
            play(PLAYERANIM_IDLE_CAST_BLOCK);
            idlePhase = CAST_BLOCK_DONE;
        } else {
            play(PLAYERANIM_IDLE_CAST_BREAD);
            idlePhase = CAST_CHEW;
        }
        break;
    case CAST_CHEW:
        play(PLAYERANIM_IDLE_CAST_CHEW);
        if (r > cfg(PLAYERCONFIG_CHEW_BREAD_POP))
            idlePhase = CAST_BREAD_END;
        break;
    case CAST_BLOCK_DONE:
        // The block animation played at the last step, so this step ends the spell with nothing
        // played.
        idlePhase = CAST_NONE;
        break;
    case CAST_BREAD_END:
        play(PLAYERANIM_IDLE_CAST_BREAD_END);
        idlePhase = CAST_NONE;
        break;
    default:
        break;
    }
    // This is checked after every standing step, so he may sit in the middle of a spell.
    // seatedStep then sits him down from whatever was playing.
    if (c.sitDown <= 0) {
        c.sitDown = cfg(PLAYERCONFIG_SIT_DOWN_RANGE);
        idleMode = PLAYERIDLE_SEATED;
    }
}

void SPlayerControlActionData::idleStep()
{
    // One roll is made per step and shared by every choice in it.
    const int32_t r = KZRandom::next(100);
    IdleCountdowns& c = Countdowns();
    if (!c.filled)
        refill(c);
    // The countdowns are filled on first use and again whenever a reset was asked for.
    if (resetCounters) {
        refill(c);
        resetCounters = 0;
    }
    // Idling never clears busy.
    busy = 1;
    if (idleMode == PLAYERIDLE_SEATED) {
        seatedStep(r, c);
        return;
    }
    // The first idle step after an action turns ready into standing.
    if (idleMode == PLAYERIDLE_READY)
        idleMode = PLAYERIDLE_STANDING;
    if (idleMode == PLAYERIDLE_STANDING)
        standingStep(r, c);
}

SPlayerControlAction::SPlayerControlAction(PPlayerSprite* sprite) : pm(std::make_unique<SPlayerControlActionData>())
{
    pm->sprite = sprite;
    loadConfig("playerConfig", 0);
}

SPlayerControlAction::~SPlayerControlAction() = default;

void SPlayerControlAction::loadConfig(const std::string& name, int32_t isPath)
{
    // A name becomes /res/const/<name>.kzc; with isPath set, the name itself is the path.
    const std::string path = isPath ? name : "/res/const/" + name + ".kzc";
    KZPropertySet set(path, "");
    for (size_t i = 0; i < CONFIG_KEYS.size(); ++i)
        pm->config[i] = std::clamp(set.getInt(CONFIG_KEYS[i]), -CONFIG_VALUE_MAX, CONFIG_VALUE_MAX);
}

int32_t SPlayerControlAction::getConfig(int32_t key) const
{
    // Returns -1 for a key out of range, which a stored value can also be.
    if (key < 0 || key >= PLAYERCONFIG_COUNT)
        return -1;
    return pm->cfg(key);
}

void SPlayerControlAction::walkLeft()
{
    // Walk commands only record the action. The turn or walk begins at the next doAction that
    // finds no animation running.
    pm->set(PLAYERACTION_WALK_LEFT);
}

void SPlayerControlAction::walkRight()
{
    pm->set(PLAYERACTION_WALK_RIGHT);
}

void SPlayerControlAction::walkUp()
{
    pm->set(PLAYERACTION_WALK_UP);
}

void SPlayerControlAction::walkDown()
{
    pm->set(PLAYERACTION_WALK_DOWN);
}

void SPlayerControlAction::startIdle()
{
    pm->set(PLAYERACTION_IDLE);
}

void SPlayerControlAction::beginWarp()
{
    pm->set(PLAYERACTION_BEGIN_WARP);
    // Phase 3 makes doAction play the begin-warp and set 4. Busy is cleared at the step after
    // that, which is what the warp state waits for.
    pm->phase = 3;
}

void SPlayerControlAction::finishWarp()
{
    pm->set(PLAYERACTION_FINISH_WARP);
    // Called with the phase still at 4, so the end-warp plays. At any other phase the action ends
    // at the next step with nothing played.
    requestCounterReset();
}

void SPlayerControlAction::helpPet()
{
    pm->set(PLAYERACTION_HELP_PET);
    pm->phase = 0;
    requestCounterReset();
}

void SPlayerControlAction::enterPortal()
{
    pm->set(PLAYERACTION_ENTER_PORTAL);
    pm->phase = 0;
}

void SPlayerControlAction::arrive()
{
    pm->set(PLAYERACTION_ARRIVE);
    pm->phase = 0;
}

void SPlayerControlAction::admire()
{
    pm->set(PLAYERACTION_ADMIRE);
    pm->phase = 0;
    requestCounterReset();
}

void SPlayerControlAction::win()
{
    pm->set(PLAYERACTION_WIN);
    pm->phase = 0;
}

void SPlayerControlAction::critical()
{
    pm->set(PLAYERACTION_CRITICAL);
    pm->phase = 0;
    requestCounterReset();
}

void SPlayerControlAction::die()
{
    pm->set(PLAYERACTION_DEAD);
    pm->phase = 0;
}

void SPlayerControlAction::stand()
{
    pm->set(PLAYERACTION_STAND);
}

void SPlayerControlAction::turnToIdle()
{
    pm->set(PLAYERACTION_TURN_TO_IDLE);
}

void SPlayerControlAction::requestCounterReset()
{
    pm->resetCounters = 1;
}

void SPlayerControlAction::doAction(float seconds)
{
    SPlayerControlActionData& d = *pm;
    // Nothing happens while an animation plays: each step of every chain below starts only after
    // the previous animation has ended.
    if (!d.sprite || d.sprite->isAnimationRunning(seconds))
        return;
    // Leaving idle drops any half-done spell, so the next idle begins afresh.
    if (d.action != PLAYERACTION_IDLE)
        d.idlePhase = CAST_NONE;

    switch (d.action) {
    case PLAYERACTION_WALK_LEFT:
        d.walk(-1, PLAYERANIM_TURN_LEFT, PLAYERANIM_UP_TO_LEFT, -1, PLAYERANIM_GET_UP_RIGHT, PLAYERANIM_WALK_LEFT);
        break;
    case PLAYERACTION_WALK_RIGHT:
        d.walk(PLAYERANIM_TURN_RIGHT, -1, PLAYERANIM_UP_TO_RIGHT, -1, PLAYERANIM_GET_UP_RIGHT, PLAYERANIM_WALK_RIGHT);
        break;
    case PLAYERACTION_WALK_UP:
        d.walk(PLAYERANIM_TURN_UP_LEFT, PLAYERANIM_TURN_UP_RIGHT, -1, PLAYERANIM_TURN_UP_RIGHT, -1, PLAYERANIM_WALK_UP);
        break;
    case PLAYERACTION_WALK_DOWN:
        d.walk(PLAYERANIM_TURN_DOWN_LEFT, PLAYERANIM_TURN_DOWN_RIGHT, PLAYERANIM_TURN_DOWN_RIGHT, -1, -1,
               PLAYERANIM_WALK_DOWN);
        break;
    case PLAYERACTION_IDLE:
        d.idleStep();
        break;
    case PLAYERACTION_BEGIN_WARP:
        d.busy = 1;
        if (d.getUp())
            break;
        if (d.phase == 3) {
            d.play(PLAYERANIM_BEGIN_WARP);
            PlaySound("actionBeginWarp");
            d.phase = 4;
        } else if (d.phase == 4) {
            d.busy = 0;
        }
        break;
    case PLAYERACTION_FINISH_WARP:
        d.busy = 1;
        if (d.phase == 4) {
            d.play(PLAYERANIM_END_WARP);
            PlaySound("actionFinishWarp");
            d.phase = 1;
        } else {
            d.busy = 0;
        }
        break;
    case PLAYERACTION_HELP_PET:
        if (d.phase == 0) {
            d.play(PLAYERANIM_PET_RIGHT_01);
            PlaySound(KZRandom::next(2) == 1 ? "voiceAyhah" : "voiceYah");
            PlaySound("actionHelpPet");
            d.phase = 1;
        } else if (d.phase == 1) {
            // PET_02 starts and busy falls at the same step. The phase stays 1, so each later step
            // plays PET_02 again.
            d.play(PLAYERANIM_PET_RIGHT_02);
            d.busy = 0;
        }
        break;
    case PLAYERACTION_ENTER_PORTAL:
        d.busy = 1;
        if (d.getUp())
            break;
        // He turns to face up before entering. The facing is checked again at each step, so the
        // portal walk starts only when he faces none of left, right or down.
        if (d.facing() == PLAYERFACING_LEFT) {
            d.play(PLAYERANIM_TURN_UP_LEFT);
        } else if (d.facing() == PLAYERFACING_RIGHT || d.facing() == PLAYERFACING_DOWN) {
            d.play(PLAYERANIM_TURN_UP_RIGHT);
        } else if (d.phase == 0) {
            d.play(PLAYERANIM_WALK_UP_WARP);
            PlaySound("actionEnterPortal");
            d.phase = 1;
        } else if (d.phase == 1) {
            d.action = PLAYERACTION_NONE;
            d.busy = 0;
            d.sprite->hideImage();
        }
        break;
    case PLAYERACTION_ARRIVE:
        d.busy = 1;
        // Time only adds up at steps with no animation running. Once it reaches 1 second he
        // appears with the down-warp walk, and when that ends the arrival is done.
        if (d.phase == 0)
            d.arriveTimer += seconds;
        if (d.arriveTimer >= 1.0f) {
            if (d.phase == 0) {
                d.play(PLAYERANIM_WALK_DOWN_WARP);
                d.sprite->showImage();
                d.phase = 1;
            } else {
                d.busy = 0;
                d.arriveTimer = 0.0f;
            }
        }
        break;
    case PLAYERACTION_ADMIRE:
        d.busy = 1;
        if (d.getUp())
            break;
        if (d.phase == 0) {
            d.play(PLAYERANIM_ADMIRE);
            d.phase = 1;
        } else {
            d.busy = 0;
            // Admire and win hand back to idle with busy at 0, so the idle chain carries on at the
            // next step.
            d.action = PLAYERACTION_IDLE;
        }
        break;
    case PLAYERACTION_WIN:
        d.busy = 1;
        if (d.getUp())
            break;
        if (d.phase == 0) {
            d.play(PLAYERANIM_WIN);
            d.phase = 1;
        } else if (d.phase == 1) {
            // A roll above 49 picks the second win animation and the rest pick the first.
            d.play(KZRandom::next(100) > 49 ? PLAYERANIM_WIN_TYPE_2 : PLAYERANIM_WIN_TYPE_1);
            d.phase = 2;
        } else {
            d.busy = 0;
            d.action = PLAYERACTION_IDLE;
        }
        break;
    case PLAYERACTION_CRITICAL:
        d.busy = 1;
        if (d.getUp())
            break;
        // Critical replays at each step and never clears busy; only another command ends it.
        d.play(PLAYERANIM_CRITICAL);
        break;
    case PLAYERACTION_DEAD:
        d.busy = 1;
        if (d.phase == 0) {
            d.play(PLAYERANIM_DEAD);
            d.phase = 1;
        } else {
            d.sprite->hideImage();
            d.busy = 0;
            // The phase stays 1 here, which the dead state reads to report the end.
            d.action = PLAYERACTION_NONE;
        }
        break;
    case PLAYERACTION_STAND:
        d.busy = 1;
        if (d.getUp())
            break;
        // Facing right, he holds the alternate idle pose and stays busy; any other facing ends the
        // stand at once.
        if (d.facing() == PLAYERFACING_RIGHT)
            d.play(PLAYERANIM_IDLE_RIGHT_ALT);
        else
            d.busy = 0;
        break;
    case PLAYERACTION_TURN_TO_IDLE:
        d.busy = 1;
        // Facing left, up or down plays one animation per step. Any other facing switches to idle,
        // still busy, and the next step starts idling.
        if (d.facing() == PLAYERFACING_LEFT)
            d.play(PLAYERANIM_TURN_RIGHT);
        else if (d.facing() == PLAYERFACING_UP)
            d.play(PLAYERANIM_UP_TO_RIGHT);
        else if (d.facing() == PLAYERFACING_DOWN)
            d.play(PLAYERANIM_IDLE_RIGHT);
        else
            d.action = PLAYERACTION_IDLE;
        break;
    default:
        break;
    }
}

int32_t SPlayerControlAction::getAction() const
{
    return pm->action;
}

int32_t SPlayerControlAction::getPhase() const
{
    return pm->phase;
}

bool SPlayerControlAction::isBusy() const
{
    return pm->busy != 0;
}

int32_t SPlayerControlAction::getIdleMode() const
{
    return pm->idleMode;
}

int32_t SPlayerControlAction::getIdlePhase() const
{
    return pm->idlePhase;
}

void SPlayerControlAction::resetIdleCountdowns()
{
    // This returns the countdowns to unfilled, so the next idle step of any hero refills them.
    Countdowns() = IdleCountdowns{};
}

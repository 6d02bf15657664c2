#pragma once
#include <cstdint>
#include <memory>
#include <string>

class PPlayerSprite;
struct SPlayerControlActionData;

// The hero's actions.
constexpr int32_t PLAYERACTION_WALK_LEFT = 0;
constexpr int32_t PLAYERACTION_WALK_RIGHT = 1;
constexpr int32_t PLAYERACTION_WALK_UP = 2;
constexpr int32_t PLAYERACTION_WALK_DOWN = 3;
constexpr int32_t PLAYERACTION_IDLE = 4;
constexpr int32_t PLAYERACTION_BEGIN_WARP = 5;
constexpr int32_t PLAYERACTION_FINISH_WARP = 6;
constexpr int32_t PLAYERACTION_HELP_PET = 7;
constexpr int32_t PLAYERACTION_ENTER_PORTAL = 8;
constexpr int32_t PLAYERACTION_ARRIVE = 9;
constexpr int32_t PLAYERACTION_ADMIRE = 10;
constexpr int32_t PLAYERACTION_WIN = 11;
constexpr int32_t PLAYERACTION_CRITICAL = 12;
constexpr int32_t PLAYERACTION_DEAD = 13;
constexpr int32_t PLAYERACTION_STAND = 14;
constexpr int32_t PLAYERACTION_TURN_TO_IDLE = 15;
constexpr int32_t PLAYERACTION_NONE = 16;

// The keys of the player configuration, in the order they are kept.
constexpr int32_t PLAYERCONFIG_SMILE_POP = 0;
constexpr int32_t PLAYERCONFIG_BLINK_POP = 1;
constexpr int32_t PLAYERCONFIG_CAST_POP = 2;
constexpr int32_t PLAYERCONFIG_CAST_BREAD_POP = 3;
constexpr int32_t PLAYERCONFIG_CAST_STONE_POP = 4;
constexpr int32_t PLAYERCONFIG_CHEW_BREAD_POP = 5;
constexpr int32_t PLAYERCONFIG_THINK_POP = 6;
constexpr int32_t PLAYERCONFIG_GET_UP_POP = 7;
constexpr int32_t PLAYERCONFIG_SLEEP_POP = 8;
constexpr int32_t PLAYERCONFIG_SMILE_RANGE = 9;
constexpr int32_t PLAYERCONFIG_BLINK_RANGE = 10;
constexpr int32_t PLAYERCONFIG_READ_RANGE = 11;
constexpr int32_t PLAYERCONFIG_CAST_RANGE = 12;
constexpr int32_t PLAYERCONFIG_SLEEP_RANGE = 13;
constexpr int32_t PLAYERCONFIG_SLEEP_LOOP_RANGE = 14;
constexpr int32_t PLAYERCONFIG_GET_UP_RANGE = 15;
constexpr int32_t PLAYERCONFIG_SIT_DOWN_RANGE = 16;
constexpr int32_t PLAYERCONFIG_COUNT = 17;

// Ways the hero idles.
constexpr int32_t PLAYERIDLE_STANDING = 0;
constexpr int32_t PLAYERIDLE_SEATED = 1;
constexpr int32_t PLAYERIDLE_READY = 3;

// Turns the hero's current action into hero animations and sounds, one step
// each time the running animation has ended; includes his idle life (smile,
// blink, cast a spell, sit, read, sleep), driven by random draws and by
// countdowns from the player configuration "/res/const/playerConfig.kzc".
class SPlayerControlAction
{
  public:
    explicit SPlayerControlAction(PPlayerSprite* sprite);
    virtual ~SPlayerControlAction();
    SPlayerControlAction(const SPlayerControlAction&) = delete;
    SPlayerControlAction& operator=(const SPlayerControlAction&) = delete;

    // "/res/const/" + name + ".kzc" for isPath 0, the path name itself
    // otherwise.
    void loadConfig(const std::string& name, int32_t isPath);
    int32_t getConfig(int32_t key) const;

    // Each setter only chooses the action; the steps play it. A new action
    // counts as busy until its first step has run, so nobody mistakes the
    // end of the previous one for its end.
    void walkLeft();
    void walkRight();
    void walkUp();
    void walkDown();
    void startIdle();
    void beginWarp();
    void finishWarp();
    void helpPet();
    void enterPortal();
    void arrive();
    void admire();
    void win();
    void critical();
    void die();
    void stand();
    void turnToIdle();
    void requestCounterReset();

    // One step, unless the hero's animation is still running.
    void doAction(float seconds);

    int32_t getAction() const;
    int32_t getPhase() const;
    bool isBusy() const;
    int32_t getIdleMode() const;
    int32_t getIdlePhase() const;

    // The idle countdowns are shared by every hero of the program and carry
    // over from game to game; this forgets them, so the next idle step fills
    // them afresh from the configuration.
    static void resetIdleCountdowns();

  private:
    std::unique_ptr<SPlayerControlActionData> pm;
};

#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class PMapSprite;
class PPlayerSprite;
class SMapState;
class SPlayerControlAction;
struct SPlayerAIStatePrivate;

// Hero states.
constexpr int32_t PLAYERSTATE_NONE = 0;
constexpr int32_t PLAYERSTATE_IDLE = 1;
constexpr int32_t PLAYERSTATE_WALK = 4;
constexpr int32_t PLAYERSTATE_WARP = 5;
constexpr int32_t PLAYERSTATE_ARRIVE = 6;
constexpr int32_t PLAYERSTATE_PORTAL = 7;
constexpr int32_t PLAYERSTATE_HELP_PET = 8;
constexpr int32_t PLAYERSTATE_ADMIRE = 10;
constexpr int32_t PLAYERSTATE_WIN = 11;
constexpr int32_t PLAYERSTATE_STAND = 12;
constexpr int32_t PLAYERSTATE_DEAD = 14;

// What the hero asks of the running game to choose between his idle life
// and the critical pose. The running game fills these when it creates him.
struct SPlayerAIHooks {
    // The stamina gauge's percentage. Unset: 100.
    std::function<int32_t()> gaugePercent;
    // The objective pad's target counter (orbs left on a keyword map).
    // Unset: -1 (no counter).
    std::function<int32_t()> targetCount;
};

// The hero's behaviour: takes the commands of the game-play states (arrive,
// walk, warp, help a pet, admire, win, leave, die, stand, idle), carries
// them out frame by frame along the walk table, and reports through the
// command flag when a command has run its course.
class SPlayerAIState
{
  public:
    // mode: 0 adventure, 1 survival. The hero sprite is made here; the map
    // window takes it (takeSprite) into the sprite tree.
    SPlayerAIState(SMapState* mapState, PMapSprite* mapSprite, int32_t mode);
    virtual ~SPlayerAIState();
    SPlayerAIState(const SPlayerAIState&) = delete;
    SPlayerAIState& operator=(const SPlayerAIState&) = delete;

    // Hands the hero sprite to the parent that shows it (the map sprite in
    // adventure mode, the screen's root sprite in survival); `sprite` stays
    // valid as long as that parent keeps it. Null once taken.
    std::unique_ptr<PPlayerSprite> takeSprite();

    // Commands; a cell of (-1, -1) means the hero's own cell.
    void walkTo(int32_t x, int32_t y);
    void walkToAndWarp(int32_t x, int32_t y);
    void startArrival(int32_t x, int32_t y);
    void startDeparture(int32_t x, int32_t y);
    void startHelpPet(int32_t x, int32_t y);
    void startAdmire();
    void startWin();
    void startGameOver();
    void stand();
    void setIdle();

    int32_t getState() const;
    int32_t getCommandFlag() const;
    int32_t getCellX() const;
    int32_t getCellY() const;
    int32_t getAction() const;
    int32_t getActionPhase() const;
    SPlayerControlAction* getControlAction() const;

    // Once per frame; allowIdle lets the idle state start idle animations or
    // the critical pose.
    void update(float seconds, int32_t allowIdle);
    // Re-reads the hero's position after something moved his sprite.
    void syncPosition();
    void placeAt(int32_t x, int32_t y);
    // The cell from which the hero acts on the goal of the island under
    // (x, y). False, and the cell unchanged, when there is no such goal.
    bool getActionPoint(int32_t& x, int32_t& y) const;
    // The hero turns translucent while the map cell lies under him.
    void fadeIfCovering(int32_t x, int32_t y, int32_t enable);

    // The hero sprite (owned by the sprite tree once taken).
    PPlayerSprite* sprite = nullptr;
    SPlayerAIHooks hooks;

  private:
    std::unique_ptr<SPlayerAIStatePrivate> pm;
};

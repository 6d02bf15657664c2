#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitIsland.h"

// One reached island at a time: frees it and refills the stamina gauge, then
// in adventure mode sends the hero to the island's goal (walking, or warping
// when the way is long), plays its conversations and starts the goal's
// action; in survival mode runs the keyword puzzle of a check point. After the
// last island it scrolls the survival board, records the level reached and
// returns to normal play.
class SGSSubmitIslandWarp : public KZState<SGSSubmitIsland, SGSSubmitIslandWarp>
{
  public:
    // Paths up to this many steps are walked; longer ones warp.
    static constexpr int32_t LONGEST_WALK = 10;

    static const char* className() { return "SGSSubmitIslandWarp"; }
    // afterAction 1: an island action came back (its closing conversation
    // comes first); 0 otherwise.
    explicit SGSSubmitIslandWarp(int32_t afterAction);
    ~SGSSubmitIslandWarp() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override {}

    int32_t getStep() const;
    float getTimer() const;
    int32_t isCheckPoint() const;

  private:
    void nextIsland(float dt);
    void firstConversation();
    void startAction();
    void startKeyword();
    struct Data;
    std::unique_ptr<Data> pm;
};

#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

class KZAnimSprite;
class PDefaultPadSprite;
class PFadeBlackSprite;
struct SMapProgress;

// A lost game: the view turns to the hero, he collapses while a Sbooky floats
// by, the screen darkens under a "Game Over" pad, and once the music is over
// the player goes back to the map choice (adventure) or, in survival, the
// result is recorded and the result screen opens.
class SGSGameOver : public KZState<SStateMachine, SGSGameOver>
{
  public:
    static const char* className() { return "SGSGameOver"; }
    SGSGameOver();
    ~SGSGameOver() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override {}

    // Keeps the better of a stored survival record and this play's result.
    static void keepBetterRecord(SMapProgress& stored, const SMapProgress& play);

    int32_t getStep() const;
    PFadeBlackSprite* getFade() const;
    PDefaultPadSprite* getPad() const;
    KZAnimSprite* getSbooky() const;

  private:
    void sendSbooky();
    void showPad(float seconds);
    void finishSurvival();
    struct Data;
    std::unique_ptr<Data> pm;
};

#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitPre.h"

class KZAnimSprite;

// Finishes each word's score with its word multiplier and shows its lines and
// points over it, adds the submission's total to the score and, a second a
// point, to the stamina gauge, and praises a long word before the island
// events.
class SGSSubmitPreTotal : public KZState<SGSSubmitPre, SGSSubmitPreTotal>
{
  public:
    static const char* className() { return "SGSSubmitPreTotal"; }
    SGSSubmitPreTotal();
    ~SGSSubmitPreTotal() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override;

    // The praise of a longest word of that many tiles, with its voice played
    // at once; null when the word earns none.
    static std::unique_ptr<KZAnimSprite> createPraiseEffect(int32_t tiles);
    // The praise animation's name for that many tiles; empty for none.
    static const char* praiseName(int32_t tiles);

    int32_t getStep() const;
    // The submission's total, once entered.
    int32_t getTotal() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};

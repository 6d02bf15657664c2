#pragma once
#include <cstdint>
#include <string>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitPre.h"

class SMapState;

// Scores every submitted word letter by letter with the off-land items under
// its tiles (letter and word multipliers, coins, usable items, the stamina
// freeze), makes each tile explode, writes each word's bonus lines and
// removes the items used. A tile on a Sbooky hands over to the Sbooky's undo
// instead.
class SGSSubmitPreOffland : public KZState<SGSSubmitPre, SGSSubmitPreOffland>
{
  public:
    static const char* className() { return "SGSSubmitPreOffland"; }
    SGSSubmitPreOffland() = default;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override;

    // 1 (A E I L N O R S T U), 3 (B C D G M P), 5 (F H K V W Y) or 9 (J Q X Z);
    // 0 for anything else.
    static int32_t getLetterValue(char letter);
};

// The off-land item (kind 0 to 11) whose handle lies on the cell; 0 when none.
int32_t GetItemKindAt(const SMapState& map, int32_t x, int32_t y);

// The tile explosion of a world (WORLD_*); empty for another world, which
// explodes nothing.
std::string GetExplodeEffectName(int32_t worldType);

/*
 * Adds the long-word bonus to each qualifying word's score and labels, then moves to the total
 * state. It moves at once when no word qualified; otherwise it waits for the first update after
 * time has passed.
 */
#include "runeplay/states/SGSSubmitPreBonus.h"

#include <memory>
#include <string>

#include "runeplay/states/SGSSubmitPreTotal.h"

int32_t SGSSubmitPreBonus::bonusFor(int32_t tiles)
{
    // Example: seven tiles earn 14 points, while five tiles earn nothing.
    return tiles > LONG_WORD_ABOVE ? POINTS_PER_TILE * tiles : 0;
}

void SGSSubmitPreBonus::onEnter()
{
    if (!parent)
        return;
    bool any = false;
    for (SFoundWord* word : parent->getWords()) {
        const int32_t bonus = bonusFor(static_cast<int32_t>(word->tiles.size()));
        if (bonus == 0)
            continue;
        any = true;
        word->score += bonus;
        word->labels += "Long Word Bonus +" + std::to_string(bonus) + "\n";
    }
    if (!any)
        parent->changeState(std::make_unique<SGSSubmitPreTotal>());
}

void SGSSubmitPreBonus::onUpdate(float)
{
    if (getTime() > 0.0f && parent)
        parent->changeState(std::make_unique<SGSSubmitPreTotal>());
}

#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "kzlib/KZSprite.h"

class KZAnimSprite;
struct PScoreSpriteData;

// What the score asks of the running game for its 500-point bonus. The
// running game fills these when it creates the score.
struct PScoreSpriteHooks {
    // ShowWordEffect: shows the effect centred on the map for the
    // seconds, then removes it. Unset: the effect is not shown.
    std::function<void(std::unique_ptr<KZAnimSprite> effect, float seconds)> showWordEffect;
    // GiveItem: gives the player count
    // usable items of the kind (U_ITEM_*). Unset: nothing is given.
    std::function<void(int32_t kind, int32_t count)> giveItem;
};

// The player's score: a number that counts up in steps towards the points
// added, and two of every unlocked usable item for each 500 word points.
class PScoreSprite : public KZSprite
{
  public:
    // A count spreads over `steps` steps, one every `interval` seconds.
    PScoreSprite(float interval, int32_t steps);
    ~PScoreSprite() override;

    // bonus 1: these points may complete a 500-point bonus when their count
    // ends (word points); 0: they count towards one but start none.
    void addScore(int32_t points, int32_t bonus);
    // The score on display: it lags behind the points added while counting.
    int32_t getScore() const;
    // Every point added, counted or not: the score to record.
    int32_t getRealScore() const;
    bool isCounting() const;
    // 500-point bonuses whose items are still to be given.
    int32_t getPendingBonusCount() const;

    void update(float dt) override;

    PScoreSpriteHooks hooks;

  private:
    std::unique_ptr<PScoreSpriteData> pm;
};

#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class PStarGroupSprite;
class WButtonBarWin;
struct WUnlockWorldWinData;

// Tells the player that every objective of a world is done and which bonus
// items that world's pets add to each survival game. A child of the result
// screen; its ok (or any key) ends the result sequence through the result
// screen's way back to the map choice. It stores nothing: the exit state has
// already set and saved the world's flag.
class WUnlockWorldWin : public KZWindow
{
  public:
    static constexpr int32_t UNLOCK_LINE_COUNT = 6;
    static constexpr int32_t UNLOCK_BLINK_POINTS = 5;
    static constexpr float UNLOCK_BLINK_GAP = 0.5f;

    // Hidden, with the two fixed lines set.
    WUnlockWorldWin();
    ~WUnlockWorldWin() override;

    // The bonus counts of world 0-5 in the item lines, then shown modally.
    void open(int32_t world);

    KZAnimSprite* getPad() const;
    KZAnimSprite* getBigStar() const;
    KZTextSprite* getLine(int32_t index) const;
    PStarGroupSprite* getStars() const;
    WButtonBarWin* getOkButton() const;
    bool isBlinkActive() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

  private:
    std::unique_ptr<WUnlockWorldWinData> pm;
};

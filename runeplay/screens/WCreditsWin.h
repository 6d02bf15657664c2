#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZTextSprite;
class PStarGroupSprite;
struct WCreditsWinData;

// The credits: a full pad with the heading picture, twinkling stars, a
// picture of the hero and four headed blocks of names from
// "/res/const/credits.kzc" ("^" breaks a line). Modal while shown; any
// click or key inside it closes it.
class WCreditsWin : public KZWindow
{
  public:
    static constexpr int32_t CREDITS_BLOCKS = 4;

    WCreditsWin();
    ~WCreditsWin() override;

    void open();

    KZTextSprite* getHeading(int32_t block) const;
    KZTextSprite* getNames(int32_t block) const;
    PStarGroupSprite* getStars() const;

    void onClick(int32_t source) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;

  private:
    std::unique_ptr<WCreditsWinData> pm;
};

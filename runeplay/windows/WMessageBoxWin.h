#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"
#include "runeplay/sprites/PMessageSprite.h"

class KZAnimSprite;
class KZSprite;
class WButtonWin;
struct WMessageBoxWinData;

// What a chest, an orb chest or a pet gave: 3 effect, 4 usable and 11
// off-land item counts, indexed like the item kinds; 0 means none.
using SFoundItems = PMessageItemCounts;

// Balloon modes.
constexpr int32_t MSGBOX_MODE_TIMED = 0;
constexpr int32_t MSGBOX_MODE_WAIT = 1;

// Game tips are numbered 0 to MSGBOX_TIP_COUNT - 1.
constexpr int32_t MSGBOX_TIP_COUNT = 51;

// The speech and message balloon of the play screen: one framed text at a
// time, faded in, shown modally until it times out (timed mode) or the player
// closes it (wait mode), then hidden. Its users show a balloon and wait until
// it is no longer visible in the window tree. It also shows the game tips,
// each at most once per player profile.
class WMessageBoxWin : public KZWindow
{
  public:
    // The balloon starts hidden, so that nobody waits on an empty one.
    WMessageBoxWin();
    ~WMessageBoxWin() override;

    // A text balloon (lines split at "\n"). minColumns and minRows are the
    // smallest frame in frame cells; anchored places it beside a hero-sized
    // object whose top-left corner is (x, y), else its corner at (x, y).
    // fadeTimeA is accepted for the callers' sake and has no effect.
    void showText(int32_t x, int32_t y, const std::string& text, float fadeTimeA, float fadeTimeB, int32_t mode,
                  int32_t minColumns, int32_t minRows, int32_t anchored);
    // A timed list of the found items beside a hero-sized object at (x, y).
    void showItemFound(int32_t x, int32_t y, const SFoundItems& items, float fadeTimeA, float fadeTimeB);
    // Tells that the pet can now be read about in the pet book.
    void showPetInfo(int32_t x, int32_t y, int32_t pet);

    // Shows the tip unless the current profile has read it; the tip is
    // marked read and saved before it shows. False when nothing was shown:
    // the caller has nothing to wait for.
    bool showHowToPlay(int32_t x, int32_t y, int32_t tip);
    // The tip up and to the right of a map cell, with an arrow at the cell.
    bool showTipAtCell(int32_t cellX, int32_t cellY, int32_t tip);
    // The tip's text, "....." when the tips file lacks it.
    std::string getTipText(int32_t tip) const;
    // An icon of that animation on a text line (frame -1 keeps it playing).
    void setTopicIcon(const std::string& name, int32_t line, int32_t alignment, int32_t frame);
    // The "unlocked" mark drawn into the balloon.
    void drawUnlockedMark();

    // The hero whose size the anchored balloons keep clear of; without one
    // the object has no size.
    // The play window installs the running game's hero here.
    void setHeroSource(std::function<const KZSprite*()> hero);

    int32_t getMode() const;
    float getDisplayTimer() const;
    PMessageSprite* getPicture() const;
    WButtonWin* getButton() const;
    KZAnimSprite* getFeather() const;
    KZAnimSprite* getArrow() const;
    KZAnimSprite* getIcon() const;

    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

  private:
    std::unique_ptr<WMessageBoxWinData> pm;
};

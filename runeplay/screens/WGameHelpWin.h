#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class PDefaultPadSprite;
class WButtonBarWin;
struct WGameHelpWinData;

// The two illustrated how-to-play pages of a game mode on a dialog pad,
// with a page number and Next, Back and Close. Modal while shown; Next on
// the last page closes it. The window holds one use of the page picture it
// shows.
class WGameHelpWin : public KZWindow
{
  public:
    static constexpr int32_t HELP_PAGES = 2;

    WGameHelpWin();
    ~WGameHelpWin() override;

    // Mode 0 adventure, 1 survival; always from the first page.
    void open(int32_t mode);
    void showPage(int32_t page, int32_t mode);
    void nextPage(int32_t mode);
    void firstPage(int32_t mode);

    int32_t getPage() const;
    int32_t getMode() const;
    KZAnimSprite* getPagePicture() const;
    KZAnimSprite* getAdventureTitle() const;
    KZAnimSprite* getSurvivalTitle() const;
    KZAnimSprite* getAdventureOverlay() const;
    KZTextSprite* getPageNumber() const;
    PDefaultPadSprite* getPad() const;
    WButtonBarWin* getNextButton() const;
    WButtonBarWin* getBackButton() const;
    WButtonBarWin* getCloseButton() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;

  private:
    std::unique_ptr<WGameHelpWinData> pm;
};

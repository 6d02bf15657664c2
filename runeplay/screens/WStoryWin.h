#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class WButtonWin;
struct WStoryWinData;

// The picture book of the game's story: one page picture with one line of
// text at a time, read through the story cursor of g_state's story data.
// The opening and closing covers fill the screen without buttons. The window
// holds one use of every picture it shows and gives each back when the
// picture is replaced.
class WStoryWin : public KZWindow
{
  public:
    // Hidden, on the cursor's current page.
    WStoryWin();
    ~WStoryWin() override;

    // Reads from the first story on, across stories, up to the last one.
    // Not modal.
    void openPage(int32_t firstStory, int32_t lastStory);

    KZAnimSprite* getFrontPicture() const;
    KZAnimSprite* getBackPicture() const;
    KZTextSprite* getTextSprite() const;
    WButtonWin* getNextButton() const;
    WButtonWin* getBackButton() const;
    WButtonWin* getCloseButton() const;
    WButtonWin* getEndButton() const;
    WButtonWin* getBeginButton() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;

  private:
    std::unique_ptr<WStoryWinData> pm;
};

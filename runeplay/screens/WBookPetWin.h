#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class WBookHistoryWin;
class WButtonWin;
class WWordButton;
struct WBookPetWinData;

// The pet pages of the dictionary book: the 21 pets on the left, the
// selected pet's picture and paged description on the right. A pet the
// current player has not freed yet shows as "????" with an empty picture.
// It lives as a child of the dictionary book, which it turns back to and
// closes through.
class WBookPetWin : public KZWindow
{
  public:
    static constexpr int32_t PET_COUNT = 21;
    static constexpr int32_t PET_LINES_PER_PAGE = 15;
    static constexpr int32_t PET_DETAIL_LINES = 6;
    static constexpr const char* PET_DATA_PATH = "/res/const/petData.kzc";
    static constexpr const char* PET_EMPTY_PICTURE = "emptyPic";

    // Hidden, with the pet data read and the 21 lines made.
    WBookPetWin();
    ~WBookPetWin() override;

    // Names read again for the current player, the first pet of the shown
    // list page selected, then shown.
    void open();

    // "%d:" (the last page index of six-line pages) followed by the pet's
    // description, or "????" for a pet not found, wrapped with a five-blank
    // indent on each paragraph.
    std::string buildDetailText(int32_t pet) const;

    WWordButton* getLine(int32_t pet) const;
    WWordButton* getSelectedLine() const;
    int32_t getSelectedIndex() const;
    int32_t getListPage() const;
    int32_t getLastListPage() const;
    int32_t getDetailPage() const;
    int32_t getLastDetailPage() const;
    int32_t getShownPicture() const;
    const std::string& getPictureName() const;
    const std::string& getFormattedText() const;
    KZAnimSprite* getPicture() const;
    KZTextSprite* getDetailText() const;
    KZTextSprite* getListPageNumber() const;
    KZTextSprite* getDetailPageNumber() const;
    WButtonWin* getExitButton() const;
    WButtonWin* getDictionaryTab() const;
    WButtonWin* getListBackArrow() const;
    WButtonWin* getListForwardArrow() const;
    WButtonWin* getDetailBackArrow() const;
    WButtonWin* getDetailForwardArrow() const;

    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;

  private:
    std::unique_ptr<WBookPetWinData> pm;
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZTextSprite;
class PDefaultPadSprite;
class WButtonBarWin;
class WConfirmWin;
class WTextBoxWin;
struct WInputStringWinData;

// The dialog in which the player names a new profile. It checks the name
// with the profile manager of g_state and creates the profile itself, asking
// first whether to replace a profile of that name and refusing a sixth one.
// Like the question box it calls nobody back: the owner polls the result,
// and the window text tells the name of a profile made or replaced.
class WInputStringWin : public KZWindow
{
  public:
    static constexpr int32_t INPUT_CREATED = 0;
    static constexpr int32_t INPUT_CANCELLED = 1;
    static constexpr int32_t INPUT_PENDING = 2;
    // Button modes: "ok" and "cancel", or "ok" alone.
    static constexpr int32_t INPUT_TWO_BUTTONS = 0;
    static constexpr int32_t INPUT_OK_ONLY = 1;

    WInputStringWin(int32_t x, int32_t y, int32_t buttonMode);
    ~WInputStringWin() override;

    void setTitleFont(const std::string& font);
    // Only once a title font is set. The title is also the window text.
    void setTitle(const std::string& text);
    // A fresh entry: the prompt back in the box, the result pending. The
    // owner then makes the dialog modal.
    void beginInput();
    int32_t getResult() const;
    void clearResult();
    // Enter and "ok".
    void commit();

    WTextBoxWin* getTextBox() const;
    WButtonBarWin* getOkButton() const;
    WButtonBarWin* getCancelButton() const;
    WConfirmWin* getConfirm() const;
    KZTextSprite* getTitleSprite() const;
    PDefaultPadSprite* getPad() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;

  private:
    std::unique_ptr<WInputStringWinData> pm;
};

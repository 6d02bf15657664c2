#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class WButtonBarWin;
class KZTextSprite;
class PDefaultPadSprite;
struct WConfirmWinData;

// The game's question and notice box: a pad with a message of one or more
// centred lines and the buttons "ok" and "cancel", or "ok" alone. It calls
// nobody back: it keeps an answer that its owner reads in its own handlers
// (which run after the dialog's) and then resets.
class WConfirmWin : public KZWindow
{
  public:
    static constexpr int32_t CONFIRM_OK = 0;
    static constexpr int32_t CONFIRM_CANCEL = 1;
    static constexpr int32_t CONFIRM_PENDING = 2;
    // Button modes: both buttons, or "ok" alone.
    static constexpr int32_t CONFIRM_TWO_BUTTONS = 0;
    static constexpr int32_t CONFIRM_ONE_BUTTON = 1;

    // A pad of columns x rows cells. The new dialog is visible: its creator
    // places it and hides it until it is needed.
    WConfirmWin(int32_t columns, int32_t rows, int32_t buttonMode);
    ~WConfirmWin() override;

    // Until this is called the dialog shows no message.
    void setFont(const std::string& font);
    using KZWindow::show;
    // Asks: the message becomes the only line, the answer pending, and the
    // dialog comes to the front, shown (not modal by itself).
    void show(const std::string& message, int32_t requester, int32_t buttonMode);
    void addLine(const std::string& text);
    int32_t getAnswer() const;
    int32_t getRequester() const;
    void reset();

    // The message as shown: the lines centred on each other with spaces.
    std::string getMessage() const;
    KZTextSprite* getMessageSprite() const;
    WButtonBarWin* getOkButton() const;
    WButtonBarWin* getCancelButton() const;
    PDefaultPadSprite* getPad() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onMouseEnter(int32_t source) override;
    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;

  private:
    std::unique_ptr<WConfirmWinData> pm;
};

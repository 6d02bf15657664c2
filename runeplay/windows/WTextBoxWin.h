#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZTextBox.h"

class KZAnimSprite;
class KZTextSprite;
class PCaretSprite;
struct WTextBoxWinData;

// The one-line entry field of the name entry: a framed text with a blinking
// caret. It shows a prompt until the player types or clicks into it, takes
// letters, digits and the hyphen, and moves the caret with the arrow, Home
// and End keys or by a click between characters.
class WTextBoxWin : public KZTextBox
{
  public:
    WTextBoxWin(const std::string& font, int32_t mode, const std::string& prompt, int32_t maxLength, int32_t width);
    ~WTextBoxWin() override;

    // The frame image behind the text, the text inset pixels from its left.
    void setFrame(const std::string& frameImage, int32_t inset);
    // Back to the prompt, caret at the start, blinking.
    void startInput();
    void stopInput();
    // False while the prompt shows (the next character replaces it).
    bool isEdited() const;
    // Screen x of the caret for a cursor index.
    int32_t caretXFor(int32_t cursor) const;

    KZTextSprite* getTextSprite() const;
    PCaretSprite* getCaret() const;
    KZAnimSprite* getFrame() const;

    void onChar(int32_t target, int32_t character) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;

  private:
    std::unique_ptr<WTextBoxWinData> pm;
};

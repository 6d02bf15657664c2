/*
 * Adds a visible text sprite, a blinking caret and an optional frame to the base text box, whose
 * text and cursor stay the source of truth. startInput shows the prompt with edited 0; the first
 * accepted character or a click replaces it, and from then on characters and editing keys go to
 * the base class. After each change the text sprite is refilled from getText and the caret moves
 * to the font width of the text before the cursor. onMouseMove only records x, so that onClick can
 * place the cursor.
 */
#include "runeplay/windows/WTextBoxWin.h"

#include <algorithm>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/sprites/PCaretSprite.h"

namespace
{

// Caret width in pixels.
constexpr int32_t CARET_WIDTH = 2;

// Names take letters, digits and the hyphen only. The whole code is tested,
// so a character beyond Latin-1 whose low byte is a letter stays out.
bool IsNameCharacter(int32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

struct WTextBoxWinData {
    // Sprites of the back layer.
    KZTextSprite* text = nullptr;
    PCaretSprite* caret = nullptr;
    KZAnimSprite* frame = nullptr;
    // Last mouse x from onMouseMove, read by onClick to place the cursor.
    int32_t lastMouseX = 0;
    // Pixels from the box's left edge to the start of the text, set by setFrame.
    int32_t inset = 0;
    // 0 while the prompt shows: the next character replaces the whole text.
    int32_t edited = 0;
    std::string prompt;
};

WTextBoxWin::WTextBoxWin(const std::string& font, int32_t mode, const std::string& prompt, int32_t maxLength,
                         int32_t width)
    : KZTextBox(mode, prompt, maxLength, width), pm(std::make_unique<WTextBoxWinData>())
{
    auto text = std::make_unique<KZTextSprite>(font);
    text->setText(getText());
    text->setPosition(getX(), getY());
    text->show();
    pm->text = getBackLayer()->addChild(std::move(text), 1);
    pm->prompt = prompt;
    const KZFont* f = pm->text->getFont();
    // The caret is as tall as one line of the font, 0 without a font.
    auto caret = std::make_unique<PCaretSprite>(f ? f->getLineHeight() : 0, CARET_WIDTH);
    caret->setPosition(getX(), getY());
    caret->show();
    pm->caret = getBackLayer()->addChild(std::move(caret), 2);
}

WTextBoxWin::~WTextBoxWin() = default;

void WTextBoxWin::setFrame(const std::string& frameImage, int32_t inset)
{
    pm->inset = inset;
    // A second frame replaces the first in the back layer.
    if (pm->frame)
        getBackLayer()->removeChild(pm->frame);
    auto frame = std::make_unique<KZAnimSprite>(frameImage);
    frame->setPosition(getX(), getY());
    frame->show();
    pm->frame = getBackLayer()->addChild(std::move(frame), 0);
    setWidth(pm->frame->getWidth());
    setHeight(pm->frame->getHeight());
    const KZFont* f = pm->text->getFont();
    const int32_t lineHeight = f ? f->getLineHeight() : 0;
    const int32_t x = getX() + inset;
    // Text and caret are centred in the frame: a frame 40 high and a 16-pixel line give y 12 below
    // the top.
    const int32_t y = getY() + pm->frame->getHeight() / 2 - lineHeight / 2;
    pm->text->setPosition(x, y);
    pm->caret->setPosition(x, y);
}

void WTextBoxWin::startInput()
{
    pm->edited = 0;
    setText(pm->prompt);
    pm->text->setText(getText());
    // The caret starts before the prompt's first character.
    setCursor(0);
    pm->caret->setX(caretXFor(0));
    pm->caret->startBlink();
}

void WTextBoxWin::stopInput()
{
    pm->caret->stopBlink();
}

bool WTextBoxWin::isEdited() const
{
    return pm->edited != 0;
}

int32_t WTextBoxWin::caretXFor(int32_t cursor) const
{
    const std::string text = getText();
    // The cursor is clamped to the text: with "abc" and cursor 5 the caret stands after all three
    // letters.
    const size_t n = cursor <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(cursor), text.size());
    const KZFont* f = pm->text->getFont();
    return getX() + pm->inset + (f ? f->getTextWidth(text.substr(0, n)) : 0);
}

KZTextSprite* WTextBoxWin::getTextSprite() const
{
    return pm->text;
}

PCaretSprite* WTextBoxWin::getCaret() const
{
    return pm->caret;
}

KZAnimSprite* WTextBoxWin::getFrame() const
{
    return pm->frame;
}

void WTextBoxWin::onChar(int32_t target, int32_t character)
{
    // Other targets and any character outside letters, digits and the hyphen are ignored.
    if (target != getId() || !IsNameCharacter(character))
        return;
    if (!pm->edited) {
        // The first character replaces the prompt, when the box takes it.
        const bool digit = character >= '0' && character <= '9';
        // A box that takes no characters, or a digits box given a letter, keeps the prompt and
        // stays unedited.
        if (getMaxLength() < 1 || (getMode() == TEXTBOX_DIGITS && !digit))
            return;
        setText(std::string(1, static_cast<char>(character)));
        setCursor(1);
        pm->edited = 1;
    } else {
        // Once edited, the base class applies its own length and mode rules.
        KZTextBox::onChar(target, character);
    }
    pm->text->setText(getText());
    pm->caret->setX(caretXFor(getCursor()));
    pm->caret->restartBlink();
}

void WTextBoxWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (target != getId())
        return;
    // The prompt is a text like any other here; only the next character
    // replaces it whole.
    switch (keyCode) {
    case KZKEY_BACKSPACE: {
        const int32_t cursor = getCursor();
        std::string text = getText();
        // At cursor 0 backspace changes nothing.
        if (cursor > 0 && static_cast<size_t>(cursor) <= text.size()) {
            text.erase(static_cast<size_t>(cursor) - 1, 1);
            setText(text);
            setCursor(cursor - 1);
            normalize();
        }
        break;
    }
    case KZKEY_DELETE:
    case KZKEY_LEFT:
    case KZKEY_RIGHT:
    case KZKEY_HOME:
    case KZKEY_END:
        // Delete erases the character after the caret.
        KZTextBox::onKeyDown(target, keyCode);
        break;
    default:
        break;
    }
    // The sprite and caret are refreshed after every key, even one not handled.
    pm->text->setText(getText());
    pm->caret->setX(caretXFor(getCursor()));
    pm->caret->restartBlink();
}

void WTextBoxWin::onClick(int32_t source)
{
    if (source != getId())
        return;
    // A click on the prompt clears it instead of placing the cursor.
    if (!pm->edited) {
        setText("");
        pm->text->setText(getText());
        setCursor(0);
        pm->edited = 1;
        pm->caret->restartBlink();
        return;
    }
    const int32_t d = pm->lastMouseX - (getX() + pm->inset);
    // A click at or left of the text's start leaves the cursor where it was.
    if (d <= 0)
        return;
    const std::string text = getText();
    const KZFont* f = pm->text->getFont();
    int32_t cursor = static_cast<int32_t>(text.size());
    // The cursor goes before the first prefix whose width reaches d: with "a" 8 and "ab" 16 wide,
    // d 10 stops at n 2 and puts the cursor after "a"; if no prefix reaches d, it goes to the end.
    for (size_t n = 0; n <= text.size(); ++n) {
        if ((f ? f->getTextWidth(text.substr(0, n)) : 0) >= d) {
            cursor = static_cast<int32_t>(n) - 1;
            break;
        }
    }
    setCursor(cursor);
    pm->caret->setX(caretXFor(cursor));
    pm->caret->restartBlink();
}

void WTextBoxWin::onMouseMove(int32_t, int32_t, int32_t, int32_t x, int32_t)
{
    // Only recorded; the cursor moves on the next click.
    pm->lastMouseX = x;
}

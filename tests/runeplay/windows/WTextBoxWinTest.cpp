/*
 * Tests the name-entry text box by feeding it key presses and typed characters as the shell would.
 * After each run it reads the box's text, caret index, edited flag, text sprite and caret sprite.
 * Stroke lists built with Type, Keys and Then are replayed by play, which sends each key as a
 * press, its control character and a release. Until the first accepted character the box shows its
 * prompt and counts as not edited. A stop and a new start bring the prompt back and send the owner
 * one text change.
 */
#include "runeplay/windows/WTextBoxWin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/sprites/PCaretSprite.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

// The name entry's box: prompt "Enter Name", at most 10 characters, in a
// 120 x 24 frame at (50, 60) with the text 6 pixels in.
constexpr int32_t BOX_X = 50;
constexpr int32_t BOX_Y = 60;
constexpr int32_t INSET = 6;

// One step of typing: a character code, or a key by its platform code.
struct Stroke {
    // True for a platform key code, which play replays as press, control character and release;
    // false for a character sent alone.
    bool isKey;
    uint32_t code;
};

// One character stroke per byte; reading through unsigned char keeps bytes above 127 positive.
std::vector<Stroke> Type(const std::string& text)
{
    std::vector<Stroke> strokes;
    for (unsigned char c : text)
        strokes.push_back({false, c});
    return strokes;
}

std::vector<Stroke> Keys(std::initializer_list<uint32_t> keys)
{
    std::vector<Stroke> strokes;
    for (uint32_t k : keys)
        strokes.push_back({true, k});
    return strokes;
}

// Appends b to a copy of a; nesting Then chains three or more lists.
std::vector<Stroke> Then(std::vector<Stroke> a, const std::vector<Stroke>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The character the shell sends after each of these keys.
uint32_t ControlCharacter(uint32_t platformKey)
{
    // Any key not listed gets the same fallback character, as F1 does in the "other keys" case.
    switch (platformKey) {
    case MACKEY_BACKSPACE:
        return 0x08;
    case MACKEY_DELETE:
        return 0x7F;
    case MACKEY_LEFT:
        return 0x1C;
    case MACKEY_RIGHT:
        return 0x1D;
    case MACKEY_HOME:
        return 0x01;
    case MACKEY_END:
        return 0x04;
    case MACKEY_ENTER:
        return 0x0D;
    default:
        return 0x10;
    }
}

class WTextBoxWinTest : public ControlTest
{
  protected:
    // startInput runs last, after the position and frame are set, so each box starts taking keys
    // with the prompt shown and the caret at 0.
    WTextBoxWin* nameBox()
    {
        auto owned = std::make_unique<WTextBoxWin>("arial", 0, "Enter Name", 10, 20);
        WTextBoxWin* raw = attach(std::move(owned));
        raw->setPosition(BOX_X, BOX_Y);
        raw->setFrame("defaultPadEnterName", INSET);
        raw->startInput();
        return raw;
    }

    // As the shell sends a key: its press, the character it makes, its
    // release.
    void play(const std::vector<Stroke>& strokes)
    {
        // Both the key and its character reach the box, so the editing cases also check that one
        // Backspace erases one character, not two.
        for (const Stroke& s : strokes) {
            if (s.isKey) {
                keyDown(s.code);
                typeChar(ControlCharacter(s.code));
                keyUp(s.code);
            } else {
                typeChar(s.code);
            }
        }
    }
};

TEST_F(WTextBoxWinTest, KeysKeepTextAndCaretTogether)
{
    // Worked on the prompt: End puts the caret at 10, Right stays there, and Backspace leaves
    // "Enter Nam" at 9. Delete at the end then does nothing and Left gives 8, all without marking
    // the box edited.
    const struct {
        const char* name;
        std::vector<Stroke> strokes;
        std::string text;
        int32_t cursor;
        bool edited;
    } cases[] = {
        {"the first letter replaces the prompt", Type("abc"), "abc", 3, true},
        {"letters, digits and the hyphen", Type("Zo-42"), "Zo-42", 5, true},
        {"an eleventh character is refused", Type("abcdefghijk"), "abcdefghij", 10, true},
        {"a full text refuses an insertion too", Then(Type("abcdefghij"), Then(Keys({MACKEY_HOME}), Type("k"))),
         "abcdefghij", 0, true},
        {"blanks, punctuation and accents are ignored",
         {{false, ' '}, {false, '.'}, {false, '_'}, {false, 0xE9}, {false, 0xC3}, {false, 0x161}, {false, 0x141}},
         "Enter Name",
         0,
         false},
        {"ignored characters leave a typed text alone", Then(Type("ab"), {{false, 0xE9}, {false, 0x161}, {false, '!'}}),
         "ab", 2, true},
        {"Backspace erases before the caret", Then(Type("abc"), Keys({MACKEY_BACKSPACE})), "ab", 2, true},
        {"Backspace in the middle", Then(Type("abc"), Keys({MACKEY_LEFT, MACKEY_BACKSPACE})), "ac", 1, true},
        {"Backspace at the start erases nothing", Then(Type("abc"), Keys({MACKEY_HOME, MACKEY_BACKSPACE})), "abc", 0,
         true},
        {"and the next letter is inserted, not a new text",
         Then(Type("abc"), Then(Keys({MACKEY_HOME, MACKEY_BACKSPACE}), Type("x"))), "xabc", 1, true},
        {"Backspace down to nothing, then typing",
         Then(Type("ab"), Then(Keys({MACKEY_BACKSPACE, MACKEY_BACKSPACE, MACKEY_BACKSPACE}), Type("z"))), "z", 1, true},
        {"Delete erases after the caret", Then(Type("abc"), Keys({MACKEY_LEFT, MACKEY_DELETE})), "ab", 2, true},
        {"Delete at the start", Then(Type("abc"), Keys({MACKEY_HOME, MACKEY_DELETE})), "bc", 0, true},
        {"Delete at the end erases nothing", Then(Type("abc"), Keys({MACKEY_END, MACKEY_DELETE})), "abc", 3, true},
        {"Home then typing inserts at the start", Then(Type("ab"), Then(Keys({MACKEY_HOME}), Type("x"))), "xab", 1,
         true},
        {"End after Home", Then(Type("abc"), Keys({MACKEY_HOME, MACKEY_END})), "abc", 3, true},
        {"Right at the end stays", Then(Type("abc"), Keys({MACKEY_RIGHT})), "abc", 3, true},
        {"Left at the start stays", Then(Type("abc"), Keys({MACKEY_HOME, MACKEY_LEFT})), "abc", 0, true},
        {"Right from the start", Then(Type("abc"), Keys({MACKEY_HOME, MACKEY_RIGHT})), "abc", 1, true},
        {"editing keys work on the prompt too",
         Keys({MACKEY_END, MACKEY_RIGHT, MACKEY_BACKSPACE, MACKEY_DELETE, MACKEY_LEFT}), "Enter Nam", 8, false},
        {"and the first letter still replaces it", Then(Keys({MACKEY_END, MACKEY_DELETE}), Type("q")), "q", 1, true},
        {"other keys change nothing", Then(Type("ab"), Keys({MACKEY_F1, MACKEY_ENTER})), "ab", 2, true},
    };
    // Each case runs on a new box, which is closed and cleared by a zero-length frame before the
    // next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WTextBoxWin* box = nameBox();
        play(c.strokes);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(box->getCursor(), c.cursor);
        EXPECT_EQ(box->isEdited(), c.edited);
        EXPECT_EQ(box->getTextSprite()->getText(), c.text);
        // Glyphs have a fixed width, so the caret's X is the text start plus GLYPH_WIDTH for each
        // character before it.
        EXPECT_EQ(box->getCaret()->getX(), BOX_X + INSET + GLYPH_WIDTH * c.cursor);
        box->close();
        frame(0.0f);
    }
}

TEST_F(WTextBoxWinTest, FrameStartAndStopPlaceAndBlinkTheCaret)
{
    WTextBoxWin* box = nameBox();
    EXPECT_EQ(box->getWidth(), 120);
    EXPECT_EQ(box->getHeight(), 24);
    EXPECT_EQ(box->getFrame()->getX(), BOX_X);
    // Text and caret centred on the frame's height: 12 - 6.
    EXPECT_EQ(box->getTextSprite()->getX(), BOX_X + INSET);
    EXPECT_EQ(box->getTextSprite()->getY(), BOX_Y + 6);
    EXPECT_EQ(box->getCaret()->getY(), BOX_Y + 6);
    EXPECT_EQ(box->getCaret()->getHeight(), LINE_HEIGHT);
    EXPECT_EQ(box->getTextSprite()->getText(), "Enter Name");
    // startInput leaves the caret blinking.
    EXPECT_TRUE(box->getCaret()->isBlinking());

    typeChar('a');
    EXPECT_TRUE(box->getCaret()->isShown()) << "shown right after a key";
    owner->textChanges.clear();
    // stopInput followed by a frame must hide the caret.
    box->stopInput();
    frame(0.05f);
    EXPECT_FALSE(box->getCaret()->isShown());

    // A fresh start drops the typed "a" and shows the prompt again. It queues one text change for
    // the owner, which processMessages delivers.
    box->startInput();
    ws().processMessages();
    EXPECT_EQ(box->getText(), "Enter Name");
    EXPECT_FALSE(box->isEdited());
    EXPECT_EQ(box->getCursor(), 0);
    EXPECT_EQ(owner->textChanges, std::vector<int32_t>{box->getId()});
}

TEST_F(WTextBoxWinTest, ClicksEmptyThePromptThenMoveTheCaret)
{
    WTextBoxWin* box = nameBox();
    // The first click on the prompt empties it and marks the box edited, with the caret at 0.
    click(BOX_X + 60, BOX_Y + 10);
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(box->isEdited());
    EXPECT_EQ(box->getCursor(), 0);
    for (char c : std::string("abcdef"))
        typeChar(static_cast<uint32_t>(c));
    ASSERT_EQ(box->getText(), "abcdef");

    // d pixels right of the text start: the caret goes before the character
    // whose right edge first reaches d.
    const struct {
        int32_t d;
        int32_t cursor;
    } cases[] = {
        {1, 0}, {6, 0}, {7, 1}, {13, 2}, {36, 5}, {37, 6}, {100, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        // The caret is set to 3 before each click, and no expected result is 3, so every case
        // shows a real move. The cases imply 6-pixel glyphs. d = 6 ends on the first character's
        // right edge and gives 0, d = 7 goes past it and gives 1, and d = 100 is past the text and
        // gives its length, 6.
        box->setCursor(3);
        click(BOX_X + INSET + c.d, BOX_Y + 10);
        EXPECT_EQ(box->getCursor(), c.cursor);
        EXPECT_EQ(box->getCaret()->getX(), BOX_X + INSET + GLYPH_WIDTH * c.cursor);
    }
    // Left of the text start nothing changes.
    box->setCursor(4);
    // Two pixels in from the frame is left of the text start at 6, so neither the text nor the
    // caret changes.
    click(BOX_X + 2, BOX_Y + 10);
    EXPECT_EQ(box->getCursor(), 4);
    EXPECT_EQ(box->getText(), "abcdef");
}

TEST_F(WTextBoxWinTest, KeysMeantForAnotherWindowAreLeftAlone)
{
    WTextBoxWin* box = nameBox();
    // A window in front takes the keyboard.
    auto other = std::make_unique<KZWindow>(400, 400, 20, 20);
    attach(std::move(other));
    typeChar('a');
    // Both paths are tried, the typed character and the key press, and neither may reach the box.
    keyDown(MACKEY_DELETE);
    EXPECT_EQ(box->getText(), "Enter Name");
    EXPECT_FALSE(box->isEdited());
}

} // namespace

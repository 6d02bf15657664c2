/*
 * Checks KZTextBox editing. Keys and characters go in through the WindowTest helpers keyDown and
 * typeChar, and each case reads back the text, the cursor and, in mode 1, the number. Mode 1
 * accepts digits only and keeps the text equal to the decimal form of its value; mode 0 accepts
 * any byte up to maxLength. A box is added to the root and messages are processed before typing,
 * because the cases expect it to be the keyboard target.
 */
#include "kzguilib/KZTextBox.h"

#include <array>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kzguilib/WindowTestSupport.h"

namespace
{

// Platform key codes.
constexpr uint32_t MACKEY_HOME = 0x73;
constexpr uint32_t MACKEY_END = 0x77;
constexpr uint32_t MACKEY_LEFT = 0x7B;
constexpr uint32_t MACKEY_RIGHT = 0x7C;
constexpr uint32_t MACKEY_DELETE = 0x75;

// One step of typing: a character, or a key by its platform code.
struct Stroke {
    bool isKey;
    uint32_t code;
};
constexpr Stroke Ch(uint32_t c)
{
    return {false, c};
}
constexpr Stroke Key(uint32_t k)
{
    return {true, k};
}
constexpr Stroke BACKSPACE = Ch(8);

class KZTextBoxTest : public WindowTest
{
  protected:
    KZTextBox* makeBox(int32_t mode, const std::string& text, int32_t maxLength)
    {
        auto owned = std::make_unique<KZTextBox>(mode, text, maxLength, 120);
        KZTextBox* box = owned.get();
        m_journal.name(box->getId(), "box");
        ws().addChild(std::move(owned));
        ws().processMessages();
        return box;
    }

    void type(const std::vector<Stroke>& strokes)
    {
        for (const Stroke& s : strokes) {
            if (s.isKey)
                keyDown(s.code);
            else
                typeChar(s.code);
        }
    }
};

TEST_F(KZTextBoxTest, Editing)
{
    struct Case {
        const char* name;
        int32_t mode;
        const char* text;
        int32_t maxLength;
        std::vector<Stroke> strokes;
        const char* expected;
        int32_t cursor;
    };
    // The cursor starts at 0, so "insert at home" puts x before abc. Trace "digits insert at the
    // cursor": home gives 0, right gives 1, and 9 goes in there, making 192 with the cursor at 2.
    // A lone 0 is replaced, not kept, and 007 is normalised to 7 when the box is made.
    const std::vector<Case> cases{
        {"digit replaces a lone zero", 1, "0", 8, {Ch('5')}, "5", 1},
        {"letter refused in digits mode", 1, "0", 8, {Ch('a')}, "0", 1},
        {"high byte refused in digits mode", 1, "4", 8, {Key(MACKEY_END), Ch(0xB5)}, "4", 1},
        {"backspace to empty becomes zero", 1, "7", 8, {Key(MACKEY_END), BACKSPACE}, "0", 1},
        {"leading zeros vanish", 1, "007", 8, {}, "7", 0},
        {"digits append at the end", 1, "12", 8, {Key(MACKEY_END), Ch('3')}, "123", 3},
        {"digits insert at the cursor", 1, "12", 8, {Key(MACKEY_HOME), Key(MACKEY_RIGHT), Ch('9')}, "192", 2},
        {"digits respect the length", 1, "12", 2, {Key(MACKEY_END), Ch('3')}, "12", 2},
        {"ninth character refused", 0, "abcdefgh", 8, {Key(MACKEY_END), Ch('i')}, "abcdefgh", 8},
        {"backspace works when full", 0, "abcdefgh", 8, {Key(MACKEY_END), Ch('i'), BACKSPACE}, "abcdefg", 7},
        {"insert at home", 0, "abc", 8, {Ch('x')}, "xabc", 1},
        {"backspace at home does nothing", 0, "abc", 8, {BACKSPACE}, "abc", 0},
        {"delete under the cursor", 0, "abc", 8, {Key(MACKEY_RIGHT), Key(MACKEY_DELETE)}, "ac", 1},
        {"delete at the end does nothing", 0, "abc", 8, {Key(MACKEY_END), Key(MACKEY_DELETE)}, "abc", 3},
        {"left stops at 0", 0, "ab", 8, {Key(MACKEY_LEFT), Key(MACKEY_LEFT)}, "ab", 0},
        {"right stops at the end", 0, "ab", 8, {Key(MACKEY_RIGHT), Key(MACKEY_RIGHT), Key(MACKEY_RIGHT)}, "ab", 2},
        {"end then left", 0, "abcd", 8, {Key(MACKEY_END), Key(MACKEY_LEFT), Ch('-')}, "abc-d", 4},
        {"return is ignored", 0, "ab", 8, {Ch(13)}, "ab", 0},
        {"free mode keeps any byte", 0, "", 8, {Ch('!'), Ch(' '), Ch('7')}, "! 7", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KZTextBox* box = makeBox(c.mode, c.text, c.maxLength);
        ASSERT_TRUE(box->isKeyboardTarget());
        type(c.strokes);
        EXPECT_EQ(box->getText(), c.expected);
        EXPECT_EQ(box->getCursor(), c.cursor);
        // In digits mode, the value printed in decimal must equal the text.
        if (c.mode == 1) {
            EXPECT_EQ(std::to_string(box->getValue()), c.expected);
        }
        // Each box is deleted before the next is made, so only one is the keyboard target at a
        // time.
        box->close();
        ws().update(0.0f);
    }
}

TEST_F(KZTextBoxTest, EditsPostTextAndValueChanges)
{
    // The watcher records the box's notifications from a spot out of the way of the box.
    ProbeWindow* watcher = add("watcher", 500, 500, 1, 1);
    KZTextBox* digits = makeBox(1, "4", 8);
    keyDown(MACKEY_END);
    m_journal.clear();
    typeChar('2');
    // End puts the cursor after the 4 first; the journal lists the typed character as 50, the code
    // of '2'.
    EXPECT_EQ(digits->getText(), "42");
    // The insert, then the normalising value and text.
    EXPECT_EQ(m_journal.of("watcher."), (std::vector<std::string>{"watcher.char(box 50)", "watcher.text(box)",
                                                                  "watcher.value(box)", "watcher.text(box)"}));

    // In digits mode even a key aimed elsewhere renormalises, and so posts.
    m_journal.clear();
    // Aimed at the watcher's id, the home key leaves the cursor at 2, yet the box still
    // renormalises and posts one value change.
    digits->onKeyDown(watcher->getId(), KZKEY_HOME);
    ws().processMessages();
    EXPECT_EQ(digits->getCursor(), 2);
    EXPECT_EQ(m_journal.with("watcher.value(box)").size(), 1u);
}

TEST_F(KZTextBoxTest, CursorAndNumbersOutOfRangeAreKeptInBounds)
{
    KZTextBox* box = makeBox(0, "abc", 8);
    // On typing, a cursor past the end is clamped to 3, so z is appended.
    box->setCursor(50);
    box->onChar(box->getId(), 'z');
    EXPECT_EQ(box->getText(), "abcz");
    EXPECT_EQ(box->getCursor(), 4);
    // A negative cursor is clamped to 0, where backspace deletes nothing.
    box->setCursor(-7);
    box->onChar(box->getId(), 8);
    EXPECT_EQ(box->getText(), "abcz");
    EXPECT_EQ(box->getCursor(), 0);

    KZTextBox* digits = makeBox(1, "0", 20);
    struct Case {
        const char* text;
        int32_t value;
    };
    // Normalising clamps out-of-range numbers to the int32_t limits, skips leading spaces, keeps a
    // sign and stops at the first non-digit. It then rewrites the text from the value.
    const std::array<Case, 4> cases{{
        {"99999999999999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"  -12x", -12},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        digits->setText(c.text);
        digits->normalize();
        EXPECT_EQ(digits->getValue(), c.value);
        EXPECT_EQ(digits->getText(), std::to_string(c.value));
    }

    // setValue writes the text and moves the cursor to its end.
    digits->setValue(305);
    EXPECT_EQ(digits->getText(), "305");
    EXPECT_EQ(digits->getCursor(), 3);
}

} // namespace

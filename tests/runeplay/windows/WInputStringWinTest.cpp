/*
 * Tests the name-entry dialog that the profile window opens. Each test opens it modal through the
 * fixture, drives it with typed text, keys and mouse clicks, and then checks the dialog's layout,
 * its result code, the confirm window it may raise and the profile manager's list of names. A
 * result of 0 follows a committed name and 1 a cancel or refused entry. A result of 2 means the
 * dialog has no answer yet, and clearResult also returns it to 2.
 */
#include "runeplay/windows/WInputStringWin.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZTextSprite.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "runeplay/windows/WTextBoxWin.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"

namespace
{

// A 4 x 2 pad of 64-pixel pieces at (100, 100).
constexpr int32_t DIALOG_X = 100;
// With 64-pixel pieces the pad is 256 x 128, so its centre lies at (228, 164).
constexpr int32_t DIALOG_Y = 100;
constexpr int32_t PAD_W = 4 * PIECE_SIZE;
constexpr int32_t PAD_H = 2 * PIECE_SIZE;

// The lines of a question, without the blanks that centre them.
std::vector<std::string> Lines(const std::string& message)
{
    // Splits at each newline and trims only leading spaces, so a centred message compares as its
    // plain lines: "  ab\ncd" gives {"ab", "cd"}.
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= keeps an empty final line after a trailing newline: "a\n" gives {"a", ""}.
    while (start <= message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string::npos)
            end = message.size();
        std::string line = message.substr(start, end - start);
        // For an all-blank line find_first_not_of returns npos, and min turns that into size(), so
        // substr yields "" instead of throwing.
        lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        start = end + 1;
    }
    return lines;
}

class WInputStringWinTest : public ScreenTest
{
  protected:
    // Opened as the profile window opens it: a fresh entry, modal.
    WInputStringWin* open(int32_t buttonMode)
    {
        auto owned = std::make_unique<WInputStringWin>(DIALOG_X, DIALOG_Y, buttonMode);
        owned->setTitleFont("txtDefaultPad");
        owned->setTitle("Enter Your Name");
        WInputStringWin* dialog = attach(std::move(owned));
        // The entry is reset before the dialog goes modal, and processMessages flushes whatever
        // opening queued. Clearing textChanges afterwards leaves later counts with only the
        // notifications caused by the test's own input.
        dialog->beginInput();
        dialog->doModal();
        ws().processMessages();
        owner->textChanges.clear();
        return dialog;
    }

    // Text-changed notifications the dialog itself posted.
    size_t textChangesOf(const KZWindow* window) const
    {
        // Counts by window id, so notifications that other windows post to the owner are not
        // included.
        return static_cast<size_t>(std::count(owner->textChanges.begin(), owner->textChanges.end(), window->getId()));
    }
};

TEST_F(WInputStringWinTest, LaysOutTheTitleTheBoxAndOneOrTwoButtons)
{
    // Mode 0 shows OK and Cancel; mode 1 shows OK alone, with Cancel hidden.
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        WInputStringWin* dialog = open(mode);
        ASSERT_EQ(dialog->getWidth(), PAD_W);
        ASSERT_EQ(dialog->getHeight(), PAD_H);
        const WButtonBarWin* ok = dialog->getOkButton();
        const WButtonBarWin* cancel = dialog->getCancelButton();
        // 3 * 128 / 4 = 96, so the button row is centred on y 196.
        const int32_t rowY = DIALOG_Y + 3 * PAD_H / 4 - ok->getHeight() / 2;
        EXPECT_EQ(ok->getY(), rowY);
        // OK's reference point sits at a quarter of the width (x 164) with two buttons and at half
        // (x 228) with one; each button's x is 35 left of it.
        EXPECT_EQ(ok->getX(), DIALOG_X + (mode == 0 ? PAD_W / 4 : PAD_W / 2) - 35);
        EXPECT_EQ(cancel->getX(), DIALOG_X + 3 * PAD_W / 4 - 35);
        EXPECT_EQ(cancel->isVisibleInTree(), mode == 0);
        // The 120 x 24 frame in the middle, the prompt inside it.
        const WTextBoxWin* box = dialog->getTextBox();
        // A 120 x 24 box centred on the pad lands at (168, 152).
        EXPECT_EQ(box->getX(), DIALOG_X + PAD_W / 2 - 60);
        EXPECT_EQ(box->getY(), DIALOG_Y + PAD_H / 2 - 12);
        EXPECT_EQ(box->getText(), "Enter Name");
        const KZTextSprite* title = dialog->getTitleSprite();
        EXPECT_EQ(title->getText(), "Enter Your Name");
        // "Enter Your Name" has 15 glyphs and is centred horizontally; it sits a sixth of the way
        // down, at y 121.
        EXPECT_EQ(title->getX(), DIALOG_X + PAD_W / 2 - 15 * GLYPH_WIDTH / 2);
        EXPECT_EQ(title->getY(), DIALOG_Y + PAD_H / 6);
        EXPECT_EQ(dialog->getText(), "Enter Your Name");
        EXPECT_FALSE(dialog->getConfirm()->isShown());
        // Closing and running one frame lets the next mode open a fresh dialog.
        dialog->close();
        frame(0.0f);
    }
}

TEST_F(WInputStringWinTest, ANewNameMakesTheSelectedCurrentProfile)
{
    makeProfiles({"Mia"});
    WInputStringWin* dialog = open(0);
    typeText("Pello");
    EXPECT_EQ(dialog->getTextBox()->getText(), "Pello");
    pressKey(MACKEY_ENTER);

    EXPECT_EQ(dialog->getResult(), 0);
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(ws().modalDepth(), 0u);
    // The new name is appended after the existing ones, and it becomes both selected and current.
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Mia", "Pello"}));
    EXPECT_EQ(profiles->getSelectedName(), "Pello");
    ASSERT_NE(profiles->getCurrentProfile(), nullptr);
    EXPECT_EQ(profiles->getCurrentProfile()->getName(), "Pello");
    // The owner learns the name from the text; the title sprite stays.
    EXPECT_EQ(dialog->getText(), "Pello");
    // Exactly one text change is sent for a commit.
    EXPECT_EQ(textChangesOf(dialog), 1u);
    EXPECT_EQ(dialog->getTitleSprite()->getText(), "Enter Your Name");

    dialog->clearResult();
    EXPECT_EQ(dialog->getResult(), 2);
}

TEST_F(WInputStringWinTest, TheFirstProfileNeedsNoOtherAndTheOkButtonCommitsToo)
{
    WInputStringWin* dialog = open(1);
    typeText("Ada");
    clickOn(dialog->getOkButton());
    EXPECT_EQ(dialog->getResult(), 0);
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(profiles->getCurrentProfile()->getName(), "Ada");
}

TEST_F(WInputStringWinTest, EmptyNamesThePromptAndUnsafeNamesAreIgnored)
{
    makeProfiles({"Mia"});
    WInputStringWin* dialog = open(0);
    // The untouched prompt, by key and by the button; the box keeps the
    // keyboard after the button was clicked.
    pressKey(MACKEY_ENTER);
    // The untouched prompt counts as no name, so neither Enter nor OK commits and the result stays
    // 2.
    clickOn(dialog->getOkButton());
    EXPECT_EQ(dialog->getResult(), 2);
    EXPECT_TRUE(dialog->isShown());
    typeText("ab");
    EXPECT_EQ(dialog->getTextBox()->getText(), "ab");
    // Everything erased.
    pressKey(MACKEY_BACKSPACE);
    pressKey(MACKEY_BACKSPACE);
    EXPECT_EQ(dialog->getTextBox()->getText(), "");
    pressKey(MACKEY_ENTER);
    EXPECT_EQ(dialog->getResult(), 2);
    EXPECT_TRUE(dialog->isVisibleInTree());
    EXPECT_FALSE(dialog->getConfirm()->isShown());
    // Characters a name cannot hold never reach it, and it stops at ten.
    typeText("P;e/l\x01lo-12345678");
    EXPECT_EQ(dialog->getTextBox()->getText(), "Pello-1234");
    pressKey(MACKEY_ENTER);
    EXPECT_EQ(dialog->getResult(), 0);
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Mia", "Pello-1234"}));
}

TEST_F(WInputStringWinTest, ANameTakenInAnyCaseAsksToReplaceIt)
{
    // Each case types an existing name, one of them in a different case, and answers the confirm
    // either by key or by mouse.
    const struct {
        const char* name;
        const char* typed;
        bool replace;
        bool byMouse;
    } cases[] = {
        {"another player, other case, OK by key", "PELLO", true, false},
        {"another player, Cancel by key", "pello", false, false},
        {"the selected player, OK by mouse", "mia", true, true},
        {"the selected player, Cancel by mouse", "Mia", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same three profiles, so earlier replacements do not carry
        // over.
        for (const std::string& name : profileNames())
            profiles->deleteProfile(name);
        makeProfiles({"Mia", "Pello", "Ada"});
        WInputStringWin* dialog = open(0);
        typeText(c.typed);
        pressKey(MACKEY_ENTER);

        WConfirmWin* confirm = dialog->getConfirm();
        ASSERT_TRUE(confirm->isVisibleInTree());
        // Compared through Lines, so the blanks that centre the message are ignored.
        EXPECT_EQ(Lines(confirm->getMessage()), (std::vector<std::string>{c.typed, "already exists.", "Replace?"}));
        EXPECT_TRUE(confirm->getCancelButton()->isVisibleInTree());
        EXPECT_EQ(dialog->getResult(), 2);
        EXPECT_TRUE(dialog->isShown());

        if (c.byMouse) {
            clickOn(c.replace ? confirm->getOkButton() : confirm->getCancelButton());
        } else {
            // Enter alone answers Cancel, as the second case shows; Left first moves the choice to
            // OK.
            if (c.replace)
                pressKey(MACKEY_LEFT);
            pressKey(MACKEY_ENTER);
        }
        EXPECT_FALSE(dialog->isShown());
        // After the dialog reads the confirm's answer, the answer is back to 2.
        EXPECT_EQ(confirm->getAnswer(), 2) << "the answer is taken once";
        if (c.replace) {
            EXPECT_EQ(dialog->getResult(), 0);
            // One entry of that name, in the new spelling, selected and fresh.
            std::vector<std::string> names = profileNames();
            EXPECT_EQ(names.size(), 3u);
            // The old entry is replaced rather than added to, and the typed spelling is the one
            // kept.
            EXPECT_EQ(std::count(names.begin(), names.end(), c.typed), 1);
            EXPECT_EQ(profiles->getSelectedName(), c.typed);
            EXPECT_EQ(profiles->getCurrentProfile()->getName(), c.typed);
            // The owner is told the replaced player's name like a new one's.
            EXPECT_EQ(dialog->getText(), c.typed);
            EXPECT_EQ(textChangesOf(dialog), 1u);
        } else {
            EXPECT_EQ(dialog->getResult(), 1);
            EXPECT_EQ(profileNames(), (std::vector<std::string>{"Mia", "Pello", "Ada"}));
            EXPECT_EQ(profiles->getSelectedName(), "Mia");
            EXPECT_EQ(textChangesOf(dialog), 0u);
        }
        dialog->close();
        frame(0.0f);
        // Parks the pointer at (639, 479), clear of the dialog, before the next case.
        moveTo(639, 479);
    }
}

TEST_F(WInputStringWinTest, ASixthPlayerIsRefusedUntilASaveIsDeleted)
{
    // Five saves fill every slot, so a sixth name is refused before any duplicate check could
    // apply.
    makeProfiles({"Mia", "Pello", "Ada", "Bo", "Cy"});
    WInputStringWin* dialog = open(0);
    typeText("Dee");
    pressKey(MACKEY_ENTER);
    WConfirmWin* confirm = dialog->getConfirm();
    ASSERT_TRUE(confirm->isVisibleInTree());
    // The exact text is compared here, leading blanks included.
    EXPECT_EQ(confirm->getMessage(), "     Saves full.\nDelete a save first.");
    EXPECT_FALSE(confirm->getCancelButton()->isShown());
    EXPECT_EQ(dialog->getResult(), 2);

    clickOn(confirm->getOkButton());
    // Acknowledging the notice cancels the entry with result 1, and no profile is created.
    EXPECT_EQ(dialog->getResult(), 1);
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(profileNames().size(), 5u);
    EXPECT_EQ(profiles->getSelectedName(), "Mia");
}

TEST_F(WInputStringWinTest, EscapeAndCancelCloseOnlyTheTwoButtonDialog)
{
    WInputStringWin* two = open(0);
    typeText("Pello");
    pressKey(MACKEY_ESCAPE);
    EXPECT_EQ(two->getResult(), 1);
    EXPECT_FALSE(two->isShown());
    two->close();
    frame(0.0f);

    WInputStringWin* byButton = open(0);
    typeText("Pello");
    clickOn(byButton->getCancelButton());
    EXPECT_EQ(byButton->getResult(), 1);
    EXPECT_FALSE(byButton->isShown());
    byButton->close();
    frame(0.0f);

    WInputStringWin* one = open(1);
    typeText("Pello");
    // The one-button dialog ignores Escape: the text is kept, the dialog stays open and no profile
    // is made.
    pressKey(MACKEY_ESCAPE);
    EXPECT_EQ(one->getResult(), 2);
    EXPECT_TRUE(one->isVisibleInTree());
    EXPECT_EQ(one->getTextBox()->getText(), "Pello");
    EXPECT_EQ(profiles->getProfileCount(), 0);

    // A fresh entry brings the prompt back.
    one->beginInput();
    EXPECT_EQ(one->getTextBox()->getText(), "Enter Name");
    EXPECT_FALSE(one->getTextBox()->isEdited());
}

TEST_F(WInputStringWinTest, DraggingThePadMovesTheDialog)
{
    WInputStringWin* dialog = open(0);
    const int32_t boxX = dialog->getTextBox()->getX();
    const int32_t titleY = dialog->getTitleSprite()->getY();
    // Pressing 5 pixels inside the pad and releasing after a move of (20, 10) shifts the dialog by
    // that offset, and its text box and title sprite follow it.
    moveTo(DIALOG_X + 5, DIALOG_Y + 5);
    press(DIALOG_X + 5, DIALOG_Y + 5);
    moveTo(DIALOG_X + 25, DIALOG_Y + 15);
    release(DIALOG_X + 25, DIALOG_Y + 15);
    EXPECT_EQ(dialog->getX(), DIALOG_X + 20);
    EXPECT_EQ(dialog->getY(), DIALOG_Y + 10);
    EXPECT_EQ(dialog->getTextBox()->getX(), boxX + 20);
    EXPECT_EQ(dialog->getTitleSprite()->getY(), titleY + 10);
}

} // namespace

/*
 * Tests a confirmation dialog made of a pad with ok and cancel buttons. show takes the message, a
 * requester number and a button mode: mode 0 has two buttons, mode 1 has only ok, centred. The
 * answer is 2 until one is given, 0 for ok and 1 for cancel. Cancel starts selected; Left and
 * Right move the selection, Enter answers with the selected button, Escape cancels, and answering
 * hides the dialog. reset clears the answer and requester. The tests also cover message lines
 * centred on the pad, a dialog with no font, and dragging the pad, which carries the buttons and
 * text with it.
 */
#include "runeplay/windows/WConfirmWin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZTextSprite.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

// A 4 x 2 pad of 64-pixel pieces, 256 x 128, at (100, 100); the buttons'
// row lies 3/4 down less half their 20-pixel height.
constexpr int32_t DIALOG_X = 100;
constexpr int32_t DIALOG_Y = 100;
constexpr int32_t PAD_W = 4 * PIECE_SIZE;
constexpr int32_t PAD_H = 2 * PIECE_SIZE;
// 100 + 3 x 128 / 4 - 10 = 186.
constexpr int32_t ROW_Y = DIALOG_Y + 3 * PAD_H / 4 - 10;

class WConfirmWinTest : public ControlTest
{
  protected:
    WConfirmWin* dialog(int32_t buttonMode)
    {
        // The first two arguments are the pad's width and height in pieces.
        auto owned = std::make_unique<WConfirmWin>(4, 2, buttonMode);
        // The font is set before attaching; without one, show makes no message sprite.
        owned->setFont("txtDefaultPad");
        WConfirmWin* raw = attach(std::move(owned));
        raw->setPosition(DIALOG_X, DIALOG_Y);
        return raw;
    }

    // Integer centres, used as click and hover points on the buttons.
    static int32_t centreX(const KZWindow* w) { return w->getX() + w->getWidth() / 2; }
    static int32_t centreY(const KZWindow* w) { return w->getY() + w->getHeight() / 2; }
};

// One step of the player: a key by its platform code, or a click on, or a
// move onto, one of the buttons.
struct Step {
    enum Kind { KEY, CLICK_OK, CLICK_CANCEL, OVER_OK, OVER_CANCEL } kind;
    // Used only by KEY steps.
    uint32_t key = 0;
};

TEST_F(WConfirmWinTest, AnswersByMouseAndKeys)
{
    const struct {
        const char* name;
        int32_t buttonMode;
        std::vector<Step> steps;
        int32_t answer;
    } cases[] = {
        {"Enter answers for the selected cancel", 0, {{Step::KEY, MACKEY_ENTER}}, 1},
        {"Left then Enter answers ok", 0, {{Step::KEY, MACKEY_LEFT}, {Step::KEY, MACKEY_ENTER}}, 0},
        {"Left, Right, Enter answers cancel",
         0,
         {{Step::KEY, MACKEY_LEFT}, {Step::KEY, MACKEY_RIGHT}, {Step::KEY, MACKEY_ENTER}},
         1},
        {"Escape cancels", 0, {{Step::KEY, MACKEY_LEFT}, {Step::KEY, MACKEY_ESCAPE}}, 1},
        {"the mouse over ok makes Enter answer ok", 0, {{Step::OVER_OK}, {Step::KEY, MACKEY_ENTER}}, 0},
        {"clicking ok", 0, {{Step::CLICK_OK}}, 0},
        {"clicking cancel", 0, {{Step::CLICK_CANCEL}}, 1},
        {"one button: Enter dismisses", 1, {{Step::KEY, MACKEY_ENTER}}, 1},
        {"one button: Right changes nothing", 1, {{Step::KEY, MACKEY_RIGHT}, {Step::KEY, MACKEY_ENTER}}, 1},
        {"one button: clicking ok dismisses", 1, {{Step::CLICK_OK}}, 1},
        {"one button: Escape dismisses", 1, {{Step::KEY, MACKEY_ESCAPE}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds the dialog in mode 0; the mode passed to show is what decides the
        // buttons.
        WConfirmWin* d = dialog(0);
        d->show("Are you sure?", 7, c.buttonMode);
        // The dialog is made modal and the queue is emptied before the steps run.
        d->doModal();
        ws().processMessages();
        // The owner reads the answer in its own handlers, after the dialog's.
        std::vector<int32_t> seenByOwner;
        owner->whenKeyDown = [&] { seenByOwner.push_back(d->getAnswer()); };
        owner->whenClicked = [&] { seenByOwner.push_back(d->getAnswer()); };
        // 2 means no answer yet.
        EXPECT_EQ(d->getAnswer(), 2);
        for (const Step& step : c.steps) {
            WButtonBarWin* ok = d->getOkButton();
            WButtonBarWin* cancel = d->getCancelButton();
            switch (step.kind) {
            case Step::KEY:
                // A key is answered on key down; the key up follows as a player's would.
                keyDown(step.key);
                keyUp(step.key);
                break;
            case Step::CLICK_OK:
                click(centreX(ok), centreY(ok));
                break;
            case Step::CLICK_CANCEL:
                click(centreX(cancel), centreY(cancel));
                break;
            case Step::OVER_OK:
                moveTo(centreX(ok), centreY(ok));
                break;
            case Step::OVER_CANCEL:
                moveTo(centreX(cancel), centreY(cancel));
                break;
            }
        }
        EXPECT_EQ(d->getAnswer(), c.answer);
        // Answering also hides the dialog.
        EXPECT_FALSE(d->isShown());
        EXPECT_EQ(d->getRequester(), 7);
        ASSERT_FALSE(seenByOwner.empty());
        EXPECT_EQ(seenByOwner.back(), c.answer);

        owner->whenKeyDown = nullptr;
        owner->whenClicked = nullptr;
        // reset sets the answer to 2 and the requester to -1, and selects cancel again.
        d->reset();
        EXPECT_EQ(d->getAnswer(), 2);
        EXPECT_EQ(d->getRequester(), -1);
        EXPECT_TRUE(d->getCancelButton()->isSelected());
        EXPECT_FALSE(d->getOkButton()->isSelected());
        d->close();
        frame(0.0f);
        // The mouse is moved away so a pointer left over ok cannot make the next case's Enter
        // answer ok.
        moveTo(0, 0);
    }
}

TEST_F(WConfirmWinTest, ButtonsSitOnTheLowerQuarterOfThePad)
{
    WConfirmWin* d = dialog(0);
    ASSERT_EQ(d->getWidth(), PAD_W);
    ASSERT_EQ(d->getHeight(), PAD_H);
    WButtonBarWin* ok = d->getOkButton();
    WButtonBarWin* cancel = d->getCancelButton();
    // 80-pixel buttons centred on 1/4 and 3/4 of the width.
    EXPECT_EQ(ok->getY(), ROW_Y);
    EXPECT_EQ(cancel->getY(), ROW_Y);
    // 100 + 64 - 40 = 124; cancel lies at 100 + 192 - 40 = 252.
    EXPECT_EQ(ok->getX(), DIALOG_X + PAD_W / 4 - 40);
    EXPECT_EQ(cancel->getX(), DIALOG_X + 3 * PAD_W / 4 - 40);
    EXPECT_TRUE(cancel->isVisibleInTree());

    d->show("Saves full.", 3, 1);
    // Mode 1 centres ok: 100 + 128 - 40 = 188, and cancel is hidden.
    EXPECT_EQ(ok->getX(), DIALOG_X + PAD_W / 2 - 40);
    EXPECT_FALSE(cancel->isShown());
    // Showing in mode 0 again puts both buttons back.
    d->show("Replace?", 3, 0);
    EXPECT_EQ(ok->getX(), DIALOG_X + PAD_W / 4 - 40);
    EXPECT_TRUE(cancel->isShown());
}

TEST_F(WConfirmWinTest, LinesAreCentredOnEachOtherAndTheTopLineStays)
{
    WConfirmWin* d = dialog(0);
    d->show("abc", 1, 0);
    const KZTextSprite* text = d->getMessageSprite();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "abc");
    // "abc" is 18 pixels at 6 a letter, so it starts 9 left of the pad's centre, 228.
    EXPECT_EQ(text->getX(), DIALOG_X + PAD_W / 2 - 9);
    // Halfway between a sixth of the pad down and a line above the buttons.
    const int32_t top = DIALOG_Y + ((ROW_Y - LINE_HEIGHT) - (DIALOG_Y + PAD_H / 6)) / 2;
    EXPECT_EQ(text->getY(), top);

    d->addLine("abcdefg");
    // Shorter lines are padded with leading spaces, and lines are joined with newlines; getMessage
    // returns the same padded text.
    EXPECT_EQ(text->getText(), "   abc\nabcdefg");
    EXPECT_EQ(d->getMessage(), "   abc\nabcdefg");
    // The 7-letter line is 42 pixels wide, so the text starts 21 left of the centre.
    EXPECT_EQ(text->getX(), DIALOG_X + PAD_W / 2 - 21) << "centred by the widest line, spaces left out";
    EXPECT_EQ(text->getY(), top);

    d->addLine("abcd");
    // A third line is padded against the widest line in the same way.
    EXPECT_EQ(d->getMessage(), "   abc\nabcdefg\n  abcd");
}

TEST_F(WConfirmWinTest, WithoutAFontTheDialogStillAnswers)
{
    // No setFont call: the dialog has no message sprite but keeps the message text.
    auto owned = std::make_unique<WConfirmWin>(3, 2, 0);
    WConfirmWin* d = attach(std::move(owned));
    d->show("Delete this player?", 4, 0);
    EXPECT_EQ(d->getMessageSprite(), nullptr);
    EXPECT_EQ(d->getMessage(), "Delete this player?");
    // Escape alone answers cancel and hides the dialog.
    keyDown(MACKEY_ESCAPE);
    EXPECT_EQ(d->getAnswer(), 1);
    EXPECT_FALSE(d->isShown());
}

TEST_F(WConfirmWinTest, DraggingThePadMovesTheWholeDialog)
{
    WConfirmWin* d = dialog(0);
    d->show("Are you sure?", 1, 0);
    WButtonBarWin* ok = d->getOkButton();
    const int32_t okX = ok->getX();
    const int32_t okY = ok->getY();
    const int32_t textX = d->getMessageSprite()->getX();
    const int32_t textY = d->getMessageSprite()->getY();

    // Pressed on the pad, above the buttons.
    moveTo(DIALOG_X + 30, DIALOG_Y + 5);
    // The press lands on the pad at (130, 105), above the button row at 186, so it starts a drag.
    press(DIALOG_X + 30, DIALOG_Y + 5);
    moveTo(DIALOG_X + 45, DIALOG_Y + 1);
    // Moved by (+15, -4): the dialog, the buttons, the text and the pad all shift by that amount.
    release(DIALOG_X + 45, DIALOG_Y + 1);
    EXPECT_EQ(d->getX(), DIALOG_X + 15);
    EXPECT_EQ(d->getY(), DIALOG_Y - 4);
    EXPECT_EQ(ok->getX(), okX + 15);
    EXPECT_EQ(ok->getY(), okY - 4);
    EXPECT_EQ(d->getMessageSprite()->getX(), textX + 15);
    EXPECT_EQ(d->getMessageSprite()->getY(), textY - 4);
    EXPECT_EQ(d->getPad()->getX(), DIALOG_X + 15);

    // A move without the press leaves it where it is.
    moveTo(DIALOG_X + 60, DIALOG_Y + 20);
    EXPECT_EQ(d->getX(), DIALOG_X + 15);
    EXPECT_EQ(d->getAnswer(), 2);
}

} // namespace

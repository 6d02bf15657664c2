/*
 * Tests the player profile window against the profile manager: how the list and its marker are
 * laid out, moving with the keys, confirming a player with Enter or the OK button, deleting behind
 * a question, creating players through the name dialog, the five-player limit, and reopening.
 * SetUp writes the pad position constants and the images whose sizes set the layout, then adds an
 * event recorder to the window system. openWindow attaches, opens and settles the window, then
 * clears the recorded events and text changes, so each test sees only what its own steps cause.
 */
#include "runeplay/screens/WPlayerProfileWin.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZPropertySet.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "runeplay/windows/WInputStringWin.h"
#include "runeplay/windows/WTextBoxWin.h"
#include "runeplay/windows/WWordButton.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"

namespace
{

// PAD_X and PAD_Y repeat the defaultPad3x4PosX and defaultPad3x4PosY values that SetUp writes.
constexpr int32_t PAD_X = 100;
constexpr int32_t PAD_Y = 60;
// The pad is four pieces wide and three high; the window's size is checked against these.
constexpr int32_t PAD_W = 4 * PIECE_SIZE;
constexpr int32_t PAD_H = 3 * PIECE_SIZE;
// The height of the defaultPadProfileNameSelect image; lines are spaced by this, so line i lies at
// LIST_Y + 18 * i.
constexpr int32_t MARKER_H = 18;
// The name background's top: the first line's y.
constexpr int32_t LIST_Y = PAD_Y + 3 * PAD_H / 10 - 5;

// Collects the user events of the window system.
class EventRecorder : public KZWindow
{
  public:
    // Each user event value is appended in arrival order; openWindow clears the list once the
    // window is open.
    void onUserEvent(int32_t value) override { values.push_back(value); }
    std::vector<int32_t> values;
};

class WPlayerProfileWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        setConstants("fullAlpha=255;\nfadeAlpha=160;\ndefaultPad3x4PosX=100;\ndefaultPad3x4PosY=60;\n");
        // Only the select image's height matters to the checks, through MARKER_H; the other sizes
        // just give each image a known shape.
        writeImage("defaultPadProfileLine", 200, 4, COLOUR_BLUE);
        writeImage("defaultPadProfileNameBG", 160, 20, COLOUR_GREY);
        writeImage("defaultPadProfileNameSelect", 150, MARKER_H, COLOUR_YELLOW);
        writeImage("buttonProfileCreateNewPlayerStill", 40, 30, COLOUR_GREEN);
        writeImage("buttonProfileCreateNewPlayerOver", 40, 30, COLOUR_CYAN);
        // The window system owns the recorder; the fixture keeps a raw pointer to read the values.
        auto recorder = std::make_unique<EventRecorder>();
        events = recorder.get();
        ws().addChild(std::move(recorder));
    }

    WPlayerProfileWin* openWindow()
    {
        window = attach(std::make_unique<WPlayerProfileWin>());
        // A newly attached window starts hidden until open is called.
        EXPECT_FALSE(window->isShown());
        window->open();
        // Pending messages are handled before clearing, so events raised while opening are not
        // counted by any test.
        ws().processMessages();
        events->values.clear();
        owner->textChanges.clear();
        return window;
    }

    std::vector<std::string> lineTexts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < window->getLineCount(); ++i)
            texts.push_back(window->getLine(i)->getWord());
        return texts;
    }

    // The marker stands on line i and that line is the one acted on.
    void expectSelected(int32_t index, const std::string& name)
    {
        ASSERT_NE(window->getSelectedLine(), nullptr);
        EXPECT_EQ(window->getSelectedLine()->getWord(), name);
        EXPECT_EQ(window->getSelectedIndex(), index);
        EXPECT_TRUE(window->getMarker()->isVisible());
        // The marker follows the line's row: on index 2 it sits at LIST_Y + 36.
        EXPECT_EQ(window->getMarker()->getY(), LIST_Y + MARKER_H * index);
    }

    void clickLine(int32_t index) { clickOn(window->getLine(index)); }

    WPlayerProfileWin* window = nullptr;
    EventRecorder* events = nullptr;
};

TEST_F(WPlayerProfileWinTest, ListsThePlayersWithTheMarkerOnTheCurrentOne)
{
    makeProfiles({"Mia", "Pello", "Ada"});
    // With Pello selected and loaded, the marker starts on index 1 instead of the first line.
    ASSERT_TRUE(profiles->setSelectedName("Pello"));
    ASSERT_TRUE(profiles->loadProfile("Pello"));
    openWindow();
    EXPECT_EQ(window->getX(), PAD_X);
    EXPECT_EQ(window->getWidth(), PAD_W);
    EXPECT_EQ(window->getHeight(), PAD_H);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Mia", "Pello", "Ada"}));
    for (int32_t i = 0; i < 3; ++i) {
        // Each line starts a sixth of the pad's width in from its left edge.
        EXPECT_EQ(window->getLine(i)->getX(), PAD_X + PAD_W / 6);
        EXPECT_EQ(window->getLine(i)->getY(), LIST_Y + MARKER_H * i);
    }
    expectSelected(1, "Pello");
    EXPECT_EQ(window->getMarker()->getX(), PAD_X + PAD_W / 10 + 2);
    // The button column lies at four fifths of the pad.
    const int32_t column = PAD_X + 4 * PAD_W / 5 - 40;
    EXPECT_EQ(window->getOkButton()->getX(), column);
    EXPECT_EQ(window->getDeleteButton()->getX(), column);
    // The create button sits 20 pixels left of the column used by OK and Delete.
    EXPECT_EQ(window->getCreateButton()->getX(), column - 20);
    EXPECT_EQ(window->getOkButton()->getToolTip(), "Enter");
    EXPECT_FALSE(window->getNameDialog()->isShown());
    EXPECT_FALSE(window->getQuestion()->isShown());
    // An open window is the top modal.
    EXPECT_EQ(ws().getTopModal(), window);
}

TEST_F(WPlayerProfileWinTest, UpAndDownWrapAndEnterConfirmsThePlayer)
{
    makeProfiles({"Mia", "Pello", "Ada"});
    openWindow();
    // With no profile loaded, the marker starts on the first line.
    expectSelected(0, "Mia");
    // Up from the first line wraps to the last, and Down from the last wraps to the first.
    pressKey(MACKEY_UP);
    expectSelected(2, "Ada");
    pressKey(MACKEY_DOWN);
    expectSelected(0, "Mia");
    pressKey(MACKEY_DOWN);
    pressKey(MACKEY_DOWN);
    expectSelected(2, "Ada");
    EXPECT_FALSE(events->values.empty());
    // Each of the four moves raised at least one event, and every value recorded was -2.
    EXPECT_TRUE(std::all_of(events->values.begin(), events->values.end(), [](int32_t v) { return v == -2; }));

    // Enter closes the window, leaves no modal, sets the window's text to the name, and sends
    // exactly one text change from this window.
    pressKey(MACKEY_ENTER);
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(ws().modalDepth(), 0u);
    EXPECT_EQ(window->getText(), "Ada");
    EXPECT_EQ(std::count(owner->textChanges.begin(), owner->textChanges.end(), window->getId()), 1);
    EXPECT_EQ(profiles->getCurrentProfile()->getName(), "Ada");
    // Written at once.
    KZPropertySet list("/save/profileMgr.kzs", "");
    EXPECT_EQ(list.getString("SelectName"), "Ada");
}

TEST_F(WPlayerProfileWinTest, AClickedLineIsConfirmedByTheOkButton)
{
    makeProfiles({"Mia", "Pello", "Ada"});
    openWindow();
    clickLine(1);
    expectSelected(1, "Pello");
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(window->getLine(i)->isSelected());
    EXPECT_TRUE(window->isShown()) << "choosing a line does not confirm it";
    clickOn(window->getOkButton());
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(window->getText(), "Pello");
    EXPECT_EQ(profiles->getSelectedName(), "Pello");
    EXPECT_EQ(profiles->getCurrentProfile()->getName(), "Pello");
}

TEST_F(WPlayerProfileWinTest, DeletingAsksFirstAndRebuildsTheList)
{
    makeProfiles({"Mia", "Pello", "Ada"});
    openWindow();
    WConfirmWin* question = window->getQuestion();

    // Cancelled by key: nothing goes.
    clickLine(1);
    pressKey(MACKEY_DELETE);
    ASSERT_TRUE(question->isVisibleInTree());
    // The question names the player on the marked line.
    EXPECT_EQ(question->getMessage(), "Delete this player?\n        Pello");
    EXPECT_EQ(ws().getTopModal(), question);
    // While the question is the top modal, Up does not reach the list, so the marker stays on
    // Pello.
    pressKey(MACKEY_UP);
    expectSelected(1, "Pello");
    pressKey(MACKEY_ESCAPE);
    EXPECT_FALSE(question->isShown());
    // The answer reads 2 after both Escape and OK, so the outcome is checked through the profile
    // list and not through this value.
    EXPECT_EQ(question->getAnswer(), 2);
    EXPECT_TRUE(window->isShown()) << "the key that answered does not confirm a player";
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Mia", "Pello", "Ada"}));

    // Confirmed by mouse.
    clickOn(window->getDeleteButton());
    ASSERT_TRUE(question->isVisibleInTree());
    clickOn(question->getOkButton());
    EXPECT_FALSE(question->isShown());
    EXPECT_EQ(question->getAnswer(), 2);
    EXPECT_TRUE(window->isShown());
    // Confirming removes Pello from the manager and from the window, and the marker goes back to
    // the first line.
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Mia", "Ada"}));
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Mia", "Ada"}));
    expectSelected(0, "Mia");
    frame(0.0f);
    // Only after a frame does Ada's line move up to the second row.
    EXPECT_EQ(window->getLine(1)->getY(), LIST_Y + MARKER_H);
    // Deleting a player also removes its save file.
    EXPECT_FALSE(files.dir().exists("save/pello.kzsf"));
    EXPECT_EQ(profiles->getCurrentProfile()->getName(), "Mia");
}

TEST_F(WPlayerProfileWinTest, TheSelectedPlayerCannotBeDeleted)
{
    makeProfiles({"Mia", "Pello"});
    openWindow();
    expectSelected(0, "Mia");
    pressKey(MACKEY_DELETE);
    WConfirmWin* question = window->getQuestion();
    ASSERT_TRUE(question->isVisibleInTree());
    // Deleting the current player is refused with a notice that has no cancel button, and the list
    // stays as it was.
    EXPECT_EQ(question->getMessage(), "  Can't delete \nselected player.");
    EXPECT_FALSE(question->getCancelButton()->isShown());
    clickOn(question->getOkButton());
    EXPECT_FALSE(question->isShown());
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Mia", "Pello"}));
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Mia", "Pello"}));
    EXPECT_TRUE(window->isShown());
}

TEST_F(WPlayerProfileWinTest, ACreatedPlayerJoinsTheListAndTakesTheMarker)
{
    makeProfiles({"Mia", "Pello"});
    openWindow();
    clickOn(window->getCreateButton());
    WInputStringWin* entry = window->getNameDialog();
    ASSERT_TRUE(entry->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), entry);
    typeText("Ada");
    pressKey(MACKEY_ENTER);

    EXPECT_FALSE(entry->isShown());
    // The dialog's result has already been handled by the window when it reads 2.
    EXPECT_EQ(entry->getResult(), 2) << "the window took the result";
    EXPECT_TRUE(window->isShown()) << "the Enter of the name is not the list's";
    EXPECT_EQ(ws().getTopModal(), window);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Mia", "Pello", "Ada"}));
    // The new player goes to the end of the list, takes the marker, and becomes the current
    // profile.
    expectSelected(2, "Ada");
    EXPECT_EQ(profiles->getCurrentProfile()->getName(), "Ada");

    // Insert opens it too; a cancelled entry changes nothing.
    pressEngineKey(KZKEY_INSERT);
    ASSERT_TRUE(entry->isVisibleInTree());
    EXPECT_EQ(entry->getTextBox()->getText(), "Enter Name");
    pressKey(MACKEY_ESCAPE);
    EXPECT_FALSE(entry->isShown());
    EXPECT_EQ(entry->getResult(), 2);
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Mia", "Pello", "Ada"}));
}

TEST_F(WPlayerProfileWinTest, ANameTakenInAnotherCaseReplacesThatPlayer)
{
    makeProfiles({"Mia", "Pello", "Ada"});
    openWindow();
    clickOn(window->getCreateButton());
    WInputStringWin* entry = window->getNameDialog();
    typeText("PELLO");
    pressKey(MACKEY_ENTER);
    WConfirmWin* replace = entry->getConfirm();
    ASSERT_TRUE(replace->isVisibleInTree());
    clickOn(replace->getOkButton());

    EXPECT_FALSE(entry->isShown());
    // The name matches Pello regardless of case; confirming the replace removes Pello and adds
    // PELLO at the end.
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Mia", "Ada", "PELLO"}));
    // The list follows the manager's new order, the marker the new player.
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Mia", "Ada", "PELLO"}));
    expectSelected(2, "PELLO");
    frame(0.0f);
    EXPECT_EQ(window->getLine(2)->getY(), LIST_Y + 2 * MARKER_H);
}

TEST_F(WPlayerProfileWinTest, ASixthPlayerIsRefusedAndTheListStays)
{
    makeProfiles({"Mia", "Pello", "Ada", "Bo", "Cy"});
    openWindow();
    pressEngineKey(KZKEY_INSERT);
    WInputStringWin* entry = window->getNameDialog();
    typeText("Dee");
    pressKey(MACKEY_ENTER);
    // With five players a sixth name is answered with the confirm window; Enter dismisses it and
    // nothing is added.
    ASSERT_TRUE(entry->getConfirm()->isVisibleInTree());
    pressKey(MACKEY_ENTER);
    EXPECT_FALSE(entry->isShown());
    EXPECT_EQ(entry->getResult(), 2);
    EXPECT_EQ(window->getLineCount(), 5);
    EXPECT_EQ(profiles->getProfileCount(), 5);
    expectSelected(0, "Mia");
    EXPECT_TRUE(window->isShown());
}

TEST_F(WPlayerProfileWinTest, OpeningAgainListsOnlyTheNewPlayers)
{
    makeProfiles({"Mia"});
    openWindow();
    pressKey(MACKEY_ENTER);
    EXPECT_FALSE(window->isShown());
    ASSERT_TRUE(profiles->createProfile("Pello"));
    WWordButton* first = window->getLine(0);
    window->open();
    // Reopening keeps the existing line buttons and only adds lines for players created since, so
    // Pello is appended after Mia.
    EXPECT_EQ(window->getLine(0), first);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Mia", "Pello"}));
    EXPECT_TRUE(window->isShown());
}

} // namespace

/*
 * Tests the pet pages opened from the dictionary book. openPets builds the book with one history
 * word, opens it, clicks its pet tab and keeps the book and its pet pages in fields. The tests
 * then drive the pages with clicks and engine keys. They check which pets show a name and picture,
 * how the list and the description pages turn, and how the selection moves. They also check that
 * Space returns to the dictionary while the close keys shut the whole book, and that only the
 * picture on show holds a use in the animation data manager.
 */
#include "runeplay/screens/WBookPetWin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WWordButton.h"
#include "tests/runeplay/screens/BookScreenTestSupport.h"
#include "tests/support/ReportCapture.h"

namespace
{

constexpr int32_t KEY_F5 = 133;

class WBookPetWinTest : public BookScreenTest
{
  protected:
    // The dictionary book opened, then turned to the pet pages.
    WBookPetWin* openPets()
    {
        history = {"CAT"};
        book = makeBook();
        book->open();
        // Lets the open take effect before the pet tab is clicked.
        ws().processMessages();
        clickOn(book->getPetTab());
        pets = book->getPetBook();
        return pets;
    }

    // Reads the shared manager's use count; the tests expect 1 for the picture on show and 0 for a
    // picture let go.
    int32_t heldUses(const std::string& picture) const { return KZAnimDataMgr::getInstance()->getUseCount(picture); }

    std::string firstDetailLine() const
    {
        // An empty text gives an empty string, so the prefix check in the first test fails instead
        // of reading past the end.
        const std::vector<std::string> lines = linesOf(pets->getDetailText()->getText());
        return lines.empty() ? "" : lines.front();
    }

    WBookHistoryWin* book = nullptr;
    WBookPetWin* pets = nullptr;
};

TEST_F(WBookPetWinTest, FoundPetsShowNameAndPictureOthersAreUnknown)
{
    freePets({0, 5, 6, 15});
    openPets();
    EXPECT_TRUE(pets->isVisibleInTree());
    EXPECT_FALSE(book->getPetTab()->isVisibleInTree());
    EXPECT_FALSE(book->getExitButton()->isVisibleInTree());
    EXPECT_FALSE(book->getLine(0)->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), book) << "the dictionary book stays modal under its pet pages";
    // Fifteen lines to a list page, so the pets reached in these tests take two pages.
    EXPECT_EQ(pets->getListPageNumber()->getText(), "1/2");

    // Description pages follow the text length: six lines fit on one page, seven need a second.
    const struct {
        int32_t pet;
        const char* name;
        const char* picture;
        const char* pages;
    } cases[] = {
        {0, "Pet0", "petPic0", "1/1"},
        {1, "????", "emptyPic", "1/1"},
        {5, "Pet5", "petPic5", "1/1"}, // six lines
        {6, "Pet6", "petPic6", "1/2"}, // seven lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pet);
        clickOn(pets->getLine(c.pet));
        EXPECT_EQ(pets->getSelectedIndex(), c.pet);
        EXPECT_EQ(pets->getLine(c.pet)->getWord(), c.name);
        EXPECT_EQ(pets->getPictureName(), c.picture);
        EXPECT_EQ(heldUses(c.picture), 1) << "one use of the picture shown";
        const bool found = std::string(c.name) != "????";
        const int32_t w = found ? PET_PICTURE_W : EMPTY_PICTURE_W;
        const int32_t h = found ? PET_PICTURE_H : EMPTY_PICTURE_H;
        // The picture is centred on (482, 235), so its top-left moves with its size, which differs
        // for found and unknown pets.
        EXPECT_EQ(pets->getPicture()->getX(), 174 + 308 - w / 2);
        EXPECT_EQ(pets->getPicture()->getY(), 116 + 119 - h / 2);
        // Selecting a pet always starts its description on page 1.
        EXPECT_EQ(pets->getDetailPageNumber()->getText(), c.pages);
        // Each paragraph starts five blanks in.
        EXPECT_EQ(firstDetailLine().rfind(found ? "     abcdefghijklmnopqrst" : "     ????", 0), 0u)
            << firstDetailLine();
    }
    // Only the picture shown is held.
    EXPECT_EQ(heldUses("petPic0"), 0);
    // The loop ends on pet 6, so the earlier pictures and the empty picture must have dropped back
    // to zero uses.
    EXPECT_EQ(heldUses("petPic5"), 0);
    EXPECT_EQ(heldUses("emptyPic"), 0);

    // The description pages turn with the keys.
    pressEngineKey(KZKEY_RIGHT);
    // Pet 6's seventh line is all that is left for the second page.
    EXPECT_EQ(pets->getDetailPageNumber()->getText(), "2/2");
    EXPECT_EQ(pets->getDetailText()->getText(), "abcdefghijklmnopqrst");
    pressEngineKey(KZKEY_RIGHT);
    // Right on the last page stays there.
    EXPECT_EQ(pets->getDetailPageNumber()->getText(), "2/2");
    pressEngineKey(KZKEY_LEFT);
    EXPECT_EQ(pets->getDetailPageNumber()->getText(), "1/2");

    // Pressing the selected pet again clicks and goes back to its first page.
    pressEngineKey(KZKEY_RIGHT);
    // Captures reports from here on; a uiClick is expected even though the selection does not
    // change.
    ReportCapture reports;
    // Pet 6 is still selected from the loop, and its description is on page 2.
    clickOn(pets->getLine(6));
    EXPECT_TRUE(reports.contains("[uiClick]"));
    EXPECT_EQ(pets->getDetailPageNumber()->getText(), "1/2");
}

TEST_F(WBookPetWinTest, TheListPagesAndTheSelectionWalkAcrossThem)
{
    openPets();
    // Only the first 15 lines are shown on the first list page.
    for (int32_t pet = 0; pet < WBookPetWin::PET_COUNT; ++pet)
        EXPECT_EQ(pets->getLine(pet)->isVisibleInTree(), pet < 15) << pet;

    // Page Down goes on to the last pets, Page Up back to the first.
    pressEngineKey(KZKEY_PAGEDOWN);
    EXPECT_EQ(pets->getListPageNumber()->getText(), "2/2");
    // Page Down selects the first pet of the new page.
    EXPECT_EQ(pets->getSelectedIndex(), 15);
    EXPECT_TRUE(pets->getLine(20)->isVisibleInTree());
    EXPECT_FALSE(pets->getLine(14)->isVisibleInTree());
    // The first line of page 2 takes the top line position; later lines follow 15 pixels apart, as
    // pet 16 shows below.
    EXPECT_EQ(pets->getLine(15)->getY(), 116 + 46);

    // Up from 15 crosses back to page 1 at pet 14. Page Up selects pet 0. Up on pet 0 and Page Up
    // on page 1 change nothing. A second Page Down keeps pet 15.
    const struct {
        int32_t key;
        int32_t selected;
        const char* page;
    } steps[] = {
        {KZKEY_UP, 14, "1/2"}, {KZKEY_DOWN, 15, "2/2"},  {KZKEY_DOWN, 16, "2/2"},     {KZKEY_PAGEUP, 0, "1/2"},
        {KZKEY_UP, 0, "1/2"},  {KZKEY_PAGEUP, 0, "1/2"}, {KZKEY_PAGEDOWN, 15, "2/2"}, {KZKEY_PAGEDOWN, 15, "2/2"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.key) + " to " + std::to_string(step.selected));
        pressEngineKey(step.key);
        EXPECT_EQ(pets->getSelectedIndex(), step.selected);
        EXPECT_EQ(pets->getSelectedLine(), pets->getLine(step.selected));
        EXPECT_EQ(pets->getListPageNumber()->getText(), step.page);
    }
    // From pet 16, eight Downs would pass 20, but the selection stops on the last pet.
    for (int i = 0; i < 8; ++i)
        pressEngineKey(KZKEY_DOWN);
    EXPECT_EQ(pets->getSelectedIndex(), 20) << "Down on the last pet keeps it";

    // The arrows turn the list as the keys do.
    clickOn(pets->getListBackArrow());
    EXPECT_EQ(pets->getListPageNumber()->getText(), "1/2");
    clickOn(pets->getListForwardArrow());
    EXPECT_EQ(pets->getListPageNumber()->getText(), "2/2");
}

TEST_F(WBookPetWinTest, TurningBackAndReopeningKeepsTheListPageAndReadsFreedPets)
{
    openPets();
    pressEngineKey(KZKEY_PAGEDOWN);
    // Pet 16 has not been freed yet.
    EXPECT_EQ(pets->getLine(16)->getWord(), "????");

    // Space turns back to the dictionary pages, on their first page.
    pressEngineKey(KZKEY_SPACE);
    EXPECT_FALSE(pets->isVisibleInTree());
    EXPECT_TRUE(book->isVisibleInTree());
    EXPECT_TRUE(book->getLine(0)->isVisibleInTree());
    EXPECT_TRUE(book->getPetTab()->isVisibleInTree());
    // The dictionary selection goes back to its first line.
    EXPECT_EQ(book->getSelectedLine(), book->getLine(0));

    // A pet freed meanwhile shows its name at the next opening.
    freePets({16});
    pressEngineKey(KZKEY_SPACE);
    ASSERT_TRUE(pets->isVisibleInTree());
    // The list page and the selection survive the round trip.
    EXPECT_EQ(pets->getListPageNumber()->getText(), "2/2");
    EXPECT_EQ(pets->getSelectedIndex(), 15);
    EXPECT_EQ(pets->getLine(16)->getWord(), "Pet16");
    EXPECT_EQ(pets->getLine(16)->getY(), 116 + 46 + 15);
    // A line's value is its pet index.
    EXPECT_EQ(pets->getLine(16)->getValue(), 16);
    clickOn(pets->getLine(16));
    EXPECT_EQ(pets->getPictureName(), "petPic16");
    frame(0.0f);
}

TEST_F(WBookPetWinTest, CloseKeysAndTheExitCloseTheWholeBook)
{
    openPets();
    const struct {
        const char* how;
        int32_t key;
    } cases[] = {{"Escape", KZKEY_ESCAPE}, {"F5", KEY_F5}, {"exit button", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.key)
            pressEngineKey(c.key);
        else
            clickOn(pets->getExitButton());
        EXPECT_FALSE(book->isVisibleInTree());
        EXPECT_FALSE(pets->isShown());
        // Nothing is left modal once the book closes from the pet pages.
        EXPECT_EQ(ws().getTopModal(), nullptr);
        // Reopens to the pet pages so the next case starts from the same place.
        book->open();
        clickOn(book->getPetTab());
        ASSERT_TRUE(pets->isVisibleInTree());
    }
}

TEST_F(WBookPetWinTest, ThePictureIsGivenBackWithTheBook)
{
    freePets({0});
    openPets();
    EXPECT_EQ(heldUses("petPic0"), 1);
    // Closing the play window and running a frame must release the picture the pet pages held.
    playWindow->close();
    frame(0.0f);
    EXPECT_EQ(heldUses("petPic0"), 0);
    EXPECT_EQ(heldUses("emptyPic"), 0);
}

} // namespace

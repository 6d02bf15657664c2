// The map choice's survival "Beginning Items" against the survival game they
// announce: one profile, the map choice opened on survival, then the play
// screen built as a start from the map choice builds it. Each count must
// stand in the panel box of its own item (the panel lists the items in the
// order of the play screen's item buttons) and read what that button starts
// with.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

using namespace playtest;

// The shipped panel: four boxes 46 apart, 184 wide.
constexpr int32_t PANEL_W = 184;
constexpr int32_t PANEL_H = 24;

class SurvivalBeginningItemsTest : public PlayScreenTest
{
  protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        WriteAnim(files.dir(), "res/anim/guiMapBeginningItem", PANEL_W, PANEL_H, "frameCount=1;\n",
                  [](int32_t, int32_t) { return SolidPixel(0xE0D0A0); });
        // Map 0's allotment: 1 magic tile, 2 clears, 3 hammers, 4 hint hats.
        files.dir().write("res/const/advItem.kzc", "0.0item=1;\n0.1item=2;\n0.2item=3;\n0.3item=4;\n");
        // The flower world's pets: 10 hammers, 20 clears, 30 magic tiles, 40 hats.
        files.dir().write("res/const/unlockPet.kzc",
                          "0.0.petUnlock=10;\n0.1.petUnlock=20;\n0.2.petUnlock=30;\n0.3.petUnlock=40;\n");
    }

    WAdventureMapWin* openMapChoice()
    {
        auto window = std::make_unique<WAdventureMapWin>();
        WAdventureMapWin* choice = window.get();
        windows.adventureMapWin = choice;
        windows.mapChoice = choice;
        ws().addChild(std::move(window));
        ws().processMessages();
        choice->open(GAME_MODE_SURVIVAL);
        return choice;
    }
};

TEST_F(SurvivalBeginningItemsTest, EachCountStandsInItsItemsBoxAndIsWhatTheGameStartsWith)
{
    struct Case {
        const char* name;
        std::vector<int32_t> found;
        bool petsFreed;
    };
    const std::array<Case, 4> cases{{
        {"a new player", {}, false},
        // The player of the fault: pets freed, the hammer never found.
        {"pets freed, no hammer found", {U_ITEM_CLEAR, U_ITEM_HINT}, true},
        {"everything found, no pets", {U_ITEM_HAMMER, U_ITEM_CLEAR, U_ITEM_HINT}, false},
        {"everything found, pets freed", {U_ITEM_HAMMER, U_ITEM_CLEAR, U_ITEM_HINT}, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SPlayerProfile* p = player();
        for (int32_t item = 0; item < U_ITEM_COUNT; ++item)
            p->setAdvUnlockId(item, std::count(c.found.begin(), c.found.end(), item) > 0 ? 1 : 0);
        p->setPetUnlock(0, c.petsFreed ? 1 : 0);

        WAdventureMapWin* choice = openMapChoice();
        WGameWin& game = openScreen(GAME_MODE_SURVIVAL, "BATSE");

        std::vector<std::pair<const WButtonWin*, int32_t>> buttons = {{game.hammerButton, U_ITEM_HAMMER},
                                                                      {game.clearButton, U_ITEM_CLEAR},
                                                                      {game.magicTileButton, U_ITEM_MAGIC_TILE},
                                                                      {game.hintButton, U_ITEM_HINT}};
        std::sort(buttons.begin(), buttons.end(),
                  [](const auto& a, const auto& b) { return a.first->getX() < b.first->getX(); });
        const KZAnimSprite* panel = choice->getItemsPanel();
        ASSERT_EQ(panel->getWidth(), PANEL_W);
        const int32_t box = panel->getWidth() / U_ITEM_COUNT;
        for (size_t k = 0; k < buttons.size(); ++k) {
            const int32_t item = buttons[k].second;
            SCOPED_TRACE(item);
            const KZTextSprite* count = choice->getItemCount(item);
            ASSERT_NE(count, nullptr);
            EXPECT_TRUE(count->isShown());
            EXPECT_EQ(count->getText(), std::to_string(buttons[k].first->getCount()));
            const int32_t left = panel->getX() + static_cast<int32_t>(k) * box;
            EXPECT_GE(count->getX(), left) << "in the box of the item's icon";
            EXPECT_LE(count->getX() + count->getWidth(), left + box) << "in the box of the item's icon";
        }

        game.close();
        choice->close();
        frame(0.01f);
        windows.adventureMapWin = nullptr;
        windows.mapChoice = nullptr;
    }
}

} // namespace

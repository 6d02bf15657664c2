// The result sheet as the play screen holds it, over a running game: what
// it says of the game's map.

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/screens/WReBriefingWin.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"

namespace
{

using namespace playtest;

// The fixture's exit map with a pet in a pot on each island.
std::string PetMapSource()
{
    return "world ice\nobjective exit\ngrid\n"
           "............\nAAAA....BBBB\nAAAA....BBBB\nAAAA....BBBB\n............\n............\nend\n"
           "marks\n............\n.p...s...p..\n............\n...b.......e\n............\n............\nend\n"
           "island A goal=b\nisland B goal=e\n"
           "entity s decor start\nentity b begin 1\nentity e end 1\nentity p pet 1\n";
}

class ResultSheetInGameTest : public PlayScreenTest
{
};

// "No pets left behind!" crowns a completed map only where there were pets
// to free.
TEST_F(ResultSheetInGameTest, TheNoPetsBadgeShowsOnlyForACompletedMapThatHadPets)
{
    buildMap("pets", PetMapSource());
    const struct {
        const char* name;
        const char* map;
        int32_t complete;
        bool badge;
    } cases[] = {
        {"a completed map with pets", "pets", 1, true},
        {"a completed map without pets", "game", 1, false},
        {"a map with pets left behind", "pets", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WGameWin& game = openScreen(GAME_MODE_ADVENTURE, "BATSE", c.map);
        SMapProgress result;
        result.totalScore = 120;
        result.longestWord = "BATS";
        result.complete = c.complete;
        game.setResultText(result, GAME_MODE_ADVENTURE);
        EXPECT_EQ(game.reBriefingWin->getNoPetsBadge()->isVisible(), c.badge);
        game.close();
        frame(0.01f);
    }
}

} // namespace

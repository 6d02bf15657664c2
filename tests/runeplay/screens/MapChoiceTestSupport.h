#pragma once
// Set-up of the map-choice and main-menu tests: the screen fixture with the
// pictures of the map choice, a guide map of 48 spots, map texts, map
// lists, a story and the records the screens reach through g_state.

#include <cstdint>
#include <memory>
#include <string>

#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/progress/SStoryMgr.h"
#include "runeplay/world/SGameMapMgr.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"

class SPlayerProfile;
class WAdventureMapWin;

// The fixture's guide map: map m's spot is point 2m, at (40 + 20 * (m % 24),
// 120 + 80 * (m / 24)); a small dot follows every spot, the last one too.
constexpr int32_t GUIDE_POINTS = 96;
constexpr int32_t SPOT_SIZE = 16;
constexpr int32_t DOT_SIZE = 4;
constexpr int32_t MARKER_W = 12;
constexpr int32_t MARKER_H = 20;
int32_t SpotX(int32_t map);
int32_t SpotY(int32_t map);
// Centre of theme spot t.
int32_t ThemeX(int32_t theme);
int32_t ThemeY(int32_t theme);
// The guide-map text of the fixture.
std::string GuideMapText();

class MapChoiceTest : public ScreenTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh profile "Pello" with that many adventure and survival records
    // (the first `complete` adventure ones complete), current adventure map
    // and theme, help already seen unless asked.
    SPlayerProfile* makePlayer(int32_t adventure, int32_t survival, int32_t currentMap, int32_t theme = 0,
                               int32_t complete = 0, bool helpSeen = true);
    // The map choice attached to the window system and kept in the root.
    WAdventureMapWin* makeMapChoice();
    // Frames of the window tree until the map choice's entry sequence and
    // its reveal and walk are over (at most `limit` frames).
    void settle(int32_t limit = 2000);
    SPlayerProfile* player();

    SWindowsRoot root;
    std::unique_ptr<SGameMapMgr> maps;
    std::unique_ptr<SHighScore> highScores;
    std::unique_ptr<SMapHighScore> mapHighScores;
    std::unique_ptr<SStoryMgr> story;
    std::unique_ptr<SSoundState> sound;
    WAdventureMapWin* mapChoice = nullptr;
};

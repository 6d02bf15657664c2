// The play screen as the player sees it after placing a word, drawn into the
// in-memory screen and compared with a reference picture. With
// KZ_UPDATE_REFERENCE=1 in the environment the test writes the reference
// instead (look at it before committing it).

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_screen.h"
#include "runeplay/windows/WMapWin.h"
#include "runeplay/world/SGroundTypeData.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"
#include "tests/runeplay/windows/ScreenReference.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

namespace fs = std::filesystem;
using namespace playtest;
using namespace screenref;

class PlayScreenPictureTest : public PlayScreenTest
{
  protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        // Island ground in green, the gates in red and blue.
        WriteAnim(files.dir(), "res/ground/groundPage0", 78, 234, "",
                  [](int32_t, int32_t) { return SolidPixel(0x00A000); });
        std::string index = "idCount=6;\n";
        for (int page = 0; page < 6; ++page)
            index += std::to_string(page) + ".image=groundPage0;\n";
        files.dir().write("res/types/groundTypeIndex.kzd", index);
        ground = std::make_unique<SGroundTypeData>();
        state.groundTypeData = ground.get();
        WriteAnim(files.dir(), "res/anim/beginGate", 52, 44, "", [](int32_t, int32_t) { return SolidPixel(0xF80000); });
        WriteAnim(files.dir(), "res/anim/endGate", 52, 44, "", [](int32_t, int32_t) { return SolidPixel(0x0000F8); });

        look.take();
        state.tileLook = &look;
    }
    void TearDown() override
    {
        KZWindowSystem::destroyInstance();
        state.tileLook = nullptr;
        state.groundTypeData = nullptr;
        ground.reset();
        PlayScreenTest::TearDown();
    }

    std::unique_ptr<SGroundTypeData> ground;
    STileLook look;
};

TEST_F(PlayScreenPictureTest, AfterPlacingAWordTheScreenLooksAsItsReference)
{
    openScreen(GAME_MODE_ADVENTURE, "SBTAE");
    layWord("BATS", 4, 2);
    ASSERT_TRUE(play().wordTable->canSubmit());
    // As normal play shows it.
    screen_->showCursor();
    screen_->setCursor(7, 2, 1);
    screen_->updateCursorTarget();
    const std::vector<uint32_t> shot = shootScreen();

    // What the player must see, whatever the reference: the placed word in
    // the green looks of a word that can be submitted, over the water
    // between the islands.
    const uint32_t green = shot[static_cast<size_t>(CellY(2)) * WIDTH + CellX(4) - 8];
    EXPECT_EQ(green, 0x00C000u);
    EXPECT_EQ(shot[static_cast<size_t>(CellY(2)) * WIDTH + CellX(1)], 0x00A000u) << "island ground";

    ExpectLikeReference(shot, "playscreen", files.dir().path());
}

} // namespace

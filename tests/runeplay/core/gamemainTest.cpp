/*
 * Table-driven checks of the gamemain helpers that cap frame time, read option volumes, place the
 * window and check the data folder; each table pairs inputs with the expected result, and
 * SCOPED_TRACE names the row that fails. The data-folder test builds every layout in a fresh
 * TestFS. It then mounts a packed archive to show that entries inside an archive are accepted like
 * loose files.
 */
#include "runeplay/core/gamemain.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kzlib/KZPropertySet.h"
#include "tests/support/ArchiveImage.h"
#include "tests/support/TestFS.h"

namespace
{

TEST(gamemainTest, FrameCapSleepsTheRestOfATenMillisecondFrame)
{
    // The sleep is the whole milliseconds left of 10, rounded down: 3.5 ms used leaves 6.5, so 6;
    // 9.9 ms leaves 0.1, so 0; frames of 10 ms or more give 0.
    const struct {
        float dt;
        uint32_t sleep;
    } cases[] = {
        {0.0f, 10}, {0.003f, 7}, {0.0035f, 6}, {0.009f, 1}, {0.0099f, 0}, {0.01f, 0}, {0.025f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        EXPECT_EQ(GameFrameCapSleep(c.dt), c.sleep);
    }
}

TEST(gamemainTest, VolumesDefaultToFullAndAreKeptInRange)
{
    KZPropertySet options;
    options.setInt("sfxVolume", 500);
    options.setInt("musicVolume", 5000);
    options.setInt("low", -3);
    options.setValue("text", "loud");
    // 500 is kept, 5000 is clamped to 1000 and -3 to 0; an absent key gives the full 1000, while a
    // value that is not a number gives 0.
    const struct {
        const char* key;
        int volume;
    } cases[] = {
        {"sfxVolume", 500}, {"musicVolume", 1000}, {"low", 0}, {"absent", 1000}, {"text", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GameOptionVolume(options, c.key), c.volume);
    }
}

TEST(gamemainTest, WindowOffTheDisplayOrBeyondTwoThirdsIsCentred)
{
    // Each axis must lie from 0 to two thirds of the display, which on 1024x768 is 682 and 512, so
    // 682,512 stays but 683,513 is centred at 192,144, that is (1024-640)/2 and (768-480)/2; at
    // -5,100 only x is moved.
    const struct {
        int32_t x, y, maxX, maxY;
        int32_t placedX, placedY;
    } cases[] = {
        {-5, 100, 1024, 768, 192, 100},  {-1, -1, 1024, 768, 192, 144}, {682, 512, 1024, 768, 682, 512},
        {683, 513, 1024, 768, 192, 144}, {0, 0, 640, 480, 0, 0},        {10, 10, 600, 400, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " on " << c.maxX << "x" << c.maxY);
        int32_t x = c.x, y = c.y;
        GamePlaceWindow(x, y, c.maxX, c.maxY);
        EXPECT_EQ(x, c.placedX);
        EXPECT_EQ(y, c.placedY);
    }
}

TEST(gamemainTest, ADataFolderWithoutItsVersionOrResourcesIsRefusedWithWhatIsMissing)
{
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* problem;
    };
    // An empty expected problem marks the one accepted layout, and the return value is checked
    // against that.
    const std::array<Case, 4> cases{{
        {"empty", {}, "it has no version.kzs and no res/common/"},
        {"settings only",
         {"version.kzs", "res/const/constants.kzc"},
         "it has no res/common/ (the pictures, fonts and sounds, which the build's data step makes)"},
        {"resources only", {"res/common/screens/a.kad"}, "it has no version.kzs"},
        {"whole", {"version.kzs", "res/common/screens/a.kad"}, ""},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFS files;
        for (const char* file : c.files)
            files.dir().write(file, "x=1;\n");
        std::string problem;
        EXPECT_EQ(GameCheckDataFolder(problem), *c.problem == '\0');
        EXPECT_EQ(problem, c.problem);
    }

    // A packed archive holding the data counts like the loose files.
    TestFS files;
    // The image holds version.kzs and an empty res/common/ folder, so the check needs those
    // entries to exist, not any files inside res/common/.
    ArchiveImage image;
    image.addFolder("/");
    image.addFile("/version.kzs", "version=1;\n");
    image.addFolder("/res/");
    image.addFolder("/res/common/");
    files.dir().write("packed.kpk", image.bytes());
    ASSERT_TRUE(files.fs().mountArchive());
    std::string problem;
    EXPECT_TRUE(GameCheckDataFolder(problem)) << problem;
}

} // namespace

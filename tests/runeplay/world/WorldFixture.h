#pragma once
// A small world for the map tests, in the test's own folder: constants for a
// 12 x 6 map view, the nine entity type tables, and g_const and g_state
// pointing at them. Map sources are built with the map builder.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/TMapBuilder.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace worldtest
{

// One type line set: "i.key=value;" for the keys a type needs.
inline std::string TypeLines(int i, const std::string& image, int w, int h, int walk, const std::string& extra = "")
{
    const std::string n = std::to_string(i) + ".";
    return n + "imageResource=" + image + ";\n" + n + "imageResource2=;\n" + n + "imageResource3=;\n" + n +
           "imageResource4=;\n" + n + "baseWidth=" + std::to_string(w) + ";\n" + n + "baseHeight=" + std::to_string(h) +
           ";\n" + n + "basePosX=0;\n" + n + "basePosY=0;\n" + n + "canPutTileAndWalk=" + std::to_string(walk) + ";\n" +
           extra;
}

// The fixture's type tables. Decorations: 0 start marker, 1 survival block,
// 2 a 2 x 2 tree, 3 a decoration with an overlay, 5 the check-point post,
// 13 the tip decoration, the rest plain. Items 0 to 11 (1 x 1, tiles go on
// them). Gates 1: 2 x 2, blocking. Chests and pets 1: 1 x 1, blocking. Free
// marker 1: 1 x 1. Water decoration 1: a 2 x 1 rock.
inline void WriteTypeTables(TempDir& dir)
{
    std::string decor = "idCount=14;\n";
    for (int i = 0; i < 14; ++i) {
        if (i == 2)
            decor += TypeLines(i, "tree", 2, 2, 0);
        else if (i == 3)
            decor += TypeLines(i, "decor3", 1, 1, 1, "3.imageResource2=decorOverlay;\n");
        else
            decor += TypeLines(i, "decor" + std::to_string(i), 1, 1, i == 1 || i == 5 ? 0 : 1);
    }
    dir.write("res/types/decorTypes.kzd", decor);
    std::string items = "idCount=12;\n";
    for (int i = 0; i < 12; ++i)
        items += TypeLines(i, "item" + std::to_string(i), 1, 1, 1);
    dir.write("res/types/olItemTypes.kzd", items);
    const std::string pot = "1.imageResource2=potMain;\n1.imageResource3=potOverlay;\n1.imageResource4=potAction;\n";
    dir.write("res/types/entityBeginTypes.kzd",
              "idCount=2;\n" + TypeLines(0, "", 1, 1, 1) + TypeLines(1, "beginGate", 2, 2, 0, pot));
    dir.write("res/types/entityEndTypes.kzd",
              "idCount=2;\n" + TypeLines(0, "", 1, 1, 1) + TypeLines(1, "endGate", 2, 2, 0));
    dir.write("res/types/entityTreasureChestTypes.kzd",
              "idCount=2;\n" + TypeLines(0, "", 1, 1, 1) + TypeLines(1, "chest", 1, 1, 0));
    dir.write("res/types/entityOrbChestTypes.kzd",
              "idCount=2;\n" + TypeLines(0, "", 1, 1, 1) + TypeLines(1, "orbChest", 1, 1, 0));
    dir.write("res/types/entityPetTypes.kzd",
              "idCount=2;\n" + TypeLines(0, "", 1, 1, 1) + TypeLines(1, "pet1", 1, 1, 0, pot + "1.entityName=Frog;\n"));
    dir.write("res/types/entityFreeIsland.kzd",
              "idCount=2;\n" + TypeLines(0, "", 1, 1, 1) + TypeLines(1, "freeMark", 1, 1, 1));
    dir.write("res/types/entityOfflandDecor.kzd",
              "idCount=2;\n" + TypeLines(0, "", 1, 1, 1) + TypeLines(1, "rock", 2, 1, 0));
}

inline const char* FixtureConstants()
{
    return "capWidth=12;\ncapHeight=6;\nblockWidth=26;\nblockHeight=22;\ntileHeight=26;\ndrawOffset=4;\n"
           "mapPosX=140;\nmapPosY=88;\nfadeAlpha=160;\nfullAlpha=255;\nwordBarCount=5;\nsurCheckPointLength=4;\n";
}

// A 12 x 6 adventure map left through its exit: island A (begin gate b at
// 3,3) and island B (end gate e at 11,3), four water cells apart; the start
// marker s lies on the water between them.
inline const char* ExitMapSource()
{
    return "world ice\n"
           "objective exit\n"
           "grid\n"
           "............\n"
           "AAAA....BBBB\n"
           "AAAA....BBBB\n"
           "AAAA....BBBB\n"
           "............\n"
           "............\n"
           "end\n"
           "marks\n"
           "............\n"
           ".....s......\n"
           "............\n"
           "...b.......e\n"
           "............\n"
           "............\n"
           "end\n"
           "island A goal=b\n"
           "island B goal=e\n"
           "entity s decor start\n"
           "entity b begin 1\n"
           "entity e end 1\n";
}

class WorldTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        KZLog::reset();
        files.dir().write("res/const/constants.kzc", FixtureConstants());
        WriteTypeTables(files.dir());
        constants = std::make_unique<SConstants>();
        g_const = constants.get();
        types = std::make_unique<SEntityTypeData>();
        state.entityTypeData = types.get();
        g_state = &state;
    }
    void TearDown() override
    {
        g_state = nullptr;
        g_const = nullptr;
        KZSoundMgr::destroyInstance();
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        KZLog::reset();
    }

    // Builds a source into "/res/maps/NAME.kzm" and returns that path.
    std::string buildMap(const std::string& name, const std::string& source)
    {
        TMapBuilder builder;
        EXPECT_TRUE(builder.build(source, name + ".map")) << (builder.errors().empty() ? "" : builder.errors()[0]);
        files.dir().write("res/maps/" + name + ".kzm", builder.output());
        return "/res/maps/" + name + ".kzm";
    }

    // The error lines of the engine's log so far.
    std::vector<std::string> errorLines()
    {
        std::vector<std::string> lines;
        if (!files.dir().exists("error.log"))
            return lines;
        std::istringstream log(files.dir().read("error.log"));
        std::string line;
        while (std::getline(log, line)) {
            if (line.rfind("[error@", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    TestPlatform platform;
    TestFS files;
    std::unique_ptr<SConstants> constants;
    std::unique_ptr<SEntityTypeData> types;
    SGlobalState state{SGlobalState::Empty{}};
};

} // namespace worldtest

/*
 * Tests for SEmitterDataMgr, a singleton that reads particle-emitter descriptions from .kfx
 * key=value files, found by base name, and counts uses per name. Each case writes files through
 * TestFS and calls getByName, getUseCount, release, isLoaded or listResources. The fixture
 * destroys the singleton afterwards so cached records and counts never carry into the next case.
 * The cases cover reading each field from its key and the values given for missing keys. They also
 * cover clamping of far positions and negative shares, one shared record per name, unknown names,
 * and folder listing.
 */
#include "runeplay/world/SEmitterDataMgr.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"

namespace
{

class SEmitterDataMgrTest : public ::testing::Test
{
  protected:
    // The manager lives for the whole process, so destroying it here is what gives each case an
    // empty cache and zero use counts.
    ~SEmitterDataMgrTest() override { SEmitterDataMgr::destroyInstance(); }

    SEmitterDataMgr& mgr() { return *SEmitterDataMgr::getInstance(); }

    TestFS files;
    // Collects reported messages so a case can look for the not-found line.
    ReportCapture reports;
};

// Builds a description in which every key has its own value, so a field read from the wrong key
// shows up as a wrong number.
std::string FullDescription()
{
    // Scalar keys in alphabetical order, ints and floats mixed.
    std::string text = "aX=3;\naY=-40;\ndirection=90.5;\ndirectionType=1;\nemitterHeight=12;\nemitterPosX=100;\n"
                       "emitterPosY=200;\nemitterWidth=30;\ngenerateType=1;\nmoveTypeX=1;\nmoveTypeY=2;\n"
                       "particleA=2.5;\nparticleCount=25;\nparticleF=0.75;\nradius=80;\nreleaseRate=12.5;\n"
                       "repeatCount=2;\nrepeatDelay=0.5;\nshape=2;\nswingAngle=45;\nsystemId=7;\nvarianceA=5;\n"
                       "varianceF=6;\nvarianceRadius=10;\nvarianceV=20;\nvelocityGen=150;\n";
    // Slots 0 and 1 get spark0 and spark1; every later slot gets an empty value, which is present
    // but empty rather than a missing key.
    for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot)
        text += "particleName." + std::to_string(slot) + "=" + (slot < 2 ? "spark" + std::to_string(slot) : "") + ";\n";
    for (int phase = 0; phase < EMITTER_LIFE_PHASES; ++phase) {
        text += "percentHoldState." + std::to_string(phase) + "=" + std::to_string(phase * 10) + ";\n";
        // percentState.p.s gets p * 100 + s, so phase 2 slot 3 reads 203.
        for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot)
            text += "percentState." + std::to_string(phase) + "." + std::to_string(slot) + "=" +
                    std::to_string(phase * 100 + slot) + ";\n";
    }
    return text;
}

TEST_F(SEmitterDataMgrTest, ReadsEveryFieldFromItsKey)
{
    // The file sits under res/common/game/fx, while the next case's file sits under fx; both are
    // found by base name alone.
    files.dir().write("res/common/game/fx/getItem.kfx", FullDescription());
    SEmitterData* data = mgr().getByName("getItem");
    ASSERT_NE(data, nullptr);

    // Pairs each int field with its key and expected value so SCOPED_TRACE names the field that
    // fails.
    const struct {
        const char* key;
        int32_t value;
        int32_t expected;
    } ints[] = {
        {"aX", data->aX, 3},
        {"aY", data->aY, -40},
        {"directionType", data->directionType, 1},
        {"emitterHeight", data->emitterHeight, 12},
        {"emitterPosX", data->emitterPosX, 100},
        {"emitterPosY", data->emitterPosY, 200},
        {"emitterWidth", data->emitterWidth, 30},
        {"generateType", data->generateType, 1},
        {"moveTypeX", data->moveTypeX, 1},
        {"moveTypeY", data->moveTypeY, 2},
        {"particleCount", data->particleCount, 25},
        {"radius", data->radius, 80},
        {"repeatCount", data->repeatCount, 2},
        {"shape", data->shape, 2},
        {"swingAngle", data->swingAngle, 45},
        {"systemId", data->systemId, 7},
        {"varianceA", data->varianceA, 5},
        {"varianceF", data->varianceF, 6},
        {"varianceRadius", data->varianceRadius, 10},
        {"varianceV", data->varianceV, 20},
        {"velocityGen", data->velocityGen, 150},
    };
    for (const auto& field : ints) {
        SCOPED_TRACE(field.key);
        EXPECT_EQ(field.value, field.expected);
    }
    EXPECT_FLOAT_EQ(data->direction, 90.5f);
    EXPECT_FLOAT_EQ(data->particleA, 2.5f);
    EXPECT_FLOAT_EQ(data->particleF, 0.75f);
    EXPECT_FLOAT_EQ(data->releaseRate, 12.5f);
    EXPECT_FLOAT_EQ(data->repeatDelay, 0.5f);
    EXPECT_EQ(data->particleName[0], "spark0");
    EXPECT_EQ(data->particleName[1], "spark1");
    // A present but empty value stays an empty string.
    EXPECT_EQ(data->particleName[11], "");
    EXPECT_EQ(data->percentHoldState[2], 20);
    // 1 * 100 + 11 from FullDescription's pattern.
    EXPECT_EQ(data->percentState[1][11], 111);
    EXPECT_EQ(data->percentState[2][3], 203);
}

TEST_F(SEmitterDataMgrTest, MissingKeysTakeThePropertySetsMissingValues)
{
    // Only three keys: the count keys and particle slots from 2 up are absent.
    files.dir().write("fx/endless.kfx", "generateType=0;\nparticleName.0=a;\nparticleName.1=b;\n");
    SEmitterData* data = mgr().getByName("endless");
    ASSERT_NE(data, nullptr);
    // Missing int and float keys both come back as -1.
    EXPECT_EQ(data->particleCount, -1);
    EXPECT_EQ(data->repeatCount, -1);
    EXPECT_FLOAT_EQ(data->releaseRate, -1.0f);
    EXPECT_EQ(data->particleName[1], "b");
    // Absent slot names hold the property set's UNDEFINED PROPERTY text, unlike the empty value of
    // slot 11 in the previous case.
    for (int slot = 2; slot < EMITTER_PARTICLE_SLOTS; ++slot)
        EXPECT_EQ(data->particleName[slot], "UNDEFINED PROPERTY");
}

TEST_F(SEmitterDataMgrTest, PlacesBeyondAnyScreenAndNegativeSharesAreKeptInRange)
{
    // Taken as they are, the particles' positions and phases overflow.
    files.dir().write("fx/far.kfx", "emitterPosX=2147483647;\nemitterPosY=-2147483648;\nemitterWidth=70000;\n"
                                    "emitterHeight=-5;\npercentState.1.0=-2147483648;\npercentState.0.1=250;\n"
                                    "percentHoldState.2=-3;\npercentHoldState.0=40;\n");
    SEmitterData* data = mgr().getByName("far");
    ASSERT_NE(data, nullptr);
    // Positions and width are clamped to plus or minus EMITTER_COORD_MAX; a height of -5 is within
    // range and kept.
    EXPECT_EQ(data->emitterPosX, EMITTER_COORD_MAX);
    EXPECT_EQ(data->emitterPosY, -EMITTER_COORD_MAX);
    EXPECT_EQ(data->emitterWidth, EMITTER_COORD_MAX);
    EXPECT_EQ(data->emitterHeight, -5);
    // INT_MIN becomes 0 while 250 stays, so shares are raised to 0 but not capped at 100.
    EXPECT_EQ(data->percentState[1][0], 0);
    EXPECT_EQ(data->percentState[0][1], 250);
    // A percentState key that is missing reads as 0, not -1.
    EXPECT_EQ(data->percentState[2][5], 0) << "missing";
    // A negative hold share is raised to 0 as well, while 40 is kept.
    EXPECT_EQ(data->percentHoldState[2], 0);
    EXPECT_EQ(data->percentHoldState[0], 40);
}

TEST_F(SEmitterDataMgrTest, SharesOneRecordPerNameAndFreesItWithTheLastUse)
{
    files.dir().write("fx/brokeOrb.kfx", "velocityGen=100;\n");
    SEmitterData* first = mgr().getByName("brokeOrb");
    ASSERT_NE(first, nullptr);
    // The file is rewritten between the two lookups, so the value seen tells whether the second
    // lookup read it again.
    files.dir().write("fx/brokeOrb.kfx", "velocityGen=999;\n");
    SEmitterData* second = mgr().getByName("brokeOrb");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->velocityGen, 100) << "the file is read once";
    // Each getByName adds one use.
    EXPECT_EQ(mgr().getUseCount("brokeOrb"), 2);

    // Each release takes one use away; the record stays until the count reaches zero.
    mgr().release("brokeOrb");
    EXPECT_TRUE(mgr().isLoaded("brokeOrb"));
    mgr().release("brokeOrb");
    EXPECT_FALSE(mgr().isLoaded("brokeOrb"));
}

TEST_F(SEmitterDataMgrTest, UnknownNameGivesNoDescriptionAndStillBalances)
{
    // An unknown name gives null and a report naming it, but still counts a use. This lets callers
    // release every name they asked for, and the release brings the count back to zero.
    EXPECT_EQ(mgr().getByName("noSuchEffect"), nullptr);
    EXPECT_TRUE(reports.contains("Resource not found: [noSuchEffect]"));
    EXPECT_EQ(mgr().getUseCount("noSuchEffect"), 1);
    mgr().release("noSuchEffect");
    EXPECT_FALSE(mgr().isLoaded("noSuchEffect"));
}

TEST_F(SEmitterDataMgrTest, ListsDescriptionsOfAFolderForTheLoader)
{
    files.dir().write("res/common/game/fx/a.kfx", "shape=0;\n");
    files.dir().write("res/common/game/fx/deep/b.kfx", "shape=0;\n");
    files.dir().write("res/other/c.kfx", "shape=0;\n");
    std::vector<std::string> names;
    // Base names of the .kfx files under the prefix, subfolders included and without extension;
    // res/other lies outside it.
    mgr().listResources(names, "/res/common/game/fx/");
    // Sorted because the test does not rely on the listing's order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

} // namespace

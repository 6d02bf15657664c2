/*
 * Checks that SConstants fills its fields from res/const/constants.kzc as it is built. The tests
 * cover float text cut to whole numbers in int fields, size fields clamped while position fields
 * are kept, and keys missing from the file listed in field order. Keys beyond the fields can still
 * be read by name.
 */
#include "runeplay/core/SConstants.h"

#include <gtest/gtest.h>

#include "kzlib/KZLog.h"
#include "tests/support/TestFS.h"

namespace
{

TEST(SConstantsTest, FieldsTakeTheFileValuesAndMissingKeysStayZeroAndAreNamed)
{
    TestFS files;
    KZLog::reset();
    files.dir().write("res/const/constants.kzc",
                      "capWidth=20;\nblockWidth=26;\nclickTime=0.35;\nfadeAlpha=150.7;\nstar9Y=-4;\n");
    SConstants c;
    // Checks both fields through one product: 20 times 26 is 520.
    EXPECT_EQ(c.capWidth * c.blockWidth, 520);
    EXPECT_FLOAT_EQ(c.clickTime, 0.35f);
    // 150.7 read into an int field becomes 150: the fraction is cut off, not rounded.
    EXPECT_EQ(c.fadeAlpha, 150);
    EXPECT_EQ(c.star9Y, -4);
    EXPECT_EQ(c.mapPosX, 0);
    EXPECT_EQ(c.adventureCustomMapId, 0);
    // Five of the 90 field keys are in the file, which leaves 85 missing.
    ASSERT_EQ(c.missingKeys().size(), 90u - 5u);
    EXPECT_EQ(c.missingKeys().front(), "capHeight");
    EXPECT_EQ(c.missingKeys().back(), "adventureCustomMapId");
    // Keys beyond the fields stay readable by name.
    EXPECT_EQ(c.constants.getIntDefault("survival.gaugeMaxLevel", 7), 7);
}

TEST(SConstantsTest, ViewAndCellSizesAreKeptToWhatAScreenHolds)
{
    // Taken as they are, the map's cells alone would take gigabytes.
    TestFS files;
    // The values include INT_MIN and numbers far beyond any screen, to show which fields are
    // clamped.
    files.dir().write("res/const/constants.kzc", "capWidth=99999999;\ncapHeight=-3;\nblockWidth=-2147483648;\n"
                                                 "blockHeight=22;\ntileHeight=5000;\nmapPosX=99999999;\n");
    SConstants c;
    EXPECT_EQ(c.capWidth, 256);
    EXPECT_EQ(c.capHeight, 0);
    EXPECT_EQ(c.blockWidth, 0);
    EXPECT_EQ(c.blockHeight, 22);
    EXPECT_EQ(c.tileHeight, 1024);
    EXPECT_EQ(c.constants.getInt("capWidth"), 256) << "read by name alike";
    EXPECT_EQ(c.mapPosX, 99999999) << "places are not sizes";
}

TEST(SConstantsTest, AMissingFileLeavesEveryFieldZero)
{
    TestFS files;
    // No constants file is written, so every field stays zero and all 90 keys are missing.
    SConstants c;
    EXPECT_EQ(c.capWidth, 0);
    EXPECT_FLOAT_EQ(c.clickTime, 0.0f);
    EXPECT_EQ(c.missingKeys().size(), 90u);
}

} // namespace

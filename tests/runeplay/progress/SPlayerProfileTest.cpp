/*
 * Checks SPlayerProfile's in-memory tables: the starting values of a new profile, that only modes
 * 0 and 1 reach the current maps, records and first-help flags, that records are stored as copies,
 * and that indices outside a table read 0 and write nothing.
 */
#include "runeplay/progress/SPlayerProfile.h"

#include <gtest/gtest.h>

namespace
{

TEST(SPlayerProfileTest, NewProfileStartsOnTheFirstMapsWithTipsOnAndUnread)
{
    SPlayerProfile profile("Pello");
    EXPECT_EQ(profile.getName(), "Pello");
    EXPECT_EQ(profile.getCurrentMap(0), 0);
    EXPECT_EQ(profile.getCurrentMap(1), 0);
    EXPECT_EQ(profile.getMapRecordCount(0), 0);
    EXPECT_EQ(profile.getMapRecordCount(1), 0);
    // The single readItemTip flag starts at 1 while each per-tip flag starts at 0; a profile
    // loaded with no flags file instead reads its tips as read.
    EXPECT_EQ(profile.getReadItemTip(), 1);
    for (int tip = 0; tip < PROFILE_TIPS; ++tip) {
        EXPECT_EQ(profile.isItemTipRead(tip), 0);
        EXPECT_EQ(profile.isTipPending(tip), 0);
    }
    EXPECT_EQ(*profile.getPetUnlockInfo(), SPetUnlockInfo());
}

TEST(SPlayerProfileTest, ModesOtherThanAdventureAndSurvivalReachNothing)
{
    SPlayerProfile profile("Pello");
    // Mode 2 is neither adventure nor survival, so setting its map and adding a record leave both
    // real modes untouched.
    profile.setCurrentMapId(7, 2);
    profile.addMapRecord(SMapProgress(), 2);
    EXPECT_EQ(profile.getCurrentMap(2), -1);
    EXPECT_EQ(profile.getMapRecordCount(2), 0);
    EXPECT_EQ(profile.getMapRecord(0, 2), nullptr);
    EXPECT_EQ(profile.getCurrentMap(0), 0);
    EXPECT_EQ(profile.getCurrentMap(1), 0);
    EXPECT_EQ(profile.getMapRecordCount(0) + profile.getMapRecordCount(1), 0);

    // First help: only mode 0 reaches the adventure flag.
    profile.setFirstHelp(1, 7);
    // A stored 7 reads back as 1.
    EXPECT_EQ(profile.getFirstHelp(1), 1);
    EXPECT_EQ(profile.getFirstHelp(0), 0);
    profile.setFirstHelp(0, 1);
    // Both flags are 1 at this point, yet mode 5 reads 0, so it reaches neither flag.
    EXPECT_EQ(profile.getFirstHelp(5), 0);
    profile.setFirstHelp(1, 0);
    EXPECT_EQ(profile.getFirstHelp(0), 1);
}

TEST(SPlayerProfileTest, RecordsAreCopiesEditedInPlaceThroughTheirPointer)
{
    SPlayerProfile profile("Pello");
    SMapProgress record;
    record.mapId = 0;
    record.totalScore = 120;
    profile.addMapRecord(record, 0);
    // Changing the local copy after adding it leaves the stored record at 120.
    record.totalScore = 999;
    ASSERT_NE(profile.getMapRecord(0, 0), nullptr);
    EXPECT_EQ(profile.getMapRecord(0, 0)->totalScore, 120);

    profile.getMapRecord(0, 0)->totalScore = 300;
    // setMapComplete takes the value first and the record index second; it marks adventure record
    // 0 and adds no survival record.
    profile.setMapComplete(1, 0);
    EXPECT_EQ(profile.getMapRecord(0, 0)->totalScore, 300);
    EXPECT_EQ(profile.isMapComplete(0), 1);
    EXPECT_EQ(profile.getMapRecordCount(1), 0);
}

// Indices from a damaged save or a caller's slip never reach past a table.
TEST(SPlayerProfileTest, IndicesOutsideATableReadZeroAndChangeNothing)
{
    using Set = void (SPlayerProfile::*)(int32_t, int32_t);
    using Get = int32_t (SPlayerProfile::*)(int32_t) const;
    // Each row pairs a setter and a getter over one table with that table's size, so one loop
    // checks all six tables.
    const struct {
        const char* table;
        Set set;
        Get get;
        int32_t size;
    } tables[] = {
        {"advUnlockId", &SPlayerProfile::setAdvUnlockId, &SPlayerProfile::getAdvUnlockId, PROFILE_ITEM_KINDS},
        {"petUnlock", &SPlayerProfile::setPetUnlock, &SPlayerProfile::getPetUnlock, PROFILE_WORLDS},
        {"petTypeUnlock", &SPlayerProfile::setPetTypeUnlock, &SPlayerProfile::getPetTypeUnlock, PROFILE_PETS},
        {"storySeen", &SPlayerProfile::setStorySeen, &SPlayerProfile::isStorySeen, PROFILE_STORIES},
        {"itemTip", &SPlayerProfile::setItemTipRead, &SPlayerProfile::isItemTipRead, PROFILE_TIPS},
        {"pendingTip", &SPlayerProfile::setTipPending, &SPlayerProfile::isTipPending, PROFILE_TIPS},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        SPlayerProfile profile("Pello");
        // These indices lie just outside and far outside both ends; each write must read back 0.
        for (int32_t index : {-1, -1000, t.size, t.size + 1000}) {
            (profile.*t.set)(index, 1);
            EXPECT_EQ((profile.*t.get)(index), 0) << index;
        }
        // Every in-range entry still reads 0, so no out-of-range write spilled into the table.
        for (int32_t index = 0; index < t.size; ++index)
            EXPECT_EQ((profile.*t.get)(index), 0) << index;
        (profile.*t.set)(t.size - 1, 1);
        // The last valid index does take the write, so each table's bound is exactly its size.
        EXPECT_EQ((profile.*t.get)(t.size - 1), 1);
    }
    SPlayerProfile profile("Pello");
    // With no records, marking index 0 or -1 changes nothing, and index -1 yields no record.
    profile.setMapComplete(1, 0);
    profile.setMapComplete(1, -1);
    EXPECT_EQ(profile.isMapComplete(0), 0);
    EXPECT_EQ(profile.getMapRecord(-1, 0), nullptr);
}

} // namespace

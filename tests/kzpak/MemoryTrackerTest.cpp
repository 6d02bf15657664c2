/*
 * Checks the memory tracker, which wraps each allocation in guard words and records it in a unit
 * found again by the user pointer. allocate, operatorNew and release all go through the same
 * tracker, and its stats() totals, peaks and running sums follow those calls. Units come from a
 * reservoir counted in blocks and are reused after release. setOwner tags only the next
 * allocation, and setUp places the log files beside a program path. Each test gets its own
 * tracker, reset when the fixture ends.
 */
#include "kzpak/MemoryTracker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace
{

// Reads four bytes as a little-endian 32-bit word, which is how the guard patterns are compared
// here.
uint32_t wordAt(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

class MemoryTrackerTest : public ::testing::Test
{
  protected:
    ~MemoryTrackerTest() override { tracker->reset(); }
    std::unique_ptr<MemoryTracker> tracker = std::make_unique<MemoryTracker>();
};

TEST_F(MemoryTrackerTest, BlockIsFilledAndGuarded)
{
    auto* block = static_cast<unsigned char*>(tracker->allocate(10, MT_NEW));
    ASSERT_NE(block, nullptr);
    const unsigned char expected[10] = {0xCE, 0xFA, 0xED, 0xFE, 0xCE, 0xFA, 0xED, 0xFE, 0xCE, 0xFA};
    // The block is filled with a repeating four-byte pattern, cut off at 10 bytes.
    EXPECT_EQ(std::memcmp(block, expected, 10), 0);
    for (int i = 0; i < 4; ++i) {
        // Four prefix words (16 bytes) sit right before the block, and four postfix words right
        // after its 10 bytes.
        EXPECT_EQ(wordAt(block - 16 + 4 * i), MEMTRACK_PREFIXPATTERN);
        EXPECT_EQ(wordAt(block + 10 + 4 * i), MEMTRACK_POSTFIXPATTERN);
    }
    const MemoryAllocUnit* unit = tracker->findUnit(block);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->reportedSize, 10u);
    // 42 = 10 reported bytes + 16 prefix + 16 postfix.
    EXPECT_EQ(unit->actualSize, 42u);
    EXPECT_EQ(unit->actualAddress + 16, block);
    EXPECT_EQ(unit->allocationType, static_cast<uint32_t>(MT_NEW));
    // Numbering starts at 1 with the first allocation.
    EXPECT_EQ(unit->allocationNumber, 1u);
    EXPECT_STREQ(unit->sourceFile, "??");
    EXPECT_STREQ(unit->sourceFunc, "??");
    EXPECT_EQ(unit->sourceLine, 0u);
    // Despite the 16-byte prefix, the user pointer must still be aligned for any type.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    tracker->release(block, MT_DELETE);
}

TEST_F(MemoryTrackerTest, ZeroSizeIsOneByte)
{
    void* block = tracker->allocate(0, MT_NEWARRAY);
    const MemoryAllocUnit* unit = tracker->findUnit(block);
    ASSERT_NE(unit, nullptr);
    // A zero-byte request is treated as one byte: 1 + 32 guard bytes = 33.
    EXPECT_EQ(unit->reportedSize, 1u);
    EXPECT_EQ(unit->actualSize, 33u);
    tracker->release(block, MT_DELETEARRAY);
}

TEST_F(MemoryTrackerTest, StatisticsFollowAllocationsAndReleases)
{
    void* a = tracker->allocate(100, MT_NEW);
    void* b = tracker->allocate(50, MT_NEWARRAY);
    EXPECT_EQ(tracker->stats().totalReportedMemory, 150u);
    // 214 = 150 + 2 * 32 guard bytes.
    EXPECT_EQ(tracker->stats().totalActualMemory, 214u);
    EXPECT_EQ(tracker->stats().totalAllocUnitCount, 2u);
    tracker->release(a, MT_DELETE);
    void* c = tracker->allocate(10, MT_NEW);
    const MemoryStats& s = tracker->stats();
    // After a is released and c (10 bytes) is added: 50 + 10 = 60 current. The peaks stay at the
    // earlier 150, 214 and 2.
    EXPECT_EQ(s.totalReportedMemory, 60u);
    EXPECT_EQ(s.totalAllocUnitCount, 2u);
    EXPECT_EQ(s.peakReportedMemory, 150u);
    EXPECT_EQ(s.peakActualMemory, 214u);
    EXPECT_EQ(s.peakAllocUnitCount, 2u);
    EXPECT_EQ(s.accumulatedReportedMemory, 160u);
    // The running sums still count released units: 100 + 50 + 10 = 160 and 132 + 82 + 42 = 256.
    EXPECT_EQ(s.accumulatedActualMemory, 256u);
    EXPECT_EQ(s.accumulatedAllocUnitCount, 3u);
    EXPECT_EQ(tracker->requestCount(), 3u);
    EXPECT_EQ(tracker->findUnit(a), nullptr);
    tracker->release(b, MT_DELETEARRAY);
    tracker->release(c, MT_DELETE);
    EXPECT_EQ(tracker->stats().totalReportedMemory, 0u);
    EXPECT_EQ(tracker->stats().totalAllocUnitCount, 0u);
}

TEST_F(MemoryTrackerTest, ForeignAndNullReleasesChangeNothing)
{
    auto* block = static_cast<unsigned char*>(tracker->allocate(8, MT_NEW));
    unsigned char foreign[32] = {};
    // A pointer 16 bytes into a local buffer looks like a user block but was never handed out. It
    // is reported, and the buffer is left unwritten.
    tracker->release(foreign + 16, MT_DELETE);
    EXPECT_STREQ(tracker->lastFailure(), "Request to deallocate RAM that was never allocated");
    tracker->release(nullptr, MT_DELETE);
    // A null pointer and a pointer into the middle of a live block are both ignored, so the block
    // keeps its unit and its fill pattern.
    tracker->release(block + 1, MT_DELETE);
    EXPECT_EQ(tracker->stats().totalAllocUnitCount, 1u);
    ASSERT_NE(tracker->findUnit(block), nullptr);
    EXPECT_EQ(wordAt(block), MEMTRACK_ALLOCPATTERN);
    for (unsigned char b : foreign)
        EXPECT_EQ(b, 0);
    tracker->release(block, MT_DELETE);
    EXPECT_EQ(tracker->stats().totalAllocUnitCount, 0u);
}

TEST_F(MemoryTrackerTest, ReservoirGrowsAndHashChainsStayIntact)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 257; ++i)
        blocks.push_back(tracker->allocate(static_cast<size_t>(i % 7) * 16 + 1, MT_NEW));
    // 257 units take two reservoir blocks.
    EXPECT_EQ(tracker->reservoirBlockCount(), 2u);
    // Release every third block first so that chains lose heads, middles and tails.
    for (size_t i = 0; i < blocks.size(); i += 3) {
        tracker->release(blocks[i], MT_DELETE);
        blocks[i] = nullptr;
    }
    for (void* b : blocks) {
        if (b) {
            EXPECT_NE(tracker->findUnit(b), nullptr);
        }
    }
    // The entries set to null pass nullptr, which release ignores.
    for (void* b : blocks)
        tracker->release(b, MT_DELETE);
    EXPECT_EQ(tracker->stats().totalAllocUnitCount, 0u);
    // Released units go back to the reservoir rather than growing it.
    for (int i = 0; i < 300; ++i)
        blocks.push_back(tracker->allocate(4, MT_NEW));
    // With all units released, 300 new ones fit in the same two blocks.
    EXPECT_EQ(tracker->reservoirBlockCount(), 2u);
    // The 257 old pointers stay at the front of the vector, so only the new ones from index 257
    // are released.
    for (size_t i = 257; i < blocks.size(); ++i)
        tracker->release(blocks[i], MT_DELETE);
}

TEST_F(MemoryTrackerTest, OwnerIsRecordedOnceAndCut)
{
    tracker->setOwner("C:\\src\\a_source_file_whose_name_is_much_longer_than_forty.cpp", 77, "PackMain");
    void* a = tracker->allocate(4, MT_NEW);
    void* b = tracker->allocate(4, MT_NEW);
    const MemoryAllocUnit* ua = tracker->findUnit(a);
    EXPECT_EQ(std::string(ua->sourceFile), std::string("a_source_file_whose_name_is_much_longer_than_forty.cpp", 39));
    EXPECT_STREQ(ua->sourceFunc, "PackMain");
    EXPECT_EQ(ua->sourceLine, 77u);
    EXPECT_STREQ(tracker->findUnit(b)->sourceFile, "??");
    tracker->release(a, MT_DELETE);
    tracker->release(b, MT_DELETE);
}

TEST_F(MemoryTrackerTest, UnservableSizeGoesThroughNewHandlerThenThrows)
{
    // The counter is static because a lambda without captures is needed to convert to the handler
    // pointer that set_new_handler takes.
    static int calls = 0;
    calls = 0;
    std::set_new_handler([] {
        // The handler removes itself on its second call, so the next failed attempt finds no
        // handler and throws bad_alloc.
        if (++calls == 2)
            std::set_new_handler(nullptr);
    });
    try {
        // SIZE_MAX - 4 cannot be served. The failure is recorded and no unit is left behind.
        tracker->operatorNew(SIZE_MAX - 4, MT_NEW);
        ADD_FAILURE() << "no exception";
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    EXPECT_EQ(calls, 2);
    EXPECT_STREQ(tracker->lastFailure(), "Request for allocation failed. Out of memory.");
    EXPECT_EQ(tracker->stats().totalAllocUnitCount, 0u);
}

TEST_F(MemoryTrackerTest, SetUpDeletesOnlyTheOldMemoryLogOnce)
{
    TempDir dir;
    dir.write("memory.log", "old");
    dir.write("memleaks.log", "old");
    // The logs are placed in the folder of the given program path.
    tracker->setUp((dir.folder() + "kzpak").c_str());
    EXPECT_FALSE(dir.exists("memory.log"));
    // Only memory.log is deleted; memleaks.log stays.
    EXPECT_TRUE(dir.exists("memleaks.log"));
    EXPECT_EQ(std::string(tracker->memoryLogPath()), dir.folder() + "memory.log");
    EXPECT_EQ(std::string(tracker->leakLogPath()), dir.folder() + "memleaks.log");
    // The deletion happens once: the flag is cleared, and a second setUp keeps the new memory.log.
    EXPECT_FALSE(tracker->deleteLogOnFirstUse());
    dir.write("memory.log", "new");
    tracker->setUp((dir.folder() + "kzpak").c_str());
    EXPECT_TRUE(dir.exists("memory.log"));
}

TEST(MemoryTrackerNames, TypeNames)
{
    EXPECT_STREQ(MemoryTracker::typeName(MT_NEWARRAY), "new[]");
    EXPECT_STREQ(MemoryTracker::typeName(MT_FREE), "free");
    // Any value outside the known types is named "Unknown".
    EXPECT_STREQ(MemoryTracker::typeName(42), "Unknown");
}

} // namespace

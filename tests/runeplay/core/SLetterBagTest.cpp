/*
 * Tests SLetterBag: 100 tiles in 26 letter kinds plus blanks. Drawing goes through KZRandom and
 * takes each tile once, and a draw from an empty bag first refills it to a whole bag.
 * DrawHistogram maps drawn characters back to kind indices, so the counts can be checked against
 * getCount.
 */
#include "runeplay/core/SLetterBag.h"

#include <array>
#include <gtest/gtest.h>

#include "kzlib/KZRandom.h"

namespace
{

// Tiles per kind as drawn: 'A' to 'Z' at 0 to 25, blanks at 26.
std::array<int, SLetterBag::KIND_COUNT> DrawHistogram(SLetterBag& bag, int draws)
{
    std::array<int, SLetterBag::KIND_COUNT> seen{};
    for (int i = 0; i < draws; ++i) {
        // A character outside 'A' to 'Z' that is not a blank fails the check and is not counted,
        // which keeps the index in range.
        const char c = bag.drawLetter();
        const int kind = c == ' ' ? SLetterBag::BLANK_INDEX : c - 'A';
        EXPECT_TRUE(kind >= 0 && kind < SLetterBag::KIND_COUNT) << "drew '" << c << "'";
        if (kind >= 0 && kind < SLetterBag::KIND_COUNT)
            ++seen[static_cast<size_t>(kind)];
    }
    return seen;
}

TEST(SLetterBagTest, HoldsOneHundredTilesInTheGamesDistribution)
{
    SLetterBag bag;
    EXPECT_EQ(bag.getTotal(), 100);
    EXPECT_EQ(bag.getRemaining(), 100);
    // The 27 counts add up to 100; the last one is the blanks.
    const std::array<int, 27> expected = {9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2, 6,
                                          8, 2, 1, 6, 4,  6, 4, 2, 2, 1, 2, 1, 2};
    for (int kind = 0; kind < SLetterBag::KIND_COUNT; ++kind)
        EXPECT_EQ(bag.getCount(kind), expected[static_cast<size_t>(kind)]) << "kind " << kind;
    // Kinds outside 0 to 26 count as 0.
    EXPECT_EQ(bag.getCount(-1), 0);
    EXPECT_EQ(bag.getCount(27), 0);
}

TEST(SLetterBagTest, AHundredDrawsTakeEveryTileOnceAndTheNextRefills)
{
    for (int32_t seed : {1, 7, 2024, 99991}) {
        SCOPED_TRACE(seed);
        KZRandom::seed(seed);
        SLetterBag bag;
        const auto seen = DrawHistogram(bag, 100);
        for (int kind = 0; kind < SLetterBag::KIND_COUNT; ++kind)
            EXPECT_EQ(seen[static_cast<size_t>(kind)], bag.getCount(kind)) << "kind " << kind;
        EXPECT_EQ(bag.getRemaining(), 0);
        // This draw from an empty bag refills it to 100 and takes one, leaving 99.
        bag.drawLetter();
        EXPECT_EQ(bag.getRemaining(), 99);
        // The second round is a whole bag again.
        const auto again = DrawHistogram(bag, 99);
        int total = 0;
        for (int n : again)
            total += n;
        EXPECT_EQ(total, 99);
        EXPECT_EQ(bag.getRemaining(), 0);
    }
}

TEST(SLetterBagTest, TheLastTileLeftIsTheOneDrawn)
{
    for (int32_t seed : {3, 11, 500, 65537}) {
        SCOPED_TRACE(seed);
        KZRandom::seed(seed);
        SLetterBag bag;
        const auto seen = DrawHistogram(bag, 99);
        // After 99 of 100 draws exactly one kind is one short of its full count, and that kind
        // must be the last tile drawn.
        int missing = -1;
        for (int kind = 0; kind < SLetterBag::KIND_COUNT; ++kind) {
            if (seen[static_cast<size_t>(kind)] == bag.getCount(kind) - 1)
                missing = kind;
        }
        ASSERT_NE(missing, -1);
        const char expected = missing == SLetterBag::BLANK_INDEX ? ' ' : static_cast<char>('A' + missing);
        EXPECT_EQ(bag.drawLetter(), expected);
        EXPECT_EQ(bag.getRemaining(), 0);
    }
}

} // namespace

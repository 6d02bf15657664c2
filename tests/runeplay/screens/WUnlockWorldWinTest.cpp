/*
 * Checks the modal window that announces a world's unlock. It covers the fixed text lines, the
 * per-world bonus item lines read from unlockPet.kzc and centred on the 640-wide pad, and the
 * sound reported on opening. It also covers closing by the OK button or a key, and the blinks on
 * the big star. SetUp writes every image the window loads, and the unlock file, before it attaches
 * the window.
 */
#include "runeplay/screens/WUnlockWorldWin.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"
#include "tests/support/ReportCapture.h"

namespace
{

// Size of the big star image that SetUp writes.
constexpr int32_t STAR_W = 160;
constexpr int32_t STAR_H = 140;

class WUnlockWorldWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        writeImage("defaultResultPad", 640, 480, COLOUR_NAVY);
        writeImage("guiScreenHeadClearResult", 200, 40, COLOUR_YELLOW);
        writeImage("guiHiScoresStar", 8, 8, COLOUR_YELLOW, 2);
        writeImage("defaultPadStarBig", STAR_W, STAR_H, COLOUR_YELLOW);
        writeImage("defaultPadStarBigBlink", 10, 10, COLOUR_RED, 2);
        // World 0: hammer 0, clear 1, magic tile 2, hint hat 3; world 1 a
        // two-digit hammer count.
        files.dir().write("res/const/unlockPet.kzc", "0.0.petUnlock=0;\n0.1.petUnlock=1;\n0.2.petUnlock=2;\n"
                                                     "0.3.petUnlock=3;\n1.0.petUnlock=12;\n1.1.petUnlock=1;\n"
                                                     "1.2.petUnlock=1;\n1.3.petUnlock=1;\n");
        makeProfiles({"Ann"});
        unlock = attach(std::make_unique<WUnlockWorldWin>());
    }

    WUnlockWorldWin* unlock = nullptr;
};

TEST_F(WUnlockWorldWinTest, ItemLinesShowTheWorldsBonusCentredOnThePad)
{
    EXPECT_FALSE(unlock->isVisibleInTree());
    EXPECT_EQ(unlock->getLine(0)->getText(), "completed all objectives in this world.");
    EXPECT_EQ(unlock->getLine(1)->getText(), "bonus starting items in survival mode.");
    // The first line has 39 characters, so it starts half of 39 glyph widths to the left of 320,
    // the pad's centre.
    EXPECT_EQ(unlock->getLine(0)->getX(), 320 - 39 * GLYPH_WIDTH / 2);
    EXPECT_EQ(unlock->getBigStar()->getX(), 199);
    // The OK button sits at 640 * 12 / 15 = 512 across and 480 * 13 / 15 - 4 = 412 down.
    EXPECT_EQ(unlock->getOkButton()->getX(), 640 * 12 / 15);
    EXPECT_EQ(unlock->getOkButton()->getY(), 480 * 13 / 15 - 4);

    const struct {
        int32_t world;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"hammer       x  0", "clear        x  1", "magic Tile   x  2", "hint hat     x  3"}},
        {1, {"hammer       x  12", "clear        x  1", "magic Tile   x  1", "hint hat     x  1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        // A fresh capture for each world, so each open must report the unlock sound itself.
        ReportCapture reports;
        unlock->open(c.world);
        EXPECT_TRUE(unlock->isVisibleInTree());
        EXPECT_EQ(ws().getTopModal(), unlock);
        EXPECT_TRUE(reports.contains("[unlockSound]"));
        for (int32_t line = 2; line < 6; ++line) {
            const std::string& text = c.lines[static_cast<size_t>(line - 2)];
            EXPECT_EQ(unlock->getLine(line)->getText(), text);
            // Centred: a longer line starts further left.
            EXPECT_EQ(unlock->getLine(line)->getX(), 320 - static_cast<int32_t>(text.size()) * GLYPH_WIDTH / 2);
            EXPECT_EQ(unlock->getLine(line)->getY(), (std::vector<int32_t>{335, 360, 386, 410})[line - 2]);
        }
        // Hidden before the next open, so each case starts with the window closed.
        unlock->hide();
    }
}

TEST_F(WUnlockWorldWinTest, OnlyTheOkButtonOrAKeyClosesIt)
{
    unlock->open(0);
    // Pending messages are handled so the window is fully open before the input arrives.
    ws().processMessages();
    click(100, 100);
    EXPECT_TRUE(unlock->isVisibleInTree()) << "a click elsewhere";
    clickOn(unlock->getOkButton());
    EXPECT_FALSE(unlock->isShown());

    // A letter, Enter and Space must each close the window and leave no modal on top.
    for (int32_t key : {int32_t{'A'}, int32_t{KZKEY_ENTER}, int32_t{KZKEY_SPACE}}) {
        SCOPED_TRACE(key);
        unlock->open(0);
        ws().processMessages();
        pressEngineKey(key);
        EXPECT_FALSE(unlock->isShown());
        EXPECT_EQ(ws().getTopModal(), nullptr);
    }
}

TEST_F(WUnlockWorldWinTest, BlinksStartAtLeastHalfASecondApart)
{
    // A fixed seed makes the blink times the same from run to run.
    KZRandom::seed(1234);
    unlock->open(0);
    const float dt = 0.01f;
    std::vector<float> starts;
    bool wasActive = false;
    // 4000 frames of 0.01 s cover 40 seconds. A start is the frame where the blink turns active
    // after being inactive.
    for (int i = 0; i < 4000; ++i) {
        const size_t before = unlock->getBigStar()->getChildCount();
        frame(dt);
        if (unlock->isBlinkActive() && !wasActive) {
            starts.push_back(static_cast<float>(i) * dt);
            // A new blink stands on one of the star's five points.
            EXPECT_EQ(unlock->getBigStar()->getChildCount(), before + 1);
        }
        wasActive = unlock->isBlinkActive();
    }
    ASSERT_GT(starts.size(), 5u);
    // Half a dt of slack absorbs the float error in i * dt, so the gaps must be at least 0.495 s.
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 0.5f - dt / 2) << i;
    // Each blink fades out and goes.
    for (int i = 0; i < 200 && unlock->isBlinkActive(); ++i)
        frame(dt);
    // Hidden, it blinks on unseen, never more than one blink at a time.
    unlock->hide();
    size_t most = 0;
    for (int i = 0; i < 1000; ++i) {
        frame(dt);
        most = std::max(most, unlock->getBigStar()->getChildCount());
    }
    // The hidden window still starts blinks, so the count reaches one, but it never holds two at
    // once.
    EXPECT_EQ(most, 1u);
}

} // namespace

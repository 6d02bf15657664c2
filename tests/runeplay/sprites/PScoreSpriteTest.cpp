/*
 * Tests the score display sprite. addScore raises the score to record at once, while the shown
 * number climbs towards it in timed steps; the tests read that number through getScore and also by
 * sampling drawn digits whose colours encode each digit. Points given with the second argument set
 * can set off a word bonus at 500 points. The bonus plays an effect through hooks.showWordEffect
 * and, once the effect ends, gives the current profile's unlocked item kinds through
 * hooks.giveItem. The fixture writes the font and pictures, registers a profile and points g_state
 * at its own state, which TearDown clears again.
 */
#include "runeplay/sprites/PScoreSprite.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"
#include "tests/support/TestPlatform.h"

namespace
{

// Digit d of the score font is 6 x 8, red 10 x (d + 1), blue 0x80.
uint32_t DigitColour(int32_t d)
{
    // For d = 3 this gives red 40 and blue 0x80, i.e. 0x280080; green stays 0, so each digit has a
    // colour of its own.
    return (static_cast<uint32_t>(10 * (d + 1)) << 16) | 0x80;
}

void WriteDigitFont(const TempDir& dir, const std::string& name)
{
    // A 60 x 8 picture in which column x takes the colour of digit x / 6, so glyph d fills columns
    // 6d to 6d + 5.
    WriteAnim(dir, "res/fonts/" + name + "img", 60, 8, "",
              [](int32_t x, int32_t) { return SolidPixel(DigitColour(x / 6)); });
    std::string kfn = "idCount=10;\n";
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i) + ".";
        // Each entry maps the numeric character code of i to the 6 x 8 cell at posX 6i, with abcB
        // 6 and zero abcA and abcC, so the digits are drawn 6 pixels apart.
        kfn += n + "char=" + std::to_string('0' + i) + ";\n" + n + "posX=" + std::to_string(6 * i) + ";\n" + n +
               "posY=0;\n" + n + "sizeX=6;\n" + n + "sizeY=8;\n" + n + "abcA=0;\n" + n + "abcB=6;\n" + n + "abcC=0;\n";
    }
    kfn += "imageResource=" + name + "img;\n";
    dir.write("res/fonts/" + name + ".kfn", kfn);
}

class PScoreSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        WriteDigitFont(files.dir(), "txtScore");
        WriteSolidAnim(files.dir(), "res/common/game/fx/wordBonusItem", 40, 20, 1, 0x00FF00);
        WriteSolidAnim(files.dir(), "res/common/game/fx/500Score", 20, 10, 1, 0xFFFF00);
        root.show();
        // Bonus items are looked up on the current profile, so one is registered here; the bonus
        // tests unlock item kinds on it.
        ASSERT_TRUE(profiles.registerProfile("Pip"));
        state.profileMgr = &profiles;
        // The sprite reaches the profile manager through g_state; TearDown resets it because state
        // is destroyed with the fixture.
        g_state = &state;
    }
    void TearDown() override
    {
        g_state = nullptr;
        SpriteTest::TearDown();
    }

    PScoreSprite* makeScore()
    {
        // The arguments 0.15 and 10 match the step period and the divisor of the step size that
        // the counting tests check.
        PScoreSprite* score = root.addChild(std::make_unique<PScoreSprite>(0.15f, 10), 0);
        score->show();
        // The hooks only record what they are given, the effect's duration and child count; the
        // effect itself is dropped when the lambda returns.
        score->hooks.showWordEffect = [this](std::unique_ptr<KZAnimSprite> effect, float seconds) {
            effectSeconds.push_back(seconds);
            effectChildren.push_back(effect->getChildCount());
        };
        // given sums the counts per item kind across every call.
        score->hooks.giveItem = [this](int32_t kind, int32_t count) { given[kind] += count; };
        return score;
    }

    // The shown score after each update of dt, while it counts.
    std::vector<int32_t> countSteps(PScoreSprite& score, float dt, int32_t maxUpdates = 500)
    {
        std::vector<int32_t> shown;
        int32_t last = score.getScore();
        // The maxUpdates cap stops a count that never ends from looping forever; unchanged values
        // are not recorded, so shown holds each distinct step once.
        for (int32_t i = 0; i < maxUpdates && score.isCounting(); ++i) {
            root.updateTree(dt);
            // Counting updates lets a test turn them into elapsed time at dt each.
            ++updates;
            if (score.getScore() != last)
                shown.push_back(last = score.getScore());
        }
        return shown;
    }

    void wait(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds; t += dt)
            root.updateTree(dt);
    }

    // The digits drawn from (64, 85) on.
    std::string drawnNumber()
    {
        DrawOnBlack(root);
        std::string number;
        // Samples column 3 of each 6-pixel glyph at row 89, four rows into the 8-row font; the
        // first pixel that matches no digit colour ends the number.
        for (int32_t x = 64 + 3;; x += 6) {
            // Shifting right by 8 drops the low byte, leaving the 24-bit colour to compare with
            // DigitColour.
            const uint32_t rgb = TestScreen::drawn(x, 89) >> 8;
            int32_t digit = -1;
            for (int32_t d = 0; d < 10; ++d)
                if (rgb == DigitColour(d))
                    digit = d;
            if (digit < 0)
                return number;
            number += static_cast<char>('0' + digit);
        }
    }

    TestPlatform platform;
    SProfileMgr profiles;
    SGlobalState state{SGlobalState::Empty{}};
    std::vector<float> effectSeconds;
    std::vector<size_t> effectChildren;
    std::map<int32_t, int32_t> given;
    int32_t updates = 0;
};

TEST_F(PScoreSpriteTest, CountsUpInEvenStepsToTheExactScore)
{
    // Each step adds points / 10 + 1: 137 gives 14 a step, with the last step clamped to 137; 5
    // gives 1; 1000 gives 101.
    const struct {
        int32_t points;
        std::vector<int32_t> shown;
    } cases[] = {
        {137, {14, 28, 42, 56, 70, 84, 98, 112, 126, 137}},
        {5, {1, 2, 3, 4, 5}},
        {1000, {101, 202, 303, 404, 505, 606, 707, 808, 909, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        root.killChildren();
        root.updateTree(0.0f);
        PScoreSprite* score = makeScore();
        EXPECT_EQ(drawnNumber(), "0");
        score->addScore(c.points, 0);
        EXPECT_EQ(score->getScore(), 0) << "the display lags";
        EXPECT_EQ(score->getRealScore(), c.points) << "the score to record does not";
        updates = 0;
        EXPECT_EQ(countSteps(*score, 0.05f), c.shown);
        // One step every 0.15 s.
        const float seconds = updates * 0.05f;
        // For 137, ten steps need at least 1.5 s, i.e. 30 updates of 0.05 s; the 0.1 s slack
        // allows for steps that fall between updates.
        EXPECT_GE(seconds, 0.15f * static_cast<float>(c.shown.size()));
        EXPECT_LE(seconds, 0.15f * static_cast<float>(c.shown.size()) + 0.1f);
        EXPECT_EQ(score->getScore(), c.points);
        EXPECT_EQ(drawnNumber(), std::to_string(c.points));
        // Six pixels a digit: "137" is 18 wide.
        EXPECT_EQ(score->getWidth(), 6 * static_cast<int32_t>(std::to_string(c.points).size()));
    }
}

TEST_F(PScoreSpriteTest, PointsAddedDuringACountJoinIt)
{
    PScoreSprite* score = makeScore();
    score->addScore(137, 0);
    for (int32_t i = 0; i < 3; ++i)
        root.updateTree(0.16f);
    // Each 0.16 s update passes one 0.15 s step, so three updates give 3 x 14 = 42.
    ASSERT_EQ(score->getScore(), 42);
    score->addScore(200, 0);
    EXPECT_EQ(score->getRealScore(), 337);
    // (337 - 42) / 10 + 1 = 30 a step.
    EXPECT_EQ(countSteps(*score, 0.16f), (std::vector<int32_t>{72, 102, 132, 162, 192, 222, 252, 282, 312, 337}));
}

TEST_F(PScoreSpriteTest, NoPointsEndTheCountAtOnce)
{
    PScoreSprite* score = makeScore();
    score->addScore(0, 1);
    // A single short update is enough for a zero count to stop, and with no points no bonus effect
    // plays.
    root.updateTree(0.01f);
    EXPECT_FALSE(score->isCounting());
    EXPECT_EQ(score->getScore(), 0);
    EXPECT_TRUE(effectSeconds.empty());
}

TEST_F(PScoreSpriteTest, Every500WordPointsGiveTwoOfEachUnlockedItem)
{
    SPlayerProfile* pip = profiles.getCurrentProfile();
    pip->setAdvUnlockId(U_ITEM_MAGIC_TILE, 1);
    pip->setAdvUnlockId(U_ITEM_HAMMER, 1);
    PScoreSprite* score = makeScore();

    // 1250 flagged points pass 500 twice. That gives one effect of 2.5 s and two pending bonuses,
    // and 250 points are kept.
    score->addScore(1250, 1);
    countSteps(*score, 0.16f);
    ASSERT_EQ(score->getScore(), 1250);
    ASSERT_EQ(effectSeconds, std::vector<float>{2.5f});
    EXPECT_EQ(effectChildren, std::vector<size_t>{1u}) << "the 500 label rides on the effect";
    EXPECT_EQ(score->getPendingBonusCount(), 2);
    // 2.4 s falls just short of the 2.5 s effect, and 0.2 s more passes it. Two bonuses of two
    // items each make 4 of every unlocked kind.
    wait(2.4f);
    EXPECT_TRUE(given.empty()) << "the items come after the effect";
    wait(0.2f);
    EXPECT_EQ(given, (std::map<int32_t, int32_t>{{U_ITEM_MAGIC_TILE, 4}, {U_ITEM_HAMMER, 4}}));
    EXPECT_EQ(score->getPendingBonusCount(), 0);

    // 250 points were kept towards the next bonus.
    given.clear();
    // 249 more make 499 since the last bonus, one short; the next single point reaches 500.
    score->addScore(249, 1);
    countSteps(*score, 0.16f);
    EXPECT_EQ(effectSeconds.size(), 1u);
    score->addScore(1, 1);
    countSteps(*score, 0.16f);
    EXPECT_EQ(effectSeconds.size(), 2u);
    wait(2.6f);
    EXPECT_EQ(given, (std::map<int32_t, int32_t>{{U_ITEM_MAGIC_TILE, 2}, {U_ITEM_HAMMER, 2}}));
}

TEST_F(PScoreSpriteTest, PointsWithoutTheBonusFlagCountTowardsTheNextBonusOnly)
{
    profiles.getCurrentProfile()->setAdvUnlockId(U_ITEM_CLEAR, 1);
    PScoreSprite* score = makeScore();
    // 600 unflagged points set off nothing, yet they count: the 10 flagged points added later pass
    // 500 and give one bonus of 2 items.
    score->addScore(600, 0);
    countSteps(*score, 0.16f);
    wait(3.0f);
    EXPECT_TRUE(effectSeconds.empty());
    EXPECT_TRUE(given.empty());

    score->addScore(10, 1);
    countSteps(*score, 0.16f);
    EXPECT_EQ(effectSeconds.size(), 1u);
    wait(2.6f);
    EXPECT_EQ(given, (std::map<int32_t, int32_t>{{U_ITEM_CLEAR, 2}}));
}

TEST_F(PScoreSpriteTest, ASecondBonusWithinTheWaitAddsToTheFirst)
{
    profiles.getCurrentProfile()->setAdvUnlockId(U_ITEM_HINT, 1);
    PScoreSprite* score = makeScore();
    score->addScore(500, 1);
    countSteps(*score, 0.16f);
    ASSERT_EQ(effectSeconds.size(), 1u);
    wait(1.0f);
    EXPECT_TRUE(given.empty());
    // This second 500 arrives while the first effect's wait is still running; both bonuses stay
    // pending and are paid together, 2 x 2 = 4.
    score->addScore(500, 1);
    countSteps(*score, 0.16f);
    ASSERT_EQ(effectSeconds.size(), 2u);
    EXPECT_EQ(score->getPendingBonusCount(), 2);
    wait(2.6f);
    EXPECT_EQ(given, (std::map<int32_t, int32_t>{{U_ITEM_HINT, 4}}));
}

TEST_F(PScoreSpriteTest, WithoutAProfileNoItemsAreGiven)
{
    // With no profile manager the effect still plays, but no items are given and none stay
    // pending.
    state.profileMgr = nullptr;
    PScoreSprite* score = makeScore();
    score->addScore(500, 1);
    countSteps(*score, 0.16f);
    wait(2.6f);
    EXPECT_EQ(effectSeconds.size(), 1u);
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(score->getPendingBonusCount(), 0);
}

} // namespace

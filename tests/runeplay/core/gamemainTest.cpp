#include "runeplay/core/gamemain.h"

#include <gtest/gtest.h>

#include "kzlib/KZPropertySet.h"

namespace
{

TEST(gamemainTest, FrameCapSleepsTheRestOfATenMillisecondFrame)
{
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

} // namespace

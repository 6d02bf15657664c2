#pragma once
// Shared set-up of the play-screen sprite tests: a test folder with its own
// resources, a memory screen, the dirty-tile grid, the game constants over a
// fixture file, and a copy of the back buffer to look at.

#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZRandom.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

// An animation of `frames` frames of w x h, each solid in colour + frame
// (so frames are told apart by the blue component), with extra kad lines.
inline void WriteSolidAnim(const TempDir& dir, const std::string& base, int32_t w, int32_t h, int32_t frames,
                           uint32_t rgb, const std::string& kadLines = "")
{
    WriteAnim(dir, base, w * frames, h, "frameCount=" + std::to_string(frames) + ";\n" + kadLines,
              [w, rgb](int32_t x, int32_t) { return SolidPixel(rgb + static_cast<uint32_t>(x / w)); });
}

// A complete emitter description: a quiet burst of one particle "dot",
// changed by the keys given.
inline std::string EmitterText(const std::map<std::string, std::string>& changes)
{
    std::map<std::string, std::string> keys = {{"aX", "0"},
                                               {"aY", "0"},
                                               {"direction", "0.0"},
                                               {"directionType", "0"},
                                               {"emitterHeight", "0"},
                                               {"emitterPosX", "0"},
                                               {"emitterPosY", "0"},
                                               {"emitterWidth", "0"},
                                               {"generateType", "1"},
                                               {"moveTypeX", "0"},
                                               {"moveTypeY", "0"},
                                               {"particleA", "0.0"},
                                               {"particleCount", "1"},
                                               {"particleF", "0.0"},
                                               {"radius", "100"},
                                               {"releaseRate", "0.0"},
                                               {"repeatCount", "0"},
                                               {"repeatDelay", "0.0"},
                                               {"shape", "0"},
                                               {"swingAngle", "0"},
                                               {"systemId", "0"},
                                               {"varianceA", "0"},
                                               {"varianceF", "0"},
                                               {"varianceRadius", "0"},
                                               {"varianceV", "0"},
                                               {"velocityGen", "100"},
                                               {"particleName.0", "dot"}};
    for (int slot = 1; slot < EMITTER_PARTICLE_SLOTS; ++slot)
        keys["particleName." + std::to_string(slot)] = "";
    for (int phase = 0; phase < EMITTER_LIFE_PHASES; ++phase) {
        keys["percentHoldState." + std::to_string(phase)] = "0";
        for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot)
            keys["percentState." + std::to_string(phase) + "." + std::to_string(slot)] = phase == 1 ? "100" : "0";
    }
    for (const auto& [key, value] : changes)
        keys[key] = value;
    std::string text;
    for (const auto& [key, value] : keys)
        text += key + "=" + value + ";\n";
    return text;
}

inline void WriteEmitter(const TempDir& dir, const std::string& name, const std::map<std::string, std::string>& changes)
{
    dir.write("res/common/game/fx/" + name + ".kfx", EmitterText(changes));
}

// The back buffer copied once, to read many pixels.
class Snapshot
{
  public:
    Snapshot()
    {
        KZSurface::create(&m_copy, KZScreen::getWidth(), KZScreen::getHeight());
        KZSurface::blit(&m_copy, KZScreen::getBackBuffer(), 0, 0, nullptr, nullptr, KZBLIT_COPY, 255);
        m_locked = KZSurface::lock(&m_copy);
        EXPECT_TRUE(m_locked);
    }
    ~Snapshot()
    {
        if (m_locked)
            KZSurface::unlock(&m_copy);
        KZSurface::destroy(&m_copy);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // 0xRRGGBB.
    uint32_t rgb(int32_t x, int32_t y) const { return m_copy.pixels[y * (m_copy.pitch / 4) + x] >> 8; }

    // The smallest rectangle holding every pixel that is not the colour
    // given; empty when there is none.
    KZRect boundsOfAllBut(uint32_t background) const
    {
        KZRect r{m_copy.width, m_copy.height, 0, 0};
        for (int32_t y = 0; y < m_copy.height; ++y)
            for (int32_t x = 0; x < m_copy.width; ++x)
                if (rgb(x, y) != background) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r.isEmpty() ? KZRect{} : r;
    }

  private:
    KZSurface m_copy;
    bool m_locked = false;
};

// Clears the back buffer to black and draws the tree into it.
inline void DrawOnBlack(KZSprite& root)
{
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    root.drawTree(KZScreen::getBackBuffer(), nullptr);
}

class SpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        KZRandom::seed(1234);
    }
    void TearDown() override
    {
        // Sprites give their resources back before the managers go.
        root.killChildren();
        root.updateTree(0.0f);
        g_const = nullptr;
        constants.reset();
        SEmitterDataMgr::destroyInstance();
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
    }

    // g_const over a constants file of these lines.
    void useConstants(const std::string& lines)
    {
        files.dir().write("res/const/constants.kzc", lines);
        constants = std::make_unique<SConstants>();
        g_const = constants.get();
    }

    TestFS files;
    TestScreen screen;
    std::unique_ptr<SConstants> constants;
    // A parent for the sprites under test.
    KZSprite root;
};

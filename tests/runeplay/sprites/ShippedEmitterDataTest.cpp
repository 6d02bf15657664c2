// Checks the emitter descriptions shipped in data/: every effect the game
// names is there with every key, uses only the particle pictures the art
// provides, and behaves: bursts end by themselves, streams stream, and no
// effect floods the screen. One of the few tests that read data/.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "kzlib/KZPropertySet.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

// Checks the effects the game names against the shipped data folder, which SetUp mounts as the
// file-system root so that the emitter description manager reads the real .kfx files. The first
// test reads each file twice. As raw properties it must hold every key, including each per-phase
// and per-slot one. Through the manager's parsed SEmitterData it must have values in range, known
// particle pictures and phase percentages that add up. The second test builds a PEmitterSprite
// from a copy of each description, runs it for at most 300 frames of 1/60 s, and records the most
// particles seen and whether the emitter is still in its tree. Each getByName is paired with a
// release before the next name.
const char* const EFFECTS[] = {"castMagic",    "magicBase",    "tailGauge",    "gaugeFx",  "brokeOrb",
                               "stoneExplode", "getItem",      "earthExplode", "sExplode", "iceExplode",
                               "cystExplode",  "cloudExplode", "fireExplode"};
// Made endless by their creators (hero, gauge, the exit state).
const std::set<std::string> ENDLESS = {"castMagic", "magicBase", "tailGauge", "gaugeFx", "stoneExplode"};
// A non-empty particleName slot that is not one of these fails the first test.
const std::set<std::string> PICTURES = {"fxSpark", "fxStar",  "fxGlow", "fxDust",    "fxStoneChip", "fxBubble",
                                        "fxLeaf",  "fxFlame", "fxSnow", "fxSparkle", "fxRing",      "fxSmoke"};

class ShippedEmitterDataTest : public SpriteTest
{
  protected:
    // The folder comes from KZ_SOURCE_DIR, or from the working directory when that is unset. A
    // failed assert here ends SetUp before the mount, and the test body does not run.
    void SetUp() override
    {
        SpriteTest::SetUp();
        const char* source = std::getenv("KZ_SOURCE_DIR");
        dataFolder = std::filesystem::path(source ? source : ".") / "data";
        ASSERT_TRUE(std::filesystem::exists(dataFolder / "res/common/game/fx"));
        // Mounting data/ at "/" is what turns the manager's paths, such as
        // /res/common/game/fx/name.kfx, into the shipped files.
        files.fs().mountLocal("/", dataFolder.string() + "/", false);
    }

    std::filesystem::path dataFolder;
};

TEST_F(ShippedEmitterDataTest, EveryEffectIsDescribedWholeWithThePicturesOfTheArt)
{
    SEmitterDataMgr& manager = *SEmitterDataMgr::getInstance();
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(manager.isIndexed(name));
        const std::string path = manager.getPath(name);
        // The manager must map each name to exactly this path, for example getItem to
        // /res/common/game/fx/getItem.kfx.
        EXPECT_EQ(path, std::string("/res/common/game/fx/") + name + ".kfx");
        // The file is loaded on its own, so a missing key is caught in the text itself and cannot
        // hide behind a parsed default.
        KZPropertySet text;
        ASSERT_TRUE(text.load(path, ""));
        const SEmitterData* d = manager.getByName(name);
        ASSERT_NE(d, nullptr);

        for (const char* key : {"aX",          "aY",          "direction",     "directionType",  "emitterHeight",
                                "emitterPosX", "emitterPosY", "emitterWidth",  "generateType",   "moveTypeX",
                                "moveTypeY",   "particleA",   "particleCount", "particleF",      "radius",
                                "releaseRate", "repeatCount", "repeatDelay",   "shape",          "swingAngle",
                                "systemId",    "varianceA",   "varianceF",     "varianceRadius", "varianceV",
                                "velocityGen"})
            EXPECT_TRUE(text.hasProperty(key)) << key;
        for (int phase = 0; phase < EMITTER_LIFE_PHASES; ++phase) {
            EXPECT_TRUE(text.hasProperty("percentHoldState." + std::to_string(phase)));
            for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot)
                EXPECT_TRUE(text.hasProperty("percentState." + std::to_string(phase) + "." + std::to_string(slot)));
        }

        EXPECT_GT(d->velocityGen, 0);
        EXPECT_GT(d->radius, 0);
        EXPECT_GE(d->releaseRate, 0.0f);
        // Written counts must be positive: -1 is set only on copies, as the second test does for
        // ENDLESS names.
        EXPECT_GT(d->particleCount, 0) << "a limited count as written; endless emitters set their own";
        // A generateType of 0 needs a positive release rate; other types may have 0.
        if (d->generateType == 0) {
            EXPECT_GT(d->releaseRate, 0.0f);
        }
        EXPECT_GE(d->emitterWidth, 0);
        EXPECT_GE(d->emitterHeight, 0);
        EXPECT_EQ(d->systemId, 0);
        int used = 0;
        for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot) {
            EXPECT_TRUE(text.hasProperty("particleName." + std::to_string(slot)));
            const std::string& picture = d->particleName[slot];
            // Unused slots hold an empty name and are skipped, so they need neither a known
            // picture nor percentages.
            if (picture.empty())
                continue;
            ++used;
            EXPECT_EQ(PICTURES.count(picture), 1u) << picture;
            // A slot's percentages over phases 0, 1 and 2 must total 100, for example 20 + 60 +
            // 20.
            EXPECT_EQ(d->percentState[0][slot] + d->percentState[1][slot] + d->percentState[2][slot], 100) << slot;
        }
        EXPECT_GE(used, 1);
        // Pairs the getByName above.
        manager.release(name);
    }
}

TEST_F(ShippedEmitterDataTest, BurstsEndByThemselvesAndStreamsStayWithinBounds)
{
    SEmitterDataMgr& manager = *SEmitterDataMgr::getInstance();
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        const SEmitterData* shared = manager.getByName(name);
        ASSERT_NE(shared, nullptr);
        // The copy keeps the shared description untouched while the -1 for endless effects is
        // applied.
        SEmitterData copy = *shared;
        const bool endless = ENDLESS.count(name) != 0;
        if (endless)
            copy.particleCount = -1;
        KZSprite tree;
        // The tree owns the sprite, and the raw pointer is used only to read it.
        PEmitterSprite* emitter = tree.addChild(std::make_unique<PEmitterSprite>(&copy), 0);
        emitter->show();
        size_t most = 0;
        // 300 frames of 1/60 s make 5 s, and the loop stops early once the emitter has left the
        // tree.
        for (int frame = 0; frame < 300 && tree.getChildCount() > 0; ++frame) {
            tree.updateTree(1.0f / 60.0f);
            // The emitter is read only while the tree still holds it.
            if (tree.getChildCount() > 0)
                most = std::max(most, emitter->getChildCount());
        }
        EXPECT_GT(most, 0u);
        EXPECT_LE(most, 60u) << "a small effect";
        // Bursts must be gone after 5 s, and streams must remain.
        EXPECT_EQ(tree.getChildCount(), endless ? 1u : 0u) << "streams go on until stopped, bursts go within 5 s";
        manager.release(name);
    }
}

} // namespace

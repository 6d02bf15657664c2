// The shipped player configuration: the hero's idle life over ten minutes,
// with the frame counts and delays of the shipped hero art, is lively but
// calm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "runeplay/world/SPlayerControlAction.h"
#include "tests/runeplay/world/HeroFixture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

// The path is taken relative to KZ_SOURCE_DIR, or the working directory when that is unset; a file
// that cannot be opened gives an empty string.
std::string ReadSource(const std::string& relative)
{
    const char* source = std::getenv("KZ_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The defaults, one frame and no delay, stand for any hero animation that the manifest does not
// list.
struct Timing {
    int32_t frames = 1;
    int32_t delay = 0;
};

// Frame counts and delays of the hero animations in the art manifest.
std::map<std::string, Timing> HeroTimings()
{
    std::map<std::string, Timing> timings;
    std::istringstream manifest(ReadSource("tools/gamedata/art.manifest"));
    std::string line;
    // A manifest line counts when its first word starts with the player prefix; for example
    // "res/common/game/player/playerWalkUp frames=8 delay=3" stores {8, 3} under "playerWalkUp". A
    // later line for the same name replaces an earlier one.
    while (std::getline(manifest, line)) {
        std::istringstream words(line);
        std::string path;
        words >> path;
        const std::string prefix = "res/common/game/player/";
        if (path.rfind(prefix, 0) != 0)
            continue;
        Timing t;
        std::string field;
        while (words >> field) {
            if (field.rfind("frames=", 0) == 0)
                t.frames = std::atoi(field.c_str() + 7);
            if (field.rfind("delay=", 0) == 0)
                t.delay = std::atoi(field.c_str() + 6);
        }
        timings[path.substr(prefix.size())] = t;
    }
    return timings;
}

TEST(PlayerConfigDataTest, TheShippedIdleLifeIsLivelyButCalm)
{
    const std::string config = ReadSource("data/res/const/playerConfig.kzc");
    ASSERT_FALSE(config.empty());
    const std::map<std::string, Timing> timings = HeroTimings();
    // Without the plain idle, the manifest was not found or not parsed.
    ASSERT_EQ(timings.count("playerIdleRight"), 1u);

    TestFS files;
    TestScreen screen;
    ASSERT_TRUE(KZDirtyTiles::create(20, 15));
    files.dir().write("res/const/playerConfig.kzc", config);
    for (const char* name : herotest::HERO_ANIMS) {
        const Timing t = timings.count(name) ? timings.at(name) : Timing{};
        // Each frame is 4 x 4 pixels, so a strip of n frames is 4 * n wide.
        WriteAnim(files.dir(), std::string("res/hero/") + name, 4 * t.frames, 4,
                  "frameCount=" + std::to_string(t.frames) + ";\nframeDelay=" + std::to_string(t.delay) + ";\n",
                  [](int32_t, int32_t) { return SolidPixel(0xFF0000); });
    }
    for (const int32_t seed : {77, 1, 2, 5, 9}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed starts from reset idle countdowns and a new hero, so the runs do not share
        // state.
        KZRandom::seed(seed);
        SPlayerControlAction::resetIdleCountdowns();
        KZSprite root;
        root.show();
        PPlayerSprite* hero = root.addChild(std::make_unique<PPlayerSprite>(KZRect{0, 0, 640, 480}), 0);
        hero->show();
        SPlayerControlAction action(hero);
        for (int32_t key = 0; key < PLAYERCONFIG_COUNT; ++key)
            EXPECT_GE(action.getConfig(key), 0) << "key " << key << " is missing";

        // The second at which each animation started, over ten minutes.
        constexpr float DT = 1.0f / 60.0f;
        std::map<int32_t, std::vector<float>> starts;
        std::vector<float> events;
        int32_t last = -1;
        float seated = 0.0f;
        // 36 000 frames at 60 a second make the ten minutes.
        for (int32_t frame = 0; frame < 60 * 600; ++frame) {
            root.updateTree(DT);
            const int32_t before = hero->currentAnimation;
            const bool wasRunning = hero->isAnimationRunning(0.0f);
            action.doAction(DT);
            const int32_t now = hero->currentAnimation;
            // A start is either a change of animation id or the same animation running again after
            // it had stopped before doAction.
            if (now != before || (!wasRunning && hero->isAnimationRunning(0.0f))) {
                const float at = frame * DT;
                starts[now].push_back(at);
                // Something to watch: anything but another round of the
                // plain idle, a page or a snore.
                const bool loop =
                    now == PLAYERANIM_IDLE_RIGHT || now == PLAYERANIM_SIT_READ_ALONG || now == PLAYERANIM_SLEEP_LOOP;
                // A looping animation counts only when it follows a different one, so repeats of
                // idle, reading or sleep add no events.
                if (!loop || now != last)
                    events.push_back(at);
                last = now;
            }
            if (action.getIdleMode() == PLAYERIDLE_SEATED)
                seated += DT;
        }
        auto count = [&starts](int32_t anim) { return starts.count(anim) ? starts.at(anim).size() : 0u; };
        // The quiet time before the first event counts, and 600 s is used when nothing happened;
        // the time after the last event is not measured.
        float longestQuiet = events.empty() ? 600.0f : events.front();
        for (size_t i = 1; i < events.size(); ++i)
            longestQuiet = std::max(longestQuiet, events[i] - events[i - 1]);
        // A hero who never sits gets 600 s, which fails the bound of 90 s below.
        const float firstSit = count(PLAYERANIM_SIT_DOWN_RIGHT) ? starts[PLAYERANIM_SIT_DOWN_RIGHT].front() : 600.0f;
        std::ostringstream summary;
        summary << "blinks " << count(PLAYERANIM_IDLE_RIGHT_BLINK) << ", smiles " << count(PLAYERANIM_IDLE_RIGHT_SMILE)
                << ", spells " << count(PLAYERANIM_IDLE_CAST) << " (stones " << count(PLAYERANIM_IDLE_CAST_BLOCK)
                << ", breads " << count(PLAYERANIM_IDLE_CAST_BREAD) << "), sit-downs "
                << count(PLAYERANIM_SIT_DOWN_RIGHT) << " (first at " << firstSit << " s), naps "
                << count(PLAYERANIM_BEGIN_SLEEP) << ", seated " << seated << " s, longest quiet " << longestQuiet
                << " s";
        SCOPED_TRACE(summary.str());
        // The summary goes into the test's XML report as the property "idleLife".
        RecordProperty("idleLife", summary.str());

        // Blinks every few seconds while standing, smiles now and then.
        EXPECT_GE(count(PLAYERANIM_IDLE_RIGHT_BLINK), 30u);
        EXPECT_LE(count(PLAYERANIM_IDLE_RIGHT_BLINK), 150u);
        EXPECT_GE(count(PLAYERANIM_IDLE_RIGHT_SMILE), 5u);
        // A spell now and then.
        EXPECT_GE(count(PLAYERANIM_IDLE_CAST), 5u);
        // He sits down after a while, naps, and stands up again.
        EXPECT_GE(firstSit, 20.0f);
        EXPECT_LE(firstSit, 90.0f);
        EXPECT_GE(count(PLAYERANIM_BEGIN_SLEEP), 1u);
        EXPECT_GE(count(PLAYERANIM_GET_UP_RIGHT), 2u);
        EXPECT_GE(seated, 100.0f);
        EXPECT_LE(seated, 420.0f);
        // Never long without something to watch.
        EXPECT_LE(longestQuiet, 30.0f);
    }
    // Clears the idle countdowns and the managers set up during the runs, so that later tests in
    // the process do not inherit them.
    SPlayerControlAction::resetIdleCountdowns();
    SEmitterDataMgr::destroyInstance();
    KZSoundMgr::destroyInstance();
    KZAnimDataMgr::destroyInstance();
}

} // namespace

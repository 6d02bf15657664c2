/*
 * Tests SSoundState by mixing into a test audio device, where each cue is a looping file pair at
 * its own constant level, so the left sample of a rendered frame shows which cue is sounding. The
 * fixture installs the device factory and starts the sound system, then writes the cue files, and
 * only then rebuilds the KZSoundMgr singleton and the state. The tests read loading and use counts
 * through the manager, and read what plays through next(). Teardown undoes this in reverse order.
 */
#include "runeplay/progress/SSoundState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_sound.h"
#include "platform/backend/TestAudioDevice.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

constexpr int RATE = 44100;
// 4410 frames at 44100 Hz is a tenth of a second of each cue, and it loops.
constexpr size_t FRAMES = 4410;
// Every cue is a looping constant level of its own, so the mix tells which play.
const std::map<std::string, int16_t> LEVELS = {
    {"musicTitleScreen", 1000}, {"musicFlower", 2000}, {"musicSwamp", 2100}, {"musicOcean", 2200},
    {"musicCrystal", 2300},     {"musicSky", 2400},    {"musicFire", 2500},  {"gameOver", 3000},
    {"rebriefMsc", 4000},       {"critical", 5000},    {"gameSubmit", 6000}, {"actionPortalOpen", 7000},
};
// The critical music is a 441 Hz tone instead: a restart would show in its phase.
constexpr int16_t CRITICAL_PEAK = 5000;

class SSoundStateTest : public ::testing::Test
{
  protected:
    // The factory must be set before KZSoundSystem::init so that init opens this device. The files
    // must exist before the state is built, because the first test sees each cue with a use count
    // of 1 right after construction.
    SSoundStateTest()
    {
        KZLog::reset();
        device = std::make_shared<TestAudioDevice>();
        AudioDevice::setFactory([d = device] { return d; });
        KZSoundSystem::init(nullptr, 2, RATE, 16);
        for (const auto& [name, level] : LEVELS) {
            files.dir().write("res/music/" + name + ".ksn", "groupId=1;\nlooping=1;\n");
            std::vector<int16_t> samples =
                name == "critical" ? MakeTone(RATE, 2, FRAMES, 441, CRITICAL_PEAK) : MakeLevel(2, FRAMES, level);
            files.dir().write("res/music/" + name + ".mov", EncodeWav(samples, 2, RATE));
        }
        // Destroying any earlier manager gives each test a fresh one, with no loaded sounds or
        // counts carried over from another test.
        KZSingleton<KZSoundMgr>::destroyInstance();
        mgr = KZSoundMgr::getInstance();
        state = std::make_unique<SSoundState>();
    }
    ~SSoundStateTest() override
    {
        // The state goes first so it can release its sounds while the manager and sound system
        // still exist.
        state.reset();
        KZSingleton<KZSoundMgr>::destroyInstance();
        KZSoundSystem::shutdown();
        AudioDevice::setFactory(nullptr);
        KZLog::reset();
    }

    // The left sample of the next mixed frame.
    int next() { return device->render(1)[0]; }
    void skip(size_t frames) { device->render(frames); }
    bool playing(const char* name)
    {
        // Checking isLoaded first lets a cue that is not loaded report false without getByName
        // being called for it.
        KZSound* sound = mgr->isLoaded(name) ? mgr->getByName(name) : nullptr;
        // Each getByName here is matched by the release below, so probing leaves no extra
        // reference behind.
        bool result = sound && sound->isPlaying();
        if (sound)
            mgr->release(name);
        return result;
    }

    TestPlatform platform;
    TestFS files;
    std::shared_ptr<TestAudioDevice> device;
    KZSoundMgr* mgr = nullptr;
    std::unique_ptr<SSoundState> state;
};

TEST_F(SSoundStateTest, HoldsTheCuesAndTheSoundsOfOneWorld)
{
    for (const char* name :
         {"musicTitleScreen", "gameOver", "critical", "actionPortalOpen", "rebriefMsc", "musicFlower", "gameSubmit"})
        EXPECT_EQ(mgr->getUseCount(name), 1) << name;
    EXPECT_FALSE(mgr->isLoaded("musicSwamp"));
    EXPECT_EQ(state->getWorld(), 0);
    EXPECT_EQ(next(), 0) << "nothing plays by itself";

    // Worlds map to music in order: 0 is musicFlower, 1 musicSwamp, 2 musicOcean. Switching world
    // drops the old world's music.
    state->playWorldMusic(2);
    EXPECT_EQ(state->getWorld(), 2);
    EXPECT_FALSE(mgr->isLoaded("musicFlower"));
    EXPECT_EQ(mgr->getUseCount("musicOcean"), 1);
    EXPECT_EQ(mgr->getUseCount("gameSubmit"), 1);
    EXPECT_TRUE(state->isWorldMusicPlaying());
    EXPECT_EQ(next(), LEVELS.at("musicOcean"));

    // The same world again: nothing reloaded, the music goes on.
    state->playWorldMusic(2);
    EXPECT_EQ(mgr->getUseCount("musicOcean"), 1);
    EXPECT_EQ(next(), LEVELS.at("musicOcean"));
    state->stopWorldMusic();
    EXPECT_FALSE(state->isWorldMusicPlaying());
    EXPECT_EQ(next(), 0);

    // World 6 and world -1 are both rejected: the world stays 2 and no music starts.
    state->playWorldMusic(6);
    state->playWorldMusic(-1);
    EXPECT_EQ(state->getWorld(), 2);
    EXPECT_FALSE(state->isWorldMusicPlaying());

    state.reset();
    for (const auto& [name, level] : LEVELS)
        EXPECT_FALSE(mgr->isLoaded(name)) << name;
}

// A sound someone else still holds stays loaded when the state lets go of it:
// it must have been stopped, or it plays on with nobody to end it.
TEST_F(SSoundStateTest, SoundsLetGoOfAreStoppedFirst)
{
    // The test takes its own references so these sounds stay loaded after the state lets go of
    // them. That way their isPlaying can still be checked.
    KZSound* flower = mgr->getByName("musicFlower");
    KZSound* title = mgr->getByName("musicTitleScreen");
    state->playWorldMusic(0);
    state->playWorldMusic(1);
    EXPECT_FALSE(flower->isPlaying());
    EXPECT_EQ(next(), LEVELS.at("musicSwamp"));

    state->playTitleMusic();
    state.reset();
    EXPECT_FALSE(title->isPlaying());
    EXPECT_EQ(next(), 0);
    // These release the references taken at the start of the test.
    mgr->release("musicFlower");
    mgr->release("musicTitleScreen");
}

TEST_F(SSoundStateTest, CriticalMusicFollowsTheGauge)
{
    const int threshold = 25;
    state->playWorldMusic(0);
    state->updateCriticalMusic(50, threshold);
    // A gauge exactly at the threshold does not start the critical music. Only 24, one below it,
    // does.
    state->updateCriticalMusic(threshold, threshold);
    EXPECT_TRUE(state->isWorldMusicPlaying());
    EXPECT_FALSE(playing("critical"));

    state->updateCriticalMusic(threshold - 1, threshold);
    EXPECT_TRUE(playing("critical"));
    EXPECT_FALSE(state->isWorldMusicPlaying()) << "paused";
    // A quarter period in, the tone is at its peak; staying low must not restart it.
    skip(25);
    state->updateCriticalMusic(3, threshold);
    // Climbing back to the threshold itself keeps the critical music on. Only 26, above it, ends
    // it and resumes the paused world music.
    state->updateCriticalMusic(threshold, threshold);
    // The tolerance of 2 allows for the tone's rounding to 16-bit samples.
    EXPECT_NEAR(next(), CRITICAL_PEAK, 2);
    EXPECT_FALSE(state->isWorldMusicPlaying());

    state->updateCriticalMusic(threshold + 1, threshold);
    EXPECT_FALSE(playing("critical"));
    EXPECT_TRUE(state->isWorldMusicPlaying());
    EXPECT_EQ(next(), LEVELS.at("musicFlower"));

    // The orb island plays it directly; a second call changes nothing.
    state->playCriticalMusic();
    skip(25);
    state->playCriticalMusic();
    EXPECT_NEAR(next(), CRITICAL_PEAK, 2);
}

TEST_F(SSoundStateTest, TitleMusicGoesOnAndEndsTheCriticalAndResultMusic)
{
    state->playTitleMusic();
    skip(100);
    state->playCriticalMusic();
    state->playRebriefMusic();
    state->playTitleMusic();
    EXPECT_FALSE(playing("critical"));
    EXPECT_FALSE(playing("rebriefMsc"));
    EXPECT_TRUE(playing("musicTitleScreen"));
    EXPECT_EQ(next(), LEVELS.at("musicTitleScreen"));
    state->stopTitleMusic();
    EXPECT_EQ(next(), 0);
}

TEST_F(SSoundStateTest, EventCues)
{
    state->playCriticalMusic();
    // Game over ends the critical music, which is why critical is expected to be off.
    state->playGameOver();
    EXPECT_TRUE(state->isGameOverPlaying());
    EXPECT_FALSE(playing("critical"));
    EXPECT_EQ(next(), LEVELS.at("gameOver"));

    state->playPortalOpen();
    EXPECT_TRUE(playing("actionPortalOpen"));
    state->stopPortalOpen();
    EXPECT_FALSE(playing("actionPortalOpen"));

    state->playWorldMusic(3);
    state->playSubmit();
    EXPECT_TRUE(playing("gameSubmit"));
}

} // namespace

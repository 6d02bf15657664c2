/*
 * Tests KZSoundMgr and KZSound against a TestAudioDevice whose mixed output the tests read sample
 * by sample. The fixture installs the device through AudioDevice's factory, starts KZSoundSystem
 * and writes sound definitions (.ksn) beside their audio files. Only then does it recreate the
 * manager singleton, so that its index sees those files; teardown undoes all of this in reverse
 * order. run() drives the game's frame loop: each frame it renders 10 ms of audio, then calls
 * KZSoundSystem::update and the manager's update with the same 0.01 s.
 */
#include "kzlib/KZSoundMgr.h"

#include <gtest/gtest.h>

#include <array>

#include "kzlib/KZLog.h"
#include "platform/backend/TestAudioDevice.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

// The amplitude of every test signal; expected outputs are fractions of it.
constexpr int16_t LEVEL = 10000;

// Side level the back end gives an engine volume.
int OutputOf(int volume)
{
    // Maps the back end's value onto a 0..256 scale. A back-end value of 0 gives (0 + 2560000) /
    // 10000 = 256, which is full LEVEL, and -10000 gives 0.
    const int level = ((KZSoundSystem::volumeToBackEnd(volume) * 256) + 2560000) / 10000;
    return LEVEL * level / 256;
}

class SoundMgrTest : public ::testing::Test
{
  protected:
    SoundMgrTest()
    {
        KZLog::reset();
        device = std::make_shared<TestAudioDevice>();
        // The factory keeps returning the same device, so tests can render from it.
        AudioDevice::setFactory([d = device] { return d; });
        KZSoundSystem::init(nullptr, 2, 44100, 16);
        // Music and effects as WAV files: levels come out exact.
        files.dir().write("res/music/theme.ksn", "groupId=1;\nlooping=1;\n");
        // The theme's audio is WAV data stored under a .mov name. Its definition puts it in group
        // 1 and makes it loop.
        files.dir().write("res/music/theme.mov", EncodeWav(MakeLevel(2, 4410, LEVEL), 2, 44100));
        files.dir().write("res/sfx/click.ksn", "panControl=1;\n");
        files.dir().write("res/sfx/click.ogg", EncodeOgg(MakeTone(44100, 1, 4410, 441, LEVEL), 1, 44100));
        files.dir().write("res/sfx/hum.ksn", "looping=1;\n");
        files.dir().write("res/sfx/hum.ogg", EncodeOgg(MakeTone(44100, 1, 4410, 441, LEVEL), 1, 44100));
        // The previous manager is dropped so that the new one indexes the files written above.
        KZSingleton<KZSoundMgr>::destroyInstance();
        mgr = KZSoundMgr::getInstance();
    }
    ~SoundMgrTest() override
    {
        KZSingleton<KZSoundMgr>::destroyInstance();
        KZSoundSystem::shutdown();
        AudioDevice::setFactory(nullptr);
        KZLog::reset();
    }

    // Frames of 10 ms, each followed by the frame loop's sound updates.
    StereoSignal run(int frames)
    {
        StereoSignal out;
        for (int i = 0; i < frames; ++i) {
            // 441 frames is 10 ms at 44100 Hz. With two channels, each frame adds 882 interleaved
            // samples, so frame i starts at sample i * 441 * 2.
            const std::vector<int16_t> part = device->render(441);
            out.samples.insert(out.samples.end(), part.begin(), part.end());
            // Rendering comes before the updates, so the samples of frame i reflect i updates,
            // that is, i * 0.01 s of game time.
            KZSoundSystem::update();
            mgr->update(0.01f);
        }
        return out;
    }

    TestPlatform platform;
    TestFS files;
    std::shared_ptr<TestAudioDevice> device;
    KZSoundMgr* mgr = nullptr;
};

TEST_F(SoundMgrTest, DefinitionWithOnlyLoopingSet)
{
    // hum.ksn sets only looping, so group 0 and full volume 1000 are the defaults.
    KZSound* hum = mgr->getByName("hum");
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->groupId(), 0);
    EXPECT_EQ(hum->getVolume(), 1000);
    EXPECT_TRUE(hum->isLooping());
    EXPECT_EQ(mgr->loopingSoundCount(), 1u);
    ASSERT_TRUE(hum->play());
    run(30);
    EXPECT_TRUE(hum->isPlaying());

    // No pan control: the assertion asks, and on Retry the call goes on.
    platform.alerts().answer(IDRETRY);
    hum->setPan(500);
    // Exactly one alert was shown, and it carries the assertion text.
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("Pan control not enabled on this buffer!"), std::string::npos);
    mgr->release("hum");
    // Releasing the last use takes hum off the looping count.
    EXPECT_EQ(mgr->loopingSoundCount(), 0u);
}

TEST_F(SoundMgrTest, GroupVolumeScalesTheSoundVolume)
{
    KZSound* theme = mgr->getByName("theme");
    // Group and sound volumes multiply per mille: 500 * 500 / 1000 = 250.
    mgr->setGroupVolume(1, 500);
    theme->setVolume(500);
    ASSERT_TRUE(theme->play());
    EXPECT_EQ(run(1).samples[100], OutputOf(250));
    EXPECT_EQ(mgr->getGroupVolume(1), 500);
    // A group that was never set reads as full volume.
    EXPECT_EQ(mgr->getGroupVolume(7), 1000);
    mgr->release("theme");
}

TEST_F(SoundMgrTest, GroupVolumeReachesPlayingMusicAtOnceAndEffectsAtTheirNextPlay)
{
    // The music is a movie file: it follows its group like any sound.
    KZSound* theme = mgr->getByName("theme");
    theme->play();
    // At full volume, the first sample equals LEVEL.
    EXPECT_EQ(run(1).samples[0], LEVEL);
    mgr->setGroupVolume(1, 100);
    // The playing music changes within one frame.
    EXPECT_EQ(run(1).samples[0], OutputOf(100));
    theme->stop();

    KZSound* click = mgr->getByName("click");
    click->play();
    run(1);
    // click is in group 0. The new group volume does not reach the instance already playing, so
    // its peak stays at LEVEL.
    mgr->setGroupVolume(0, 10);
    StereoSignal effect = run(5);
    EXPECT_NEAR(effect.peak(0, 0, effect.frames()), LEVEL, LEVEL * 0.03);
    // Played again, the click picks up the group volume and peaks near half of LEVEL.
    click->play();
    effect = run(10);
    EXPECT_NEAR(effect.peak(0, 0, effect.frames()), LEVEL * 128 / 256, LEVEL * 0.03);
    mgr->release("theme");
    mgr->release("click");
}

TEST_F(SoundMgrTest, FadeOutLowersTheVolumeAndStopsTheSound)
{
    KZSound* theme = mgr->getByName("theme");
    theme->play();
    theme->fadeOut(2.0f);
    StereoSignal out = run(100);
    // Frame 10 reflects 0.1 s of a 2 s fade: 1000 - 1000 * 0.1 / 2 = 950. Frame 99 reflects 0.99
    // s, giving 505, which is checked as a range.
    EXPECT_EQ(out.samples[10 * 441 * 2], OutputOf(950));
    EXPECT_GE(out.samples[99 * 441 * 2], OutputOf(500));
    EXPECT_LE(out.samples[99 * 441 * 2], OutputOf(510));
    // The second run continues from 1.0 s. Its frame 80 is at 1.8 s and still audible; by frame
    // 100 (2.0 s) the fade has ended and the sound has stopped, so the last 10 ms are silent.
    out = run(110);
    EXPECT_GT(out.samples[80 * 441 * 2], 0);
    EXPECT_FALSE(theme->isFading());
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_EQ(out.peak(0, out.frames() - 441, out.frames()), 0);
    mgr->release("theme");
}

TEST_F(SoundMgrTest, FadeInWorksOnOneShotSoundsToo)
{
    KZSound* click = mgr->getByName("click");
    // fadeIn sets the volume to 0 at once, even before play.
    click->fadeIn(0.05f);
    EXPECT_EQ(click->getVolume(), 0);
    click->play();
    // After 0.02 s of a 0.05 s fade, the volume lies between 0 and 1000. After 0.06 s in all, the
    // fade is over.
    run(2);
    EXPECT_GT(click->getVolume(), 0);
    EXPECT_LT(click->getVolume(), 1000);
    run(4);
    EXPECT_FALSE(click->isFading());
    EXPECT_GT(click->getVolume(), 995);
    mgr->release("click");
}

TEST_F(SoundMgrTest, AStallOfMinutesEndsAFadeWithoutOvershooting)
{
    KZSound* theme = mgr->getByName("theme");
    theme->fadeIn(1.0f);
    ASSERT_TRUE(theme->play());
    run(1);
    // A single 300 s update ends the 1 s fade at exactly 1000, without going past it.
    mgr->update(300.0f); // a machine suspended mid-fade
    EXPECT_FALSE(theme->isFading());
    EXPECT_EQ(theme->getVolume(), 1000);
    EXPECT_EQ(run(1).samples[100], LEVEL);

    theme->fadeOut(1.0f);
    // A huge step ends a fade-out at 0 and stops the sound.
    mgr->update(1.0e30f);
    EXPECT_FALSE(theme->isFading());
    EXPECT_EQ(theme->getVolume(), 0);
    EXPECT_FALSE(theme->isPlaying());

    // Volumes far outside 0..1000 are kept to the range.
    theme->setVolume(5000000);
    EXPECT_EQ(theme->getVolume(), 1000);
    theme->setVolume(-3);
    EXPECT_EQ(theme->getVolume(), 0);
    // Group volumes are clamped in the same way.
    mgr->setGroupVolume(1, 2000000000);
    EXPECT_EQ(mgr->getGroupVolume(1), 1000);
    mgr->release("theme");
}

TEST_F(SoundMgrTest, PauseSilencesASoundThatTheFramesDoNotRestart)
{
    KZSound* hum = mgr->getByName("hum");
    ASSERT_TRUE(hum->play());
    StereoSignal out = run(5);
    EXPECT_NEAR(out.peak(0, 0, out.frames()), LEVEL, LEVEL * 0.03);
    ASSERT_TRUE(hum->pause());
    EXPECT_FALSE(hum->isPlaying());
    // A looping sound stays paused through the frames' updates.
    out = run(20);
    EXPECT_EQ(out.peak(0, 0, out.frames()), 0);
    EXPECT_FALSE(hum->isPlaying());
    // play after pause resumes the output.
    ASSERT_TRUE(hum->play());
    out = run(5);
    EXPECT_NEAR(out.peak(0, 0, out.frames()), LEVEL, LEVEL * 0.03);
    EXPECT_TRUE(hum->isPlaying());
    mgr->release("hum");
}

TEST_F(SoundMgrTest, FadesOfNoLengthEndAtOnce)
{
    KZSound* theme = mgr->getByName("theme");
    theme->play();
    // Zero-length fades finish on the first update: fadeIn ends at 1000, and fadeOut stops the
    // sound.
    theme->fadeIn(0);
    run(1);
    EXPECT_FALSE(theme->isFading());
    EXPECT_EQ(theme->getVolume(), 1000);
    theme->fadeOut(0);
    run(1);
    EXPECT_FALSE(theme->isFading());
    EXPECT_FALSE(theme->isPlaying());
    mgr->release("theme");
}

TEST_F(SoundMgrTest, PlaySoundKeepsTheSoundUntilItEnds)
{
    // playSound takes a use, keeps it while the sound plays and gives it back when the sound ends.
    mgr->playSound("click");
    EXPECT_TRUE(mgr->isLoaded("click"));
    const StereoSignal out = run(20);
    // The click tone is 4410 frames long (0.1 s), so about 4410 output frames lie between its
    // first and last sound.
    EXPECT_NEAR(static_cast<double>(out.endSound() - out.firstSound()), 4410, 10);
    EXPECT_FALSE(mgr->isLoaded("click"));
    EXPECT_EQ(device->openVoices(), 1); // only the primary buffer is left

    // An unknown name leaves nothing loaded.
    mgr->playSound("nothing");
    EXPECT_FALSE(mgr->isLoaded("nothing"));
}

TEST_F(SoundMgrTest, AnyFolderNamedLikeMusicPlaysItsSoundAsAMovie)
{
    files.dir().write("res/bgmusic/intro.ksn", "");
    // 441 mono frames at 22050 Hz last 0.02 s, which is 882 frames at the 44100 Hz output.
    files.dir().write("res/bgmusic/intro.mov", EncodeWav(MakeLevel(1, 441, LEVEL), 1, 22050));
    // The manager is recreated so that its index includes bgmusic.
    KZSingleton<KZSoundMgr>::destroyInstance();
    mgr = KZSoundMgr::getInstance();
    KZSound* intro = mgr->getByName("intro");
    ASSERT_TRUE(intro->hasBuffer());
    ASSERT_TRUE(intro->play());
    const StereoSignal out = run(5);
    EXPECT_EQ(out.endSound(), 882u);
    mgr->release("intro");
}

TEST_F(SoundMgrTest, MissingSoundsStayQuiet)
{
    KZSound* ghost = mgr->getByName("ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(ghost->hasBuffer());
    // A sound without a buffer refuses to play and leaves no error text.
    EXPECT_FALSE(ghost->play());
    EXPECT_FALSE(ghost->isPlaying());
    EXPECT_EQ(KZLog::getLastErrorText(), "");
    mgr->release("ghost");
}

TEST_F(SoundMgrTest, ASoundFileThatCannotBeUsedLeavesOneLineNamingIt)
{
    files.dir().write("res/sfx/gone.ksn", "");
    files.dir().write("res/sfx/noise.ksn", "");
    // noise.ogg holds 3000 repeated bytes rather than audio, cut.ogg is the first half of a valid
    // file, and box.ogg is a folder.
    files.dir().write("res/sfx/noise.ogg", std::string(3000, '\x5A'));
    files.dir().write("res/sfx/cut.ksn", "");
    const std::string ogg = EncodeOgg(MakeTone(44100, 1, 44100, 441, LEVEL), 1, 44100);
    files.dir().write("res/sfx/cut.ogg", ogg.substr(0, ogg.size() / 2));
    files.dir().write("res/sfx/box.ksn", "");
    files.dir().write("res/sfx/box.ogg/inside.txt", "x");
    KZSingleton<KZSoundMgr>::destroyInstance();
    mgr = KZSoundMgr::getInstance();
    struct Case {
        const char* name;
        const char* line;
    };
    const std::array<Case, 4> cases{{
        {"gone", "(missing): /res/sfx/gone.ogg\n"},
        {"noise", "(damaged or cut short): /res/sfx/noise.ogg\n"},
        {"cut", "(damaged or cut short): /res/sfx/cut.ogg\n"},
        {"box", "(a folder): /res/sfx/box.ogg\n"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // error.log may not exist before the first warning, so its earlier contents then count as
        // empty.
        const std::string before = files.dir().exists("error.log") ? files.dir().read("error.log") : "";
        KZSound* sound = mgr->getByName(c.name);
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->hasBuffer());
        // Only the text added by this load is checked: one line, tagged as a warning from
        // jt_sound.cpp, that gives the reason and the path.
        const std::string added = files.dir().read("error.log").substr(before.size());
        EXPECT_EQ(added.find("[warning@jt_sound.cpp:"), 0u) << added;
        EXPECT_EQ(added.substr(added.find(']')), std::string("] Sound file could not be loaded ") + c.line);
        mgr->release(c.name);
    }
}

TEST(SoundWithoutOutput, DoesNothing)
{
    TestPlatform platform;
    TestFS files;
    files.dir().write("res/sfx/click.ksn", "groupId=3;\n");
    // No sound system was started in this test. play and setVolume fail, the volume stays at 1000,
    // and the definition's groupId of 3 is not applied.
    KZSound sound("/res/sfx/click.ksn");
    EXPECT_FALSE(sound.play());
    EXPECT_FALSE(sound.setVolume(10));
    EXPECT_EQ(sound.getVolume(), 1000);
    EXPECT_EQ(sound.groupId(), 0);
}

} // namespace

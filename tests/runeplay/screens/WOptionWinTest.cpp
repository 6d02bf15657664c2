/*
 * Tests WOptionWin: how it reads stored options into its sliders and full-screen box, its layout
 * on the pad, centring by anchors, volume changes heard through a test audio device, the effects
 * test sound, OK against Escape, the full-screen switch, and the credits taking the keys. SetUp
 * installs one TestAudioDevice and writes two sounds that hold a constant level, so a rendered
 * sample is that level scaled by the group's volume. Sliders are moved with the mouse, and pixelOf
 * turns a value from 0 to 1000 into a pixel on the track.
 */
#include "runeplay/screens/WOptionWin.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "kzlib/jt_sound.h"
#include "platform/backend/TestAudioDevice.h"
#include "runeplay/screens/WCreditsWin.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WButtonTriState.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WSliderWin.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"
#include "tests/support/SoundFixtures.h"

namespace
{

constexpr int32_t DIALOG_X = 100;
constexpr int32_t DIALOG_Y = 60;
// The pad is 4 pieces wide and 3 high.
constexpr int32_t PAD_W = 4 * PIECE_SIZE;
constexpr int32_t PAD_H = 3 * PIECE_SIZE;
// A 100-pixel track and a 10-pixel knob, whose centre runs from 5 to 95.
constexpr int32_t TRACK_W = 100;
constexpr int32_t TRAVEL_START = 5;
constexpr int32_t TRAVEL = 90;
constexpr int16_t LEVEL = 10000;

// What the mixer makes of a full-scale level at an engine volume.
int OutputOf(int volume)
{
    // Both divisions truncate, so the expected sample is equal only when it is worked out in this
    // order.
    const int level = ((KZSoundSystem::volumeToBackEnd(volume) * 256) + 2560000) / 10000;
    return LEVEL * level / 256;
}

class WOptionWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        device = std::make_shared<TestAudioDevice>();
        // The factory hands out the same device each time, so what the sound system mixes is what
        // the test renders.
        AudioDevice::setFactory([d = device] { return d; });
        KZSoundSystem::init(nullptr, 2, 44100, 16);
        // Constant levels, exact through the mixer: the test sound (an
        // effect, group 0) and a looping tune (group 1).
        files.dir().write("res/music/wincat.ksn", "groupId=0;\n");
        // The test sound is an effect in group 0; the tune, in group 1, loops, so it plays until
        // stopped.
        files.dir().write("res/music/wincat.mov", EncodeWav(MakeLevel(2, 44100, LEVEL), 2, 44100));
        files.dir().write("res/music/tune.ksn", "groupId=1;\nlooping=1;\n");
        files.dir().write("res/music/tune.mov", EncodeWav(MakeLevel(2, 4410, LEVEL), 2, 44100));
        // Destroying the manager makes the next getInstance build a fresh one after these files
        // exist.
        KZSingleton<KZSoundMgr>::destroyInstance();

        writeImage("defaultPadProfileLine", 200, 4, COLOUR_BLUE);
        writeImage("guiOptionBTLine", TRACK_W, 10, COLOUR_GREY);
        writeImage("guiOptionBTVolume", 10, 20, COLOUR_RED);
        writeImage("guiOptionBTSFX", 10, 20, COLOUR_MAGENTA);
        writeImage("optionCreditsBtStill", 60, 30, COLOUR_GREEN);
        writeImage("optionCreditsBtOver", 60, 30, COLOUR_CYAN);
        writeImage("defaultResultPad", 640, 480, COLOUR_NAVY);
        writeImage("guiPellanClearResult", 100, 100, COLOUR_YELLOW);
        writeImage("guiScreenHeadCredits", 200, 40, COLOUR_YELLOW);
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        KZSoundSystem::shutdown();
        AudioDevice::setFactory(nullptr);
    }

    // Made as the main menu makes it (hidden until chosen), then shown
    // modally.
    WOptionWin* openDialog()
    {
        // Hidden first and then shown modally, as the main menu does.
        dialog = attach(std::make_unique<WOptionWin>(DIALOG_X, DIALOG_Y));
        dialog->hide();
        dialog->doModal();
        ws().processMessages();
        return dialog;
    }

    // The pixel of the track for a value.
    static int32_t pixelOf(const WSliderWin* slider, int32_t value)
    {
        // For example, 300 gives getX() + 5 + 27, and 1000 gives getX() + 95.
        return slider->getX() + TRAVEL_START + value * TRAVEL / 1000;
    }

    // Drags a slider's knob from where it is to a pixel of the screen.
    void dragTo(WSliderWin* slider, int32_t x)
    {
        const WButtonWin* knob = slider->getKnob();
        // The knob is grabbed at its centre, so the drag moves it by exactly x minus grabX.
        const int32_t grabX = knob->getX() + knob->getWidth() / 2;
        const int32_t y = knob->getY() + knob->getHeight() / 2;
        moveTo(grabX, y);
        press(grabX, y);
        moveTo(x, y);
        release(x, y);
    }
    void drag(WSliderWin* slider, int32_t value) { dragTo(slider, pixelOf(slider, value)); }

    // The left sample of the next mixed frame.
    int next() { return device->render(1)[0]; }

    std::shared_ptr<TestAudioDevice> device;
    WOptionWin* dialog = nullptr;
};

TEST_F(WOptionWinTest, ReadsTheOptionsAndLaysOutTheControls)
{
    const struct {
        const char* name;
        const char* stored;
        int32_t music;
        int32_t effects;
        int32_t box;
    } cases[] = {
        {"no keys", "", 1000, 1000, 0},
        {"all keys", "musicVolume=250;\nsfxVolume=700;\nfullScreen=1;\n", 250, 700, 1},
        {"out of range", "musicVolume=-5;\nsfxVolume=4000;\nfullScreen=0;\n", 0, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.preferences().write("/save/options.kzs:", c.stored);
        options.load("/save/options.kzs", "");
        openDialog();
        EXPECT_EQ(dialog->getMusicSlider()->getValue(), c.music);
        EXPECT_EQ(dialog->getEffectsSlider()->getValue(), c.effects);
        EXPECT_EQ(dialog->getFullScreenBox()->getState(), c.box);
        // The sliders' values are also the sound groups' volumes: group 1 for the music and group
        // 0 for the effects.
        EXPECT_EQ(KZSoundMgr::getInstance()->getGroupVolume(1), c.music);
        EXPECT_EQ(KZSoundMgr::getInstance()->getGroupVolume(0), c.effects);
        // The dialog is closed and a frame run before the next case opens a new one.
        dialog->close();
        frame(0.0f);
    }

    openDialog();
    EXPECT_EQ(dialog->getWidth(), PAD_W);
    EXPECT_EQ(dialog->getHeight(), PAD_H);
    const WSliderWin* music = dialog->getMusicSlider();
    // The track is centred at 4/6 of the pad's width, and its label starts at 1/8.
    EXPECT_EQ(music->getX(), DIALOG_X + PAD_W * 4 / 6 - TRACK_W / 2);
    EXPECT_EQ(music->getY(), DIALOG_Y + PAD_H * 3 / 10 - 4);
    EXPECT_EQ(music->getLabel()->getText(), "music");
    EXPECT_EQ(music->getLabel()->getX(), DIALOG_X + PAD_W / 8);
    EXPECT_EQ(dialog->getEffectsSlider()->getY(), music->getY() + PAD_H / 5 - 4);
    EXPECT_EQ(dialog->getEffectsSlider()->getLabel()->getText(), "sfx");
    const WButtonTriState* box = dialog->getFullScreenBox();
    EXPECT_EQ(box->getX(), DIALOG_X + PAD_W / 4 + 5);
    EXPECT_EQ(box->getLabel()->getText(), "full screen");
    EXPECT_EQ(dialog->getOkButton()->getX(), DIALOG_X + PAD_W - 70 - 25);
    EXPECT_EQ(dialog->getCreditsButton()->getY(), DIALOG_Y + PAD_H - 53);
}

TEST_F(WOptionWinTest, TheInGameDialogIsCentredByItsAnchors)
{
    // Anchors (8, 4) put the dialog's centre at the middle of 640 by 480; (7, 9) put it on the
    // left edge at the bottom.
    auto centred = std::make_unique<WOptionWin>(8, 4, 640, 480);
    EXPECT_EQ(centred->getX(), 320 - PAD_W / 2);
    EXPECT_EQ(centred->getY(), 240 - PAD_H / 2);
    auto corner = std::make_unique<WOptionWin>(7, 9, 640, 480);
    EXPECT_EQ(corner->getX(), -PAD_W / 2);
    EXPECT_EQ(corner->getY(), 480 - PAD_H / 2);
}

TEST_F(WOptionWinTest, TheMusicSliderSetsTheMusicVolumeWhileDragging)
{
    KZSound* tune = KZSoundMgr::getInstance()->getByName("tune");
    openDialog();
    ASSERT_TRUE(tune->play());
    EXPECT_EQ(next(), LEVEL);

    WSliderWin* music = dialog->getMusicSlider();
    const WButtonWin* knob = music->getKnob();
    const int32_t y = knob->getY() + knob->getHeight() / 2;
    moveTo(knob->getX() + knob->getWidth() / 2, y);
    press(knob->getX() + knob->getWidth() / 2, y);
    // The knob is held, not let go, so the value comes from the move alone.
    moveTo(pixelOf(music, 300), y);
    // Heard before the button is let go.
    EXPECT_EQ(music->getValue(), 300);
    // The new volume is heard while the button is still down.
    EXPECT_EQ(next(), OutputOf(300));
    release(pixelOf(music, 300), y);
    EXPECT_EQ(options.getInt("musicVolume"), 300);
    EXPECT_EQ(KZSoundMgr::getInstance()->getGroupVolume(1), 300);
    // No test sound for the music: only the tune is heard.
    device->render(100);
    EXPECT_EQ(next(), OutputOf(300));
    tune->stop();
    // Stopping the tune gives silence, so the level came from the tune alone.
    EXPECT_EQ(next(), 0);
    KZSoundMgr::getInstance()->release("tune");
}

TEST_F(WOptionWinTest, TheEndsOfTheTracksGiveSilenceAndFullVolume)
{
    KZSound* tune = KZSoundMgr::getInstance()->getByName("tune");
    openDialog();
    ASSERT_TRUE(tune->play());
    WSliderWin* music = dialog->getMusicSlider();
    WSliderWin* effects = dialog->getEffectsSlider();
    // The first pixel of a track is its left end, the last its right end.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The track's first pixel gives 0 and its last, x + 99, gives 1000, past the knob's travel
        // of 5 to 95.
        dragTo(music, music->getX());
        dragTo(effects, effects->getX());
        EXPECT_EQ(options.getInt("musicVolume"), 0);
        EXPECT_EQ(options.getInt("sfxVolume"), 0);
        // Off is exact silence: the tune and the test sound, mixed.
        const StereoSignal off{device->render(44100 * 2)};
        EXPECT_EQ(off.firstSound(), off.endSound()) << "heard at frame " << off.firstSound();

        dragTo(music, music->getX() + TRACK_W - 1);
        EXPECT_EQ(options.getInt("musicVolume"), 1000);
        // At full volume the sample is the unscaled level.
        EXPECT_EQ(next(), LEVEL);
        dragTo(effects, effects->getX() + TRACK_W - 1);
        EXPECT_EQ(options.getInt("sfxVolume"), 1000);
        // The render lets the test sound played at full volume end before the next round.
        device->render(44100 * 2);
    }
    tune->stop();
    KZSoundMgr::getInstance()->release("tune");
}

TEST_F(WOptionWinTest, ReleasingTheEffectsKnobPlaysTheTestSoundOnceAtTheNewVolume)
{
    openDialog();
    // Nothing moved yet: a click plays nothing.
    clickOn(dialog->getMusicSlider());
    EXPECT_EQ(next(), 0);

    drag(dialog->getEffectsSlider(), 400);
    EXPECT_EQ(dialog->getEffectsSlider()->getValue(), 400);
    EXPECT_EQ(options.getInt("sfxVolume"), 400);
    // Letting go of the effects knob plays the test sound at the new volume.
    EXPECT_EQ(next(), OutputOf(400));
    // Once only: another click does not play it again.
    device->render(44100);
    EXPECT_EQ(next(), 0);
    clickOn(dialog->getMusicSlider());
    EXPECT_EQ(next(), 0);
}

TEST_F(WOptionWinTest, OkWritesTheOptionsAndEscapeOnlyCloses)
{
    openDialog();
    drag(dialog->getMusicSlider(), 200);
    // Escape closes without writing the preferences, but the value stays in the options in memory.
    pressKey(MACKEY_ESCAPE);
    EXPECT_FALSE(dialog->isShown());
    EXPECT_FALSE(platform.preferences().read("/save/options.kzs:").has_value());
    EXPECT_EQ(options.getInt("musicVolume"), 200) << "kept for the shut-down";

    // Opened again, the dialog shows the value kept in memory.
    dialog->doModal();
    ws().processMessages();
    EXPECT_EQ(dialog->getMusicSlider()->getValue(), 200);
    drag(dialog->getEffectsSlider(), 600);
    clickOn(dialog->getOkButton());
    EXPECT_FALSE(dialog->isShown());
    // The file is read back to check what OK wrote.
    KZPropertySet saved("/save/options.kzs", "");
    EXPECT_EQ(saved.getInt("musicVolume"), 200);
    EXPECT_EQ(saved.getInt("sfxVolume"), 600);
}

TEST_F(WOptionWinTest, TheBoxSwitchesTheDisplayAndStoresTheModeReached)
{
    openDialog();
    WButtonTriState* box = dialog->getFullScreenBox();
    clickOn(box);
    // Each click sets the display and stores the result in the options.
    EXPECT_TRUE(KZScreen::isFullScreen());
    EXPECT_TRUE(options.getBool("fullScreen"));
    EXPECT_EQ(box->getState(), 1);
    clickOn(box);
    EXPECT_FALSE(KZScreen::isFullScreen());
    EXPECT_FALSE(options.getBool("fullScreen"));
    EXPECT_EQ(box->getState(), 0);

    // A display that refuses full screen: the window stays, and so does the
    // setting, and the box shows it.
    screen.window().setFullScreenRefused(true);
    clickOn(box);
    EXPECT_FALSE(KZScreen::isFullScreen());
    EXPECT_FALSE(options.getBool("fullScreen"));
    EXPECT_EQ(box->getState(), 0);
    clickOn(dialog->getOkButton());
    KZPropertySet saved("/save/options.kzs", "");
    // The default of true means only a stored false can give false.
    EXPECT_FALSE(saved.getBoolDefault("fullScreen", true));
}

TEST_F(WOptionWinTest, TheCreditsTakeTheKeysWhileOpen)
{
    openDialog();
    WCreditsWin* credits = dialog->getCredits();
    EXPECT_FALSE(credits->isShown());
    clickOn(dialog->getCreditsButton());
    EXPECT_TRUE(credits->isVisibleInTree());
    // The credits open modally on top of the dialog, so keys go to them first.
    EXPECT_EQ(ws().getTopModal(), credits);
    pressKey(MACKEY_ESCAPE);
    EXPECT_FALSE(credits->isShown());
    EXPECT_TRUE(dialog->isVisibleInTree()) << "the key was the credits'";
    // Enter now goes to the dialog and closes it.
    pressKey(MACKEY_ENTER);
    EXPECT_FALSE(dialog->isShown());
}

} // namespace

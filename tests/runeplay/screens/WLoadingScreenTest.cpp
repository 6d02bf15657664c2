/*
 * Drives a WLoadingScreen through its start-up sequence: the gauge that fills as the resource
 * loader works, the optional splash, the logos on white, and the hand-over to a main menu. SetUp
 * writes each picture as one solid colour into a temporary file tree, so the colour read back at a
 * pixel shows which picture was drawn there. The step, timer and menu factory are static on
 * WLoadingScreen and outlive any one screen, so SetUp and TearDown reset them. Tests call onUpdate
 * with chosen time steps and read getStep to see when each stage ends.
 */
#include "runeplay/screens/WLoadingScreen.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZResourceLoader.h"
#include "kzlib/jt_dirtytiles.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

// Every picture gets its own colour, so one pixel read back is enough to tell which picture covers
// it.
constexpr uint32_t TILE = 0x808080;
constexpr uint32_t GAUGE_FRAME = 0x0000FF;
constexpr uint32_t GAUGE_FILL = 0x00FF00;
constexpr uint32_t SPLASH = 0xFFFF00;
constexpr uint32_t MAKER = 0xFF0000;
constexpr uint32_t PRESENTS = 0x00FFFF;
constexpr uint32_t PUBLISHER = 0xFF00FF;
// 16-bit white read back at 8 bits per component.
constexpr uint32_t WHITE = 0xF8FCF8;

class WLoadingScreenTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // ASSERT stops the test here if the dirty-tile grid cannot be made, before any window is
        // built on it.
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        // The sequence state is static, so without this a test would start at whatever step the
        // last one reached.
        WLoadingScreen::resetSequence();
        WLoadingScreen::setMainMenuFactory(nullptr);
        const TempDir& dir = files.dir();
        // WriteAnim takes a pixel function of (x, y); this one ignores both and gives the same
        // colour everywhere.
        auto solid = [](uint32_t rgb) { return [rgb](int32_t, int32_t) { return SolidPixel(rgb); }; };
        WriteAnim(dir, "res/pics/defaultPadLoading", 64, 64, "", solid(TILE));
        WriteAnim(dir, "res/pics/guiPellanLoading01", 10, 10, "", solid(TILE));
        WriteAnim(dir, "res/pics/guiPellanLoading02", 10, 10, "", solid(TILE));
        // The three frame pieces are each 10 wide. The fill's start at 10 past the frame's left
        // edge, and its width of 250 inside a 270 frame, follow from that.
        for (const char* piece : {"guiStaminaGaugeL", "guiStaminaGaugeMid", "guiStaminaGaugeR"})
            WriteAnim(dir, std::string("res/pics/") + piece, 10, 26, "", solid(GAUGE_FRAME));
        // One pixel wide, so that the fill shows its exact width.
        WriteAnim(dir, "res/pics/guiStaminaGauge", 1, 8, "", solid(GAUGE_FILL));
        // pubLogo is the splash. A "pubLogo.kzs" written by a test decides whether it shows and on
        // which background.
        WriteAnim(dir, "res/pics/pubLogo", 300, 120, "", solid(SPLASH));
        WriteAnim(dir, "res/pics/KZLogo", 100, 50, "", solid(MAKER));
        WriteAnim(dir, "res/pics/KZLogoPresent", 60, 20, "", solid(PRESENTS));
        WriteAnim(dir, "res/pics/ZBWLogo", 40, 30, "", solid(PUBLISHER));
    }
    void TearDown() override
    {
        // Destroying the singletons lets the next test start with a window system that has no
        // children and a manager that has no pictures cached.
        KZWindowSystem::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        WLoadingScreen::resetSequence();
        WLoadingScreen::setMainMenuFactory(nullptr);
    }

    // count pictures for the loader to preload, and the loader over them.
    void makeLoader(int count)
    {
        // Each picture is a black 2 by 2 in the one folder the loader scans, so count is the
        // loader's total and sets the steps of the gauge.
        for (int i = 0; i < count; ++i)
            WriteAnim(files.dir(), "res/common/screens/load" + std::to_string(i), 2, 2, "",
                      [](int32_t, int32_t) { return SolidPixel(0); });
        loader = std::make_unique<KZResourceLoader>();
        loader->addFolder("/res/common/screens/");
        loader->addManager(KZAnimDataMgr::getInstance());
        // Loading then moves only when a test calls loadNext, so the gauge's progress is set
        // exactly.
        loader->beginLoading();
    }

    // The loading screen, added to the window system as the start-up does.
    WLoadingScreen* addScreen(KZResourceLoader* withLoader)
    {
        // The window system owns the screen, and the raw pointer stays valid until TearDown
        // destroys the window system.
        auto window = std::make_unique<WLoadingScreen>(withLoader);
        WLoadingScreen* raw = window.get();
        KZWindowSystem::getInstance()->addChild(std::move(window));
        return raw;
    }

    static uint32_t drawnAt(KZWindow& window, int32_t x, int32_t y)
    {
        // The back buffer is cleared to 0 first, so a pixel the screen does not draw reads 0
        // rather than an earlier frame.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        window.draw(KZScreen::getBackBuffer(), nullptr);
        // The shift by 8 puts the value read back in the same form as the colour constants above.
        return TestScreen::drawn(x, y) >> 8;
    }

    // Runs onUpdate until the step changes; the number of calls it took.
    static int callsUntilStepChanges(KZWindow& window, float dt, int limit = 100)
    {
        // The count includes the call that changed the step. For example, with dt 0.25 and a stage
        // that needs more than 1.25 s, it returns 6. It returns -1 if limit calls go by with no
        // change.
        const int step = WLoadingScreen::getStep();
        for (int calls = 1; calls <= limit; ++calls) {
            window.onUpdate(dt);
            if (WLoadingScreen::getStep() != step)
                return calls;
        }
        return -1;
    }

    TestFS files;
    TestScreen screen;
    std::unique_ptr<KZResourceLoader> loader;
};

TEST_F(WLoadingScreenTest, GaugeFillsInProportionToTheResourcesLoaded)
{
    // Seven resources, so each loadNext is worth 250 / 7 pixels of fill.
    makeLoader(7);
    WLoadingScreen* window = addScreen(loader.get());
    // The frame is 270 wide at (193, 280); the fill starts at (203, 289).
    EXPECT_EQ(drawnAt(*window, 193, 280), GAUGE_FRAME);
    // The frame still shows where the fill starts.
    EXPECT_EQ(drawnAt(*window, 203, 290), GAUGE_FRAME) << "nothing loaded yet";

    for (int i = 0; i < 3; ++i)
        loader->loadNext();
    window->onUpdate(0.02f);
    // 3 of 7: 107 pixels.
    EXPECT_EQ(drawnAt(*window, 203, 290), GAUGE_FILL);
    // 250 * 3 / 7 truncates to 107, so columns 203 to 309 are filled and 310 is frame again.
    EXPECT_EQ(drawnAt(*window, 203 + 106, 296), GAUGE_FILL);
    EXPECT_EQ(drawnAt(*window, 203 + 107, 290), GAUGE_FRAME);
    // Away from the gauge, the loading picture shows.
    EXPECT_EQ(drawnAt(*window, 100, 100), TILE);

    while (!loader->isDone())
        loader->loadNext();
    window->onUpdate(0.02f);
    // Once the loader is done the fill is the full 250: 203 to 452.
    EXPECT_EQ(drawnAt(*window, 203 + 249, 290), GAUGE_FILL);
    EXPECT_EQ(drawnAt(*window, 203 + 250, 290), GAUGE_FRAME);
    EXPECT_EQ(WLoadingScreen::getStep(), 1) << "done is seen in the same call";
}

TEST_F(WLoadingScreenTest, LoaderDoneBeforeAnyCountLeavesTheGaugeEmpty)
{
    // No pictures: one loadNext finishes a loader whose total was never above zero.
    makeLoader(0);
    WLoadingScreen* window = addScreen(loader.get());
    loader->loadNext();
    ASSERT_TRUE(loader->isDone());
    window->onUpdate(0.02f);
    EXPECT_EQ(WLoadingScreen::getStep(), 1);
    // With a total of zero the fill stays empty rather than full.
    EXPECT_EQ(drawnAt(*window, 203, 290), GAUGE_FRAME);
    window->onUpdate(0.02f);
    EXPECT_EQ(WLoadingScreen::getStep(), 2);
    // At step 2 nothing is drawn at that point, so the cleared 0 shows through.
    EXPECT_EQ(drawnAt(*window, 100, 100), 0u) << "the loading picture and gauge are hidden";
}

TEST_F(WLoadingScreenTest, WithoutTheSplashTheLogosFollowAtOnce)
{
    // display=0 leaves out the splash, so step 2 ends after one more call.
    files.dir().write("pubLogo.kzs", "display=0;\n");
    makeLoader(0);
    WLoadingScreen* window = addScreen(loader.get());
    loader->loadNext();
    window->onUpdate(0.01f); // step 1
    window->onUpdate(0.01f); // step 2, timer forced to 2.0
    EXPECT_EQ(WLoadingScreen::getStep(), 2);
    window->onUpdate(0.01f);
    // Entering step 3 starts the timer again from zero.
    EXPECT_EQ(WLoadingScreen::getStep(), 3);
    EXPECT_FLOAT_EQ(WLoadingScreen::getTimer(), 0.0f);

    // "KZLogo" centred, "KZLogoPresent" 5 below it, "ZBWLogo" at the bottom left, on white.
    const struct {
        int32_t x, y;
        uint32_t rgb;
    } pixels[] = {
        {270, 215, MAKER},    {369, 264, MAKER},    {269, 215, WHITE}, {370, 264, WHITE},
        {290, 270, PRESENTS}, {349, 289, PRESENTS}, {290, 269, WHITE}, {10, 440, PUBLISHER},
        {49, 469, PUBLISHER}, {10, 470, WHITE},     {9, 440, WHITE},   {0, 0, WHITE},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(drawnAt(*window, p.x, p.y), p.rgb);
    }

    // No main menu made: the sequence waits on the logos.
    WLoadingScreen::setMainMenuFactory([] { return std::unique_ptr<KZWindow>(); });
    for (int i = 0; i < 100; ++i)
        window->onUpdate(0.1f);
    EXPECT_EQ(WLoadingScreen::getStep(), 3);
    EXPECT_FALSE(window->isClosed());
}

TEST_F(WLoadingScreenTest, SplashShowsOnItsColourForMoreThanItsTimeThenGivesWayToTheLogos)
{
    // bg.R 300 keeps its low 8 bits, 44.
    files.dir().write("pubLogo.kzs", "display=1;\nbg.R=300;\nbg.G=0;\nbg.B=0;\n");
    makeLoader(0);
    WLoadingScreen* window = addScreen(loader.get());
    loader->loadNext();
    // The first update takes step 0 to 1 and the second takes it to 2, where the splash starts.
    window->onUpdate(0.25f);
    window->onUpdate(0.25f);
    ASSERT_EQ(WLoadingScreen::getStep(), 2);
    EXPECT_EQ(drawnAt(*window, 0, 0), 0x280000u) << "rgb565(44, 0, 0) read back";
    // The 300 by 120 splash is centred: 170 to 469 and 180 to 299, with the background colour just
    // outside.
    EXPECT_EQ(drawnAt(*window, 170, 180), SPLASH);
    EXPECT_EQ(drawnAt(*window, 469, 299), SPLASH);
    EXPECT_EQ(drawnAt(*window, 169, 180), 0x280000u);

    // 1.25 s exactly is not enough: the step changes on the first call beyond it.
    EXPECT_EQ(callsUntilStepChanges(*window, 0.25f), 6);
    EXPECT_EQ(WLoadingScreen::getStep(), 3);
    // The splash window is only removed when the window system updates; until then it would still
    // cover the logos.
    KZWindowSystem::getInstance()->update(0.0f); // the killed splash goes
    EXPECT_EQ(drawnAt(*window, 170, 180), WHITE);
    EXPECT_EQ(drawnAt(*window, 320, 240), MAKER);
}

TEST_F(WLoadingScreenTest, MainMenuComesInDisabledAndTakesOverAfterTwoSeconds)
{
    files.dir().write("pubLogo.kzs", "display=0;\n");
    // The factory keeps a pointer to the window it makes, so the test can follow it once the
    // window system owns it.
    KZWindow* menu = nullptr;
    WLoadingScreen::setMainMenuFactory([&menu] {
        auto window = std::make_unique<KZWindow>(0, 0, 640, 480);
        menu = window.get();
        return window;
    });
    makeLoader(0);
    WLoadingScreen* window = addScreen(loader.get());
    loader->loadNext();
    // With no splash, three updates reach step 3.
    for (int i = 0; i < 3; ++i)
        window->onUpdate(0.01f);
    ASSERT_EQ(WLoadingScreen::getStep(), 3);

    // The logos also last more than 1.25 s, so the sixth call of 0.25 brings in the menu.
    EXPECT_EQ(callsUntilStepChanges(*window, 0.25f), 6);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(WLoadingScreen::getMainMenu(), menu);
    EXPECT_EQ(menu->getParent(), KZWindowSystem::getInstance());
    // The menu is added to the window system at once but stays disabled while the loading screen
    // still shows.
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(WLoadingScreen::getStep(), 4);

    // Eight calls make exactly 2.0 s, which is not enough; the ninth passes it, closes the screen
    // and enables the menu.
    for (int i = 0; i < 8; ++i) {
        window->onUpdate(0.25f);
        EXPECT_FALSE(window->isClosed()) << "2.0 s is not yet beyond the fade";
        EXPECT_FALSE(menu->isEnabled());
    }
    window->onUpdate(0.25f);
    EXPECT_TRUE(window->isClosed());
    EXPECT_TRUE(menu->isEnabled());
}

TEST_F(WLoadingScreenTest, ALoadingScreenForAGameStartShowsThePictureOnly)
{
    // With no loader the screen is the one shown while a game starts: it never leaves step 0.
    WLoadingScreen* window = addScreen(nullptr);
    for (int i = 0; i < 20; ++i)
        window->onUpdate(0.5f);
    EXPECT_EQ(WLoadingScreen::getStep(), 0);
    // The timer keeps counting, 20 * 0.5 = 10.0, though no step depends on it here.
    EXPECT_FLOAT_EQ(WLoadingScreen::getTimer(), 10.0f);
    EXPECT_EQ(drawnAt(*window, 320, 240), TILE);
    EXPECT_EQ(drawnAt(*window, 203, 290), TILE) << "no gauge";
    // The screen covers the whole 640 by 480 display.
    EXPECT_EQ(window->getWidth(), 640);
    EXPECT_EQ(window->getHeight(), 480);
}

} // namespace

/*
 * Drives the startup sequence behind a loading screen. Each onUpdate grows a gauge from the
 * loader's counts and steps one shared, program-wide state machine. The steps are: wait for the
 * loader, show an optional publisher splash, show the logos, add the main menu disabled, then
 * close and enable it. Each timed step waits on the shared timer, which onUpdate advances and each
 * step resets. A screen made without a loader shows only its picture and never advances the
 * sequence.
 */
#include "runeplay/screens/WLoadingScreen.h"

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZBarSprite.h"
#include "kzlib/KZLevelSprite.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZResourceLoader.h"
#include "kzlib/jt_screen.h"
#include "runeplay/screens/WMainMenuWin.h"
#include "runeplay/sprites/PLoadingSprite.h"

struct WLoadingScreenData {
    PLoadingSprite* loadingPicture = nullptr;
    KZResourceLoader* loader = nullptr;
    int32_t lastCount = 0;
    int32_t gaugeWidth = 0;
    // Created 250 wide; only its width changes, from 0 up to the full gauge.
    KZLevelSprite* gaugeFill = nullptr;
    KZBarSprite* gaugeFrame = nullptr;
    KZAnimSprite* publisherSplash = nullptr;
};

namespace
{

constexpr int32_t GAUGE_WIDTH = 250;
constexpr int32_t GAUGE_MARGIN = 10;
constexpr float LOGO_SECONDS = 1.25f;
constexpr float MENU_FADE_SECONDS = 2.0f;
// Used for the logo fade and again when the menu appears; the menu fade waits MENU_FADE_SECONDS
// before closing.
constexpr float CROSS_FADE_SECONDS = 1.0f;

// The logo sequence runs once per program, whichever loading screen drives it.
struct Sequence {
    int step = 0;
    float timer = 0;
    // Not owned: the window system owns the menu after step 3.
    KZWindow* mainMenu = nullptr;
};
Sequence g_sequence;
// When empty, step 3 builds a WMainMenuWin.
WLoadingScreen::MainMenuFactory g_mainMenuFactory;

// Centres on 320, 240, the middle of the 640 by 480 screen.
KZAnimSprite* addCentred(KZSprite* layer, const char* name, int z)
{
    auto sprite = std::make_unique<KZAnimSprite>(name);
    sprite->show();
    sprite->setPosition(320 - sprite->getWidth() / 2, 240 - sprite->getHeight() / 2);
    return layer->addChild(std::move(sprite), z);
}

} // namespace

WLoadingScreen::WLoadingScreen(KZResourceLoader* loader) : pm(std::make_unique<WLoadingScreenData>())
{
    auto picture = std::make_unique<PLoadingSprite>();
    picture->show();
    pm->loader = loader;
    pm->loadingPicture = getBackLayer()->addChild(std::move(picture), 0);
    show();
    setWidth(640);
    setHeight(480);
    if (!loader)
        return;

    pm->gaugeWidth = GAUGE_WIDTH;
    auto frame = std::make_unique<KZBarSprite>("guiStaminaGauge");
    frame->setWidth(2 * GAUGE_MARGIN + GAUGE_WIDTH);
    // The frame is 2*10+250 = 270 wide, so its left edge is 328-135 = 193.
    frame->setPosition(328 - frame->getWidth() / 2, 280);
    // Made at the full width once; the gauge shows its left part.
    auto fill = std::make_unique<KZLevelSprite>("guiStaminaGauge", GAUGE_WIDTH, 1);
    fill->setWidth(0);
    fill->setPosition(frame->getX() + 10, frame->getY() + 9);
    frame->show();
    fill->show();
    pm->gaugeFrame = getBackLayer()->addChild(std::move(frame), 1);
    pm->gaugeFill = getBackLayer()->addChild(std::move(fill), 2);
}

WLoadingScreen::~WLoadingScreen() = default;

void WLoadingScreen::onUpdate(float dt)
{
    // The timer runs even without a loader, but only the steps below read it.
    g_sequence.timer += dt;
    KZResourceLoader* loader = pm->loader;
    if (!loader)
        return;

    const int32_t loaded = loader->getLoadedCount();
    if (loaded != pm->lastCount) {
        const int32_t total = loader->getTotalCount();
        // Width grows in proportion to the load: 30 of 120 gives 30*250/120 = 62. A total of 0
        // leaves the gauge as it is.
        if (total > 0)
            pm->gaugeFill->setWidth(loaded * pm->gaugeWidth / total);
        pm->lastCount = loaded;
    }

    KZSprite* back = getBackLayer();
    // Noticing the end of loading takes one update, and the splash follows on the next.
    if (g_sequence.step == 0 && loader->isDone()) {
        g_sequence.step = 1;
    } else if (g_sequence.step == 1) {
        pm->loadingPicture->hide();
        pm->gaugeFill->hide();
        pm->gaugeFrame->hide();
        KZPropertySet splash("/pubLogo.kzs", "");
        if (!splash.getBool("display")) {
            // A timer of 2.0 already exceeds LOGO_SECONDS, so without a splash step 2 runs on the
            // next update.
            g_sequence.timer = 2.0f;
        } else {
            back->setFillColor(
                packRGB565(splash.getInt("bg.R") & 0xFF, splash.getInt("bg.G") & 0xFF, splash.getInt("bg.B") & 0xFF));
            back->setFillEnabled(1);
            pm->publisherSplash = addCentred(back, "pubLogo", 0);
            g_sequence.timer = 0;
        }
        g_sequence.step = 2;
    } else if (g_sequence.step == 2 && g_sequence.timer > LOGO_SECONDS) {
        back->setFillColor(packRGB565(255, 255, 255));
        back->setFillEnabled(1);
        if (pm->publisherSplash) {
            pm->publisherSplash->kill();
            pm->publisherSplash = nullptr;
        }
        KZAnimSprite* maker = addCentred(back, "KZLogo", 0);

        auto presents = std::make_unique<KZAnimSprite>("KZLogoPresent");
        presents->show();
        presents->setPosition(320 - presents->getWidth() / 2, maker->getY() + maker->getHeight() + 5);
        back->addChild(std::move(presents), 3);

        auto publisher = std::make_unique<KZAnimSprite>("ZBWLogo");
        publisher->show();
        // Sits 10 px from the left and bottom edges of the 480-high screen.
        publisher->setPosition(10, 470 - publisher->getHeight());
        back->addChild(std::move(publisher), 3);

        KZScreen::beginTransition(CROSS_FADE_SECONDS);
        g_sequence.step = 3;
        g_sequence.timer = 0;
    } else if (g_sequence.step == 3 && g_sequence.timer > LOGO_SECONDS) {
        std::unique_ptr<KZWindow> menu = g_mainMenuFactory ? g_mainMenuFactory() : std::make_unique<WMainMenuWin>();
        // A factory returning null leaves the step at 3, so it is called again on the next update.
        if (!menu)
            return;
        g_sequence.mainMenu = menu.get();
        KZWindowSystem::getInstance()->addChild(std::move(menu));
        // Disabled so the menu takes no input while it fades in over this screen.
        g_sequence.mainMenu->disable();
        KZScreen::beginTransition(CROSS_FADE_SECONDS);
        g_sequence.timer = 0;
        g_sequence.step = 4;
    } else if (g_sequence.step == 4 && g_sequence.timer > MENU_FADE_SECONDS) {
        // Step 4 stays set after closing, so the sequence runs only once until resetSequence.
        close();
        if (g_sequence.mainMenu)
            g_sequence.mainMenu->enable();
    }
}

void WLoadingScreen::setMainMenuFactory(MainMenuFactory factory)
{
    g_mainMenuFactory = std::move(factory);
}

int WLoadingScreen::getStep()
{
    return g_sequence.step;
}

float WLoadingScreen::getTimer()
{
    return g_sequence.timer;
}

KZWindow* WLoadingScreen::getMainMenu()
{
    return g_sequence.mainMenu;
}

void WLoadingScreen::resetSequence()
{
    // Back to step 0 with no menu, so a new loading screen runs the whole sequence again.
    g_sequence = Sequence{};
}

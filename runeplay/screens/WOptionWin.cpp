/*
 * Builds the options dialog on a pad sprite whose size becomes the dialog's. build places every
 * control in absolute coordinates taken from the dialog's position and size. loadValues fills the
 * controls from g_options at build time and at each showing of the dialog. Slider changes go at
 * once to the sound groups and the option set, and a changed effects volume plays a test sound on
 * the next mouse release. The check box switches the display mode, "ok" saves the settings and
 * hides the dialog, and the credits button opens the credits window.
 */
#include "runeplay/screens/WOptionWin.h"

#include <string>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZSound.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/screens/WCreditsWin.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WButtonTriState.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WSliderWin.h"

namespace
{

// Fetched in build and released by name in the destructor.
constexpr const char* TEST_SOUND = "wincat";
constexpr const char* LABEL_FONT = "txtDefaultPad";
// The sliders' range, and the volume used when there is no option set.
constexpr int32_t VOLUME_MAX = 1000;
// Group indices passed to the sound manager's setGroupVolume.
constexpr int32_t SOUND_GROUP_EFFECTS = 0;
constexpr int32_t SOUND_GROUP_MUSIC = 1;

// For example anchor 4 over a width of 800 gives 400; the constructor subtracts half the pad's
// width from it, so the pad is centred at 400.
int32_t AnchorOffset(int32_t anchor, int32_t length)
{
    switch (anchor) {
    case 4:
    case 8:
        return length / 2;
    case 6:
    case 9:
        return length;
    default:
        return 0;
    }
}

// The pad is shown as soon as it is made; both constructors take the dialog's size from it.
std::unique_ptr<PDefaultPadSprite> MakePad()
{
    auto pad = std::make_unique<PDefaultPadSprite>(4, 3);
    pad->show();
    return pad;
}

} // namespace

// Non-owning pointers to the dialog's children and sprites, apart from testSound.
struct WOptionWinData {
    explicit WOptionWinData(WOptionWin* o) : owner(o) {}

    void loadValues();
    void switchDisplay(bool fullScreen);

    WOptionWin* owner;
    PDefaultPadSprite* pad = nullptr;
    WButtonBarWin* okButton = nullptr;
    KZTextSprite* title = nullptr;
    KZAnimSprite* divider = nullptr;
    WSliderWin* musicSlider = nullptr;
    WSliderWin* effectsSlider = nullptr;
    WButtonTriState* fullScreenBox = nullptr;
    // Held from the sound manager while the dialog exists.
    KZSound* testSound = nullptr;
    // Set by an effects change and cleared by the next mouse release or by loadValues.
    int32_t testSoundDue = 0;
    // The effects volume last applied: only a change of it calls for the
    // test sound, not the value change that loading the values posts.
    int32_t appliedEffects = -1;
    WButtonWin* creditsButton = nullptr;
    WCreditsWin* credits = nullptr;
};

// With no option set, both volumes go to 1000 and the display to window mode.
void WOptionWinData::loadValues()
{
    testSoundDue = 0;
    const int32_t effects = g_options ? GameOptionVolume(*g_options, "sfxVolume") : VOLUME_MAX;
    // Set before the sliders so the change loading posts matches it: a stored 600 sets
    // appliedEffects to 600, the slider posts 600, and no test sound is armed.
    appliedEffects = effects;
    // Both post a value change, taken like a drag: the volumes follow.
    musicSlider->setValue(g_options ? GameOptionVolume(*g_options, "musicVolume") : VOLUME_MAX);
    effectsSlider->setValue(effects);
    const bool fullScreen = g_options && g_options->getBoolDefault("fullScreen", false);
    fullScreenBox->setState(fullScreen ? 1 : 0);
}

// Asking for the mode already in use does nothing. A failed switch is only logged, and the code
// goes on with whatever mode the screen is in.
void WOptionWinData::switchDisplay(bool fullScreen)
{
    if (fullScreen == KZScreen::isFullScreen())
        return;
    if (!KZScreen::toggleFullScreen())
        KZLog::warning(__LINE__, __FILE__, "The display could not be switched to %s",
                       fullScreen ? "full screen" : "a window");
    // Every tile is marked for redrawing after the mode switch.
    KZDirtyTiles::markAll();
    // What is stored and shown is the mode reached, not the one asked for.
    const bool reached = KZScreen::isFullScreen();
    if (g_options)
        g_options->setBool("fullScreen", reached);
    fullScreenBox->setState(reached ? 1 : 0);
}

// The position is set before build, which reads it through getX and getY.
WOptionWin::WOptionWin(int32_t x, int32_t y) : pm(std::make_unique<WOptionWinData>(this))
{
    pm->pad = getBackLayer()->addChild(MakePad(), 0);
    setWidth(pm->pad->getWidth());
    setHeight(pm->pad->getHeight());
    setPosition(x, y);
    build();
}

WOptionWin::WOptionWin(int32_t horizontalAnchor, int32_t verticalAnchor, int32_t width, int32_t height)
    : pm(std::make_unique<WOptionWinData>(this))
{
    pm->pad = getBackLayer()->addChild(MakePad(), 0);
    setWidth(pm->pad->getWidth());
    setHeight(pm->pad->getHeight());
    // The pad's centre goes on the anchored point; for an unlisted anchor that point is 0, so the
    // pad is centred on the area's start.
    setPosition(AnchorOffset(horizontalAnchor, width) - pm->pad->getWidth() / 2,
                AnchorOffset(verticalAnchor, height) - pm->pad->getHeight() / 2);
    build();
}

// Every child is placed from dx and dy, so the dialog's position must be final before this runs.
// For example, with a height of 300 the music slider sits at dy + 86 and the effects slider 56
// below it.
void WOptionWin::build()
{
    const int32_t dx = getX();
    const int32_t dy = getY();
    const int32_t dw = getWidth();
    const int32_t dh = getHeight();
    const int32_t padW = pm->pad->getWidth();
    const int32_t padH = pm->pad->getHeight();

    auto ok = std::make_unique<WButtonBarWin>("buttonBarSmall", "txtButtonSmallStill", 70);
    ok->setStateLook("buttonBarSmall", "txtButtonSmallOver", WButtonBarWin::BAR_LOOK_OVER, 0);
    ok->setStateLook("buttonBarSmall", "txtButtonSmallStill", WButtonBarWin::BAR_LOOK_PRESSED, 0);
    ok->setLabel("ok", WButtonBarWin::BAR_LOOK_NORMAL);
    ok->refreshLabels();
    pm->okButton = ok.get();
    addChild(std::move(ok));
    // The ok button goes 25 right-side pixels in from the pad's edge and at four fifths of its
    // height.
    pm->okButton->setPosition(dx + padW - pm->okButton->getWidth() - 25, dy + padH * 4 / 5 - 5);
    pm->okButton->setFollowParentMove(true);
    pm->okButton->setSelectedLook(false);

    auto title = std::make_unique<KZTextSprite>("txtDefaultPadHead");
    title->setText("Options");
    title->show();
    pm->title = getBackLayer()->addChild(std::move(title), 1);
    pm->title->setPosition(dx + dw / 2 - pm->title->getWidth() / 2, dy + dh / 10);

    auto divider = std::make_unique<KZAnimSprite>("defaultPadProfileLine");
    divider->show();
    pm->divider = getBackLayer()->addChild(std::move(divider), 1);
    pm->divider->setPosition(dx + padW / 2 - pm->divider->getWidth() / 2, dy + padH * 4 / 20 + 4);

    const int32_t labelX = dx + dw / 8;

    auto music = std::make_unique<WSliderWin>("guiOptionBTLine", VOLUME_MAX);
    pm->musicSlider = music.get();
    addChild(std::move(music));
    pm->musicSlider->setPosition(dx + dw * 4 / 6 - pm->musicSlider->getWidth() / 2, dy + dh * 3 / 10 - 4);
    pm->musicSlider->setLabel(LABEL_FONT, labelX, pm->musicSlider->getY(), "music");
    pm->musicSlider->setKnob("guiOptionBTVolume");

    auto effects = std::make_unique<WSliderWin>("guiOptionBTLine", VOLUME_MAX);
    pm->effectsSlider = effects.get();
    addChild(std::move(effects));
    pm->effectsSlider->setPosition(pm->musicSlider->getX(), pm->musicSlider->getY() + dh / 5 - 4);
    pm->effectsSlider->setLabel(LABEL_FONT, labelX, pm->effectsSlider->getY(), "sfx");
    pm->effectsSlider->setKnob("guiOptionBTSFX");

    auto box = std::make_unique<WButtonTriState>("guiOptionCheckBox01", "guiOptionCheckBox02", "guiOptionCheckBox01");
    pm->fullScreenBox = box.get();
    addChild(std::move(box));
    pm->fullScreenBox->setPosition(dx + dw / 4 + 5, pm->effectsSlider->getY() + dh / 5 - 5);
    // Only states 0 and 1 are enabled; 0 is a placeholder until loadValues sets the stored mode.
    pm->fullScreenBox->enableState(0);
    pm->fullScreenBox->enableState(1);
    pm->fullScreenBox->setState(0);
    pm->fullScreenBox->setLabel(LABEL_FONT, pm->fullScreenBox->getX() + pm->fullScreenBox->getWidth() + 10,
                                pm->fullScreenBox->getY() - 2, "full screen");
    pm->fullScreenBox->setToggleMode();

    auto creditsButton = std::make_unique<WButtonWin>("optionCreditsBtStill", 0, "");
    creditsButton->setStateImage("optionCreditsBtOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    creditsButton->setStateImage("optionCreditsBtStill", WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    creditsButton->fitToImage();
    pm->creditsButton = creditsButton.get();
    addChild(std::move(creditsButton));
    pm->creditsButton->setPosition(labelX - 2, dy + dh - 53);
    pm->creditsButton->setIconFollowParent(true);

    auto credits = std::make_unique<WCreditsWin>();
    pm->credits = credits.get();
    addChild(std::move(credits));

    // The sound may be null; onLeftMouseUp checks for that before playing it.
    pm->testSound = KZSoundMgr::getInstance()->getByName(TEST_SOUND);
    // Must come last, because it sets the sliders and the check box made above.
    pm->loadValues();
}

WOptionWin::~WOptionWin()
{
    KZSoundMgr::getInstance()->release(TEST_SOUND);
}

WSliderWin* WOptionWin::getMusicSlider() const
{
    return pm->musicSlider;
}

WSliderWin* WOptionWin::getEffectsSlider() const
{
    return pm->effectsSlider;
}

WButtonTriState* WOptionWin::getFullScreenBox() const
{
    return pm->fullScreenBox;
}

WButtonBarWin* WOptionWin::getOkButton() const
{
    return pm->okButton;
}

WButtonWin* WOptionWin::getCreditsButton() const
{
    return pm->creditsButton;
}

WCreditsWin* WOptionWin::getCredits() const
{
    return pm->credits;
}

// Shows of child windows also reach here; only the dialog's own showing reloads the values.
void WOptionWin::onShown(int32_t source)
{
    if (source == getId())
        pm->loadValues();
}

// Both volumes take effect and are stored on every change; only an effects value that differs from
// the last one applied arms the test sound.
void WOptionWin::onValueChanged(int32_t source)
{
    KZSoundMgr* sound = KZSoundMgr::getInstance();
    if (source == pm->effectsSlider->getId()) {
        const int32_t volume = pm->effectsSlider->getValue();
        sound->setGroupVolume(SOUND_GROUP_EFFECTS, volume);
        if (g_options)
            g_options->setInt("sfxVolume", volume);
        if (volume != pm->appliedEffects)
            pm->testSoundDue = 1;
        pm->appliedEffects = volume;
    } else if (source == pm->musicSlider->getId()) {
        const int32_t volume = pm->musicSlider->getValue();
        sound->setGroupVolume(SOUND_GROUP_MUSIC, volume);
        if (g_options)
            g_options->setInt("musicVolume", volume);
    }
}

void WOptionWin::onClick(int32_t source)
{
    if (source == pm->fullScreenBox->getId()) {
        // The box's state is read after the click has toggled it, so 1 asks for full screen.
        pm->switchDisplay(pm->fullScreenBox->getState() == 1);
    } else if (source == pm->okButton->getId()) {
        // The settings are saved before the dialog hides.
        GameSaveSettings();
        hide();
    } else if (source == pm->creditsButton->getId()) {
        pm->credits->open();
    }
}

// The sound plays on release, not during the drag, so a whole drag sounds once, and a release with
// no new effects volume plays nothing.
void WOptionWin::onLeftMouseUp(int32_t, int32_t, int32_t)
{
    if (!pm->testSoundDue)
        return;
    if (pm->testSound)
        pm->testSound->play();
    pm->testSoundDue = 0;
}

void WOptionWin::onKeyDown(int32_t target, int32_t keyCode)
{
    // Keys inside the credits window are left to it, and keys outside the dialog are ignored.
    if (pm->credits->containsId(target) || !containsId(target))
        return;
    if (keyCode == KZKEY_ENTER || keyCode == KZKEY_ESCAPE)
        hide();
}

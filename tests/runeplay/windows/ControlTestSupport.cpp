/*
 * Builds the world the control tests run in. SetUp clears the sound, font and anim manager
 * singletons, creates the dirty-tile grid, writes the constants, fonts and solid images into the
 * test folder, then resets input and the window system and attaches an OwnerWindow. The input
 * helpers each put one platform message into KZInput's queue, and pump drains that queue into the
 * window system and processes it, so a helper's effects are done by the time it returns.
 * OwnerWindow records the source id of each callback so tests can assert on them. TearDown
 * destroys the same singletons and unhooks g_const before freeing the constants.
 */
#include "tests/runeplay/windows/ControlTestSupport.h"

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_dirtytiles.h"
#include "tests/support/MonoFont.h"
#include "tests/support/SpriteFixtures.h"

// SetUp writes each name as a PIECE_SIZE square of its colour, so a test can tell which piece was
// drawn where by the colour alone.
const std::vector<std::pair<std::string, uint32_t>> PAD_PIECE_COLOURS = {
    {"defaultPadBGTopL", COLOUR_RED},       {"defaultPadBGBottomL", COLOUR_GREEN},
    {"defaultPadBGTopR", COLOUR_BLUE},      {"defaultPadBGBottomR", COLOUR_YELLOW},
    {"defaultPadBGTopMid", COLOUR_MAGENTA}, {"defaultPadBGBBottomMid", COLOUR_CYAN},
    {"defaultPadBGMidL", COLOUR_GREY},      {"defaultPadBGMidR", COLOUR_MAROON},
    {"defaultPadBGMidMid", COLOUR_NAVY},
};

// The source is recorded before the hook runs, so a whenClicked hook already sees this click in
// clicks.
void OwnerWindow::onClick(int32_t source)
{
    clicks.push_back(source);
    if (whenClicked)
        whenClicked();
}

void OwnerWindow::onValueChanged(int32_t source)
{
    valueChanges.push_back(source);
}

void OwnerWindow::onTextChanged(int32_t source)
{
    textChanges.push_back(source);
}

// Both arguments are ignored; the handler only triggers the optional hook.
void OwnerWindow::onKeyDown(int32_t, int32_t)
{
    if (whenKeyDown)
        whenKeyDown();
}

// The order matters: managers are destroyed before files are written, and input is reset before
// the window system is recreated and the owner attached.
void ControlTest::SetUp()
{
    // Managers left by an earlier test index its files, not this test's.
    KZSoundMgr::destroyInstance();
    KZFontMgr::destroyInstance();
    KZAnimDataMgr::destroyInstance();
    // A failed ASSERT here returns from SetUp at once, so nothing below runs on a grid that wasn't
    // created.
    ASSERT_TRUE(KZDirtyTiles::create(20, 15));
    setConstants("fullAlpha=255;\nfadeAlpha=160;\nwordBarCount=10;\n");

    // Every font gets the same metrics, so text width is always GLYPH_WIDTH times the character
    // count.
    for (const char* font : {"txtScore", "txtButtonSmallStill", "txtButtonSmallOver", "txtDefaultPad", "arial",
                             "txtEarth", "txtSwamp", "txtOcean", "txtCrystal", "txtSky", "txtFire", "txtMessageBox"})
        WriteMonoFont(files.dir(), font, GLYPH_WIDTH, LINE_HEIGHT);
    for (const auto& [name, colour] : PAD_PIECE_COLOURS)
        writeImage(name, PIECE_SIZE, PIECE_SIZE, colour);

    // Item button looks.
    writeImage("iconHammerStill", 44, 40, COLOUR_GREEN, 2);
    writeImage("iconHammerDisable", 44, 40, COLOUR_GREY);
    writeImage("iconHammerOver", 44, 40, COLOUR_YELLOW);
    writeImage("iconHammerHit", 44, 40, COLOUR_RED);
    writeImage("iconSubmitStill", 28, 28, COLOUR_BLUE);
    writeImage("guiMapLocked", 16, 16, COLOUR_MAGENTA);
    // Bar buttons.
    writeImage("buttonBarSmallL", 8, 20, COLOUR_RED);
    writeImage("buttonBarSmallMid", 8, 20, COLOUR_GREEN);
    writeImage("buttonBarSmallR", 8, 20, COLOUR_BLUE);
    // Letter pad: 26 frames of 22 x 26 per look.
    writeImage("newPadRightClick", 226, 94, COLOUR_GREY);
    // writeImage multiplies the width by the frame count, so 26 frames of 22 x 26 become one 572 x
    // 26 strip.
    writeImage("rightClickMiniTileDisable", 22, 26, COLOUR_MAROON, 26);
    writeImage("rightClickMiniMagicTile", 22, 26, COLOUR_MAGENTA, 26);
    writeImage("rightClickMiniTile", 22, 26, COLOUR_GREEN, 26);
    // Sub-level tiles.
    const uint32_t themeColours[] = {COLOUR_GREEN, COLOUR_CYAN, COLOUR_BLUE, COLOUR_MAGENTA, COLOUR_YELLOW, COLOUR_RED};
    // Writes emptyTile00 to emptyTile05, each three 26-wide frames in one 78 x 32 strip, in the
    // matching entry of themeColours.
    for (int theme = 0; theme < 6; ++theme)
        writeImage("emptyTile0" + std::to_string(theme), 26, 32, themeColours[theme], 3);
    writeImage("guiMapTileInactive", 26, 32, COLOUR_GREY);
    writeImage("guiMapIconStar", 10, 10, COLOUR_YELLOW);
    writeImage("iconIdentifiedMarker", 20, 20, COLOUR_RED);
    // Three-state buttons.
    writeImage("guiOptionCheckBox01", 20, 20, COLOUR_GREY);
    writeImage("guiOptionCheckBox02", 20, 20, COLOUR_GREEN);
    writeImage("buttonPot1MapStill", 40, 30, COLOUR_BLUE);
    writeImage("buttonPot1MapOver", 40, 30, COLOUR_CYAN);
    writeImage("buttonPot1MapDisable", 40, 30, COLOUR_GREY);
    writeImage("buttonPot1MapGrow", 40, 30, COLOUR_YELLOW);
    // Slider, text box, word button.
    writeImage("sliderTrack", 200, 10, COLOUR_GREY);
    writeImage("sliderKnob", 10, 20, COLOUR_RED);
    writeImage("defaultPadEnterName", 120, 24, COLOUR_GREY);
    writeImage("wordMarker", 8, 8, COLOUR_RED);

    KZInput::reset();
    KZInput::init();
    KZInput::enable();
    // Drops any window tree left by an earlier test before the mouse is placed and the owner
    // attached.
    KZSingleton<KZWindowSystem>::destroyInstance();
    // Away from where new controls are made (0, 0) before they are placed.
    ws().setMousePosition(639, 479);
    // The raw pointer is taken before the move hands the window to the window system; owner is
    // only a non-owning handle.
    auto window = std::make_unique<OwnerWindow>();
    owner = window.get();
    ws().addChild(std::move(window));
    // Processes the attach so the owner is live in the tree before the test body runs.
    ws().processMessages();
}

void ControlTest::TearDown()
{
    KZSingleton<KZWindowSystem>::destroyInstance();
    KZInput::reset();
    KZSoundMgr::destroyInstance();
    KZFontMgr::destroyInstance();
    KZAnimDataMgr::destroyInstance();
    // g_const is cleared before the constants it points at are freed, so it never dangles.
    g_const = nullptr;
    constants.reset();
}

void ControlTest::setConstants(const std::string& text)
{
    // The file is written before the SConstants is built, so the new object sees this text; the
    // previous object is replaced and g_const repointed.
    files.dir().write("res/const/constants.kzc", text);
    constants = std::make_unique<SConstants>();
    g_const = constants.get();
}

void ControlTest::writeImage(const std::string& name, int32_t width, int32_t height, uint32_t rgb, int32_t frames)
{
    // The frames sit side by side: width 44 with frames 2 gives an 88-pixel-wide strip with
    // frameCount=2. SolidPixel gives every pixel the same colour.
    WriteAnim(files.dir(), "res/anim/" + name, width * frames, height, "frameCount=" + std::to_string(frames) + ";\n",
              [rgb](int32_t, int32_t) { return SolidPixel(rgb); });
}

namespace
{

int32_t MouseParam(int32_t x, int32_t y)
{
    // Packs y into the high 16 bits and x into the low 16: (639, 479) becomes 479 * 65536 + 639 =
    // 31392383. x is masked, so a negative x cannot spill into y.
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

} // namespace

void ControlTest::moveTo(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, MouseParam(x, y));
    pump();
}

void ControlTest::press(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_LBUTTONDOWN, 0, MouseParam(x, y));
    pump();
}

void ControlTest::release(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_LBUTTONUP, 0, MouseParam(x, y));
    pump();
}

// The move comes first, so hover is settled on the target before the press and release land on the
// same point.
void ControlTest::click(int32_t x, int32_t y)
{
    moveTo(x, y);
    press(x, y);
    release(x, y);
}

void ControlTest::keyDown(uint32_t platformKey)
{
    // The platform key code travels in the wParam slot and lParam is zero; typeChar sends the
    // character the same way.
    KZInput::handleMessage(nullptr, WM_KEYDOWN, platformKey, 0);
    pump();
}

void ControlTest::keyUp(uint32_t platformKey)
{
    KZInput::handleMessage(nullptr, WM_KEYUP, platformKey, 0);
    pump();
}

void ControlTest::typeChar(uint32_t character)
{
    KZInput::handleMessage(nullptr, WM_CHAR, character, 0);
    pump();
}

void ControlTest::pump()
{
    KZInputEvent event;
    // Every queued event is posted before the single processMessages pass, so one helper call is
    // handled as a whole.
    while (KZInput::popEvent(event))
        ws().postInputMessage(event);
    ws().processMessages();
}

void ControlTest::frame(float dt)
{
    // Advances the window tree by dt, then handles any messages the update posted.
    ws().update(dt);
    ws().processMessages();
}

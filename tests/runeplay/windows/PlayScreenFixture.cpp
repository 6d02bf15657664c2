#include "tests/runeplay/windows/PlayScreenFixture.h"

#include "kzlib/KZInput.h"
#include "kzlib/KZSurface.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PTileSprite.h"
#include "tests/runeplay/windows/ScreenReference.h"
#include "tests/support/MonoFont.h"
#include "tests/support/SpriteFixtures.h"

namespace playtest
{

namespace
{

using gametest::FakeState;

const char* Layout()
{
    // The positions must stay in step with the header's constants: wordBarPosX/Y 200, 250 are
    // RACK_X/RACK_Y, and slideBarX/Y/BoundWidth/MinWidth are the SLIDER_ values. drag's 0.3-second
    // hold is chosen against clickTime=0.25.
    return "wordBarPosX=200;\nwordBarPosY=250;\nclickTime=0.25;\n"
           "slideBarX=150;\nslideBarY=226;\nslideBarBoundWidth=300;\nslideBarMinWidth=40;\n"
           "magicPadSelectX=14;\nmagicPadSelectY=8;\nmagicPadSelectWidth=22;\nmagicPadSelectHeight=26;\n"
           "magicPadNumRowChar=3;\nmagicPadNumColumChar=9;\n"
           "shuffleButtonPosX=400;\nshuffleButtonPosY=250;\nshuffleButtonPosWidth=28;\nshuffleButtonPosHeight=28;\n"
           "hammerButtonPosX=130;\nhammerButtonPosY=4;\nhammerButtonPosWidth=44;\nhammerButtonPosHeight=40;\n"
           "hammerButtonPaintX=130;\nhammerButtonPaintY=4;\nhammerButtonNumX=156;\nhammerButtonNumY=32;\n"
           "clearButtonPosX=180;\nclearButtonPosY=4;\nclearButtonPosWidth=44;\nclearButtonPosHeight=40;\n"
           "clearButtonPaintX=180;\nclearButtonPaintY=4;\nclearButtonNumX=206;\nclearButtonNumY=32;\n"
           "magicTileButtonPosX=230;\nmagicTileButtonPosY=4;\nmagicTileButtonPosWidth=44;\n"
           "magicTileButtonPosHeight=40;\nmagicTileButtonPaintX=230;\nmagicTileButtonPaintY=4;\n"
           "magicTileButtonNumX=256;\nmagicTileButtonNumY=32;\n"
           "hintButtonPosX=280;\nhintButtonPosY=4;\nhintButtonPosWidth=44;\nhintButtonPosHeight=40;\n"
           "hintButtonPaintX=280;\nhintButtonPaintY=4;\nhintButtonNumX=306;\nhintButtonNumY=32;\n"
           "submitButtonPosX=508;\nsubmitButtonPosY=49;\nsubmitButtonPosWidth=28;\nsubmitButtonPosHeight=28;\n"
           "submitButtonPaintX=508;\nsubmitButtonPaintY=49;\n"
           "leftPadBookPosX=14;\nleftPadBookPosY=360;\nleftPadBookPosWidth=100;\nleftPadBookPosHeight=80;\n"
           "leftPadBookPaintX=14;\nleftPadBookPaintY=360;\n";
}

// The width is per frame; SetUp writes width * frames as one strip, so rightClickMiniTile is 22 *
// 26 = 572 pixels wide.
struct Picture {
    const char* name;
    int32_t width;
    int32_t height;
    uint32_t rgb;
    int32_t frames;
};

// Every picture of the play screen, each in a colour of its own.
const Picture PICTURES[] = {
    {"gameUIBG", 640, 480, 0x203040, 1},
    {"frameTop", 480, 8, 0x806040, 1},
    {"frameBottom", 480, 8, 0x806040, 1},
    {"frameLeft", 8, 360, 0x806040, 1},
    {"frameRight", 8, 360, 0x806040, 1},
    {"iconPointTile", 26, 26, 0xF8FC00, 4},
    {"iconHammer", 40, 40, 0xC0C0C0, 4},
    {"hintIcon", 30, 30, 0x00FCF8, 2},
    {"magicTileUIPopup", 226, 94, 0x400080, 1},
    {"windowHiLightMagicTile", 22, 26, 0xF800F8, 1},
    {"newPadRightClick", 226, 94, 0x808080, 1},
    {"rightClickMiniTile", 22, 26, 0x00FC00, 26},
    {"rightClickMiniMagicTile", 22, 26, 0xF800F8, 26},
    {"rightClickMiniTileDisable", 22, 26, 0x800000, 26},
    {"padRightClickSubmited", 90, 60, 0x606060, 1},
    {"rackClearStill", 28, 28, 0x0000F8, 1},
    {"rackClearDisable", 28, 28, 0x404040, 1},
    {"rackHammerStill", 30, 30, 0xC0C0C0, 1},
    {"rackHammerDisable", 30, 30, 0x404040, 1},
    {"rackHintStill", 30, 30, 0x00FCF8, 1},
    {"rackHintDisable", 30, 30, 0x404040, 1},
    {"tabSliceIdle", 30, 10, 0xF88000, 1},
    {"guiFrameSlideBarL", 4, 8, 0xF8F8F8, 1},
    {"guiFrameSlideBarMid", 4, 8, 0xF8F8F8, 1},
    {"guiFrameSlideBarR", 4, 8, 0xF8F8F8, 1},
    {"iconShuffleStill", 28, 28, 0x00A000, 1},
    {"iconHammerStill", 44, 40, 0xC0C0C0, 1},
    {"iconHammerDisable", 44, 40, 0x404040, 1},
    {"iconClearStill", 44, 40, 0x0000F8, 1},
    {"iconClearDisable", 44, 40, 0x404040, 1},
    {"iconMagicTileStill", 44, 40, 0xF800F8, 1},
    {"iconMagicTileDisable", 44, 40, 0x404040, 1},
    {"iconHintStill", 44, 40, 0x00FCF8, 1},
    {"iconHintDisable", 44, 40, 0x404040, 1},
    {"iconSubmitStill", 28, 28, 0xF80000, 1},
    {"leftPadDicBook", 100, 80, 0x804000, 1},
    {"leftPadMenuBTStill", 40, 20, 0x008080, 1},
    {"guiMapLocked", 16, 16, 0xF8FC00, 1},
    {"wordBarTileEmpty", 26, 26, 0xE0C080, 1},
    {"greenTileEmpty", 26, 26, 0x00C000, 1},
    {"magicTileEmpty", 26, 26, 0xA000A0, 1},
    {"magicTileStar", 26, 26, 0xA000A0, 1},
    {"tileGreenMagicTile", 26, 26, 0x00C0A0, 1},
};

// Platform key of an engine key code, through the engine's own table.
uint32_t PlatformKey(int32_t key)
{
    // This is a reverse lookup through translateKey over platform codes 0 to 0x7F, and the first
    // code that maps to the key wins.
    for (uint32_t code = 0; code < 0x80; ++code) {
        if (KZInput::translateKey(code) == key)
            return code;
    }
    // ADD_FAILURE is non-fatal, so the test goes on with 0xFF, a code outside the range searched
    // above.
    ADD_FAILURE() << "no platform key for " << key;
    return 0xFF;
}

int32_t MouseParam(int32_t x, int32_t y)
{
    // y goes in the high half and x in the low half, as in the control tests: (600, 300) becomes
    // 300 * 65536 + 600.
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

} // namespace

std::string WideMapSource(int32_t columns)
{
    // Each of the six base rows is 12 characters, and columns - 12 dots of water are added to
    // every grid and mark row. For 20 columns each row gets 8 dots; for 12 the rows stay as
    // written.
    const std::string pad(static_cast<size_t>(columns - 12), '.');
    // Island A fills columns 0 to 3 and island B columns 8 to 11 on rows 1 to 3. The marks put s
    // at (5, 1), b at (3, 3) and e at (11, 3).
    const char* grid[] = {"............", "AAAA....BBBB", "AAAA....BBBB",
                          "AAAA....BBBB", "............", "............"};
    const char* marks[] = {"............", ".....s......", "............",
                           "...b.......e", "............", "............"};
    std::string source = "world ice\nobjective exit\ngrid\n";
    for (const char* row : grid)
        source += row + pad + "\n";
    source += "end\nmarks\n";
    for (const char* row : marks)
        source += row + pad + "\n";
    source += "end\nisland A goal=b\nisland B goal=e\nentity s decor start\nentity b begin 1\nentity e end 1\n";
    return source;
}

void PlayScreenTest::SetUp()
{
    // Set first, so the layout is in place when GameTest::SetUp runs.
    extraConstants = Layout();
    GameTest::SetUp();
    // Each picture becomes a strip of frames in its own colour under res/anim/.
    for (const Picture& p : PICTURES) {
        const uint32_t rgb = p.rgb;
        WriteAnim(files.dir(), std::string("res/anim/") + p.name, p.width * p.frames, p.height,
                  "frameCount=" + std::to_string(p.frames) + ";\n",
                  [rgb](int32_t, int32_t) { return SolidPixel(rgb); });
    }
    // All fonts use 6 x 12 glyphs in black, the same width as the control tests' GLYPH_WIDTH.
    for (const char* font : {"txtScore", "txtDictionary", "txtScoreRightClick", "txtMessageBox", "txtRack",
                             "txtMagicTile", "txtGreen", "txtMagicTile02"})
        WriteMonoFont(files.dir(), font, 6, 12, 0x000000);
    // Every tile draws as one 0xFFE0 fill, so pictures don't depend on letter art; TearDown
    // restores the default with nullptr.
    PTileSprite::setTileDrawer([](KZSurface* target, int32_t, int32_t, char, int32_t, int32_t) {
        KZSurface::fillRect(target, 0xFFE0, nullptr, 255);
    });
    KZInput::reset();
    KZInput::init();
    KZInput::enable();
    // Any window tree from an earlier test is dropped before the mouse is parked in the corner.
    KZWindowSystem::destroyInstance();
    ws().setMousePosition(639, 479);
    // Points the shared state at the fixture-owned windows root; TearDown unhooks it before the
    // base TearDown runs.
    state.windowsRoot = &windows;
    // The list includes "bats", the word submitBridge lays.
    writeDictionary({"at", "bat", "bats", "cat", "tab", "to"});
}

void PlayScreenTest::TearDown()
{
    // The window system, and the screen in it, goes first, so screen_ is nulled only after what it
    // pointed at is gone. The base TearDown runs last.
    KZWindowSystem::destroyInstance();
    screen_ = nullptr;
    KZInput::reset();
    PTileSprite::setTileDrawer(nullptr);
    state.windowsRoot = nullptr;
    GameTest::TearDown();
}

WGameWin& PlayScreenTest::openScreen(int32_t mode, const std::string& letters, const std::string& map)
{
    SGameStateFactory states;
    // begin and survivalBegin both go straight to normal play without logging; only the normal
    // factory adds "normal" to events.
    states.begin = [this](int32_t) { return normalState(); };
    states.survivalBegin = [this](int32_t) { return normalState(); };
    states.normal = [this]() {
        events.push_back("normal");
        return normalState();
    };
    states.submitPre = [this]() {
        events.push_back("submit");
        return std::make_unique<FakeState<gametest::SUBMIT>>([this]() {
            for (const SFoundWord* word : play().wordTable->submit())
                submitted.push_back(word->text);
            play().wordTable->clearSubmittedTiles();
        });
    };
    states.gameTip = [this](int32_t tip) {
        events.push_back("tip " + std::to_string(tip));
        return std::make_unique<FakeState<gametest::TIP>>();
    };
    states.extra = [this](int32_t kind, int32_t pause) {
        // Logs both arguments, so extra(2, 1) adds "extra 2 1".
        events.push_back("extra " + std::to_string(kind) + " " + std::to_string(pause));
        return std::make_unique<FakeState<gametest::EXTRA>>();
    };
    states.useHammer = [this](int32_t x, int32_t y, int32_t flag) {
        events.push_back("hammer " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(flag));
        // Logs e.g. "hammer 4 2 1" and removes the submitted cell at that spot as the hammer
        // would.
        return std::make_unique<FakeState<USE_HAMMER>>([this, x, y]() { play().wordTable->removeSubmittedCell(x, y); });
    };
    states.useHintHat = [this](int32_t x, int32_t y, int32_t flag) {
        events.push_back("hint " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(flag));
        return std::make_unique<FakeState<USE_HINT_HAT>>([this]() { play().hideHintIcon(); });
    };
    auto window = std::make_unique<WGameWin>(mode, map, states);
    screen_ = window.get();
    // The game the fixture's helpers know is the screen's.
    game.reset();
    // A linear search: true only for cells listed in hintCells, so an empty list means no cell
    // starts a hint.
    screen_->hintFinder = [this](int32_t x, int32_t y) {
        for (const auto& [hx, hy] : hintCells) {
            if (hx == x && hy == y)
                return true;
        }
        return false;
    };
    ws().addChild(std::move(window));
    ws().processMessages();
    // The rack is set after attaching, since it goes through the screen's own game.
    setRack(letters);
    // Whatever opening logged is dropped, so tests see only the events their own actions cause.
    events.clear();
    return *screen_;
}

SGameStatePtr PlayScreenTest::normalState()
{
    return std::make_unique<FakeState<gametest::NORMAL>>(nullptr, [this]() { play().wordTable->evaluate(); });
}

// Events are cleared after the change, so later checks don't see what led here.
void PlayScreenTest::backToNormal()
{
    play().stateMachine.changeState(normalState());
    events.clear();
}

void PlayScreenTest::gateClosed()
{
    play().stateMachine.changeState(std::make_unique<FakeState<gametest::EXTRA>>());
}

void PlayScreenTest::setRack(const std::string& letters)
{
    SWordBar& bar = *play().wordBar;
    // Clears first, so slots beyond the given letters end up empty. For "B_T", slot 0 holds B,
    // slot 1 a blank with letter ' ', and slot 2 T.
    bar.clear();
    for (size_t i = 0; i < letters.size(); ++i) {
        auto tile = std::make_unique<SWordCell>();
        tile->type = letters[i] == '_' ? WORDCELL_BLANK : WORDCELL_WORDBAR;
        tile->letter = letters[i] == '_' ? ' ' : letters[i];
        // Each put is expected to hand nothing back; a failure here is non-fatal.
        EXPECT_EQ(bar.putTile(std::move(tile), static_cast<int32_t>(i)), nullptr);
    }
}

std::string PlayScreenTest::rack() const
{
    std::string out;
    // Reads through screen_ directly rather than play(), which is not const.
    const SWordBar& bar = *screen_->getGame()->wordBar;
    // The text is getSlotCount long whatever was set: a three-slot rack holding B and a blank
    // gives "B_.".
    for (int32_t i = 0; i < bar.getSlotCount(); ++i) {
        const SWordCell* cell = bar.getTileAt(i);
        if (!cell)
            out += '.';
        else if (cell->type == WORDCELL_BLANK)
            out += '_';
        else
            out += cell->letter;
    }
    return out;
}

char PlayScreenTest::placed(int32_t x, int32_t y) const
{
    const SWordCell* tile = screen_->getGame()->wordTable->getTileAt(x, y);
    return tile ? tile->letter : '.';
}

void PlayScreenTest::layWord(const std::string& word, int32_t x, int32_t y)
{
    for (size_t i = 0; i < word.size(); ++i) {
        // "BATS" at (4, 2) fills cells (4, 2) to (7, 2). Each character is sent as an engine key
        // code through PlatformKey.
        screen_->setCursor(x + static_cast<int32_t>(i), y, 1);
        tapKey(word[i]);
    }
    // The single frame lets normal play judge the finished word.
    frame(0.01f);
}

void PlayScreenTest::submitBridge()
{
    // The letters go to row 2 columns 4 to 7, between island A (columns 0 to 3) and island B
    // (columns 8 to 11). A failed ASSERT here returns from this helper only, not from the test.
    setRack("BATSE");
    layWord("BATS", 4, 2);
    ASSERT_TRUE(play().wordTable->canSubmit());
    tapKey(KZKEY_ENTER);
    ASSERT_EQ(submitted, std::vector<std::string>{"BATS"});
    backToNormal();
    submitted.clear();
}

void PlayScreenTest::moveTo(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, MouseParam(x, y));
    pump();
}

void PlayScreenTest::press(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_LBUTTONDOWN, 0, MouseParam(x, y));
    pump();
}

void PlayScreenTest::release(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_LBUTTONUP, 0, MouseParam(x, y));
    pump();
}

void PlayScreenTest::click(int32_t x, int32_t y)
{
    moveTo(x, y);
    press(x, y);
    release(x, y);
}

void PlayScreenTest::rightClick(int32_t x, int32_t y)
{
    moveTo(x, y);
    // The right button has no press/release helper, so its two messages are sent here, each
    // followed by a pump.
    KZInput::handleMessage(nullptr, WM_RBUTTONDOWN, 0, MouseParam(x, y));
    pump();
    KZInput::handleMessage(nullptr, WM_RBUTTONUP, 0, MouseParam(x, y));
    pump();
}

void PlayScreenTest::drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    moveTo(fromX, fromY);
    press(fromX, fromY);
    // Held long enough not to count as a click.
    frame(0.3f);
    // Passes through the midpoint: from (100, 200) to (300, 200) it moves via (200, 200).
    moveTo((fromX + toX) / 2, (fromY + toY) / 2);
    moveTo(toX, toY);
    release(toX, toY);
}

void PlayScreenTest::keyDown(int32_t key)
{
    // Turns the engine key into a platform code first; an unmapped key sends 0xFF after a
    // non-fatal failure.
    KZInput::handleMessage(nullptr, WM_KEYDOWN, PlatformKey(key), 0);
    pump();
}

void PlayScreenTest::keyUp(int32_t key)
{
    KZInput::handleMessage(nullptr, WM_KEYUP, PlatformKey(key), 0);
    pump();
}

void PlayScreenTest::tapKey(int32_t key)
{
    keyDown(key);
    keyUp(key);
}

void PlayScreenTest::pump()
{
    KZInputEvent event;
    while (KZInput::popEvent(event))
        ws().postInputMessage(event);
    ws().processMessages();
}

void PlayScreenTest::frame(float dt)
{
    ws().update(dt);
    ws().processMessages();
}

std::vector<uint32_t> PlayScreenTest::shootScreen()
{
    // Parking the mouse aside keeps hover looks off the controls; the frame then settles any state
    // change before drawing.
    moveTo(600, 300);
    frame(0.01f);
    const KZRect whole{0, 0, screenref::WIDTH, screenref::HEIGHT};
    // Cleared first, so nothing from an earlier draw shows through.
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    ws().draw(KZScreen::getBackBuffer(), &whole);
    return screenref::BackBufferPicture();
}

} // namespace playtest

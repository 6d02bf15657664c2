/*
 * Tests the window over the letter rack. It shows the rack's sprite and turns mouse presses and
 * releases over the slots into picking up, holding and putting down tiles. FakeGame stands in for
 * the running game through the WWordBarGame hooks, holding the rack and the tile in hand. setRack
 * and rack give the rack as a string. A tile drawer that fills each tile with its letter's colour
 * lets drawnAt read what the window tree draws at a slot's centre. Click timing comes from
 * clickTime in the layout constants and from frame steps.
 */
#include "runeplay/windows/WWordBarWin.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZSurface.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PTileSprite.h"
#include "runeplay/sprites/PWordBarSprite.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

// Ten slots of 26 pixels from (244, 50).
const char* const LAYOUT = "fullAlpha=255;\nwordBarCount=10;\nwordBarPosX=244;\nwordBarPosY=50;\n"
                           "blockWidth=26;\nblockHeight=22;\ntileHeight=26;\nclickTime=0.25;\n";
constexpr int32_t RACK_X = 244;
constexpr int32_t RACK_Y = 50;
// Slot width matches blockWidth in the layout, so the ten-slot window is 260 wide.
constexpr int32_t SLOT_W = 26;

// Centre of a slot: slot 2 is at 244 + 52 + 13 = 309. Negative slots fall left of the rack.
int32_t SlotX(int32_t slot)
{
    return RACK_X + slot * SLOT_W + SLOT_W / 2;
}
// Half the 26-pixel tile height below the rack's top, the middle row of the tiles.
constexpr int32_t SLOT_Y = RACK_Y + 13;

// A distinct colour for each letter from A to E; every other letter, the space of a blank
// included, is cyan.
uint32_t LetterColour(char letter)
{
    switch (letter) {
    case 'A':
        return COLOUR_RED;
    case 'B':
        return COLOUR_GREEN;
    case 'C':
        return COLOUR_BLUE;
    case 'D':
        return COLOUR_YELLOW;
    case 'E':
        return COLOUR_MAGENTA;
    default:
        return COLOUR_CYAN;
    }
}

// Packs 8-bit red, green and blue into 5-6-5 bits by dropping low bits: 0xFF8040 gives 31 << 11 |
// 32 << 5 | 8 = 0xFC08.
uint16_t To565(uint32_t rgb)
{
    return static_cast<uint16_t>((((rgb >> 16) & 0xFF) >> 3) << 11 | (((rgb >> 8) & 0xFF) >> 2) << 5 |
                                 ((rgb & 0xFF) >> 3));
}

// The running game as far as the rack window asks it.
struct FakeGame {
    // The tile in hand; null when the hand is empty.
    std::unique_ptr<SWordBar> bar;
    std::unique_ptr<SWordCell> held;
    // Any other state name turns the rack's mouse handling off.
    std::string state = "SGSNormal";
    bool hintHat = false;
    bool hammer = false;

    // Each hook reads or changes this FakeGame through this, so the FakeGame must outlive every
    // window made from its hooks.
    WWordBarGame hooks()
    {
        WWordBarGame game;
        game.wordBar = [this] { return bar.get(); };
        game.currentStateName = [this] { return state; };
        game.isHoldingTile = [this] { return held != nullptr; };
        game.getWordCellPicked = [this]() -> const SWordCell* { return held.get(); };
        game.isHintIconVisible = [this] { return hintHat; };
        game.isHammerMode = [this] { return hammer; };
        // pickTile checks that the hand is empty and that the window passes -1, -1 as the
        // position, then takes the tile.
        game.pickTile = [this](std::unique_ptr<SWordCell> tile, int32_t x, int32_t y) {
            EXPECT_EQ(held, nullptr) << "picking up while holding";
            EXPECT_EQ(x, -1);
            EXPECT_EQ(y, -1);
            held = std::move(tile);
        };
        // Hands the held tile back and leaves the hand empty.
        game.dropTile = [this] { return std::move(held); };
        return game;
    }
};

class WWordBarWinTest : public ControlTest
{
  protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        setConstants(LAYOUT);
        // Each tile is one solid colour for its letter, so any pixel of a slot tells which letter
        // the sprite shows.
        PTileSprite::setTileDrawer([](KZSurface* target, int32_t, int32_t, char letter, int32_t, int32_t) {
            KZSurface::fillRect(target, To565(LetterColour(letter)), nullptr, 255);
        });
        game.bar = std::make_unique<SWordBar>();
    }
    void TearDown() override
    {
        // The windows go before the rack, and the drawer is cleared so no later test draws with
        // it.
        ControlTest::TearDown();
        game.bar.reset();
        PTileSprite::setTileDrawer(nullptr);
    }

    WWordBarWin* makeWindow() { return attach(std::make_unique<WWordBarWin>(game.hooks())); }

    // The rack as text: a letter per slot, '.' for empty, '_' for a blank
    // ('?' for a blank that still carries a letter).
    std::string rack() const
    {
        std::string out;
        for (int32_t i = 0; i < game.bar->getSlotCount(); ++i) {
            const SWordCell* cell = game.bar->getTileAt(i);
            if (!cell)
                out += '.';
            else if (cell->type == WORDCELL_BLANK)
                out += cell->letter == ' ' ? '_' : '?';
            else
                out += cell->letter;
        }
        return out;
    }
    // Clears the rack and puts a tile in each slot not marked '.'. Every slot starts empty, so
    // each put must hand nothing back.
    void setRack(const std::string& text)
    {
        game.bar->clear();
        for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
            if (text[i] == '.')
                continue;
            auto cell = std::make_unique<SWordCell>();
            cell->letter = text[i] == '_' ? ' ' : text[i];
            cell->type = text[i] == '_' ? WORDCELL_BLANK : WORDCELL_WORDBAR;
            EXPECT_EQ(game.bar->putTile(std::move(cell), i), nullptr);
        }
    }
    char heldLetter() const { return game.held ? game.held->letter : '-'; }

    // The screen as drawn by the window tree.
    uint32_t drawnAt(int32_t x, int32_t y)
    {
        // The buffer is cleared to 0 first, so a slot with no tile reads 0. The shift by 8 lines
        // the pixel up with the COLOUR_ constants.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        ws().draw(KZScreen::getBackBuffer(), nullptr);
        return TestScreen::drawn(x, y) >> 8;
    }

    FakeGame game;
};

TEST_F(WWordBarWinTest, ShowsTheRackSpriteOverTheRack)
{
    setRack("ABC");
    WWordBarWin* window = makeWindow();
    EXPECT_EQ(window->getX(), RACK_X);
    EXPECT_EQ(window->getY(), RACK_Y);
    // 260 wide from ten 26-pixel slots; 26 high from tileHeight.
    EXPECT_EQ(window->getWidth(), 10 * SLOT_W);
    EXPECT_EQ(window->getHeight(), 26);
    PWordBarSprite* sprite = game.bar->getWordBarSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(window->getWordBarSprite(), sprite);
    // The window shows the rack's own sprite on its back layer: the same object, not a copy.
    EXPECT_EQ(sprite->getParent(), window->getBackLayer());
    EXPECT_EQ(sprite->getX(), RACK_X);
    EXPECT_EQ(sprite->getTile(2)->getX(), RACK_X + 2 * SLOT_W);

    EXPECT_EQ(drawnAt(SlotX(0), SLOT_Y), COLOUR_RED);
    EXPECT_EQ(drawnAt(SlotX(2), SLOT_Y), COLOUR_BLUE);
    EXPECT_EQ(drawnAt(SlotX(3), SLOT_Y), 0u);
    // The rack keeps drawing on the sprite the window shows.
    (void)game.bar->takeTile(0);
    // Taking the tile from the rack alone blanks slot 0 on screen, because the rack updates the
    // sprite the window draws.
    EXPECT_EQ(drawnAt(SlotX(0), SLOT_Y), 0u);
}

TEST_F(WWordBarWinTest, PicksTilesUpAndTakesThemBackWhenReleasedOverIt)
{
    // A release within clickTime (0.25 s) on the pressed slot keeps the tile held; after 0.3 s it
    // puts the tile back.
    enum Kind { PRESS, RELEASE, MOVE, WAIT, NAME_BLANK, HOLD_MAGIC, HOLD_EXTRA, HAMMER, HINT_HAT, STATE };
    struct Step {
        Kind kind;
        int32_t slot = 0;
        float seconds = 0.0f;
    };
    const struct {
        const char* name;
        std::string start;
        std::vector<Step> steps;
        std::string rack;
        char held;
    } cases[] = {
        {"a click keeps the tile held", "ABCDE", {{PRESS, 1}, {RELEASE, 1}}, "A.CDE.....", 'B'},
        {"the next click puts it in, moving the others right",
         "ABCDE",
         {{PRESS, 1}, {RELEASE, 1}, {WAIT, 0, 0.3f}, {PRESS, 3}, {RELEASE, 3}},
         "A.CBDE....",
         '-'},
        {"the next press anywhere drops it, even soon after",
         "ABCDE",
         {{PRESS, 1}, {RELEASE, 1}, {WAIT, 0, 0.1f}, {PRESS, 7}},
         "A.CDE..B..",
         '-'},
        {"a drag drops it at once", "ABCDE", {{PRESS, 0}, {MOVE, 4}, {RELEASE, 4}}, ".BCDAE....", '-'},
        {"a slow release on its own slot puts it back",
         "ABCDE",
         {{PRESS, 2}, {WAIT, 0, 0.3f}, {RELEASE, 2}},
         "ABCDE.....",
         '-'},
        {"no room on the right: the others move left",
         ".BCDEFGHIJ",
         {{PRESS, 1}, {WAIT, 0, 0.3f}, {RELEASE, 5}},
         ".CDEFBGHIJ",
         '-'},
        {"a blank comes back without its letter",
         "A_C",
         {{PRESS, 1}, {NAME_BLANK}, {MOVE, 5}, {RELEASE, 5}},
         "A.C.._....",
         '-'},
        {"an empty slot gives nothing", "ABC", {{PRESS, 6}, {RELEASE, 6}}, "ABC.......", '-'},
        {"a magic tile stays in the hand", "ABC", {{HOLD_MAGIC}, {PRESS, 4}, {RELEASE, 4}}, "ABC.......", ' '},
        {"a full rack leaves the tile in the hand",
         "ABCDEFGHIJ",
         {{HOLD_EXTRA}, {PRESS, 2}, {RELEASE, 2}},
         "ABCDEFGHIJ",
         'Z'},
        {"with the hammer a press is a release", "ABC", {{HAMMER}, {PRESS, 1}, {RELEASE, 1}}, "ABC.......", '-'},
        {"with the hint hat a press is a release", "ABC", {{HINT_HAT}, {PRESS, 1}, {RELEASE, 1}}, "ABC.......", '-'},
        {"outside normal play the rack ignores the mouse",
         "ABC",
         {{STATE}, {PRESS, 1}, {RELEASE, 1}},
         "ABC.......",
         '-'},
    };
    // Worked, "no room on the right": picking B from .BCDEFGHIJ empties slot 1. Slots 5 to 9 are
    // full, so C, D, E and F shift left into 1 to 4 and B lands in 5, giving .CDEFBGHIJ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // game is reassigned in place, so the address the hooks capture stays the same for the new
        // window.
        game = FakeGame{};
        game.bar = std::make_unique<SWordBar>();
        setRack(c.start);
        WWordBarWin* window = makeWindow();
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case PRESS:
                moveTo(SlotX(step.slot), SLOT_Y);
                press(SlotX(step.slot), SLOT_Y);
                break;
            case RELEASE:
                release(SlotX(step.slot), SLOT_Y);
                break;
            case MOVE:
                moveTo(SlotX(step.slot), SLOT_Y);
                break;
            case WAIT:
                frame(step.seconds);
                break;
            case NAME_BLANK:
                // Names the held blank; it must come back to the rack with ' ' and show as '_'.
                ASSERT_NE(game.held, nullptr);
                game.held->letter = 'Q';
                break;
            case HOLD_MAGIC:
                game.held = std::make_unique<SWordCell>();
                game.held->letter = ' ';
                game.held->type = WORDCELL_MAGICTILE;
                break;
            case HOLD_EXTRA:
                game.held = std::make_unique<SWordCell>();
                game.held->letter = 'Z';
                game.held->type = WORDCELL_WORDBAR;
                break;
            case HAMMER:
                game.hammer = true;
                break;
            case HINT_HAT:
                game.hintHat = true;
                break;
            case STATE:
                game.state = "SGSExtraState";
                break;
            }
        }
        // Besides the rack and the hand, the loop below checks that the sprite shows a tile
        // exactly in the slots that hold one.
        EXPECT_EQ(rack(), c.rack);
        EXPECT_EQ(heldLetter(), c.held);
        // The rack's sprite shows the rack.
        for (int32_t slot = 0; slot < 10; ++slot)
            EXPECT_EQ(game.bar->getWordBarSprite()->getTile(slot)->isShown(), game.bar->hasTileAt(slot)) << slot;
        window->close();
        frame(0.0f);
    }
}

TEST_F(WWordBarWinTest, APressRestartsTheClickOnAnySlot)
{
    setRack("AB");
    WWordBarWin* window = makeWindow();
    // With no press yet, the press time just adds up the frames' seconds.
    frame(1.0f);
    EXPECT_FLOAT_EQ(window->getPressTime(), 1.0f);
    // An empty slot picks nothing but still starts a click there.
    press(SlotX(5), SLOT_Y);
    EXPECT_EQ(window->getPickSlot(), 5);
    EXPECT_FLOAT_EQ(window->getPressTime(), 0.0f);
    EXPECT_EQ(heldLetter(), '-');
    // A press outside the rack is not the rack's.
    release(SlotX(5), SLOT_Y);
    // SlotX(-3) is 244 - 78 + 13 = 179, left of the rack at 244, so the pick slot stays 5.
    press(SlotX(-3), SLOT_Y);
    EXPECT_EQ(window->getPickSlot(), 5);
}

TEST_F(WWordBarWinTest, TheRackSpriteLivesWithWhicheverGoesLast)
{
    setRack("AB");
    // The window goes first: the rack takes its sprite back and goes on.
    WWordBarWin* window = makeWindow();
    PWordBarSprite* sprite = game.bar->getWordBarSprite();
    window->close();
    frame(0.0f);
    // After the window closes, the rack still owns the same sprite, now without a parent, and
    // keeps it current.
    ASSERT_EQ(game.bar->getWordBarSprite(), sprite);
    EXPECT_EQ(sprite->getParent(), nullptr);
    (void)game.bar->takeTile(1);
    EXPECT_FALSE(sprite->getTile(1)->isShown());

    // A new window shows it again; then the game ends first: the window
    // keeps the sprite it shows until it goes.
    window = makeWindow();
    EXPECT_EQ(window->getWordBarSprite(), sprite);
    // With the rack gone, the window still draws slot 0 red from the sprite it holds until it is
    // closed.
    game.bar.reset();
    EXPECT_EQ(drawnAt(SlotX(0), SLOT_Y), COLOUR_RED);
    window->close();
    frame(0.0f);
}

} // namespace

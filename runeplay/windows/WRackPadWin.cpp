/*
 * Pops up a small pad over a map cell. On a free cell it shows the rack's letters and a clear
 * button. On a cell with a submitted tile it shows a marker image with hammer and hint buttons.
 * showAt copies the item counts from the play window's buttons, picks which parts to show, sizes
 * the window to match and places it beside the cell. A click is passed on as a key press to the
 * play window or the map window, and then the pad hides. Any key press also hides it.
 */
#include "runeplay/windows/WRackPadWin.h"

#include <array>
#include <string>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPadClickSprite.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WGameWin.h"
#include "runeplay/windows/WMapWin.h"

namespace
{

constexpr const char* COUNTER_FONT = "txtScoreRightClick";
// Each pad button's counter is capped at 99.
constexpr int32_t MAX_COUNT = 99;
constexpr int32_t KEY_A = 'A';
constexpr int32_t KEY_F2 = 130;
constexpr int32_t KEY_F4 = 132;

// Image names for one pad button, its offset from the pad's corner, and its counter's offset from
// the button.
struct PadButton {
    const char* image;
    const char* disabledImage;
    int32_t x;
    int32_t y;
    int32_t counterX;
    int32_t counterY;
};

constexpr PadButton CLEAR_BUTTON{"rackClearStill", "rackClearDisable", 190, 54, 8, 10};
constexpr PadButton HAMMER_BUTTON{"rackHammerStill", "rackHammerDisable", 13, 2, 10, 26};
constexpr PadButton HINT_BUTTON{"rackHintStill", "rackHintDisable", 48, 2, 26, 26};

// Reads one integer field of the global constants through a member pointer. Without g_const it
// returns 0.
int32_t Constant(int32_t SConstants::*field)
{
    return g_const ? g_const->*field : 0;
}

SGameState* Game()
{
    return g_state ? g_state->gameState : nullptr;
}

WGameWin* PlayWindow()
{
    return g_state && g_state->windowsRoot ? g_state->windowsRoot->gameWin : nullptr;
}

int32_t CountOf(const WButtonWin* button)
{
    return button ? button->getCount() : 0;
}

} // namespace

// Private state of the pad. It holds raw pointers to the sprites and children that the window
// owns.
struct WRackPadWinData {
    explicit WRackPadWinData(WRackPadWin* owner) : owner(owner) {}

    WButtonWin* makeButton(const PadButton& spec);

    WRackPadWin* owner;
    KZAnimSprite* submittedImage = nullptr;
    PPadClickSprite* letterPad = nullptr;
    // Non-zero while the pad shows the letter pad for a free cell. Zero while it shows the
    // submitted-tile buttons.
    int32_t freeCell = 1;
    WButtonWin* clearButton = nullptr;
    WButtonWin* hammerButton = nullptr;
    WButtonWin* hintButton = nullptr;
};

WButtonWin* WRackPadWinData::makeButton(const PadButton& spec)
{
    auto button = std::make_unique<WButtonWin>(spec.image, 1, COUNTER_FONT);
    button->setStateImage(spec.disabledImage, WButtonWin::BUTTON_LOOK_UNUSABLE, 0, 0);
    button->setStateImage(spec.image, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    button->fitToImage();
    // The constructor puts the pad at (0, 0) before making the buttons, so these positions are
    // simply the spec offsets.
    button->setPosition(owner->getX() + spec.x, owner->getY() + spec.y);
    button->setCounterFollowParent(true);
    button->setMax(MAX_COUNT);
    button->setCount(0);
    // The counter's position is set after the button's position, so it is placed relative to the
    // button's final corner.
    button->setCounterPosition(button->getX() + spec.counterX, button->getY() + spec.counterY);
    WButtonWin* raw = button.get();
    owner->addChild(std::move(button));
    return raw;
}

WRackPadWin::WRackPadWin() : pm(std::make_unique<WRackPadWinData>(this))
{
    setPosition(0, 0);
    auto submitted = std::make_unique<KZAnimSprite>("padRightClickSubmited");
    submitted->hide();
    submitted->setFollowParentMove(1);
    pm->submittedImage = getBackLayer()->addChild(std::move(submitted), 0);

    auto letters = std::make_unique<PPadClickSprite>();
    setWidth(letters->getWidth());
    setHeight(letters->getHeight());
    letters->show();
    pm->letterPad = getBackLayer()->addChild(std::move(letters), 1);

    pm->clearButton = pm->makeButton(CLEAR_BUTTON);
    pm->hammerButton = pm->makeButton(HAMMER_BUTTON);
    // The hammer and hint buttons start hidden. Only a pad for a submitted tile shows them.
    pm->hammerButton->raiseCounter();
    pm->hammerButton->hide();
    pm->hintButton = pm->makeButton(HINT_BUTTON);
    pm->hintButton->raiseCounter();
    pm->hintButton->hide();

    pm->freeCell = 1;
    hide();
}

WRackPadWin::~WRackPadWin() = default;

void WRackPadWin::showAt(int32_t cellX, int32_t cellY, int32_t free)
{
    pm->freeCell = free;
    const WGameWin* play = PlayWindow();
    // The counts are copied from the play window's buttons each time the pad opens. With no play
    // window every count is 0.
    pm->clearButton->setCount(CountOf(play ? play->clearButton : nullptr));
    pm->hammerButton->setCount(CountOf(play ? play->hammerButton : nullptr));
    // The hint count is set to 0 when the play window cannot hint at this cell.
    const bool hint = play && play->canHintAt(cellX, cellY);
    pm->hintButton->setCount(hint ? CountOf(play->hintButton) : 0);

    if (free) {
        std::string rackLetters;
        const SGameState* game = Game();
        if (game && game->wordBar) {
            // Collects the letters of the occupied rack slots in slot order and skips the empty
            // ones.
            for (int32_t slot = 0; slot < game->wordBar->getSlotCount(); ++slot) {
                if (game->wordBar->hasTileAt(slot))
                    rackLetters += game->wordBar->getLetterAt(slot);
            }
        }
        pm->letterPad->show();
        pm->letterPad->refresh(CountOf(play ? play->magicTileButton : nullptr), rackLetters);
        pm->submittedImage->hide();
        pm->clearButton->show();
        pm->hammerButton->hide();
        pm->hintButton->hide();
        // The window takes the size of whichever part is showing, and that size is then used to
        // place it.
        setWidth(pm->letterPad->getWidth());
        setHeight(pm->letterPad->getHeight());
    } else {
        pm->submittedImage->show();
        pm->letterPad->hide();
        pm->hammerButton->show();
        pm->hintButton->show();
        pm->clearButton->hide();
        setWidth(pm->submittedImage->getWidth());
        setHeight(pm->submittedImage->getHeight());
    }

    const int32_t mapX = Constant(&SConstants::mapPosX);
    const int32_t mapY = Constant(&SConstants::mapPosY);
    const int32_t blockWidth = Constant(&SConstants::blockWidth);
    const int32_t blockHeight = Constant(&SConstants::blockHeight);
    const SGameState* game = Game();
    const int32_t firstColumn = game && game->mapSprite ? game->mapSprite->getScrollColumn() : 0;
    // The centre is measured from the first visible column. For example, with 40-pixel blocks,
    // cell 12 and column 5 in view, the centre is 7 × 40 + 20 = 300. A 200-pixel pad then goes to
    // mapX + 200, unless it would cross the map's left or right edge.
    const int32_t centre = (cellX - firstColumn) * blockWidth + blockWidth / 2;
    const int32_t half = getWidth() / 2;
    const int32_t mapWidth = Constant(&SConstants::capWidth) * blockWidth;
    int32_t x;
    if (centre - half < 0)
        x = mapX;
    else if (centre + half > mapWidth)
        x = mapX + mapWidth - getWidth();
    else
        x = mapX + centre - half;
    const int32_t cellTop = mapY + cellY * blockHeight;
    int32_t y = cellTop - getHeight();
    // If the pad would rise above the map, it goes below the cell instead, starting 1.5 blocks
    // under the cell's top.
    if (y < mapY)
        y = cellTop + (3 * blockHeight) / 2;
    setPosition(x, y);
    show();
}

bool WRackPadWin::isFreeCellPad() const
{
    return pm->freeCell != 0;
}

PPadClickSprite* WRackPadWin::getLetterPad() const
{
    return pm->letterPad;
}

KZAnimSprite* WRackPadWin::getSubmittedImage() const
{
    return pm->submittedImage;
}

WButtonWin* WRackPadWin::getClearButton() const
{
    return pm->clearButton;
}

WButtonWin* WRackPadWin::getHammerButton() const
{
    return pm->hammerButton;
}

WButtonWin* WRackPadWin::getHintButton() const
{
    return pm->hintButton;
}

void WRackPadWin::onLeftMouseDown(int32_t target, int32_t x, int32_t y)
{
    SGameState* game = Game();
    WGameWin* play = PlayWindow();
    // Clicks do nothing outside normal play or without a play window, and the pad stays open.
    if (!game || !game->isNormalPlay() || !play)
        return;
    if (pm->freeCell) {
        // A hit on letter slot n is sent to the play window as the key 'A' + n. The pad then
        // closes.
        const int32_t slot = pm->letterPad->hitTest(x, y);
        if (slot >= 0) {
            // The play window places the rack tile of that letter at the cursor.
            play->onKeyDown(play->getId(), KEY_A + slot);
            hide();
        } else if (target == pm->clearButton->getId()) {
            // Clear is sent as the KEY_F2 key, and the pad stays open with its count read again
            // from the play window.
            play->onKeyDown(target, KEY_F2);
            pm->clearButton->setCount(CountOf(play->clearButton));
        } else {
            hide();
        }
        return;
    }
    WMapWin* map = play->mapWin;
    // Hammer and hint are sent to the map window as the F1 and KEY_F4 keys. The pad closes on any
    // click.
    if (map && target == pm->hammerButton->getId())
        map->onKeyDown(map->getId(), KZKEY_F1);
    else if (map && target == pm->hintButton->getId())
        map->onKeyDown(map->getId(), KEY_F4);
    hide();
}

void WRackPadWin::onKeyDown(int32_t, int32_t)
{
    hide();
}

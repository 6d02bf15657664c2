/*
 * Lets the player pick a letter for a blank or magic tile just placed on the board. open() places
 * the pop-up next to the tile's board cell, remembers the tile and its cell, and replays the
 * pop-up animation. Mouse moves store a point relative to the letter grid, and each update turns
 * that point into a letter index; once the animation has finished, the highlight is moved over
 * that letter. A click or an A–Z key goes through choose(), which writes the letter only if that
 * same tile still lies on the recorded cell. The pad is then hidden. All state sits in
 * WMagicTilePadData, reached through pm.
 */
#include "runeplay/windows/WMagicTilePad.h"

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/sprites/PMapSprite.h"

namespace
{

// The hit test always cuts the grid into 9 x 3 letter cells.
constexpr int32_t GRID_COLUMNS = 9;
constexpr int32_t GRID_ROWS = 3;
// With 9 x 3 = 27 cells but 26 letters, the last cell has no letter, so onClick rejects index 26.
constexpr int32_t LETTER_COUNT = 26;
constexpr int32_t KEY_A = 'A';
constexpr int32_t KEY_Z = 'Z';
// Clearance between the pad and its cell.
constexpr int32_t CELL_GAP = 5;

// Gives 0 while no constants are loaded, so every size and offset built from it collapses to 0.
int32_t Constant(int32_t SConstants::*field)
{
    return g_const ? g_const->*field : 0;
}

SGameState* Game()
{
    return g_state ? g_state->gameState : nullptr;
}

} // namespace

struct WMagicTilePadData {
    explicit WMagicTilePadData(WMagicTilePad* owner) : owner(owner) {}

    // Leaves selected, gridWidth and gridHeight alone, so the grid size set in the constructor
    // survives each close and open.
    void reset()
    {
        popup->reset();
        mouseX = 0;
        mouseY = 0;
        targetTile = nullptr;
        targetX = -1;
        targetY = -1;
        isOpen = 0;
    }
    // mouseX and mouseY are already relative to the grid's top-left corner (see onMouseMove).
    // After reset they are 0,0 until the next mouse move.
    int32_t letterUnderMouse() const
    {
        return TUtility::letterIndexAt(mouseX, mouseY, gridWidth, gridHeight, GRID_COLUMNS, GRID_ROWS);
    }
    void choose(int32_t letter);

    WMagicTilePad* owner;
    KZAnimSprite* popup = nullptr;
    KZAnimSprite* highlight = nullptr;
    SWordCell* targetTile = nullptr;
    // The cell the target tile was placed on: the tile is looked up there
    // again before it is written, since it may have left the board.
    int32_t targetX = -1;
    int32_t targetY = -1;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t selected = 0;
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    int32_t isOpen = 0;
};

// Always clears the target and hides the window, whether or not a letter was written. It calls
// hide() rather than close(), so reset is not run and isOpen keeps its value.
void WMagicTilePadData::choose(int32_t letter)
{
    SGameState* game = Game();
    // The tile is looked up by its stored cell rather than trusted by pointer. A tile that was
    // lifted or replaced gives a different pointer, or null, and is left untouched.
    SWordCell* placed = game && game->wordTable ? game->wordTable->getTileAt(targetX, targetY) : nullptr;
    // Only the tile the pad was opened for, still lying where it was put.
    if (targetTile && placed == targetTile && (placed->type == WORDCELL_BLANK || placed->type == WORDCELL_MAGICTILE)) {
        // Callers pass 0..25, so 0 gives 'A' and 25 gives 'Z'.
        placed->letter = static_cast<char>(KEY_A + letter);
        if (game->mapSprite)
            game->mapSprite->drawCell(placed->indexX, placed->indexY);
    }
    targetTile = nullptr;
    owner->hide();
}

// The popup sits at z 0 and the highlight at z 1 above it, both in the back layer. The window
// takes the popup picture's size and starts hidden.
WMagicTilePad::WMagicTilePad() : pm(std::make_unique<WMagicTilePadData>(this))
{
    auto popup = std::make_unique<KZAnimSprite>("magicTileUIPopup");
    popup->setLoops(1);
    popup->show();
    pm->popup = getBackLayer()->addChild(std::move(popup), 0);
    setWidth(pm->popup->getWidth());
    setHeight(pm->popup->getHeight());
    pm->highlight = getBackLayer()->addChild(std::make_unique<KZAnimSprite>("windowHiLightMagicTile"), 1);
    pm->reset();
    hide();
    pm->selected = 0;
    // The hit area is one select cell times the number of cells per row and column. For example, a
    // select width of 20 and 9 columns give a grid 180 pixels wide.
    pm->gridWidth = Constant(&SConstants::magicPadSelectWidth) * Constant(&SConstants::magicPadNumColumChar);
    pm->gridHeight = Constant(&SConstants::magicPadSelectHeight) * Constant(&SConstants::magicPadNumRowChar);
}

WMagicTilePad::~WMagicTilePad() = default;

// reset runs first so that a stale mouse point or target from an earlier opening cannot be chosen.
void WMagicTilePad::open(int32_t cellX, int32_t cellY, SWordCell* tile)
{
    pm->reset();
    show();
    const int32_t mapX = Constant(&SConstants::mapPosX);
    const int32_t mapY = Constant(&SConstants::mapPosY);
    const int32_t blockWidth = Constant(&SConstants::blockWidth);
    const int32_t blockHeight = Constant(&SConstants::blockHeight);
    const SGameState* game = Game();
    const int32_t scrollColumn = game && game->mapSprite ? game->mapSprite->getScrollColumn() : 0;

    // Centres the pad on the cell's screen column. For example, cell 5, scroll column 2, block
    // width 40, map x 100 and pad width 120 give 3*40+100+20-60 = 180.
    int32_t x = (cellX - scrollColumn) * blockWidth + mapX + blockWidth / 2 - getWidth() / 2;
    const int32_t rightEdge = mapX + Constant(&SConstants::capWidth) * blockWidth;
    if (x < mapX)
        x = mapX;
    else if (x + getWidth() > rightEdge)
        x = rightEdge - getWidth();
    // Above the cell with a CELL_GAP clearance. For row 0 this lands above mapY, so the pad drops
    // to the row below: (0+1)*blockHeight+mapY-5.
    int32_t y = cellY * blockHeight + mapY - getHeight() - CELL_GAP;
    if (y < mapY)
        y = (cellY + 1) * blockHeight + mapY - CELL_GAP;
    setPosition(x, y);

    pm->targetTile = tile;
    pm->targetX = cellX;
    pm->targetY = cellY;
    // The animation restarts on each open, because onUpdate waits for it to finish before it shows
    // the highlight.
    pm->popup->setLoops(1);
    pm->popup->play();
    pm->highlight->hide();
    pm->isOpen = 1;
}

void WMagicTilePad::close()
{
    pm->reset();
    hide();
}

int32_t WMagicTilePad::getSelected() const
{
    return pm->selected;
}

bool WMagicTilePad::isOpen() const
{
    return pm->isOpen != 0;
}

SWordCell* WMagicTilePad::getTargetTile() const
{
    return pm->targetTile;
}

KZAnimSprite* WMagicTilePad::getPopup() const
{
    return pm->popup;
}

KZAnimSprite* WMagicTilePad::getHighlight() const
{
    return pm->highlight;
}

// selected is refreshed every frame, even while the pop-up still plays; a negative index counts as
// no letter.
void WMagicTilePad::onUpdate(float)
{
    pm->selected = pm->letterUnderMouse();
    if (pm->selected < 0) {
        pm->highlight->hide();
        return;
    }
    // The letters can be pointed at once the pop-up has opened.
    if (!pm->popup->isFinished())
        return;
    const int32_t columns = Constant(&SConstants::magicPadNumColumChar);
    // Guards the % and / below against a zero column count when constants are missing.
    if (columns <= 0)
        return;
    // The row and column come from the index. For example, with 9 columns, index 20 is column 2
    // and row 2, so the highlight lies 2 select widths right and 2 select heights down from the
    // grid origin.
    pm->highlight->setPosition(getX() + Constant(&SConstants::magicPadSelectX) +
                                   (pm->selected % columns) * Constant(&SConstants::magicPadSelectWidth),
                               getY() + Constant(&SConstants::magicPadSelectY) +
                                   (pm->selected / columns) * Constant(&SConstants::magicPadSelectHeight));
    pm->highlight->show();
}

// The point is stored only while the pad is shown and is made relative to the grid origin, the
// same origin that letterUnderMouse tests against.
void WMagicTilePad::onMouseMove(int32_t, int32_t, int32_t, int32_t x, int32_t y)
{
    if (!isShown())
        return;
    pm->mouseX = x - getX() - Constant(&SConstants::magicPadSelectX);
    pm->mouseY = y - getY() - Constant(&SConstants::magicPadSelectY);
}

void WMagicTilePad::onClick(int32_t source)
{
    if (source != getId())
        return;
    // The letter under the mouse now, not as the last frame saw it.
    pm->selected = pm->letterUnderMouse();
    if (pm->selected >= 0 && pm->selected < LETTER_COUNT)
        pm->choose(pm->selected);
}

// Only while isOpen is 1. The key code is mapped straight to a letter, with 'A' as 0.
void WMagicTilePad::onKeyDown(int32_t, int32_t keyCode)
{
    if (pm->isOpen != 1 || keyCode < KEY_A || keyCode > KEY_Z)
        return;
    pm->selected = keyCode - KEY_A;
    pm->choose(pm->selected);
}

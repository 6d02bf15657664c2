/*
 * Runs the board window: it owns the frame sprites, the map sprite and gauge, the slice tab, the
 * slider, the letter pad, the rack pad, and a cursor sprite kept in the root sprite over every
 * window. Input handlers turn screen points into board cells through the map sprite. They then act
 * according to what the hand holds: the hint hat or hammer uses an item, a held tile is placed,
 * and an empty hand lifts tiles or opens the rack pad. The cursor cell lives in cursorX and
 * cursorY. setCursor and setCursorX scroll the adventure map to keep the cursor within a margin,
 * and move the slider and hero with it. onUpdate advances the click timers and finishes a hammer
 * strike over several frames.
 */
#include "runeplay/windows/WMapWin.h"

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/sprites/PGaugeSprite.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/states/HintSearch.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WGameWin.h"
#include "runeplay/windows/WMagicTilePad.h"
#include "runeplay/windows/WRackPadWin.h"
#include "runeplay/windows/WSliderBar.h"
#include "runeplay/world/SBgState.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

// Cursor frames: a tile can go there, land or a tile, the item animation.
constexpr int32_t CURSOR_FREE = 0;
constexpr int32_t CURSOR_TAKEN = 1;
constexpr int32_t CURSOR_ITEM = 2;
// The hammer's strike animation starts here.
constexpr int32_t HAMMER_STRIKE_FRAME = 2;
// The number of columns kept between the cursor and the view's edge when scrolling: mouse
// placement passes tight (1), key moves pass wide (4).
constexpr int32_t MARGIN_TIGHT = 1;
constexpr int32_t MARGIN_WIDE = 4;
// Well above any double-click window, so a release only counts as a second click after onClick has
// zeroed sinceClick.
constexpr float SINCE_CLICK_START = 10.0f;
// Converts the double-click time from ticks to milliseconds; for example, 30 ticks become 500 ms.
constexpr int32_t TICKS_PER_SECOND = 60;
constexpr int32_t KEY_F4 = 132;
// Where the keyboard's hint hat is shown and pressed, from the cursor's
// screen corner.
constexpr int32_t HINT_ICON_OFFSET = 22;
// With the cursor sprite raised 4 pixels, the simulated press lands 11 pixels below the cell's top
// edge, inside the cursor's cell.
constexpr int32_t CELL_PRESS_OFFSET = 15;
// The survival hero stands at the left edge, outside the map sprite.
constexpr int32_t SURVIVAL_HERO_X = -2;
constexpr int32_t SURVIVAL_HERO_Y = 160;
// The cursor's screen row sits this far above its cell.
constexpr int32_t CURSOR_RAISE = 4;

// Gives 0 while no constants are loaded; syncCursorColumn checks for this before it divides.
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

WButtonWin* PlayButton(int32_t usableItem)
{
    WGameWin* play = PlayWindow();
    return play ? play->itemButton(usableItem) : nullptr;
}

bool CanHintAt(int32_t x, int32_t y)
{
    const WGameWin* play = PlayWindow();
    return play && play->canHintAt(x, y);
}

// While any of these holds, the rack pad, F1 and F4 are refused, and mouse moves drag the cursor
// along.
bool HoldsSomething(const SGameState& game)
{
    return game.isHoldingTile() || game.isHintIconVisible() || game.isHammerMode();
}

KZSprite* RootSprite()
{
    KZWindowSystem* ws = KZWindowSystem::getLiveInstance();
    return ws ? ws->getRootSprite() : nullptr;
}

// Takes a sprite out of the root sprite, which deletes it.
void RemoveFromRoot(KZSprite* sprite)
{
    if (!sprite)
        return;
    KZSprite* root = RootSprite();
    if (root && sprite->getParent() == root)
        root->removeChild(sprite);
}

} // namespace

struct WMapWinData {
    explicit WMapWinData(WMapWin* owner) : owner(owner) {}

    PMapSprite* mapSprite() const
    {
        const SGameState* game = Game();
        return game ? game->mapSprite : nullptr;
    }
    int32_t scrollColumn() const
    {
        const PMapSprite* map = mapSprite();
        return map ? map->getScrollColumn() : 0;
    }
    int32_t scrollOffset() const
    {
        const PMapSprite* map = mapSprite();
        return map ? map->getScrollOffset() : 0;
    }
    // Gives false when there is no map sprite; cx and cy are then left as the caller set them.
    bool cellAt(int32_t x, int32_t y, int32_t& cx, int32_t& cy) const
    {
        const PMapSprite* map = mapSprite();
        return map && map->screenToCell(x, y, &cx, &cy);
    }
    bool inMouseArea(int32_t x, int32_t y) const
    {
        return x >= viewLeft && x <= viewRight && y >= viewTop && y <= viewBottom;
    }
    void fadeHero() const
    {
        SGameState* game = Game();
        if (game && game->playerAIState && game->playerAIState->sprite)
            game->playerAIState->fadeIfCovering(cursorX, cursorY, 1);
    }
    void placeCursorSprite() const { cursorSprite->setPosition(owner->getCursorScreenX(), owner->getCursorScreenY()); }
    // Rebuilds the cursor column from where the cursor sprite stands on screen, so that map
    // scrolls not made through setCursor (slider drags, survival scrolling) are picked up. For
    // example, sprite x 180, map x 100, block width 40, scroll column 3 and offset 10 give
    // (80+120+10)/40 = 5. Only the column is rebuilt; cursorY is kept.
    void syncCursorColumn()
    {
        const int32_t blockWidth = Constant(&SConstants::blockWidth);
        if (blockWidth <= 0)
            return;
        cursorX =
            (cursorSprite->getX() - Constant(&SConstants::mapPosX) + scrollColumn() * blockWidth + scrollOffset()) /
            blockWidth;
        fadeHero();
    }
    // A tile that may not go where it was let go: a tile lifted off the board
    // goes back to its cell while that cell is still free, anything else back
    // to the rack or the magic tiles.
    void sendBack(SGameState& game, std::unique_ptr<SWordCell> tile) const
    {
        // An indexX of -1 marks a tile that was never on the board, so it goes straight to
        // putTileAway.
        if (tile->indexX != -1 && game.canPlace(tile->indexX, tile->indexY)) {
            const int32_t x = tile->indexX;
            const int32_t y = tile->indexY;
            tile = game.wordTable->placeTile(std::move(tile), x, y);
            // placeTile gives the tile back when it refuses it; a refused tile falls through to
            // putTileAway.
            if (!tile)
                return;
        }
        WGameWin::putTileAway(game, std::move(tile), "Invalid tile type");
    }

    WMapWin* owner;
    int32_t viewLeft = 0;
    int32_t viewTop = 0;
    int32_t viewRight = 0;
    int32_t viewBottom = 0;
    // All in the back layer.
    KZAnimSprite* frameTop = nullptr;
    KZAnimSprite* frameBottom = nullptr;
    KZAnimSprite* frameLeft = nullptr;
    KZAnimSprite* frameRight = nullptr;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    // While this is set, updateCursorTarget leaves the item animation's frame alone.
    int32_t cursorAnimated = 0;
    // In the root sprite, over every window; taken out with this window.
    KZAnimSprite* cursorSprite = nullptr;
    // The survival hero in the root sprite; null in adventure mode, where
    // the map sprite holds him.
    KZSprite* rootHero = nullptr;
    WButtonWin* sliceTabButton = nullptr;
    WMagicTilePad* magicTilePad = nullptr;
    WRackPadWin* rackPad = nullptr;
    // The cell of the tile last lifted by a left press. onLeftMouseUp compares the release cell
    // with it to tell a short click from a drag.
    int32_t liftCellX = -1;
    int32_t liftCellY = -1;
    // Both timers add up onUpdate's dt. pressTime is zeroed when a tile press starts, and
    // sinceClick is zeroed by onClick.
    float pressTime = 0.0f;
    float sinceClick = SINCE_CLICK_START;
    // Set from a hammer press until onUpdate sees the strike animation end. While it is set,
    // further strikes and hammer hover frames are blocked.
    int32_t strikePending = 0;
    // Set to 1 and passed unchanged to the useHintHat and useHammer factories.
    int32_t itemFlag = 1;
    // Remembers last frame's scroll state, so the slider gets one more sync after a scroll ends.
    bool mapWasScrolling = false;
};

namespace
{

KZAnimSprite* AddFrame(KZSprite* layer, const char* name, int32_t x, int32_t y, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(name);
    sprite->setPosition(x, y);
    sprite->show();
    return layer->addChild(std::move(sprite), z);
}

} // namespace

// The window covers capWidth by capHeight blocks from the map origin. The mouse area's top edge is
// lowered by the gap between block and tile height, plus 4 pixels.
WMapWin::WMapWin(std::unique_ptr<PMapSprite> mapSprite, std::unique_ptr<PGaugeSprite> gauge)
    : KZWindow(Constant(&SConstants::mapPosX), Constant(&SConstants::mapPosY),
               Constant(&SConstants::capWidth) * Constant(&SConstants::blockWidth),
               Constant(&SConstants::capHeight) * Constant(&SConstants::blockHeight)),
      pm(std::make_unique<WMapWinData>(this))
{
    pm->viewLeft = getX();
    pm->viewTop = getY() + (Constant(&SConstants::blockHeight) - Constant(&SConstants::tileHeight)) + 4;
    pm->viewRight = getX() + getWidth() - 1;
    pm->viewBottom = getY() + getHeight();

    KZSprite* layer = getBackLayer();
    // The top frame sits behind the map sprite (z 0), the sides sit just above it, and the bottom
    // frame sits well above.
    pm->frameTop = AddFrame(layer, "frameTop", 139, 79, -1);
    pm->frameLeft = AddFrame(layer, "frameLeft", 134, 84, 1);
    pm->frameRight = AddFrame(layer, "frameRight", 609, 84, 1);
    pm->frameBottom = AddFrame(layer, "frameBottom", 139, 442, 40);

    if (gauge) {
        gauge->show();
        // The gauge is a child of the top frame, so it is drawn and moved with it.
        pm->frameTop->addChild(std::move(gauge), 1);
    }
    if (mapSprite) {
        mapSprite->redraw();
        mapSprite->show();
        layer->addChild(std::move(mapSprite), 0);
    }

    auto tab = std::make_unique<WButtonWin>("tabSliceIdle", 0, "");
    tab->setStateImage("tabSliceOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    tab->setStateImage("tabSliceClick", WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    pm->sliceTabButton = tab.get();
    addChild(std::move(tab));
    pm->sliceTabButton->fitToImage();
    pm->sliceTabButton->setPosition(Constant(&SConstants::slideBarX) + Constant(&SConstants::slideBarBoundWidth) -
                                        pm->sliceTabButton->getWidth(),
                                    Constant(&SConstants::slideBarY));

    SGameState* game = Game();
    const bool survival = game && game->mode == GAME_MODE_SURVIVAL;
    // In adventure mode the hero joins the map sprite, with his cell row as z-order, and so
    // scrolls with the board. In survival, or with no map sprite, he goes to the root sprite at a
    // fixed spot, and rootHero remembers him for removal.
    std::unique_ptr<PPlayerSprite> hero = game && game->playerAIState ? game->playerAIState->takeSprite() : nullptr;
    if (hero) {
        hero->show();
        if (!survival && game->mapSprite) {
            game->mapSprite->addChild(std::move(hero), game->playerAIState->getCellY());
        } else if (KZSprite* root = RootSprite()) {
            hero->setPosition(SURVIVAL_HERO_X, SURVIVAL_HERO_Y);
            pm->rootHero = root->addChild(std::move(hero), 0);
        }
    }
    if (survival)
        pm->sliceTabButton->show();
    else
        pm->sliceTabButton->hide();

    auto cursor = std::make_unique<KZAnimSprite>("iconPointTile");
    cursor->stop();
    cursor->rewind();
    pm->cursorSprite = cursor.get();
    // Runs before the sprite has a parent; this sets the cell to 0,0, runs scrollToCursor and
    // places the sprite at that cell's screen point.
    setCursor(0, 0, 1);
    if (KZSprite* root = RootSprite())
        root->addChild(std::move(cursor), 1);
    else
        getFrontLayer()->addChild(std::move(cursor), 1);
    pm->cursorAnimated = 0;

    // The slider is given the map state; survival hides it, since that board scrolls on its own.
    auto slideBar = std::make_unique<WSliderBar>(game ? game->mapState.get() : nullptr);
    slider = slideBar.get();
    addChild(std::move(slideBar));
    if (survival)
        slider->hide();

    auto letterPad = std::make_unique<WMagicTilePad>();
    pm->magicTilePad = letterPad.get();
    addChild(std::move(letterPad));
    pm->strikePending = 0;
    pm->itemFlag = 1;

    auto rackPad = std::make_unique<WRackPadWin>();
    pm->rackPad = rackPad.get();
    addChild(std::move(rackPad));
    pm->rackPad->setPosition(Constant(&SConstants::mapPosX), Constant(&SConstants::mapPosY));

    setValue(-1);
}

// Without this, the root sprite would keep drawing the cursor and hero after the map window is
// gone.
WMapWin::~WMapWin()
{
    // The cursor, and in survival the hero, live over every window: they
    // leave with the map.
    RemoveFromRoot(pm->cursorSprite);
    RemoveFromRoot(pm->rootHero);
}

int32_t WMapWin::getCursorX() const
{
    return pm->cursorX;
}

int32_t WMapWin::getCursorY() const
{
    return pm->cursorY;
}

// Subtracts the map's scroll in pixels. For example, window x 100, cursor 5, block width 40,
// scroll column 3 and offset 10 give 100+200-130 = 170.
int32_t WMapWin::getCursorScreenX() const
{
    const int32_t blockWidth = Constant(&SConstants::blockWidth);
    return getX() + pm->cursorX * blockWidth - (pm->scrollColumn() * blockWidth + pm->scrollOffset());
}

int32_t WMapWin::getCursorScreenY() const
{
    // Rows do not scroll, so only the row and the fixed raise count.
    return getY() + pm->cursorY * Constant(&SConstants::blockHeight) - CURSOR_RAISE;
}

// Unlike setCursorX, this does not clamp; the cell is taken as given and the view scrolls to it.
void WMapWin::setCursor(int32_t x, int32_t y, int32_t tight)
{
    pm->cursorX = x;
    pm->cursorY = y;
    scrollToCursor(tight);
    pm->placeCursorSprite();
    pm->fadeHero();
}

void WMapWin::setCursorX(int32_t x, int32_t tight)
{
    const int32_t first = pm->scrollColumn();
    const int32_t last = first + Constant(&SConstants::capWidth) - 1;
    // Clamps to the columns visible before scrolling. For example, with scroll column 3 and
    // capWidth 12, the cursor stays within 3..14, and the margin scroll then brings further
    // columns into view.
    pm->cursorX = x < first ? first : (x > last ? last : x);
    scrollToCursor(tight);
    pm->cursorSprite->setX(getCursorScreenX());
    pm->fadeHero();
}

// No bounds check; the key handler keeps the row within 0..capHeight-1.
void WMapWin::setCursorY(int32_t y)
{
    pm->cursorY = y;
    pm->cursorSprite->setY(getCursorScreenY());
    pm->fadeHero();
}

void WMapWin::scrollToCursor(int32_t tight)
{
    SGameState* game = Game();
    PMapSprite* map = pm->mapSprite();
    // The survival board scrolls on its own.
    if (!game || !map || game->mode != GAME_MODE_ADVENTURE || !game->mapState)
        return;
    // The scroll is chosen from the cursor column x, the scroll column c, the offset o and the
    // margin m. Near the left edge (but not left of column m), the map moves so that x is m
    // columns from the left: with m 4, c 10, o 0, b 40 and x 12, it moves -80. Near the right
    // edge, while map columns remain beyond the view, x is moved to m columns from the right: with
    // w 12, c 10 and x 19, it moves (19+4+1-12-10)*40 = 80. A cursor on a part-scrolled first
    // column is aligned with it. Otherwise nothing moves.
    const int32_t m = tight ? MARGIN_TIGHT : MARGIN_WIDE;
    const int32_t c = map->getScrollColumn();
    const int32_t o = map->getScrollOffset();
    const int32_t b = Constant(&SConstants::blockWidth);
    const int32_t w = Constant(&SConstants::capWidth);
    const int32_t n = game->mapState->mapIndexWidth;
    const int32_t x = pm->cursorX;
    int32_t pixels = 0;
    if (x >= m && x < c + m)
        pixels = (x - m - c) * b - o;
    else if (c + w < n && x > c + w - m - 1)
        pixels = (x + m + 1 - w - c) * b - o;
    else if (x == c && o != 0)
        pixels = -o;
    else
        return;
    // The slider and the hero are moved by the same pixels, so they stay in step with the board.
    map->scrollBy(pixels);
    if (slider)
        slider->moveByMapPixels(pixels);
    // The hero moved with the map.
    if (game->playerAIState)
        game->playerAIState->syncPosition();
}

void WMapWin::updateCursorTarget()
{
    if (pm->cursorAnimated)
        return;
    pm->cursorSprite->rewind();
    const SGameState* game = Game();
    // A missing map state or word table counts as taken; the cell is free only if both the map and
    // the word table agree.
    const bool free = game && game->mapState && game->wordTable &&
                      game->mapState->isEmptyCell(pm->cursorX, pm->cursorY) &&
                      game->wordTable->isCellFree(pm->cursorX, pm->cursorY);
    pm->cursorSprite->setFrame(free ? CURSOR_FREE : CURSOR_TAKEN);
}

// Clearing cursorAnimated lets updateCursorTarget pick frames again.
void WMapWin::showCursor()
{
    pm->cursorSprite->stop();
    pm->cursorSprite->show();
    pm->cursorAnimated = 0;
}

void WMapWin::showCursorAnimated()
{
    pm->cursorSprite->setFrame(CURSOR_ITEM);
    pm->cursorSprite->play();
    pm->cursorSprite->show();
    pm->cursorAnimated = 1;
}

void WMapWin::hideCursor()
{
    pm->cursorSprite->hide();
}

bool WMapWin::isCursorAnimated() const
{
    return pm->cursorAnimated != 0;
}

KZAnimSprite* WMapWin::getCursorSprite() const
{
    return pm->cursorSprite;
}

WButtonWin* WMapWin::getTabButton() const
{
    return pm->sliceTabButton;
}

WMagicTilePad* WMapWin::getMagicTilePad() const
{
    return pm->magicTilePad;
}

WRackPadWin* WMapWin::getRackPad() const
{
    return pm->rackPad;
}

bool WMapWin::isStrikePending() const
{
    return pm->strikePending != 0;
}

int32_t WMapWin::getLiftCellX() const
{
    return pm->liftCellX;
}

int32_t WMapWin::getLiftCellY() const
{
    return pm->liftCellY;
}

void WMapWin::onUpdate(float dt)
{
    // The background runs even before a game state exists.
    if (g_state && g_state->bgState)
        g_state->bgState->update(dt);
    pm->pressTime += dt;
    pm->sinceClick += dt;
    SGameState* game = Game();
    if (!game)
        return;
    // The map sprite moves after this update: the frame after its scroll
    // ends puts the knob on the final place.
    const bool scrolling = game->mapSprite && game->mapSprite->isScrolling();
    if ((scrolling || pm->mapWasScrolling) && slider)
        slider->syncToMap();
    pm->mapWasScrolling = scrolling;
    // The survival board scrolls by itself, so the cursor sprite is re-placed each frame to stay
    // on its column.
    if (game->mode == GAME_MODE_SURVIVAL)
        pm->cursorSprite->setX(getCursorScreenX());

    if (!pm->strikePending)
        return;
    KZAnimSprite* hammer = game->getHammerIcon();
    // A strike runs in two steps. In the first update after the press (which set a frame above 0),
    // hammer mode is still on: play returns to normal, hammer mode is cleared and one hammer is
    // taken from the button. Later updates wait for the animation to finish, then reset the icon,
    // show the cursor and clear strikePending. A frame of 0 means there is no strike to follow.
    if (game->isHammerMode() && hammer->getFrame() > 0) {
        // The strike landed: the hammer is spent.
        WGameWin::switchState(*game, game->getStateFactory().normal ? game->getStateFactory().normal() : nullptr,
                              "normal play");
        game->clearHammerMode();
        if (WButtonWin* button = PlayButton(U_ITEM_HAMMER))
            button->addCount(-1);
    } else if (!game->isHammerMode() && hammer->getFrame() > 0) {
        if (hammer->isFinished()) {
            hammer->setFrame(0);
            hammer->hide();
            showCursor();
            pm->strikePending = 0;
        }
    } else {
        pm->strikePending = 0;
    }
}

void WMapWin::onLeftMouseDown(int32_t target, int32_t x, int32_t y)
{
    if (target != getId())
        return;
    // Done before anything else, so the cursor matches its sprite after any scroll made since the
    // last input.
    pm->syncCursorColumn();
    int32_t cx = -1;
    int32_t cy = -1;
    const bool onCell = pm->cellAt(x, y, cx, cy);
    SGameState* game = Game();
    if (!game || !game->isNormalPlay())
        return;

    // The branches are tried in order of priority: hint hat, hammer, held tile, then empty hand.
    if (game->isHintIconVisible()) {
        const SGameStateFactory& states = game->getStateFactory();
        SGameStatePtr use =
            onCell && CanHintAt(cx, cy) && states.useHintHat ? states.useHintHat(cx, cy, pm->itemFlag) : nullptr;
        if (use) {
            showCursorAnimated();
            // Taken before the state runs: it gives the hat back when no word
            // can be placed after all.
            if (WButtonWin* button = PlayButton(U_ITEM_HINT))
                button->addCount(-1);
            WGameWin::switchState(*game, std::move(use), "hint hat");
            showCursor();
        }
    } else if (game->isHammerMode() && !pm->strikePending) {
        // The cell checked is the cell struck.
        const SGameStateFactory& states = game->getStateFactory();
        SGameStatePtr strike = onCell && CanUseHammerAt(cx, cy) && states.useHammer
                                   ? states.useHammer(cx, cy, pm->itemFlag)
                                   : nullptr;
        if (strike) {
            KZAnimSprite* hammer = game->getHammerIcon();
            hammer->setLoops(1);
            hammer->setFrame(HAMMER_STRIKE_FRAME);
            hammer->play();
            pm->strikePending = 1;
            showCursorAnimated();
            WGameWin::switchState(*game, std::move(strike), "hammer");
        }
    } else if (game->isHoldingTile()) {
        // A click on the map places the held tile; its release is not the
        // second click of a double click, however soon it follows one.
        onLeftMouseUp(target, x, y);
        pm->sinceClick = SINCE_CLICK_START;
    } else {
        // Starts timing this press for onLeftMouseUp's short-click test.
        pm->pressTime = 0.0f;
        if (onCell) {
            std::unique_ptr<SWordCell> tile = game->wordTable->removeTileAt(cx, cy);
            if (tile) {
                pm->liftCellX = cx;
                pm->liftCellY = cy;
                // The tile lifted off the board is handed to the game's hand; if the hand refuses
                // it, sendBack returns it to its cell or puts it away.
                std::unique_ptr<SWordCell> refused = game->pickTile(std::move(tile), -1, -1);
                if (refused)
                    pm->sendBack(*game, std::move(refused));
            }
        }
        pm->magicTilePad->close();
        pm->rackPad->hide();
        if (onCell)
            setCursor(cx, cy, 1);
    }
    // After every branch, the cursor frame is refreshed and the rack pad is closed.
    updateCursorTarget();
    if (pm->rackPad->isShown())
        pm->rackPad->hide();
}

void WMapWin::onLeftMouseUp(int32_t target, int32_t x, int32_t y)
{
    if (target != getId()) {
        // A release on the rack pad is the pad's own: its clear button
        // leaves it open.
        if (pm->rackPad->isShown() && !pm->rackPad->containsId(target))
            pm->rackPad->hide();
        return;
    }
    SGameState* game = Game();
    if (!game || !game->isNormalPlay())
        return;
    int32_t cx = -1;
    int32_t cy = -1;
    const bool onCell = pm->cellAt(x, y, cx, cy);

    const float doubleClickMs = static_cast<float>(KZInput::getDoubleClickTime()) * 1000.0f / TICKS_PER_SECOND;
    // onClick zeroed sinceClick on a click with an empty hand. A release soon after, with an empty
    // hand, submits the word. For example, sinceClick 0.3 gives 300, which is below 500 ms, so the
    // word is submitted.
    if (pm->sinceClick * 1000.0f < doubleClickMs && !game->isHoldingTile()) {
        game->submit();
        pm->magicTilePad->close();
        pm->rackPad->hide();
        return;
    }
    if (!game->isHoldingTile())
        return;

    // The release that ends a short click on a placed tile keeps it in hand.
    const float clickTime = g_const ? g_const->clickTime : 0.0f;
    // Lets a quick click on a board tile pick it up and keep it in hand, so a second click can
    // place it elsewhere.
    if (pm->pressTime < clickTime && onCell && cx == pm->liftCellX && cy == pm->liftCellY)
        return;
    std::unique_ptr<SWordCell> tile = game->dropTile();
    if (!tile)
        return;
    if (onCell && game->canPlace(cx, cy) && !game->mapState->isOnOfflandDecor(cx, cy)) {
        // The raw pointer is taken before ownership moves, so the letter pad can be opened on the
        // tile that now lies in the table.
        SWordCell* placed = tile.get();
        const bool chooseLetter = placed->type == WORDCELL_BLANK || placed->type == WORDCELL_MAGICTILE;
        std::unique_ptr<SWordCell> refused = game->wordTable->placeTile(std::move(tile), cx, cy);
        if (refused)
            pm->sendBack(*game, std::move(refused));
        else if (chooseLetter)
            pm->magicTilePad->open(cx, cy, placed);
        return;
    }
    pm->sendBack(*game, std::move(tile));
}

// On a cell, the cursor moves there. With an empty hand and no offland decor, there are three
// outcomes. A free cell opens the rack pad with 1. A cell for which getSubmittedCell gives a
// result opens it with 0. Any other cell has its tile taken off and put away.
void WMapWin::onRightMouseDown(int32_t target, int32_t x, int32_t y)
{
    if (target != getId())
        return;
    pm->syncCursorColumn();
    SGameState* game = Game();
    if (!game || !game->isNormalPlay())
        return;
    int32_t cx = -1;
    int32_t cy = -1;
    if (pm->cellAt(x, y, cx, cy)) {
        setCursor(cx, cy, 1);
        if (!HoldsSomething(*game) && !game->mapState->isOnOfflandDecor(cx, cy)) {
            if (game->canPlace(cx, cy)) {
                pm->rackPad->showAt(cx, cy, 1);
            } else if (game->wordTable->getSubmittedCell(cx, cy)) {
                pm->rackPad->showAt(cx, cy, 0);
            } else {
                if (std::unique_ptr<SWordCell> tile = game->wordTable->removeTileAt(cx, cy))
                    WGameWin::putTileAway(*game, std::move(tile), "Invalid tile type");
                pm->magicTilePad->close();
                pm->rackPad->hide();
                setCursor(cx, cy, 1);
            }
        }
    }
    updateCursorTarget();
}

void WMapWin::onRightMouseUp(int32_t target, int32_t, int32_t)
{
    // The pad is kept open when containsId finds the release target in this window.
    if (!containsId(target) && pm->rackPad->isShown())
        pm->rackPad->hide();
}

void WMapWin::onMouseMove(int32_t target, int32_t, int32_t, int32_t x, int32_t y)
{
    // Leaving the mouse area, which includes its edges, closes both pads.
    if (!pm->inMouseArea(x, y)) {
        pm->magicTilePad->close();
        pm->rackPad->hide();
    }
    SGameState* game = Game();
    if (!game)
        return;
    int32_t cx = -1;
    int32_t cy = -1;
    const bool onCell = pm->cellAt(x, y, cx, cy);
    const int32_t first = pm->scrollColumn();
    const bool visible = onCell && cx >= first && cx <= first + Constant(&SConstants::capWidth) - 1 && cy >= 0 &&
                         cy <= Constant(&SConstants::capHeight) - 1;
    // The cursor follows the mouse only while something is held and only over visible cells.
    if (HoldsSomething(*game) && visible)
        setCursor(cx, cy, 1);

    if (game->isNormalPlay()) {
        if (game->isHintIconVisible()) {
            // Frame 1 marks a cell where the item can be used, frame 0 one where it cannot.
            game->getHintIcon()->setFrame(onCell && CanHintAt(cx, cy) ? 1 : 0);
        } else if (game->isHammerMode() && !pm->strikePending) {
            // While a strike plays its animation is left alone.
            KZAnimSprite* hammer = game->getHammerIcon();
            hammer->stop();
            hammer->setFrame(onCell && CanUseHammerAt(cx, cy) ? 1 : 0);
        }
    }
    // A slider drag scrolls the map under the cursor sprite, so the cursor column is rebuilt from
    // it.
    if (slider && target == slider->getId() && game->mode == GAME_MODE_ADVENTURE)
        pm->syncCursorColumn();
}

void WMapWin::onKeyDown(int32_t, int32_t keyCode)
{
    SGameState* game = Game();
    if (!game || !game->isNormalPlay())
        return;
    // Read before any move; F4 relies on these values for the cursor cell it presses.
    const int32_t sx = getCursorScreenX();
    const int32_t sy = getCursorScreenY();
    // Any key closes the letter pad first.
    pm->magicTilePad->close();
    pm->syncCursorColumn();

    switch (keyCode) {
    case KZKEY_LEFT:
        if (pm->cursorX > 0) {
            setCursorX(pm->cursorX - 1, 0);
            if (game->playerAIState)
                game->playerAIState->syncPosition();
        }
        break;
    case KZKEY_RIGHT:
        if (game->mapState && pm->cursorX < game->mapState->mapIndexWidth - 1) {
            setCursorX(pm->cursorX + 1, 0);
            if (game->playerAIState)
                game->playerAIState->syncPosition();
        }
        break;
    case KZKEY_UP:
        if (pm->cursorY > 0)
            setCursorY(pm->cursorY - 1);
        break;
    case KZKEY_DOWN:
        if (pm->cursorY < Constant(&SConstants::capHeight) - 1)
            setCursorY(pm->cursorY + 1);
        break;
    case KZKEY_TAB:
        if (pm->sliceTabButton->isShown())
            pm->sliceTabButton->setState(WButtonWin::BUTTON_LOOK_PRESSED);
        break;
    case KZKEY_F1: {
        WButtonWin* hammer = PlayButton(U_ITEM_HAMMER);
        if (hammer && hammer->isUsable() && CanUseHammerAt(pm->cursorX, pm->cursorY) && !HoldsSomething(*game)) {
            const SGameStateFactory& states = game->getStateFactory();
            // A hammer is taken from the button only when switchState accepts the new state.
            if (WGameWin::switchState(
                    *game, states.useHammer ? states.useHammer(pm->cursorX, pm->cursorY, pm->itemFlag) : nullptr,
                    "hammer"))
                hammer->addCount(-1);
        }
        break;
    }
    case KEY_F4: {
        const WButtonWin* hint = PlayButton(U_ITEM_HINT);
        if (!HoldsSomething(*game) && hint && hint->isUsable() && CanHintAt(pm->cursorX, pm->cursorY)) {
            game->getHintIcon()->setPosition(sx + HINT_ICON_OFFSET, sy + HINT_ICON_OFFSET);
            game->showHintIcon();
            // The hint icon is now visible, so this simulated press takes the hint branch of
            // onLeftMouseDown at the cursor's cell.
            onLeftMouseDown(getId(), sx + CELL_PRESS_OFFSET, sy + CELL_PRESS_OFFSET);
        }
        break;
    }
    default:
        break;
    }
    // Re-applies the cursor with the wide margin, which scrolls the view for key moves.
    setCursor(pm->cursorX, pm->cursorY, 0);
    updateCursorTarget();
}

void WMapWin::onKeyUp(int32_t, int32_t keyCode)
{
    // Returns the tab to its ready look after Tab showed it pressed.
    if (keyCode == KZKEY_TAB && pm->sliceTabButton->isShown())
        pm->sliceTabButton->setState(WButtonWin::BUTTON_LOOK_READY);
    updateCursorTarget();
}

void WMapWin::onClick(int32_t source)
{
    SGameState* game = Game();
    if (!game)
        return;
    if (source == pm->sliceTabButton->getId()) {
        game->scrollTo(1, false);
    } else if (source == getId() && !game->isHoldingTile()) {
        // Starts the double-click window that onLeftMouseUp tests, only when the hand is empty.
        pm->sinceClick = 0.0f;
    }
}

/*
 * Drives the running game from scripted verbs by feeding fake platform mouse and key messages into
 * the input layer, as a player's hand would. A TPlayScript keeps its work in Data as a queue of
 * steps, built on the first call to step. Each frame, step runs queued steps until one asks for
 * the next frame, waits, or fails. A word is played in stages: planSteps asks TPlayBoard and its
 * TWordFinder for a placement, and placementSteps drags each tile there and presses Enter.
 * Balloons, tips and the keyword window are read for a short while and then closed by
 * answerBalloon. Data's fields (options, placement, attempts, countBefore, shownBefore) carry one
 * word's or one item's state between its steps, so only one such task is under way at a time.
 */
#include "runeplay/screens/TPlayScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string_view>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/core/SWordTable.h"
#include "runeplay/screens/TPlayBoard.h"
#include "runeplay/screens/TWordFinder.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "runeplay/screens/WBookPetWin.h"
#include "runeplay/screens/WReBriefingWin.h"
#include "runeplay/states/GiveItem.h"
#include "runeplay/states/HintSearch.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WGameWin.h"
#include "runeplay/windows/WHangManWin.h"
#include "runeplay/windows/WMagicTilePad.h"
#include "runeplay/windows/WMapWin.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/windows/WRackPadWin.h"
#include "runeplay/windows/WSubMenuWin.h"
#include "runeplay/windows/WWordBarWin.h"

namespace
{

// A player reads a balloon this long before closing it.
constexpr float READING_SECONDS = 0.4f;
// Placements tried on the board before the task gives up.
constexpr int32_t MAX_ATTEMPTS = 8;
// Words played before an item with no use on the board is given up.
constexpr int32_t MAX_ITEM_RETRIES = 4;

// --- Input, as the platform layer hands it over -----------------------------

int32_t MouseParam(int32_t x, int32_t y)
{
    // Packs y into the high 16 bits and x into the low 16 bits, as mouse messages carry them. For
    // example, x 300 and y 200 give 0x00C8012C; a negative x is cut to its low 16 bits.
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

void MouseMove(int32_t x, int32_t y)
{
    // No window handle is passed; the input layer takes the message as it would one from the
    // platform.
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, MouseParam(x, y));
}

void MouseDown(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_LBUTTONDOWN, 0, MouseParam(x, y));
}

void MouseUp(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_LBUTTONUP, 0, MouseParam(x, y));
}

void RightClick(int32_t x, int32_t y)
{
    // The pointer is moved first so the right button goes down and up at the point.
    MouseMove(x, y);
    KZInput::handleMessage(nullptr, WM_RBUTTONDOWN, 0, MouseParam(x, y));
    KZInput::handleMessage(nullptr, WM_RBUTTONUP, 0, MouseParam(x, y));
}

void Click(int32_t x, int32_t y)
{
    // Move, press and release all go out in one call, so the whole click happens within a single
    // frame.
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
}

void PressKey(int32_t keyCode)
{
    // Searches platform codes 0 to 255 for the first one the input layer translates to keyCode,
    // and sends its down and up. When no code translates, nothing is sent and nothing reports it.
    for (uint32_t platform = 0; platform < 256; ++platform)
        if (KZInput::translateKey(platform) == keyCode) {
            KZInput::handleMessage(nullptr, WM_KEYDOWN, platform, 0);
            KZInput::handleMessage(nullptr, WM_KEYUP, platform, 0);
            return;
        }
}

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

Point CentreOf(const KZWindow& window)
{
    // Integer halves, so an odd width rounds the centre toward the left or top.
    return {window.getX() + window.getWidth() / 2, window.getY() + window.getHeight() / 2};
}

// --- The running game -------------------------------------------------------

WGameWin* Play()
{
    // Null when there is no global state or no root window yet.
    return g_state && g_state->windowsRoot ? g_state->windowsRoot->gameWin : nullptr;
}

SGameState* Game()
{
    return g_state ? g_state->gameState : nullptr;
}

std::string StateName()
{
    SGameState* game = Game();
    // Empty without a game; callers compare against state names, so an empty name matches none of
    // them.
    return game ? game->stateMachine.getCurrentStateName() : std::string();
}

bool BalloonUp()
{
    const WGameWin* play = Play();
    return play && play->messageBoxWin && play->messageBoxWin->isVisibleInTree();
}

bool KeywordOpen()
{
    const WGameWin* play = Play();
    return play && play->hangManWin && play->hangManWin->isVisibleInTree();
}

// Normal play that takes the player's moves: a survival level announced by
// a check point passes through normal play for a frame without the rack.
bool InNormalPlay()
{
    const WGameWin* play = Play();
    // True only when the state is SGSNormal, with no balloon and no keyword window up, and the
    // word bar visible.
    return play && StateName() == "SGSNormal" && !BalloonUp() && !KeywordOpen() && play->wordBarWin &&
           play->wordBarWin->isVisibleInTree();
}

// The board as text, for the log of a run that got stuck: '~' water, '#'
// blocked, 'g' goal land, 'o' land the hero reaches, '.' other land, letters
// submitted.
std::string BoardText(const TWordFinder::Board& board, const std::vector<int32_t>& goals)
{
    // One character per cell and a newline after each row: a board 3 wide and 2 high gives 8
    // characters.
    std::string text;
    for (int32_t y = 0; y < board.height; ++y) {
        for (int32_t x = 0; x < board.width; ++x) {
            const size_t i = board.at(x, y);
            switch (board.kind[i]) {
            case TWordFinder::CELL_WATER:
                text += '~';
                break;
            case TWordFinder::CELL_BLOCKED:
                text += '#';
                break;
            case TWordFinder::CELL_SUBMITTED:
                text += board.letter[i];
                break;
            default:
                // The goal test comes first, so goal land the hero can reach still shows as 'g'.
                text += board.isLandOf(x, y, goals) ? 'g' : board.isReachableLand(x, y) ? 'o' : '.';
                break;
            }
        }
        text += '\n';
    }
    return text;
}

// The centre of a board cell on screen, when the map shows it.
bool CellPoint(const SGameState& game, int32_t cellX, int32_t cellY, Point& out)
{
    // Without the map sprite or the constants there is no way to place a cell on screen.
    if (!game.mapSprite || !g_const)
        return false;
    int32_t x = 0, y = 0;
    game.mapSprite->cellToScreen(cellX, cellY, &x, &y);
    // cellToScreen gives the cell's corner; half a block across and down gives its centre.
    out = {x + g_const->blockWidth / 2, y + g_const->blockHeight / 2};
    int32_t cx = -1, cy = -1;
    // The centre must map back to the same cell, and the cell must sit from the scroll column up
    // to capWidth minus 2 columns past it. With scroll column 10 and capWidth 12, cells 10 to 20
    // count as shown and cell 21 does not.
    return game.mapSprite->screenToCell(out.x, out.y, &cx, &cy) && cx == cellX && cy == cellY &&
           cellX - game.mapSprite->getScrollColumn() < g_const->capWidth - 1 &&
           cellX >= game.mapSprite->getScrollColumn();
}

// The centre of a rack slot on screen.
bool SlotPoint(const WWordBarWin& bar, int32_t slot, Point& out)
{
    // Scans pixels left to right for the first x inside the slot, which is its left edge. Half a
    // block width is added to reach the centre, and the centre is checked to still be in the slot.
    // A slot never met returns false.
    for (int32_t x = bar.getX(); x < bar.getX() + bar.getWidth(); ++x)
        if (bar.slotAt(x) == slot) {
            const int32_t blockWidth = g_const ? g_const->blockWidth : 0;
            out = {x + blockWidth / 2, bar.getY() + bar.getHeight() / 2};
            return bar.slotAt(out.x) == slot;
        }
    return false;
}

// The letter's place in the keyword window's grid of 9 columns and 3 rows.
Point KeywordLetterPoint(const WHangManWin& window, char letter)
{
    // Letters run in rows of 9: 'K' has index 10, so column 1 and row 1. Callers pass only letters
    // from 'A' to 'Z'.
    const int32_t index = letter - 'A';
    const int32_t cellWidth = g_const->hangManSelectWidth;
    const int32_t cellHeight = g_const->hangManSelectHeight;
    return {window.getX() + g_const->hangManSelectX + (index % 9) * cellWidth + cellWidth / 2,
            window.getY() + g_const->hangManSelectY + (index / 9) * cellHeight + cellHeight / 2};
}

bool Visible(const KZWindow* window)
{
    // A null window counts as hidden.
    return window && window->isVisibleInTree();
}

} // namespace

// --- Tasks -------------------------------------------------------------------

struct TPlayScript::Data {
    // NEXT: done, the next step in the next frame; NOW: done, the next step
    // in this frame; WAIT: again in the next frame.
    enum class Result { NEXT, NOW, WAIT, FAIL };
    using Step = std::function<Result()>;
    using Steps = std::deque<Step>;

    // The task's verb and its arguments, as checkArguments accepted them.
    std::string verb;
    std::vector<std::string> words;
    // Set by the first call to step, which builds the queue from verb and words.
    bool started = false;
    // The front runs first; insertFront lets a running step put follow-up work ahead of whatever
    // is still queued.
    Steps steps;
    // The current frame's time, set by step before any step runs; every reading delay is measured
    // against it.
    Clock::time_point now;
    // The reason given by the last fail, which step hands to its caller.
    std::string why;

    // When the balloon on screen was first seen.
    bool balloonSeen = false;
    // The start of the reading delay for the balloon or keyword window now up.
    Clock::time_point balloonSince;

    // The word under way.
    TWordFinder::Options options;
    // Written by planSteps. Placement steps read placement.tiles[t] only when they run, so every
    // tile step reads whichever placement was found last.
    TWordFinder::Placement placement;
    // Counts new racks and refused words together for one word, up to MAX_ATTEMPTS; reset when the
    // next word starts.
    int32_t attempts = 0;
    // Counts item tries with no use across the whole task; it is only ever raised.
    int32_t itemRetries = 0;
    // The item's count before its button was pressed, or the orbs before a keyword guess. For the
    // shuffle it ends up as a frame counter.
    int32_t countBefore = 0;
    // The rack letters before an item is used, or the keyword's shown word before a guess.
    std::string shownBefore;

    Result fail(const std::string& text)
    {
        // Keeps the text for step to report, and hands FAIL back to the queue.
        why = text;
        return Result::FAIL;
    }
    // An empty string for a missing argument.
    std::string word(size_t i) const { return i < words.size() ? words[i] : std::string(); }
    // Runs these before everything still queued.
    void insertFront(Steps first)
    {
        // Pushed from the back so the order holds: pushing [a, b] in front of [c] gives [a, b, c].
        for (auto it = first.rbegin(); it != first.rend(); ++it)
            steps.push_front(std::move(*it));
    }

    // Closes a balloon that has been read; true while one is up.
    bool answerBalloon();
    // Not in normal play: result is what the step returns.
    bool interrupted(Result& result, const char* doing);
    Steps playSteps(bool magic, bool hint);
    Step playToStep(const std::string& name);
    Steps planSteps();
    Steps placementSteps();
    Steps takeBackSteps();
    Steps itemSteps(const std::string& item);
    Steps keywordSteps(const std::string& how);
};

// Tips may come up in normal play at any time: they are read and closed,
// and the word goes on.
bool TPlayScript::Data::interrupted(Result& result, const char* doing)
{
    // Returns false in normal play, so the step goes on with its work.
    if (InNormalPlay())
        return false;
    const std::string state = StateName();
    // A balloon, the keyword window, a tip or normal play without the rack is something to wait
    // out: it is answered and the step runs again next frame. Any other state ends the task with a
    // message naming what was under way.
    if (BalloonUp() || KeywordOpen() || state == "SGSGameTipState" || state == "SGSNormal") {
        answerBalloon();
        result = Result::WAIT;
    } else {
        result = fail(std::string("the game left normal play ") + doing);
    }
    return true;
}

bool TPlayScript::Data::answerBalloon()
{
    WGameWin* play = Play();
    // A word that reached a check point on the way opens the keyword
    // window: it is solved, letter by letter.
    if (KeywordOpen()) {
        // Busy frames reset the timer and keep balloonSeen false. The first idle frame sets
        // balloonSeen and starts the reading delay.
        WHangManWin* window = play->hangManWin;
        const std::string missing = g_state->keywordPuzzle->getMissingLetters();
        if (window->isBusy() || !balloonSeen) {
            balloonSeen = !window->isBusy();
            balloonSince = now;
            return true;
        }
        // Nothing is clicked until the window has been idle for READING_SECONDS.
        if (std::chrono::duration<float>(now - balloonSince).count() < READING_SECONDS)
            return true;
        // At most one letter per call: the first missing letter not already used. Clearing
        // balloonSeen afterwards makes the next letter wait for an idle window and another full
        // delay.
        for (char c : missing)
            if (c >= 'A' && c <= 'Z' && !window->isLetterUsed(c)) {
                const Point point = KeywordLetterPoint(*window, c);
                Click(point.x, point.y);
                break;
            }
        balloonSeen = false;
        return true;
    }
    // No balloon: resets the timer so the next balloon gets its full delay, and tells the caller
    // nothing is up.
    if (!BalloonUp()) {
        balloonSeen = false;
        return false;
    }
    if (!balloonSeen) {
        balloonSeen = true;
        balloonSince = now;
    }
    if (std::chrono::duration<float>(now - balloonSince).count() < READING_SECONDS)
        return true;
    WMessageBoxWin* box = play->messageBoxWin;
    WButtonWin* button = box->getButton();
    // A balloon that waits closes with its button, a timed one with a click
    // on it.
    const Point point = box->getMode() == MSGBOX_MODE_WAIT && Visible(button) ? CentreOf(*button) : CentreOf(*box);
    Click(point.x, point.y);
    balloonSeen = false;
    return true;
}

TPlayScript::Data::Step TPlayScript::Data::playToStep(const std::string& name)
{
    // Each run tests the condition first. In normal play, one whole word plus this step again goes
    // ahead of the queue, and NOW starts the word in this frame. Any other screen is answered and
    // waited out.
    return [this, name] {
        bool known = false;
        if (condition(name, known))
            return Result::NEXT;
        if (InNormalPlay()) {
            // One more word, then look again.
            Steps next = playSteps(false, false);
            next.push_back(playToStep(name));
            insertFront(std::move(next));
            return Result::NOW;
        }
        answerBalloon();
        return Result::WAIT;
    };
}

// The first step clears the hand and the board. The rest either finds and lays a word, or uses the
// hint hat to lay one.
TPlayScript::Data::Steps TPlayScript::Data::playSteps(bool magic, bool hint)
{
    Steps mine;
    // Normal play first, with nothing in the hand and no tile left lying on
    // the board.
    mine.push_back([this, magic] {
        if (!InNormalPlay()) {
            answerBalloon();
            return Result::WAIT;
        }
        SGameState* game = Game();
        // One Escape per frame, waiting until the held tile, the hint hat and the hammer are all
        // put away.
        if (game->isHoldingTile() || game->isHintIconVisible() || game->isHammerMode()) {
            // Escape also opens the menu; it is closed the same way.
            PressKey(KZKEY_ESCAPE);
            return Result::WAIT;
        }
        // Tiles left on the board are taken back one Backspace per frame.
        if (game->wordTable->getPlacedCount() > 0) {
            PressKey(KZKEY_BACKSPACE);
            return Result::WAIT;
        }
        options = TWordFinder::Options{};
        options.forceMagic = magic;
        // The counter starts at zero again for each word, so each word gets its own MAX_ATTEMPTS.
        attempts = 0;
        return Result::NOW;
    });
    Steps rest = hint ? itemSteps("hint") : planSteps();
    for (Step& step : rest)
        mine.push_back(std::move(step));
    return mine;
}

TPlayScript::Data::Steps TPlayScript::Data::planSteps()
{
    Steps mine;
    mine.push_back([this] {
        SGameState* game = Game();
        const TWordFinder* finder = TPlayBoard::finder();
        if (Result r; interrupted(r, "before a word was found"))
            return r;
        if (!finder)
            return fail("there is no dictionary");
        const std::vector<int32_t> goals = TPlayBoard::goals(*game);
        if (goals.empty())
            return fail("no island is left to reach");
        const TWordFinder::Board board = TPlayBoard::snapshot(*game);
        const TWordFinder::Rack rack = TPlayBoard::rack(*game);
        // find writes the chosen word, its place and its tiles into placement.
        bool found = finder->find(board, rack, goals, options, placement);
        // Magic tiles are allowed only after a search without them has failed and the rack holds
        // some. Options persist for the rest of the word, so later searches keep allowing them.
        if (!found && !options.allowMagic && rack.magicTiles > 0) {
            options.allowMagic = true;
            found = finder->find(board, rack, goals, options, placement);
        }
        if (!found) {
            // Stuck: a new rack with the clear item; when none is left, one
            // is handed over as a chest would, as a player stuck there would
            // go and find one.
            const WGameWin* play = Play();
            // Up to MAX_ATTEMPTS new racks; this counter is shared with the words the board
            // refuses.
            if (play && play->clearButton && attempts < MAX_ATTEMPTS) {
                ++attempts;
                KZLog::debug(__LINE__, __FILE__, "Input script: no word of the rack %s leads on in %s; a new rack (%d)",
                             rack.letters.c_str(), StateName().c_str(), attempts);
                Steps next;
                if (!play->clearButton->isUsable()) {
                    // The item is given only when the button cannot be used, and the next step
                    // waits for the button to become usable.
                    GiveItem(U_ITEM_CLEAR, 1);
                    next.push_back([] {
                        const WGameWin* shown = Play();
                        return shown && shown->clearButton && shown->clearButton->isUsable() ? Result::NOW
                                                                                             : Result::WAIT;
                    });
                }
                // The clear item, then a new search: both run ahead of anything still queued.
                for (Step& step : itemSteps("clear"))
                    next.push_back(std::move(step));
                for (Step& step : planSteps())
                    next.push_back(std::move(step));
                insertFront(std::move(next));
                return Result::NOW;
            }
            std::string goalText;
            for (int32_t id : goals)
                goalText += " " + std::to_string(id);
            KZLog::debug(__LINE__, __FILE__,
                         "Input script: in %s toward the islands%s, the board where no word leads on:\n%s",
                         StateName().c_str(), goalText.c_str(), BoardText(board, goals).c_str());
            // The log above keeps the board for study, and the task ends with the rack it had.
            return fail("no word of the rack " + rack.letters + " (" + std::to_string(rack.blanks) +
                        " blanks) leads on from here");
        }
        KZLog::debug(__LINE__, __FILE__, "Input script: %s at %d,%d %s from the rack %s with %d blanks",
                     placement.word.c_str(), placement.x, placement.y, placement.horizontal ? "across" : "down",
                     rack.letters.c_str(), rack.blanks);
        // The tile moves for the found word go first, ahead of anything queued.
        insertFront(placementSteps());
        return Result::NOW;
    });
    return mine;
}

TPlayScript::Data::Steps TPlayScript::Data::placementSteps()
{
    Steps mine;
    // Each tile gets five steps in turn: bring its cell into view, pick the tile up, carry it, let
    // it go, then check that it landed and type its letter. The shared pointers pass screen points
    // between steps built together.
    for (size_t t = 0; t < placement.tiles.size(); ++t) {
        auto target = std::make_shared<Point>();
        // The cell in view: the map cursor leads the view there.
        mine.push_back([this, t, target] {
            SGameState* game = Game();
            if (Result r; interrupted(r, "while a word was laid"))
                return r;
            const TWordFinder::Tile& tile = placement.tiles[t];
            // One arrow key per frame toward the cell, waiting out each scroll. A tile left of the
            // scroll column presses Left; any other presses Right.
            if (game->mapSprite->isScrolling())
                return Result::WAIT;
            if (CellPoint(*game, tile.x, tile.y, *target))
                return Result::NOW;
            PressKey(tile.x < game->mapSprite->getScrollColumn() ? KZKEY_LEFT : KZKEY_RIGHT);
            return Result::WAIT;
        });
        // Take the tile up: from the rack, or a magic tile from its button.
        auto from = std::make_shared<Point>();
        // Kept as a named step so the carry step can queue it again. Returning NEXT gives the
        // press a frame before the carry step looks at the hand.
        Step pick = [this, t, from] {
            SGameState* game = Game();
            WGameWin* play = Play();
            if (Result r; interrupted(r, "while a word was laid"))
                return r;
            const TWordFinder::Tile& tile = placement.tiles[t];
            if (tile.source == TWordFinder::FROM_MAGIC) {
                if (!play->magicTileButton || !play->magicTileButton->isUsable())
                    return fail("no magic tile is left");
                *from = CentreOf(*play->magicTileButton);
            } else {
                // A blank sits in the rack as a space, so the first slot holding ' ' or the tile's
                // letter is taken.
                const char wanted = tile.source == TWordFinder::FROM_BLANK ? ' ' : tile.letter;
                int32_t slot = -1;
                for (int32_t s = 0; s < game->wordBar->getSlotCount() && slot < 0; ++s)
                    if (game->wordBar->getLetterAt(s) == wanted)
                        slot = s;
                if (slot < 0 || !SlotPoint(*play->wordBarWin, slot, *from))
                    return fail(std::string("the rack holds no ") +
                                (wanted == ' ' ? std::string("blank") : std::string(1, wanted)));
            }
            MouseMove(from->x, from->y);
            MouseDown(from->x, from->y);
            return Result::NEXT;
        };
        mine.push_back(pick);
        // Carried over the cell and let go there. A press that something
        // came in the way of is tried again.
        auto carry = std::make_shared<Step>();
        auto tries = std::make_shared<int32_t>(0);
        *carry = [this, target, from, pick, self = std::weak_ptr<Step>(carry), tries] {
            if (!Game()->isHoldingTile()) {
                MouseUp(from->x, from->y);
                const std::shared_ptr<Step> again = self.lock();
                if (++*tries > 3 || !again)
                    return fail("no tile came up in the hand");
                // Picking up and carrying again run ahead of the release step.
                insertFront({pick, [again] { return (*again)(); }});
                return Result::NEXT;
            }
            MouseMove(target->x, target->y);
            return Result::NEXT;
        };
        mine.push_back([carry] { return (*carry)(); });
        mine.push_back([target] {
            MouseUp(target->x, target->y);
            return Result::NEXT;
        });
        // A blank or magic tile asks for its letter on the letter pad.
        auto drops = std::make_shared<int32_t>(0);
        // Up to 3 more releases while a tile is still in the hand and not on the board. A tile
        // that landed with the wrong letter is a blank or magic tile: its letter is typed once the
        // pad is open, and the step waits until the letter matches.
        mine.push_back([this, t, target, drops] {
            SGameState* game = Game();
            const TWordFinder::Tile& tile = placement.tiles[t];
            const SWordCell* placed = game->wordTable->getTileAt(tile.x, tile.y);
            // A tip that came up as the tile was let go took the release:
            // read it, then let go again.
            if (!placed && game->isHoldingTile() && *drops < 3) {
                if (Result r; interrupted(r, "while a tile was carried"))
                    return r;
                ++*drops;
                MouseMove(target->x, target->y);
                MouseUp(target->x, target->y);
                return Result::WAIT;
            }
            if (!placed) {
                Point point;
                const bool shown = CellPoint(*game, tile.x, tile.y, point);
                char text[200];
                std::snprintf(text, sizeof text,
                              "the tile did not land on %d,%d (%s at %d,%d; %s; state %s; placeable %d)", tile.x,
                              tile.y, shown ? "shown" : "not shown", point.x, point.y,
                              game->isHoldingTile() ? "still in the hand" : "not in the hand", StateName().c_str(),
                              game->canPlace(tile.x, tile.y) ? 1 : 0);
                return fail(text);
            }
            if (placed->letter == tile.letter)
                return Result::NOW;
            const WMagicTilePad* pad = Play()->mapWin ? Play()->mapWin->getMagicTilePad() : nullptr;
            if (pad && pad->isOpen())
                PressKey(tile.letter);
            return Result::WAIT;
        });
    }
    // The board's own word check, then Enter.
    mine.push_back([this] {
        SGameState* game = Game();
        if (Result r; interrupted(r, "before the word was checked"))
            return r;
        for (const TWordFinder::Tile& tile : placement.tiles) {
            const SWordCell* placed = game->wordTable->getTileAt(tile.x, tile.y);
            if (!placed || placed->letter != tile.letter)
                return fail("the board does not hold the word " + placement.word + " as it was laid");
        }
        if (game->wordTable->canSubmit()) {
            PressKey(KZKEY_ENTER);
            return Result::NEXT;
        }
        // The board refuses it: take the tiles back and look again.
        KZLog::debug(__LINE__, __FILE__, "Input script: the board refuses %s", placement.word.c_str());
        // The placement's key goes into refused, so the next search passes over it.
        options.refused.insert(placement.key());
        if (++attempts >= MAX_ATTEMPTS)
            return fail("the board refused every word found");
        Steps next = takeBackSteps();
        for (Step& step : planSteps())
            next.push_back(std::move(step));
        // Past the wait for the submission queued after this step.
        steps.pop_front();
        insertFront(std::move(next));
        return Result::NEXT;
    });
    // Submitted: the game leaves normal play.
    mine.push_back([] {
        // Waits while the game stays in normal play with tiles still laid.
        if (StateName() == "SGSNormal" && Game()->wordTable->getPlacedCount() > 0)
            return Result::WAIT;
        return Result::NEXT;
    });
    return mine;
}

TPlayScript::Data::Steps TPlayScript::Data::takeBackSteps()
{
    Steps mine;
    // One Backspace per frame until no tile is laid; without a game there is nothing to take back.
    mine.push_back([] {
        SGameState* game = Game();
        if (game && game->wordTable->getPlacedCount() > 0) {
            PressKey(KZKEY_BACKSPACE);
            return Result::WAIT;
        }
        return Result::NOW;
    });
    return mine;
}

TPlayScript::Data::Steps TPlayScript::Data::itemSteps(const std::string& item)
{
    // Looks the button up by name each time it is needed rather than storing it. An unknown name
    // gives null, and the first step then fails.
    auto button = [item]() -> WButtonWin* {
        WGameWin* play = Play();
        if (!play)
            return nullptr;
        if (item == "shuffle")
            return play->getShuffleButton();
        if (item == "clear")
            return play->clearButton;
        if (item == "hammer")
            return play->hammerButton;
        if (item == "hint")
            return play->hintButton;
        return nullptr;
    };
    Steps mine;
    mine.push_back([this, button, item] {
        if (!InNormalPlay()) {
            answerBalloon();
            return Result::WAIT;
        }
        WButtonWin* b = button();
        if (!b || !b->isUsable())
            return fail("the " + item + " button cannot be used");
        // The count and the rack letters before the press are what the wait step below compares
        // against.
        countBefore = b->getCount();
        shownBefore.clear();
        if (SGameState* game = Game())
            for (int32_t slot = 0; slot < game->wordBar->getSlotCount(); ++slot)
                shownBefore += game->wordBar->getLetterAt(slot);
        const Point point = CentreOf(*b);
        // The hammer and the hint hat come up on the press and stay in the
        // hand over their button.
        Click(point.x, point.y);
        return Result::NEXT;
    });
    auto target = std::make_shared<Point>();
    if (item == "hammer" || item == "hint") {
        // Scans columns right to left and rows top down for the first submitted cell in view; for
        // the hint, it also has to be a cell the hint may act on.
        mine.push_back([this, item, target] {
            SGameState* game = Game();
            WGameWin* play = Play();
            if (item == "hammer" ? !game->isHammerMode() : !game->isHintIconVisible())
                return fail("the " + item + " did not come up in the hand");
            // A submitted cell it can act on, the newest words last.
            for (int32_t x = game->wordTable->getWidth() - 1; x >= 0; --x)
                for (int32_t y = 0; y < game->wordTable->getHeight(); ++y) {
                    if (!game->wordTable->getSubmittedCell(x, y) || !CellPoint(*game, x, y, *target))
                        continue;
                    if (item == "hint" && !play->canHintAt(x, y))
                        continue;
                    MouseMove(target->x, target->y);
                    return Result::NEXT;
                }
            // Put away again, as a player who finds no use for it; the
            // item is tried again after one more word.
            RightClick(target->x, target->y);
            // Up to MAX_ITEM_RETRIES tries, each after one more word; the next failure ends the
            // task.
            if (++itemRetries <= MAX_ITEM_RETRIES) {
                Steps next = playSteps(false, false);
                for (Step& step : itemSteps(item))
                    next.push_back(std::move(step));
                // Past the rest of this try.
                steps.clear();
                insertFront(std::move(next));
                return Result::NEXT;
            }
            return fail("no submitted cell in view takes the " + item);
        });
        mine.push_back([target] {
            // Press and release on the cell chosen above.
            MouseDown(target->x, target->y);
            MouseUp(target->x, target->y);
            return Result::NEXT;
        });
    }
    // The item is used: its count goes down (the shuffle has none: the rack
    // changes).
    auto clicked = std::make_shared<Clock::time_point>();
    mine.push_back([this, button, item, target, clicked] {
        // A tip may come up as the item is used (the first time it is).
        if (answerBalloon())
            return Result::WAIT;
        if (item == "shuffle") {
            std::string shown;
            if (SGameState* game = Game())
                for (int32_t slot = 0; slot < game->wordBar->getSlotCount(); ++slot)
                    shown += game->wordBar->getLetterAt(slot);
            // Done once the rack letters change. Otherwise countBefore, no longer needed as a
            // count, goes up each frame and ends the wait once it passes 3.
            return shown != shownBefore || ++countBefore > 3 ? Result::NEXT : Result::WAIT;
        }
        WButtonWin* b = button();
        if (b && b->getCount() < countBefore)
            return Result::NEXT;
        // A tip that came up took the click: the item is still in the hand
        // once it is read, and is put down again.
        SGameState* game = Game();
        const bool inHand = item == "hammer" ? game->isHammerMode() : item == "hint" && game->isHintIconVisible();
        if (*clicked == Clock::time_point{})
            *clicked = now;
        // Still in the hand after a tip has been read: pressed on the cell again, at most once per
        // reading delay.
        if (inHand && InNormalPlay() && std::chrono::duration<float>(now - *clicked).count() > READING_SECONDS) {
            MouseMove(target->x, target->y);
            MouseDown(target->x, target->y);
            MouseUp(target->x, target->y);
            *clicked = now;
        }
        return Result::WAIT;
    });
    if (item == "hint") {
        // The hat lays its word; it goes in like any other.
        auto laidAt = std::make_shared<Clock::time_point>();
        mine.push_back([this, laidAt] {
            if (!InNormalPlay()) {
                answerBalloon();
                return Result::WAIT;
            }
            SGameState* game = Game();
            if (game->wordTable->getPlacedCount() == 0)
                return fail("the hint hat laid no word");
            // The board checks the new word in normal play's next update.
            if (!game->wordTable->canSubmit()) {
                // Gives the board READING_SECONDS to check the hat's word before failing.
                if (*laidAt == Clock::time_point{})
                    *laidAt = now;
                if (std::chrono::duration<float>(now - *laidAt).count() < READING_SECONDS)
                    return Result::WAIT;
                return fail("the hint hat's word cannot be submitted");
            }
            PressKey(KZKEY_ENTER);
            return Result::NEXT;
        });
    }
    return mine;
}

TPlayScript::Data::Steps TPlayScript::Data::keywordSteps(const std::string& how)
{
    Steps mine;
    mine.push_back([this, how] {
        WGameWin* play = Play();
        if (!KeywordOpen()) {
            answerBalloon();
            return Result::WAIT;
        }
        WHangManWin* window = play->hangManWin;
        if (window->isBusy())
            return Result::WAIT;
        SKeywordPuzzle* puzzle = g_state->keywordPuzzle;
        const std::string keyword = window->getKeyword();
        const std::string missing = puzzle->getMissingLetters();
        char letter = 0;
        // A miss takes the last letter from 'Z' down that is not in the keyword and not yet used.
        // Solve, or no argument, takes the first missing letter not yet used.
        if (how == "miss") {
            for (char c = 'Z'; c >= 'A' && !letter; --c)
                if (keyword.find(c) == std::string::npos && !window->isLetterUsed(c))
                    letter = c;
        } else {
            for (char c : missing)
                if (c >= 'A' && c <= 'Z' && !window->isLetterUsed(c)) {
                    letter = c;
                    break;
                }
        }
        if (!letter)
            return fail("the keyword window offers no letter to guess");
        const Point point = KeywordLetterPoint(*window, letter);
        // The shown word and the orbs before the click; the next step waits for one of them to
        // change.
        shownBefore = puzzle->getShownWord();
        countBefore = window->getOrbs();
        Click(point.x, point.y);
        return Result::NEXT;
    });
    mine.push_back([this, how] {
        WHangManWin* window = Play() ? Play()->hangManWin : nullptr;
        if (!window)
            return fail("the play screen went while a letter was guessed");
        const bool revealed = g_state->keywordPuzzle->getShownWord() != shownBefore;
        const bool broke = window->getOrbs() < countBefore;
        // A miss waits for an orb to break; a guess waits for a letter to show.
        if (!(how == "miss" ? broke : revealed))
            return Result::WAIT;
        // Solving goes on while a letter is missing.
        if (how == "solve" && !g_state->keywordPuzzle->getMissingLetters().empty())
            insertFront(keywordSteps(how));
        return Result::NEXT;
    });
    return mine;
}

namespace
{

int32_t ItemKind(const std::string& name)
{
    // -1 for any name without an item kind.
    if (name == "magic")
        return U_ITEM_MAGIC_TILE;
    if (name == "clear")
        return U_ITEM_CLEAR;
    if (name == "hammer")
        return U_ITEM_HAMMER;
    if (name == "hint")
        return U_ITEM_HINT;
    return -1;
}

} // namespace

bool TPlayScript::isTaskVerb(const std::string& verb)
{
    // The verbs this class runs as tasks; checkArguments gives any other verb false.
    return verb == "play" || verb == "playto" || verb == "through" || verb == "item" || verb == "keyword" ||
           verb == "give";
}

bool TPlayScript::checkArguments(const std::string& verb, const std::vector<std::string>& words, std::string& why)
{
    const std::string first = words.empty() ? std::string() : words[0];
    if (verb == "play") {
        if (!words.empty() && first != "magic" && first != "hint") {
            why = "play takes magic or hint";
            return false;
        }
    } else if (verb == "playto" || verb == "through") {
        bool known = false;
        // Called only for its known flag; its result depends on the screen as it is now.
        condition(first, known);
        if (!known) {
            why = verb + " needs a condition of the play screen";
            return false;
        }
    } else if (verb == "item") {
        if (first != "shuffle" && first != "clear" && first != "hammer") {
            why = "item takes shuffle, clear or hammer";
            return false;
        }
    } else if (verb == "keyword") {
        if (!words.empty() && first != "solve" && first != "miss") {
            why = "keyword takes solve or miss";
            return false;
        }
    } else if (verb == "give") {
        const int32_t count = std::atoi(first.c_str());
        // The count has to be written as plain digits from 1 to 99: "07" and "+5" fail, because 7
        // prints back as "7".
        if (words.size() != 2 || count < 1 || count > 99 || std::to_string(count) != first || ItemKind(words[1]) < 0) {
            why = "give takes a count and magic, clear, hammer or hint";
            return false;
        }
        // give takes two words, so it returns before the one-word limit below.
        return true;
    } else {
        // An unknown verb fails without a reason.
        return false;
    }
    if (words.size() > 1) {
        why = verb + " takes one word at most";
        return false;
    }
    return true;
}

// Only stores the arguments; the queue is built by the first call to step.
TPlayScript::TPlayScript(const std::string& verb, const std::vector<std::string>& words) : pm(std::make_unique<Data>())
{
    pm->verb = verb;
    pm->words = words;
}

TPlayScript::~TPlayScript() = default;

TPlayScript::Status TPlayScript::step(Clock::time_point now, std::string& why)
{
    Data& d = *pm;
    d.now = now;
    if (!d.started) {
        d.started = true;
        const std::string first = d.word(0);
        // Builds the queue once, from the verb and its first argument.
        if (d.verb == "play")
            d.steps = d.playSteps(first == "magic", first == "hint");
        else if (d.verb == "playto")
            d.steps.push_back(d.playToStep(first));
        else if (d.verb == "through")
            d.steps.push_back([&d, first] {
                bool known = false;
                if (condition(first, known))
                    return Data::Result::NEXT;
                d.answerBalloon();
                return Data::Result::WAIT;
            });
        else if (d.verb == "item")
            d.steps = d.itemSteps(first);
        else if (d.verb == "keyword")
            d.steps = d.keywordSteps(first);
        else if (d.verb == "give")
            d.steps.push_back([&d, first] {
                // As a chest would: between words, not while one goes in.
                if (!InNormalPlay()) {
                    d.answerBalloon();
                    return Data::Result::WAIT;
                }
                // The kind and the count were checked by checkArguments.
                GiveItem(ItemKind(d.word(1)), std::atoi(first.c_str()));
                return Data::Result::NEXT;
            });
    }
    // Bounded, in case steps keep handing on within one frame.
    for (int32_t n = 0; n < 256 && !d.steps.empty(); ++n) {
        Data::Step current = std::move(d.steps.front());
        d.steps.pop_front();
        const Data::Result result = current();
        if (result == Data::Result::FAIL) {
            why = d.why;
            d.steps.clear();
            return Status::FAILED;
        }
        if (result == Data::Result::WAIT) {
            d.steps.push_front(std::move(current));
            return Status::RUNNING;
        }
        if (result == Data::Result::NEXT)
            break;
    }
    // DONE only once the queue is empty.
    return d.steps.empty() ? Status::DONE : Status::RUNNING;
}

bool TPlayScript::condition(const std::string& name, bool& known)
{
    // Set to false at the end for any name this function does not test.
    known = true;
    WGameWin* play = Play();
    const std::string state = StateName();
    if (name == "normal")
        return InNormalPlay();
    if (name == "submitting")
        return play && !state.empty() && state != "SGSNormal";
    if (name == "balloon")
        return BalloonUp();
    // Open, and idle enough to take a guess.
    if (name == "keyword")
        return KeywordOpen() && !play->hangManWin->isBusy();
    if (name == "result")
        return Visible(play ? play->reBriefingWin : nullptr);
    if (name == "gameover")
        return state == "SGSGameOver";
    if (name == "menu")
        return Visible(play ? play->subMenuWin : nullptr);
    if (name == "book")
        return Visible(play ? play->bookHistoryWin : nullptr);
    if (name == "pets")
        return play && play->bookHistoryWin && Visible(play->bookHistoryWin->getPetBook());
    known = false;
    return false;
}

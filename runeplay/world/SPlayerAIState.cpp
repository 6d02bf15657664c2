/*
 * Runs the hero as a state machine. Most command methods pick a state, raise the command flag and
 * start an SPlayerControlAction. Once per frame, update first advances that action and then lets
 * the current state read its busy flag and phase to decide what comes next and when the flag falls
 * to 0. Walking follows the map's walk table: walkState turns the hero's anchor pixel into a cell,
 * moves a float position along the direction of the last cell he turned at, and snaps and turns at
 * each cell's mark. The map's scroll enters every pixel-to-cell sum, and the map state calls
 * syncPosition through a hook while this object lives.
 */
#include "runeplay/world/SPlayerAIState.h"

#include <algorithm>
#include <cstdio>

#include "kzlib/KZLog.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/sprites/PGateSprite.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SPlayerControlAction.h"

namespace
{

// This is in pixels per second, since walkState moves walkSpeed * dt. At 30 frames a second the
// hero steps 2 pixels a frame.
constexpr int32_t WALK_SPEED = 60;
constexpr float ARRIVAL_GATE_SECONDS = 5.0f;
constexpr float DEPARTURE_GATE_SECONDS = 30.0f;

struct Layout {
    int32_t mapPosX = 0;
    int32_t mapPosY = 0;
    int32_t blockWidth = 1;
    int32_t blockHeight = 1;
};

// Without the global constants the map sits at the origin with 1-pixel cells. Block sizes are held
// at 1 or more so the cell divisions in walkState never divide by zero.
Layout GetLayout()
{
    Layout l;
    if (g_const) {
        l.mapPosX = g_const->mapPosX;
        l.mapPosY = g_const->mapPosY;
        l.blockWidth = std::max(g_const->blockWidth, 1);
        l.blockHeight = std::max(g_const->blockHeight, 1);
    }
    return l;
}

// A cell's turning mark lies half a cell and 4 pixels in; a turn is seen
// once the anchor is past it. Walking right or down, the anchor is past it
// only on the last (cell - half - 5) pixels of the cell.
float TurnStretch(int32_t cellSize)
{
    // For a 32-pixel cell this is 32 - 16 - 5 = 11 pixels. Cells under 11 pixels give 0 or less
    // and are held at 1.
    return static_cast<float>(std::max(cellSize - cellSize / 2 - 5, 1));
}

bool IsDirection(int32_t code)
{
    return code >= MOVE_UP && code <= MOVE_RIGHT;
}

// The walk action that follows a walk code.
int32_t WalkAction(int32_t code)
{
    switch (code) {
    case MOVE_UP:
        return PLAYERACTION_WALK_UP;
    case MOVE_DOWN:
        return PLAYERACTION_WALK_DOWN;
    case MOVE_LEFT:
        return PLAYERACTION_WALK_LEFT;
    case MOVE_RIGHT:
        return PLAYERACTION_WALK_RIGHT;
    default:
        return -1;
    }
}

} // namespace

struct SPlayerAIStatePrivate {
    SPlayerAIState* owner = nullptr;
    std::unique_ptr<PPlayerSprite> ownedSprite;
    std::unique_ptr<SPlayerControlAction> controlAction;
    PMapSprite* mapSprite = nullptr;
    SMapState* mapState = nullptr;
    int32_t mode = 0;
    int32_t state = PLAYERSTATE_NONE;
    // startDeparture sets this to PLAYERSTATE_PORTAL. endWalk then moves into that state instead
    // of idling, and the portal state sets this back to 0 once it has started the portal action.
    int32_t nextState = 0;
    // Holds the code of the cell he last turned at; while he walks, its direction is the way he
    // goes.
    int32_t lastCode = MOVE_BLOCKED;
    int32_t cellX = -1;
    int32_t cellY = -1;
    // Float copies of the sprite's anchor, so that steps smaller than a pixel add up. syncPosition
    // reloads them whenever the sprite is moved by other means.
    float posX = 0.0f;
    float posY = 0.0f;
    int32_t walkSpeed = WALK_SPEED;
    // This is 1 while a command runs and 0 once it has finished or was refused. The game states
    // poll it through getCommandFlag.
    int32_t commandFlag = 0;

    PPlayerSprite* sprite() const { return owner->sprite; }

    // The map's scroll position in pixels.
    int32_t scroll() const
    {
        if (!mapSprite)
            return 0;
        // For example, column 4 with 32-pixel cells and a 10-pixel offset gives 138.
        return mapSprite->getScrollColumn() * GetLayout().blockWidth + mapSprite->getScrollOffset();
    }

    int32_t codeAt(int32_t x, int32_t y) const
    {
        if (!mapState || !mapState->moveTable)
            return MOVE_BLOCKED;
        return mapState->moveTable->getCode(x, y);
    }

    void findPaths(int32_t x, int32_t y) const
    {
        if (mapState && mapState->moveTable)
            mapState->moveTable->findPaths(x, y);
    }

    void startActionForCode(int32_t code) const
    {
        switch (code) {
        case MOVE_UP:
            controlAction->walkUp();
            break;
        case MOVE_DOWN:
            controlAction->walkDown();
            break;
        case MOVE_LEFT:
            controlAction->walkLeft();
            break;
        case MOVE_RIGHT:
            controlAction->walkRight();
            break;
        default:
            controlAction->startIdle();
            break;
        }
    }

    // The cell a command aims at: its own for (-1, -1), else the approach
    // cell of the island's goal. False when there is none.
    bool target(int32_t& x, int32_t& y) const
    {
        if (x == -1 && y == -1) {
            x = cellX;
            y = cellY;
            return true;
        }
        if (owner->getActionPoint(x, y))
            return true;
        KZLog::report(__LINE__, __FILE__, "The hero has no goal to go to near cell %d,%d", x, y);
        return false;
    }

    // A gate on the map that closes and goes by itself; null without a map.
    PGateSprite* openGate(float openTime, int32_t z) const
    {
        if (!mapSprite)
            return nullptr;
        // The gate is handed to the map sprite, which keeps it; the returned pointer is only
        // borrowed. The gate copies the hero's clip and follows the map as it moves.
        auto gate = std::make_unique<PGateSprite>(openTime, 0.0f);
        gate->setClipRect(sprite()->getClipRect());
        gate->setFollowParentMove(1);
        PGateSprite* shown = mapSprite->addChild(std::move(gate), z);
        shown->show();
        return shown;
    }

    void idleState(int32_t allowIdle);
    void walkState(float dt);
    void endWalk();
};

SPlayerAIState::SPlayerAIState(SMapState* mapState, PMapSprite* mapSprite, int32_t mode)
    : pm(std::make_unique<SPlayerAIStatePrivate>())
{
    pm->owner = this;
    pm->mapState = mapState;
    pm->mapSprite = mapSprite;
    pm->mode = mode;

    KZRect clip{0, 0, KZScreen::getWidth(), KZScreen::getHeight()};
    if (mode == 0 && mapSprite) {
        clip = mapSprite->getBounds();
        // He may reach above the map, up to the top of the screen.
        clip.top = 0;
    }
    pm->ownedSprite = std::make_unique<PPlayerSprite>(clip);
    sprite = pm->ownedSprite.get();
    // Survival starts idle at once; adventure waits, hidden, for startArrival.
    pm->state = mode == 1 ? PLAYERSTATE_IDLE : PLAYERSTATE_NONE;
    pm->controlAction = std::make_unique<SPlayerControlAction>(sprite);

    if (mode == 0) {
        const SMapEntity* begin = mapState ? mapState->getBeginEntity() : nullptr;
        int32_t x = begin ? begin->indexX : -1;
        int32_t y = begin ? begin->indexY : -1;
        // He is placed where getActionPoint moves the begin gate's cell, and his first lastCode is
        // that cell's code.
        if (begin && getActionPoint(x, y)) {
            placeAt(x, y);
            pm->lastCode = pm->codeAt(x, y);
        } else {
            KZLog::error("The map has no begin gate on an island for the hero to start at", __LINE__, __FILE__);
        }
        sprite->hideImage();
    } else {
        sprite->showImage();
    }
    pm->walkSpeed = WALK_SPEED;
    pm->controlAction->startIdle();

    // The map sprite's own scroll moves the hero with it.
    if (mapState)
        mapState->hooks.syncHero = [this] { syncPosition(); };
}

SPlayerAIState::~SPlayerAIState()
{
    if (pm->mapState)
        pm->mapState->hooks.syncHero = nullptr;
}

std::unique_ptr<PPlayerSprite> SPlayerAIState::takeSprite()
{
    return std::move(pm->ownedSprite);
}

// The control action is not touched here. The next walkState finds him not moving and starts the
// action for his cell's code. When the target is refused, the state stays as it was.
void SPlayerAIState::walkTo(int32_t x, int32_t y)
{
    if (pm->mode == 0) {
        if (pm->target(x, y)) {
            pm->findPaths(x, y);
            pm->state = PLAYERSTATE_WALK;
            pm->commandFlag = 1;
        } else {
            pm->commandFlag = 0;
        }
    } else {
        pm->commandFlag = 0;
    }
    syncPosition();
}

void SPlayerAIState::walkToAndWarp(int32_t x, int32_t y)
{
    if (pm->mode == 0) {
        if (pm->target(x, y)) {
            pm->findPaths(x, y);
            // The hero's cell jumps to the target at once, but the warp state moves the sprite
            // there only after the begin-warp animation.
            pm->cellX = x;
            pm->cellY = y;
            pm->state = PLAYERSTATE_WARP;
            pm->controlAction->beginWarp();
            pm->commandFlag = 1;
        } else {
            pm->commandFlag = 0;
        }
    } else {
        pm->commandFlag = 0;
    }
    syncPosition();
}

void SPlayerAIState::startArrival(int32_t x, int32_t y)
{
    if (pm->mode != 0) {
        pm->commandFlag = 0;
        return;
    }
    if (x == -1 && y == -1) {
        x = pm->cellX;
        y = pm->cellY;
    }
    if (!pm->mapState || !pm->mapState->inMap(x, y)) {
        // Nowhere to arrive: let the game go on without him.
        char text[80];
        std::snprintf(text, sizeof text, "The hero cannot arrive at cell %d,%d", x, y);
        KZLog::error(text, __LINE__, __FILE__);
        pm->state = PLAYERSTATE_IDLE;
        pm->commandFlag = 0;
        return;
    }
    // Read before placeAt overwrites cellY, because the gate's depth is one less than the row he
    // stood on before.
    const int32_t rowBefore = pm->cellY;
    placeAt(x, y);
    sprite->hideImage();
    if (PGateSprite* gate = pm->openGate(ARRIVAL_GATE_SECONDS, rowBefore - 1))
        gate->setPosition(sprite->getX() + 20, sprite->getY() + 9);
    pm->controlAction->arrive();
    pm->cellX = x;
    pm->cellY = y;
    pm->state = PLAYERSTATE_ARRIVE;
    pm->commandFlag = 1;
}

void SPlayerAIState::startDeparture(int32_t x, int32_t y)
{
    if (pm->mode == 0) {
        pm->nextState = PLAYERSTATE_PORTAL;
        if (PGateSprite* gate = pm->openGate(DEPARTURE_GATE_SECONDS, pm->cellY - 1)) {
            // Centred on the target cell, standing on it.
            const Layout l = GetLayout();
            // Example: 32-pixel cells, map at x 0, no scroll, cell 3 and a 40-pixel gate give 0 -
            // 0 + 96 + 16 - 20 + 2 = 94. The y value puts the gate's bottom at the cell's middle.
            gate->setPosition(l.mapPosX - pm->scroll() + x * l.blockWidth + l.blockWidth / 2 - gate->getWidth() / 2 + 2,
                              y * l.blockHeight + l.mapPosY + l.blockHeight / 2 - gate->getHeight());
        }
        // walkTo(-1, -1) then aims at exactly this cell, with no approach-cell lookup. The walk
        // ends in endWalk, which moves to the portal state, and the flag stays 1 until the portal
        // action ends.
        pm->cellX = x;
        pm->cellY = y;
        walkTo(-1, -1);
    }
    syncPosition();
}

void SPlayerAIState::startHelpPet(int32_t x, int32_t y)
{
    if (pm->mode != 0) {
        pm->commandFlag = 0;
        return;
    }
    // Only the search and the sync of the walk remain: he casts where he
    // stands.
    if (x != -1 || y != -1)
        walkTo(x, y);
    // This replaces the walk state that walkTo may have set.
    pm->state = PLAYERSTATE_HELP_PET;
    pm->controlAction->helpPet();
    pm->commandFlag = 1;
}

void SPlayerAIState::startAdmire()
{
    // The flag is left alone here; the admire state sets it from the action each frame.
    pm->state = PLAYERSTATE_ADMIRE;
    pm->controlAction->admire();
}

void SPlayerAIState::startWin()
{
    pm->state = PLAYERSTATE_WIN;
    pm->controlAction->win();
    pm->commandFlag = 1;
}

void SPlayerAIState::startGameOver()
{
    pm->state = PLAYERSTATE_DEAD;
    pm->controlAction->die();
    pm->commandFlag = 1;
}

void SPlayerAIState::stand()
{
    pm->state = PLAYERSTATE_STAND;
}

void SPlayerAIState::setIdle()
{
    pm->state = PLAYERSTATE_IDLE;
    pm->commandFlag = 1;
}

int32_t SPlayerAIState::getState() const
{
    return pm->state;
}

int32_t SPlayerAIState::getCommandFlag() const
{
    return pm->commandFlag;
}

int32_t SPlayerAIState::getCellX() const
{
    return pm->cellX;
}

int32_t SPlayerAIState::getCellY() const
{
    return pm->cellY;
}

int32_t SPlayerAIState::getAction() const
{
    return pm->controlAction->getAction();
}

int32_t SPlayerAIState::getActionPhase() const
{
    return pm->controlAction->getPhase();
}

SPlayerControlAction* SPlayerAIState::getControlAction() const
{
    return pm->controlAction.get();
}

void SPlayerAIStatePrivate::idleState(int32_t allowIdle)
{
    // After a command, the first idle frame only starts turnToIdle and reports the command done.
    if (commandFlag == 1) {
        controlAction->turnToIdle();
        commandFlag = 0;
        return;
    }
    const int32_t criticalGauge = g_const ? g_const->advCriticalGauge : 0;
    const int32_t percent = owner->hooks.gaugePercent ? owner->hooks.gaugePercent() : 100;
    bool isCritical = false;
    // With both hooks unset the percentage is 100 and the orb count -1, so the keyword test can
    // never make him critical.
    if (percent < criticalGauge) {
        isCritical = allowIdle != 0;
    } else if (mapState && mapState->mapObjectiveType == MAP_OBJ_KEYWORD) {
        // No orbs left for a keyword that is not solved yet.
        const SKeywordPuzzle* puzzle = g_state ? g_state->keywordPuzzle : nullptr;
        const int32_t orbsLeft = owner->hooks.targetCount ? owner->hooks.targetCount() : -1;
        if (puzzle && !puzzle->getMissingLetters().empty() && orbsLeft == 0)
            isCritical = allowIdle != 0;
    }
    // critical and startIdle are asked for again every frame. Without allowIdle neither is asked
    // for, and the running action goes on.
    if (isCritical)
        controlAction->critical();
    else if (percent >= criticalGauge && allowIdle)
        controlAction->startIdle();
}

void SPlayerAIStatePrivate::endWalk()
{
    if (nextState == 0) {
        // The idle state clears the flag on its first frame.
        commandFlag = 1;
        state = PLAYERSTATE_IDLE;
    } else {
        state = nextState;
    }
}

void SPlayerAIStatePrivate::walkState(float dt)
{
    const Layout l = GetLayout();
    PPlayerSprite* hero = sprite();
    const int32_t sx = scroll();
    const int32_t anchorX = hero->getAnchorX();
    const int32_t anchorY = hero->getAnchorY();
    // Example: anchor x 100, map at x 20, scroll 40 and 32-pixel cells give (100 - 20 + 40) / 32 =
    // 3.
    cellX = (anchorX - l.mapPosX + sx) / l.blockWidth;
    cellY = (anchorY - l.mapPosY) / l.blockHeight;
    const int32_t code = codeAt(cellX, cellY);

    // He is under way when he walks the way of the cell he came from; a
    // direction left from an older search while he did something else does
    // not count.
    const bool moving = IsDirection(lastCode) && controlAction->getAction() == WalkAction(lastCode);

    // He waits while he turns.
    if (moving && code == lastCode && controlAction->isBusy())
        return;

    bool turning = false;
    if (!moving) {
        // Standing still: the walk starts, or there is nowhere to go (he is
        // on the target already, or the search found no route).
        turning = true;
    } else if (code != lastCode) {
        // The turning mark is the cell's centre plus 4 pixels. For cell 3 of 32-pixel cells at x 0
        // with no scroll that is 96 + 16 + 4 = 116, so walking right he turns once his anchor
        // passes 116. Until then he keeps going the old way, even inside a cell with another code.
        const int32_t centreX = l.mapPosX - sx + cellX * l.blockWidth + l.blockWidth / 2 + 4;
        const int32_t centreY = cellY * l.blockHeight + l.mapPosY + l.blockHeight / 2 + 4;
        const bool passed =
            (lastCode == MOVE_UP && anchorY < centreY) || (lastCode == MOVE_DOWN && anchorY > centreY) ||
            (lastCode == MOVE_LEFT && anchorX < centreX) || (lastCode == MOVE_RIGHT && anchorX > centreX);
        if (passed) {
            // Snapping him to the cell undoes any overshoot past the mark and reloads posX and
            // posY.
            owner->placeAt(cellX, cellY);
            turning = true;
        }
    }

    if (!turning) {
        // A long frame must not carry him over the stretch between a cell's
        // turning mark and its far edge, where a turn is seen: no step is
        // longer than that stretch.
        const float stepX = std::min(static_cast<float>(walkSpeed) * dt, TurnStretch(l.blockWidth));
        const float stepY = std::min(static_cast<float>(walkSpeed) * dt, TurnStretch(l.blockHeight));
        switch (lastCode) {
        case MOVE_UP:
            posY -= stepY;
            hero->setAnchorY(static_cast<int32_t>(posY), cellY);
            break;
        case MOVE_DOWN:
            posY += stepY;
            hero->setAnchorY(static_cast<int32_t>(posY), cellY);
            break;
        case MOVE_LEFT:
            posX -= stepX;
            hero->setAnchorX(static_cast<int32_t>(posX));
            break;
        case MOVE_RIGHT:
            posX += stepX;
            hero->setAnchorX(static_cast<int32_t>(posX));
            break;
        default:
            break;
        }
        return;
    }

    // A direction code starts the matching walk; any other code starts idling.
    startActionForCode(code);
    lastCode = code;
    if (IsDirection(code))
        return;
    // Either way the walk ends here. A walkable or blocked cell means the search left no route on
    // from this cell.
    if (code != MOVE_TARGET)
        KZLog::report(__LINE__, __FILE__, "The hero has no route on from cell %d,%d", cellX, cellY);
    endWalk();
}

void SPlayerAIState::update(float seconds, int32_t allowIdle)
{
    SPlayerControlAction& action = *pm->controlAction;
    // The action is advanced first, so the states below read this frame's busy flag and phase.
    action.doAction(seconds);

    switch (pm->state) {
    case PLAYERSTATE_IDLE:
        pm->idleState(allowIdle);
        break;
    case PLAYERSTATE_WALK:
        pm->walkState(seconds);
        break;
    case PLAYERSTATE_WARP:
        if (action.isBusy())
            break;
        if (action.getPhase() == 4) {
            // The begin-warp has ended: he jumps to the target.
            action.finishWarp();
            placeAt(pm->cellX, pm->cellY);
        } else {
            // This is reached once the end-warp has played and set the phase to 1. The target
            // cell's code starts idling, and the command is reported done without a turn-to-idle
            // frame.
            const int32_t code = pm->codeAt(pm->cellX, pm->cellY);
            pm->startActionForCode(code);
            pm->lastCode = code;
            pm->commandFlag = 0;
            pm->state = PLAYERSTATE_IDLE;
        }
        break;
    case PLAYERSTATE_ARRIVE:
        if (!action.isBusy()) {
            const int32_t code = pm->codeAt(pm->cellX, pm->cellY);
            pm->startActionForCode(code);
            pm->lastCode = code;
            // setIdle raises the flag, so the idle state's first frame turns him and then reports
            // the arrival done.
            setIdle();
        }
        break;
    case PLAYERSTATE_PORTAL:
        // On the first frame after the walk the portal action is started once. The flag falls when
        // the portal walk has hidden him.
        if (pm->nextState != 0) {
            action.enterPortal();
            pm->nextState = 0;
        } else if (!action.isBusy()) {
            pm->commandFlag = 0;
        }
        break;
    case PLAYERSTATE_HELP_PET:
        // The help is done as soon as the control action clears busy, which it does when the
        // second petting animation starts.
        pm->commandFlag = action.isBusy() ? 1 : 0;
        break;
    case PLAYERSTATE_ADMIRE:
        // Done once the admiring is over, even when he idles on afterwards.
        pm->commandFlag = action.getAction() == PLAYERACTION_ADMIRE && action.isBusy() ? 1 : 0;
        break;
    case PLAYERSTATE_WIN:
        // He goes idle with the flag already 0, so no turn-to-idle frame runs.
        if (!action.isBusy()) {
            pm->commandFlag = 0;
            pm->state = PLAYERSTATE_IDLE;
        }
        break;
    case PLAYERSTATE_STAND:
        // This is issued again each frame after doAction, which sets the stand action busy once
        // more.
        action.stand();
        break;
    case PLAYERSTATE_DEAD:
        // Phase 1 covers the death animation. The control action leaves the phase at 1 when it
        // hides him, so the flag falls to 0 then.
        if (action.getPhase() == 1)
            pm->commandFlag = action.isBusy() ? 1 : 0;
        break;
    default:
        break;
    }
}

void SPlayerAIState::syncPosition()
{
    pm->posX = static_cast<float>(sprite->getAnchorX());
    pm->posY = static_cast<float>(sprite->getAnchorY());
}

void SPlayerAIState::placeAt(int32_t x, int32_t y)
{
    sprite->setCell(x, y, -pm->scroll());
    pm->cellX = x;
    pm->cellY = y;
    syncPosition();
}

bool SPlayerAIState::getActionPoint(int32_t& x, int32_t& y) const
{
    // This is false without a map state; otherwise the map state finds the cell and may rewrite x
    // and y.
    return pm->mapState && pm->mapState->findApproachCell(x, y);
}

void SPlayerAIState::fadeIfCovering(int32_t x, int32_t y, int32_t enable)
{
    const Layout l = GetLayout();
    const int32_t fadeAlpha = g_const ? g_const->fadeAlpha : 255;
    const int32_t fullAlpha = g_const ? g_const->fullAlpha : 255;
    // Gives the centre of the map cell in screen pixels, with the scroll included.
    const int32_t cx = l.mapPosX - pm->scroll() + x * l.blockWidth + l.blockWidth / 2;
    const int32_t cy = y * l.blockHeight + l.mapPosY + l.blockHeight / 2;
    if (enable && sprite->contains(cx, cy))
        sprite->setAlpha(fadeAlpha);
    else if (sprite->getAlpha() == fadeAlpha)
        sprite->setAlpha(fullAlpha);
}

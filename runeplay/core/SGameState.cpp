/*
 * Runs one game on one map: the constructor builds the map state and its sprite, then the board
 * (wordTable) sized from the loaded map, the word bar, the magic tiles, the player AI and the
 * score, gauge, objective and icon sprites. Lambdas wired into each part's hooks let them ask the
 * board, the profile and the play window. Play is driven by a state machine whose states come from
 * the factory, and switchTo logs and refuses a null state. In survival, scrollTo only marks a
 * scroll as pending, and update carries it out later, counting columns toward check points that
 * raise the level. The held tile is owned here between pickTile and dropTile.
 */
#include "runeplay/core/SGameState.h"

#include <algorithm>
#include <array>
#include <utility>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SItemMgr.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/GiveItem.h"
#include "runeplay/states/PetIndex.h"
#include "runeplay/windows/WGameWin.h"

namespace
{

// isNormalPlay compares the current state name against this. submit, pauseForDeactivation and a
// pending survival scroll proceed only while this state runs.
constexpr const char* NORMAL_STATE = "SGSNormal";
constexpr int32_t TIP_SUBMIT = 43;
constexpr int32_t TIP_CHECK_POINT = 14;
// submit raises TIP_SUBMIT on this many refused submissions in a row, then starts counting again
// from zero.
constexpr int32_t REFUSALS_FOR_TIP = 3;
// update never lets the growing check point length pass this value.
constexpr int32_t CHECK_POINT_LENGTH_MAX = 25;

} // namespace

// Private state behind pm. sprites owns the sprites, while the raw pointers here and in the class
// members point into it. After takeSprites those raw pointers still refer to the same sprites,
// which the caller now owns.
struct SGameState::Data {
    SGameState* owner = nullptr;
    SGameHooks hooks;
    SGameStateFactory factory;
    std::unique_ptr<SWordCell> wordCellPicked;
    PTileSprite* heldTileSprite = nullptr;
    KZAnimSprite* hintIcon = nullptr;
    KZAnimSprite* hammerIcon = nullptr;
    int32_t hammerMode = 0;
    int32_t scrollPending = 0;
    int32_t scrollColumns = 0;
    int32_t scrolledSinceCheckPoint = 0;
    int32_t survivalLevel = 0;
    // -1 means no level is held. takeHeldSurvivalLevel hands out the held value and restores -1.
    int32_t heldSurvivalLevel = -1;
    int32_t scrollTarget = 0;
    // The number of columns that must scroll past before the next survival level. update grows it
    // by one at each check point.
    int32_t checkPointLength = 0;
    int32_t refusedSubmits = 0;
    Sprites sprites;
};

// The order of construction matters. The board takes its size from the map, so the map must be
// loaded first, and the gauge and objective sprites must exist before the player AI hooks that
// read them are called.
SGameState::SGameState(int32_t mode, const std::string& mapName, SGameHooks hooks) : pm(std::make_unique<Data>())
{
    pm->owner = this;
    pm->hooks = std::move(hooks);
    pm->factory = SGameStateFactory::defaults();
    this->mode = mode;
    // The root's play window is cleared while this game is built. The destructor clears it again
    // only if it still points at this game.
    if (g_state && g_state->windowsRoot)
        g_state->windowsRoot->gameWin = nullptr;

    usedTime = 0.0f;
    // Without g_const every size reads as 0, so the map sprite gets an empty rectangle. The
    // problem is reported and construction goes on.
    const int32_t capWidth = g_const ? g_const->capWidth : 0;
    const int32_t capHeight = g_const ? g_const->capHeight : 0;
    const int32_t blockWidth = g_const ? g_const->blockWidth : 0;
    const int32_t blockHeight = g_const ? g_const->blockHeight : 0;
    const int32_t drawOffset = g_const ? g_const->drawOffset : 0;
    if (!g_const)
        KZLog::report(__LINE__, __FILE__, "Running game made without game constants");
    const int32_t choice = getMapChoice();

    mapState = std::make_unique<SMapState>();
    pm->sprites.map = std::make_unique<PMapSprite>(capWidth, capHeight, choice);
    mapSprite = pm->sprites.map.get();
    // The rectangle is raised and grown by drawOffset. Example: with mapPosY 100, drawOffset 20,
    // capHeight 10 and blockHeight 32, the rectangle gets y 80 and height 340.
    mapSprite->setRect(g_const ? g_const->mapPosX : 0, (g_const ? g_const->mapPosY : 0) - drawOffset,
                       capWidth * blockWidth, capHeight * blockHeight + drawOffset);
    mapSprite->setFollowParentMove(0);
    mapSprite->show();

    // The map asks the board, the profile and the map choice; the board comes
    // after the map is loaded, so until then every cell is free.
    SMapHooks& mapHooks = mapState->hooks;
    // These hooks run before wordTable exists, which is why each one tests it for null first.
    mapHooks.isBoardCellFree = [this](int32_t x, int32_t y) { return !wordTable || wordTable->isCellFree(x, y); };
    mapHooks.hasPlacedTile = [this](int32_t x, int32_t y) { return wordTable && wordTable->getTileAt(x, y); };
    mapHooks.drawBoardCell = [this](KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y) {
        if (wordTable)
            wordTable->drawCell(target, px, py, x, y);
    };
    // Gives -1 when there is no global state or no item manager. Otherwise the pick depends on the
    // current survival level.
    mapHooks.pickPopItem = [this]() {
        return g_state && g_state->itemMgr ? g_state->itemMgr->pickPopItem(GAME_MODE_SURVIVAL, pm->survivalLevel) : -1;
    };
    mapHooks.isItemTipRead = [this](int32_t tip) { return tipRead(tip); };
    mapHooks.setTipPending = [this](int32_t tip) {
        if (SPlayerProfile* p = profile())
            p->setTipPending(tip, 1);
    };
    // Copied only when set, so the map keeps its own default when the play window supplies no
    // choice.
    if (pm->hooks.currentChoice)
        mapHooks.currentChoice = pm->hooks.currentChoice;
    mapHooks.petIndex = [](int32_t kind, int32_t typeId) { return GetPetIndex(kind, typeId); };
    mapState->setMapSprite(mapSprite);
    // The map choice passes the path from the map lists; a bare name is a map
    // of "/res/maps/".
    const std::string mapPath = mapName.starts_with('/') ? mapName : "/res/maps/" + mapName + ".kzm";
    // A failed load is reported but construction continues, and the board is then sized from
    // whatever dimensions mapState holds.
    if (!mapState->loadMap(mapPath))
        KZLog::report(__LINE__, __FILE__, "The game's map %s could not be loaded", mapName.c_str());

    wordTable = std::make_unique<SWordTable>(mapState->mapIndexWidth, mapState->mapIndexHeight);
    wordBar = std::make_unique<SWordBar>();
    magicTileState = std::make_unique<SMagicTileState>();
    // The board keeps these raw links, which is why the destructor resets the board before the
    // parts it links to.
    wordTable->setLinks({mapState.get(), wordBar.get(), magicTileState.get(), &pm->hooks, mode});
    wordBar->setBoardTileCount([this]() { return wordTable->countRackTiles(); });
    magicTileState->setCountDisplay(
        [this](int32_t count) { return pm->hooks.showMagicTileCount ? pm->hooks.showMagicTileCount(count) : count; });

    int32_t magicTiles = 0;
    if (SPlayerProfile* p = profile()) {
        // Adventure takes the per-map count from the profile manager, which must exist because
        // profile() returned a profile. Other modes unlock the magic tile and give the pet bonus
        // plus 3; for example, a bonus of 2 gives 5 tiles. With no profile the count is 0.
        if (mode == GAME_MODE_ADVENTURE) {
            magicTiles = g_state->profileMgr->getAdvItemCount(p->getCurrentMap(GAME_MODE_ADVENTURE), U_ITEM_MAGIC_TILE);
        } else {
            p->setAdvUnlockId(U_ITEM_MAGIC_TILE, 1);
            magicTiles = p->getPetUnlockInfo()->itemBonus[PET_BONUS_MAGIC_TILE] + 3;
        }
    } else {
        KZLog::report(__LINE__, __FILE__, "Game started without a current profile: no magic tiles");
    }
    magicTileState->setCount(magicTiles);

    // The hero fills the map's syncHero hook himself.
    playerAIState = std::make_unique<SPlayerAIState>(mapState.get(), mapSprite, mode);
    pm->sprites.score = std::make_unique<PScoreSprite>(0.15f, 10);
    scoreSprite = pm->sprites.score.get();
    scoreSprite->hooks.showWordEffect = [](std::unique_ptr<KZAnimSprite> effect, float seconds) {
        ShowWordEffect(std::move(effect), seconds);
    };
    scoreSprite->hooks.giveItem = [](int32_t kind, int32_t count) { GiveItem(kind, count); };

    const KZPropertySet* constants = g_const ? &g_const->constants : nullptr;
    auto readInt = [constants](const char* key) { return constants ? constants->getInt(key) : 0; };
    auto readFloat = [constants](const char* key) { return constants ? constants->getFloat(key) : 0.0f; };
    // In adventure the drain speed grows with the map choice. Example: base 1.0, level add 0.5 and
    // choice 2 give 2.0.
    if (mode == GAME_MODE_ADVENTURE) {
        pm->sprites.gauge = std::make_unique<PGaugeSprite>(
            readInt("adventure.gaugeMaxLevel"),
            readFloat("adventure.gaugeDrainSpeed") +
                readFloat("adventure.gaugeDrainSpeedLevelAdd") * static_cast<float>(choice),
            readFloat("adventure.gaugeDrainSpeedAdd"), readInt("adventure.gaugeLevelPerPixel"), 0);
    } else {
        pm->sprites.gauge = std::make_unique<PGaugeSprite>(
            readInt("survival.gaugeMaxLevel"), readFloat("survival.gaugeDrainSpeed"),
            readFloat("survival.gaugeDrainSpeedAdd"), readInt("survival.gaugeLevelPerPixel"), 1);
    }
    gaugeSprite = pm->sprites.gauge.get();

    pm->sprites.heldTile = std::make_unique<PTileSprite>();
    pm->heldTileSprite = pm->sprites.heldTile.get();
    pm->sprites.objective = std::make_unique<PObjectiveSprite>(mapState.get());
    objectiveSprite = pm->sprites.objective.get();
    objectiveSprite->show();
    // The level text is 1-based, so level 0 shows "1".
    if (mode == GAME_MODE_SURVIVAL && objectiveSprite->levelText)
        objectiveSprite->levelText->setTextf("%d", objectiveSprite->getLevel() + 1);
    // These hooks capture this, so the player AI must not call them after this game is destroyed.
    playerAIState->hooks.gaugePercent = [this]() { return gaugeSprite->getPercent(); };
    playerAIState->hooks.targetCount = [this]() { return targetCount(); };

    pm->sprites.hintIcon = std::make_unique<KZAnimSprite>("hintIcon");
    pm->sprites.hintIcon->stop();
    pm->hintIcon = pm->sprites.hintIcon.get();
    pm->sprites.hammerIcon = std::make_unique<KZAnimSprite>("iconHammer");
    pm->sprites.hammerIcon->stop();
    pm->hammerIcon = pm->sprites.hammerIcon.get();
    pm->hammerMode = 0;
    pm->checkPointLength = g_const ? g_const->surCheckPointLength : 0;
    // Starting at capWidth makes the first scroll count the whole view. Example: with capWidth 12
    // and a check point length of 10, a 3-column scroll gives 15 ≥ 10, which raises the level to
    // 1, leaves 5 columns counted and sets the length to 11.
    pm->scrolledSinceCheckPoint = capWidth;
}

// Each part is reset before anything it holds pointers to. The board links to the bar, the magic
// tiles, the map and the hooks, and the AI holds the map. pm goes last because the hooks and
// sprites live in it.
SGameState::~SGameState()
{
    wordTable.reset();
    wordBar.reset();
    magicTileState.reset();
    playerAIState.reset();
    mapState.reset();
    pm.reset();
    // A newer play screen may already stand there: only our own goes.
    if (g_state && g_state->windowsRoot && g_state->windowsRoot->gameWin &&
        g_state->windowsRoot->gameWin->getGame() == this)
        g_state->windowsRoot->gameWin = nullptr;
}

void SGameState::setStateFactory(SGameStateFactory factory)
{
    pm->factory = std::move(factory);
}

const SGameStateFactory& SGameState::getStateFactory() const
{
    return pm->factory;
}

const SGameHooks& SGameState::getHooks() const
{
    return pm->hooks;
}

// Moves the sprite owners out. The raw sprite pointers kept in this object now depend on the
// caller keeping them alive.
SGameState::Sprites SGameState::takeSprites()
{
    return std::move(pm->sprites);
}

// Null when there is no global state, no profile manager or no current profile. Callers treat null
// as no tips and no unlocks.
SPlayerProfile* SGameState::profile() const
{
    return g_state && g_state->profileMgr ? g_state->profileMgr->getCurrentProfile() : nullptr;
}

bool SGameState::tipRead(int32_t tip) const
{
    const SPlayerProfile* p = profile();
    return p && p->isItemTipRead(tip);
}

bool SGameState::tipPending(int32_t tip) const
{
    const SPlayerProfile* p = profile();
    return p && p->isTipPending(tip);
}

int32_t SGameState::itemCount(int32_t usableItem) const
{
    return pm->hooks.itemCount ? pm->hooks.itemCount(usableItem) : 0;
}

int32_t SGameState::score() const
{
    // Every point added counts, not the one the display has reached.
    return scoreSprite ? scoreSprite->getRealScore() : 0;
}

// -1 when there is no objective sprite or no target counter.
int32_t SGameState::targetCount() const
{
    return objectiveSprite && objectiveSprite->targetCount ? objectiveSprite->targetCount->getCount() : -1;
}

int32_t SGameState::getMapChoice() const
{
    return pm->hooks.currentChoice ? pm->hooks.currentChoice() : 0;
}

// Every caller passes null when its factory entry is unset. In that case the state machine is left
// untouched and false comes back.
bool SGameState::switchTo(SGameStatePtr next, const char* kind)
{
    if (!next) {
        KZLog::report(__LINE__, __FILE__, "No %s state to switch to", kind);
        return false;
    }
    stateMachine.changeState(std::move(next));
    return true;
}

void SGameState::start()
{
    if (mode == GAME_MODE_ADVENTURE)
        switchTo(pm->factory.begin ? pm->factory.begin(mode) : nullptr, "begin");
    else
        switchTo(pm->factory.survivalBegin ? pm->factory.survivalBegin(1) : nullptr, "survival begin");
}

bool SGameState::isNormalPlay()
{
    return stateMachine.getCurrentStateName() == NORMAL_STATE;
}

// The state machine runs every frame. The rest applies only in survival, and only once a scroll is
// pending, the map sprite has stopped scrolling and the game is in normal play.
void SGameState::update(float dt)
{
    stateMachine.update(dt);
    if (mode == GAME_MODE_ADVENTURE)
        return;
    if (!pm->scrollPending || mapSprite->isScrolling() || !isNormalPlay())
        return;

    const int32_t columns = pm->scrollColumns;
    // n is the larger of the board's result and the map's scroll limit, so it is -1 only when both
    // are -1.
    const int32_t n = std::max(wordTable->scrollLeft(columns), mapState->getScrollLimitColumn());
    mapState->scrollLeft(columns);
    if (mapState->moveTable)
        mapState->moveTable->scrollLeft(columns);
    const int32_t blockWidth = g_const ? g_const->blockWidth : 0;
    const int32_t capWidth = g_const ? g_const->capWidth : 0;
    mapSprite->scrollBy(-blockWidth * capWidth);
    mapSprite->scrollBackground(columns);
    // Moves the cursor left by the same number of columns so it stays on the same cell. This
    // happens only when both cursor hooks are set.
    if (pm->hooks.setCursorX && pm->hooks.getCursorX)
        pm->hooks.setCursorX(pm->hooks.getCursorX() - columns);

    if (n == -1) {
        // Nothing left to stand on. The game ends here: no level, no tip and
        // no music change may follow it in this frame.
        pm->scrollPending = 0;
        pm->scrollColumns = 0;
        switchTo(pm->factory.gameOver ? pm->factory.gameOver() : nullptr, "game over");
        return;
    }

    // Example: with 8 columns counted and a length of 10, scrolling 4 gives 12. The level goes up,
    // 2 columns stay counted and the length becomes 11.
    pm->scrolledSinceCheckPoint += columns;
    if (pm->scrolledSinceCheckPoint >= pm->checkPointLength) {
        ++pm->survivalLevel;
        objectiveSprite->setLevel(pm->survivalLevel);
        if (objectiveSprite->levelText)
            objectiveSprite->levelText->setTextf("%d", pm->survivalLevel + 1);
        pm->scrolledSinceCheckPoint -= pm->checkPointLength;
        ++pm->checkPointLength;
        // Once the length passes 24 it is held at 25, so check points stop growing beyond that.
        if (pm->checkPointLength > CHECK_POINT_LENGTH_MAX - 1)
            pm->checkPointLength = CHECK_POINT_LENGTH_MAX;
        if (SPlayerProfile* p = profile(); p && !p->isItemTipRead(TIP_CHECK_POINT))
            p->setTipPending(TIP_CHECK_POINT, 1);
    }

    // The pending scroll is cleared before the music is updated and the drain that scrollTo
    // stopped is restarted.
    pm->scrollColumns = 0;
    pm->scrollPending = 0;
    if (g_state && g_state->soundState)
        g_state->soundState->updateCriticalMusic(gaugeSprite->getPercent(), g_const ? g_const->advCriticalGauge : 0);
    gaugeSprite->startDrain();
    checkGameTips();
}

// On success the held tile is taken and null comes back. If a tile is already held, the tile is
// handed back so the caller keeps it. A position of (-1, -1) places the held sprite at the mouse.
std::unique_ptr<SWordCell> SGameState::pickTile(std::unique_ptr<SWordCell> tile, int32_t x, int32_t y)
{
    // clang-format off
    if (!KZ_ASSERT(tile!=0, "Picking up nothing!"))
        return nullptr;
    if (!KZ_ASSERT(pm->wordCellPicked==0, "Picking up a tile when aready holding something!"))
        return tile;
    // clang-format on
    PTileSprite* sprite = pm->heldTileSprite;
    sprite->setTile(tile->letter, tile->type, 0);
    if (x == -1 && y == -1) {
        const KZWindowSystem* ws = KZWindowSystem::getInstance();
        sprite->setTilePosition(ws->getMouseX(), ws->getMouseY());
    } else {
        sprite->setTilePosition(x, y);
    }
    pm->wordCellPicked = std::move(tile);
    KZSoundMgr::getInstance()->playSound("gamePickTile");
    sprite->show();
    return nullptr;
}

// Hides the held sprite and hands ownership back. Null comes back when nothing is held.
std::unique_ptr<SWordCell> SGameState::dropTile()
{
    // clang-format off
    if (!KZ_ASSERT(pm->wordCellPicked!=0, "Dropping a tile when there was no tile picked!"))
        return nullptr;
    // clang-format on
    pm->heldTileSprite->hide();
    return std::move(pm->wordCellPicked);
}

bool SGameState::isHoldingTile() const
{
    return pm->wordCellPicked != nullptr;
}

SWordCell* SGameState::getWordCellPicked() const
{
    return pm->wordCellPicked.get();
}

PTileSprite* SGameState::getHeldTileSprite() const
{
    return pm->heldTileSprite;
}

// A cell qualifies only when the board leaves it free and the map cell is empty.
bool SGameState::canPlace(int32_t x, int32_t y) const
{
    return wordTable->isCellFree(x, y) && mapState->isEmptyCell(x, y);
}

// The refusal counter restarts only when the submission state was actually entered. Refusals are
// counted only while a profile exists and TIP_SUBMIT is unread. Example: the third refusal in a
// row marks the tip pending and resets the count to 0.
void SGameState::submit()
{
    if (!isNormalPlay())
        return;
    if (wordTable->canSubmit()) {
        if (switchTo(pm->factory.submitPre ? pm->factory.submitPre() : nullptr, "submission"))
            pm->refusedSubmits = 0;
        return;
    }
    if (SPlayerProfile* p = profile(); p && !p->isItemTipRead(TIP_SUBMIT)) {
        ++pm->refusedSubmits;
        if (pm->refusedSubmits == REFUSALS_FOR_TIP) {
            p->setTipPending(TIP_SUBMIT, 1);
            pm->refusedSubmits = 0;
        }
    }
    KZSoundMgr::getInstance()->playSound("cannotSubmit");
}

int32_t SGameState::getRefusedSubmits() const
{
    return pm->refusedSubmits;
}

void SGameState::showHintIcon()
{
    pm->hintIcon->show();
}

void SGameState::hideHintIcon()
{
    pm->hintIcon->hide();
}

bool SGameState::isHintIconVisible() const
{
    return pm->hintIcon->isVisible();
}

KZAnimSprite* SGameState::getHintIcon() const
{
    return pm->hintIcon;
}

void SGameState::beginHammerMode()
{
    pm->hammerIcon->show();
    pm->hammerMode = 1;
}

void SGameState::endHammerMode()
{
    pm->hammerMode = 0;
    pm->hammerIcon->hide();
}

// Drops the flag but leaves the hammer icon as it is, unlike endHammerMode.
void SGameState::clearHammerMode()
{
    pm->hammerMode = 0;
}

bool SGameState::isHammerMode() const
{
    return pm->hammerMode != 0;
}

KZAnimSprite* SGameState::getHammerIcon() const
{
    return pm->hammerIcon;
}

// The larger of the last submitted column and the map's limit. It is -1 only when both are -1,
// which makes scrollTo skip an unforced scroll.
int32_t SGameState::computeScrollLimit() const
{
    return std::max(wordTable->getLastSubmittedColumn(), mapState->getScrollLimitColumn());
}

// Adventure only records the column count. Survival also returns the tiles left of it, centres the
// map sprite, pauses the gauge drain and leaves the rest to update. Example: capWidth 12 and 3
// columns centre the view on column 9.
void SGameState::scrollTo(int32_t column, bool forced)
{
    if (!forced && computeScrollLimit() == -1)
        return;
    pm->scrollColumns = column;
    if (mode == GAME_MODE_ADVENTURE)
        return;
    wordTable->returnTilesLeftOf(pm->scrollColumns);
    mapSprite->centerOn((g_const ? g_const->capWidth : 0) / 2 + pm->scrollColumns);
    gaugeSprite->stopDrain();
    pm->scrollPending = 1;
}

void SGameState::holdSurvivalLevel(int32_t level)
{
    pm->heldSurvivalLevel = level;
}

int32_t SGameState::takeHeldSurvivalLevel()
{
    return std::exchange(pm->heldSurvivalLevel, -1);
}

int32_t SGameState::updateScrollTarget()
{
    pm->scrollTarget = computeScrollLimit();
    return pm->scrollTarget;
}

// Example: capWidth 12 and surSubmitAutoTab 3 give a bound of 8, so a target of 11 forces a
// 3-column scroll, while a target of 8 or less does not scroll. Without g_const the bound is 0.
bool SGameState::autoScroll()
{
    const int32_t bound = g_const ? g_const->capWidth - g_const->surSubmitAutoTab - 1 : 0;
    if (pm->scrollTarget <= bound)
        return false;
    scrollTo(pm->scrollTarget - bound, true);
    return true;
}

void SGameState::loadNextSurvivalSegment()
{
    // The segment's size follows the current check point length. This does nothing outside
    // survival.
    if (mode == GAME_MODE_SURVIVAL)
        mapState->loadSurvivalSegment(pm->checkPointLength);
}

// The first four rules raise an item tip for any item held whose tip is unread. The remaining
// rules apply only after the profile's item tip is read, and they are tried in array order; the
// first that holds is raised. Every condition is evaluated when the array is built. The result
// tells whether a tip state was entered.
bool SGameState::checkGameTips()
{
    SPlayerProfile* p = profile();
    if (!p)
        return false;
    const bool adventure = mode == GAME_MODE_ADVENTURE;
    // This is the profile's current adventure map, used in both modes.
    const int32_t map = p->getCurrentMap(GAME_MODE_ADVENTURE);
    auto unread = [p](int32_t tip) { return !p->isItemTipRead(tip); };
    // A waiting tip is one that is marked pending and still unread. An unread tip needs only to be
    // unread.
    auto waiting = [p](int32_t tip) { return p->isTipPending(tip) && !p->isItemTipRead(tip); };
    const bool hammer = itemCount(U_ITEM_HAMMER) > 0;
    const bool clear = itemCount(U_ITEM_CLEAR) > 0;
    const bool magic = itemCount(U_ITEM_MAGIC_TILE) > 0;
    const bool hint = itemCount(U_ITEM_HINT) > 0;

    struct Rule {
        int32_t tip;
        bool holds;
    };
    auto raise = [this](int32_t tip) {
        return switchTo(pm->factory.gameTip ? pm->factory.gameTip(tip) : nullptr, "game tip");
    };
    const std::array<Rule, 4> itemRules{{{26, hammer}, {27, clear}, {28, magic}, {29, hint}}};
    for (const Rule& rule : itemRules) {
        if (rule.holds && unread(rule.tip))
            return raise(rule.tip);
    }
    if (!p->getReadItemTip())
        return false;

    const int32_t objective = mapState->mapObjectiveType;
    // Rule 15 holds as long as tip 15 is unread, so no rule after it can be raised until that tip
    // has been read.
    const std::array<Rule, 36> rules{{
        {20, unread(20) && score() > 0},
        {15, unread(15)},
        {46, map == 2 && unread(46)},
        {16, unread(16) && adventure && objective == MAP_OBJ_EXIT},
        {17, unread(17) && adventure && objective == MAP_OBJ_KEYWORD},
        {36, unread(36) && score() > 0},
        {18, unread(18) && mapState->getPetCount() > 0},
        {19, unread(19) && mapState->getTreasureChestCount() > 0},
        {35, unread(35) && mapState->getOrbChestCount() > 0},
        {44, map == 4 && unread(44)},
        {45, map == 10 && unread(45)},
        {5, waiting(5)},
        {40, unread(40)},
        {41, waiting(41)},
        {22, waiting(22)},
        {23, waiting(23)},
        {24, waiting(24)},
        {50, map == 12 && unread(50)},
        {25, waiting(25)},
        {0, hammer && unread(0)},
        {49, hammer && unread(49)},
        {1, clear && unread(1)},
        {2, magic && unread(2) && adventure},
        {3, hint && unread(3)},
        {6, !adventure && waiting(6)},
        {47, adventure && unread(47) && map == 1},
        {7, waiting(7)},
        {8, waiting(8)},
        {9, waiting(9)},
        {10, waiting(10)},
        {11, waiting(11)},
        {12, waiting(12)},
        {13, waiting(13)},
        {38, waiting(38)},
        {39, waiting(39)},
        {48, waiting(48) && adventure && map >= 2 && targetCount() == 0},
    }};
    for (const Rule& rule : rules) {
        if (rule.holds)
            return raise(rule.tip);
    }
    return false;
}

// Enters the pause state only from normal play. In any other state nothing changes and false comes
// back.
bool SGameState::pauseForDeactivation()
{
    if (!isNormalPlay())
        return false;
    return switchTo(pm->factory.extra ? pm->factory.extra(0, 1) : nullptr, "pause");
}

int32_t SGameState::getSurvivalLevel() const
{
    return pm->survivalLevel;
}

int32_t SGameState::getCheckPointLength() const
{
    return pm->checkPointLength;
}

int32_t SGameState::getScrolledSinceCheckPoint() const
{
    return pm->scrolledSinceCheckPoint;
}

bool SGameState::isScrollPending() const
{
    return pm->scrollPending != 0;
}

int32_t SGameState::getScrollColumns() const
{
    return pm->scrollColumns;
}

int32_t SGameState::getScrollTarget() const
{
    return pm->scrollTarget;
}

// Wires the item manager's placement callbacks to this game's map. An item counts as unlocked only
// when there is a profile and its adventure unlock id is non-zero. Nothing is placed when there is
// no item manager.
void SGameState::placeLevelItems(int32_t firstColumn, int32_t endColumn, int32_t level) const
{
    if (!g_state || !g_state->itemMgr)
        return;
    SMapState* map = mapState.get();
    SItemMgr::Placement place;
    place.canPlaceEntity = [map](int32_t x, int32_t y, int32_t kind, int32_t typeId) {
        return map->canPlaceEntity(x, y, kind, typeId);
    };
    place.popUpItem = [map](int32_t x, int32_t y, int32_t kind) { return map->popUpItem(x, y, kind); };
    place.placeBlockIsland = [map](int32_t x, int32_t y, int32_t kind, int32_t typeId) {
        return map->placeBlockIsland(x, y, kind, typeId);
    };
    place.isItemUnlocked = [this](int32_t usableItem) {
        const SPlayerProfile* p = profile();
        return p && p->getAdvUnlockId(usableItem) != 0;
    };
    g_state->itemMgr->placeLevelItems(firstColumn, endColumn, level, place);
}

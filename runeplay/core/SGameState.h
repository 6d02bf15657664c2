#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SGameHooks.h"
#include "runeplay/core/SGameStateFactory.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SStateMachine.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/core/SWordCell.h"
#include "runeplay/core/SWordTable.h"
#include "runeplay/sprites/PGaugeSprite.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PObjectiveSprite.h"
#include "runeplay/sprites/PScoreSprite.h"
#include "runeplay/sprites/PTileSprite.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SPlayerAIState.h"

class PObjectiveSprite;
class PScoreSprite;
class SItemMgr;
class SPlayerAIState;
class SPlayerProfile;

// Game modes.
constexpr int32_t GAME_MODE_ADVENTURE = 0;
constexpr int32_t GAME_MODE_SURVIVAL = 1;

// One running game on one map: the island map, the board, the rack, the magic
// tiles, the stamina gauge and the game-play state machine. The play window
// creates it, starts it, updates it every frame and deletes it; its calls
// are the game-level entry points of the play screen's input handlers and of
// the game-play states. A game needs no current profile: without one it
// hands out no magic tiles and raises no game tips.
class SGameState
{
  public:
    // The sprites the play window adds to its sprite tree, which then owns
    // them; until they are taken the game keeps them.
    struct Sprites {
        std::unique_ptr<PMapSprite> map;
        std::unique_ptr<PGaugeSprite> gauge;
        std::unique_ptr<PTileSprite> heldTile;
        std::unique_ptr<KZAnimSprite> hintIcon;
        std::unique_ptr<KZAnimSprite> hammerIcon;
        std::unique_ptr<PScoreSprite> score;
        std::unique_ptr<PObjectiveSprite> objective;
    };

    // Loads the map file at mapName, or "/res/maps/<mapName>.kzm" for a bare
    // name; mode 0 adventure, 1 survival.
    SGameState(int32_t mode, const std::string& mapName, SGameHooks hooks = {});
    virtual ~SGameState();
    SGameState(const SGameState&) = delete;
    SGameState& operator=(const SGameState&) = delete;

    void setStateFactory(SGameStateFactory factory);
    // The play screen makes its own switches (menu, book, hammer, hint hat)
    // with the game's factory.
    const SGameStateFactory& getStateFactory() const;
    const SGameHooks& getHooks() const;
    Sprites takeSprites();

    void start();
    void update(float dt);
    // True in normal play, the only state that takes the player's moves.
    bool isNormalPlay();

    // Holds a tile at the mouse (x, y both -1) or at (x, y). Nothing, or a
    // second tile while one is held, is refused and handed back (null:
    // taken).
    [[nodiscard]] std::unique_ptr<SWordCell> pickTile(std::unique_ptr<SWordCell> tile, int32_t x, int32_t y);
    // The held tile; null when none is held.
    std::unique_ptr<SWordCell> dropTile();
    bool isHoldingTile() const;
    SWordCell* getWordCellPicked() const;
    PTileSprite* getHeldTileSprite() const;
    // A tile may go on a free board cell over water of the map.
    bool canPlace(int32_t x, int32_t y) const;
    void submit();
    // Submissions refused since the last accepted one (the third queues the
    // tip on submitting).
    int32_t getRefusedSubmits() const;

    void showHintIcon();
    void hideHintIcon();
    bool isHintIconVisible() const;
    KZAnimSprite* getHintIcon() const;
    void beginHammerMode();
    void endHammerMode();
    void clearHammerMode();
    bool isHammerMode() const;
    KZAnimSprite* getHammerIcon() const;

    void scrollTo(int32_t column, bool forced);
    int32_t updateScrollTarget();
    bool autoScroll();
    void loadNextSurvivalSegment();
    bool checkGameTips();
    // The application lost the focus: normal play pauses under the menu.
    // True when it did.
    bool pauseForDeactivation();

    int32_t getSurvivalLevel() const;
    // A survival level a check point announced, kept while another state
    // (a tip, the pause) stands in for the normal play that starts it; -1
    // for none. Taking it clears it.
    void holdSurvivalLevel(int32_t level);
    int32_t takeHeldSurvivalLevel();
    int32_t getCheckPointLength() const;
    int32_t getScrolledSinceCheckPoint() const;
    bool isScrollPending() const;
    int32_t getScrollColumns() const;
    int32_t getScrollTarget() const;
    // The chosen map's index on the map-choice screen (0 without one).
    int32_t getMapChoice() const;
    // Where the survival scroll may go: the last column with a submitted
    // cell or freed ground in view; -1 when there is none.
    int32_t computeScrollLimit() const;

    // Ready for the item manager to scatter a survival stretch over this map.
    void placeLevelItems(int32_t firstColumn, int32_t endColumn, int32_t level) const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;

  public:
    int32_t mode = GAME_MODE_ADVENTURE;
    std::unique_ptr<SMapState> mapState;
    std::unique_ptr<SWordTable> wordTable;
    std::unique_ptr<SWordBar> wordBar;
    std::unique_ptr<SMagicTileState> magicTileState;
    PMapSprite* mapSprite = nullptr;
    float usedTime = 0.0f;
    SStateMachine stateMachine;
    PGaugeSprite* gaugeSprite = nullptr;
    PScoreSprite* scoreSprite = nullptr;
    PObjectiveSprite* objectiveSprite = nullptr;
    // Deleted before the map state, whose hooks it fills.
    std::unique_ptr<SPlayerAIState> playerAIState;

  private:
    SPlayerProfile* profile() const;
    bool tipRead(int32_t tip) const;
    bool tipPending(int32_t tip) const;
    int32_t itemCount(int32_t usableItem) const;
    int32_t score() const;
    int32_t targetCount() const;
    bool switchTo(SGameStatePtr next, const char* kind);
};

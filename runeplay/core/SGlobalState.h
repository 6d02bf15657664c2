#pragma once
#include <cstdint>
#include <memory>
#include <string>

class KZAnimData;
class KZDict;
class KZFont;
class SBgState;
class SEntityTypeData;
class SForceData;
class SGameMapMgr;
class SGameState;
class SGroundTypeData;
class SHighScore;
class SItemMgr;
class SKeywordPuzzle;
class SMapHighScore;
class SProfileMgr;
class SSoundState;
class SStoryMgr;
class SMapChoice;
class SPlayScreen;
class SWorldTypeData;
class WAdventureMapWin;
class WGameWin;
class WHighScoreWin;
struct KZSurface;
struct SWordCell;

// The shared looks of letter tiles: resources held by name, not owned.
struct STileLook {
    KZAnimData* wordBarTileEmpty = nullptr;
    KZAnimData* greenTileEmpty = nullptr;
    KZAnimData* magicTileEmpty = nullptr;
    KZAnimData* magicTileStar = nullptr;
    KZAnimData* tileGreenMagicTile = nullptr;
    KZFont* txtRack = nullptr;
    KZFont* txtMagicTile = nullptr;
    KZFont* txtGreen = nullptr;
    KZFont* txtMagicTile02 = nullptr;

    // Takes every look by its name from the animation and font managers;
    // release gives each use back.
    void take();
    void release();
};

// The long-lived windows; they belong to the window system.
class SWindowsRoot
{
  public:
    virtual ~SWindowsRoot() = default;
    WGameWin* gameWin = nullptr;
    WAdventureMapWin* adventureMapWin = nullptr;
    WHighScoreWin* highScoreWin = nullptr;
    // The same two windows as the game's rules see them.
    SPlayScreen* playScreen = nullptr;
    SMapChoice* mapChoice = nullptr;
};

// The hub of the game: every game-wide manager and table, reached through
// g_state while the main menu exists. The members are views; what the start-up
// constructor creates is owned by a private record. gameState and bgState
// belong to the play window.
class SGlobalState
{
  public:
    // Holds nothing: a test fills the members it needs with objects it owns.
    struct Empty {
    };
    explicit SGlobalState(Empty);
    // The game's start-up: writes the score files' first-run contents when
    // there are none, creates every manager and table, takes the tile looks
    // and paints the tile sprites with them.
    SGlobalState();
    virtual ~SGlobalState();
    SGlobalState(const SGlobalState&) = delete;
    SGlobalState& operator=(const SGlobalState&) = delete;

    // One letter tile at (x, y) of the target in the shared looks: rack
    // letters and blanks, and magic tiles; other cells draw nothing.
    void drawTileLetter(KZSurface* target, int32_t x, int32_t y, const SWordCell* cell, bool highlighted) const;
    void drawTileLetter(KZSurface* target, int32_t x, int32_t y, char letter, int32_t type, bool highlighted) const;

    STileLook* tileLook = nullptr;
    SGameState* gameState = nullptr;
    SWindowsRoot* windowsRoot = nullptr;
    SProfileMgr* profileMgr = nullptr;
    SGameMapMgr* gameMapMgr = nullptr;
    SHighScore* highScore = nullptr;
    SMapHighScore* mapHighScore = nullptr;
    SStoryMgr* storyMgr = nullptr;
    SItemMgr* itemMgr = nullptr;
    SForceData* forceData = nullptr;
    SBgState* bgState = nullptr;
    SKeywordPuzzle* keywordPuzzle = nullptr;
    SSoundState* soundState = nullptr;
    KZDict* dict = nullptr;
    SGroundTypeData* groundTypeData = nullptr;
    SEntityTypeData* entityTypeData = nullptr;
    SWorldTypeData* worldTypeData = nullptr;

  private:
    struct Owned;
    std::unique_ptr<Owned> m_owned;
};

extern SGlobalState* g_state;
// The key of both score files: empty, so they stay plain text.
extern const std::string g_scoreFileKey;

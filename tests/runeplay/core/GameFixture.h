/*
 * Runs a live game for tests on a map built by the world fixture. SetUp adds the gauge settings to
 * the fixture's constants file and loads them into g_const. It then makes the dirty-tile grid,
 * writes and loads a five-word dictionary, registers one profile and builds the map. TearDown
 * frees these in the reverse order. makeGame builds an SGameState with the test's hooks and gives
 * it a factory whose game-play states are FakeStates. Each of those states logs a line in events
 * when the game asks for it, so a test reads what the game requested from that list.
 */
#pragma once
// A running game on a map built in the test: the map fixture's world with the
// gauge settings added, a dictionary, a profile manager with one fresh
// player, and stand-ins for the game-play states that record what the game
// asks of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZDict.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/TestScreen.h"

namespace gametest
{

// A top-level state of the given name that runs the hooks given to it.
template <const char* Name> class FakeState : public KZState<SStateMachine, FakeState<Name>>
{
  public:
    // Returns the template's name string, so a state made with NORMAL reports "SGSNormal", which
    // the tests compare with getCurrentStateName.
    static const char* className() { return Name; }
    // Either hook may be left empty; its event then does nothing.
    explicit FakeState(std::function<void()> enter = {}, std::function<void()> tick = {})
        : enter(std::move(enter)), tick(std::move(tick))
    {
    }
    void onEnter() override
    {
        // Calling an empty std::function throws bad_function_call, hence the check.
        if (enter)
            enter();
    }
    // The frame time is ignored; only the tick hook runs.
    void onUpdate(float) override
    {
        if (tick)
            tick();
    }
    void onExit() override {}

  private:
    std::function<void()> enter;
    std::function<void()> tick;
};

// Makes a loose tile marked WORDCELL_WORDBAR, for tests that put tiles straight on the word table
// instead of taking them from the rack.
inline std::unique_ptr<SWordCell> RackTile(char letter)
{
    auto tile = std::make_unique<SWordCell>();
    tile->letter = letter;
    tile->type = WORDCELL_WORDBAR;
    return tile;
}

// Lets the map view end its smooth scroll.
inline void FinishScroll(SGameState& game)
{
    // Steps the map sprite 0.05 s at a time until it stops scrolling. The cap of 1000 steps, 50 s
    // of game time, keeps a scroll that never ends from hanging the test.
    for (int i = 0; i < 1000 && game.mapSprite->isScrolling(); ++i)
        game.mapSprite->update(0.05f);
}

// A string literal cannot be a template argument, so each FakeState name is its own named array.
inline constexpr char NORMAL[] = "SGSNormal";
inline constexpr char SUBMIT[] = "SGSSubmitPre";
inline constexpr char GAME_OVER[] = "SGSGameOver";
inline constexpr char TIP[] = "SGSGameTipState";
inline constexpr char EXTRA[] = "SGSExtraState";
inline constexpr char OPENING[] = "SGSBegin";

// This text goes after the world fixture's constants and before any extraConstants a test adds.
inline const char* GameConstants()
{
    return "coInBlockX=13;\ncoInBlockY=16;\nadvCriticalGauge=25;\nsurSubmitAutoTab=5;\n"
           "adventure.gaugeMaxLevel=120000;\nadventure.gaugeLevelPerPixel=1000;\n"
           "adventure.gaugeDrainSpeed=1000.0;\nadventure.gaugeDrainSpeedAdd=0;\n"
           "adventure.gaugeDrainSpeedLevelAdd=100;\nsurvival.gaugeMaxLevel=90000;\n"
           "survival.gaugeLevelPerPixel=1000;\nsurvival.gaugeDrainSpeed=1000.0;\n"
           "survival.gaugeDrainSpeedAdd=5;\nsurvival.gaugeDrainSpeedLevelAdd=100;\n"
           "gaugeMaxWidth=260;\n";
}

class GameTest : public worldtest::WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // SConstants reads this file when it is built, so the file must be written first.
        // extraConstants is set in a derived fixture's constructor, which runs before SetUp.
        files.dir().write("res/const/constants.kzc",
                          std::string(worldtest::FixtureConstants()) + GameConstants() + extraConstants);
        constants = std::make_unique<SConstants>();
        // g_const points into the fixture's own object, which lives as long as the fixture.
        g_const = constants.get();
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        // Gives the default words. A test that needs other words calls writeDictionary again,
        // which rewrites the files and makes a new KZDict.
        writeDictionary({"at", "bat", "bats", "cat", "to"});
        profiles = std::make_unique<SProfileMgr>();
        ASSERT_TRUE(profiles->registerProfile("Pia"));
        state.profileMgr = profiles.get();
        buildMap("game", worldtest::ExitMapSource());
    }
    void TearDown() override
    {
        // The game goes first, while the dictionary, profiles and window system are still alive.
        // The pointers in state are cleared before the objects they point at are freed.
        game.reset();
        state.gameState = nullptr;
        state.profileMgr = nullptr;
        state.dict = nullptr;
        profiles.reset();
        dict.reset();
        KZWindowSystem::destroyInstance();
        KZDirtyTiles::destroy();
        WorldTest::TearDown();
    }

    void writeDictionary(std::vector<std::string> words)
    {
        // Sorted because WriteDictFixture takes its entries in sorted order; every word gets empty
        // sense lists.
        std::sort(words.begin(), words.end());
        std::vector<DictFixtureEntry> entries;
        for (const std::string& w : words)
            entries.push_back({w, {}});
        WriteDictFixture(files.dir(), entries, {});
        // Built after the files are written. It replaces any earlier dictionary, and state.dict
        // follows the new one.
        dict = std::make_unique<KZDict>();
        state.dict = dict.get();
    }

    // Returns whatever the manager reports as the current profile; the tests treat it as the one
    // registered in SetUp.
    SPlayerProfile* player() { return profiles->getCurrentProfile(); }

    // The game, with the recording states; normal play evaluates the board
    // each frame, as the real one does.
    SGameState& makeGame(int32_t mode, const std::string& map = "game")
    {
        // Any previous game is destroyed when the new one is assigned, so a test may call makeGame
        // several times; state.gameState follows the newest game.
        game = std::make_unique<SGameState>(mode, map, hooks);
        state.gameState = game.get();
        SGameStateFactory factory;
        // Both begin entries give normal play and ignore their argument.
        factory.begin = [this](int32_t) { return normal(); };
        factory.survivalBegin = [this](int32_t) { return normal(); };
        // Logs "submit" as soon as the state is asked for. The submission happens when that state
        // is entered: each found word's text is kept in submitted, then the submitted tiles are
        // cleared.
        factory.submitPre = [this]() {
            events.push_back("submit");
            return std::make_unique<FakeState<SUBMIT>>([this]() {
                for (const SFoundWord* word : game->wordTable->submit())
                    submitted.push_back(word->text);
                game->wordTable->clearSubmittedTiles();
            });
        };
        factory.gameOver = [this]() {
            events.push_back("gameOver");
            return std::make_unique<FakeState<GAME_OVER>>();
        };
        // Logged as "tip N"; GameTipRulesTest reads N back from the fifth character on.
        factory.gameTip = [this](int32_t tip) {
            events.push_back("tip " + std::to_string(tip));
            return std::make_unique<FakeState<TIP>>();
        };
        // Logs both numbers, for example "extra 0 1".
        factory.extra = [this](int32_t kind, int32_t pause) {
            events.push_back("extra " + std::to_string(kind) + " " + std::to_string(pause));
            return std::make_unique<FakeState<EXTRA>>();
        };
        game->setStateFactory(factory);
        return *game;
    }

    SGameStatePtr normal()
    {
        // Has no enter hook. Each tick logs "normal" and evaluates the board, so tiles placed on
        // the table can be submitted after one update.
        return std::make_unique<FakeState<NORMAL>>(nullptr, [this]() {
            events.push_back("normal");
            game->wordTable->evaluate();
        });
    }

    // A derived fixture sets this in its constructor to add lines to the constants file.
    std::string extraConstants;
    // Kept for the whole test; the test of leaving the application reads pixels from it.
    TestScreen screen;
    std::unique_ptr<KZDict> dict;
    std::unique_ptr<SProfileMgr> profiles;
    // Tests set its callbacks before calling makeGame, which passes it to the new game.
    SGameHooks hooks;
    std::unique_ptr<SGameState> game;
    // Everything the FakeStates and hook callbacks logged, in order; tests clear it just before
    // the step they check.
    std::vector<std::string> events;
    // The text of each word the submit state took, in the order they came.
    std::vector<std::string> submitted;
};

} // namespace gametest

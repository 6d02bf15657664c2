#pragma once
// A running game with its real game-play states, on a play screen of real
// windows (message box, item buttons, rack window) and plain windows for the
// rest, a map choice that answers what the test says, and a player who
// closes every balloon and keyword window at once. Maps are built in the
// test; the hero's pictures are the hero tests' one-frame strips.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZInput.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SItemMgr.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/SMapChoice.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/states/SGSSubmitIsland.h"
#include "runeplay/states/SGSSubmitPre.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/windows/WWordBarWin.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "runeplay/world/SPlayerControlAction.h"
#include "runeplay/world/TMapMessage.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/runeplay/core/GameFixture.h"
#include "tests/runeplay/world/HeroFixture.h"

namespace statetest
{

constexpr float DT = 1.0f / 60.0f;

// The play window as the game-play states see it, made of windows under the
// window system so that "shown in the tree" means what it means in the game.
class FakePlayScreen : public SPlayScreen
{
  public:
    FakePlayScreen()
    {
        auto window = std::make_unique<KZWindow>(0, 0, 640, 480);
        play = window.get();
        KZWindowSystem::getInstance()->addChild(std::move(window));
        play->show();
        map = add<KZWindow>(140, 84, 312, 136);
        slider = std::make_unique<KZWindow>(140, 230, 312, 10);
        sliderWin = slider.get();
        map->addChild(std::move(slider));
        sliderWin->show();
        sliderWin->disable();
        for (int32_t i = 0; i < U_ITEM_COUNT; ++i) {
            buttons[i] = add<WButtonWin>("", 1, "");
            buttons[i]->setMax(99);
        }
        submit = add<WButtonWin>("", 0, "");
        keyword = add<KZWindow>(100, 100, 200, 100);
        keyword->hide();
        menu = add<KZWindow>(100, 100, 200, 200);
        menu->hide();
        book = add<KZWindow>(100, 100, 200, 200);
        book->hide();
        result = add<KZWindow>(0, 0, 640, 480);
        result->hide();
        box = add<WMessageBoxWin>();
        box->setHeroSource([]() -> const KZSprite* {
            SGameState* game = g_state ? g_state->gameState : nullptr;
            return game && game->playerAIState ? game->playerAIState->sprite : nullptr;
        });
        effects = play->getFrontLayer()->addChild(std::make_unique<KZSprite>(), 0);
        effects->show();
    }
    ~FakePlayScreen() override
    {
        if (KZWindowSystem* ws = KZWindowSystem::getLiveInstance()) {
            ws->closeAllWindows();
            ws->update(0.0f);
        }
    }

    // The rack window needs the game's rack, so it comes with the game.
    void addWordBar()
    {
        WWordBarGame link;
        link.wordBar = []() -> SWordBar* {
            SGameState* game = g_state ? g_state->gameState : nullptr;
            return game ? game->wordBar.get() : nullptr;
        };
        link.currentStateName = []() {
            SGameState* game = g_state ? g_state->gameState : nullptr;
            return game ? game->stateMachine.getCurrentStateName() : std::string();
        };
        bar = add<WWordBarWin>(std::move(link));
        bar->hide();
    }

    KZWindow* playWindow() override { return play; }
    WMessageBoxWin* messageBox() override { return box; }
    WWordBarWin* wordBarWindow() override { return bar; }
    WButtonWin* itemButton(int32_t usableItem) override
    {
        return usableItem >= 0 && usableItem < U_ITEM_COUNT ? buttons[usableItem] : nullptr;
    }
    WButtonWin* submitButton() override { return submit; }
    KZSprite* effectLayer() override { return effects; }
    void setLongestWord(const std::string& word) override { longest = word; }
    std::string getLongestWord() const override { return longest; }
    KZWindow* mapWindow() override { return map; }
    int32_t getCursorX() override { return cursorX; }
    int32_t getCursorY() override { return cursorY; }
    void setCursorX(int32_t column, int32_t) override { cursorX = column; }
    void setCursor(int32_t x, int32_t y, int32_t) override
    {
        cursorX = x;
        cursorY = y;
    }
    void updateCursorTarget() override { ++cursorUpdates; }
    void showCursor() override { cursorShown = true; }
    void hideCursor() override { cursorShown = false; }
    void scrollToCursor(int32_t) override {}
    KZWindow* sliderBar() override { return sliderWin; }
    KZWindow* keywordWindow() override { return keyword; }
    void setKeyword(const std::string& word) override { keywords.push_back(word); }
    void openKeyword(int32_t orbCount, int32_t lastOrb) override
    {
        keywordOpenings.push_back({orbCount, lastOrb});
        keyword->doModal();
    }
    KZWindow* subMenu() override { return menu; }
    KZWindow* dictionaryBook() override { return book; }
    void openDictionaryBook() override { book->doModal(); }
    KZWindow* resultScreen() override { return result; }
    void setResultText(const SMapProgress& record, int32_t mode) override
    {
        results.push_back(record);
        resultModes.push_back(mode);
        result->doModal();
    }
    void returnToMap() override { ++returnsToMap; }

    // What the player does: closes the balloon.
    void closeBalloon()
    {
        if (box->isVisibleInTree())
            box->onKeyDown(box->getId(), KZKEY_ENTER);
    }

    struct Opening {
        int32_t orbs;
        int32_t last;
        bool operator==(const Opening&) const = default;
    };

    KZWindow* play = nullptr;
    KZWindow* map = nullptr;
    KZWindow* sliderWin = nullptr;
    WMessageBoxWin* box = nullptr;
    WWordBarWin* bar = nullptr;
    WButtonWin* buttons[U_ITEM_COUNT] = {};
    WButtonWin* submit = nullptr;
    KZWindow* keyword = nullptr;
    KZWindow* menu = nullptr;
    KZWindow* book = nullptr;
    KZWindow* result = nullptr;
    KZSprite* effects = nullptr;
    std::string longest;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t cursorUpdates = 0;
    bool cursorShown = false;
    std::vector<std::string> keywords;
    std::vector<Opening> keywordOpenings;
    std::vector<SMapProgress> results;
    std::vector<int32_t> resultModes;
    int32_t returnsToMap = 0;

  private:
    template <class W, class... Args> W* add(Args&&... args)
    {
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        W* raw = window.get();
        play->addChild(std::move(window));
        raw->show();
        return raw;
    }
    std::unique_ptr<KZWindow> slider;
};

class FakeMapChoice : public SMapChoice
{
  public:
    int32_t currentChoice() const override { return choice; }
    bool isChosenMapCurrent() const override { return current; }
    void showAtCurrentMap(int32_t mode) override { shownAt.push_back(mode); }
    void open(int32_t) override {}
    void requestStart() override {}
    int32_t addResult(const SMapProgress&) override { return -1; }
    void requestWalkToNextMap() override {}

    int32_t choice = 0;
    bool current = true;
    std::vector<int32_t> shownAt;
};

// An adventure across four islands in a row, joined by water two cells wide
// on row 1: the begin island A (gate b), the treasure island C (chest c,
// two hammers), the pet island P (pet p) and the end island B (gate e).
inline const char* TourMapSource()
{
    return "world earth\n"
           "objective exit\n"
           "grid\n"
           "....................\n"
           "AAAA..CCC..PPP..BBBB\n"
           "AAAA..CCC..PPP..BBBB\n"
           "AAAA..CCC..PPP..BBBB\n"
           "....................\n"
           "....................\n"
           "end\n"
           "marks\n"
           "....s...............\n"
           "....................\n"
           "....................\n"
           "...b....c....p.....e\n"
           "....................\n"
           "....................\n"
           "end\n"
           "island A goal=b\n"
           "island C goal=c items=0,0,2,0 talk=chestTalk\n"
           "island P goal=p\n"
           "island B goal=e\n"
           "entity s decor start\n"
           "entity b begin 1\n"
           "entity c treasure 1\n"
           "entity p pet 1\n"
           "entity e end 1\n";
}

// An off-land item (kind 0 to 11) on a water cell.
struct Item {
    int32_t x, y, kind;
};

// One island (A, begin gate b) on the left with water to its right, where
// the words go, and the items given on it; the end island (gate e) stays out
// of the words' way in the bottom right.
inline std::string ScoringMap(const std::vector<Item>& items, const std::string& islandA = "")
{
    std::vector<std::string> marks(6, std::string(16, '.'));
    marks[5][15] = 'e';
    marks[3][3] = 'b';
    const std::string kinds = "0123456789XY";
    std::set<int32_t> used;
    for (const Item& item : items) {
        marks[static_cast<size_t>(item.y)][static_cast<size_t>(item.x)] = kinds[static_cast<size_t>(item.kind)];
        used.insert(item.kind);
    }
    std::string source = "world earth\nobjective exit\ngrid\n"
                         "................\nAAAA............\nAAAA............\nAAAA............\n"
                         "..............BB\n..............BB\nend\nmarks\n";
    for (const std::string& row : marks)
        source += row + "\n";
    source += "end\nisland A goal=b" + islandA + "\nisland B goal=e\nentity b begin 1\nentity e end 1\n";
    for (int32_t kind : used)
        source += std::string("entity ") + kinds[static_cast<size_t>(kind)] + " item " + std::to_string(kind) + "\n";
    return source;
}

// Walks a chain of current children down to the state of class S.
template <class S, class Base> S* findIn(Base* state)
{
    if (!state)
        return nullptr;
    if (S* found = dynamic_cast<S*>(state))
        return found;
    if (auto* pre = dynamic_cast<SGSSubmitPre*>(state))
        return findIn<S>(pre->getChild());
    if (auto* island = dynamic_cast<SGSSubmitIsland*>(state))
        return findIn<S>(island->getChild());
    return nullptr;
}

class StateTest : public gametest::GameTest
{
  protected:
    void SetUp() override
    {
        herotest::WriteHeroAnims(files.dir());
        herotest::WriteGateAnims(files.dir());
        files.dir().write("res/const/playerConfig.kzc", herotest::PlayerConfig());
        files.dir().write("res/const/petData.kzc",
                          "0.Thanks0=Thank you!;\n0.Thanks1=Thank you!;\n0.Thanks2=Thank you!;\n");
        extraConstants += "beginLongWordCount=6;\n";
        GameTest::SetUp();
        SPlayerControlAction::resetIdleCountdowns();
        for (int32_t tip = 0; tip < PROFILE_TIPS; ++tip)
            player()->setItemTipRead(tip, 1);
        sound = std::make_unique<SSoundState>();
        state.soundState = sound.get();
        state.keywordPuzzle = &puzzle;
        items = std::make_unique<SItemMgr>();
        state.itemMgr = items.get();
        screenFake = std::make_unique<FakePlayScreen>();
        root.playScreen = screenFake.get();
        root.mapChoice = &choice;
        state.windowsRoot = &root;
        hooks.showMagicTileCount = [this](int32_t count) {
            WButtonWin* button = screenFake->buttons[U_ITEM_MAGIC_TILE];
            button->setCount(count);
            return button->getCount();
        };
        hooks.setLongestWord = [this](const std::string& word) { screenFake->setLongestWord(word); };
        TMapMessage::reset();
        TMapMessage::hooks.showText = [this](int32_t x, int32_t y, const std::string& text, float a, float b, int32_t c,
                                             int32_t d, int32_t e,
                                             int32_t f) { screenFake->box->showText(x, y, text, a, b, c, d, e, f); };
        TMapMessage::hooks.isBoxVisible = [this]() { return screenFake->box->isVisibleInTree(); };
        TMapMessage::hooks.heroSprite = [this]() -> KZSprite* {
            return game && game->playerAIState ? game->playerAIState->sprite : nullptr;
        };
        TMapMessage::hooks.mapState = [this]() { return game ? game->mapState.get() : nullptr; };
        tree.setSize(640, 480);
        tree.show();
    }
    void TearDown() override
    {
        endGame();
        screenFake.reset();
        state.windowsRoot = nullptr;
        state.soundState = nullptr;
        state.keywordPuzzle = nullptr;
        state.itemMgr = nullptr;
        sound.reset();
        TMapMessage::hooks = {};
        TMapMessage::reset();
        SPlayerControlAction::resetIdleCountdowns();
        GameTest::TearDown();
        SEmitterDataMgr::destroyInstance();
    }

    // The running game with the real states, its sprites in the play
    // screen's tree and the rack window over its rack.
    SGameState& play(int32_t mode, const std::string& map = "game")
    {
        endGame();
        game = std::make_unique<SGameState>(mode, map, hooks);
        state.gameState = game.get();
        SGameState::Sprites sprites = game->takeSprites();
        PMapSprite* mapSprite = tree.addChild(std::move(sprites.map), 1);
        tree.addChild(std::move(sprites.gauge), 2);
        tree.addChild(std::move(sprites.score), 3);
        tree.addChild(std::move(sprites.objective), 4);
        tree.addChild(std::move(sprites.heldTile), 5);
        tree.addChild(std::move(sprites.hintIcon), 6);
        tree.addChild(std::move(sprites.hammerIcon), 7);
        std::unique_ptr<PPlayerSprite> hero = game->playerAIState->takeSprite();
        if (mode == GAME_MODE_ADVENTURE)
            mapSprite->addChild(std::move(hero), game->playerAIState->getCellY())->show();
        else
            tree.addChild(std::move(hero), 8)->show();
        screenFake->addWordBar();
        return *game;
    }

    // The game goes, its states first: they hold sprites of the trees.
    void endGame()
    {
        game.reset();
        state.gameState = nullptr;
        tree.killChildren();
        tree.updateTree(0.0f);
        if (screenFake && screenFake->bar) {
            screenFake->bar->close();
            screenFake->bar = nullptr;
            KZWindowSystem::getInstance()->update(0.0f);
        }
    }

    // One frame of the play window: windows, sprites, then the game.
    void frame(float dt = DT)
    {
        KZWindowSystem* ws = KZWindowSystem::getInstance();
        ws->processMessages();
        ws->update(dt);
        tree.updateTree(dt);
        game->update(dt);
    }

    // The player closes every balloon and keyword window as soon as it shows;
    // the keyword is solved when solveKeywords is set.
    void playerActs()
    {
        screenFake->closeBalloon();
        if (screenFake->keyword->isVisibleInTree()) {
            if (solveKeywords)
                puzzle.setMissingLetters("");
            screenFake->keyword->hide();
        }
    }

    // Frames (with the player acting) until the condition holds; -1 when it
    // did not within max.
    int32_t runUntil(const std::function<bool()>& done, int32_t max = 20000)
    {
        for (int32_t i = 1; i <= max; ++i) {
            if (autoPlayer)
                playerActs();
            frame();
            const std::string path = statePath();
            const std::string leaf = path.substr(path.rfind('/') + 1);
            if (visited.empty() || visited.back() != leaf)
                visited.push_back(leaf);
            if (done())
                return i;
        }
        return -1;
    }

    // The dictionary: the words (each with one noun sense when defined) and
    // the keywords.
    void writeWords(std::vector<std::string> words, const std::vector<std::string>& keywords, bool defined = false)
    {
        std::sort(words.begin(), words.end());
        std::vector<DictFixtureEntry> entries;
        for (const std::string& w : words)
            entries.push_back(
                {w, {{defined ? std::vector<std::string>{"A word."} : std::vector<std::string>{}, {}, {}, {}}}});
        WriteDictFixture(files.dir(), entries, keywords);
        dict = std::make_unique<KZDict>();
        state.dict = dict.get();
    }

    // The state of that class on the running chain; null when none is.
    template <class S> S* find() { return findIn<S>(game->stateMachine.getChild()); }

    std::string stateName() { return game->stateMachine.getCurrentStateName(); }
    std::string statePath() { return game->stateMachine.getPath(); }
    bool inState(const std::string& name) { return statePath().find("/" + name) != std::string::npos; }

    // Lays tiles of the word from (x, y) rightwards or downwards.
    void lay(const std::string& word, int32_t x, int32_t y, bool down = false)
    {
        for (size_t i = 0; i < word.size(); ++i) {
            const int32_t cx = down ? x : x + static_cast<int32_t>(i);
            const int32_t cy = down ? y + static_cast<int32_t>(i) : y;
            ASSERT_EQ(game->wordTable->placeTile(gametest::RackTile(word[i]), cx, cy), nullptr) << word << " " << i;
        }
    }

    // Lays the word, lets normal play evaluate it and submits it.
    void submitWord(const std::string& word, int32_t x, int32_t y, bool down = false)
    {
        lay(word, x, y, down);
        frame();
        ASSERT_TRUE(game->wordTable->canSubmit()) << word;
        game->submit();
        ASSERT_EQ(stateName(), "SGSSubmitPre");
    }

    // Until normal play is back.
    int32_t untilNormal(int32_t max = 20000)
    {
        return runUntil([this]() { return stateName() == "SGSNormal"; }, max);
    }

    WButtonWin* button(int32_t item) { return screenFake->buttons[item]; }

    std::unique_ptr<SSoundState> sound;
    SKeywordPuzzle puzzle;
    std::unique_ptr<SItemMgr> items;
    std::unique_ptr<FakePlayScreen> screenFake;
    FakeMapChoice choice;
    SWindowsRoot root;
    KZSprite tree;
    // The deepest state of each frame, each change once.
    std::vector<std::string> visited;
    bool autoPlayer = true;
    bool solveKeywords = false;
};

} // namespace statetest

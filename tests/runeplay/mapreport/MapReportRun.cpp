// The map report: every shipped adventure map and the first three check
// points of every survival map, played headless by the real game-play states
// as a careful player would, with the word finder of the scripted playthrough.
// Not one of the tests: `cmake --build build --target mapreport` runs it and
// writes its table into tools/gamedata/maps/README.md.
//
// The player: thinks before each word (a few seconds, far more for a long word),
// lays the word that leads to the nearest island with something to do (the
// exit last), keeps off the Sbookies, lays a magic tile only when the rack
// makes no word, and uses a clear for a new rack when even that fails. In
// the keyword window they read one definition when the orbs allow it, guess
// letters by how common they are in English, and know the keyword once they
// have found three of its letters with a definition read (or two thirds of
// them without).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZDict.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/core/SWordTable.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/progress/SPetUnlockInfo.h"
#include "runeplay/screens/TPlayBoard.h"
#include "runeplay/sprites/PGaugeSprite.h"
#include "runeplay/sprites/PObjectiveSprite.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "tests/runeplay/states/ShippedGameSupport.h"
#include "tests/runeplay/states/StateFixture.h"

namespace
{

using statetest::DT;

// Seconds a careful player thinks before a word: a look at the board and the
// rack, then the search, which grows with the square of the word's length
// (two letters 5 s, four 11 s, six 21 s, eight 35 s).
constexpr float THINK_SECONDS = 3.0f;
constexpr float THINK_SECONDS_PER_LETTER_SQUARED = 0.5f;
// A map not won in this much play is lost.
constexpr float MAX_PLAY_SECONDS = 20 * 60.0f;
// Words the board refuses, or racks cleared, before the player gives up.
constexpr int32_t MAX_REFUSED = 8;
// Survival: the check points played.
constexpr int32_t SURVIVAL_CHECK_POINTS = 3;
// Keywords drawn to judge a keyword map's orbs.
constexpr int32_t KEYWORD_SAMPLES = 400;
// English letters, the most common first: the order of a player's guesses.
constexpr const char* GUESS_ORDER = "EAROITNSLCUDPMHGBFYWKVXZJQ";

struct Row {
    std::string section; // "adventure" or "survival"
    std::string id;      // 0..47 or S0..S5
    std::string name;
    std::vector<std::string> words;
    int32_t letters = 0;
    size_t longest = 0;
    int32_t lowestStamina = 100;
    float seconds = 0;
    int32_t magicUsed = 0;
    int32_t clearsUsed = 0;
    std::string keyword; // keyword maps: how the keyword went
    std::string result;  // "won", "3 check points", or why not
    bool won = false;
};

// The keyword window, played by the player above with the orbs of one chest
// (or of a check point). The hints read so far carry over between attempts.
struct KeywordPlayer {
    int32_t hintsRead = 0;
    int32_t misses = 0;
    std::set<char> used;

    // Plays one attempt on the puzzle; true when the keyword is solved.
    bool attempt(SKeywordPuzzle& puzzle, const std::string& keyword, int32_t orbs, int32_t definitions)
    {
        // One definition, read on the first try that has the orbs for it: it
        // costs two and is only offered with three or more.
        if (hintsRead == 0 && definitions > 0 && orbs >= 3) {
            ++hintsRead;
            orbs -= 2;
        }
        std::set<char> distinct(keyword.begin(), keyword.end());
        for (const char* c = GUESS_ORDER; *c && orbs > 0 && !puzzle.getMissingLetters().empty(); ++c) {
            if (known(puzzle, distinct)) {
                for (char l : std::string(puzzle.getMissingLetters()))
                    puzzle.revealLetter(std::string(1, l));
                break;
            }
            if (used.count(*c))
                continue;
            used.insert(*c);
            if (!puzzle.revealLetter(std::string(1, *c))) {
                ++misses;
                --orbs;
            }
        }
        if (!puzzle.getMissingLetters().empty() && known(puzzle, distinct))
            for (char l : std::string(puzzle.getMissingLetters()))
                puzzle.revealLetter(std::string(1, l));
        return puzzle.getMissingLetters().empty();
    }

    bool known(const SKeywordPuzzle& puzzle, const std::set<char>& distinct) const
    {
        const std::string shown = puzzle.getShownWord();
        std::set<char> found;
        for (char c : shown)
            if (c != '@')
                found.insert(c);
        const size_t total = distinct.size();
        if (hintsRead > 0 && found.size() >= std::min<size_t>(3, total > 1 ? total - 1 : total))
            return true;
        return found.size() * 3 >= total * 2;
    }
};

std::string Lower(std::string word)
{
    for (char& c : word)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word;
}

std::string Clock(float seconds)
{
    const int32_t s = static_cast<int32_t>(seconds + 0.5f);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

std::vector<Row>& Rows()
{
    static std::vector<Row> rows;
    return rows;
}

class MapReportRun : public statetest::StateTest
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(shippedgame::MountShippedData(files.fs())) << "the data target has not run";
        StateTest::SetUp();
        autoPlayer = false;
        // The game asks the map choice for the world, which sets how fast
        // the gauge drains and how survival scatters its items.
        hooks.currentChoice = [this]() { return choice.choice; };
    }

    // One game to its end: words until the map is won or lost.
    Row playMap(int32_t mode, const std::string& name, uint32_t seed)
    {
        Row row;
        row.name = name;
        KZRandom::seed(seed);
        // The last map's result screen and keyword window are gone.
        screenFake->results.clear();
        screenFake->keywordOpenings.clear();
        screenFake->keywords.clear();
        screenFake->result->hide();
        screenFake->keyword->hide();
        SGameState& g = play(mode, name);
        // As the play screen starts it: the rack dealt, the items the player
        // has unlocked by now counted out.
        g.wordBar->refill(true);
        for (int32_t kind : {U_ITEM_CLEAR, U_ITEM_HAMMER, U_ITEM_HINT}) {
            int32_t count = 0;
            if (mode == GAME_MODE_ADVENTURE) {
                count = profiles->getAdvItemCount(player()->getCurrentMap(GAME_MODE_ADVENTURE), kind);
            } else {
                count = profiles->getAdvItemCount(0, kind);
                if (player()->getAdvUnlockId(kind))
                    count += player()->getPetUnlockInfo()->itemBonus[kind];
            }
            button(kind)->setCount(count);
        }
        const std::string keyword = puzzle.newKeyword();
        const int32_t definitions = TUtility::countDefinitions(Lower(keyword));
        KeywordPlayer keywordPlayer;
        int32_t keywordAttempts = 0;
        std::string survivalKeyword;
        g.start();

        float thought = 0;
        int32_t refused = 0;
        std::set<std::string> refusedKeys;
        const bool survival = mode == GAME_MODE_SURVIVAL;
        for (float t = 0; t < MAX_PLAY_SECONDS * 3; t += DT) {
            screenFake->closeBalloon();
            if (screenFake->keyword->isVisibleInTree()) {
                const int32_t orbs = screenFake->keywordOpenings.empty() ? 0 : screenFake->keywordOpenings.back().orbs;
                // A check point draws keywords of its own.
                const std::string current =
                    survival && !screenFake->keywords.empty() ? screenFake->keywords.back() : keyword;
                if (survival && current != survivalKeyword) {
                    keywordPlayer = KeywordPlayer{};
                    survivalKeyword = current;
                }
                const bool solved =
                    keywordPlayer.attempt(puzzle, current, orbs, TUtility::countDefinitions(Lower(current)));
                ++keywordAttempts;
                if (!survival)
                    row.keyword = keyword + ": " + (solved ? "solved" : "not solved") + " in " +
                                  std::to_string(keywordAttempts) + (keywordAttempts == 1 ? " try, " : " tries, ") +
                                  std::to_string(keywordPlayer.misses) + " missed, " +
                                  std::to_string(keywordPlayer.hintsRead) + " definitions";
                screenFake->keyword->hide();
            }
            if (!screenFake->results.empty()) {
                row.won = true;
                break;
            }
            if (stateName() == "SGSGameOver") {
                row.result = g.gaugeSprite->isEmpty() ? "stamina ran out" : "keyword not solved";
                break;
            }
            if (survival && g.getSurvivalLevel() >= SURVIVAL_CHECK_POINTS) {
                row.won = true;
                break;
            }
            if (g.usedTime > MAX_PLAY_SECONDS) {
                row.result = "out of time";
                break;
            }
            const bool normal = stateName() == "SGSNormal" && !screenFake->box->isVisibleInTree() && screenFake->bar &&
                                screenFake->bar->isVisibleInTree();
            if (normal) {
                row.lowestStamina = std::min(row.lowestStamina, g.gaugeSprite->getPercent());
                if (g.wordTable->getPlacedCount() == 0) {
                    const std::string why = nextWord(g, row, thought, refused, refusedKeys);
                    if (!why.empty()) {
                        row.result = why;
                        break;
                    }
                }
            }
            frame();
        }
        row.seconds = g.usedTime;
        if (row.won)
            row.result = survival ? std::to_string(SURVIVAL_CHECK_POINTS) + " check points" : "won";
        if (!survival && definitions >= 0 && row.keyword.empty() && g.mapState->mapObjectiveType == 1)
            row.keyword = keyword + ": never opened";
        if (row.result.empty())
            row.result = "not ended";
        endGame();
        return row;
    }

    // Thinks, then lays and submits the next word; a text when the player is
    // stuck for good.
    std::string nextWord(SGameState& g, Row& row, float& thought, int32_t& refused, std::set<std::string>& refusedKeys)
    {
        const TWordFinder* finder = TPlayBoard::finder();
        if (!finder)
            return "no dictionary";
        const std::vector<int32_t> goals = TPlayBoard::goals(g);
        if (goals.empty())
            return "no island left to reach";
        TWordFinder::Options options;
        options.refused = refusedKeys;
        TWordFinder::Placement placement;
        const TWordFinder::Board board = TPlayBoard::snapshot(g);
        TWordFinder::Rack rack = TPlayBoard::rack(g);
        bool found = finder->find(board, rack, goals, options, placement);
        if (!found && rack.magicTiles > 0) {
            options.allowMagic = true;
            found = finder->find(board, rack, goals, options, placement);
        }
        if (!found) {
            WButtonWin* clear = button(U_ITEM_CLEAR);
            if (clear->getCount() <= 0 || ++refused > MAX_REFUSED)
                return "stuck: no word of " + rack.letters + " leads on";
            clear->addCount(-1);
            g.wordTable->clearLetterTiles();
            g.wordBar->clearAndRefill();
            g.mapState->updateEndGateFade();
            ++row.clearsUsed;
            return {};
        }
        // Thinking, in normal play: the gauge drains meanwhile.
        const float letters = static_cast<float>(placement.word.size());
        const float needed = THINK_SECONDS + THINK_SECONDS_PER_LETTER_SQUARED * letters * letters;
        if (thought < needed) {
            thought += DT;
            return {};
        }
        thought = 0;
        int32_t magic = 0;
        for (const TWordFinder::Tile& tile : placement.tiles) {
            std::unique_ptr<SWordCell> cell;
            if (tile.source == TWordFinder::FROM_MAGIC) {
                cell = g.magicTileState->takeTile();
                ++magic;
            } else {
                cell = g.wordBar->takeTileByLetter(tile.source == TWordFinder::FROM_BLANK ? ' ' : tile.letter);
            }
            if (!cell)
                return std::string("the rack holds no ") + tile.letter;
            if (std::unique_ptr<SWordCell> back = g.wordTable->placeTile(std::move(cell), tile.x, tile.y))
                return "a tile would not go down";
            if (SWordCell* placed = g.wordTable->getTileAt(tile.x, tile.y))
                placed->letter = tile.letter;
        }
        frame();
        if (!g.wordTable->canSubmit()) {
            refusedKeys.insert(placement.key());
            g.wordTable->clearLetterTiles();
            return ++refused > MAX_REFUSED ? "the board refused every word found" : std::string();
        }
        g.submit();
        if (std::getenv("MAPREPORT_VERBOSE"))
            std::printf("  %s at %d,%d %s (%.0f%% stamina)\n", placement.word.c_str(), placement.x, placement.y,
                        placement.horizontal ? "across" : "down", static_cast<double>(g.gaugeSprite->getPercent()));
        row.words.push_back(placement.word);
        row.letters += static_cast<int32_t>(placement.tiles.size());
        row.longest = std::max(row.longest, placement.word.size());
        row.magicUsed += magic;
        refused = 0;
        return {};
    }

    // The share of keywords the player above solves with the orbs of the map's
    // chests, in their order on the map.
    int32_t keywordShare(const std::vector<int32_t>& chests)
    {
        KZRandom::seed(1);
        int32_t solved = 0;
        for (int32_t i = 0; i < KEYWORD_SAMPLES; ++i) {
            SKeywordPuzzle sample;
            const std::string keyword = sample.newKeyword();
            KeywordPlayer player;
            const int32_t definitions = TUtility::countDefinitions(Lower(keyword));
            for (int32_t orbs : chests)
                if (player.attempt(sample, keyword, orbs, definitions)) {
                    ++solved;
                    break;
                }
        }
        return solved * 100 / KEYWORD_SAMPLES;
    }
};

std::string ListedName(const std::string& key)
{
    return shippedgame::ListedMap(key);
}

TEST_F(MapReportRun, AdventureMaps)
{
    const char* only = std::getenv("MAPREPORT_ONLY");
    for (int32_t i = 0; i < 48; ++i) {
        const std::string name = ListedName(std::to_string(i) + "Map");
        if (only && *only && name != only)
            continue;
        SCOPED_TRACE(name);
        // The map choice names the world, which sets how fast the gauge drains.
        choice.choice = i / 8;
        player()->setCurrentMapId(GAME_MODE_ADVENTURE, i);
        Row row = playMap(GAME_MODE_ADVENTURE, name, 1000 + static_cast<uint32_t>(i));
        row.section = "adventure";
        row.id = std::to_string(i);
        if (i % 8 == 7) {
            // The orbs of the keyword map's chests, in the order of the islands.
            SGameState& g = play(GAME_MODE_ADVENTURE, name);
            std::vector<int32_t> chests;
            for (const auto& island : g.mapState->islands)
                if (island && island->orbCount > 0)
                    chests.push_back(island->orbCount);
            endGame();
            row.keyword += "; " + std::to_string(keywordShare(chests)) + "% of keywords";
        }
        EXPECT_TRUE(row.won) << row.result;
        std::printf("%s %s: %s\n", row.id.c_str(), name.c_str(), row.result.c_str());
        std::fflush(stdout);
        Rows().push_back(row);
    }
}

TEST_F(MapReportRun, SurvivalMaps)
{
    const char* only = std::getenv("MAPREPORT_ONLY");
    for (int32_t i = 0; i < 6; ++i) {
        const std::string name = ListedName(std::to_string(i) + ".surMap");
        if (only && *only && name != only)
            continue;
        SCOPED_TRACE(name);
        choice.choice = i;
        player()->setCurrentMapId(GAME_MODE_SURVIVAL, i);
        Row row = playMap(GAME_MODE_SURVIVAL, name, 2000 + static_cast<uint32_t>(i));
        row.section = "survival";
        row.id = "S" + std::to_string(i);
        std::printf("%s %s: %s\n", row.id.c_str(), name.c_str(), row.result.c_str());
        std::fflush(stdout);
        Rows().push_back(row);
    }
}

std::string Table()
{
    std::ostringstream out;
    out << "| # | map | words | letters laid | longest | lowest stamina | time | items used | result |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& r : Rows()) {
        std::string words;
        for (const std::string& w : r.words)
            words += (words.empty() ? "" : ", ") + w;
        std::string items;
        if (r.magicUsed)
            items += std::to_string(r.magicUsed) + " magic";
        if (r.clearsUsed)
            items += (items.empty() ? "" : ", ") + std::to_string(r.clearsUsed) + " clear";
        std::string result = r.result;
        if (!r.keyword.empty())
            result += " (keyword " + r.keyword + ")";
        out << "| " << r.id << " | " << r.name << " | " << r.words.size() << ": " << words << " | " << r.letters
            << " | " << r.longest << " | " << r.lowestStamina << "% | " << Clock(r.seconds) << " | "
            << (items.empty() ? "-" : items) << " | " << result << " |\n";
    }
    // Per world: the sums that show the curve.
    out << "\n| world | maps won | words | letters laid | longest word | lowest stamina (mean of the maps) | lowest "
           "stamina | time |\n"
           "|---|---|---|---|---|---|---|---|\n";
    const std::array<const char*, 6> worlds{"Flower", "Swamp", "Ice", "Crystal", "Sky", "Fire"};
    for (size_t w = 0; w < worlds.size(); ++w) {
        int32_t won = 0, maps = 0, words = 0, letters = 0, lowest = 100, lowestSum = 0;
        size_t longest = 0;
        float seconds = 0;
        for (const Row& r : Rows()) {
            if (r.section != "adventure" || std::atoi(r.id.c_str()) / 8 != static_cast<int32_t>(w))
                continue;
            ++maps;
            won += r.won;
            words += static_cast<int32_t>(r.words.size());
            letters += r.letters;
            longest = std::max(longest, r.longest);
            lowest = std::min(lowest, r.lowestStamina);
            lowestSum += r.lowestStamina;
            seconds += r.seconds;
        }
        if (maps == 0)
            continue;
        out << "| " << worlds[w] << " | " << won << " of " << maps << " | " << words << " | " << letters << " | "
            << longest << " | " << lowestSum / maps << "% | " << lowest << "% | " << Clock(seconds) << " |\n";
    }
    return out.str();
}

// The table between its markers in the README; false when they are missing.
bool WriteTable(const std::filesystem::path& readme, const std::string& table)
{
    std::ifstream in(readme);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const std::string begin = "<!-- The play report: made by the mapreport target. Do not edit. -->";
    const std::string end = "<!-- End of the play report. -->";
    const size_t a = text.find(begin);
    const size_t b = text.find(end);
    if (a == std::string::npos || b == std::string::npos || b < a)
        return false;
    text.replace(a, b - a, begin + "\n\n" + table + "\n");
    std::ofstream(readme, std::ios::binary) << text;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const std::string table = Table();
    std::printf("\n%s", table.c_str());
    const char* readme = std::getenv("MAPREPORT_README");
    const char* only = std::getenv("MAPREPORT_ONLY");
    if (readme && *readme && !(only && *only)) {
        if (!WriteTable(readme, table)) {
            std::fprintf(stderr, "mapreport: no play report markers in %s\n", readme);
            return 1;
        }
        std::printf("mapreport: the table is in %s\n", readme);
    }
    return result;
}

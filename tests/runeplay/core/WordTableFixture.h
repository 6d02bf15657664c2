#pragma once
// A board over the map fixture's 12 x 6 exit map (island A with the begin gate
// on columns 0 to 3, island B with the end gate on columns 8 to 11, rows 1 to
// 3, water between), a small dictionary in g_state and helpers that lay
// words of tiles on it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZDict.h"
#include "runeplay/core/SGameHooks.h"
#include "runeplay/core/SWordTable.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/runeplay/world/MapFixture.h"

namespace wordtabletest
{

inline std::vector<DictFixtureEntry> Words(std::vector<std::string> words)
{
    std::sort(words.begin(), words.end());
    std::vector<DictFixtureEntry> entries;
    for (const std::string& w : words)
        entries.push_back({w, {}});
    return entries;
}

inline const std::vector<std::string>& FixtureWords()
{
    static const std::vector<std::string> words = {"at", "bat", "bats", "cat", "cats", "to", "tab"};
    return words;
}

// A tile of the letter code: 'A'-'Z' a rack letter, a lower-case letter a
// blank that took that letter, '_' a blank without a letter, '*' a magic tile
// without one.
inline std::unique_ptr<SWordCell> Tile(char code)
{
    auto tile = std::make_unique<SWordCell>();
    if (code == '_') {
        tile->type = WORDCELL_BLANK;
        tile->letter = ' ';
    } else if (code == '*') {
        tile->type = WORDCELL_MAGICTILE;
        tile->letter = ' ';
    } else if (code >= 'a' && code <= 'z') {
        tile->type = WORDCELL_BLANK;
        tile->letter = static_cast<char>(code - 32);
    } else {
        tile->type = WORDCELL_WORDBAR;
        tile->letter = code;
    }
    return tile;
}

// Letters laid from (x, y) to the right, or downwards; a '.' leaves the cell.
struct Lay {
    std::string letters;
    int32_t x = 0;
    int32_t y = 0;
    bool down = false;
};

class WordTableTest : public worldtest::MapTest
{
  protected:
    void SetUp() override
    {
        MapTest::SetUp();
        WriteDictFixture(files.dir(), Words(FixtureWords()), {});
        dict = std::make_unique<KZDict>();
        state.dict = dict.get();
    }
    void TearDown() override
    {
        table.reset();
        state.dict = nullptr;
        dict.reset();
        MapTest::TearDown();
    }

    // Loads a map source and puts a board of its size on it (adventure).
    void loadBoard(const std::string& source, int32_t mode = 0)
    {
        ASSERT_TRUE(map->loadMap(buildMap("board", source)));
        table = std::make_unique<SWordTable>(map->mapIndexWidth, map->mapIndexHeight);
        table->setLinks({map.get(), nullptr, nullptr, &hooks, mode});
        map->hooks.isBoardCellFree = [this](int32_t x, int32_t y) { return table->isCellFree(x, y); };
        map->hooks.drawBoardCell = [this](KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y) {
            table->drawCell(target, px, py, x, y);
        };
    }

    void lay(const Lay& word)
    {
        for (size_t i = 0; i < word.letters.size(); ++i) {
            if (word.letters[i] == '.')
                continue;
            const int32_t offset = static_cast<int32_t>(i);
            const int32_t x = word.x + (word.down ? 0 : offset);
            const int32_t y = word.y + (word.down ? offset : 0);
            EXPECT_EQ(table->placeTile(Tile(word.letters[i]), x, y), nullptr) << x << "," << y;
        }
    }

    // Lays the words and submits them as one placement.
    void submitWords(const std::vector<Lay>& words)
    {
        for (const Lay& word : words)
            lay(word);
        table->evaluate();
        ASSERT_TRUE(table->canSubmit());
        ASSERT_FALSE(table->submit().empty());
        table->clearSubmittedTiles();
    }

    std::vector<std::string> foundTexts() const
    {
        std::vector<std::string> texts;
        for (const SFoundWord* word : table->getFoundWords()) {
            std::string text;
            for (const SWordCell* tile : word->tiles)
                text.push_back(tile->letter);
            texts.push_back(text);
        }
        return texts;
    }

    std::unique_ptr<KZDict> dict;
    std::unique_ptr<SWordTable> table;
    SGameHooks hooks;
};

} // namespace wordtabletest

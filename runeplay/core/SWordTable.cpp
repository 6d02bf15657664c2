/*
 * Keeps the board of the word game: submitted cells in a column-major grid, and the tiles placed
 * this turn in a separate list. evaluate rebuilds the runs of neighbouring cells for every row and
 * column that holds a placed tile. It marks as connected the words that reach a submitted cell or
 * a reachable island, together with everything that crosses them or is linked to them through
 * islands, then looks each word up in the dictionary to decide whether submission is allowed.
 * submit turns the placed tiles of those words into cells, so evaluate must run after the last
 * placement change. undoSubmit, the hammer and scrollLeft change the grid later, and each changed
 * cell is redrawn on the map sprite when there is one.
 */
#include "runeplay/core/SWordTable.h"

#include <algorithm>
#include <array>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSoundMgr.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameHooks.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SWorldTypeData.h"

namespace
{

using WordList = std::vector<std::unique_ptr<SFoundWord>>;

bool IsPlaced(const SWordCell* cell)
{
    // Any tile other than a submitted cell, magic tiles included, belongs to this turn's
    // placement.
    return cell->type != WORDCELL_SUBMITTED;
}

// Neighbours in the order the rules visit them: left, right, up, down.
constexpr std::array<std::array<int32_t, 2>, 4> NEIGHBOURS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

} // namespace

struct SWordTable::Data {
    // Tiles placed this turn, in placement order; getLastTile reads the back. Their indexes always
    // lie on the board.
    std::vector<std::unique_ptr<SWordCell>> placed;
    // Tiles that submit took off the board; they keep the found words' tile pointers readable
    // until clearSubmittedTiles.
    std::vector<std::unique_ptr<SWordCell>> lastSubmittedTiles;
    // Column by column: cell (x, y) is table[x * height + y].
    std::vector<std::unique_ptr<SWordCell>> table;
    // Both are zero when either given size was zero or less.
    int32_t width = 0;
    int32_t height = 0;
    // Only a strictly longer text replaces it, so of equal lengths the first one submitted stays.
    std::string longestWord;
    // For each word of the last submit, the cells it newly filled; undoSubmit clears these cells.
    std::vector<CellList> lastSubmittedCells;
    // Each submitted text once, in order of first submission.
    std::vector<std::string> wordHistory;
    // Islands reached in the latest evaluate; reachIsland checks this list so that each island is
    // visited once.
    std::vector<int32_t> reachedIslands;
    // These point into rowWords and columnWords, so they hold only until the next evaluate; a lone
    // tile appears twice, once for each direction.
    std::vector<SFoundWord*> foundWords;
    int32_t canSubmit = 0;
    // Scratch lists that evaluate rebuilds: the cells of each row and column, placed tiles and
    // submitted cells together.
    std::vector<std::vector<SWordCell*>> rowCells;
    std::vector<std::vector<SWordCell*>> columnCells;
    // The runs cut from those lists; they own the found words.
    std::vector<WordList> rowWords;
    std::vector<WordList> columnWords;
    Links links;

    // No range check: callers test inTable first. Example: with height 10, cell (3, 4) is entry
    // 34.
    std::unique_ptr<SWordCell>& at(int32_t x, int32_t y)
    {
        return table[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
    }
    const std::unique_ptr<SWordCell>& at(int32_t x, int32_t y) const
    {
        return table[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
    }
    bool inTable(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    void redraw(int32_t x, int32_t y) const
    {
        // Without a map or its sprite nothing is drawn.
        if (links.map && links.map->getMapSprite())
            links.map->getMapSprite()->drawCell(x, y);
    }

    void cutRuns(std::vector<SWordCell*>& cells, bool byColumn, WordList& words);
    bool touchesReachableIsland(int32_t x, int32_t y) const;
    void connectRow(SFoundWord* word);
    void connectColumn(SFoundWord* word);
    void bridge(int32_t x, int32_t y);
    void reachIsland(int32_t islandId);
    SFoundWord* columnWordAt(const SWordCell* cell) const;
    SFoundWord* rowWordAt(const SWordCell* cell) const;
    bool checkWord(const SFoundWord& word) const;
    void giveBack(std::unique_ptr<SWordCell> tile);
};

// Sorts a row (or column) and cuts it into runs of neighbouring cells; runs
// of submitted cells only are no words of this placement.
void SWordTable::Data::cutRuns(std::vector<SWordCell*>& cells, bool byColumn, WordList& words)
{
    // Rows sort by x, columns by y. Example: a row with cells at x 2, 3, 4 and 7 gives the runs 2
    // to 4 and 7; a run of submitted cells only is dropped.
    auto key = [byColumn](const SWordCell* c) { return byColumn ? c->indexY : c->indexX; };
    std::sort(cells.begin(), cells.end(), [&](const SWordCell* a, const SWordCell* b) { return key(a) < key(b); });
    size_t start = 0;
    while (start < cells.size()) {
        size_t end = start + 1;
        while (end < cells.size() && key(cells[end]) == key(cells[end - 1]) + 1)
            ++end;
        bool anyPlaced = false;
        for (size_t i = start; i < end && !anyPlaced; ++i)
            anyPlaced = IsPlaced(cells[i]);
        if (anyPlaced) {
            auto word = std::make_unique<SFoundWord>();
            word->tiles.assign(cells.begin() + static_cast<std::ptrdiff_t>(start),
                               cells.begin() + static_cast<std::ptrdiff_t>(end));
            words.push_back(std::move(word));
        }
        start = end;
    }
}

bool SWordTable::Data::touchesReachableIsland(int32_t x, int32_t y) const
{
    const SMapState* map = links.map;
    if (!map)
        return false;
    // A neighbouring island counts when it is unlocked, or, even while locked, when its action
    // entity is the begin entity.
    for (const auto& d : NEIGHBOURS) {
        const SMapIsland* island = map->getIslandAt(x + d[0], y + d[1]);
        if (!island)
            continue;
        if (island->locked == 0)
            return true;
        const SMapEntity* goal = map->getEntity(island->actionEntityId);
        if (goal && goal->entityType == ENTITY_BEGIN)
            return true;
    }
    return false;
}

SFoundWord* SWordTable::Data::columnWordAt(const SWordCell* cell) const
{
    if (cell->indexX < 0 || cell->indexX >= width)
        return nullptr;
    // Runs in a column are sorted and have no gaps, so the run whose first and last rows enclose
    // the cell's row holds it; null when the column has none.
    for (const auto& word : columnWords[static_cast<size_t>(cell->indexX)]) {
        if (word->tiles.front()->indexY <= cell->indexY && cell->indexY <= word->tiles.back()->indexY)
            return word.get();
    }
    return nullptr;
}

SFoundWord* SWordTable::Data::rowWordAt(const SWordCell* cell) const
{
    if (cell->indexY < 0 || cell->indexY >= height)
        return nullptr;
    for (const auto& word : rowWords[static_cast<size_t>(cell->indexY)]) {
        if (word->tiles.front()->indexX <= cell->indexX && cell->indexX <= word->tiles.back()->indexX)
            return word.get();
    }
    return nullptr;
}

void SWordTable::Data::connectRow(SFoundWord* word)
{
    // The flag is set before recursing, so a row and a column that cross stop after one visit
    // each. Every cell bridges to locked islands beside it, and any column word through it is
    // connected in turn.
    if (word->connected)
        return;
    word->connected = 1;
    for (SWordCell* cell : word->tiles) {
        bridge(cell->indexX, cell->indexY);
        if (SFoundWord* crossing = columnWordAt(cell))
            connectColumn(crossing);
    }
}

void SWordTable::Data::connectColumn(SFoundWord* word)
{
    if (word->connected)
        return;
    word->connected = 1;
    for (SWordCell* cell : word->tiles) {
        bridge(cell->indexX, cell->indexY);
        if (SFoundWord* crossing = rowWordAt(cell))
            connectRow(crossing);
    }
}

void SWordTable::Data::bridge(int32_t x, int32_t y)
{
    const SMapState* map = links.map;
    if (!map)
        return;
    for (const auto& d : NEIGHBOURS) {
        const int32_t nx = x + d[0];
        const int32_t ny = y + d[1];
        const SMapIsland* island = map->getIslandAt(nx, ny);
        // A neighbouring locked island is reached only when the map allows putting a tile there
        // and walking on it.
        if (island && island->locked && map->canPutTileAndWalk(nx, ny))
            reachIsland(island->islandId);
    }
}

// Every word beside the island's cells is linked through it. Only words in
// the rows and columns next to a cell can touch it.
void SWordTable::Data::reachIsland(int32_t islandId)
{
    // Called only from bridge, which has already tested the map. The scan covers only the part of
    // the map that lies inside the board.
    if (std::find(reachedIslands.begin(), reachedIslands.end(), islandId) != reachedIslands.end())
        return;
    reachedIslands.push_back(islandId);
    const SMapState* map = links.map;
    const int32_t w = std::min(width, map->mapIndexWidth);
    const int32_t h = std::min(height, map->mapIndexHeight);
    auto touches = [](const SFoundWord& word, int32_t x, int32_t y) {
        for (const SWordCell* cell : word.tiles) {
            // Four-way neighbours only; a diagonal cell does not touch.
            if (isAdjacent(cell->indexX, cell->indexY, x, y))
                return true;
        }
        return false;
    };
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            if (map->mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)].islandId != islandId)
                continue;
            // Only rows y-1 to y+1, clamped to the board, can hold a row word beside cell (x, y).
            for (int32_t row = std::max(0, y - 1); row <= std::min(height - 1, y + 1); ++row) {
                // Indexed: a connection may add nothing to the lists, but stay safe.
                WordList& words = rowWords[static_cast<size_t>(row)];
                for (size_t i = 0; i < words.size(); ++i) {
                    if (touches(*words[i], x, y))
                        connectRow(words[i].get());
                }
            }
            // Likewise only columns x-1 to x+1 can hold a column word beside the cell.
            for (int32_t column = std::max(0, x - 1); column <= std::min(width - 1, x + 1); ++column) {
                WordList& words = columnWords[static_cast<size_t>(column)];
                for (size_t i = 0; i < words.size(); ++i) {
                    if (touches(*words[i], x, y))
                        connectColumn(words[i].get());
                }
            }
        }
    }
}

bool SWordTable::Data::checkWord(const SFoundWord& word) const
{
    const size_t length = word.tiles.size();
    // One-letter runs always fail, so a lone tile blocks submission.
    if (length < 2 || length > static_cast<size_t>(MAX_WORD_LETTERS))
        return false;
    std::array<char, MAX_WORD_LETTERS + 1> text{};
    // A tile without a letter (' ') gives '@', which no word holds.
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(word.tiles[i]->letter + 32);
    text[length] = '\0';
    // With no state or no dictionary, no word is valid.
    return g_state && g_state->dict && g_state->dict->isWord(text.data());
}

void SWordTable::Data::giveBack(std::unique_ptr<SWordCell> tile)
{
    tile->indexX = -1;
    tile->indexY = -1;
    // Magic tiles go back to the magic-tile count, others to the rack's first empty slot; a tile
    // that neither takes is reported and destroyed when the function ends.
    if (tile->type == WORDCELL_MAGICTILE) {
        if (links.magicTiles)
            tile = links.magicTiles->returnTile(std::move(tile));
    } else if (links.wordBar) {
        tile = links.wordBar->addTile(std::move(tile));
    }
    if (tile)
        KZLog::report(__LINE__, __FILE__, "A tile '%c' leaving the board had nowhere to go", tile->letter);
}

// ---- SWordTable -------------------------------------------------------------

SWordTable::SWordTable(int32_t width, int32_t height) : pm(std::make_unique<Data>())
{
    // Negative sizes count as zero.
    pm->width = std::max(0, width);
    pm->height = std::max(0, height);
    // Either size being zero empties the whole board, so the row and column lists stay in step
    // with the grid.
    if (pm->width == 0 || pm->height == 0)
        pm->width = pm->height = 0;
    pm->table.resize(static_cast<size_t>(pm->width) * static_cast<size_t>(pm->height));
    pm->rowCells.resize(static_cast<size_t>(pm->height));
    pm->columnCells.resize(static_cast<size_t>(pm->width));
    pm->rowWords.resize(static_cast<size_t>(pm->height));
    pm->columnWords.resize(static_cast<size_t>(pm->width));
}

SWordTable::~SWordTable() = default;

void SWordTable::setLinks(const Links& links)
{
    pm->links = links;
}

int32_t SWordTable::getWidth() const
{
    return pm->width;
}

int32_t SWordTable::getHeight() const
{
    return pm->height;
}

bool SWordTable::inTable(int32_t x, int32_t y) const
{
    return pm->inTable(x, y);
}

bool SWordTable::canSubmit() const
{
    return pm->canSubmit != 0;
}

SWordCell* SWordTable::getTileAt(int32_t x, int32_t y) const
{
    // Searches placed tiles only; submitted cells come from getSubmittedCell.
    for (const auto& tile : pm->placed) {
        if (tile->indexX == x && tile->indexY == y)
            return tile.get();
    }
    return nullptr;
}

std::unique_ptr<SWordCell> SWordTable::placeTile(std::unique_ptr<SWordCell> tile, int32_t x, int32_t y)
{
    if (!tile)
        return nullptr;
    // isCellFree is true off the board, so inTable is tested on its own; a refused tile is handed
    // back.
    if (!isCellFree(x, y) || !pm->inTable(x, y) || tile->type == WORDCELL_SUBMITTED) {
        KZLog::report(__LINE__, __FILE__, "No tile can go on board cell %d,%d", x, y);
        return tile;
    }
    tile->indexX = x;
    tile->indexY = y;
    pm->placed.push_back(std::move(tile));
    pm->redraw(x, y);
    const SGameHooks* hooks = pm->links.hooks;
    // Only mode 0 moves the cursor to the new tile.
    if (pm->links.mode == 0 && hooks) {
        if (hooks->scrollToCursor)
            hooks->scrollToCursor();
        if (hooks->setCursorX)
            hooks->setCursorX(x);
    }
    if (pm->links.map)
        pm->links.map->fadeEntityAt(x, y);
    KZSoundMgr::getInstance()->playSound("gamePlaceTile");
    return nullptr;
}

std::unique_ptr<SWordCell> SWordTable::removeTileAt(int32_t x, int32_t y)
{
    auto it = std::find_if(pm->placed.begin(), pm->placed.end(),
                           [x, y](const auto& tile) { return tile->indexX == x && tile->indexY == y; });
    if (it == pm->placed.end())
        return nullptr;
    // The returned tile keeps its board indexes; giveBack clears them when the tile goes back.
    std::unique_ptr<SWordCell> tile = std::move(*it);
    pm->placed.erase(it);
    pm->redraw(x, y);
    if (pm->links.map)
        pm->links.map->unfadeEntityAt(x, y);
    return tile;
}

SWordCell* SWordTable::getLastTile() const
{
    return pm->placed.empty() ? nullptr : pm->placed.back().get();
}

int32_t SWordTable::getPlacedCount() const
{
    return static_cast<int32_t>(pm->placed.size());
}

int32_t SWordTable::countRackTiles() const
{
    // Counts bag tiles only; magic tiles lying on the board are left out.
    return static_cast<int32_t>(std::count_if(pm->placed.begin(), pm->placed.end(), [](const auto& tile) {
        return tile->type == WORDCELL_WORDBAR || tile->type == WORDCELL_BLANK;
    }));
}

bool SWordTable::isCellFree(int32_t x, int32_t y) const
{
    if (getTileAt(x, y))
        return false;
    return !pm->inTable(x, y) || !pm->at(x, y);
}

void SWordTable::clearLetterTiles()
{
    std::vector<std::unique_ptr<SWordCell>> kept;
    std::vector<std::unique_ptr<SWordCell>> cleared;
    // Bag tiles are removed and destroyed, not returned to the rack; magic tiles stay placed.
    for (auto& tile : pm->placed) {
        if (tile->type == WORDCELL_WORDBAR || tile->type == WORDCELL_BLANK)
            cleared.push_back(std::move(tile));
        else
            kept.push_back(std::move(tile));
    }
    pm->placed = std::move(kept);
    // Redrawn after leaving the placed list, so their cells draw empty.
    for (const auto& tile : cleared) {
        pm->redraw(tile->indexX, tile->indexY);
        if (pm->links.map)
            pm->links.map->unfadeEntityAt(tile->indexX, tile->indexY);
    }
}

void SWordTable::evaluate()
{
    Data& d = *pm;
    // Kept so that placed tiles are redrawn only when the submit state changes, since drawCell
    // shows them by it.
    const int32_t before = d.canSubmit;
    for (auto& cells : d.rowCells)
        cells.clear();
    for (auto& cells : d.columnCells)
        cells.clear();
    for (auto& words : d.rowWords)
        words.clear();
    for (auto& words : d.columnWords)
        words.clear();
    // Found words pointed into the runs just cleared, so they are dropped too.
    d.foundWords.clear();
    d.reachedIslands.clear();

    for (const auto& tile : d.placed) {
        d.rowCells[static_cast<size_t>(tile->indexY)].push_back(tile.get());
        d.columnCells[static_cast<size_t>(tile->indexX)].push_back(tile.get());
    }
    for (int32_t y = 0; y < d.height; ++y) {
        auto& cells = d.rowCells[static_cast<size_t>(y)];
        // Rows without a placed tile are skipped; a run there could hold no placed tile anyway.
        if (cells.empty())
            continue;
        for (int32_t x = 0; x < d.width; ++x) {
            if (SWordCell* cell = d.at(x, y).get())
                cells.push_back(cell);
        }
        d.cutRuns(cells, false, d.rowWords[static_cast<size_t>(y)]);
    }
    for (int32_t x = 0; x < d.width; ++x) {
        auto& cells = d.columnCells[static_cast<size_t>(x)];
        if (cells.empty())
            continue;
        for (int32_t y = 0; y < d.height; ++y) {
            if (SWordCell* cell = d.at(x, y).get())
                cells.push_back(cell);
        }
        d.cutRuns(cells, true, d.columnWords[static_cast<size_t>(x)]);
    }

    // A word starts a connection when it holds a submitted cell, or a placed cell beside a
    // reachable island.
    auto seeds = [&d](const SFoundWord& word) {
        for (const SWordCell* cell : word.tiles) {
            if (!IsPlaced(cell) || d.touchesReachableIsland(cell->indexX, cell->indexY))
                return true;
        }
        return false;
    };
    for (auto& words : d.rowWords) {
        for (size_t i = 0; i < words.size(); ++i) {
            if (seeds(*words[i]))
                d.connectRow(words[i].get());
        }
    }
    for (auto& words : d.columnWords) {
        for (size_t i = 0; i < words.size(); ++i) {
            if (seeds(*words[i]))
                d.connectColumn(words[i].get());
        }
    }

    // A lone tile is a word of one letter both ways; it is listed so that it
    // blocks the submission.
    for (auto& words : d.rowWords) {
        for (const auto& word : words) {
            // A one-letter row run is listed only when its column run also has one letter; a
            // longer column word is listed by the column pass instead.
            if (word->tiles.size() >= 2) {
                d.foundWords.push_back(word.get());
            } else if (SFoundWord* column = d.columnWordAt(word->tiles.front()); column && column->tiles.size() == 1) {
                d.foundWords.push_back(column);
            }
        }
    }
    for (auto& words : d.columnWords) {
        for (const auto& word : words) {
            if (word->tiles.size() >= 2) {
                d.foundWords.push_back(word.get());
            } else if (SFoundWord* row = d.rowWordAt(word->tiles.front()); row && row->tiles.size() == 1) {
                d.foundWords.push_back(row);
            }
        }
    }

    // No words means no submission; any invalid or unconnected word blocks it too.
    d.canSubmit = d.foundWords.empty() ? 0 : 1;
    for (SFoundWord* word : d.foundWords) {
        word->valid = d.checkWord(*word) ? 1 : 0;
        if (!word->valid || !word->connected)
            d.canSubmit = 0;
    }
    if (d.canSubmit != before) {
        for (const auto& tile : d.placed)
            d.redraw(tile->indexX, tile->indexY);
    }
}

const std::vector<SFoundWord*>& SWordTable::getFoundWords() const
{
    return pm->foundWords;
}

const std::vector<int32_t>& SWordTable::getReachedIslands() const
{
    return pm->reachedIslands;
}

std::vector<SFoundWord*> SWordTable::submit()
{
    // clang-format off
    if (!KZ_ASSERT(canSubmit(), "Submitting when can't submit!!!"))
        return {};
    // clang-format on
    Data& d = *pm;
    // Flags are cleared first so that a tile shared by a row word and a column word becomes a cell
    // once; the second word finds it flagged and only takes its letter.
    for (SFoundWord* word : d.foundWords) {
        for (SWordCell* tile : word->tiles)
            tile->submitted = 0;
    }
    d.lastSubmittedCells.clear();
    for (SFoundWord* word : d.foundWords) {
        std::string text;
        CellList cells;
        for (SWordCell* tile : word->tiles) {
            text.push_back(tile->letter);
            // Submitted cells only add their letter.
            if (!IsPlaced(tile) || tile->submitted)
                continue;
            tile->submitted = 1;
            const int32_t indX = tile->indexX;
            const int32_t indY = tile->indexY;
            // tile still points at the removed tile, which now lives in lastSubmittedTiles.
            std::unique_ptr<SWordCell> taken = removeTileAt(indX, indY);
            if (!taken)
                continue;
            d.lastSubmittedTiles.push_back(std::move(taken));
            // clang-format off
            if (!KZ_ASSERT(d.at(indX, indY)==nullptr, "Submitting on already submitted tile!!"))
                continue;
            // clang-format on
            auto cell = std::make_unique<SWordCell>();
            cell->letter = tile->letter;
            cell->indexX = indX;
            cell->indexY = indY;
            // A new look, 0 or 1.
            cell->variant = KZRandom::next(2);
            cell->type = WORDCELL_SUBMITTED;
            d.at(indX, indY) = std::move(cell);
            d.redraw(indX, indY);
            cells.emplace_back(indX, indY);
            // Only mode 0 marks the new cell walkable.
            if (d.links.mode == 0 && d.links.map && d.links.map->moveTable)
                d.links.map->moveTable->markWalkable(indX, indY);
        }
        word->text = text;
        if (std::find(d.wordHistory.begin(), d.wordHistory.end(), text) == d.wordHistory.end())
            d.wordHistory.push_back(text);
        if (text.size() > d.longestWord.size()) {
            d.longestWord = text;
            if (d.links.hooks && d.links.hooks->setLongestWord)
                d.links.hooks->setLongestWord(text);
        }
        d.lastSubmittedCells.push_back(std::move(cells));
    }
    d.canSubmit = 0;
    // A copy of the found words; their tiles stay readable until clearSubmittedTiles.
    return d.foundWords;
}

void SWordTable::clearSubmittedTiles()
{
    // Destroys the tiles submit took off; the tiles of the words it returned must not be read
    // after this.
    pm->lastSubmittedTiles.clear();
}

bool SWordTable::undoSubmit()
{
    Data& d = *pm;
    // Only the cells of the last submit are cleared from the board and the movement table; the
    // word history, the longest word and the taken tiles stay.
    if (d.lastSubmittedCells.empty())
        return false;
    SMapState* map = d.links.map;
    PMapSprite* sprite = map ? map->getMapSprite() : nullptr;
    for (const CellList& word : d.lastSubmittedCells) {
        for (const auto& [x, y] : word) {
            if (!d.inTable(x, y))
                continue;
            if (map && map->moveTable)
                map->moveTable->markUnwalkable(x, y);
            d.at(x, y).reset();
            d.redraw(x, y);
            if (!sprite || !g_const)
                continue;
            // A one-loop puff for each cleared cell, added to the map sprite so that it scrolls
            // and clips with it.
            auto puff = std::make_unique<KZAnimSprite>("particleItemPopUp01");
            puff->setLoops(1);
            puff->fadeOutAndKill(0.0f, 0);
            puff->show();
            const KZAnimData* data = puff->getAnimData();
            const int32_t anchorX = data ? data->getAnchorX() : 0;
            const int32_t anchorY = data ? data->getAnchorY() : 0;
            // Example: cell column 12, scroll column 10, block width 32, mapPosX 8, scroll offset
            // 4 and anchor 16 give x = 2 * 32 + 8 - 4 - 16 = 52; y sits 5 pixels above the cell's
            // top minus the anchor.
            puff->setPosition((x - sprite->getScrollColumn()) * g_const->blockWidth + g_const->mapPosX -
                                  sprite->getScrollOffset() - anchorX,
                              y * g_const->blockHeight + g_const->mapPosY - anchorY - 5);
            puff->setFollowParentMove(1);
            puff->setClipRect(sprite->getBounds());
            sprite->addChild(std::move(puff), 5);
        }
    }
    // Taken back once: a second undo must not clear cells a later word made.
    d.lastSubmittedCells.clear();
    return true;
}

const std::vector<SWordTable::CellList>& SWordTable::getLastSubmittedCells() const
{
    return pm->lastSubmittedCells;
}

bool SWordTable::removeSubmittedCell(int32_t x, int32_t y)
{
    // False for a cell off the board or without a submitted cell; placed tiles are not touched.
    if (!pm->inTable(x, y) || !pm->at(x, y))
        return false;
    if (pm->links.map && pm->links.map->moveTable)
        pm->links.map->moveTable->markHammered(x, y);
    pm->at(x, y).reset();
    pm->redraw(x, y);
    return true;
}

SWordCell* SWordTable::getSubmittedCell(int32_t x, int32_t y) const
{
    return pm->inTable(x, y) ? pm->at(x, y).get() : nullptr;
}

const std::vector<std::string>& SWordTable::getWordHistory() const
{
    return pm->wordHistory;
}

const std::string& SWordTable::getLongestWord() const
{
    return pm->longestWord;
}

void SWordTable::drawCell(KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y) const
{
    if (!g_state)
        return;
    // A placed tile is drawn over the cell below; its look depends on whether submission is
    // allowed.
    if (SWordCell* tile = getTileAt(x, y)) {
        g_state->drawTileLetter(target, px, py, tile, canSubmit());
        return;
    }
    const SWordCell* cell = getSubmittedCell(x, y);
    if (cell && g_state->worldTypeData && pm->links.map)
        g_state->worldTypeData->drawTile(target, px, py, cell->letter, cell->variant, pm->links.map->mapWorldType);
}

void SWordTable::returnTilesLeftOf(int32_t n)
{
    std::vector<std::unique_ptr<SWordCell>> leaving;
    std::vector<std::unique_ptr<SWordCell>> kept;
    for (auto& tile : pm->placed) {
        // Tiles in columns below n go back to the rack or the magic count; the others keep their
        // indexes.
        if (tile->indexX - n < 0)
            leaving.push_back(std::move(tile));
        else
            kept.push_back(std::move(tile));
    }
    pm->placed = std::move(kept);
    for (auto& tile : leaving) {
        pm->redraw(tile->indexX, tile->indexY);
        if (pm->links.map)
            pm->links.map->unfadeEntityAt(tile->indexX, tile->indexY);
        pm->giveBack(std::move(tile));
    }
}

int32_t SWordTable::scrollLeft(int32_t n)
{
    Data& d = *pm;
    // Returns -1 and changes nothing when n is not positive; otherwise returns the rightmost
    // column that still holds a submitted cell, -1 for none.
    if (n <= 0)
        return -1;

    std::vector<std::unique_ptr<SWordCell>> leaving;
    std::vector<std::unique_ptr<SWordCell>> kept;
    for (auto& tile : d.placed) {
        // Placed tiles shift by the full n; those pushed off the left edge go back.
        tile->indexX -= n;
        if (tile->indexX < 0)
            leaving.push_back(std::move(tile));
        else
            kept.push_back(std::move(tile));
    }
    d.placed = std::move(kept);
    for (auto& tile : leaving)
        d.giveBack(std::move(tile));

    // The whole board follows the map, not only the part in view.
    const int32_t shift = std::min(n, d.width);
    int32_t largest = -1;
    // Example: width 20 and n 3 move column 3 to 0 and column 19 to 16, and empty columns 17 to
    // 19; an n past the width empties every column.
    for (int32_t x = 0; x < d.width; ++x) {
        for (int32_t y = 0; y < d.height; ++y) {
            std::unique_ptr<SWordCell>& target = d.at(x, y);
            if (x + shift < d.width) {
                target = std::move(d.at(x + shift, y));
                if (target) {
                    target->indexX = x;
                    largest = std::max(largest, x);
                }
            } else {
                target.reset();
            }
        }
    }
    // These are shifted too, so that a later undo clears the moved cells; cells pushed off the
    // left edge are dropped.
    for (CellList& word : d.lastSubmittedCells) {
        for (auto& cell : word)
            cell.first -= shift;
        word.erase(std::remove_if(word.begin(), word.end(), [](const auto& cell) { return cell.first < 0; }),
                   word.end());
    }
    // Every cell is redrawn since the whole grid moved.
    for (int32_t x = 0; x < d.width; ++x)
        for (int32_t y = 0; y < d.height; ++y)
            d.redraw(x, y);
    return largest;
}

int32_t SWordTable::getLastSubmittedColumn() const
{
    const int32_t w = std::min(pm->width, g_const ? g_const->capWidth : 0);
    const int32_t h = std::min(pm->height, g_const ? g_const->capHeight : 0);
    // Scans from right to left within the cap area and stops before column 0, so cells in column 0
    // alone give -1.
    for (int32_t x = w - 1; x >= 1; --x) {
        for (int32_t y = 0; y < h; ++y) {
            if (pm->at(x, y))
                return x;
        }
    }
    return -1;
}

bool SWordTable::isAdjacent(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Diagonal cells and the same cell are not adjacent.
    return (y1 == y2 && (x1 - x2 == 1 || x2 - x1 == 1)) || (x1 == x2 && (y1 - y2 == 1 || y2 - y1 == 1));
}

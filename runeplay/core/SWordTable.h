#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runeplay/core/SFoundWord.h"
#include "runeplay/core/SWordCell.h"

class SMagicTileState;
class SMapState;
class SWordBar;
struct KZSurface;
struct SGameHooks;

// The board of the running game, as large as the island map: the tiles the
// player has placed and not yet submitted, and the submitted cells earlier
// submissions left. Each frame of normal play it cuts the rows and columns
// with placed tiles into words, finds which of them a chain of crossing
// words, submitted cells and islands links to ground the hero can reach,
// checks every word with the dictionary and decides whether the placement
// may be submitted. Submitting turns the placed tiles into submitted cells.
class SWordTable
{
  public:
    // Longer runs are never words.
    static constexpr int32_t MAX_WORD_LETTERS = 63;

    // The running game around the board. Without a map the board connects
    // nothing and draws nothing; tiles that leave the board without a rack
    // to go back to are dropped.
    struct Links {
        SMapState* map = nullptr;
        SWordBar* wordBar = nullptr;
        SMagicTileState* magicTiles = nullptr;
        const SGameHooks* hooks = nullptr;
        // 0 adventure (submitted cells become walkable ground), 1 survival.
        int32_t mode = 0;
    };
    using CellList = std::vector<std::pair<int32_t, int32_t>>;

    // Sizes below 0 count as 0.
    SWordTable(int32_t width, int32_t height);
    virtual ~SWordTable();
    SWordTable(const SWordTable&) = delete;
    SWordTable& operator=(const SWordTable&) = delete;

    void setLinks(const Links& links);
    int32_t getWidth() const;
    int32_t getHeight() const;
    bool inTable(int32_t x, int32_t y) const;

    bool canSubmit() const;
    SWordCell* getTileAt(int32_t x, int32_t y) const;
    // Puts a tile on a free cell of the board; a cell outside the board or
    // already taken refuses it and hands it back (null: placed).
    [[nodiscard]] std::unique_ptr<SWordCell> placeTile(std::unique_ptr<SWordCell> tile, int32_t x, int32_t y);
    // The tile keeps its cell in indexX and indexY.
    std::unique_ptr<SWordCell> removeTileAt(int32_t x, int32_t y);
    SWordCell* getLastTile() const;
    int32_t getPlacedCount() const;
    // Placed tiles that came from the rack (letters and blanks).
    int32_t countRackTiles() const;
    bool isCellFree(int32_t x, int32_t y) const;
    // The Clear item: the rack tiles on the board are thrown away; magic
    // tiles stay.
    void clearLetterTiles();

    void evaluate();
    const std::vector<SFoundWord*>& getFoundWords() const;
    const std::vector<int32_t>& getReachedIslands() const;
    // Turns the placed tiles of the found words into submitted cells. The
    // words stay the board's until its next evaluation; their placed tiles
    // live until clearSubmittedTiles. Empty when the placement may not be
    // submitted.
    std::vector<SFoundWord*> submit();
    void clearSubmittedTiles();
    // Takes back the submitted cells of the last submission (once); false
    // when there is nothing to take back.
    bool undoSubmit();
    const std::vector<CellList>& getLastSubmittedCells() const;
    // The hammer: false when the cell holds no submitted cell.
    bool removeSubmittedCell(int32_t x, int32_t y);
    SWordCell* getSubmittedCell(int32_t x, int32_t y) const;
    const std::vector<std::string>& getWordHistory() const;
    const std::string& getLongestWord() const;

    // Draws the board's tile of cell (x, y) at (px, py) of a map row surface.
    void drawCell(KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y) const;

    // Survival: the map moves n columns to the left. Placed tiles that would
    // leave it go back to the rack or the magic tiles.
    void returnTilesLeftOf(int32_t n);
    // Moves every placed tile and submitted cell of the board n columns to
    // the left; the largest column holding a moved submitted cell, -1 when
    // none.
    int32_t scrollLeft(int32_t n);
    // The largest visible column from 1 on holding a submitted cell; -1.
    int32_t getLastSubmittedColumn() const;

    static bool isAdjacent(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};

#pragma once
#include <cstdint>
#include <memory>

class PMapSprite;
class SWorldTypeData;
struct KZSurface;
struct SMoveTablePrivate;

// Walk codes of the walk table.
constexpr int32_t MOVE_BLOCKED = 0;
constexpr int32_t MOVE_WALKABLE = 1;
constexpr int32_t MOVE_UP = 3;
constexpr int32_t MOVE_DOWN = 4;
constexpr int32_t MOVE_LEFT = 5;
constexpr int32_t MOVE_RIGHT = 6;
constexpr int32_t MOVE_TARGET = 7;

// One cell of the walk table.
struct SMoveCell {
    int32_t code = MOVE_BLOCKED;
    int32_t hammered = 0;
    // Hammer-mark frame 0 to 2; -1 before a mark.
    int32_t look = -1;
};

// The grid of walk directions the hero follows: which cells it may stand on
// and, after a path search, which neighbour leads on toward the target. It
// also keeps the marks the hammer leaves.
class SMoveTable
{
  public:
    SMoveTable(int32_t width, int32_t height);
    virtual ~SMoveTable();
    SMoveTable(const SMoveTable&) = delete;
    SMoveTable& operator=(const SMoveTable&) = delete;

    int32_t getWidth() const;
    int32_t getHeight() const;
    bool inTable(int32_t x, int32_t y) const;

    // Cells outside the table are ignored by the setters; the getters give
    // 0 there.
    void markWalkable(int32_t x, int32_t y);
    void clearCell(int32_t x, int32_t y);
    void markUnwalkable(int32_t x, int32_t y);
    void markHammered(int32_t x, int32_t y);
    int32_t isHammered(int32_t x, int32_t y) const;
    int32_t getCode(int32_t x, int32_t y) const;
    SMoveCell getCell(int32_t x, int32_t y) const;

    // Forgets the last search and spreads directions toward the target
    // until every walkable cell that can reach it points along a route.
    void findPaths(int32_t targetX, int32_t targetY);
    // Steps from (x, y) to the target along the codes.
    int32_t getPathLength(int32_t x, int32_t y) const;
    bool isOnPath(int32_t x, int32_t y) const;

    // The world whose hammer mark is drawn, and where drawn cells go.
    void setWorld(int32_t world);
    void setMapSprite(PMapSprite* sprite);
    // The cell's hammer mark at the pixel position, when it has one.
    void drawHammerMark(KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y) const;
    // Drops n columns on the left; the last n become blocked and unmarked.
    void scrollLeft(int32_t n);

  private:
    std::unique_ptr<SMoveTablePrivate> pm;
};

#pragma once
#include <cstdint>
#include <string>

class KZAnimData;
struct KZSurface;

// One ground tile: a cell-sized part of a ground page's sheet, addressed by
// its ground id (page * 10000 + slot).
class SGroundType
{
  public:
    // Takes one use of the sheet's animation; a column of -1 makes an empty
    // type (id -1).
    SGroundType(const std::string& animName, int32_t column, int32_t row, int32_t id);
    virtual ~SGroundType();
    SGroundType(const SGroundType&) = delete;
    SGroundType& operator=(const SGroundType&) = delete;

    // Frame 0 of the sheet, limited to the tile's part, at (x, y).
    void draw(KZSurface* target, int32_t x, int32_t y, int32_t flags) const;

    int32_t id = -1;
    int32_t column = -1;
    int32_t row = -1;
    KZAnimData* animData = nullptr;
    std::string animName;
};

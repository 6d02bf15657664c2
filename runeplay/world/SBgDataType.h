#pragma once
#include <cstdint>
#include <string>

class KZAnimData;

// Longest layer name kept; longer names are cut.
constexpr size_t BG_NAME_MAX = 255;

// One background layer: an animation placed on the grid of map blocks.
class SBgDataType
{
  public:
    // Takes one use of the named animation for the layer's life.
    explicit SBgDataType(const std::string& name);
    virtual ~SBgDataType();
    SBgDataType(const SBgDataType&) = delete;
    SBgDataType& operator=(const SBgDataType&) = delete;

    std::string name;
    int32_t indexX = -1;
    int32_t indexY = -1;
    // The frame size in whole blocks; 0 for an animation without frames.
    int32_t widthInBlocks = 0;
    int32_t heightInBlocks = 0;
    KZAnimData* animData = nullptr;
};

#pragma once
#include <array>
#include <cstdint>

class KZAnimData;
class KZFont;
struct KZSurface;

// Worlds of the maps.
constexpr int32_t WORLD_EARTH = 0;
constexpr int32_t WORLD_SWAMP = 1;
constexpr int32_t WORLD_ICE = 2;
constexpr int32_t WORLD_CRYSTAL = 3;
constexpr int32_t WORLD_AIR = 4;
constexpr int32_t WORLD_FIRE = 5;
constexpr int32_t WORLD_COUNT = 6;

// The look of each world: the empty-tile picture and letter font of its
// submitted tiles and its hammer mark.
class SWorldTypeData
{
  public:
    SWorldTypeData();
    virtual ~SWorldTypeData();
    SWorldTypeData(const SWorldTypeData&) = delete;
    SWorldTypeData& operator=(const SWorldTypeData&) = delete;

    static const char* getEmptyTileName(int32_t world);
    static const char* getHammerName(int32_t world);
    static const char* getFontName(int32_t world);

    // A submitted tile in the world's look: frame `variant` of the empty
    // tile and the letter (a space for a blank) centred on it; nothing for a
    // world out of range.
    void drawTile(KZSurface* target, int32_t x, int32_t y, char letter, int32_t variant, int32_t world) const;
    // Frame of the world's hammer mark; nothing for a world out of range.
    void drawHammerMark(KZSurface* target, int32_t x, int32_t y, int32_t frame, int32_t world) const;

    std::array<KZAnimData*, WORLD_COUNT> emptyTileAnim{};
    std::array<KZAnimData*, WORLD_COUNT> hammerAnim{};
    std::array<KZFont*, WORLD_COUNT> letterFont{};
};

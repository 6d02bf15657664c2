#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

struct PPadClickSpriteData;

// The right-click letter pad of the rack pad: the letters A to Z in 9 columns
// and 3 rows, each in one of three looks: not available, available through a
// magic tile, or available from the rack.
class PPadClickSprite : public KZSprite
{
  public:
    static constexpr int32_t PAD_GRID_X = 14;
    static constexpr int32_t PAD_GRID_Y = 8;
    static constexpr int32_t PAD_GRID_WIDTH = 198;
    static constexpr int32_t PAD_GRID_HEIGHT = 78;
    static constexpr int32_t PAD_COLUMNS = 9;
    static constexpr int32_t PAD_ROWS = 3;

    PPadClickSprite();
    ~PPadClickSprite() override;

    // Redraws the letters for what the player holds: the count of the magic
    // tile button, and the letter of each filled rack slot in slot order
    // (" " for a blank tile).
    void refresh(int32_t magicTileCount, const std::string& rackLetters);
    // The letter (0 for A) under a screen point, or -1.
    int32_t hitTest(int32_t x, int32_t y) const;
    // The name of the letter images in use.
    const std::string& getTilesName() const;

    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    std::unique_ptr<PPadClickSpriteData> pm;
};

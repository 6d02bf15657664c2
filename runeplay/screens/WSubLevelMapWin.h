#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class WButtonTileWin;
struct WSubLevelMapWinData;

constexpr int32_t SUBLEVEL_TILES = 8;

// The eight letter tiles "A" to "H" of the adventure map choice, one per
// sub-level of the chosen world: playable ones show their letter, finished
// ones a star, the chosen one a marker. Choosing a tile makes its map the
// current adventure map and sends the hero there.
class WSubLevelMapWin : public KZWindow
{
  public:
    WSubLevelMapWin();
    ~WSubLevelMapWin() override;

    // Tiles 0 to last playable in the world's theme; -1 means all eight.
    void setup(int32_t last, int32_t theme);
    // Stars of the finished playable sub-levels; -1 means all eight.
    void showStars(int32_t last);
    // Remembers map % 8 as the selected sub-level; marks its tile only when
    // the map lies in the world.
    void markCurrent(int32_t map, int32_t world);
    int32_t getSelected() const;
    // Chooses a playable sub-level of the chosen world; false (nothing
    // changes) for an inactive tile, or while the map choice is in survival.
    bool selectSubLevel(int32_t index);
    // The highest tile under the pointer, -1 for none.
    int32_t getHovered() const;
    void highlight(int32_t index);
    void unhighlight(int32_t index);
    void deselectAll();
    void selectTile(int32_t index);

    int32_t getTheme() const;
    WButtonTileWin* getTile(int32_t index) const;
    KZAnimSprite* getBackground() const;

    void onClick(int32_t source) override;

  private:
    std::unique_ptr<WSubLevelMapWinData> pm;
};

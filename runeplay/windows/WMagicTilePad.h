#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
struct SWordCell;
struct WMagicTilePadData;

// The pop-up over a magic or blank tile just placed on the board: the 26
// letters on one picture in a grid of 9 columns and 3 rows, a highlight
// under the mouse once the pop-up has opened, and a click on a letter or the
// letter's key gives the tile that letter and closes the pad.
class WMagicTilePad : public KZWindow
{
  public:
    // Hidden until opened.
    WMagicTilePad();
    ~WMagicTilePad() override;

    // Shows the pad over the board cell for the tile placed there: above
    // it, or below it in the top row, kept within the map's width.
    void open(int32_t cellX, int32_t cellY, SWordCell* tile);
    void close();

    // The letter under the mouse, 0 for A; -1 for none.
    int32_t getSelected() const;
    bool isOpen() const;
    SWordCell* getTargetTile() const;
    KZAnimSprite* getPopup() const;
    KZAnimSprite* getHighlight() const;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

  private:
    std::unique_ptr<WMagicTilePadData> pm;
};

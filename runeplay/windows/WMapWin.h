#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class PGaugeSprite;
class PMapSprite;
class WButtonWin;
class WMagicTilePad;
class WRackPadWin;
class WSliderBar;
struct WMapWinData;

// The island map inside the play screen: the running game's map sprite in a
// frame with the stamina gauge, the hero, and the map cursor, the cell the
// keyboard moves and the keyboard actions act on. With the mouse it lifts
// placed tiles, places held ones, uses the hint hat and the hammer, opens
// the rack pad and the letter pad, and submits on a double click; it
// scrolls the map to keep the cursor in view and strikes the hammer.
class WMapWin : public KZWindow
{
  public:
    // Takes the running game's map sprite and gauge into its sprite tree;
    // the hero's sprite and the cursor join the map or the screen's root.
    WMapWin(std::unique_ptr<PMapSprite> mapSprite, std::unique_ptr<PGaugeSprite> gauge);
    // Takes the cursor and, in survival, the hero out of the root sprite.
    ~WMapWin() override;

    int32_t getCursorX() const;
    int32_t getCursorY() const;
    int32_t getCursorScreenX() const;
    int32_t getCursorScreenY() const;
    // No clamping; scrolls with a margin of 1 column (tight) or 4.
    void setCursor(int32_t x, int32_t y, int32_t tight);
    // Kept within the visible columns, then scrolled into view.
    void setCursorX(int32_t x, int32_t tight);
    void setCursorY(int32_t y);
    void scrollToCursor(int32_t tight);
    // Frame 0 on a cell where a tile can go, 1 on land or a tile; left
    // alone while the cursor is animated.
    void updateCursorTarget();
    void showCursor();
    void showCursorAnimated();
    void hideCursor();
    bool isCursorAnimated() const;

    KZAnimSprite* getCursorSprite() const;
    WButtonWin* getTabButton() const;
    WMagicTilePad* getMagicTilePad() const;
    WRackPadWin* getRackPad() const;
    bool isStrikePending() const;
    int32_t getLiftCellX() const;
    int32_t getLiftCellY() const;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onRightMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onRightMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

    // The map scroll slider; hidden in survival games.
    WSliderBar* slider = nullptr;

  private:
    std::unique_ptr<WMapWinData> pm;
};

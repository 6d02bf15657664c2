#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZSprite.h"

class PBgFxLayer;
class PBgSprite;
class SMapState;
struct PMapSpriteData;

// Shows the island map of the running game: a view of capWidth x capHeight
// cells onto a map that may be wider, over its background and between three
// effect layers. The drawn cells are kept in one surface per map row, so a
// frame costs one blit per row and only changed cells are redrawn. The view
// scrolls sideways at once or smoothly toward a column; every child (the
// background, entities, the hero, bursts) moves with it.
class PMapSprite : public KZSprite
{
  public:
    // Width and height in cells (the creator passes capWidth and capHeight);
    // effectGroup: the effect group of the background effect layers.
    // The running game passes the world chosen on the map-choice screen.
    PMapSprite(int32_t width, int32_t height, int32_t effectGroup);
    ~PMapSprite() override;

    // The map whose cells are drawn; SMapState::setMapSprite links both.
    void setMapState(SMapState* mapState);
    SMapState* getMapState() const;

    void setMapWidth(int32_t width);
    int32_t getMapWidth() const;
    int32_t getMapHeight() const;
    int32_t getScrollColumn() const;
    int32_t getScrollOffset() const;
    // False, and the outputs untouched, for a point outside the sprite.
    bool screenToCell(int32_t screenX, int32_t screenY, int32_t* cellX, int32_t* cellY) const;
    // Top-left corner of the cell's square on the screen.
    void cellToScreen(int32_t cellX, int32_t cellY, int32_t* screenX, int32_t* screenY) const;
    void drawCell(int32_t x, int32_t y);
    void redraw();
    void scrollBy(int32_t dx);
    void centerOn(int32_t column);
    bool isScrolling() const;
    int32_t getTargetColumn() const;
    void resetBackground();
    void scrollBackground(int32_t columns);
    PBgSprite* getBackground() const;
    PBgFxLayer* getEffectLayer(int32_t type) const;

    void update(float dt) override;
    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    std::unique_ptr<PMapSpriteData> pm;
};

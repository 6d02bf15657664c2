#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

class KZAnimSprite;
struct PSearchPathSpriteData;

// Which point of the marker's picture stands for its position.
constexpr int32_t SEARCHPATH_ANCHOR_CENTRE = 0;
constexpr int32_t SEARCHPATH_ANCHOR_TOPLEFT = 1;
constexpr int32_t SEARCHPATH_ANCHOR_TOPCENTRE = 2;
constexpr int32_t SEARCHPATH_ANCHOR_BOTTOMCENTRE = 3;

// A marker that walks in a straight line from one point to another at a fixed
// speed: the hero on the map-choice screen's dotted path. Its owner polls
// isMoving and starts the next leg when it turns false.
class PSearchPathSprite : public KZSprite
{
  public:
    PSearchPathSprite(const std::string& animation, int32_t anchorMode);
    ~PSearchPathSprite() override;

    void setSpeed(float pixelsPerSecond);
    bool isMoving() const;
    // Moves the sprite so that its anchor point lies at (x, y).
    void setAnchoredPosition(int32_t x, int32_t y);
    // Places the anchor at (x, y) and ends any move.
    void placeAt(int32_t x, int32_t y);
    // Starts a move from the first point to the second.
    void moveTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // Puts the marker on the target of the current move and stops.
    void finishMove();

    void update(float dt) override;

    KZAnimSprite* getMarker() const;
    int32_t getTargetX() const;
    int32_t getTargetY() const;
    float getVelocityX() const;
    float getVelocityY() const;

  private:
    std::unique_ptr<PSearchPathSpriteData> pm;
};

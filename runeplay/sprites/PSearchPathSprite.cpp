/*
 * Moves a marker in a straight line between two points at a set speed, keeping its anchor point on
 * the path. moveTo turns the speed into per-axis velocities and a length. update adds velocity
 * times dt to a float position, snaps the picture to it, and calls finishMove once the target is
 * reached or passed. setSpeed must come before moveTo, because the velocities are fixed there.
 */
#include "runeplay/sprites/PSearchPathSprite.h"

#include <cmath>
#include <cstdlib>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZMath.h"

struct PSearchPathSpriteData {
    KZAnimSprite* marker = nullptr; // child
    int32_t moving = 0;
    float speed = 0;
    float vx = 0;
    float vy = 0;
    // x and y hold the anchor point, not the sprite's top-left corner, and are floats so that
    // small steps add up.
    float x = 0;
    float y = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    // Bounds the distance from the target in update; it is 0 for a move onto its own start point.
    int32_t moveLength = 0;
    int32_t anchorMode = SEARCHPATH_ANCHOR_CENTRE;
};

PSearchPathSprite::PSearchPathSprite(const std::string& animation, int32_t anchorMode)
    : pm(std::make_unique<PSearchPathSpriteData>())
{
    auto marker = std::make_unique<KZAnimSprite>(animation);
    marker->show();
    pm->marker = addChild(std::move(marker), 0);
    setSize(pm->marker->getWidth(), pm->marker->getHeight());
    pm->anchorMode = anchorMode;
}

PSearchPathSprite::~PSearchPathSprite() = default;

void PSearchPathSprite::setSpeed(float pixelsPerSecond)
{
    pm->speed = pixelsPerSecond;
}

bool PSearchPathSprite::isMoving() const
{
    return pm->moving != 0;
}

void PSearchPathSprite::setAnchoredPosition(int32_t x, int32_t y)
{
    const int32_t w = pm->marker->getWidth();
    const int32_t h = pm->marker->getHeight();
    switch (pm->anchorMode) {
    case SEARCHPATH_ANCHOR_CENTRE:
        // E.g. a 20 x 30 marker anchored at (100, 100) goes to (90, 85) here, and to (90, 70) when
        // bottom-centred.
        setPosition(x - w / 2, y - h / 2);
        break;
    case SEARCHPATH_ANCHOR_TOPLEFT:
        setPosition(x, y);
        break;
    case SEARCHPATH_ANCHOR_TOPCENTRE:
        setPosition(x - w / 2, y);
        break;
    case SEARCHPATH_ANCHOR_BOTTOMCENTRE:
        setPosition(x - w / 2, y - h);
        break;
    // An unknown mode leaves the position as it was.
    default:
        break;
    }
}

void PSearchPathSprite::placeAt(int32_t x, int32_t y)
{
    setAnchoredPosition(x, y);
    pm->x = static_cast<float>(x);
    pm->y = static_cast<float>(y);
    pm->moving = 0;
}

void PSearchPathSprite::moveTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    pm->moving = 1;
    setAnchoredPosition(fromX, fromY);
    pm->x = static_cast<float>(fromX);
    pm->y = static_cast<float>(fromY);
    pm->targetX = toX;
    pm->targetY = toY;

    const int32_t dx = toX - fromX;
    const int32_t dy = toY - fromY;
    // Along an axis the other component is 0; the angle of a move without
    // horizontal length is a right angle, and a move onto its own start
    // point has no speed at all and ends at the next update.
    if (dx == 0 && dy == 0) {
        pm->vx = 0;
        pm->vy = 0;
    } else if (dx == 0) {
        pm->vx = 0;
        pm->vy = dy > 0 ? pm->speed : -pm->speed;
    } else {
        // E.g. dx 30 and dy -40 give a = atan(4/3), so vx is 0.6 of the speed and vy is -0.8 of
        // it.
        const float a = std::atan(std::fabs(static_cast<float>(dy) / static_cast<float>(dx)));
        pm->vx = pm->speed * std::cos(a) * static_cast<float>(dx > 0 ? 1 : -1);
        pm->vy = dy == 0 ? 0.0f : pm->speed * std::sin(a) * static_cast<float>(dy > 0 ? 1 : -1);
    }
    pm->moveLength = KZMath::approxDistance(std::abs(dx), std::abs(dy));
}

void PSearchPathSprite::finishMove()
{
    setAnchoredPosition(pm->targetX, pm->targetY);
    pm->x = static_cast<float>(pm->targetX);
    pm->y = static_cast<float>(pm->targetY);
    pm->moving = 0;
}

void PSearchPathSprite::update(float dt)
{
    if (!pm->moving)
        return;
    pm->x += pm->vx * dt;
    pm->y += pm->vy * dt;
    // The cast truncates towards zero, so the picture may trail the float position by under a
    // pixel.
    setAnchoredPosition(static_cast<int32_t>(pm->x), static_cast<int32_t>(pm->y));
    const float ex = std::fabs(pm->x - static_cast<float>(pm->targetX));
    const float ey = std::fabs(pm->y - static_cast<float>(pm->targetY));
    const float length = static_cast<float>(pm->moveLength);
    // The move ends within a pixel of the target on both axes, or once either axis is further from
    // the target than the whole move is long, as after passing it.
    if ((ex < 1.0f && ey < 1.0f) || ex > length || ey > length)
        finishMove();
}

KZAnimSprite* PSearchPathSprite::getMarker() const
{
    return pm->marker;
}

int32_t PSearchPathSprite::getTargetX() const
{
    return pm->targetX;
}

int32_t PSearchPathSprite::getTargetY() const
{
    return pm->targetY;
}

float PSearchPathSprite::getVelocityX() const
{
    return pm->vx;
}

float PSearchPathSprite::getVelocityY() const
{
    return pm->vy;
}

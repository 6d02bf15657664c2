/*
 * Builds a fixed 640x480 loading picture once, in the constructor. The pad tile is repeated over
 * the whole area, then two foreground pictures are drawn on top, in that order. draw only blits
 * the finished picture.
 */
#include "runeplay/sprites/PLoadingSprite.h"

#include "kzlib/KZAnim.h"

namespace
{

constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;

} // namespace

PLoadingSprite::PLoadingSprite()
{
    KZSurface::create(&picture, PICTURE_WIDTH, PICTURE_HEIGHT);
    tile = std::make_unique<KZAnim>("defaultPadLoading");
    foreground2 = std::make_unique<KZAnim>("guiPellanLoading02");
    foreground1 = std::make_unique<KZAnim>("guiPellanLoading01");

    const int w = tile->getFrameWidth();
    const int h = tile->getFrameHeight();
    // A missing tile has no size and covers nothing.
    if (w > 0 && h > 0)
        for (int c = 0; c < PICTURE_WIDTH / w + 1; ++c)
            for (int r = 0; r < PICTURE_HEIGHT / h + 1; ++r)
                tile->drawCurrentFrame(&picture, c * w, r * h, nullptr, nullptr, KZBLIT_ALPHA, 255);
    foreground1->drawCurrentFrame(&picture, 200, 210, nullptr, nullptr, KZBLIT_ALPHA, 255);
    foreground2->drawCurrentFrame(&picture, 315, 330, nullptr, nullptr, KZBLIT_ALPHA, 255);
    setSize(PICTURE_WIDTH, PICTURE_HEIGHT);
}

PLoadingSprite::~PLoadingSprite() = default;

void PLoadingSprite::draw(KZSurface* target, const KZRect* clip)
{
    // Always drawn at the screen origin at full alpha, whatever the sprite's position or alpha.
    KZSurface::blit(target, &picture, 0, 0, nullptr, clip, KZBLIT_ALPHA, 255);
}

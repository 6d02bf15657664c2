/*
 * Builds a horizontal bar sprite from three animations fetched by base name from KZAnimDataMgr and
 * released again in the destructor. onResize composes the left cap, the tiled middle and the right
 * cap into the pm->cache surface, and draw blits that cache at the sprite's alpha. fadeIn and
 * fadeOut each set a rate and a remaining time, and update turns these into alpha on each call.
 * Starting one fade cancels the other.
 */
#include "kzlib/KZBarSprite.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZSurface.h"

struct KZBarSpriteData {
    KZAnimData* leftImage = nullptr;
    KZAnimData* middleImage = nullptr;
    KZAnimData* rightImage = nullptr;
    KZSurface cache{};
    std::string baseName;
    bool fadingIn = false;
    bool fadingOut = false;
    float fadeTime = 0.0f;
    float fadeRate = 0.0f;
};

namespace
{

int frameWidth(const KZAnimData* image)
{
    return image ? image->getWidth() : 0;
}

} // namespace

KZBarSprite::KZBarSprite(const std::string& baseName) : pm(std::make_unique<KZBarSpriteData>())
{
    pm->baseName = baseName;
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    pm->leftImage = manager->getByName(baseName + "L");
    pm->middleImage = manager->getByName(baseName + "Mid");
    pm->rightImage = manager->getByName(baseName + "R");
    // Width is the sum of the three frame widths and height is the left cap's; a missing piece
    // counts as 0.
    setSize(frameWidth(pm->leftImage) + frameWidth(pm->middleImage) + frameWidth(pm->rightImage),
            pm->leftImage ? pm->leftImage->getHeight() : 0);
}

KZBarSprite::~KZBarSprite()
{
    KZSurface::destroy(&pm->cache);
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    manager->release(pm->baseName + "L");
    manager->release(pm->baseName + "Mid");
    manager->release(pm->baseName + "R");
}

void KZBarSprite::onResize(int /*oldWidth*/, int /*oldHeight*/)
{
    // The old cache is always dropped; a zero or negative size leaves none, and draw then draws
    // nothing.
    KZSurface::destroy(&pm->cache);
    int width = getWidth();
    int height = getHeight();
    if (width <= 0 || height <= 0)
        return;
    KZSurface::create(&pm->cache, width, height, 0, 0);

    int leftWidth = frameWidth(pm->leftImage);
    int middleWidth = frameWidth(pm->middleImage);
    int rightWidth = frameWidth(pm->rightImage);
    if (pm->leftImage)
        pm->leftImage->drawFrame(&pm->cache, 0, 0, 0, nullptr, nullptr, 2, 255);
    int span = width - leftWidth - rightWidth;
    // A middle piece without width cannot fill anything.
    if (pm->middleImage && middleWidth > 0 && span > 0) {
        // Rounds up so the middle fills the span: a span of 80 with pieces 30 wide takes 3,
        // covering 90. The last piece overhangs into the right cap's place, and the right cap is
        // drawn after it, so it covers the overhang.
        int pieces = (span + middleWidth - 1) / middleWidth;
        for (int i = 0; i < pieces; ++i)
            pm->middleImage->drawFrame(&pm->cache, leftWidth + i * middleWidth, 0, 0, nullptr, nullptr, 2, 255);
    }
    if (pm->rightImage)
        pm->rightImage->drawFrame(&pm->cache, width - rightWidth, 0, 0, nullptr, nullptr, 2, 255);
}

void KZBarSprite::draw(KZSurface* target, const KZRect* clip)
{
    if (pm->cache.surface)
        KZSurface::blit(target, &pm->cache, getX(), getY(), nullptr, clip, 1, getAlpha());
}

void KZBarSprite::fadeIn(int startAlpha, float seconds)
{
    pm->fadingIn = true;
    pm->fadingOut = false;
    pm->fadeTime = seconds;
    // Alpha rises from startAlpha to 255: startAlpha 55 over 2 seconds gives rate 100, and update
    // sets 255 - 100 × remaining time, which is 105 after half a second. Zero seconds divides by
    // 1, and the first update just ends the fade, leaving startAlpha.
    pm->fadeRate = static_cast<float>(255 - startAlpha) / (seconds != 0.0f ? seconds : 1.0f);
    setAlpha(startAlpha);
}

void KZBarSprite::fadeOut(int startAlpha, float seconds)
{
    pm->fadingOut = true;
    pm->fadingIn = false;
    pm->fadeTime = seconds;
    // Alpha falls from startAlpha towards 0 as rate × remaining time.
    pm->fadeRate = static_cast<float>(startAlpha) / (seconds != 0.0f ? seconds : 1.0f);
    setAlpha(startAlpha);
}

bool KZBarSprite::isFading() const
{
    return pm->fadingIn || pm->fadingOut;
}

void KZBarSprite::update(float dt)
{
    // A fade ends on the first update that finds no time left, which makes no further alpha step.
    if (pm->fadingOut) {
        if (pm->fadeTime <= 0.0f) {
            pm->fadingOut = false;
        } else {
            pm->fadeTime -= dt;
            setAlpha(static_cast<int>(pm->fadeRate * pm->fadeTime));
        }
    } else if (pm->fadingIn) {
        if (pm->fadeTime <= 0.0f) {
            pm->fadingIn = false;
        } else {
            pm->fadeTime -= dt;
            setAlpha(255 - static_cast<int>(pm->fadeRate * pm->fadeTime));
        }
    }
}

/*
 * Builds one image, repeated side by side, into a cache surface, and draw copies that cache to the
 * target at the sprite's position. The constructor takes the image from the animation data manager
 * by name, and the destructor releases that name. setImage swaps names in the same
 * take-then-release order. Without fixedCache, the cache is rebuilt at the sprite's size on each
 * resize. With it, the cache is created once, at the constructor's width and the image's height.
 * drawRepetitions fills the cache after a resize or an image change.
 */
#include "kzlib/KZLevelSprite.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZSurface.h"

struct KZLevelSpriteData {
    KZAnimData* image = nullptr;
    KZSurface cache{};
    std::string imageName;
    bool fixedCache = false;
};

KZLevelSprite::KZLevelSprite(const std::string& imageName, int width, int fixedCache)
    : pm(std::make_unique<KZLevelSpriteData>())
{
    pm->imageName = imageName;
    pm->image = KZAnimDataMgr::getInstance()->getByName(imageName);
    pm->fixedCache = fixedCache != 0;
    // With no image the height is 0, so no fixed cache is made and the sprite gets a height of 0.
    int height = pm->image ? pm->image->getHeight() : 0;
    if (pm->fixedCache && width > 0 && height > 0)
        KZSurface::create(&pm->cache, width, height, 0, 0);
    setSize(width, height);
}

KZLevelSprite::~KZLevelSprite()
{
    KZSurface::destroy(&pm->cache);
    KZAnimDataMgr::getInstance()->release(pm->imageName);
}

void KZLevelSprite::onResize(int /*oldWidth*/, int /*oldHeight*/)
{
    // A zero width or height leaves the cache destroyed, so drawRepetitions and draw then do
    // nothing.
    if (!pm->fixedCache) {
        KZSurface::destroy(&pm->cache);
        if (getWidth() > 0 && getHeight() > 0)
            KZSurface::create(&pm->cache, getWidth(), getHeight(), 0, 0);
    }
    drawRepetitions();
}

void KZLevelSprite::setImage(const std::string& name)
{
    if (name == pm->imageName)
        return;
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    // Take the new one first: the old name may be the same resource's last use.
    KZAnimData* image = manager->getByName(name);
    manager->release(pm->imageName);
    pm->imageName = name;
    pm->image = image;
    drawRepetitions();
    invalidateIfVisible();
}

void KZLevelSprite::drawRepetitions()
{
    if (!pm->cache.surface)
        return;
    // Composing adds alpha, so the old picture goes first.
    KZSurface::clear(&pm->cache, 0, nullptr);
    int imageWidth = pm->image ? pm->image->getWidth() : 0;
    if (imageWidth <= 0)
        return;
    // Only whole repetitions are drawn. For example, a width of 100 with a 30-pixel image gives a
    // count of 3, drawn at x 0, 30 and 60, and the last 10 pixels stay cleared.
    int count = getWidth() / imageWidth;
    for (int i = 0; i < count; ++i)
        pm->image->drawFrame(&pm->cache, i * imageWidth, 0, 0, nullptr, nullptr, 2, 255);
}

void KZLevelSprite::draw(KZSurface* target, const KZRect* clip)
{
    if (pm->cache.surface)
        KZSurface::blit(target, &pm->cache, getX(), getY(), nullptr, clip, 1, 255);
}

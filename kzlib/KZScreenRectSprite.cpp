/*
 * Copies a rectangle of the back buffer once, at construction, into a surface of its own size and
 * paints that copy at the sprite's position.
 */
#include "kzlib/KZScreenRectSprite.h"

#include "kzlib/jt_screen.h"

KZScreenRectSprite::KZScreenRectSprite(const KZRect& rect)
{
    // An empty rectangle leaves the cache without a surface, so draw paints nothing.
    if (rect.isEmpty())
        return;
    KZSurface::create(&m_cache, rect.width(), rect.height(), 0, 0);
    KZSurface::blit(&m_cache, KZScreen::getBackBuffer(), 0, 0, &rect, nullptr, 0, 255);
    setSize(rect.width(), rect.height());
}

KZScreenRectSprite::~KZScreenRectSprite()
{
    KZSurface::destroy(&m_cache);
}

void KZScreenRectSprite::draw(KZSurface* target, const KZRect* clip)
{
    if (m_cache.surface)
        KZSurface::blit(target, &m_cache, getX(), getY(), nullptr, clip, 0, 255);
}

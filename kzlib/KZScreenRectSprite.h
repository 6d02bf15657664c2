#pragma once
#include "kzlib/KZRect.h"
#include "kzlib/KZSprite.h"
#include "kzlib/KZSurface.h"

// A frozen copy of a rectangle of the back buffer, to keep the current
// picture behind a dialog. It stays at (0, 0) until its owner moves it.
class KZScreenRectSprite : public KZSprite
{
  public:
    explicit KZScreenRectSprite(const KZRect& rect);
    ~KZScreenRectSprite() override;

    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    KZSurface m_cache{};
};

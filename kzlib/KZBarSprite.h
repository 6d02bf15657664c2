#pragma once
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

struct KZBarSpriteData;

// A bar stretched horizontally from a left cap, a repeated middle piece and a
// right cap (the animations base name + "L", + "Mid", + "R"). The pieces are
// composed into a cache when the size changes, so drawing is one blit.
class KZBarSprite : public KZSprite
{
  public:
    explicit KZBarSprite(const std::string& baseName);
    ~KZBarSprite() override;

    void update(float dt) override;
    void draw(KZSurface* target, const KZRect* clip) override;
    void onResize(int oldWidth, int oldHeight) override;

    void fadeIn(int startAlpha, float seconds);
    void fadeOut(int startAlpha, float seconds);
    bool isFading() const;

  private:
    std::unique_ptr<KZBarSpriteData> pm;
};

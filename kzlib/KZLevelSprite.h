#pragma once
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

struct KZLevelSpriteData;

// One image repeated across the sprite's width (gauge fillings). The
// repetitions are composed into a cache; with fixedCache the cache is made
// once, at the width given, and the sprite shows its left part.
class KZLevelSprite : public KZSprite
{
  public:
    KZLevelSprite(const std::string& imageName, int width, int fixedCache);
    ~KZLevelSprite() override;

    void draw(KZSurface* target, const KZRect* clip) override;
    void onResize(int oldWidth, int oldHeight) override;
    void setImage(const std::string& name);

  private:
    void drawRepetitions();

    std::unique_ptr<KZLevelSpriteData> pm;
};

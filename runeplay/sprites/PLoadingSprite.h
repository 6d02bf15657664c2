#pragma once
#include <memory>

#include "kzlib/KZSprite.h"
#include "kzlib/KZSurface.h"

class KZAnim;

// The loading picture: a background tile repeated over the screen with two
// foreground images, composed once into a 640 x 480 picture.
class PLoadingSprite : public KZSprite
{
  public:
    PLoadingSprite();
    ~PLoadingSprite() override;

    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    KZSurface picture;
    std::unique_ptr<KZAnim> tile;
    std::unique_ptr<KZAnim> foreground1;
    std::unique_ptr<KZAnim> foreground2;
};

#pragma once
#include <cstdint>
#include <string>

#include "kzlib/KZAnim.h"
#include "kzlib/KZSprite.h"

// A sprite that plays an animation and draws its current frame, with a
// fade-in and a fade-out that starts once the loops are played and ends by
// killing the sprite.
class KZAnimSprite : public KZSprite, public KZAnim
{
  public:
    KZAnimSprite();
    explicit KZAnimSprite(KZAnimData* data);
    // Takes one use of the named animation; the destructor gives it back.
    explicit KZAnimSprite(const std::string& name);
    ~KZAnimSprite() override;

    void update(float dt) override;
    void draw(KZSurface* target, const KZRect* clip) override;
    // Sizes the sprite to the new data's frames.
    void setAnimData(KZAnimData* data) override;
    void setFrame(int frame) override;

    // Alpha rises from 0 to 255 over the time; playing starts at its end.
    void fadeIn(float seconds);
    // Once the loops are played, fades out over the time (keepLooping: the
    // animation loops on meanwhile) and kills the sprite.
    void fadeOutAndKill(float seconds, int keepLooping);
    void resetFades();

  private:
    int32_t m_fadeOutArmed = 0;
    int32_t m_fadeInRunning = 0;
    float m_fadeOutTime = 0.0f;
    float m_fadeInTime = 0.0f;
    float m_fadeOutRate = 1.0f;
    float m_fadeInRate = 1.0f;
    int32_t m_fadeOutKeepLooping = 0;
    // 0 waiting for the loops to end, 1 fading.
    int32_t m_fadeOutStage = 0;
};

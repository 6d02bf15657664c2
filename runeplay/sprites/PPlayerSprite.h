#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZRect.h"
#include "kzlib/KZSprite.h"

struct PPlayerSpriteData;

// The hero's animations; setAnimation takes these ids.
constexpr int32_t PLAYERANIM_IDLE_RIGHT = 0;
constexpr int32_t PLAYERANIM_IDLE_RIGHT_BLINK = 1;
constexpr int32_t PLAYERANIM_IDLE_RIGHT_SMILE = 2;
constexpr int32_t PLAYERANIM_UP_TO_LEFT = 3;
constexpr int32_t PLAYERANIM_UP_TO_RIGHT = 4;
constexpr int32_t PLAYERANIM_GET_UP_RIGHT = 5;
constexpr int32_t PLAYERANIM_SIT_DOWN_RIGHT = 6;
constexpr int32_t PLAYERANIM_SIT_READ = 7;
constexpr int32_t PLAYERANIM_SIT_READ_ALONG = 8;
constexpr int32_t PLAYERANIM_BEGIN_SLEEP = 9;
constexpr int32_t PLAYERANIM_SLEEP_LOOP = 10;
constexpr int32_t PLAYERANIM_IDLE_CAST = 11;
constexpr int32_t PLAYERANIM_IDLE_CAST_THINK = 12;
constexpr int32_t PLAYERANIM_IDLE_CAST_BLOCK = 13;
constexpr int32_t PLAYERANIM_IDLE_CAST_BREAD = 14;
constexpr int32_t PLAYERANIM_IDLE_CAST_CHEW = 15;
constexpr int32_t PLAYERANIM_IDLE_CAST_BREAD_END = 16;
constexpr int32_t PLAYERANIM_BEGIN_WARP = 17;
constexpr int32_t PLAYERANIM_END_WARP = 18;
constexpr int32_t PLAYERANIM_WALK_UP_WARP = 19;
constexpr int32_t PLAYERANIM_WALK_DOWN_WARP = 20;
constexpr int32_t PLAYERANIM_PET_RIGHT_01 = 21;
constexpr int32_t PLAYERANIM_PET_RIGHT_02 = 22;
constexpr int32_t PLAYERANIM_ADMIRE = 23;
constexpr int32_t PLAYERANIM_WIN = 24;
constexpr int32_t PLAYERANIM_WIN_TYPE_1 = 25;
constexpr int32_t PLAYERANIM_WIN_TYPE_2 = 26;
constexpr int32_t PLAYERANIM_CRITICAL = 27;
constexpr int32_t PLAYERANIM_DEAD = 28;
constexpr int32_t PLAYERANIM_IDLE_RIGHT_ALT = 29;
constexpr int32_t PLAYERANIM_TURN_DOWN_LEFT = 30;
constexpr int32_t PLAYERANIM_TURN_DOWN_RIGHT = 31;
constexpr int32_t PLAYERANIM_TURN_LEFT = 32;
constexpr int32_t PLAYERANIM_TURN_RIGHT = 33;
constexpr int32_t PLAYERANIM_TURN_UP_LEFT = 34;
constexpr int32_t PLAYERANIM_TURN_UP_RIGHT = 35;
constexpr int32_t PLAYERANIM_WALK_DOWN = 36;
constexpr int32_t PLAYERANIM_WALK_LEFT = 37;
constexpr int32_t PLAYERANIM_WALK_RIGHT = 38;
constexpr int32_t PLAYERANIM_WALK_UP = 39;
constexpr int32_t PLAYERANIM_COUNT = 40;

// Which way the hero faces.
constexpr int32_t PLAYERFACING_LEFT = 0;
constexpr int32_t PLAYERFACING_RIGHT = 1;
constexpr int32_t PLAYERFACING_UP = 2;
constexpr int32_t PLAYERFACING_DOWN = 3;
constexpr int32_t PLAYERFACING_SEATED = 4;

// The hero on the map: one animation at a time, placed by its anchor (the
// point of the frame that stands on the ground), so that animations of other
// sizes never make him jump; and the two emitters of the help-pet spell,
// which emit only during PLAYERANIM_PET_RIGHT_02.
class PPlayerSprite : public KZSprite
{
  public:
    // The clip applies to the hero, his image and both emitters.
    explicit PPlayerSprite(const KZRect& clip);
    ~PPlayerSprite() override;

    // Ids 0 to 39; a walk that already plays goes on undisturbed.
    void setAnimation(int32_t id);
    // True while an animation that plays once has not finished. At the
    // stone frame of the block cast and of the fall, a stone burst shows
    // once per play.
    bool isAnimationRunning(float seconds);

    void setAnchorX(int32_t x);
    // Also files the hero at z among his parent's children.
    void setAnchorY(int32_t y, int32_t z);
    int32_t getAnchorX() const;
    int32_t getAnchorY() const;
    // Stands the hero on a map cell; xOffset is minus the map's scroll.
    void setCell(int32_t cellX, int32_t cellY, int32_t xOffset);
    // Strictly inside the image.
    bool contains(int32_t x, int32_t y) const;

    // The image only; the emitters and a stone burst stay.
    void hideImage();
    void showImage();

    // Read by the hero's actions.
    int32_t facing = PLAYERFACING_RIGHT;
    int32_t currentAnimation = PLAYERANIM_IDLE_RIGHT;

  private:
    std::unique_ptr<PPlayerSpriteData> pm;
};

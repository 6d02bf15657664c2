#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZSprite.h"

class KZAnimSprite;
struct PMapAnimateSpriteData;

constexpr int32_t MAPANIMATE_DECORATIONS = 9;
constexpr int32_t MAPANIMATE_WORLDS = 6;

// The animated decorations of the island picture on the map-choice screen:
// those of the opened worlds stand still on their first frame, those of the
// chosen world move.
class PMapAnimateSprite : public KZSprite
{
  public:
    PMapAnimateSprite();
    ~PMapAnimateSprite() override;

    // Shows the decorations of the first n worlds, still.
    void setWorldCount(int32_t n);
    // The chosen world's decorations play; the other opened worlds' stand
    // still. World 0's restart on every call.
    void selectWorld(int32_t world);
    void showWorldStill(int32_t world);
    // Plays without showing or rewinding.
    void playWorld(int32_t world);
    void showWorlds(int32_t n);
    void stopAll();
    void hideAll();

    int32_t getWorldCount() const;
    KZAnimSprite* getDecoration(int32_t slot) const;

  private:
    std::unique_ptr<PMapAnimateSpriteData> pm;
};

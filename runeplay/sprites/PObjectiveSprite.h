#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZSprite.h"

class KZTextSprite;
class PTargetCountSprite;
class SMapState;
struct PObjectiveSpriteData;

// The pad at the left of the play screen: the map's objective (reach the
// exit, or solve the keyword) or survival mode, the world and level of an
// adventure map or the survival level, the keyword as found so far, and the
// target counter.
class PObjectiveSprite : public KZSprite
{
  public:
    explicit PObjectiveSprite(SMapState* mapState);
    ~PObjectiveSprite() override;

    // mode: 0 adventure, 1 survival.
    void setMapInfo(SMapState* mapState, int32_t mode);
    // Shows the keyword puzzle's word as found so far, centred on the pad.
    void refreshKeyword();
    void setLevel(int32_t level);
    int32_t getLevel() const;
    int32_t getObjectiveType() const;

    // Orbs left (keyword map) or pets freed (exit map); never null.
    PTargetCountSprite* targetCount = nullptr;
    // The survival level number; the game writes it.
    KZTextSprite* levelText = nullptr;

  private:
    std::unique_ptr<PObjectiveSpriteData> pm;
};

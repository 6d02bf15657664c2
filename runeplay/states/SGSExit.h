#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitIsland.h"

class PEmitterSprite;
struct SMapProgress;

// A won map: the exit gate burns, left-over items become points, the hero
// cheers and leaves (through the end gate, or after freeing the begin gate's
// pet on keyword maps), the player's progress and unlocks are saved, a
// milestone tip may follow, and the result screen opens.
class SGSExit : public KZState<SGSSubmitIsland, SGSExit>
{
  public:
    // Points per item left over.
    static constexpr int32_t ITEM_BONUS = 5;
    static constexpr int32_t MAPS_PER_WORLD = 8;

    static const char* className() { return "SGSExit"; }
    SGSExit();
    ~SGSExit() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override {}

    // The hero's praise for a score.
    static const char* praiseFor(int32_t score);
    // The tip of a map whose end is a milestone, -1 for other maps.
    static int32_t milestoneTip(int32_t map);

    int32_t getStep() const;
    const SMapProgress& getRecord() const;
    PEmitterSprite* getEmitter() const;

  private:
    void setGateOnFire();
    void turnItemsIntoPoints();
    void recordResult();
    void unlockWorldPets();
    struct Data;
    std::unique_ptr<Data> pm;
};

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitPre.h"

struct SMapIsland;

// The islands the submitted words reached, handled one after the other by
// its child, the warp state, and the island actions.
class SGSSubmitIsland : public KZState<SGSSubmitPre, SGSSubmitIsland>
{
  public:
    static const char* className() { return "SGSSubmitIsland"; }
    SGSSubmitIsland();
    ~SGSSubmitIsland() override;

    void onEnter() override;
    void onUpdate(float) override {}
    void onExit() override {}

    // The next reached island's id; false once all were taken.
    bool takeNextIsland(int32_t& islandId);
    // The island being handled; null before the first.
    SMapIsland* getIsland() const;
    void setIsland(SMapIsland* island);
    const std::vector<int32_t>& getReachedIslands() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};

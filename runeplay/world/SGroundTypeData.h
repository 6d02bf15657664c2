#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "kzlib/KZPropertySet.h"
#include "runeplay/world/SGroundType.h"

constexpr int32_t GROUND_SLOTS_PER_PAGE = 27;
// Slot of a one-cell island on every page.
constexpr int32_t GROUND_SLOT_SINGLE = 26;
// Most ground pages the index may declare.
constexpr int32_t GROUND_PAGES_MAX = 1000;

// Every tile of every ground page ("/res/types/groundTypeIndex.kzd"), by
// ground id page * 10000 + slot; -1 is water.
class SGroundTypeData
{
  public:
    SGroundTypeData();
    virtual ~SGroundTypeData();
    SGroundTypeData(const SGroundTypeData&) = delete;
    SGroundTypeData& operator=(const SGroundTypeData&) = delete;

    // The tile of a ground id; null for water, for a page or slot that does
    // not exist and for an empty type.
    SGroundType* getType(int32_t groundId) const;

    KZPropertySet indexSet;
    std::vector<std::array<std::unique_ptr<SGroundType>, GROUND_SLOTS_PER_PAGE>> pages;
    int32_t pageCount = 0;
    int32_t slotsPerPage = GROUND_SLOTS_PER_PAGE;
};

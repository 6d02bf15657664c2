#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "runeplay/world/SEntityType.h"

// Kinds of map entity, each with its own type table.
constexpr int32_t ENTITY_DECOR = 0;
constexpr int32_t ENTITY_OFFLAND_ITEM = 1;
constexpr int32_t ENTITY_BEGIN = 2;
constexpr int32_t ENTITY_END = 3;
constexpr int32_t ENTITY_TREASURE_CHEST = 4;
constexpr int32_t ENTITY_ORB_CHEST = 5;
constexpr int32_t ENTITY_PET = 6;
constexpr int32_t ENTITY_FREE_ISLAND = 7;
constexpr int32_t ENTITY_OFFLAND_DECOR = 8;
constexpr int32_t ENTITY_KIND_COUNT = 9;

// Off-land item type ids (the item table is indexed by them). 6 to 10 are the
// pick-ups of the magic tile, clear, hint hat, freeze-gauge and hammer.
constexpr int32_t OL_ITEM_NONE = 0;
constexpr int32_t OL_ITEM_2X_WORD = 1;
constexpr int32_t OL_ITEM_2X_LETTER = 2;
constexpr int32_t OL_ITEM_3X_WORD = 3;
constexpr int32_t OL_ITEM_3X_LETTER = 4;
constexpr int32_t OL_ITEM_GOLDEN_COIN = 5;
constexpr int32_t OL_ITEM_SBOOKY = 11;
constexpr int32_t OL_ITEM_TYPE_COUNT = 12;

// Decoration type ids the game gives a meaning.
constexpr int32_t DECOR_START_MARKER = 0;
constexpr int32_t DECOR_SURVIVAL_BLOCK = 1;
constexpr int32_t DECOR_CHECK_POINT_POST = 5;
constexpr int32_t DECOR_TIP_MARKER = 13;

// Most types a table may declare; a larger "idCount" is refused.
constexpr int32_t ENTITY_TYPES_MAX = 4096;
// Largest footprint side a type may have; a larger or negative one counts
// as 1.
constexpr int32_t ENTITY_FOOTPRINT_MAX = 64;
// Farthest a type's picture may lie from its handle cell, in pixels either
// way; a larger offset counts as 0.
constexpr int32_t ENTITY_BASEPOS_MAX = 1024;

// The nine entity type tables, read from "/res/types/" once with the global
// game state and kept for the whole run.
class SEntityTypeData
{
  public:
    SEntityTypeData();
    virtual ~SEntityTypeData();
    SEntityTypeData(const SEntityTypeData&) = delete;
    SEntityTypeData& operator=(const SEntityTypeData&) = delete;

    // Reads one type file into a new table; returns its count. A missing,
    // negative or oversized "idCount" gives an empty table and an error line.
    static int32_t loadTable(const std::string& path, std::unique_ptr<SEntityType[]>& table);
    // The type file of a kind; empty for a kind out of range.
    static const char* getTypeFile(int32_t kind);

    // The type record, or null when kind or type id is out of range.
    const SEntityType* getType(int32_t kind, int32_t typeId) const;

    std::array<int32_t, ENTITY_KIND_COUNT> counts{};
    std::array<std::unique_ptr<SEntityType[]>, ENTITY_KIND_COUNT> tables;
};

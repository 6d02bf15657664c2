#include "runeplay/core/SItemMgr.h"

#include <algorithm>
#include <array>
#include <string>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SItemKinds.h"

namespace
{

constexpr const char* ITEM_DATA_PATH = "/res/const/itemMgr.kzc";
// The pop-up percentages of the file are the survival mode's.
constexpr int32_t SURVIVAL_MODE = 1;
// Numbers of the world's entity type tables: an off-land item (with the
// footprint of type id 2) and a block island's decor (type id 1).
constexpr int32_t ENTITY_DECOR = 0;
constexpr int32_t ENTITY_OFFLAND_ITEM = 1;
constexpr int32_t OFFLAND_ITEM_TYPE_ID = 2;
constexpr int32_t BLOCK_ISLAND_TYPE_ID = 1;
// Items are scattered from row 2 to three rows above the bottom.
constexpr int32_t FIRST_ROW = 2;
constexpr int32_t ROW_MARGIN = 3;
// Random cells tried for one item, per candidate cell of the stretch.
constexpr int32_t TRIES_PER_CELL = 3;
constexpr int32_t MIN_TRIES = 100;
// The elimination halves the weights each pass on average; this is never
// reached with weights up to MAX_WEIGHT and only guards the loop.
constexpr int32_t MAX_PASSES = 1000;

// The usable item that unlocks an off-land kind, or -1 when none is needed.
int32_t unlockFor(int32_t kind)
{
    switch (kind) {
    case 6:
        return U_ITEM_MAGIC_TILE;
    case 7:
        return U_ITEM_CLEAR;
    case 8:
        return U_ITEM_HINT;
    case 10:
        return U_ITEM_HAMMER;
    default:
        return -1;
    }
}

std::string popItemKey(int32_t mode, int32_t kind, int32_t level)
{
    return std::to_string(mode) + "." + std::to_string(kind) + "." + std::to_string(level) + "PopItem";
}

} // namespace

SItemMgr::SItemMgr() : pm(std::make_unique<KZPropertySet>())
{
    pm->load(ITEM_DATA_PATH, "");
}

SItemMgr::~SItemMgr() = default;

int32_t SItemMgr::readCount(const std::string& key) const
{
    const int32_t value = pm->getInt(key);
    const int32_t kept = std::clamp(value, 0, MAX_WEIGHT);
    if (kept != value)
        KZLog::report(__LINE__, __FILE__, "%s: %d taken as %d", key.c_str(), value, kept);
    return kept;
}

int32_t SItemMgr::clampLevel(int32_t level) const
{
    const int32_t totalLevel = pm->getInt("totalLevel");
    if (totalLevel < 1) {
        KZLog::report(__LINE__, __FILE__, "totalLevel %d: only level 0 is read", totalLevel);
        return 0;
    }
    return std::clamp(level, 0, totalLevel - 1);
}

int32_t SItemMgr::getLevelItemCount(int32_t level, int32_t kind) const
{
    if (kind < 0 || kind >= POP_KIND_COUNT)
        return 0;
    const int32_t l = clampLevel(level);
    const int32_t total = readCount(std::to_string(l) + ".total");
    const int32_t percent = std::min(readCount(popItemKey(SURVIVAL_MODE, kind, l)), 100);
    return total * percent / 100;
}

int32_t SItemMgr::pickPopItem(int32_t mode, int32_t level) const
{
    const int32_t l = clampLevel(level);
    std::array<int32_t, POP_KIND_COUNT> weight{};
    std::array<bool, POP_KIND_COUNT> usable{};
    std::array<bool, POP_KIND_COUNT> alive{};
    for (int32_t k = 0; k < POP_KIND_COUNT; ++k) {
        const auto i = static_cast<size_t>(k);
        usable[i] = pm->getBool(std::to_string(mode) + "." + std::to_string(k) + "itemUse");
        // A missing or negative weight counts as 0, so the kind drops out at
        // once instead of outliving every other.
        weight[i] = usable[i] ? readCount(popItemKey(mode, k, l)) : 0;
        alive[i] = true;
    }
    int32_t result = -1;
    for (int32_t pass = 0; pass < MAX_PASSES; ++pass) {
        int32_t standing = 0;
        for (int32_t k = 0; k < POP_KIND_COUNT; ++k) {
            const auto i = static_cast<size_t>(k);
            if (!usable[i] || !alive[i])
                continue;
            int32_t ones = 0;
            for (int32_t flip = 0; flip < weight[i]; ++flip)
                ones += KZRandom::next(2);
            weight[i] -= ones;
            if (weight[i] == 0)
                alive[i] = false;
        }
        for (int32_t k = 0; k < POP_KIND_COUNT; ++k) {
            if (usable[static_cast<size_t>(k)] && alive[static_cast<size_t>(k)]) {
                ++standing;
                result = k;
            }
        }
        if (standing < 2)
            return result;
    }
    return result;
}

void SItemMgr::placeLevelItems(int32_t firstColumn, int32_t endColumn, int32_t level, const Placement& place) const
{
    const int32_t columns = endColumn - firstColumn;
    const int32_t rows = g_const ? g_const->capHeight - ROW_MARGIN : 0;
    if (columns < 1 || rows < 1) {
        KZLog::report(__LINE__, __FILE__, "No cells to scatter items on: columns %d to %d, %d rows", firstColumn,
                      endColumn, rows);
        return;
    }
    if (!place.canPlaceEntity || !place.popUpItem || !place.placeBlockIsland) {
        KZLog::report(__LINE__, __FILE__, "No map to scatter items on");
        return;
    }
    const int32_t cells = columns * rows;
    const int32_t tries = std::max(MIN_TRIES, TRIES_PER_CELL * cells);
    const int32_t l = clampLevel(level);

    // Puts count things, each on a random cell that fits; a stretch without
    // room ends the group instead of searching for ever.
    auto scatter = [&](int32_t count, const char* what, const std::function<bool(int32_t, int32_t)>& fits) {
        count = std::min(count, cells);
        for (int32_t n = 0; n < count; ++n) {
            bool placed = false;
            for (int32_t t = 0; t < tries && !placed; ++t) {
                const int32_t x = firstColumn + KZRandom::next(columns);
                const int32_t y = FIRST_ROW + KZRandom::next(rows);
                placed = fits(x, y);
            }
            if (!placed) {
                KZLog::report(__LINE__, __FILE__, "No room for %s on columns %d to %d: %d of %d placed", what,
                              firstColumn, endColumn - 1, n, count);
                return;
            }
        }
    };

    for (int32_t k = 0; k < POP_KIND_COUNT; ++k) {
        const int32_t unlock = unlockFor(k);
        if (unlock >= 0 && !(place.isItemUnlocked && place.isItemUnlocked(unlock)))
            continue;
        scatter(getLevelItemCount(l, k), "an item", [&](int32_t x, int32_t y) {
            if (!place.canPlaceEntity(x, y, ENTITY_OFFLAND_ITEM, OFFLAND_ITEM_TYPE_ID))
                return false;
            place.popUpItem(x, y, k);
            return true;
        });
    }
    scatter(readCount(std::to_string(l) + ".sbooky"), "a Sbooky", [&](int32_t x, int32_t y) {
        if (!place.canPlaceEntity(x, y, ENTITY_OFFLAND_ITEM, OFFLAND_ITEM_TYPE_ID))
            return false;
        place.popUpItem(x, y, KIND_SBOOKY);
        return true;
    });
    scatter(readCount(std::to_string(l) + ".block"), "a block island",
            [&](int32_t x, int32_t y) { return place.placeBlockIsland(x, y, ENTITY_DECOR, BLOCK_ISLAND_TYPE_ID); });
}

/*
 * Builds every ground tile of every page listed in the ground index, 27 tiles per page, all at
 * construction. Ground ids are decoded back to a page and a slot for lookup. A bad page count
 * leaves no pages, so every lookup then gives null.
 */
#include "runeplay/world/SGroundTypeData.h"

#include <cstdio>

#include "kzlib/KZLog.h"

SGroundTypeData::SGroundTypeData()
{
    indexSet.load("/res/types/groundTypeIndex.kzd", "");
    int32_t count = indexSet.getInt("idCount");
    // A count outside 0 to GROUND_PAGES_MAX is logged and treated as zero pages rather than
    // resizing to it.
    if (count < 0 || count > GROUND_PAGES_MAX) {
        char text[160];
        std::snprintf(text, sizeof text, "Ground index: idCount %d is not 0 to %d; no ground pages", count,
                      GROUND_PAGES_MAX);
        KZLog::error(text, __LINE__, __FILE__);
        count = 0;
    }
    pageCount = count;
    pages.resize(static_cast<size_t>(pageCount));
    for (int32_t p = 0; p < pageCount; ++p) {
        char key[32];
        std::snprintf(key, sizeof key, "%d.image", p);
        const std::string name = indexSet.getString(key);
        // Each slot maps to a column and row of a 3-wide sheet, so the 27 slots fill 3 columns by
        // 9 rows. For example, page 2 slot 26 becomes column 2, row 8, id 20026.
        for (int32_t s = 0; s < GROUND_SLOTS_PER_PAGE; ++s)
            pages[static_cast<size_t>(p)][static_cast<size_t>(s)] =
                std::make_unique<SGroundType>(name, s % 3, s / 3, p * 10000 + s);
    }
}

SGroundTypeData::~SGroundTypeData() = default;

SGroundType* SGroundTypeData::getType(int32_t groundId) const
{
    if (groundId < 0)
        return nullptr;
    // For example, 20026 splits into page 2, slot 26. A slot of 27 or more (say 10027), or a page
    // at or past pageCount, gives null.
    const int32_t page = groundId / 10000;
    const int32_t slot = groundId % 10000;
    if (page >= pageCount || slot >= GROUND_SLOTS_PER_PAGE)
        return nullptr;
    SGroundType* type = pages[static_cast<size_t>(page)][static_cast<size_t>(slot)].get();
    return type && type->id != -1 ? type : nullptr;
}

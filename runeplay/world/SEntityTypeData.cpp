/*
 * Reads the nine entity type tables once, in the constructor, each from the file at its kind's
 * index in TYPE_FILES, and keeps each table with its count. loadTable checks the declared count
 * and every footprint and picture offset, replacing and logging bad values. getType gives out
 * records only for a kind and id within those counts.
 */
#include "runeplay/world/SEntityTypeData.h"

#include <cstdio>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"

namespace
{

// Indexed by the ENTITY_ kind constants, so the order must match them: decor at 0, off-land items
// at 1, and so on to off-land decor at 8.
const char* const TYPE_FILES[ENTITY_KIND_COUNT] = {
    "/res/types/decorTypes.kzd",
    "/res/types/olItemTypes.kzd",
    "/res/types/entityBeginTypes.kzd",
    "/res/types/entityEndTypes.kzd",
    "/res/types/entityTreasureChestTypes.kzd",
    "/res/types/entityOrbChestTypes.kzd",
    "/res/types/entityPetTypes.kzd",
    "/res/types/entityFreeIsland.kzd",
    "/res/types/entityOfflandDecor.kzd",
};

// Builds a field key such as "3.baseWidth" for type 3.
std::string Key(int32_t i, const char* field)
{
    char key[64];
    std::snprintf(key, sizeof key, "%d.%s", i, field);
    return key;
}

} // namespace

SEntityTypeData::SEntityTypeData()
{
    for (int32_t kind = 0; kind < ENTITY_KIND_COUNT; ++kind)
        counts[kind] = loadTable(TYPE_FILES[kind], tables[kind]);
}

SEntityTypeData::~SEntityTypeData() = default;

const char* SEntityTypeData::getTypeFile(int32_t kind)
{
    return kind >= 0 && kind < ENTITY_KIND_COUNT ? TYPE_FILES[kind] : "";
}

int32_t SEntityTypeData::loadTable(const std::string& path, std::unique_ptr<SEntityType[]>& table)
{
    // The old table is freed first, so a refused file leaves the table empty rather than stale.
    table.reset();
    KZPropertySet set(path, "");
    const int32_t n = set.getInt("idCount");
    if (n < 0 || n > ENTITY_TYPES_MAX) {
        char text[512];
        std::snprintf(text, sizeof text, "Type table %s: idCount %d is not 0 to %d; the table is empty", path.c_str(),
                      n, ENTITY_TYPES_MAX);
        KZLog::error(text, __LINE__, __FILE__);
        return 0;
    }
    // Records are default-built, then filled, and each record's id is its index.
    table = std::make_unique<SEntityType[]>(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SEntityType& type = table[static_cast<size_t>(i)];
        type.id = i;
        type.imageResource = set.getString(Key(i, "imageResource"));
        type.imageResource2 = set.getString(Key(i, "imageResource2"));
        type.imageResource3 = set.getString(Key(i, "imageResource3"));
        type.imageResource4 = set.getString(Key(i, "imageResource4"));
        type.baseWidth = set.getInt(Key(i, "baseWidth"));
        type.baseHeight = set.getInt(Key(i, "baseHeight"));
        type.basePosX = set.getInt(Key(i, "basePosX"));
        type.basePosY = set.getInt(Key(i, "basePosY"));
        for (int32_t* side : {&type.baseWidth, &type.baseHeight}) {
            // Example: a baseWidth of 100 or -2 is logged and becomes 1, and a basePosY of 2000 in
            // the loop below becomes 0.
            if (*side < 0 || *side > ENTITY_FOOTPRINT_MAX) {
                char text[512];
                std::snprintf(text, sizeof text, "Type table %s: type %d is %d cells across; it counts as 1",
                              path.c_str(), i, *side);
                KZLog::error(text, __LINE__, __FILE__);
                *side = 1;
            }
        }
        for (int32_t* offset : {&type.basePosX, &type.basePosY}) {
            if (*offset < -ENTITY_BASEPOS_MAX || *offset > ENTITY_BASEPOS_MAX) {
                char text[512];
                std::snprintf(text, sizeof text,
                              "Type table %s: type %d has its picture %d pixels away; it counts as 0", path.c_str(), i,
                              *offset);
                KZLog::error(text, __LINE__, __FILE__);
                *offset = 0;
            }
        }
        type.canPutTileAndWalk = set.getBool(Key(i, "canPutTileAndWalk")) ? 1 : 0;
        // Unlike the image keys, a missing entityName gives an empty name.
        type.entityName = set.getStringDefault(Key(i, "entityName"), "");
    }
    return n;
}

const SEntityType* SEntityTypeData::getType(int32_t kind, int32_t typeId) const
{
    // The count check also covers a table refused at load, whose count is 0.
    if (kind < 0 || kind >= ENTITY_KIND_COUNT || typeId < 0 || typeId >= counts[kind] || !tables[kind])
        return nullptr;
    return &tables[kind][static_cast<size_t>(typeId)];
}

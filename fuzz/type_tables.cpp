// Entity type tables, the ground index and the constants: one of them
// replaced by the input, the tables read as the game's start-up reads them,
// and a fixed map with an entity of every kind loaded, drawn and played
// over them. Nothing may crash, the tables keep their own limits, and a map
// that no longer fits its types is refused whole.
//
// Input: byte 0 chooses the file (value % 11): 0 to 8 the type table of that
// entity kind, 9 the ground index, 10 the constants; the text follows.

#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "kzlib/KZRect.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/TMapChecker.h"

using namespace fuzzsupport;
using namespace fuzzworld;

namespace
{

bool SetUp()
{
    MakeFolder("types");
    PlatformServices::setPreferences(std::make_unique<MemoryPreferencesStore>());
    OpenScreen();
    MakeWorld();
    return true;
}

void CheckTables(const Tables& t)
{
    for (int32_t kind = 0; kind < ENTITY_KIND_COUNT; ++kind) {
        const int32_t count = t.types->counts[static_cast<size_t>(kind)];
        Check(count >= 0 && count <= ENTITY_TYPES_MAX);
        Check(!t.types->getType(kind, -1) && !t.types->getType(kind, count));
        for (int32_t i = 0; i < count; ++i) {
            const SEntityType* type = t.types->getType(kind, i);
            Check(type && type->id == i);
            Check(type->baseWidth <= ENTITY_FOOTPRINT_MAX && type->baseHeight <= ENTITY_FOOTPRINT_MAX);
        }
    }
    Check(t.ground->pageCount >= 0 && t.ground->pageCount <= GROUND_PAGES_MAX);
    for (int32_t id : {-1, 0, 26, 27, 9999, 10000, 10026, 59999, 60000, 10000000, INT32_MAX}) {
        const SGroundType* type = t.ground->getType(id);
        if (type)
            Check(type->id == id);
    }
}

// Drawn only over the fixed constants: layout numbers of any size are the
// shipped file's to get right.
void PlayMap(bool drawn)
{
    std::unique_ptr<PMapSprite> sprite;
    SMapState map;
    if (drawn) {
        sprite = std::make_unique<PMapSprite>(g_const->capWidth, g_const->capHeight, 0);
        map.setMapSprite(sprite.get());
    }
    const int32_t emptyWidth = map.mapIndexWidth;
    if (!map.loadMap("/res/maps/fixed.kzm")) {
        Check(map.mapIndexWidth == emptyWidth && map.getEntities().empty() && map.islands.empty());
        return;
    }
    const int32_t w = map.mapIndexWidth;
    const int32_t h = map.mapIndexHeight;
    for (int32_t x = -1; x <= w; ++x) {
        for (int32_t y = -1; y <= h; ++y) {
            map.canPutTileAndWalk(x, y);
            map.isOnOfflandDecor(x, y);
            for (int32_t kind = 0; kind < ENTITY_KIND_COUNT; kind += 4)
                map.canPlaceEntity(x, y, kind, (x + y) % TYPES_PER_KIND);
        }
    }
    for (const auto& entry : map.getEntities())
        SMapState::getEntityType(*entry.second);
    if (const SMapEntity* begin = map.getBeginEntity())
        map.moveTable->findPaths(begin->indexX, begin->indexY);
    map.fadeEntityAt(3, 4);
    map.unfadeEntityAt(3, 4);
    map.animateSbookies(0);
    map.popUpItem(6, 2, 5);
    map.placeBlockIsland(7, 5, ENTITY_DECOR, DECOR_SURVIVAL_BLOCK);
    // The check-point list names the segment for every world.
    map.loadSurvivalSegment(w / 2);
    map.scrollLeft(2);
    if (sprite) {
        sprite->redraw();
        sprite->scrollBy(30);
        sprite->updateTree(0.05f);
        sprite->drawTree(KZScreen::getBackBuffer(), nullptr);
    }
    for (int32_t x = -1; x <= w; x += 2)
        map.removeEntityAt(x, 3);

    TMapChecker checker;
    checker.checkMap("/res/maps/fixed.kzm", 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = SetUp();
    (void)ready;
    if (size < 1)
        return 0;
    ForgetLog();
    WriteDefaults();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int32_t choice = data[0] % 11;
    if (choice < ENTITY_KIND_COUNT)
        Write(TablePath(choice), text);
    else if (choice == 9)
        Write(GROUND_INDEX_PATH, text);
    else
        Write(CONSTANTS_PATH, text);

    {
        Tables tables;
        CheckTables(tables);
        PlayMap(choice != 10);
    }
    return 0;
}

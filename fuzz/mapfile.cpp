// Map files: arbitrary text loaded as a map and used as the survival
// segment; a map that loads is then grown, scrolled, searched and checked as
// the game and the map checker do. The same text also goes through the map
// source builder. Nothing may crash, and a refused map must leave the map
// loaded before it whole.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/TMapBuilder.h"
#include "runeplay/world/TMapChecker.h"

namespace
{

// g_folder ends in a slash, so Write joins paths that have no leading slash, while the game is
// handed paths such as "/res/maps/kept.kzm".
std::string g_folder;
std::unique_ptr<SConstants> g_constants;
std::unique_ptr<SEntityTypeData> g_types;
std::unique_ptr<SGroundTypeData> g_ground;
std::unique_ptr<SGlobalState> g_globals;

// Parent folders are made first so that nested paths exist, and truncation makes each write
// replace the file from the last input.
void Write(const std::string& relative, const std::string& bytes)
{
    const std::filesystem::path path = g_folder + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds the property lines of entity type i: four empty image resources, a base of w x h cells at
// 0,0, and the walk flag. For example, Type(4, 2, 1, 0) gives "4.baseWidth=2;", "4.baseHeight=1;"
// and "4.canPutTileAndWalk=0;".
std::string Type(int i, int w, int h, int walk)
{
    const std::string n = std::to_string(i) + ".";
    return n + "imageResource=;\n" + n + "imageResource2=;\n" + n + "imageResource3=;\n" + n + "imageResource4=;\n" +
           n + "baseWidth=" + std::to_string(w) + ";\n" + n + "baseHeight=" + std::to_string(h) + ";\n" + n +
           "basePosX=0;\n" + n + "basePosY=0;\n" + n + "canPutTileAndWalk=" + std::to_string(walk) + ";\n";
}

// The global pointers are cleared before the objects they point at are destroyed. g_globals goes
// before the type data it holds raw pointers to.
void TearDown()
{
    g_state = nullptr;
    g_const = nullptr;
    g_globals.reset();
    g_ground.reset();
    g_types.reset();
    g_constants.reset();
    std::filesystem::remove_all(g_folder);
}

// A resource folder with constants, every type table (types of 1 x 1 to
// 3 x 2 cells), six ground pages and a check-point list naming the fuzzed
// file as every world's segment.
bool SetUp()
{
    // mkdtemp fills in the XXXXXX of pattern in place; if it fails, the run aborts.
    std::string pattern = (std::filesystem::temp_directory_path() / "kzfuzz-map-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_folder = pattern + "/";
    ResourceFolder::set(g_folder);
    PlatformServices::setPreferences(std::make_unique<MemoryPreferencesStore>());
    Write("res/const/constants.kzc", "capWidth=12;\ncapHeight=6;\nblockWidth=26;\nblockHeight=22;\ntileHeight=26;\n"
                                     "drawOffset=4;\nfadeAlpha=160;\nfullAlpha=255;\nwordBarCount=5;\n"
                                     "surCheckPointLength=4;\n");
    // Every entity kind gets the same 14 types. Type i is 1+i%3 wide and 1+i%2 tall, and walkable
    // when i is odd; type 5, for instance, is 3 x 2 and walkable.
    for (int kind = 0; kind < ENTITY_KIND_COUNT; ++kind) {
        std::string table = "idCount=14;\n";
        for (int i = 0; i < 14; ++i)
            table += Type(i, 1 + i % 3, 1 + i % 2, i % 2);
        // substr(1) drops the first character of the type file path so that it joins g_folder.
        const std::string path = SEntityTypeData::getTypeFile(kind);
        Write(path.substr(1), table);
    }
    std::string index = "idCount=6;\n";
    std::string checkPoints;
    // Six ground pages, each with a check-point list of total 1 named fuzz, so every world's only
    // segment is the fuzzed map.
    for (int p = 0; p < 6; ++p) {
        index += std::to_string(p) + ".image=page;\n";
        checkPoints += std::to_string(p) + ".total=1;\n" + std::to_string(p) + ".0.name=fuzz;\n";
    }
    Write("res/types/groundTypeIndex.kzd", index);
    Write("res/const/checkPoint.kzc", checkPoints);
    // All the files are written before any of these objects is made.
    g_constants = std::make_unique<SConstants>();
    g_const = g_constants.get();
    // g_globals only borrows the type data; g_state is published after both pointers are set.
    g_globals = std::make_unique<SGlobalState>(SGlobalState::Empty{});
    g_types = std::make_unique<SEntityTypeData>();
    g_ground = std::make_unique<SGroundTypeData>();
    g_globals->entityTypeData = g_types.get();
    g_globals->groundTypeData = g_ground.get();
    g_state = g_globals.get();
    std::atexit(TearDown);
    return true;
}

// A small sound map loaded first, which a refused file must leave alone.
const char* const KEPT_MAP = "mapIndexWidth=1;\nmapIndexHeight=1;\nislandCount=0;\nmapObjectiveType=0;\n"
                             "mapWorldType=0;\nbgName=;\nmapCell.0.0.groundTypeId=-1;\nmapCell.0.0.islandId=-1;\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = SetUp();
    (void)ready;
    // The size-based constructor keeps any NUL bytes in the input.
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The builder sees the same text on its own, before and apart from any map loading.
    TMapBuilder builder;
    builder.build(text, "fuzz.map");

    // Both files are rewritten for each input. The 1 x 1 kept map is loaded first so that a
    // refused fuzz map can be checked against it.
    Write("res/maps/kept.kzm", KEPT_MAP);
    Write("res/maps/fuzz.kzm", text);
    SMapState map;
    if (!map.loadMap("/res/maps/kept.kzm"))
        std::abort();
    // A refused load must leave the kept map as it was: 1 x 1, with no entities and no islands.
    if (!map.loadMap("/res/maps/fuzz.kzm")) {
        if (map.mapIndexWidth != 1 || map.mapIndexHeight != 1 || !map.getEntities().empty() || !map.islands.empty())
            std::abort();
        return 0;
    }
    const int32_t w = map.mapIndexWidth;
    const int32_t h = map.mapIndexHeight;
    // Probing starts at -1, so the cells before the map are always asked. The last column reaches
    // w only when w+1 is a multiple of 3; for w=5 it runs -1, 2, 5.
    for (int32_t x = -1; x <= w; x += 3) {
        for (int32_t y = -1; y <= h; y += 2) {
            map.canPutTileAndWalk(x, y);
            map.isOnOfflandDecor(x, y);
            map.fadeEntityAt(x, y);
            map.unfadeEntityAt(x, y);
            // Copies are made because findApproachCell takes its coordinates by reference.
            int32_t ax = x, ay = y;
            map.findApproachCell(ax, ay);
        }
    }
    map.animateSbookies(0);
    map.getScrollLimitColumn();
    if (const SMapEntity* begin = map.getBeginEntity())
        map.moveTable->findPaths(begin->indexX, begin->indexY);
    map.moveTable->getPathLength(0, 0);
    map.loadSurvivalSegment(3);
    // The item kind runs from 1 to 11; size 25 gives 1+25%11 = 4.
    map.popUpItem(w / 2, h / 2, 1 + static_cast<int32_t>(size % 11));
    map.placeBlockIsland(w - 1, h - 1, ENTITY_DECOR, DECOR_SURVIVAL_BLOCK);
    // The scroll is 1 to 3 columns, from size%3.
    map.scrollLeft(1 + static_cast<int32_t>(size % 3));
    map.moveTable->scrollLeft(1);
    for (const auto& island : map.islands)
        map.getIslandFirstColumn(island->islandId);
    // The entity removed is the one under the first key.
    if (!map.getEntities().empty())
        map.removeEntity(map.getEntities().begin()->first);

    TMapChecker checker;
    // The second argument is 0 or 1, from the parity of size.
    checker.checkMap("/res/maps/fuzz.kzm", static_cast<int32_t>(size % 2));
    return 0;
}

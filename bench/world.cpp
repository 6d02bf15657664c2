// Cost of the island map next to the 10 ms frame budget: loading a large map
// (200 x 16 cells, 33 islands, about 430 entities) with its map sprite, as a
// game does once at its start; one full path search over it, as each walk
// command does; and the map checker's proof that the map can be played. The
// plain read of the map file's text is measured beside the load.
// Drawing goes to the in-memory back end.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "platform/backend/NullGLWindow.h"
#include "platform/backend/PngEncode.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/TMapBuilder.h"
#include "runeplay/world/TMapChecker.h"

namespace
{

namespace fs = std::filesystem;

constexpr double FRAME_BUDGET_MS = 10.0;
constexpr int32_t MAP_WIDTH = 200;
constexpr int32_t MAP_HEIGHT = 16;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void WriteAnim(const fs::path& base, int32_t width, int32_t height, uint32_t rgb)
{
    WriteFile(base.string() + ".kad", "fileType=png;\n");
    std::vector<uint32_t> words(static_cast<size_t>(width) * height, (rgb << 8) | 0xFF);
    std::vector<uint8_t> png;
    EncodePng(words.data(), width, height, png);
    WriteFile(base.string() + ".png", std::string(png.begin(), png.end()));
}

std::string Type(int i, const std::string& image, int w, int h, int walk)
{
    const std::string n = std::to_string(i) + ".";
    return n + "imageResource=" + image + ";\n" + n + "imageResource2=;\n" + n + "imageResource3=;\n" + n +
           "imageResource4=;\n" + n + "baseWidth=" + std::to_string(w) + ";\n" + n + "baseHeight=" + std::to_string(h) +
           ";\n" + n + "basePosX=0;\n" + n + "basePosY=0;\n" + n + "canPutTileAndWalk=" + std::to_string(walk) + ";\n";
}

// 33 islands of 4 x 8 cells every 6 columns (two water columns between
// them), each the goal island of a 2 x 2 gate, chest or pet, with a tree and
// a decoration; items float in the gaps and along the top and bottom rows.
std::string LargeSource()
{
    std::vector<std::string> grid(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    std::vector<std::string> marks(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg";
    const std::string goals = "0123456789ABCDEFGHIJKLMNOPQRSTUVW";
    std::string lines;
    for (size_t k = 0; k < letters.size(); ++k) {
        const int32_t left = 1 + static_cast<int32_t>(k) * 6;
        for (int32_t y = 4; y < 12; ++y)
            for (int32_t x = left; x < left + 4; ++x)
                grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = letters[k];
        const char* kind = k == 0 ? "begin" : k + 1 == letters.size() ? "end" : k % 2 ? "treasure" : "pet";
        lines += std::string("island ") + letters[k] + " goal=" + goals[k] + "\n";
        lines += std::string("entity ") + goals[k] + " " + kind + " 1 at=" + std::to_string(left + 3) + ",10\n";
        marks[6][static_cast<size_t>(left + 1)] = 't';
        marks[7][static_cast<size_t>(left + 3)] = 'd';
        for (int32_t y : {1, 5, 9, 14})
            marks[static_cast<size_t>(y)][static_cast<size_t>(left + 4 + (y % 2))] = 'i';
    }
    for (int32_t x = 0; x < MAP_WIDTH; x += 2) {
        marks[0][static_cast<size_t>(x)] = 'i';
        marks[15][static_cast<size_t>(x)] = 'i';
    }
    std::string source = "world earth\nobjective exit\ngrid\n";
    for (const std::string& row : grid)
        source += row + "\n";
    source += "end\nmarks\n";
    for (const std::string& row : marks)
        source += row + "\n";
    return source + "end\n" + lines +
           "entity t decor 2\nentity d decor 4\nentity i item coin\nentity s decor start at=5,2\n";
}

// A resource folder with the game's layout constants, type tables, ground
// pages and pictures, and the large map built from its source.
class World
{
  public:
    World()
    {
        m_root = fs::temp_directory_path() / ("kz-bench-world-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        WriteFile(m_root / "error.log", "");
        WriteFile(m_root / "res/const/constants.kzc",
                  "capWidth=18;\ncapHeight=16;\nblockWidth=26;\nblockHeight=22;\ntileHeight=26;\ndrawOffset=4;\n"
                  "mapPosX=140;\nmapPosY=88;\nfadeAlpha=160;\nfullAlpha=255;\nwordBarCount=10;\n"
                  "surCheckPointLength=12;\n");
        std::string decor = "idCount=5;\n" + Type(0, "", 1, 1, 1) + Type(1, "thing", 1, 1, 0) +
                            Type(2, "tree", 2, 2, 0) + Type(3, "thing", 1, 1, 1) + Type(4, "thing", 1, 1, 1);
        WriteFile(m_root / "res/types/decorTypes.kzd", decor);
        std::string items = "idCount=12;\n";
        for (int i = 0; i < 12; ++i)
            items += Type(i, "thing", 1, 1, 1);
        WriteFile(m_root / "res/types/olItemTypes.kzd", items);
        for (const char* file : {"entityBeginTypes", "entityEndTypes", "entityTreasureChestTypes",
                                 "entityOrbChestTypes", "entityPetTypes", "entityFreeIsland", "entityOfflandDecor"})
            WriteFile(m_root / "res/types" / (std::string(file) + ".kzd"),
                      "idCount=2;\n" + Type(0, "", 1, 1, 1) + Type(1, "thing", 2, 2, 0));
        WriteFile(m_root / "res/types/groundTypeIndex.kzd", "idCount=1;\n0.image=groundPage;\n");
        WriteAnim(m_root / "res/anim/thing", 26, 30, 0xC08040);
        WriteAnim(m_root / "res/anim/tree", 52, 60, 0x208020);
        WriteAnim(m_root / "res/anim/groundPage", 78, 234, 0x60A040);

        PlatformServices::setPreferences(std::make_unique<MemoryPreferencesStore>());
        ResourceFolder::set(m_root.string() + "/");
        KZSingleton<KZFS>::destroyInstance();
        KZSingleton<KZFS>::getInstance();
        KZScreen::init(0, 0);
        m_screen = KZScreen::enterWindowed(&m_window, 640, 480, 16) && KZDirtyTiles::create(20, 15);

        m_constants = std::make_unique<SConstants>();
        g_const = m_constants.get();
        m_types = std::make_unique<SEntityTypeData>();
        m_ground = std::make_unique<SGroundTypeData>();
        m_state.entityTypeData = m_types.get();
        m_state.groundTypeData = m_ground.get();
        g_state = &m_state;

        TMapBuilder builder;
        m_built = builder.build(LargeSource(), "large.map");
        m_error = m_built ? std::string() : builder.errors().front();
        WriteFile(m_root / "res/maps/large.kzm", builder.output());
    }
    ~World()
    {
        g_state = nullptr;
        g_const = nullptr;
        m_ground.reset();
        KZAnimDataMgr::destroyInstance();
        KZDirtyTiles::destroy();
        KZScreen::shutdown();
        KZSingleton<KZFS>::destroyInstance();
        ResourceFolder::reset();
        fs::remove_all(m_root);
    }

    // Empty when the world is ready.
    std::string problem() const
    {
        if (!m_screen)
            return "no screen";
        return m_built ? std::string() : m_error;
    }

  private:
    fs::path m_root;
    NullGLWindow m_window;
    bool m_screen = false;
    bool m_built = false;
    std::string m_error;
    std::unique_ptr<SConstants> m_constants;
    std::unique_ptr<SEntityTypeData> m_types;
    std::unique_ptr<SGroundTypeData> m_ground;
    SGlobalState m_state{SGlobalState::Empty{}};
};

const char* const LARGE_MAP = "/res/maps/large.kzm";

void ReportBudget(benchmark::State& state)
{
    state.counters["budget_us"] = FRAME_BUDGET_MS * 1000.0;
}

// A map sprite where the game puts it, with the map loaded into it.
struct LoadedMap {
    LoadedMap()
    {
        sprite.setRect(140, 84, 18 * 26, 16 * 22 + 4);
        sprite.show();
        map.setMapSprite(&sprite);
        loaded = map.loadMap(LARGE_MAP);
    }
    PMapSprite sprite{18, 16, 0};
    SMapState map;
    bool loaded = false;
};

void BM_LoadLargeMap(benchmark::State& state)
{
    World world;
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    for (auto _ : state) {
        LoadedMap loaded;
        if (!loaded.loaded) {
            state.SkipWithError("the large map did not load");
            return;
        }
        benchmark::DoNotOptimize(loaded.map.getEntities().size());
    }
    ReportBudget(state);
}

// The peer of the load: only reading the map file's text into a property
// set, which every load starts with.
void BM_ReadLargeMapFile(benchmark::State& state)
{
    World world;
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    for (auto _ : state) {
        KZPropertySet set;
        set.load(LARGE_MAP, "");
        benchmark::DoNotOptimize(set.hasProperty("mapIndexWidth"));
    }
    ReportBudget(state);
}

void BM_FindPathsLargeMap(benchmark::State& state)
{
    World world;
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    LoadedMap loaded;
    SMapState& map = loaded.map;
    // Words along row 3 join every island: the search covers the whole map,
    // from the last island back to the begin gate.
    for (int32_t x = 0; x < MAP_WIDTH; ++x)
        map.moveTable->markWalkable(x, 3);
    int32_t bx = map.getBeginEntity()->indexX, by = map.getBeginEntity()->indexY;
    map.findApproachCell(bx, by);
    int32_t ex = map.getEndEntity()->indexX, ey = map.getEndEntity()->indexY;
    map.findApproachCell(ex, ey);
    for (auto _ : state) {
        map.moveTable->findPaths(bx, by);
        benchmark::DoNotOptimize(map.moveTable->getCode(ex, ey));
    }
    const int32_t length = map.moveTable->getPathLength(ex, ey);
    if (length == 0)
        state.SkipWithError("the end gate is not reached");
    state.counters["path_steps"] = length;
    ReportBudget(state);
}

void BM_CheckLargeMap(benchmark::State& state)
{
    World world;
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    for (auto _ : state) {
        TMapChecker checker;
        if (!checker.checkMap(LARGE_MAP, 0)) {
            state.SkipWithError(checker.problems().front().c_str());
            return;
        }
    }
    ReportBudget(state);
}

} // namespace

BENCHMARK(BM_LoadLargeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargeMapFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPathsLargeMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckLargeMap)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}

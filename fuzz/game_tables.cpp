// The numbered tables of the game: the map lists, the check-point list, the
// survival item table, the pets' item bonuses, the adventure start items and
// the hero's idle configuration.
// Each is replaced by the input and used as the game uses it: map numbers
// turned into map files and loaded, segments chosen and copied into a map,
// items picked and scattered over a stretch of map, bonuses and start items
// counted for a player, the hero left to idle. Nothing may crash or hang, a
// map path stays a map file, and the counts stay within their limits.
//
// Input: byte 0 chooses the file (value % 6): 0 "mapMgr.kzc",
// 1 "checkPoint.kzc", 2 "itemMgr.kzc", 3 "unlockPet.kzc", 4 "advItem.kzc",
// 5 "playerConfig.kzc"; the text follows.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "kzlib/KZSprite.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ScriptedAlertService.h"
#include "runeplay/core/SItemMgr.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/world/SGameMapMgr.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SPlayerControlAction.h"

using namespace fuzzsupport;
using namespace fuzzworld;

namespace
{

constexpr const char* FILES[] = {"res/const/mapMgr.kzc",    CHECK_POINTS_PATH,       "res/const/itemMgr.kzc",
                                 "res/const/unlockPet.kzc", "res/const/advItem.kzc", "res/const/playerConfig.kzc"};
constexpr int32_t FILE_COUNT = 6;
// More than any table's counts and levels.
constexpr int32_t COUNT_LIMIT = 1000;

MemoryPreferencesStore* g_store = nullptr;

bool SetUp()
{
    MakeFolder("tables");
    auto store = std::make_unique<MemoryPreferencesStore>();
    g_store = store.get();
    PlatformServices::setPreferences(std::move(store));
    PlatformServices::setAlerts(std::make_unique<ScriptedAlertService>());
    MakeWorld();
    return true;
}

bool IsMapPath(const std::string& path)
{
    const std::string head = "/res/maps/";
    const std::string tail = ".kzm";
    return path.size() >= head.size() + tail.size() && path.compare(0, head.size(), head) == 0 &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

void MapLists()
{
    SGameMapMgr maps;
    for (int32_t map = -1; map <= 49; ++map) {
        const std::string adventure = maps.getAdventureMapPath(map);
        Check(adventure.empty() || IsMapPath(adventure));
    }
    for (int32_t theme = -1; theme <= 6; ++theme) {
        const std::string survival = maps.getSurvivalMapPath(theme);
        Check(survival.empty() || IsMapPath(survival));
    }
    // The first map of each mode is loaded as a game would.
    for (const std::string& path : {maps.getAdventureMapPath(0), maps.getSurvivalMapPath(0)}) {
        if (path.empty())
            continue;
        SMapState map;
        if (map.loadMap(path))
            map.loadSurvivalSegment(map.mapIndexWidth / 2);
    }
}

void CheckPoints()
{
    for (int32_t world = -1; world <= GROUND_PAGES; ++world) {
        const int32_t count = SMapState::getSegmentCount(world);
        Check(count >= 0);
    }
    SMapState map;
    Check(map.loadMap("/res/maps/fixed.kzm"));
    const int32_t world = map.mapWorldType;
    map.loadSurvivalSegment(2);
    const int32_t count = SMapState::getSegmentCount(world);
    for (int32_t index = -1; index <= std::min(count, 8); ++index) {
        if (map.selectSegment(world, index)) {
            const int32_t width = map.getSegmentWidth();
            Check(width >= 0);
            map.loadSurvivalSegment(map.mapIndexWidth - width);
            map.scrollLeft(1);
        }
    }
    map.selectSegment(world + 1, 0);
    map.loadSurvivalSegment(1);
}

void Items()
{
    SItemMgr items;
    for (int32_t level = -1; level <= 12; ++level) {
        const int32_t clamped = items.clampLevel(level);
        Check(clamped >= 0);
        for (int32_t kind = -1; kind <= SItemMgr::POP_KIND_COUNT; ++kind) {
            const int32_t count = items.getLevelItemCount(level, kind);
            Check(count >= 0 && count <= SItemMgr::MAX_WEIGHT);
        }
        for (int32_t mode = 0; mode < 2; ++mode) {
            const int32_t kind = items.pickPopItem(mode, level);
            Check(kind >= -1 && kind < SItemMgr::POP_KIND_COUNT);
        }
    }
    // A stretch of 8 columns: a cell takes one thing.
    constexpr int32_t FIRST = 4, END = 12, ROWS = 16;
    std::array<std::array<bool, ROWS>, END> taken{};
    auto free = [&taken](int32_t x, int32_t y) {
        Check(x >= FIRST && x < END && y >= 0 && y < ROWS);
        return !taken[static_cast<size_t>(x)][static_cast<size_t>(y)];
    };
    auto take = [&taken, &free](int32_t x, int32_t y) {
        if (!free(x, y))
            return false;
        taken[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
        return true;
    };
    SItemMgr::Placement place;
    place.canPlaceEntity = [&free](int32_t x, int32_t y, int32_t, int32_t) { return free(x, y); };
    place.popUpItem = [&take](int32_t x, int32_t y, int32_t kind) {
        Check(kind >= 0 && kind <= SItemMgr::KIND_SBOOKY);
        return take(x, y);
    };
    place.placeBlockIsland = [&take](int32_t x, int32_t y, int32_t, int32_t) { return take(x, y); };
    place.isItemUnlocked = [](int32_t item) { return item % 2 == 0; };
    for (int32_t level : {0, 3, 50})
        items.placeLevelItems(FIRST, END, level, place);
}

void PlayerBonuses()
{
    for (const auto& entry : g_store->values())
        g_store->remove(entry.first);
    SProfileMgr profiles;
    Check(profiles.createProfile("Ada"));
    SPlayerProfile* player = profiles.getCurrentProfile();
    Check(player != nullptr);
    for (int32_t world = 0; world < PROFILE_WORLDS; world += 2)
        player->setPetUnlock(world, 1);
    for (int32_t kind = 0; kind < PROFILE_ITEM_KINDS; ++kind)
        player->setAdvUnlockId(kind, 1);
    profiles.refreshPetUnlocks();
    for (int32_t bonus : player->getPetUnlockInfo()->itemBonus)
        Check(bonus >= 0 && bonus <= COUNT_LIMIT * PROFILE_WORLDS);
    for (int32_t world = -1; world <= PROFILE_WORLDS; ++world) {
        for (int32_t bonus : profiles.getPetUnlockInfo(world).itemBonus)
            Check(bonus >= 0 && bonus <= COUNT_LIMIT);
    }
    for (int32_t map = -1; map <= PROFILE_ADV_MAPS; ++map) {
        for (int32_t kind = -1; kind <= PROFILE_ITEM_KINDS; ++kind) {
            const int32_t count = profiles.getAdvItemCount(map, kind);
            Check(count >= 0 && count <= COUNT_LIMIT);
        }
    }
}

// The hero's idle life for half a minute of frames, between actions.
void HeroConfig()
{
    SPlayerControlAction::resetIdleCountdowns();
    KZSprite root;
    root.show();
    PPlayerSprite* hero = root.addChild(std::make_unique<PPlayerSprite>(KZRect{0, 0, 640, 480}), 0);
    hero->setCell(3, 2, 0);
    hero->show();
    SPlayerControlAction action(hero);
    for (int32_t key = -1; key <= PLAYERCONFIG_COUNT; ++key)
        action.getConfig(key);
    const std::array<void (SPlayerControlAction::*)(), 8> actions = {
        &SPlayerControlAction::walkLeft,   &SPlayerControlAction::walkDown, &SPlayerControlAction::beginWarp,
        &SPlayerControlAction::finishWarp, &SPlayerControlAction::admire,   &SPlayerControlAction::critical,
        &SPlayerControlAction::turnToIdle, &SPlayerControlAction::startIdle};
    for (int32_t frame = 0; frame < 900; ++frame) {
        if (frame % 60 == 0)
            (action.*actions[static_cast<size_t>(frame / 60) % actions.size()])();
        root.updateTree(1.0f / 30.0f);
        action.doAction(1.0f / 30.0f);
    }
    root.killChildren();
    root.updateTree(0.0f);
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
    for (const char* file : FILES)
        if (file != CHECK_POINTS_PATH)
            Remove(file);
    const int32_t choice = data[0] % FILE_COUNT;
    Write(FILES[choice], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    Tables tables;
    switch (choice) {
    case 0:
        MapLists();
        break;
    case 1:
        CheckPoints();
        break;
    case 2:
        Items();
        break;
    case 3:
    case 4:
        PlayerBonuses();
        break;
    default:
        HeroConfig();
        break;
    }
    return 0;
}

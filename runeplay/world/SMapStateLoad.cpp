// Loading a map file, and the survival operations that grow and shift it.
#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPotOfPetSprite.h"
#include "runeplay/world/SBgState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SMapStatePrivate.h"

namespace
{

// The property list that loadMap, selectSegment and getSegmentCount read: "W.total" gives the
// segment count of world W, and "W.I.name" names segment I's map file under /res/maps/.
constexpr const char* CHECK_POINT_LIST = "/res/const/checkPoint.kzc";
// Errors listed for one refused file; the rest are counted.
constexpr size_t LOAD_ERRORS_SHOWN = 12;
// Tip ids passed to tipPending. The first is raised when a decor of the tip-marker type is loaded,
// the second for a free island of type id 1, and the third for a block island while that tip is
// unread.
constexpr int32_t TIP_DECOR = 41;
constexpr int32_t TIP_FREE_ISLAND = 38;
constexpr int32_t TIP_BLOCK_ISLAND = 13;
// Most segments a world's list is taken to have.
constexpr int32_t SEGMENTS_MAX = 1000;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 512-byte buffer; vsnprintf cuts longer output at 511 characters rather than
// writing past the buffer.
std::string Format(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Key of one cell field in a map or segment file, e.g. (3, 7, "islandId") gives
// "mapCell.3.7.islandId".
std::string CellKey(int32_t x, int32_t y, const char* field)
{
    return Format("mapCell.%d.%d.%s", x, y, field);
}

// Rows that survival growth and scrolling touch. With no constants loaded this is 0, and those
// operations then change no rows.
int32_t CapHeight()
{
    return g_const ? g_const->capHeight : 0;
}

// Pixel width of one column, used by scrollLeft to shift sprites. With no constants loaded it is
// 0, and sprites stay put.
int32_t BlockWidth()
{
    return g_const ? g_const->blockWidth : 0;
}

// One entity record as read. A required key that is missing or malformed leaves -1 here, and the
// problem list records it.
struct StagedEntity {
    int32_t id = -1;
    int32_t kind = 0;
    int32_t typeId = -1;
    int32_t x = -1;
    int32_t y = -1;
};

// A map file read and checked whole before the map state takes it over.
struct StagedMap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t islandCount = 0;
    int32_t objective = 0;
    int32_t world = 0;
    // Flat and column by column: cell (x, y) sits at x * height + y, so in a 3 x 4 map cell (2, 1)
    // is at 9.
    std::vector<SMapCell> cells; // column by column
    std::vector<StagedEntity> entities;
    std::vector<SMapIsland> islands;
    int32_t nextEntityId = 0;
    std::string bgName;
    // Optional in the file; 0 when absent.
    int32_t groundSize = 0;
};

// Reads integer and string keys, adding one "Map file PATH ..." line to the shared problem list
// for each missing key or bad number. Reads go on after a problem, so one load can report several
// faults; callers check failed() between stages.
class MapReader
{
  public:
    MapReader(const KZPropertySet& set, const std::string& path, std::vector<std::string>& problems)
        : m_set(set), m_path(path), m_problems(problems)
    {
    }

    // Gives -1 when the key is missing or is no whole number; either case adds a problem.
    int32_t required(const std::string& key)
    {
        int32_t value = -1;
        read(key, &value, true);
        return value;
    }
    // Gives the fallback when the key is missing. A present but malformed value still adds a
    // problem and also gives the fallback.
    int32_t optional(const std::string& key, int32_t fallback)
    {
        int32_t value = fallback;
        read(key, &value, false);
        return value;
    }
    // Gives an empty string and adds a problem when the key is missing. A key whose value is empty
    // is returned as it is, without a problem.
    std::string requiredString(const std::string& key)
    {
        const std::string text = m_set.getStringDefault(key, ABSENT);
        if (text == ABSENT) {
            problem("lacks the key \"" + key + "\"");
            return {};
        }
        return text;
    }
    std::string optionalString(const std::string& key) { return m_set.getStringDefault(key, ""); }
    void problem(const std::string& text) { m_problems.push_back("Map file " + m_path + " " + text); }
    // True once the shared list holds any problem, whichever reader or stage added it.
    bool failed() const { return !m_problems.empty(); }

  private:
    // No value holds a line feed: it marks a key the file lacks.
    static constexpr const char* ABSENT = "\n";

    // One look-up per key, which a map of some thousand cells makes many of.
    void read(const std::string& key, int32_t* value, bool required)
    {
        // The ABSENT default tells a missing key apart from a key whose value is empty.
        const std::string text = m_set.getStringDefault(key, ABSENT);
        if (text == ABSENT) {
            if (required)
                problem("lacks the key \"" + key + "\"");
            return;
        }
        // After trimming, from_chars must consume the whole text. " 12 " gives 12, while "12a",
        // "1.5" and "" are refused. A number beyond int32 range sets ec and is refused too.
        const std::string number = KZPropertySet::trimSpaces(text);
        int32_t parsed = 0;
        const char* end = number.data() + number.size();
        const auto result = std::from_chars(number.data(), end, parsed);
        if (number.empty() || result.ec != std::errc() || result.ptr != end) {
            problem("has no whole number for \"" + key + "\"");
            return;
        }
        *value = parsed;
    }

    // These are references: the reader must not outlive the set, path and list it reads into.
    // StageMap's local reader does not.
    const KZPropertySet& m_set;
    const std::string& m_path;
    std::vector<std::string>& m_problems;
};

// -1 means no ground. Any other id is page * 10000 + slot, with the slot below
// GROUND_SLOTS_PER_PAGE, so 20003 is page 2, slot 3. The page bound is checked only once ground
// type data exists; before that, any page passes.
bool ValidGround(int32_t id)
{
    if (id == -1)
        return true;
    if (id < 0 || id % 10000 >= GROUND_SLOTS_PER_PAGE)
        return false;
    // Pages are known once the ground types are loaded.
    return !g_state || !g_state->groundTypeData || id / 10000 < g_state->groundTypeData->pageCount;
}

// Works in stages: header keys, then grid limits and header ranges, then entities, cells and
// islands. It returns false at the first stage that leaves problems, or as soon as more than
// LOAD_ERRORS_SHOWN are listed. On failure the staged map may be half filled; loadMap discards it.
bool StageMap(const KZPropertySet& set, const std::string& path, StagedMap& map, std::vector<std::string>& problems)
{
    MapReader in(set, path, problems);
    map.width = in.required("mapIndexWidth");
    map.height = in.required("mapIndexHeight");
    map.islandCount = in.required("islandCount");
    map.objective = in.required("mapObjectiveType");
    map.world = in.required("mapWorldType");
    map.bgName = in.requiredString("bgName");
    map.groundSize = in.optional("groundSize", 0);
    // Stops here so the size tests below never work on the -1 a missing key leaves.
    if (in.failed())
        return false;
    // Each axis is bounded before the product is taken, so width * height stays within 4096 * 256
    // and cannot overflow. For example, 2048 x 200 passes both axis limits but has 409600 cells,
    // more than MAP_MAX_CELLS, and is refused.
    if (map.width < 1 || map.width > MAP_MAX_WIDTH || map.height < 1 || map.height > MAP_MAX_HEIGHT ||
        map.width * map.height > MAP_MAX_CELLS) {
        in.problem(Format("has a grid of %d x %d cells (at most %d x %d, %d cells)", map.width, map.height,
                          MAP_MAX_WIDTH, MAP_MAX_HEIGHT, MAP_MAX_CELLS));
        return false;
    }
    // At most one island per cell.
    if (map.islandCount < 0 || map.islandCount > map.width * map.height)
        in.problem(Format("has islandCount %d", map.islandCount));
    if (map.objective != MAP_OBJ_EXIT && map.objective != MAP_OBJ_KEYWORD)
        in.problem(Format("has mapObjectiveType %d (0 or 1)", map.objective));
    if (map.world < 0 || map.world > 5)
        in.problem(Format("has mapWorldType %d (0 to 5)", map.world));
    if (in.failed())
        return false;

    // Entities first: the cells name them.
    const int32_t entityCount = in.optional("entityCount", 0);
    if (entityCount < 0 || entityCount > MAP_MAX_ENTITIES) {
        in.problem(Format("has entityCount %d (0 to %d)", entityCount, MAP_MAX_ENTITIES));
        return false;
    }
    // Not checked here: loadMap raises it above the highest entity id.
    map.nextEntityId = in.optional("entityNextEntityId", 0);
    // Ids seen so far. The cell and island checks below use them to test references, which is why
    // entities are staged first.
    std::set<int32_t> ids;
    const SEntityTypeData* types = g_state ? g_state->entityTypeData : nullptr;
    // Without type tables the per-entity type check is skipped, but this problem alone makes the
    // load fail.
    if (entityCount > 0 && !types)
        in.problem("cannot be checked: there are no entity type tables");
    for (int32_t i = 0; i < entityCount; ++i) {
        StagedEntity e;
        e.id = in.required(Format("entity.%d.id", i));
        e.kind = in.required(Format("entity.%d.entityType", i));
        e.typeId = in.required(Format("entity.%d.typeId", i));
        e.x = in.required(Format("entity.%d.indexX", i));
        e.y = in.required(Format("entity.%d.indexY", i));
        // A negative id is not entered in the set; a duplicate id is reported and not entered
        // again.
        if (e.id < 0)
            in.problem(Format("has entity %d with id %d", i, e.id));
        else if (!ids.insert(e.id).second)
            in.problem(Format("has entity id %d twice", e.id));
        // The type id is checked only for a kind in range, since the table look-up needs a valid
        // kind.
        if (e.kind < 0 || e.kind >= ENTITY_KIND_COUNT)
            in.problem(Format("has entity %d of kind %d (0 to 8)", e.id, e.kind));
        else if (types && !types->getType(e.kind, e.typeId))
            in.problem(
                Format("has entity %d of kind %d with type id %d, which its table lacks", e.id, e.kind, e.typeId));
        // Only the anchor cell must lie inside the map; the footprint is not checked here.
        if (e.x < 0 || e.x >= map.width || e.y < 0 || e.y >= map.height)
            in.problem(Format("has entity %d at (%d, %d), outside the map", e.id, e.x, e.y));
        map.entities.push_back(e);
        // Stops once more than LOAD_ERRORS_SHOWN problems are listed. loadMap shows 12 of them and
        // counts the rest.
        if (problems.size() > LOAD_ERRORS_SHOWN)
            return false;
    }

    // The earlier cell limit keeps this size small.
    map.cells.resize(static_cast<size_t>(map.width) * map.height);
    for (int32_t x = 0; x < map.width; ++x) {
        for (int32_t y = 0; y < map.height; ++y) {
            SMapCell& c = map.cells[static_cast<size_t>(x) * map.height + y];
            c.groundTypeId = in.required(CellKey(x, y, "groundTypeId"));
            c.islandId = in.required(CellKey(x, y, "islandId"));
            c.baseForEntityId = in.optional(CellKey(x, y, "baseForEntityId"), -1);
            c.handleForEntityId = in.optional(CellKey(x, y, "handleForEntityId"), -1);
            if (!ValidGround(c.groundTypeId))
                in.problem(Format("has ground id %d at (%d, %d)", c.groundTypeId, x, y));
            // -1 means the cell belongs to no island.
            if (c.islandId < -1 || c.islandId >= map.islandCount)
                in.problem(Format("has island id %d at (%d, %d) (islandCount %d)", c.islandId, x, y, map.islandCount));
            // Both references must name an entity staged above.
            if (c.baseForEntityId != -1 && !ids.count(c.baseForEntityId))
                in.problem(Format("names entity %d at (%d, %d), which it lacks", c.baseForEntityId, x, y));
            if (c.handleForEntityId != -1 && !ids.count(c.handleForEntityId))
                in.problem(Format("names entity %d at (%d, %d), which it lacks", c.handleForEntityId, x, y));
            if (problems.size() > LOAD_ERRORS_SHOWN)
                return false;
        }
    }

    // There are islandCount records, each with an id in 0..islandCount-1. Once duplicates are
    // refused, every id appears exactly once.
    std::set<int32_t> islandIds;
    for (int32_t i = 0; i < map.islandCount; ++i) {
        SMapIsland island;
        island.islandId = in.required(Format("island.%d.islandId", i));
        island.orbCount = in.optional(Format("island.%d.orbCount", i), 0);
        island.actionEntityId = in.optional(Format("island.%d.actionEntityId", i), -1);
        // Four item-count slots per island, each defaulting to 0; a minimum is not checked against
        // its maximum.
        for (int32_t k = 0; k < 4; ++k) {
            island.minItemCount[k] = in.optional(Format("island.%d.minItemCount.%d", i, k), 0);
            island.maxItemCount[k] = in.optional(Format("island.%d.maxItemCount.%d", i, k), 0);
        }
        island.converFile1 = in.optionalString(Format("island.%d.converFile1", i));
        island.converFile2 = in.optionalString(Format("island.%d.converFile2", i));
        if (island.islandId < 0 || island.islandId >= map.islandCount)
            in.problem(Format("has island record %d with id %d (0 to %d)", i, island.islandId, map.islandCount - 1));
        else if (!islandIds.insert(island.islandId).second)
            in.problem(Format("has island id %d twice", island.islandId));
        if (island.actionEntityId != -1 && !ids.count(island.actionEntityId))
            in.problem(
                Format("gives island %d the goal entity %d, which it lacks", island.islandId, island.actionEntityId));
        if (island.orbCount < 0)
            in.problem(Format("gives island %d %d orbs", island.islandId, island.orbCount));
        map.islands.push_back(island);
        if (problems.size() > LOAD_ERRORS_SHOWN)
            return false;
    }
    // Catches problems from the island loop that stayed under the cut-off.
    return !in.failed();
}

} // namespace

const std::vector<std::string>& SMapState::getLoadErrors() const
{
    return pm->loadErrors;
}

// Stages and checks the whole file into a local StagedMap first. Only when the problem list is
// empty does it touch the map state, which is how a refused file leaves the map as it was.
bool SMapState::loadMap(const std::string& path)
{
    pm->loadErrors.clear();
    KZPropertySet set;
    StagedMap map;
    std::vector<std::string> problems;
    // An unreadable file gives a single problem, and StageMap is not run.
    if (!set.load(path, ""))
        problems.push_back("Map file " + path + " could not be read");
    else
        StageMap(set, path, map, problems);
    if (!problems.empty()) {
        // Logs up to LOAD_ERRORS_SHOWN lines. Any further problems become one count line, followed
        // by the refusal line.
        const size_t shown = std::min(problems.size(), LOAD_ERRORS_SHOWN);
        for (size_t i = 0; i < shown; ++i)
            pm->logError(problems[i]);
        if (problems.size() > shown)
            pm->logError(Format("Map file %s: %zu more problems", path.c_str(), problems.size() - shown));
        pm->logError("Map file " + path + " refused; the map stays as it was");
        return false;
    }

    // With ids 0, 4 and 9 and entityNextEntityId 5, the counter is raised to 10 with a warning, so
    // ids handed out later never collide.
    int32_t highestId = -1;
    for (const StagedEntity& e : map.entities)
        highestId = std::max(highestId, e.id);
    if (map.nextEntityId <= highestId) {
        KZLog::warning(__LINE__, __FILE__, "Map file %s: entityNextEntityId %d raised above entity id %d", path.c_str(),
                       map.nextEntityId, highestId);
        map.nextEntityId = highestId + 1;
    }

    // The file is sound: it replaces the map.
    mapObjectiveType = map.objective;
    mapWorldType = map.world;
    pm->orbTotal = 0;
    pm->petCount = 0;
    pm->treasureChestCount = 0;
    pm->orbChestCount = 0;
    pm->startEntityId = -1;
    pm->checkPointNumber = 1;
    pm->deleteAllEntities();
    islands.clear();
    // A fresh grid of the file's size; the map sprite takes the width now and
    // draws the cells once they are read (a redraw of the empty grid here
    // would be thrown away).
    mapCells.assign(static_cast<size_t>(map.width), std::vector<SMapCell>(static_cast<size_t>(map.height)));
    mapIndexWidth = map.width;
    mapIndexHeight = map.height;
    if (pm->mapSprite)
        pm->mapSprite->setMapWidth(map.width);
    // A new move table for each load. The cell loop marks cells walkable before the entity loop
    // clears footprints; in the other order, marking would undo the clearing.
    moveTable = std::make_unique<SMoveTable>(map.width, map.height);
    moveTable->setWorld(mapWorldType);
    moveTable->setMapSprite(pm->mapSprite);

    for (int32_t x = 0; x < map.width; ++x) {
        for (int32_t y = 0; y < map.height; ++y) {
            const SMapCell& c = map.cells[static_cast<size_t>(x) * map.height + y];
            mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)] = c;
            // A cell needs both ground and an island to be walkable.
            if (c.groundTypeId != -1 && c.islandId != -1)
                moveTable->markWalkable(x, y);
        }
    }

    pm->entityNextEntityId = map.nextEntityId;
    for (const StagedEntity& e : map.entities) {
        auto entity = std::make_unique<SMapEntity>();
        entity->id = e.id;
        entity->entityType = e.kind;
        entity->typeId = e.typeId;
        entity->indexX = e.x;
        entity->indexY = e.y;
        SMapEntity* raw = entity.get();
        // If a file has several begin or end entities, the last one read is kept.
        if (e.kind == ENTITY_BEGIN)
            pm->beginEntity = raw;
        if (e.kind == ENTITY_END)
            pm->endEntity = raw;
        const SEntityType* type = getEntityType(*raw);
        // The footprint extends left and up from the anchor. A type with baseWidth 2 and
        // baseHeight 3 at (5, 4) clears x 4..5 and y 2..4.
        if (type && !type->canPutTileAndWalk) {
            for (int32_t cx = e.x - type->baseWidth + 1; cx <= e.x; ++cx)
                for (int32_t cy = e.y - type->baseHeight + 1; cy <= e.y; ++cy)
                    moveTable->clearCell(cx, cy);
        }
        if (e.kind == ENTITY_DECOR && e.typeId == DECOR_START_MARKER)
            pm->startEntityId = e.id;
        if (e.kind == ENTITY_DECOR && e.typeId == DECOR_TIP_MARKER)
            pm->tipPending(TIP_DECOR);
        if (e.kind == ENTITY_OFFLAND_ITEM)
            queueItemTip(0, e.typeId);
        if (e.kind == ENTITY_FREE_ISLAND && e.typeId == 1)
            pm->tipPending(TIP_FREE_ISLAND);
        // The entity is stored before its sprite is made. raw stays valid because moving the
        // unique_ptr does not move the entity.
        pm->entities[e.id] = std::move(entity);
        pm->createEntitySprite(*raw, type);
    }

    // orbTotal is the sum of the islands' orb counts.
    for (const SMapIsland& island : map.islands) {
        islands.push_back(std::make_unique<SMapIsland>(island));
        pm->orbTotal += island.orbCount;
    }
    pm->islandCount = map.islandCount;

    // One redraw after all cells and entities are in place.
    if (pm->mapSprite)
        pm->mapSprite->redraw();
    // The background is loaded only when the file names one and a background state exists.
    if (!map.bgName.empty() && g_state && g_state->bgState) {
        g_state->bgState->load(map.bgName);
        if (pm->mapSprite)
            pm->mapSprite->resetBackground();
    }

    // Only the first island whose goal is the begin entity is unlocked here; the others keep their
    // staged lock state.
    for (auto& island : islands) {
        const SMapEntity* goal = getEntity(island->actionEntityId);
        if (island->actionEntityId != -1 && goal && goal->entityType == ENTITY_BEGIN) {
            island->locked = 0;
            break;
        }
    }

    // The check-point list is read again on each load, and one segment of the map's world is
    // chosen with KZRandom::next(total), for survival growth to copy.
    pm->checkPointSet.load(CHECK_POINT_LIST, "");
    const int32_t total = pm->checkPointSet.getInt(Format("%d.total", mapWorldType));
    selectSegment(mapWorldType, KZRandom::next(total));
    groundSize = map.groundSize;
    return true;
}

// Reads the list afresh on each call. A missing total gives 0, and the result is clamped to
// 0..SEGMENTS_MAX.
int32_t SMapState::getSegmentCount(int32_t world)
{
    KZPropertySet list(CHECK_POINT_LIST, "");
    return std::clamp(list.getIntDefault(Format("%d.total", world), 0), 0, SEGMENTS_MAX);
}

// The list is loaded only when it lacks this world's total. The segment's name comes from
// "W.I.name", and the result is whether its file could be read.
bool SMapState::selectSegment(int32_t world, int32_t index)
{
    if (!pm->checkPointSet.hasProperty(Format("%d.total", world)))
        pm->checkPointSet.load(CHECK_POINT_LIST, "");
    const std::string name = pm->checkPointSet.getString(Format("%d.%d.name", world, index));
    pm->segmentPath = "/res/maps/" + name + ".kzm";
    pm->segmentRead = pm->segmentSet.load(pm->segmentPath, "");
    return pm->segmentRead;
}

int32_t SMapState::getSegmentWidth() const
{
    // 0 when the chosen segment could not be read.
    return pm->segmentRead ? pm->segmentSet.getIntDefault("groundSize", 0) : 0;
}

// Always advances the check-point number and adds an island. An unreadable or out-of-limit segment
// then writes nothing else. Segment column c lands on map column s - 1 + c, so s = 20 with a width
// of 8 writes columns 19..26.
void SMapState::loadSurvivalSegment(int32_t s)
{
    const KZPropertySet& seg = pm->segmentSet;
    int32_t entityCount = seg.getInt("entityCount");
    int32_t width = seg.getInt("groundSize");
    if (!pm->segmentRead)
        KZLog::error(("Survival segment " + pm->segmentPath + " could not be read; the check point is empty").c_str(),
                     __LINE__, __FILE__);
    else if (entityCount < 0 || entityCount > MAP_MAX_ENTITIES || width < 0 || width > MAP_MAX_WIDTH)
        KZLog::error(Format("Survival segment %s has entityCount %d and groundSize %d; the check point is empty",
                            pm->segmentPath.c_str(), entityCount, width)
                         .c_str(),
                     __LINE__, __FILE__);
    // A refused segment leaves zero entities and zero columns, so the loops below do nothing.
    if (!pm->segmentRead || entityCount < 0 || entityCount > MAP_MAX_ENTITIES || width < 0 || width > MAP_MAX_WIDTH) {
        entityCount = 0;
        width = 0;
    }

    // Incremented before the island is made, so both the island and the post label carry the new
    // number.
    ++pm->checkPointNumber;
    auto island = std::make_unique<SMapIsland>();
    island->islandId = pm->islandCount++;
    island->checkPoint = pm->checkPointNumber;
    const int32_t newIsland = island->islandId;
    islands.push_back(std::move(island));

    struct SegmentEntity {
        int32_t kind, typeId, column, row;
    };
    std::vector<SegmentEntity> segmentEntities;
    // An entity whose kind and type id no table knows is logged and skipped; the rest are kept.
    for (int32_t e = 0; e < entityCount; ++e) {
        SegmentEntity se{seg.getInt(Format("entity.%d.entityType", e)), seg.getInt(Format("entity.%d.typeId", e)),
                         seg.getInt(Format("entity.%d.indexX", e)), seg.getInt(Format("entity.%d.indexY", e))};
        if (!g_state || !g_state->entityTypeData || !g_state->entityTypeData->getType(se.kind, se.typeId)) {
            KZLog::error(Format("Survival segment %s: entity %d has kind %d and type id %d, which no table has",
                                pm->segmentPath.c_str(), e, se.kind, se.typeId)
                             .c_str(),
                         __LINE__, __FILE__);
            continue;
        }
        segmentEntities.push_back(se);
    }

    // Rows below CapHeight are written; any rows beneath it stay untouched.
    const int32_t rows = std::min(CapHeight(), mapIndexHeight);
    bool outside = false;
    for (int32_t c = 0; c < width; ++c) {
        const int32_t x = s - 1 + c;
        // Columns outside the map are skipped and reported once, after the loop.
        if (x < 0 || x >= mapIndexWidth) {
            outside = true;
            continue;
        }
        for (int32_t y = 0; y < rows; ++y) {
            // Every cell in the segment's area first loses the entity removeEntityAt finds there,
            // whether or not new ground comes.
            removeEntityAt(x, y);
            const int32_t ground = seg.getIntDefault(CellKey(c, y, "groundTypeId"), -1);
            SMapCell& cell = mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // Each matching entity gets the next free id and becomes the cell's base and handle.
            // If two entities name the same cell, the later one holds the references.
            for (const SegmentEntity& se : segmentEntities) {
                if (se.column != c || se.row != y)
                    continue;
                const int32_t id = pm->entityNextEntityId++;
                SMapEntity* entity = pm->addEntity(id, se.kind, se.typeId, x, y);
                cell.baseForEntityId = id;
                cell.handleForEntityId = id;
                if (se.kind == ENTITY_DECOR && se.typeId == DECOR_START_MARKER)
                    pm->startEntityId = id;
                // The label is centred on the post less one pixel, 11 pixels below its middle. A
                // post at x 100, 40 wide, with a label 10 wide puts the label at x = 100 + 20 - 5
                // - 1 = 114.
                if (se.kind == ENTITY_DECOR && se.typeId == DECOR_CHECK_POINT_POST && entity->sprite) {
                    KZAnimSprite* post = entity->sprite;
                    auto label = std::make_unique<KZTextSprite>("txtCheckPoint");
                    label->show();
                    label->setTextf("%d", pm->checkPointNumber);
                    label->setPosition(post->getX() + post->getWidth() / 2 - label->getWidth() / 2 - 1,
                                       post->getY() + post->getHeight() / 2 + 11);
                    post->addChild(std::move(label), 0);
                }
            }
            // A cell with no ground in the segment, or an invalid id, keeps its old ground and
            // island and is not redrawn, though entities may still have been placed on it.
            if (ground != -1 && ValidGround(ground)) {
                cell.groundTypeId = ground;
                cell.islandId = newIsland;
                pm->drawCell(x, y);
            }
        }
    }
    if (outside)
        KZLog::error(Format("Survival segment %s: %d columns from column %d do not all fit a map %d columns wide",
                            pm->segmentPath.c_str(), width, s - 1, mapIndexWidth)
                         .c_str(),
                     __LINE__, __FILE__);
}

// Shifts the first rows left by n columns. With w = 10 and n = 3, the first pass empties columns
// 0..2 of anchored entities and copies in 3..5. The second pass copies 6..9 into 3..6, and the
// third empties 7..9. Going left to right reads each source column before it is overwritten.
void SMapState::scrollLeft(int32_t n)
{
    if (n <= 0)
        return;
    const int32_t w = mapIndexWidth;
    const int32_t rows = std::min(CapHeight(), mapIndexHeight);
    const int32_t shift = n * BlockWidth();
    // Copies the cell from n columns to the right, or an empty cell past the edge. Only the entity
    // anchored at the source cell moves, so a many-cell entity shifts once. Its sprites move by n
    // * BlockWidth, e.g. 64 pixels for n = 2 and a 32-pixel block.
    auto moveCell = [&](int32_t x, int32_t y, bool raiseTip) {
        SMapCell& target = mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
        target = x + n < w ? mapCells[static_cast<size_t>(x + n)][static_cast<size_t>(y)] : SMapCell{};
        if (target.handleForEntityId != -1) {
            if (SMapEntity* entity = getEntity(target.handleForEntityId);
                entity && entity->indexX == x + n && entity->indexY == y) {
                entity->indexX = x;
                if (entity->sprite)
                    entity->sprite->setX(entity->sprite->getX() - shift);
                if (entity->potSprite)
                    entity->potSprite->setX(entity->potSprite->getX() - shift);
                // Only the second pass raises item tips; items moved into the leaving columns do
                // not.
                if (raiseTip && entity->entityType == ENTITY_OFFLAND_ITEM)
                    queueItemTip(x, entity->typeId);
            }
        }
        pm->drawCell(x, y);
    };
    for (int32_t x = 0; x < std::min(n, w); ++x) {
        for (int32_t y = 0; y < rows; ++y) {
            // An entity handled in a leaving column and anchored in that column is deleted at
            // once, with no fade.
            if (SMapEntity* gone = pm->handleEntity(x, y); gone && gone->indexX == x)
                pm->deleteEntity(gone->id, 0.0f);
            moveCell(x, y, false);
        }
    }
    for (int32_t x = n; x + n < w; ++x)
        for (int32_t y = 0; y < rows; ++y)
            moveCell(x, y, true);
    // max(w - n, 0) keeps the start in range when n is larger than the width.
    for (int32_t x = std::max(w - n, 0); x < w; ++x) {
        for (int32_t y = 0; y < rows; ++y) {
            mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)] = SMapCell{};
            pm->drawCell(x, y);
        }
    }
}

// Checks in this order: the cell is in the map, the board hook (when set) frees it, the placement
// rule of a 2x-letter offland item allows it whatever the kind, and the type exists. Any failure
// changes nothing.
bool SMapState::placeBlockIsland(int32_t x, int32_t y, int32_t kind, int32_t typeId)
{
    if (!pm->inMap(x, y))
        return false;
    if (hooks.isBoardCellFree && !hooks.isBoardCellFree(x, y))
        return false;
    if (!canPlaceEntity(x, y, ENTITY_OFFLAND_ITEM, OL_ITEM_2X_LETTER))
        return false;
    if (!g_state || !g_state->entityTypeData || !g_state->entityTypeData->getType(kind, typeId))
        return false;
    // The tip is queued only while it is unread.
    if (!pm->itemTipRead(TIP_BLOCK_ISLAND))
        pm->tipPending(TIP_BLOCK_ISLAND);
    SMapCell& cell = mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
    // Ground of the map's world page in the single slot: world 2 gives 20000 + GROUND_SLOT_SINGLE.
    cell.groundTypeId = mapWorldType * 10000 + GROUND_SLOT_SINGLE;
    // The new island takes the next id, the same value the counter gives the record below.
    cell.islandId = pm->islandCount;
    auto island = std::make_unique<SMapIsland>();
    island->islandId = pm->islandCount++;
    islands.push_back(std::move(island));
    const int32_t id = pm->entityNextEntityId++;
    pm->addEntity(id, kind, typeId, x, y);
    cell.baseForEntityId = id;
    cell.handleForEntityId = id;
    pm->drawCell(x, y);
    return true;
}

bool SMapState::popUpItem(int32_t x, int32_t y, int32_t typeId)
{
    // OL_ITEM_NONE lets the hook pick the item; without a hook the pop-up fails.
    if (typeId == OL_ITEM_NONE) {
        if (!hooks.pickPopItem)
            return false;
        typeId = hooks.pickPopItem();
    }
    if (!pm->inMap(x, y))
        return false;
    if (hooks.isBoardCellFree && !hooks.isBoardCellFree(x, y))
        return false;
    if (!canPlaceEntity(x, y, ENTITY_OFFLAND_ITEM, typeId))
        return false;
    // The tip is queued before the entity is added.
    queueItemTip(x, typeId);
    const int32_t id = pm->entityNextEntityId++;
    SMapEntity* item = pm->addEntity(id, ENTITY_OFFLAND_ITEM, typeId, x, y);
    SMapCell& cell = mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
    cell.baseForEntityId = id;
    cell.handleForEntityId = id;
    if (item->sprite) {
        auto effect = std::make_unique<KZAnimSprite>("particleItemPopUp01");
        effect->setLoops(1);
        effect->fadeOutAndKill(0.0f, 0);
        // The effect uses the item's clip rect and is offset by its own anchor, so its anchor
        // point sits at the item sprite's position; it is attached as the item sprite's child.
        effect->setClipRect(item->sprite->getClipRect());
        effect->show();
        const KZAnimData* data = effect->getAnimData();
        effect->setPosition(item->sprite->getX() - (data ? data->getAnchorX() : 0),
                            item->sprite->getY() - (data ? data->getAnchorY() : 0));
        item->sprite->addChild(std::move(effect), 0);
    }
    return true;
}

/*
 * Checks built map files and survival check-point segment files against the game's rules and
 * gathers each finding as "path: text" in one list that grows until clearProblems. The constructor
 * installs global constants, a global state and its entity and ground type tables wherever none
 * exist, and the destructor takes them down again, so every check reads the same globals the game
 * would. checkMap loads a map, checks its size, its entity footprints, its markers and gates, and
 * then its island links. In mode 0 those links are checked by joining islands with words and
 * walking paths; otherwise each survival segment is checked. checkSegment reads a segment's
 * property file directly, and checkListedMaps runs both checks over every listed file.
 */
#include "runeplay/world/TMapChecker.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <set>

#include "kzlib/KZPropertySet.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGameMapMgr.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SMapState.h"

namespace
{

// Survival levels grow to this many columns; a segment then starts at the
// column before.
constexpr int32_t SURVIVAL_LONGEST_LEVEL = 25;

// The printf attribute lets the compiler check each call's arguments against its format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // vsnprintf cuts longer messages to 511 characters plus the terminator, so an overlong message
    // is shortened rather than overrunning the buffer.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The names are indexed by entity kind; a kind outside 0 to ENTITY_KIND_COUNT-1 reads as the
// generic "entity".
const char* KindName(int32_t kind)
{
    static const char* const names[ENTITY_KIND_COUNT] = {
        "decoration", "item", "begin gate",         "end gate",        "treasure chest",
        "orb chest",  "pet",  "free-island marker", "water decoration"};
    return kind >= 0 && kind < ENTITY_KIND_COUNT ? names[kind] : "entity";
}

// Serves both as a map position and, in IslandJoiner, as a one-cell step direction.
struct Cell {
    int32_t x;
    int32_t y;
};

// Which islands a chain of words can join, starting from one island: a word
// fills a straight run of water between a cell of a joined island and a cell
// of another island, both of which the hero may stand on.
class IslandJoiner
{
  public:
    // A cell counts as placeable when it is empty and a tile may go there and be walked on. The
    // footprint of every off-land decoration is then cleared, because a word may not run through
    // it. A footprint reaches left and up from the handle cell: a 2 by 1 decoration at 5,3 covers
    // 4,3 and 5,3. A missing type, or a base size below 1, counts as 1 by 1.
    IslandJoiner(SMapState& map, int32_t longestWord) : m_map(map), m_longest(longestWord)
    {
        const int32_t w = map.mapIndexWidth;
        const int32_t h = map.mapIndexHeight;
        // The table is column-major and reached through index(); it is filled once and never
        // changes, even when join lays bridges.
        m_placeable.assign(static_cast<size_t>(w) * h, false);
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y < h; ++y)
                m_placeable[index(x, y)] = map.isEmptyCell(x, y) && map.canPutTileAndWalk(x, y);
        for (const auto& [id, entity] : map.getEntities()) {
            if (entity->entityType != ENTITY_OFFLAND_DECOR)
                continue;
            const SEntityType* type = SMapState::getEntityType(*entity);
            const int32_t bw = type ? std::max(type->baseWidth, 1) : 1;
            const int32_t bh = type ? std::max(type->baseHeight, 1) : 1;
            for (int32_t x = entity->indexX - bw + 1; x <= entity->indexX; ++x)
                for (int32_t y = entity->indexY - bh + 1; y <= entity->indexY; ++y)
                    if (map.inMap(x, y))
                        m_placeable[index(x, y)] = false;
        }
    }

    // The joined islands; with layBridges the walk table gets the words'
    // cells as walkable ground, as a submission would.
    std::set<int32_t> join(int32_t startIsland, bool layBridges)
    {
        // Breadth-first over islands: an island enters the queue only when it first enters joined,
        // so each one is expanded once.
        std::set<int32_t> joined{startIsland};
        std::deque<int32_t> open{startIsland};
        const Cell steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!open.empty()) {
            const int32_t island = open.front();
            open.pop_front();
            // Each island in the queue scans the whole map for its own standable cells, so the
            // cost grows with map size times islands reached.
            for (int32_t x = 0; x < m_map.mapIndexWidth; ++x) {
                for (int32_t y = 0; y < m_map.mapIndexHeight; ++y) {
                    if (m_map.getCellIslandId(x, y) != island || !m_map.canPutTileAndWalk(x, y))
                        continue;
                    for (const Cell& s : steps) {
                        // From an island cell, the walk steps over placeable water until the first
                        // cell that is not placeable or is off the map. Example: an island cell at
                        // x=2, placeable cells at 3, 4 and 5, and another island at 6 give length
                        // 3, with cx=6.
                        int32_t cx = x + s.x, cy = y + s.y, length = 0;
                        while (m_map.inMap(cx, cy) && m_placeable[index(cx, cy)]) {
                            ++length;
                            cx += s.x;
                            cy += s.y;
                        }
                        const int32_t other = m_map.getCellIslandId(cx, cy);
                        // Skipped: no gap at all, a gap longer than the longest word, a far cell
                        // on no island, an island already joined, or a far cell the hero cannot
                        // stand on.
                        if (length < 1 || length > m_longest || other == -1 || joined.count(other) ||
                            !m_map.canPutTileAndWalk(cx, cy))
                            continue;
                        // One letter is no word: a one-cell gap needs a word
                        // across it.
                        if (length == 1 && !crossable(x + s.x, y + s.y, s))
                            continue;
                        // Only the first run found to an island joins it and is bridged; later
                        // runs to the same island are skipped through joined.
                        joined.insert(other);
                        open.push_back(other);
                        // Marking the run walkable lets the later findPaths in checkMap cross it
                        // the way it would cross a submitted word.
                        if (layBridges && m_map.moveTable) {
                            for (int32_t k = 1; k <= length; ++k)
                                m_map.moveTable->markWalkable(x + s.x * k, y + s.y * k);
                        }
                    }
                }
            }
        }
        return joined;
    }

  private:
    // Gives no bounds check; callers either loop within the map or go through placeable(), which
    // checks inMap first.
    size_t index(int32_t x, int32_t y) const { return static_cast<size_t>(x) * m_map.mapIndexHeight + y; }
    bool placeable(int32_t x, int32_t y) const { return m_map.inMap(x, y) && m_placeable[index(x, y)]; }
    // Swapping along's components gives the two cells beside the gap across the direction of the
    // run. For a step of 1,0 at x,y these are x,y+1 and x,y-1, so a crossing word may run through
    // the one-cell gap.
    bool crossable(int32_t x, int32_t y, const Cell& along) const
    {
        return placeable(x + along.y, y + along.x) || placeable(x - along.y, y - along.x);
    }

    // Held by reference: the map must outlive the joiner, and join writes to its move table.
    SMapState& m_map;
    int32_t m_longest;
    std::vector<bool> m_placeable;
};

} // namespace

// The checker's private data. It keeps the problem list, the word length limit, ownership of any
// globals the checker created, and the pointers it must put back.
struct TMapCheckerData {
    std::vector<std::string> problems;
    int32_t longestWord = 0;
    // What the checker made itself, and what it replaced.
    std::unique_ptr<SConstants> constants;
    std::unique_ptr<SGlobalState> state;
    std::unique_ptr<SEntityTypeData> entityTypes;
    std::unique_ptr<SGroundTypeData> groundTypes;
    // These are restored by the destructor. The two flags record which type table pointers the
    // constructor set and the destructor must clear.
    SConstants* previousConst = nullptr;
    SGlobalState* previousState = nullptr;
    bool setEntityTypes = false;
    bool setGroundTypes = false;

    void add(const std::string& path, const std::string& text) { problems.push_back(path + ": " + text); }
    bool checkEntities(const std::string& path, const SMapState& map);
};

// g_state must be settled before its type tables, because the table checks read through it. The
// word limit starts at the game's word bar count until setLongestWord changes it.
TMapChecker::TMapChecker() : pm(std::make_unique<TMapCheckerData>())
{
    pm->previousConst = g_const;
    pm->previousState = g_state;
    if (!g_const) {
        pm->constants = std::make_unique<SConstants>();
        g_const = pm->constants.get();
    }
    if (!g_state) {
        pm->state = std::make_unique<SGlobalState>(SGlobalState::Empty{});
        g_state = pm->state.get();
    }
    if (!g_state->entityTypeData) {
        pm->entityTypes = std::make_unique<SEntityTypeData>();
        g_state->entityTypeData = pm->entityTypes.get();
        pm->setEntityTypes = true;
    }
    if (!g_state->groundTypeData) {
        pm->groundTypes = std::make_unique<SGroundTypeData>();
        g_state->groundTypeData = pm->groundTypes.get();
        pm->setGroundTypes = true;
    }
    pm->longestWord = g_const->wordBarCount;
}

// The destructor clears only table pointers that this checker set, and does so while g_state still
// names the state they were set on. It then restores the previous globals, all before pm's
// unique_ptrs release the objects.
TMapChecker::~TMapChecker()
{
    if (pm->setEntityTypes)
        g_state->entityTypeData = nullptr;
    if (pm->setGroundTypes)
        g_state->groundTypeData = nullptr;
    g_state = pm->previousState;
    g_const = pm->previousConst;
}

// This limit applies to IslandJoiner runs in later checkMap calls.
void TMapChecker::setLongestWord(int32_t letters)
{
    pm->longestWord = letters;
}

int32_t TMapChecker::getLongestWord() const
{
    return pm->longestWord;
}

const std::vector<std::string>& TMapChecker::problems() const
{
    return pm->problems;
}

// Each check judges its result by the problems it adds, so clearing between checks does not change
// their return values.
void TMapChecker::clearProblems()
{
    pm->problems.clear();
}

// The first pass takes each entity's footprint, built as in IslandJoiner. Each cell must lie on
// the map and name the entity as its base. Land kinds must stand on island ground, and off-land
// items and decorations must float on water. Plain decorations pass either ground check. The
// second pass checks that every handle cell names an entity standing on that very cell. The result
// is true only when nothing new was added.
bool TMapCheckerData::checkEntities(const std::string& path, const SMapState& map)
{
    const size_t before = problems.size();
    for (const auto& [id, entity] : map.getEntities()) {
        const SEntityType* type = SMapState::getEntityType(*entity);
        const int32_t bw = type ? std::max(type->baseWidth, 1) : 1;
        const int32_t bh = type ? std::max(type->baseHeight, 1) : 1;
        const int32_t kind = entity->entityType;
        const bool onLand = kind != ENTITY_DECOR && kind != ENTITY_OFFLAND_ITEM && kind != ENTITY_OFFLAND_DECOR;
        const bool onWater = kind == ENTITY_OFFLAND_ITEM || kind == ENTITY_OFFLAND_DECOR;
        for (int32_t x = entity->indexX - bw + 1; x <= entity->indexX; ++x) {
            for (int32_t y = entity->indexY - bh + 1; y <= entity->indexY; ++y) {
                if (!map.inMap(x, y)) {
                    // This is reported once per off-map cell, so a wide entity hanging off an edge
                    // can add several identical lines.
                    add(path, Format("the %s %d at %d,%d reaches off the map", KindName(kind), id, entity->indexX,
                                     entity->indexY));
                    continue;
                }
                const SMapCell& cell = map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
                if (cell.baseForEntityId != id)
                    add(path, Format("cell %d,%d under the %s %d names entity %d", x, y, KindName(kind), id,
                                     cell.baseForEntityId));
                if (onLand && (cell.groundTypeId == -1 || cell.islandId == -1))
                    add(path, Format("the %s %d stands on %d,%d, which is no island ground", KindName(kind), id, x, y));
                if (onWater && cell.groundTypeId != -1)
                    add(path, Format("the %s %d floats on %d,%d, which is land", KindName(kind), id, x, y));
            }
        }
        if (map.inMap(entity->indexX, entity->indexY) &&
            map.mapCells[static_cast<size_t>(entity->indexX)][static_cast<size_t>(entity->indexY)].handleForEntityId !=
                id)
            add(path, Format("the handle cell %d,%d of the %s %d does not name it", entity->indexX, entity->indexY,
                             KindName(kind), id));
    }
    for (int32_t x = 0; x < map.mapIndexWidth; ++x) {
        for (int32_t y = 0; y < map.mapIndexHeight; ++y) {
            const SMapCell& cell = map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
            const SMapEntity* handled = map.getEntity(cell.handleForEntityId);
            if (cell.handleForEntityId != -1 && (!handled || handled->indexX != x || handled->indexY != y))
                add(path, Format("cell %d,%d names entity %d as its handle, which stands elsewhere", x, y,
                                 cell.handleForEntityId));
        }
    }
    return problems.size() == before;
}

// In mode 0 the adventure walk is checked; any other mode checks survival segments. True only when
// this call adds no problem.
bool TMapChecker::checkMap(const std::string& path, int32_t mode)
{
    const size_t before = pm->problems.size();
    SMapState map;
    if (!map.loadMap(path)) {
        for (const std::string& e : map.getLoadErrors())
            pm->add(path, e);
        return false;
    }
    // A capHeight of 0 or less skips the row check; the width check always runs.
    if (g_const->capHeight > 0 && map.mapIndexHeight != g_const->capHeight)
        pm->add(path, Format("has %d rows; the map view shows %d", map.mapIndexHeight, g_const->capHeight));
    if (map.mapIndexWidth < g_const->capWidth)
        pm->add(path,
                Format("is %d columns wide, narrower than the map view (%d)", map.mapIndexWidth, g_const->capWidth));
    // The result is not needed: its problems already count against before.
    pm->checkEntities(path, map);

    const SMapEntity* begin = nullptr;
    const SMapEntity* start = nullptr;
    int32_t begins = 0, ends = 0, starts = 0;
    for (const auto& [id, entity] : map.getEntities()) {
        if (entity->entityType == ENTITY_BEGIN)
            ++begins, begin = entity.get();
        if (entity->entityType == ENTITY_END)
            ++ends;
        if (entity->entityType == ENTITY_DECOR && entity->typeId == DECOR_START_MARKER)
            ++starts, start = entity.get();
    }
    // The start marker cell is checked only when there is exactly one marker.
    if (starts != 1)
        pm->add(path, Format("has %d start markers; it needs one, where the first letter goes", starts));
    else if (!map.isEmptyCell(start->indexX, start->indexY) || !map.canPutTileAndWalk(start->indexX, start->indexY))
        pm->add(path, Format("has its start marker at %d,%d, where no tile may go", start->indexX, start->indexY));
    // Everything past this point is measured from the begin gate's island, so without exactly one
    // gate the check stops.
    if (begins != 1) {
        pm->add(path, Format("has %d begin gates; it needs one", begins));
        return false;
    }
    const int32_t beginIsland = map.getCellIslandId(begin->indexX, begin->indexY);
    const SMapIsland* home = map.findIsland(beginIsland);
    // The home island must be unlocked (locked 0) and have the begin gate as its goal.
    if (!home || home->actionEntityId != begin->id || home->locked != 0) {
        pm->add(path, Format("has its begin gate at %d,%d, but no island has it as its goal: every island stays locked",
                             begin->indexX, begin->indexY));
        return false;
    }
    // An end gate is required only on an adventure check of an exit-objective map.
    if (mode == 0 && map.mapObjectiveType == MAP_OBJ_EXIT) {
        if (ends != 1)
            pm->add(path, Format("has %d end gates; a map left through its exit needs one", ends));
        else if (const SMapEntity* end = map.getEndEntity(); end) {
            const SMapIsland* exitIsland = map.getIslandAt(end->indexX, end->indexY);
            if (!exitIsland || exitIsland->actionEntityId != end->id)
                pm->add(path, Format("has its end gate at %d,%d, but its island does not have it as its goal",
                                     end->indexX, end->indexY));
        }
    }
    if (map.mapObjectiveType == MAP_OBJ_KEYWORD && map.getOrbTotal() <= 0)
        pm->add(path, "is a keyword map without orbs to guess letters with");

    // The placeable cells come from the map as loaded. Only the mode 0 branch uses this joiner;
    // survival levels build their own.
    IslandJoiner joiner(map, pm->longestWord);
    if (mode == 0) {
        int32_t bx = begin->indexX, by = begin->indexY;
        // findApproachCell moves bx,by to the hero's standing cell. Its return value is not used
        // here; the cell is judged by the three tests that follow.
        map.findApproachCell(bx, by);
        if (!map.inMap(bx, by) || map.moveTable->getCode(bx, by) == MOVE_BLOCKED ||
            map.getCellIslandId(bx, by) != beginIsland) {
            pm->add(path, Format("has no cell the hero may stand on at %d,%d, left of its begin gate", bx, by));
            return false;
        }
        // Bridges are laid so that findPaths below can walk over the words.
        const std::set<int32_t> joined = joiner.join(beginIsland, true);
        std::vector<std::pair<const SMapIsland*, Cell>> goals;
        // Islands with neither a goal entity nor orbs are ignored. An unreached island is reported
        // by its goal's kind, or as "orbs".
        for (const auto& island : map.islands) {
            const SMapEntity* goal = map.getEntity(island->actionEntityId);
            if (!goal && island->orbCount <= 0)
                continue;
            if (!joined.count(island->islandId)) {
                pm->add(path, Format("has island %d (%s) that no word of at most %d letters joins to the islands the "
                                     "hero reaches",
                                     island->islandId, goal ? KindName(goal->entityType) : "orbs", pm->longestWord));
                continue;
            }
            if (!goal || goal == begin)
                continue;
            int32_t gx = goal->indexX, gy = goal->indexY;
            if (!map.findApproachCell(gx, gy) || !map.inMap(gx, gy) || map.moveTable->getCode(gx, gy) == MOVE_BLOCKED ||
                map.getCellIslandId(gx, gy) != island->islandId) {
                pm->add(path, Format("has no cell the hero may stand on at %d,%d, left of the %s of island %d", gx, gy,
                                     KindName(goal->entityType), island->islandId));
                continue;
            }
            goals.push_back({island.get(), Cell{gx, gy}});
        }
        // The paths are found from the begin approach cell. A goal cell counts as reached when its
        // code lies in MOVE_UP to MOVE_TARGET.
        map.moveTable->findPaths(bx, by);
        for (const auto& [island, cell] : goals) {
            const int32_t code = map.moveTable->getCode(cell.x, cell.y);
            if (code < MOVE_UP || code > MOVE_TARGET)
                pm->add(path, Format("has no walk from %d,%d on island %d back to the begin gate's island", cell.x,
                                     cell.y, island->islandId));
        }
    } else {
        // Survival branch: the map must scroll, and its world must have check-point segments.
        if (map.getScrollLimitColumn() < 0)
            pm->add(path, "has no unlocked island beyond column 0: the first scroll would end the game");
        const int32_t segments = SMapState::getSegmentCount(map.mapWorldType);
        if (segments == 0)
            pm->add(path, Format("belongs to world %d, which has no check-point segments", map.mapWorldType));
        for (int32_t i = 0; i < segments; ++i) {
            // Each segment gets a freshly loaded level, because selecting and loading a segment
            // changes the level in place.
            SMapState level;
            level.loadMap(path);
            if (!level.selectSegment(map.mapWorldType, i)) {
                pm->add(path, Format("cannot read check-point segment %d of world %d", i, map.mapWorldType));
                continue;
            }
            // Example: a segment 10 columns wide needs 24 + 10 = 34 columns.
            const int32_t needed = SURVIVAL_LONGEST_LEVEL - 1 + level.getSegmentWidth();
            if (level.mapIndexWidth < needed)
                pm->add(path, Format("is %d columns wide; segment %d of world %d needs %d", level.mapIndexWidth, i,
                                     map.mapWorldType, needed));
            level.loadSurvivalSegment(g_const->surCheckPointLength);
            // After loadSurvivalSegment, the last island in the list is taken as the check point.
            const int32_t checkPoint = level.islands.back()->islandId;
            IslandJoiner levelJoiner(level, pm->longestWord);
            // No bridges are laid, since no walk is checked on survival levels.
            if (!levelJoiner.join(beginIsland, false).count(checkPoint))
                pm->add(path, Format("cannot join check-point segment %d of world %d to the start island with a word "
                                     "of at most %d letters",
                                     i, map.mapWorldType, pm->longestWord));
        }
    }
    return pm->problems.size() == before;
}

// Reads the segment's property file directly instead of loading it as a map.
bool TMapChecker::checkSegment(const std::string& path)
{
    const size_t before = pm->problems.size();
    KZPropertySet set;
    if (!set.load(path, "")) {
        pm->add(path, "could not be read");
        return false;
    }
    const int32_t width = set.getIntDefault("groundSize", -1);
    const int32_t count = set.getIntDefault("entityCount", -1);
    if (width < 1 || width > MAP_MAX_WIDTH)
        pm->add(path, Format("has groundSize %d", width));
    if (count < 0 || count > MAP_MAX_ENTITIES)
        pm->add(path, Format("has entityCount %d", count));
    // This returns early so that the cell and entity loops never run on a bad width or count.
    if (pm->problems.size() != before)
        return false;
    // A segment has as many rows as the map view.
    const int32_t rows = g_const->capHeight;
    bool land = false;
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < rows; ++y) {
            // The -2 default marks a missing key, kept apart from -1, which is water. Any ground
            // id of 0 or above is land.
            const int32_t ground = set.getIntDefault(Format("mapCell.%d.%d.groundTypeId", x, y), -2);
            if (ground == -2)
                pm->add(path, Format("lacks the ground of cell %d,%d", x, y));
            else if (ground != -1 && !g_state->groundTypeData->getType(ground))
                pm->add(path, Format("has ground id %d at %d,%d, which no ground page has", ground, x, y));
            land = land || ground >= 0;
        }
    }
    if (!land)
        pm->add(path, "has no land: its check point could never be reached");
    for (int32_t e = 0; e < count; ++e) {
        // These reads use getInt without a default, so a missing key gives whatever KZPropertySet
        // returns for it.
        const int32_t kind = set.getInt(Format("entity.%d.entityType", e));
        const int32_t type = set.getInt(Format("entity.%d.typeId", e));
        const int32_t x = set.getInt(Format("entity.%d.indexX", e));
        const int32_t y = set.getInt(Format("entity.%d.indexY", e));
        if (!g_state->entityTypeData->getType(kind, type))
            pm->add(path, Format("has entity %d of kind %d and type %d, which no table has", e, kind, type));
        if (x < 0 || x >= width || y < 0 || y >= rows)
            pm->add(path, Format("has entity %d at %d,%d, outside its %d x %d cells", e, x, y, width, rows));
    }
    return pm->problems.size() == before;
}

// Adventure maps are keyed "0Map", "1Map", ... and survival maps "0.surMap", ...; each list stops
// at its first missing number. Adventure maps are checked in mode 0, survival maps in mode 1.
std::vector<std::string> TMapChecker::checkListedMaps()
{
    const size_t before = pm->problems.size();
    KZPropertySet lists;
    if (!lists.load("/res/const/mapMgr.kzc", ""))
        pm->add("/res/const/mapMgr.kzc", "could not be read");
    SGameMapMgr maps;
    for (int32_t i = 0; lists.hasProperty(Format("%dMap", i)); ++i)
        checkMap(maps.getAdventureMapPath(i), 0);
    for (int32_t i = 0; lists.hasProperty(Format("%d.surMap", i)); ++i)
        checkMap(maps.getSurvivalMapPath(i), 1);
    KZPropertySet checkPoints;
    // The load result is not checked; if the file is missing, every total falls back to 0 and no
    // segment is checked.
    checkPoints.load("/res/const/checkPoint.kzc", "");
    // Worlds 0 to 5 are checked, each limited to MAP_MAX_ENTITIES segments.
    for (int32_t world = 0; world < 6; ++world) {
        const int32_t total = checkPoints.getIntDefault(Format("%d.total", world), 0);
        for (int32_t i = 0; i < total && i < MAP_MAX_ENTITIES; ++i)
            checkSegment("/res/maps/" + checkPoints.getString(Format("%d.%d.name", world, i)) + ".kzm");
    }
    // Only this call's problems are returned; the checker's list still keeps them too.
    return {pm->problems.begin() + static_cast<std::ptrdiff_t>(before), pm->problems.end()};
}

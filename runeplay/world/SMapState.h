#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runeplay/world/SMapCell.h"
#include "runeplay/world/SMapEntity.h"
#include "runeplay/world/SMapHooks.h"
#include "runeplay/world/SMapIsland.h"
#include "runeplay/world/SMoveTable.h"

class PMapSprite;
struct KZSurface;
struct SEntityType;
struct SMapStatePrivate;

// Map objectives.
constexpr int32_t MAP_OBJ_EXIT = 0;
constexpr int32_t MAP_OBJ_KEYWORD = 1;

// Limits a map file must keep; larger values are refused.
constexpr int32_t MAP_MAX_WIDTH = 4096;
constexpr int32_t MAP_MAX_HEIGHT = 256;
constexpr int32_t MAP_MAX_CELLS = 1 << 18;
constexpr int32_t MAP_MAX_ENTITIES = 1 << 16;

// The island map of one running game: a grid of water and ground cells, the
// islands the ground forms and the entities standing on it, with the walk
// table. Loaded from a map file ("/res/maps/NAME.kzm"); in survival mode it
// grows by check-point segments and scrolls left.
class SMapState
{
  public:
    SMapState();
    virtual ~SMapState();
    SMapState(const SMapState&) = delete;
    SMapState& operator=(const SMapState&) = delete;

    // The sprite that shows the map; set before the load. Both stay linked
    // until either goes.
    void setMapSprite(PMapSprite* sprite);
    PMapSprite* getMapSprite() const;
    // Called by the map sprite when it goes: the entity sprites went with it.
    void detachMapSprite();
    void resize(int32_t width, int32_t height);

    bool inMap(int32_t x, int32_t y) const;
    bool isEmptyCell(int32_t x, int32_t y) const;
    int32_t getCellIslandId(int32_t x, int32_t y) const;
    SMapIsland* findIsland(int32_t islandId) const;
    SMapIsland* getIslandAt(int32_t x, int32_t y) const;
    SMapEntity* getEntity(int32_t entityId) const;
    SMapEntity* getBeginEntity() const;
    SMapEntity* getEndEntity() const;
    int32_t getStartEntityId() const;
    int32_t getOrbTotal() const;
    int32_t getPetCount() const;
    int32_t getTreasureChestCount() const;
    int32_t getOrbChestCount() const;
    int32_t getIslandCount() const;
    int32_t getCheckPointNumber() const;
    int32_t getEntityNextEntityId() const;
    const std::map<int32_t, std::unique_ptr<SMapEntity>>& getEntities() const;
    // The type record of an entity; null when its kind or type id has none.
    static const SEntityType* getEntityType(const SMapEntity& entity);
    // The type id of the entity whose handle is the cell; 0 when none. A
    // cell outside the map fails the assertion and gives 0.
    int32_t getEntityTypeIdAt(int32_t x, int32_t y) const;
    bool canPutTileAndWalk(int32_t x, int32_t y) const;
    bool isOnOfflandDecor(int32_t x, int32_t y) const;
    bool canPlaceEntity(int32_t x, int32_t y, int32_t kind, int32_t typeId) const;
    int32_t getScrollLimitColumn() const;
    int32_t getIslandFirstColumn(int32_t islandId) const;
    // The cell from which the hero acts on the goal of the island under
    // (x, y): left of the goal on its row. False, and the cell unchanged,
    // when the cell has no island or the island no goal.
    bool findApproachCell(int32_t& x, int32_t& y) const;

    void removeEntity(int32_t entityId);
    void removeEntityAt(int32_t x, int32_t y);
    void fadeEntityAt(int32_t x, int32_t y);
    void unfadeEntityAt(int32_t x, int32_t y);
    void updateEndGateFade();
    bool animateSbookies(int32_t randomFlag);
    void drawCellGround(KZSurface* target, int32_t x, int32_t y, int32_t column, int32_t row) const;
    void queueItemTip(int32_t column, int32_t typeId);

    // Reads a map file. A file that is missing, lacks a required key or is
    // inconsistent is refused with error lines and the map stays as it was.
    bool loadMap(const std::string& path);
    // Why the last load was refused; empty after a good one.
    const std::vector<std::string>& getLoadErrors() const;
    // Copies the check-point segment chosen at load into the columns from
    // s - 1 on, with a new island.
    void loadSurvivalSegment(int32_t s);
    // Uses the segment of that index of a world instead of the one chosen
    // at load; false when the list has no such segment.
    bool selectSegment(int32_t world, int32_t index);
    // Number of check-point segments of a world in "/res/const/checkPoint.kzc".
    static int32_t getSegmentCount(int32_t world);
    // Columns a survival segment of the chosen one writes ("groundSize").
    int32_t getSegmentWidth() const;
    void scrollLeft(int32_t n);
    // A one-cell island of the map's world's ground with an entity on it.
    bool placeBlockIsland(int32_t x, int32_t y, int32_t kind, int32_t typeId);
    bool popUpItem(int32_t x, int32_t y, int32_t typeId);

    std::unique_ptr<SMapStatePrivate> pm;
    int32_t mapIndexWidth = 0;
    int32_t mapIndexHeight = 0;
    int32_t groundSize = 0;
    // Column by column: cell (x, y) is mapCells[x][y].
    std::vector<std::vector<SMapCell>> mapCells;
    std::vector<std::unique_ptr<SMapIsland>> islands;
    int32_t mapObjectiveType = MAP_OBJ_EXIT;
    int32_t mapWorldType = 0;
    std::unique_ptr<SMoveTable> moveTable;
    SMapHooks hooks;
};

#pragma once
// The private record of SMapState, shared by its two source files.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZPropertySet.h"
#include "runeplay/world/SMapState.h"

struct SEntityType;

struct SMapStatePrivate {
    explicit SMapStatePrivate(SMapState* o) : owner(o) {}

    SMapState* owner;
    int32_t islandCount = 0;
    int32_t checkPointNumber = 1;
    int32_t orbTotal = 0;
    int32_t petCount = 0;
    int32_t treasureChestCount = 0;
    int32_t orbChestCount = 0;
    PMapSprite* mapSprite = nullptr;
    SMapEntity* beginEntity = nullptr;
    SMapEntity* endEntity = nullptr;
    int32_t startEntityId = -1;
    KZPropertySet checkPointSet;
    KZPropertySet segmentSet;
    // The chosen segment's file and whether it could be read.
    std::string segmentPath;
    bool segmentRead = false;
    std::map<int32_t, std::unique_ptr<SMapEntity>> entities;
    int32_t entityNextEntityId = 0;
    std::vector<std::string> loadErrors;

    bool inMap(int32_t x, int32_t y) const
    {
        return x >= 0 && x < owner->mapIndexWidth && y >= 0 && y < owner->mapIndexHeight;
    }
    SMapCell* cell(int32_t x, int32_t y)
    {
        return inMap(x, y) ? &owner->mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)] : nullptr;
    }
    const SMapCell* cell(int32_t x, int32_t y) const
    {
        return inMap(x, y) ? &owner->mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)] : nullptr;
    }
    // The entity whose handle is the cell, or null.
    SMapEntity* handleEntity(int32_t x, int32_t y) const;

    // Enters a new entity (id must be free) and shows it.
    SMapEntity* addEntity(int32_t id, int32_t kind, int32_t typeId, int32_t x, int32_t y);
    void createEntitySprite(SMapEntity& entity, const SEntityType* type);
    // Drops an entity: its sprite fades out over fadeSeconds, or is killed
    // at once for 0; the gate pointers forget it.
    void deleteEntity(int32_t id, float fadeSeconds);
    // removeEntity of the map state: the footprint, the handle and the
    // islands' goals forget the entity, then it is deleted.
    void removeEntity(int32_t id, float fadeSeconds);
    void deleteAllEntities();
    void tipPending(int32_t tip);
    bool itemTipRead(int32_t tip) const;
    void drawCell(int32_t x, int32_t y);
    void logError(const std::string& text);
};

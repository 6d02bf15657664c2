/*
 * Keeps the island map's state: a column-major grid of cells, the islands, and the entities held
 * by id in the private record. Queries answer placement, walking, island lookup and scrolling.
 * Updates remove entities, fade them under placed tiles and start sbooky animations. Entity
 * sprites are made only while a PMapSprite is attached; setMapSprite links the two in both
 * directions. The running game is reached only through hooks, and g_const and g_state are
 * null-checked before use.
 */
#include "runeplay/world/SMapState.h"

#include <algorithm>
#include <cstdio>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPotOfPetSprite.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SMapStatePrivate.h"

namespace
{

// Game tips raised by off-land item type ids 1 to 11.
constexpr int32_t ITEM_TIPS[OL_ITEM_TYPE_COUNT] = {-1, 10, 8, 11, 9, 12, 24, 23, 25, 7, 22, 39};
// Tip raised once the map holds a pet or a keyword-map begin gate.
constexpr int32_t TIP_PET = 48;
// How far tall pictures may reach above the map area.
constexpr int32_t ENTITY_CLIP_RAISE = 30;
// A placed tile dims the entity under it to fadeAlpha minus this.
constexpr int32_t ENTITY_TILE_FADE = 95;

// Without g_const both caps are 0, so the constructor builds an empty grid and every loop bounded
// by the caps does nothing.
int32_t CapWidth()
{
    return g_const ? g_const->capWidth : 0;
}

int32_t CapHeight()
{
    return g_const ? g_const->capHeight : 0;
}

} // namespace

// ---- private record -------------------------------------------------------

SMapEntity* SMapStatePrivate::handleEntity(int32_t x, int32_t y) const
{
    // Only an entity's handle cell leads back to it; other cells of its footprint give null here.
    // So does a handle id missing from the entity map.
    const SMapCell* c = cell(x, y);
    if (!c || c->handleForEntityId == -1)
        return nullptr;
    auto it = entities.find(c->handleForEntityId);
    return it == entities.end() ? nullptr : it->second.get();
}

// With the hook unset, a pending tip is dropped.
void SMapStatePrivate::tipPending(int32_t tip)
{
    if (owner->hooks.setTipPending)
        owner->hooks.setTipPending(tip);
}

// With the hook unset, every tip counts as unread.
bool SMapStatePrivate::itemTipRead(int32_t tip) const
{
    return owner->hooks.isItemTipRead && owner->hooks.isItemTipRead(tip);
}

void SMapStatePrivate::drawCell(int32_t x, int32_t y)
{
    if (mapSprite)
        mapSprite->drawCell(x, y);
}

// Keeps the text in loadErrors as well as logging it.
void SMapStatePrivate::logError(const std::string& text)
{
    loadErrors.push_back(text);
    KZLog::error(text.c_str(), __LINE__, __FILE__);
}

// The entity is stored in the map before its sprite is made, and the raw pointer stays valid
// because the map owns the object. Any entity already stored under the same id is replaced.
SMapEntity* SMapStatePrivate::addEntity(int32_t id, int32_t kind, int32_t typeId, int32_t x, int32_t y)
{
    auto entity = std::make_unique<SMapEntity>();
    entity->id = id;
    entity->entityType = kind;
    entity->typeId = typeId;
    entity->indexX = x;
    entity->indexY = y;
    SMapEntity* raw = entity.get();
    entities[id] = std::move(entity);
    createEntitySprite(*raw, SMapState::getEntityType(*raw));
    return raw;
}

void SMapStatePrivate::createEntitySprite(SMapEntity& entity, const SEntityType* type)
{
    const int32_t kind = entity.entityType;
    // A pot sprite belongs to a pet or to the begin gate of a keyword map.
    const bool pot = kind == ENTITY_PET || (kind == ENTITY_BEGIN && owner->mapObjectiveType == MAP_OBJ_KEYWORD);
    // The counters are raised before the sprite check, so a map without a sprite still counts its
    // pets and chests.
    if (pot)
        ++petCount;
    if (kind == ENTITY_TREASURE_CHEST)
        ++treasureChestCount;
    if (kind == ENTITY_ORB_CHEST)
        ++orbChestCount;
    // Once a pet or pot gate has been counted, every later entity added raises the tip again, not
    // only pets.
    if (petCount > 0)
        tipPending(TIP_PET);
    // Without a map sprite (the map checker) nothing is shown.
    if (!mapSprite || !type)
        return;

    auto sprite = std::make_unique<KZAnimSprite>(type->imageResource);
    int32_t px = 0, py = 0;
    // Places the sprite so that the type's base point lands on the handle cell's screen point.
    mapSprite->cellToScreen(entity.indexX, entity.indexY, &px, &py);
    sprite->setPosition(px - type->basePosX, py - type->basePosY);
    KZRect clip = mapSprite->getBounds();
    clip.top -= ENTITY_CLIP_RAISE;
    sprite->setClipRect(clip);
    sprite->show();
    sprite->play();
    // Sprites are added with their row as the order value. The pot goes one row below that and the
    // begin-gate overlay one row above it.
    KZAnimSprite* shown = mapSprite->addChild(std::move(sprite), entity.indexY);
    entity.sprite = shown;

    if (pot) {
        const int32_t petIndex = owner->hooks.petIndex ? owner->hooks.petIndex(kind, entity.typeId) : -1;
        // The first argument is 1 for a pet and 0 for a gate. The pot sits 15 pixels left of and
        // 20 above the cell point.
        auto potSprite =
            std::make_unique<PPotOfPetSprite>(kind == ENTITY_PET ? 1 : 0, px - 15, py - 20, type->imageResource2,
                                              type->imageResource3, type->imageResource4, petIndex, clip);
        potSprite->show();
        potSprite->setFollowParentMove(1);
        entity.potSprite = mapSprite->addChild(std::move(potSprite), entity.indexY - 1);
        if (kind == ENTITY_BEGIN && !type->imageResource3.empty()) {
            auto overlay = std::make_unique<KZAnimSprite>(type->imageResource3);
            overlay->show();
            KZAnimData* data = overlay->getAnimData();
            const int32_t ax = data ? data->getAnchorX() : 0;
            const int32_t ay = data ? data->getAnchorY() : 0;
            overlay->setPosition(entity.potSprite->getX() - ax, entity.potSprite->getY() - ay);
            shown->addChild(std::move(overlay), entity.indexY + 1);
        }
        // The entity's own sprite is hidden and the pot is shown in its place.
        shown->hide();
    }

    // Chests are held on frame 1.
    if (kind == ENTITY_TREASURE_CHEST || kind == ENTITY_ORB_CHEST) {
        shown->stop();
        shown->setFrame(1);
    }
    // Type 0 of these kinds is placed on the map but never shown.
    if (entity.typeId == 0 && (kind == ENTITY_DECOR || kind == ENTITY_PET || kind == ENTITY_BEGIN ||
                               kind == ENTITY_END || kind == ENTITY_FREE_ISLAND))
        shown->hide();
    // A free-island marker of a type above 0 is held at its first frame.
    if (kind == ENTITY_FREE_ISLAND && entity.typeId > 0) {
        shown->stop();
        shown->rewind();
    }
    if (kind == ENTITY_DECOR && !type->imageResource2.empty()) {
        auto overlay = std::make_unique<KZAnimSprite>(type->imageResource2);
        overlay->show();
        overlay->stop();
        // Outside the map choice there is no chosen world: the map's own.
        int32_t frame = owner->hooks.currentChoice ? owner->hooks.currentChoice() : -1;
        if (frame < 0)
            frame = owner->mapWorldType;
        overlay->setFrame(frame);
        overlay->setFollowParentMove(1);
        overlay->setClipRect(clip);
        KZAnimData* data = overlay->getAnimData();
        const int32_t ax = data ? data->getAnchorX() : 0;
        const int32_t ay = data ? data->getAnchorY() : 0;
        overlay->setPosition(shown->getX() - ax, shown->getY() - ay);
        shown->addChild(std::move(overlay), 0);
    }
    // A sbooky is set to one loop and held at its start; animateSbookies later plays it.
    if (kind == ENTITY_OFFLAND_ITEM && entity.typeId == OL_ITEM_SBOOKY) {
        shown->setLoops(1);
        shown->stop();
        shown->rewind();
    }
}

// Only removes the entity record and its sprites. Cells and islands that name the id are left
// alone; removeEntity clears those first.
void SMapStatePrivate::deleteEntity(int32_t id, float fadeSeconds)
{
    auto it = entities.find(id);
    if (it == entities.end())
        return;
    std::unique_ptr<SMapEntity> entity = std::move(it->second);
    entities.erase(it);
    // The begin and end pointers are cleared so they never point at the freed entity.
    if (beginEntity == entity.get())
        beginEntity = nullptr;
    if (endEntity == entity.get())
        endEntity = nullptr;
    if (entity->sprite) {
        if (fadeSeconds > 0.0f)
            entity->sprite->fadeAndKill(fadeSeconds);
        else
            entity->sprite->kill();
    }
    // A freed pet's pot stays on the map; an entity that leaves it at once
    // takes its pot along.
    if (fadeSeconds <= 0.0f && entity->potSprite)
        entity->potSprite->kill();
}

// Clears only footprint cells that still name this id, so another entity overlapping them keeps
// its cells. For example, base 2x3 at handle (10,5) covers x 9 to 10 and y 3 to 5. Without a type
// the footprint is just the handle cell.
void SMapStatePrivate::removeEntity(int32_t id, float fadeSeconds)
{
    auto it = entities.find(id);
    if (it == entities.end())
        return;
    const SMapEntity& entity = *it->second;
    const SEntityType* type = SMapState::getEntityType(entity);
    const int32_t bw = type ? type->baseWidth : 1;
    const int32_t bh = type ? type->baseHeight : 1;
    for (int32_t cx = entity.indexX - bw + 1; cx <= entity.indexX; ++cx) {
        for (int32_t cy = entity.indexY - bh + 1; cy <= entity.indexY; ++cy) {
            if (SMapCell* c = cell(cx, cy); c && c->baseForEntityId == id)
                c->baseForEntityId = -1;
        }
    }
    if (SMapCell* c = cell(entity.indexX, entity.indexY); c && c->handleForEntityId == id)
        c->handleForEntityId = -1;
    // Any island whose goal this was is left without a goal.
    for (auto& island : owner->islands) {
        if (island->actionEntityId == id)
            island->actionEntityId = -1;
    }
    deleteEntity(id, fadeSeconds);
}

// Every sprite and pot is killed at once, with no fade.
void SMapStatePrivate::deleteAllEntities()
{
    for (auto& [id, entity] : entities) {
        if (entity->sprite)
            entity->sprite->kill();
        if (entity->potSprite)
            entity->potSprite->kill();
    }
    entities.clear();
    beginEntity = nullptr;
    endEntity = nullptr;
}

// ---- construction ---------------------------------------------------------

SMapState::SMapState() : pm(std::make_unique<SMapStatePrivate>(this))
{
    // The grid starts at the cap size, or 0 by 0 without g_const.
    resize(CapWidth(), CapHeight());
}

SMapState::~SMapState()
{
    // The sprite is unlinked after the entities go, so it no longer points at this state.
    pm->deleteAllEntities();
    if (pm->mapSprite)
        pm->mapSprite->setMapState(nullptr);
}

void SMapState::setMapSprite(PMapSprite* sprite)
{
    // Setting the same sprite again does nothing, so it is not unlinked and relinked.
    if (pm->mapSprite == sprite)
        return;
    PMapSprite* old = pm->mapSprite;
    // Clears the field before unlinking the old sprite, so that during the unlink this state
    // already names no sprite.
    pm->mapSprite = nullptr;
    if (old)
        old->setMapState(nullptr);
    pm->mapSprite = sprite;
    if (sprite)
        sprite->setMapState(this);
    // The move table follows the same sprite.
    if (moveTable)
        moveTable->setMapSprite(sprite);
}

PMapSprite* SMapState::getMapSprite() const
{
    return pm->mapSprite;
}

// Unlike setMapSprite(nullptr), this makes no call into the sprite and kills nothing. It only
// forgets the pointers, so later removals touch no sprite.
void SMapState::detachMapSprite()
{
    pm->mapSprite = nullptr;
    if (moveTable)
        moveTable->setMapSprite(nullptr);
    for (auto& [id, entity] : pm->entities) {
        entity->sprite = nullptr;
        entity->potSprite = nullptr;
    }
}

// Negative sizes become 0. The overlap of old and new grids is copied, and new cells keep their
// defaults (water, no island, no entity). For example, going from 20x10 to 15x12 keeps columns 0
// to 14 and rows 0 to 9; rows 10 and 11 are new.
void SMapState::resize(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::vector<SMapCell>> cells(static_cast<size_t>(width),
                                             std::vector<SMapCell>(static_cast<size_t>(height)));
    const int32_t keepW = std::min(width, mapIndexWidth);
    const int32_t keepH = std::min(height, mapIndexHeight);
    for (int32_t x = 0; x < keepW; ++x)
        for (int32_t y = 0; y < keepH; ++y)
            cells[static_cast<size_t>(x)][static_cast<size_t>(y)] =
                mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
    mapCells = std::move(cells);
    mapIndexWidth = width;
    mapIndexHeight = height;
    if (pm->mapSprite) {
        pm->mapSprite->setMapWidth(width);
        pm->mapSprite->redraw();
    }
}

// ---- queries --------------------------------------------------------------

bool SMapState::inMap(int32_t x, int32_t y) const
{
    return pm->inMap(x, y);
}

// A cell outside the map is not empty.
bool SMapState::isEmptyCell(int32_t x, int32_t y) const
{
    const SMapCell* c = pm->cell(x, y);
    return c && c->groundTypeId == -1;
}

int32_t SMapState::getCellIslandId(int32_t x, int32_t y) const
{
    const SMapCell* c = pm->cell(x, y);
    return c ? c->islandId : -1;
}

// Linear search that returns the first island with the id.
SMapIsland* SMapState::findIsland(int32_t islandId) const
{
    for (const auto& island : islands) {
        if (island->islandId == islandId)
            return island.get();
    }
    return nullptr;
}

SMapIsland* SMapState::getIslandAt(int32_t x, int32_t y) const
{
    const int32_t id = getCellIslandId(x, y);
    return id == -1 ? nullptr : findIsland(id);
}

SMapEntity* SMapState::getEntity(int32_t entityId) const
{
    auto it = pm->entities.find(entityId);
    return it == pm->entities.end() ? nullptr : it->second.get();
}

SMapEntity* SMapState::getBeginEntity() const
{
    return pm->beginEntity;
}

SMapEntity* SMapState::getEndEntity() const
{
    return pm->endEntity;
}

int32_t SMapState::getStartEntityId() const
{
    return pm->startEntityId;
}

int32_t SMapState::getOrbTotal() const
{
    return pm->orbTotal;
}

int32_t SMapState::getPetCount() const
{
    return pm->petCount;
}

int32_t SMapState::getTreasureChestCount() const
{
    return pm->treasureChestCount;
}

int32_t SMapState::getOrbChestCount() const
{
    return pm->orbChestCount;
}

int32_t SMapState::getIslandCount() const
{
    return pm->islandCount;
}

int32_t SMapState::getCheckPointNumber() const
{
    return pm->checkPointNumber;
}

int32_t SMapState::getEntityNextEntityId() const
{
    return pm->entityNextEntityId;
}

const std::map<int32_t, std::unique_ptr<SMapEntity>>& SMapState::getEntities() const
{
    return pm->entities;
}

const SEntityType* SMapState::getEntityType(const SMapEntity& entity)
{
    if (!g_state || !g_state->entityTypeData)
        return nullptr;
    return g_state->entityTypeData->getType(entity.entityType, entity.typeId);
}

int32_t SMapState::getEntityTypeIdAt(int32_t indexX, int32_t indexY) const
{
    // A caller's fault: only the cells of placed tiles are asked about.
    if (!KZ_ASSERT(pm->inMap(indexX, indexY), "trying to get outside map"))
        return 0;
    // Returns 0 when no handle is at the cell. Otherwise it returns the type's id, or the entity's
    // own typeId when the type table lacks it.
    const SMapEntity* entity = pm->handleEntity(indexX, indexY);
    if (!entity)
        return 0;
    const SEntityType* type = getEntityType(*entity);
    return type ? type->id : entity->typeId;
}

// Outside the map gives false. A free cell, or one naming an entity that is gone, gives true.
// Otherwise the type's flag decides, and a missing type gives false.
bool SMapState::canPutTileAndWalk(int32_t x, int32_t y) const
{
    const SMapCell* c = pm->cell(x, y);
    if (!c)
        return false;
    if (c->baseForEntityId == -1)
        return true;
    const SMapEntity* entity = getEntity(c->baseForEntityId);
    if (!entity)
        return true;
    const SEntityType* type = getEntityType(*entity);
    return type && type->canPutTileAndWalk != 0;
}

bool SMapState::isOnOfflandDecor(int32_t x, int32_t y) const
{
    for (const auto& [id, entity] : pm->entities) {
        if (entity->entityType != ENTITY_OFFLAND_DECOR)
            continue;
        const SEntityType* type = getEntityType(*entity);
        if (!type)
            continue;
        // The footprint spans baseWidth columns ending at the handle. For example, width 3 with
        // the handle at x 7 covers x 5 to 7.
        if (x > entity->indexX - type->baseWidth && x <= entity->indexX && y > entity->indexY - type->baseHeight &&
            y <= entity->indexY)
            return true;
    }
    return false;
}

// Cells outside the map are skipped, so a footprint partly off the map can pass. Any covered cell
// fails. Off-land kinds need water. Decor needs only free cells. All other kinds need ground that
// belongs to an island.
bool SMapState::canPlaceEntity(int32_t x, int32_t y, int32_t kind, int32_t typeId) const
{
    if (!g_state || !g_state->entityTypeData)
        return false;
    const SEntityType* type = g_state->entityTypeData->getType(kind, typeId);
    if (!type)
        return false;
    const bool offland = kind == ENTITY_OFFLAND_ITEM || kind == ENTITY_OFFLAND_DECOR;
    for (int32_t cx = x - type->baseWidth + 1; cx <= x; ++cx) {
        for (int32_t cy = y - type->baseHeight + 1; cy <= y; ++cy) {
            const SMapCell* c = pm->cell(cx, cy);
            if (!c)
                continue;
            if (c->baseForEntityId != -1)
                return false;
            if (kind != ENTITY_DECOR && !offland && (c->groundTypeId == -1 || c->islandId == -1))
                return false;
            if (offland && c->groundTypeId != -1)
                return false;
        }
    }
    return true;
}

// The result is one less than the rightmost column of any unlocked island cell within the caps, or
// -1 when none is unlocked. For example, an unlocked island reaching column 12 gives 11.
int32_t SMapState::getScrollLimitColumn() const
{
    int32_t limit = -1;
    const int32_t w = std::min(CapWidth(), mapIndexWidth);
    const int32_t h = std::min(CapHeight(), mapIndexHeight);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            const SMapIsland* island = getIslandAt(x, y);
            if (island && island->locked == 0)
                limit = std::max(limit, x - 1);
        }
    }
    return limit;
}

// Scans column by column within the caps and gives 9999 when the island has no cell there.
int32_t SMapState::getIslandFirstColumn(int32_t islandId) const
{
    const int32_t w = std::min(CapWidth(), mapIndexWidth);
    const int32_t h = std::min(CapHeight(), mapIndexHeight);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            if (mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)].islandId == islandId)
                return x;
        }
    }
    return 9999;
}

// Moves only x, left of the given cell, toward the island's goal. An end gate of type 1 steps 3
// columns left; others step baseWidth + 1 left (base 2 at x 10 gives 7). On false, x and y are
// unchanged.
bool SMapState::findApproachCell(int32_t& x, int32_t& y) const
{
    const SMapIsland* island = getIslandAt(x, y);
    if (!island)
        return false;
    const SMapEntity* entity = getEntity(island->actionEntityId);
    if (!entity)
        return false;
    if (entity->entityType == ENTITY_END && entity->typeId == 1) {
        x -= 3;
        return true;
    }
    const SEntityType* type = getEntityType(*entity);
    if (!type)
        return false;
    x -= type->baseWidth + 1;
    return true;
}

// ---- updates --------------------------------------------------------------

void SMapState::removeEntity(int32_t entityId)
{
    // Removal by id fades over half a second. removeEntityAt removes at once and only finds an
    // entity through its handle cell.
    pm->removeEntity(entityId, 0.5f);
}

void SMapState::removeEntityAt(int32_t x, int32_t y)
{
    if (SMapEntity* entity = pm->handleEntity(x, y))
        pm->removeEntity(entity->id, 0.0f);
}

void SMapState::fadeEntityAt(int32_t x, int32_t y)
{
    // The end gate's fade is refreshed on every call, even when no entity is at the cell.
    updateEndGateFade();
    SMapEntity* entity = pm->handleEntity(x, y);
    if (!entity || !entity->sprite || !g_const)
        return;
    if (entity->entityType == ENTITY_OFFLAND_ITEM && entity->typeId == OL_ITEM_SBOOKY)
        return;
    // Sbookies are never dimmed.
    entity->sprite->setAlpha(g_const->fadeAlpha - ENTITY_TILE_FADE);
}

void SMapState::unfadeEntityAt(int32_t x, int32_t y)
{
    SMapEntity* entity = pm->handleEntity(x, y);
    if (!entity || !entity->sprite || !g_const)
        return;
    // Restores full alpha only if the sprite still has the exact dimmed value, so alpha set for
    // other reasons is kept.
    if (entity->sprite->getAlpha() == g_const->fadeAlpha - ENTITY_TILE_FADE)
        entity->sprite->setAlpha(g_const->fullAlpha);
}

void SMapState::updateEndGateFade()
{
    SMapEntity* gate = pm->endEntity;
    if (!gate || !gate->sprite || !g_const)
        return;
    bool covered = false;
    // Looks for a placed tile in the 7 columns around the gate and the 6 rows ending at its row,
    // and stops at the first one found. With the hook unset, the gate is never covered and stays
    // at full alpha.
    if (hooks.hasPlacedTile) {
        for (int32_t x = gate->indexX - 3; x <= gate->indexX + 3 && !covered; ++x)
            for (int32_t y = gate->indexY - 5; y <= gate->indexY && !covered; ++y)
                covered = pm->inMap(x, y) && hooks.hasPlacedTile(x, y);
    }
    gate->sprite->setAlpha(covered ? g_const->fadeAlpha : g_const->fullAlpha);
}

bool SMapState::animateSbookies(int32_t randomFlag)
{
    bool started = false;
    // Only the columns shown from the scroll column onward, up to the cap width, are visited.
    const int32_t first = std::max(pm->mapSprite ? pm->mapSprite->getScrollColumn() : 0, 0);
    const int32_t last = std::min(first + CapWidth(), mapIndexWidth);
    const int32_t rows = std::min(CapHeight(), mapIndexHeight);
    for (int32_t x = first; x < last; ++x) {
        for (int32_t y = 0; y < rows; ++y) {
            SMapEntity* entity = pm->handleEntity(x, y);
            if (!entity || entity->entityType != ENTITY_OFFLAND_ITEM || entity->typeId != OL_ITEM_SBOOKY)
                continue;
            const int32_t r = KZRandom::next(101);
            // With randomFlag set, a sbooky runs only when KZRandom::next(101) gives 19 or less.
            if (randomFlag && r > 19)
                continue;
            if (entity->sprite) {
                entity->sprite->setLoops(1);
                entity->sprite->play();
            }
            // Counts as started even when the entity has no sprite.
            started = true;
        }
    }
    return started;
}

// Column and row pick the cell, and x and y are the screen point. A cell outside the map draws
// nothing.
void SMapState::drawCellGround(KZSurface* target, int32_t x, int32_t y, int32_t column, int32_t row) const
{
    if (const SMapCell* c = pm->cell(column, row))
        c->draw(target, x, y, 0);
}

void SMapState::queueItemTip(int32_t column, int32_t typeId)
{
    // Only columns within the cap width, and type ids from 1 to OL_ITEM_TYPE_COUNT - 1, can raise
    // a tip.
    if (column >= CapWidth() || typeId < 1 || typeId >= OL_ITEM_TYPE_COUNT)
        return;
    const int32_t tip = ITEM_TIPS[typeId];
    // A tip the profile has already read is not queued again.
    if (!pm->itemTipRead(tip))
        pm->tipPending(tip);
}

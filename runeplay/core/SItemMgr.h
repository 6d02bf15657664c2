#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class KZPropertySet;

// Off-land items of survival play: how many items, Sbookies and block islands
// a new stretch of map gets per level, and which kind an item that pops up
// is. Its numbers come from "/res/const/itemMgr.kzc".
class SItemMgr
{
  public:
    // Item kinds 0 to 10 can pop up; 11 is the Sbooky.
    static constexpr int32_t POP_KIND_COUNT = 11;
    static constexpr int32_t KIND_SBOOKY = 11;
    // Weights and percentages from the file are kept within 0 to this.
    static constexpr int32_t MAX_WEIGHT = 1000;

    // What scattering needs of the running game: the map's placement checks
    // and the player's unlocked items (a block island takes the look of the
    // map's own world). Unset hooks place nothing; an unset unlock check
    // counts every usable item as locked.
    struct Placement {
        std::function<bool(int32_t x, int32_t y, int32_t entityType, int32_t typeId)> canPlaceEntity;
        std::function<bool(int32_t x, int32_t y, int32_t kind)> popUpItem;
        std::function<bool(int32_t x, int32_t y, int32_t entityType, int32_t typeId)> placeBlockIsland;
        std::function<bool(int32_t usableItem)> isItemUnlocked;
    };

    SItemMgr();
    ~SItemMgr();
    SItemMgr(const SItemMgr&) = delete;
    SItemMgr& operator=(const SItemMgr&) = delete;

    // The kind of an item popping up in that mode and level, chosen by
    // elimination with the kinds' weights as odds; -1 when none can be.
    int32_t pickPopItem(int32_t mode, int32_t level) const;
    // Scatters the level's items, Sbookies and block islands over the
    // columns firstColumn to endColumn - 1, rows 2 to capHeight - 2.
    void placeLevelItems(int32_t firstColumn, int32_t endColumn, int32_t level, const Placement& place) const;

    // The level whose numbers apply: 0 to "totalLevel" - 1.
    int32_t clampLevel(int32_t level) const;
    // Items of a kind (0 to 10) that a new stretch of the level gets, before
    // the unlock check; 0 outside the kinds.
    int32_t getLevelItemCount(int32_t level, int32_t kind) const;

  private:
    // An int of the file kept within 0 to MAX_WEIGHT.
    int32_t readCount(const std::string& key) const;
    std::unique_ptr<KZPropertySet> pm;
};

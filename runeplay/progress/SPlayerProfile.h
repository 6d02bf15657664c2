#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPetUnlockInfo.h"

// Sizes of the profile's flag tables.
constexpr int PROFILE_ITEM_KINDS = PETUNLOCK_ITEM_KINDS;
constexpr int PROFILE_WORLDS = 6;
constexpr int PROFILE_PETS = 21;
constexpr int PROFILE_STORIES = 7;
constexpr int PROFILE_TIPS = 51;
// Maps of each mode a profile can hold records of.
constexpr int PROFILE_ADV_MAPS = 48;
constexpr int PROFILE_SUR_MAPS = 6;

// Everything the game remembers about one player. A mode is 0 for adventure
// and 1 for survival. Indices outside a table read 0 (or null) and change
// nothing, so a damaged save can never reach past a table.
class SPlayerProfile
{
  public:
    explicit SPlayerProfile(const std::string& name);
    virtual ~SPlayerProfile();

    std::string getName() const { return playerName; }

    int32_t getCurrentMap(int32_t mode) const;
    void setCurrentMapId(int32_t value, int32_t mode);

    // In-place access, valid until the next addMapRecord of that mode.
    SMapProgress* getMapRecord(int32_t index, int32_t mode);
    const SMapProgress* getMapRecord(int32_t index, int32_t mode) const;
    void addMapRecord(const SMapProgress& record, int32_t mode);
    int32_t getMapRecordCount(int32_t mode) const;
    void setMapComplete(int32_t flag, int32_t index);
    int32_t isMapComplete(int32_t index) const;

    SPetUnlockInfo* getPetUnlockInfo() { return &petUnlockInfo; }
    const SPetUnlockInfo* getPetUnlockInfo() const { return &petUnlockInfo; }

    void setAdvUnlockId(int32_t kind, int32_t flag);
    int32_t getAdvUnlockId(int32_t kind) const;
    void setPetUnlock(int32_t world, int32_t flag);
    int32_t getPetUnlock(int32_t world) const;
    void setPetTypeUnlock(int32_t pet, int32_t flag);
    int32_t getPetTypeUnlock(int32_t pet) const;
    void setStorySeen(int32_t story, int32_t flag);
    int32_t isStorySeen(int32_t story) const;
    void setReadItemTip(int32_t flag) { readItemTip = flag; }
    int32_t getReadItemTip() const { return readItemTip; }
    void setItemTipRead(int32_t tip, int32_t flag);
    int32_t isItemTipRead(int32_t tip) const;
    // Pending tips live in memory only.
    void setTipPending(int32_t tip, int32_t flag);
    int32_t isTipPending(int32_t tip) const;
    // Mode 0 is adventure; every other mode means survival.
    void setFirstHelp(int32_t flag, int32_t mode);
    int32_t getFirstHelp(int32_t mode) const;

  private:
    std::vector<SMapProgress>* listOf(int32_t mode);
    const std::vector<SMapProgress>* listOf(int32_t mode) const;

    std::string playerName;
    int32_t currAdvMapID = 0;
    int32_t currSurMapID = 0;
    SPetUnlockInfo petUnlockInfo;
    int32_t advUnlockId[PROFILE_ITEM_KINDS] = {};
    int32_t petUnlock[PROFILE_WORLDS] = {};
    int32_t petTypeUnlock[PROFILE_PETS] = {};
    int32_t storySeen[PROFILE_STORIES] = {};
    int32_t readItemTip = 1;
    int32_t itemTip[PROFILE_TIPS] = {};
    int32_t pendingTip[PROFILE_TIPS] = {};
    int32_t surFirstHelp = 0;
    int32_t advFirstHelp = 0;
    std::vector<SMapProgress> advMaps;
    std::vector<SMapProgress> surMaps;
};

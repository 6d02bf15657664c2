/*
 * Holds one player's state in memory: the current map of each mode, a record list per mode and
 * fixed flag tables. Every indexed read or write goes through a bounds check (setFlag and getFlag
 * for the tables, listOf and getMapRecord for the records), so an out-of-range index is ignored
 * instead of reaching past storage. The const lookups forward to the non-const ones.
 */
#include "runeplay/progress/SPlayerProfile.h"

namespace
{

// N comes from the array type, so each table is bounded by its own size; for example, index 6 of
// the 6-entry petUnlock table is dropped.
template <size_t N> void setFlag(int32_t (&table)[N], int32_t index, int32_t flag)
{
    if (index >= 0 && static_cast<size_t>(index) < N)
        table[index] = flag;
}

// Uses the same bound as setFlag; an index outside the table reads 0, which a caller cannot tell
// apart from a stored 0.
template <size_t N> int32_t getFlag(const int32_t (&table)[N], int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : 0;
}

} // namespace

SPlayerProfile::SPlayerProfile(const std::string& name) : playerName(name) {}

SPlayerProfile::~SPlayerProfile() = default;

// Maps a mode to its record list; any mode other than 0 or 1 gives null, and every caller checks
// for that.
std::vector<SMapProgress>* SPlayerProfile::listOf(int32_t mode)
{
    if (mode == 0)
        return &advMaps;
    if (mode == 1)
        return &surMaps;
    return nullptr;
}

const std::vector<SMapProgress>* SPlayerProfile::listOf(int32_t mode) const
{
    // Shares the non-const lookup; nothing is written through the cast, since listOf only returns
    // an address.
    return const_cast<SPlayerProfile*>(this)->listOf(mode);
}

int32_t SPlayerProfile::getCurrentMap(int32_t mode) const
{
    if (mode == 0)
        return currAdvMapID;
    if (mode == 1)
        return currSurMapID;
    return -1;
}

void SPlayerProfile::setCurrentMapId(int32_t value, int32_t mode)
{
    if (mode == 0)
        currAdvMapID = value;
    else if (mode == 1)
        currSurMapID = value;
}

// The index is a position in the list, not a map id: a list loaded with records of maps 0 and 3
// only holds map 3 at index 1.
SMapProgress* SPlayerProfile::getMapRecord(int32_t index, int32_t mode)
{
    std::vector<SMapProgress>* list = listOf(mode);
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
        return nullptr;
    return &(*list)[index];
}

const SMapProgress* SPlayerProfile::getMapRecord(int32_t index, int32_t mode) const
{
    return const_cast<SPlayerProfile*>(this)->getMapRecord(index, mode);
}

void SPlayerProfile::addMapRecord(const SMapProgress& record, int32_t mode)
{
    if (std::vector<SMapProgress>* list = listOf(mode))
        list->push_back(record);
}

int32_t SPlayerProfile::getMapRecordCount(int32_t mode) const
{
    const std::vector<SMapProgress>* list = listOf(mode);
    return list ? static_cast<int32_t>(list->size()) : 0;
}

// Only the adventure list carries a completed flag; an index past its end changes nothing and
// reads 0.
void SPlayerProfile::setMapComplete(int32_t flag, int32_t index)
{
    if (SMapProgress* record = getMapRecord(index, 0))
        record->complete = flag;
}

int32_t SPlayerProfile::isMapComplete(int32_t index) const
{
    const SMapProgress* record = getMapRecord(index, 0);
    return record ? record->complete : 0;
}

void SPlayerProfile::setAdvUnlockId(int32_t kind, int32_t flag)
{
    setFlag(advUnlockId, kind, flag);
}

int32_t SPlayerProfile::getAdvUnlockId(int32_t kind) const
{
    return getFlag(advUnlockId, kind);
}

void SPlayerProfile::setPetUnlock(int32_t world, int32_t flag)
{
    setFlag(petUnlock, world, flag);
}

int32_t SPlayerProfile::getPetUnlock(int32_t world) const
{
    return getFlag(petUnlock, world);
}

void SPlayerProfile::setPetTypeUnlock(int32_t pet, int32_t flag)
{
    setFlag(petTypeUnlock, pet, flag);
}

int32_t SPlayerProfile::getPetTypeUnlock(int32_t pet) const
{
    return getFlag(petTypeUnlock, pet);
}

void SPlayerProfile::setStorySeen(int32_t story, int32_t flag)
{
    setFlag(storySeen, story, flag);
}

int32_t SPlayerProfile::isStorySeen(int32_t story) const
{
    return getFlag(storySeen, story);
}

void SPlayerProfile::setItemTipRead(int32_t tip, int32_t flag)
{
    setFlag(itemTip, tip, flag);
}

int32_t SPlayerProfile::isItemTipRead(int32_t tip) const
{
    return getFlag(itemTip, tip);
}

void SPlayerProfile::setTipPending(int32_t tip, int32_t flag)
{
    setFlag(pendingTip, tip, flag);
}

int32_t SPlayerProfile::isTipPending(int32_t tip) const
{
    return getFlag(pendingTip, tip);
}

void SPlayerProfile::setFirstHelp(int32_t flag, int32_t mode)
{
    if (mode == 0)
        advFirstHelp = flag;
    else
        surFirstHelp = flag;
}

int32_t SPlayerProfile::getFirstHelp(int32_t mode) const
{
    return mode == 0 ? advFirstHelp : surFirstHelp;
}

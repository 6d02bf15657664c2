#pragma once
// Helpers for the profile tests: a profile filled from a version number, and
// a text of every saved field to compare profiles by.

#include <cstdint>
#include <string>

#include "runeplay/progress/SPlayerProfile.h"

namespace ProfileTest
{

// Every saved field of the profile (pending tips and the pet bonuses, which
// are not saved, left out), one per line.
inline std::string Describe(const SPlayerProfile& p)
{
    std::string out = "name " + p.getName() + "\n";
    out += "current " + std::to_string(p.getCurrentMap(0)) + " " + std::to_string(p.getCurrentMap(1)) + "\n";
    for (int mode = 0; mode < 2; ++mode) {
        for (int i = 0; i < p.getMapRecordCount(mode); ++i) {
            const SMapProgress* r = p.getMapRecord(i, mode);
            out += "record " + std::to_string(mode) + " " + std::to_string(r->mapId) + " " +
                   std::to_string(r->totalScore) + " " + std::to_string(r->usedTime) + " [" + r->longestWord + "] " +
                   std::to_string(r->complete) + " " + std::to_string(r->surLevel) + "\n";
        }
    }
    out += "flags";
    for (int i = 0; i < PROFILE_STORIES; ++i)
        out += std::to_string(p.isStorySeen(i));
    out += " ";
    for (int i = 0; i < PROFILE_WORLDS; ++i)
        out += std::to_string(p.getPetUnlock(i));
    out += " " + std::to_string(p.getReadItemTip()) + " ";
    for (int i = 0; i < PROFILE_TIPS; ++i)
        out += std::to_string(p.isItemTipRead(i));
    out += " ";
    for (int i = 0; i < PROFILE_ITEM_KINDS; ++i)
        out += std::to_string(p.getAdvUnlockId(i));
    out += " ";
    for (int i = 0; i < PROFILE_PETS; ++i)
        out += std::to_string(p.getPetTypeUnlock(i));
    out += " " + std::to_string(p.getFirstHelp(1)) + std::to_string(p.getFirstHelp(0)) + "\n";
    return out;
}

// Progress that tells its version: record 0 of the adventure list scores it.
inline void SetProgress(SPlayerProfile& p, int32_t version)
{
    // Fixed counts: records are never removed, so every version has the same number.
    const int advCount = 3;
    const int surCount = 2;
    for (int i = 0; i < advCount; ++i) {
        SMapProgress r;
        r.mapId = i;
        r.totalScore = version + i;
        r.usedTime = static_cast<float>(version % 1000) + 0.5f + i;
        r.longestWord = "W" + std::to_string(version) + "X" + std::to_string(i);
        r.complete = (version + i) % 2;
        if (SMapProgress* stored = p.getMapRecord(i, 0))
            *stored = r;
        else
            p.addMapRecord(r, 0);
    }
    for (int i = 0; i < surCount; ++i) {
        SMapProgress r;
        r.mapId = i;
        r.totalScore = version * 2 + i;
        r.usedTime = 1.25f + i;
        r.longestWord = "S" + std::to_string(version);
        r.surLevel = 1 + (version + i) % 9;
        if (SMapProgress* stored = p.getMapRecord(i, 1))
            *stored = r;
        else
            p.addMapRecord(r, 1);
    }
    p.setCurrentMapId(version % advCount, 0);
    p.setCurrentMapId(version % surCount, 1);
}

// The version SetProgress wrote, read back.
inline int32_t ProgressVersion(const SPlayerProfile& p)
{
    const SMapProgress* r = p.getMapRecord(0, 0);
    return r ? r->totalScore : -1;
}

// Flags that tell their version: tips 0 to 30 hold its bits, the other
// flags follow from it.
inline void SetFlags(SPlayerProfile& p, int32_t version)
{
    for (int i = 0; i < 31; ++i)
        p.setItemTipRead(i, (version >> i) & 1);
    uint32_t h = static_cast<uint32_t>(version) * 2654435761u;
    for (int i = 31; i < PROFILE_TIPS; ++i)
        p.setItemTipRead(i, (h >> (i - 31)) & 1);
    for (int i = 0; i < PROFILE_STORIES; ++i)
        p.setStorySeen(i, (h >> (i + 3)) & 1);
    for (int i = 0; i < PROFILE_WORLDS; ++i)
        p.setPetUnlock(i, (h >> (i + 11)) & 1);
    for (int i = 0; i < PROFILE_ITEM_KINDS; ++i)
        p.setAdvUnlockId(i, (h >> (i + 17)) & 1);
    for (int i = 0; i < PROFILE_PETS; ++i)
        p.setPetTypeUnlock(i, (h >> (i % 30)) & 1);
    p.setReadItemTip((h >> 21) & 1);
    p.setFirstHelp((h >> 22) & 1, 0);
    p.setFirstHelp((h >> 23) & 1, 1);
}

inline int32_t FlagsVersion(const SPlayerProfile& p)
{
    int32_t version = 0;
    for (int i = 0; i < 31; ++i)
        version |= p.isItemTipRead(i) << i;
    return version;
}

} // namespace ProfileTest

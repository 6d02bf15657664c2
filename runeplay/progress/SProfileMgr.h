#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runeplay/progress/SPetUnlockInfo.h"

class SPlayerProfile;
struct SProfileMgrPrivate;

// Verdicts of SProfileMgr::checkNewName.
constexpr int32_t PROFILENAME_FULL = 0;
constexpr int32_t PROFILENAME_EXISTS = 1;
constexpr int32_t PROFILENAME_SELECTED = 2;
constexpr int32_t PROFILENAME_FIRST = 3;
constexpr int32_t PROFILENAME_ACCEPTED = 4;
// A name the save files cannot hold (empty, too long, control bytes, ';').
constexpr int32_t PROFILENAME_INVALID = 5;

// The name-entry dialog offers room for this many profiles.
constexpr int32_t PROFILE_MAX_COUNT = 5;
constexpr size_t PROFILE_NAME_MAX_BYTES = 64;

// The player profiles: the list "/save/profileMgr.kzs" (plain), and per
// player a progress file "/save/<stem>.kzsf" and a flags file
// "/save/<stem>.lock", enciphered with the save key while the option
// "encryptSaves" is on. Names compare without regard to case, and the file
// stem is made from the name so that no name can leave the save folder.
//
// Every save is one atomic store of the whole text, so a crash leaves each
// file as it was before or after. A damaged save is set aside under a
// time-stamped name, reported once, and never written over; what it still
// holds is read key by key, a lost key taking its default. A player missing
// from the list is listed again from its progress file at start-up.
class SProfileMgr
{
  public:
    SProfileMgr();
    virtual ~SProfileMgr();
    SProfileMgr(const SProfileMgr&) = delete;
    SProfileMgr& operator=(const SProfileMgr&) = delete;

    // 0 when the list is empty; 1 after loading the selected profile.
    int32_t loadProfileList();
    // Makes the named profile current, read from its files; a listed name is
    // taken in its listed spelling. False for an invalid name (nothing
    // changes) and when a file was damaged and had to be set aside (the
    // profile then holds what could be read, saved again in new files).
    bool loadProfile(const std::string& name);
    // Write the current profile's progress and flags files; false (reported,
    // previous file kept) when there is no profile or the store failed.
    bool saveProfile();
    bool saveUnlocks();
    // Writes a fresh profile's files, then lists, selects and makes it current.
    // Refuses invalid names, names already listed and names whose files exist.
    bool createProfile(const std::string& name);
    // Lists and selects a name not listed yet and makes a fresh profile of it
    // current; reads no file.
    bool registerProfile(const std::string& name);
    // Unlists the name and removes its files. When it was selected, the first
    // remaining profile is selected and, when it was current, loaded.
    bool deleteProfile(const std::string& name);
    // Selects a listed name; the caller then loads it.
    bool setSelectedName(const std::string& name);
    std::string getProfileName(int32_t index);
    int32_t getProfileCount();
    std::string getSelectedName();
    int32_t checkNewName(const std::string& name);
    void checkTestVersion();
    // Null before any profile is loaded or registered.
    SPlayerProfile* getCurrentProfile();
    void refreshPetUnlocks();
    SPetUnlockInfo getPetUnlockInfo(int32_t world);
    int32_t getAdvItemCount(int32_t map, int32_t kind);

    // The key used for the per-player files: empty or the save key.
    const std::string& getSaveKey() const;

    static bool isValidName(const std::string& name);
    static bool sameName(const std::string& a, const std::string& b);
    // A file name for a player name: lower case letters, digits and '-' kept,
    // every other byte written as '_' and two hex digits; a stem that would
    // pass 64 characters is cut and ends in a hash of the whole name instead.
    static std::string fileStem(const std::string& name);
    static std::string progressPath(const std::string& name);
    static std::string flagsPath(const std::string& name);

  private:
    std::unique_ptr<SProfileMgrPrivate> pm;
};

#pragma once
#include <string>

// The key of the per-player save files while "encryptSaves" is on. One value
// for every player; $RUNEPLAY_SAVE_KEY replaces it when set and not empty.
class TSaveKey
{
  public:
    static std::string get();
};

#pragma once
#include <cstdint>
#include <string>

// Turns a map number of either mode into the path of its map file through
// the map lists "/res/const/mapMgr.kzc" ("%dMap" adventure, "%d.surMap"
// survival), read afresh on every call.
class SGameMapMgr
{
  public:
    SGameMapMgr();
    virtual ~SGameMapMgr();
    SGameMapMgr(const SGameMapMgr&) = delete;
    SGameMapMgr& operator=(const SGameMapMgr&) = delete;

    // "/res/maps/NAME.kzm"; empty (and an error line) when the list has no
    // such map, and then no game may start.
    std::string getAdventureMapPath(int32_t map) const;
    std::string getSurvivalMapPath(int32_t map) const;
};

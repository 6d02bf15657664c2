/*
 * Turns an adventure or survival map number into the path of its map file. The map list is
 * reloaded from the resource on every call. A number the list does not hold gives an empty string
 * and an error line.
 */
#include "runeplay/world/SGameMapMgr.h"

#include <cstdio>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"

namespace
{

// Fills the key format with the number and looks the key up in a freshly loaded list. Keys that
// snprintf cuts off at 47 characters are looked up cut.
std::string MapPath(const char* keyFormat, int32_t map)
{
    char key[48];
    std::snprintf(key, sizeof key, keyFormat, map);
    KZPropertySet list("/res/const/mapMgr.kzc", "");
    if (!list.hasProperty(key)) {
        char text[128];
        std::snprintf(text, sizeof text, "The map lists have no map \"%s\"", key);
        KZLog::error(text, __LINE__, __FILE__);
        return {};
    }
    // For example, adventure map 3 gives key "3Map"; if its value is NAME, the path is
    // "/res/maps/NAME.kzm".
    return "/res/maps/" + list.getString(key) + ".kzm";
}

} // namespace

SGameMapMgr::SGameMapMgr() = default;

SGameMapMgr::~SGameMapMgr() = default;

std::string SGameMapMgr::getAdventureMapPath(int32_t map) const
{
    return MapPath("%dMap", map);
}

std::string SGameMapMgr::getSurvivalMapPath(int32_t map) const
{
    return MapPath("%d.surMap", map);
}

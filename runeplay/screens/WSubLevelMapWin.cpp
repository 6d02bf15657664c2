/*
 * Shows a row of lettered tiles for the maps of one adventure world, where map number = world × 8
 * + tile index. The constructor starts on the current profile's adventure map; setup turns on the
 * tiles up to the last reachable one, and showStars stars those whose map is complete. A click on
 * a tile makes that map the profile's current one and tells the adventure map screen to walk
 * there. One `marked` index decides which tile is selected and carries the marker, and
 * refreshMarks writes that to every tile.
 */
#include "runeplay/screens/WSubLevelMapWin.h"

#include <array>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSoundMgr.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/windows/WButtonTileWin.h"

namespace
{

// Height of the marker above the tile's origin, used as a negative y offset.
constexpr int32_t MARKER_RISE = 24;

// Current map numbers outside 0..47 fall back to map 0, so the starting world is 0 to 5.
constexpr int32_t ADVENTURE_MAPS = 48;

bool IsTile(int32_t index)
{
    return index >= 0 && index < SUBLEVEL_TILES;
}

SProfileMgr* Profiles()
{
    return g_state ? g_state->profileMgr : nullptr;
}

SPlayerProfile* Profile()
{
    SProfileMgr* profiles = Profiles();
    return profiles ? profiles->getCurrentProfile() : nullptr;
}

WAdventureMapWin* MapChoice()
{
    return g_state && g_state->windowsRoot ? g_state->windowsRoot->adventureMapWin : nullptr;
}

} // namespace

struct WSubLevelMapWinData {
    // Each tile's selected flag and marker as `marked` says.
    void refreshMarks();

    KZAnimSprite* background = nullptr;                  // back layer
    std::array<WButtonTileWin*, SUBLEVEL_TILES> tiles{}; // child windows
    int32_t selected = 0;
    int32_t theme = 0;
    // The tile carrying the marker, -1 for none.
    int32_t marked = -1;
};

void WSubLevelMapWinData::refreshMarks()
{
    // Changes a tile's selected flag only when it disagrees with `marked`, but updates every
    // tile's marker each time.
    for (int32_t i = 0; i < SUBLEVEL_TILES; ++i) {
        if (tiles[i]->isSelected() != (i == marked))
            tiles[i]->setSelected(i == marked);
        tiles[i]->updateMarker();
    }
}

WSubLevelMapWin::WSubLevelMapWin() : pm(std::make_unique<WSubLevelMapWinData>())
{
    auto background = std::make_unique<KZAnimSprite>("subLevelMapPadBG");
    background->show();
    pm->background = getBackLayer()->addChild(std::move(background), 0);
    setWidth(pm->background->getWidth());
    setHeight(pm->background->getHeight());

    int32_t current = 0;
    SProfileMgr* profiles = Profiles();
    if (profiles && profiles->loadProfileList() != 0 && profiles->getCurrentProfile())
        current = profiles->getCurrentProfile()->getCurrentMap(0);
    if (current < 0 || current >= ADVENTURE_MAPS)
        current = 0;
    // Example: current map 19 gives world 2, and later the selected tile is 19 % 8 = 3.
    const int32_t world = current / 8;
    pm->theme = world;

    for (int32_t i = 0; i < SUBLEVEL_TILES; ++i) {
        auto tile = std::make_unique<WButtonTileWin>(static_cast<char>('A' + i), world, KZRandom::next(3));
        // Tiles sit in one row with a 6-pixel gap and a 2-pixel margin; with a 40-pixel tile, tile
        // 2 lands 2 + 46 × 2 = 94 pixels in from the background.
        tile->setPosition(pm->background->getX() + (tile->getWidth() + 6) * i + 2, pm->background->getY() + 2);
        tile->placeLetter();
        // The arrow's point rests on the tile's top edge: any higher and it
        // covers the number of the world pot above.
        tile->createMarker("iconIdentifiedMarker", 0, -MARKER_RISE);
        pm->tiles[i] = tile.get();
        addChild(std::move(tile));
    }
    pm->selected = current % 8;
    pm->marked = pm->selected;
    pm->refreshMarks();
}

WSubLevelMapWin::~WSubLevelMapWin() = default;

void WSubLevelMapWin::setup(int32_t last, int32_t theme)
{
    // A last of -1 means every tile. Example: last 2 turns on tiles 0 to 2, and the rest lose
    // their letters, so selectSubLevel refuses them.
    if (last == -1)
        last = SUBLEVEL_TILES - 1;
    pm->theme = theme;
    for (int32_t i = 0; i < SUBLEVEL_TILES; ++i) {
        WButtonTileWin* tile = pm->tiles[i];
        if (i <= last) {
            tile->setTheme(theme);
            tile->showLetter(1);
        } else {
            tile->setInactive();
            tile->showLetter(0);
        }
    }
    showStars(last);
}

void WSubLevelMapWin::showStars(int32_t last)
{
    if (last == -1)
        last = SUBLEVEL_TILES - 1;
    const SPlayerProfile* profile = Profile();
    const int32_t records = profile ? profile->getMapRecordCount(0) : 0;
    for (int32_t i = 0; i < SUBLEVEL_TILES; ++i) {
        const int32_t map = pm->theme * 8 + i;
        // A map counts only when it is below the profile's record count; records is 0 without a
        // profile, so the profile is never read when it is null.
        if (i <= last && map >= 0 && map < records && profile->isMapComplete(map))
            pm->tiles[i]->showStar();
        else
            pm->tiles[i]->hideStar();
    }
}

void WSubLevelMapWin::markCurrent(int32_t map, int32_t world)
{
    if (map < 0)
        return;
    pm->selected = map % 8;
    // Example: map 19 with world 2 selects and marks tile 3; with world 1, tile 3 is selected but
    // no tile is marked, because the map belongs to another world.
    pm->marked = map / 8 == world ? pm->selected : -1;
    pm->refreshMarks();
}

int32_t WSubLevelMapWin::getSelected() const
{
    return pm->selected;
}

bool WSubLevelMapWin::selectSubLevel(int32_t index)
{
    if (!IsTile(index) || !pm->tiles[index]->isLetterShown())
        return false;
    WAdventureMapWin* mapChoice = MapChoice();
    // The pad stands for the adventure maps only: in survival it is hidden,
    // and a choice there would move the player onto a map not reached yet.
    if (mapChoice && mapChoice->getMode() != 0)
        return false;
    // The world comes from the map choice when there is one, and otherwise from the pad's own
    // theme.
    const int32_t world = mapChoice ? mapChoice->currentChoice() : pm->theme;
    if (world < 0)
        return false;
    pm->selected = index;
    const int32_t map = world * 8 + index;
    // Mode 0 is the adventure mode; the profile is updated before the map choice walks, so the
    // walk heads to this map.
    if (SPlayerProfile* profile = Profile())
        profile->setCurrentMapId(map, 0);
    selectTile(index);
    if (mapChoice) {
        mapChoice->walkToCurrentMap();
        mapChoice->showMapTexts(map);
    }
    return true;
}

int32_t WSubLevelMapWin::getHovered() const
{
    // Scans from the last tile down, so when several tiles report the mouse, the highest index
    // wins.
    for (int32_t i = SUBLEVEL_TILES - 1; i >= 0; --i)
        if (pm->tiles[i]->isMouseOver())
            return i;
    return -1;
}

// Fakes a mouse enter so the tile shows its hover look without a mouse, for example from keys.
void WSubLevelMapWin::highlight(int32_t index)
{
    if (IsTile(index))
        pm->tiles[index]->onMouseEnter(pm->tiles[index]->getId());
}

void WSubLevelMapWin::unhighlight(int32_t index)
{
    if (IsTile(index))
        pm->tiles[index]->onMouseLeave(pm->tiles[index]->getId());
}

void WSubLevelMapWin::deselectAll()
{
    pm->marked = -1;
    pm->refreshMarks();
}

void WSubLevelMapWin::selectTile(int32_t index)
{
    // Clears the marker first, so an index outside the row leaves no tile marked.
    deselectAll();
    if (!IsTile(index))
        return;
    pm->marked = index;
    pm->refreshMarks();
}

int32_t WSubLevelMapWin::getTheme() const
{
    return pm->theme;
}

WButtonTileWin* WSubLevelMapWin::getTile(int32_t index) const
{
    return IsTile(index) ? pm->tiles[index] : nullptr;
}

KZAnimSprite* WSubLevelMapWin::getBackground() const
{
    return pm->background;
}

void WSubLevelMapWin::onClick(int32_t source)
{
    for (int32_t i = 0; i < SUBLEVEL_TILES; ++i) {
        if (pm->tiles[i]->getId() != source)
            continue;
        if (selectSubLevel(i))
            KZSoundMgr::getInstance()->playSound("uiChooseMap");
        else
            // The tile took itself for chosen when clicked; the marker stays
            // where it was.
            pm->refreshMarks();
        // Ids that match no tile are ignored.
        return;
    }
}

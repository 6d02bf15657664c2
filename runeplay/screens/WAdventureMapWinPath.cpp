// The guide map of the map choice: the dotted path with a spot per map, its
// reveal, the hero's walk along it, the blinking spots and the pointer.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZMath.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/screens/WAdventureMapWinData.h"
#include "runeplay/screens/WPotGroupWin.h"
#include "runeplay/screens/WSubLevelMapWin.h"
#include "runeplay/sprites/PSearchPathSprite.h"

namespace
{

// More points than any path needs; a larger count in the file is a fault.
constexpr int32_t MAX_PATH_POINTS = 4096;
// Farther off the screen than any point or spot lies; a coordinate beyond it
// is kept to it, so that the dots between two points stay few.
constexpr int32_t MAX_GUIDE_COORD = 2048;
// Seconds between two sprites of the animated reveal. revealStep drops any time past it, so at 60
// frames a second (dt about 0.0167) a sprite appears on every fourth call, when the timer reaches
// about 0.067.
constexpr float REVEAL_STEP_SECONDS = 0.05f;
// Image of the plain path points, and of the filler dots that addDotLine lays between two spots in
// a row.
constexpr const char* SMALL_DOT = "smallDotPathMap";

// Builds a guide-map key from a pattern with one number, so "%dX" with 12 gives "12X". snprintf
// cuts any key longer than 47 characters.
std::string Key(const char* pattern, int32_t value)
{
    char key[48];
    std::snprintf(key, sizeof key, pattern, value);
    return key;
}

// Reads one coordinate and clamps it to MAX_GUIDE_COORD either way, so a value of 5000 is read as
// 2048.
int32_t Coordinate(const KZPropertySet& guideMap, const std::string& key)
{
    return std::clamp(guideMap.getInt(key), -MAX_GUIDE_COORD, MAX_GUIDE_COORD);
}

// Bounds check for indexes into mapSpots and revealed.
bool IsMap(int32_t map)
{
    return map >= 0 && map < MAPCHOICE_ADVENTURE_MAPS;
}

// Spots may be null, since mapSpots gets a slot only for each state-0 point the guide map holds.
void Rewind(KZAnimSprite* spot)
{
    if (spot)
        spot->setFrame(0);
}

} // namespace

int32_t WAdventureMapWinData::getPointCount() const
{
    return pointCount;
}

int32_t WAdventureMapWinData::getPointX(int32_t point) const
{
    return Coordinate(guideMap, Key("%dX", point));
}

int32_t WAdventureMapWinData::getPointY(int32_t point) const
{
    return Coordinate(guideMap, Key("%dY", point));
}

int32_t WAdventureMapWinData::getPointState(int32_t point) const
{
    return guideMap.getInt(Key("%dState", point));
}

int32_t WAdventureMapWinData::getMapPoint(int32_t map) const
{
    return guideMap.getInt(Key("mapID:%d", map));
}

// Eight maps share one big-dot image, looked up by map / 8: map 13 reads "1.BigDotName".
std::string WAdventureMapWinData::getSpotImageName(int32_t map) const
{
    return guideMap.getString(Key("%d.BigDotName", map / 8));
}

// Creates one sprite per guide point in file order and fills pathSprites in that order, which is
// the order revealStep shows them in. A point with state 0 becomes the spot of the next map,
// counted from 0, until MAPCHOICE_ADVENTURE_MAPS spots exist. Every other point, and any state-0
// point past that count, is a small dot. A count outside 0..MAX_PATH_POINTS leaves no path and
// pointCount at 0.
void WAdventureMapWinData::buildGuideMap()
{
    const int32_t total = guideMap.getInt("TotalPoint");
    if (total < 0 || total > MAX_PATH_POINTS) {
        KZLog::report(__LINE__, __FILE__, "Guide map with %d points: no path", total);
        pointCount = 0;
        return;
    }
    pointCount = total;
    int32_t spot = 0;
    bool previousWasSpot = false;
    for (int32_t i = 0; i < total; ++i) {
        const int32_t x = getPointX(i);
        const int32_t y = getPointY(i);
        std::unique_ptr<KZAnimSprite> sprite;
        if (getPointState(i) == 0 && spot < MAPCHOICE_ADVENTURE_MAPS) {
            // Two spots with no plain point between them get filler dots from the previous spot's
            // centre to this point. back() is still that spot, because this point's sprite is
            // pushed below.
            if (previousWasSpot && !pathSprites.empty()) {
                const KZAnimSprite* last = pathSprites.back();
                addDotLine(last->getX() + last->getWidth() / 2, last->getY() + last->getHeight() / 2, x, y);
            }
            sprite = std::make_unique<KZAnimSprite>(getSpotImageName(spot));
            // Spots stay still until highlightSpot plays one.
            sprite->setLoops(0);
            sprite->stop();
            // mapSpots keeps a plain pointer; the back layer owns the sprite once it is added
            // below.
            mapSpots[spot++] = sprite.get();
            previousWasSpot = true;
        } else {
            sprite = std::make_unique<KZAnimSprite>(SMALL_DOT);
            previousWasSpot = false;
        }
        // Every sprite is centred on its point.
        sprite->setPosition(x - sprite->getWidth() / 2, y - sprite->getHeight() / 2);
        pathSprites.push_back(owner->getBackLayer()->addChild(std::move(sprite), 2));
    }
}

// Lays filler dots along the segment. n is the distance in dot widths, made odd, and dots go at
// the odd steps 3, 5, ... n, leaving gaps at the even steps and none at step 1 next to the start.
// With a distance of 100 and dotWidth 10, n is 11 and five dots go at 3/11 to 11/11 of the way;
// the last lands on (x1, y1). A distance under one dot width gives n = 1 and no dot.
void WAdventureMapWinData::addDotLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Without the dot's picture there is no spacing to lay dots by.
    if (dotWidth <= 0)
        return;
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    int32_t n = KZMath::approxDistance(dx, dy) / dotWidth;
    if (n % 2 == 0)
        ++n;
    const float stepX = static_cast<float>(dx) / static_cast<float>(n);
    const float stepY = static_cast<float>(dy) / static_cast<float>(n);
    for (int32_t k = 3; k <= n; k += 2) {
        auto dot = std::make_unique<KZAnimSprite>(SMALL_DOT);
        dot->setPosition(x0 + static_cast<int32_t>(static_cast<float>(k) * stepX) - dotWidth / 2,
                         y0 + static_cast<int32_t>(static_cast<float>(k) * stepY) - dotHeight / 2);
        pathSprites.push_back(owner->getBackLayer()->addChild(std::move(dot), 2));
    }
}

// One blinking spot per theme at its "%d.BigDotX/Y" point, centred there and shown but still.
// Depth 3 puts it above the path sprites at depth 2.
void WAdventureMapWinData::buildThemeSpots()
{
    for (int32_t theme = 0; theme < MAPCHOICE_THEMES; ++theme) {
        auto spot = std::make_unique<KZAnimSprite>(Key("guiBigSpotBlink%d", theme));
        spot->setPosition(Coordinate(guideMap, Key("%d.BigDotX", theme)) - spot->getWidth() / 2,
                          Coordinate(guideMap, Key("%d.BigDotY", theme)) - spot->getHeight() / 2);
        spot->show();
        spot->stop();
        themeSpots[theme] = owner->getBackLayer()->addChild(std::move(spot), 3);
    }
}

// Clears the revealed flags and the reveal and walk state, and hides the whole path;
// revealUnlockedPath is what shows it again. revealCursor is left as it is.
void WAdventureMapWinData::resetPath()
{
    revealed.fill(0);
    revealRunning = 0;
    walkRequested = 0;
    frontierMap = 0;
    hidePath();
}

void WAdventureMapWinData::hidePath()
{
    for (KZAnimSprite* sprite : pathSprites)
        sprite->hide();
}

// Shows one path sprite. When it is the spot of frontierMap, that map is marked revealed and the
// frontier moves on to the next map, but never past limit. Since spots sit in pathSprites in map
// order, showing the sprites in order walks frontierMap through the maps.
void WAdventureMapWinData::revealSprite(KZAnimSprite* sprite, int32_t limit)
{
    sprite->show();
    if (IsMap(frontierMap) && sprite == mapSpots[frontierMap]) {
        revealed[frontierMap] = 1;
        if (frontierMap < limit)
            ++frontierMap;
    }
}

// Shows at once the path up to the spot of the newest unlocked map, recordCount(0) - 1 kept within
// 0..MAPCHOICE_ADVENTURE_MAPS - 1. The loop stops on that spot, so revealCursor is left on the
// spot itself. The first revealStep shows it again with a higher limit, and that is what moves
// frontierMap on to the reveal target. With no such spot, every sprite is shown and the cursor
// ends past the last one.
void WAdventureMapWinData::revealUnlockedPath()
{
    int32_t newest = recordCount(0) - 1;
    if (newest < 0) {
        revealCursor = 0;
        newest = 0;
    }
    newest = std::min(newest, MAPCHOICE_ADVENTURE_MAPS - 1);
    size_t index = 0;
    for (; index < pathSprites.size(); ++index) {
        revealSprite(pathSprites[index], newest);
        if (revealed[newest])
            break;
    }
    revealCursor = index < pathSprites.size() ? index : pathSprites.size();
    // Set even when the newest spot was never reached.
    frontierMap = newest;
}

// Picks the one map the animated reveal adds: the map after frontierMap. This happens only when at
// least one record exists and the frontier is below the last map, which is the one before
// adventureCustomMapId, capped at the last index. With adventureCustomMapId 20, map 19 is the last
// a reveal can reach.
void WAdventureMapWinData::prepareReveal()
{
    revealTarget = frontierMap;
    revealRunning = 0;
    const int32_t customMap = g_const ? g_const->adventureCustomMapId : MAPCHOICE_ADVENTURE_MAPS;
    const int32_t lastMap = std::min(customMap - 1, MAPCHOICE_ADVENTURE_MAPS - 1);
    if (frontierMap < lastMap && recordCount(0) >= 1) {
        revealTarget = frontierMap + 1;
        revealRunning = 1;
    }
}

// Advances the animated reveal by at most one sprite per REVEAL_STEP_SECONDS, keeping the screen
// disabled meanwhile, and ends once the target's spot is out. Trace: revealUnlockedPath left
// frontier 4 on its spot and the target is 5. The first sprite is spot 4, which moves the frontier
// to 5; the dots follow; then spot 5 sets revealed[5] and ends the reveal.
void WAdventureMapWinData::revealStep(float dt)
{
    setEnabled(false);
    int32_t target = revealTarget;
    if (revealed[target]) {
        // Nothing left to draw: the target's spot is out already.
        endReveal(target);
        return;
    }
    revealTimer += dt;
    if (!(revealTimer > REVEAL_STEP_SECONDS))
        return;
    revealTimer = 0;
    if (revealCursor >= pathSprites.size()) {
        // The path ended before the target's spot: the reveal ends all the
        // same, or the screen would stay disabled.
        KZLog::report(__LINE__, __FILE__, "The guide map has no spot for map %d", target);
        endReveal(target);
        return;
    }
    KZAnimSprite* sprite = pathSprites[revealCursor];
    revealSprite(sprite, target);
    // In mode 1 each sprite is hidden again as soon as it is shown. The end test and the highlight
    // then use target / 8, so target 19 is checked as 2.
    if (mode == 1) {
        sprite->hide();
        target /= 8;
    }
    if (revealed[target])
        endReveal(target);
    // Moves on even after endReveal.
    ++revealCursor;
}

// Highlights the spot and starts the hero's walk if it is due. It then selects the revealed map
// when that map is the one just after the hero's, or else the profile's map.
void WAdventureMapWinData::endReveal(int32_t shown)
{
    highlightSpot(shown);
    finishReveal();
    revealRunning = 0;
    refreshSelection(isRevealingNextMap() ? revealTarget : currentAdventureMap());
}

// frontierMap - 1 == heroMap means the frontier moved one map past the hero. The walk is then
// requested and the profile's map becomes the reveal target.
void WAdventureMapWinData::finishReveal()
{
    if (recordCount(0) > 0 && frontierMap - 1 == heroMap) {
        walkRequested = 1;
        if (SPlayerProfile* p = profile())
            p->setCurrentMapId(revealTarget, 0);
    }
}

bool WAdventureMapWinData::isRevealingNextMap() const
{
    return revealTarget - 1 == heroMap;
}

// In mode 0 every map spot is stopped and rewound, and only a valid index plays; an index out of
// range leaves all spots still. In the other mode the theme spot plays, and themeMarker is centred
// over it with its bottom 3 pixels below the spot's top.
void WAdventureMapWinData::highlightSpot(int32_t index)
{
    if (mode == 0) {
        for (KZAnimSprite* spot : mapSpots) {
            if (spot) {
                spot->stop();
                spot->setFrame(0);
            }
        }
        if (IsMap(index) && mapSpots[index])
            mapSpots[index]->play();
        return;
    }
    if (index < 0 || index >= MAPCHOICE_THEMES)
        return;
    for (KZAnimSprite* spot : themeSpots) {
        spot->stop();
        spot->setFrame(0);
    }
    KZAnimSprite* spot = themeSpots[index];
    spot->play();
    themeMarker->setPosition(spot->getX() + spot->getWidth() / 2 - themeMarker->getWidth() / 2,
                             spot->getY() - themeMarker->getHeight() + 3);
}

// Puts the hero on the guide point of the map's spot without a walk; heroMap and heroPoint are
// what walkStep starts from.
void WAdventureMapWinData::placeHero(int32_t map)
{
    heroMap = map;
    heroPoint = getMapPoint(map);
    const int32_t x = getPointX(heroPoint);
    const int32_t y = getPointY(heroPoint);
    heroMarker->setAnchoredPosition(x, y);
    heroMarker->placeAt(x, y);
}

// Starts a walk only when the hero stands on a spot. A profile map more than 3 maps away makes the
// hero jump there: with heroMap 2 and current 7, heroMap becomes 7, so the first walkStep ends the
// walk at once.
void WAdventureMapWin::walkToCurrentMap()
{
    // Between two points the walk already heads for the profile's map.
    if (pm->getPointState(pm->heroPoint) != 0)
        return;
    pm->walkRequested = 1;
    const int32_t current = WAdventureMapWinData::currentAdventureMap();
    if (std::abs(current - pm->heroMap) > 3)
        pm->heroMap = current;
    pm->heroPoint = pm->getMapPoint(pm->heroMap);
}

// Moves the hero one guide point per call toward the profile's map, and counts a map each time it
// lands on a state-0 point. Going from heroMap 3 to current 5, heroMap reaches 5 on the second
// spot. The call after that places the marker and clears walkRequested.
void WAdventureMapWinData::walkStep()
{
    const int32_t x = getPointX(heroPoint);
    const int32_t y = getPointY(heroPoint);
    const int32_t current = currentAdventureMap();
    // The last point of the path is as far as the hero goes.
    const int32_t next = current < heroMap ? heroPoint - 1 : heroPoint + 1;
    if (current == heroMap || next < 0 || next >= pointCount) {
        walkRequested = 0;
        heroMarker->placeAt(x, y);
        return;
    }
    heroPoint = next;
    // Animates from the old point to the new one; x and y were read before heroPoint changed.
    heroMarker->moveTo(x, y, getPointX(heroPoint), getPointY(heroPoint));
    if (getPointState(heroPoint) == 0)
        heroMap += current < heroMap ? -1 : 1;
}

// A visible spot is hit within a circle around its centre whose radius is the spot's width, by
// approximate distance. A 20-pixel spot takes the pointer up to about 20 pixels off its centre.
bool WAdventureMapWinData::spotUnderPointer(const KZAnimSprite* spot, int32_t x, int32_t y) const
{
    if (!spot || !spot->isVisible())
        return false;
    const int32_t distance =
        KZMath::approxDistance(x - (spot->getX() + spot->getWidth() / 2), y - (spot->getY() + spot->getHeight() / 2));
    return distance < spot->getWidth();
}

// With no pad or world button hovered, each spot under the pointer shows its last frame and lights
// its button. With a button hovered other than the selected or pressed one, only that button's
// spot does. In the free-pointer pass, the spot of the hero's map (mode 0) or of the current theme
// (mode 1) is never rewound.
void WAdventureMapWinData::pointerMoved(int32_t x, int32_t y)
{
    const int32_t chosen = owner->currentChoice();
    if (mode == 0) {
        const int32_t hovered = subLevelPad->getHovered();
        if (hovered == -1) {
            for (int32_t i = 0; i < MAPCHOICE_ADVENTURE_MAPS; ++i) {
                if (i != heroMap)
                    Rewind(mapSpots[i]);
                if (i / 8 == chosen)
                    subLevelPad->unhighlight(i % 8);
                if (spotUnderPointer(mapSpots[i], x, y)) {
                    if (i != heroMap)
                        mapSpots[i]->toLastFrame();
                    if (i / 8 == chosen)
                        subLevelPad->highlight(i % 8);
                }
            }
        } else if (subLevelPad->getSelected() != hovered) {
            for (KZAnimSprite* spot : mapSpots)
                Rewind(spot);
            // The spot index is chosen * 8 + hovered, so world 2, entry 5 is map 21.
            if (chosen != -1 && mapSpots[chosen * 8 + hovered])
                mapSpots[chosen * 8 + hovered]->toLastFrame();
        }
        return;
    }
    const int32_t hovered = worldButtons->getHovered();
    const int32_t theme = currentTheme();
    if (hovered == -1) {
        for (int32_t i = 0; i < MAPCHOICE_THEMES; ++i) {
            if (i != theme)
                Rewind(themeSpots[i]);
            worldButtons->unhighlight(i);
            if (spotUnderPointer(themeSpots[i], x, y)) {
                if (i != theme)
                    themeSpots[i]->toLastFrame();
                worldButtons->highlight(i);
            }
        }
    } else if (worldButtons->getPressed() != hovered) {
        for (KZAnimSprite* spot : themeSpots)
            Rewind(spot);
        themeSpots[hovered]->toLastFrame();
    }
}

// A click acts on the first spot hit, in index order, and stops there. In mode 0 the map is chosen
// only when the sub-level pad accepts the entry.
void WAdventureMapWinData::clickMap(int32_t x, int32_t y)
{
    if (mode == 0) {
        for (int32_t i = 0; i < MAPCHOICE_ADVENTURE_MAPS; ++i) {
            if (!spotUnderPointer(mapSpots[i], x, y))
                continue;
            highlightSpot(i);
            selectWorld(i / 8);
            if (subLevelPad->selectSubLevel(i % 8)) {
                selectMap(i);
                KZSoundMgr::getInstance()->playSound("uiChooseMap");
            }
            return;
        }
        return;
    }
    for (int32_t i = 0; i < MAPCHOICE_THEMES; ++i) {
        if (!spotUnderPointer(themeSpots[i], x, y))
            continue;
        highlightSpot(i);
        selectWorld(i);
        KZSoundMgr::getInstance()->playSound("uiChooseMap");
        // A theme click puts the hero on the third map of that world: theme 1 gives map 10.
        heroMap = i * 8 + 2;
        nameText->setText(getMapName(heroMap, mode));
        descriptionText->setText(getMapDescription(heroMap, mode));
        if (SPlayerProfile* p = profile())
            p->setCurrentMapId(i, 1);
        return;
    }
}

// Moves on targets outside this window are ignored.
void WAdventureMapWin::onMouseMove(int32_t target, int32_t, int32_t, int32_t x, int32_t y)
{
    if (containsId(target))
        pm->pointerMoved(x, y);
}

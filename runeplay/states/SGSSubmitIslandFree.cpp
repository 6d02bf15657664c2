/*
 * Sinks the island that holds a free-island marker and leaves a random item where the marker
 * stood. The first update records the marker's column. The marker then pops and plays once, and a
 * balloon announces the path. The view scrolls to a column of the island, and every cell of the
 * island is emptied and redrawn. After a pause the view scrolls back, and an item pops up on the
 * marker's cell under the cursor. A warp state built with 0 then takes over.
 */
#include "runeplay/states/SGSSubmitIslandFree.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/IslandActionSupport.h"
#include "runeplay/states/SGSSubmitIslandWarp.h"
#include "runeplay/world/SMapEntity.h"
#include "runeplay/world/SMapIsland.h"

namespace
{

constexpr float SINK_FADE = 0.5f;
constexpr float LOOK_AT_SUNKEN = 1.5f;
// The item left behind: magic tile, clear, hint hat, freeze gauge or hammer.
constexpr int32_t FIRST_DROP_KIND = 6;
constexpr int32_t DROP_KINDS = 5;

// Centres the puff on target: a 40-wide target at x 100 and a 20-wide puff give x 100 + 20 - 10 =
// 110; the caller chooses its parent.
std::unique_ptr<KZAnimSprite> PopUpOver(const KZSprite& target)
{
    auto puff = std::make_unique<KZAnimSprite>("particleItemPopUp01");
    PlayOnceOverMap(*puff);
    puff->setPosition(target.getX() + target.getWidth() / 2 - puff->getWidth() / 2,
                      target.getY() + target.getHeight() / 2 - puff->getHeight() / 2);
    puff->show();
    return puff;
}

} // namespace

struct SGSSubmitIslandFree::Data {
    // -1 until the first update, which records homeColumn from the marker before any step runs.
    int32_t step = -1;
    // Column where step 2's search resumes; it moves past each column found.
    int32_t column = 0;
    int32_t lastColumn = 0;
    int32_t homeColumn = 0;
    float timer = 0.0f;
};

SGSSubmitIslandFree::SGSSubmitIslandFree() : pm(std::make_unique<Data>()) {}

SGSSubmitIslandFree::~SGSSubmitIslandFree() = default;

int32_t SGSSubmitIslandFree::getStep() const
{
    return pm->step;
}

void SGSSubmitIslandFree::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    if (!parent || !game || !game->mapState)
        return;
    SMapState& map = *game->mapState;
    PMapSprite* view = game->mapSprite;
    const SMapIsland* island = parent->getIsland();
    SMapEntity* marker = IslandGoal(island);
    KZAnimSprite* sprite = marker ? marker->sprite : nullptr;
    const bool scrolling = view && view->isScrolling();

    if (pm->step == -1) {
        pm->homeColumn = marker ? marker->indexX : 0;
        pm->step = 0;
    }
    switch (pm->step) {
    case 0:
        // No marker, or one whose typeId is below 1, means nothing to sink: straight to the
        // hand-back in step 6.
        if (!marker || marker->typeId < 1) {
            pm->step = 6;
            return;
        }
        if (sprite) {
            std::unique_ptr<KZAnimSprite> puff = PopUpOver(*sprite);
            puff->setFollowParentMove(1);
            sprite->addChild(std::move(puff), 0);
            sprite->setLoops(1);
            sprite->play();
        }
        pm->step = 1;
        return;
    case 1:
        if (sprite && !HasPlayedOut(*sprite))
            return;
        ShowBalloon("Opening path...");
        pm->step = 2;
        return;
    case 2: {
        if (IsMessageBoxOpen() || scrolling)
            return;
        // Finds the leftmost column holding an island cell, skipping the marker's own column. A
        // column just left of the marker is recorded, and the search resumes past the marker on
        // the next update. The view ends on it only when no later column holds the island.
        for (int32_t x = pm->column; x < map.mapIndexWidth; ++x) {
            if (x == marker->indexX)
                continue;
            bool holds = false;
            for (int32_t y = 0; y < map.mapIndexHeight && !holds; ++y)
                holds = map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)].islandId == island->islandId;
            if (!holds)
                continue;
            pm->lastColumn = x;
            pm->column = x + 1;
            if (pm->column == marker->indexX)
                return;
            if (view)
                view->centerOn(pm->lastColumn);
            pm->step = 3;
            return;
        }
        if (pm->column > 0 && view)
            view->centerOn(pm->lastColumn);
        pm->step = 3;
        return;
    }
    case 3: {
        if (scrolling)
            return;
        SPlayScreen* screen = CurrentPlayScreen();
        KZWindow* mapWindow = screen ? screen->mapWindow() : nullptr;
        for (int32_t x = 0; x < map.mapIndexWidth; ++x) {
            for (int32_t y = 0; y < map.mapIndexHeight; ++y) {
                SMapCell& cell = map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
                if (cell.islandId != island->islandId)
                    continue;
                // The entity on a sinking cell fades out, and its puff goes on the map window's
                // front layer rather than on the sprite being hidden.
                if (cell.handleForEntityId != -1) {
                    const SMapEntity* standing = map.getEntity(cell.handleForEntityId);
                    if (standing && standing->sprite) {
                        standing->sprite->fadeAndHide(SINK_FADE);
                        if (mapWindow)
                            mapWindow->getFrontLayer()->addChild(PopUpOver(*standing->sprite), 0);
                    }
                }
                // Clearing the ids detaches the cell from the island and its entities, and
                // drawCell repaints it at once.
                cell.groundTypeId = -1;
                cell.islandId = -1;
                cell.baseForEntityId = -1;
                cell.handleForEntityId = -1;
                cell.fillMark = 0;
                if (view)
                    view->drawCell(x, y);
            }
        }
        pm->step = 4;
        return;
    }
    case 4:
        pm->timer += dt;
        // After 1.5 seconds on the sunken island, the view scrolls back to the marker's column,
        // and step 5 waits for that scroll.
        if (pm->timer > LOOK_AT_SUNKEN) {
            if (view)
                view->centerOn(pm->homeColumn);
            pm->step = 5;
        }
        return;
    case 5:
        if (scrolling)
            return;
        map.popUpItem(marker->indexX, marker->indexY, FIRST_DROP_KIND + KZRandom::next(DROP_KINDS));
        if (SPlayScreen* screen = CurrentPlayScreen()) {
            screen->setCursor(marker->indexX, marker->indexY, 1);
            screen->updateCursorTarget();
        }
        pm->step = 6;
        return;
    case 6:
        // Step 7 is set first so later updates of this state do nothing.
        pm->step = 7;
        parent->changeState(std::make_unique<SGSSubmitIslandWarp>(0));
        return;
    default:
        return;
    }
}

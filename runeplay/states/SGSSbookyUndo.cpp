/*
 * Plays the Sbooky gimmick for a submission, then takes the submission back and returns to normal
 * play. Step 0 finds the first Sbooky item under the submitted tiles and builds the Sbooky
 * animation on the play window's front layer, placed on that Sbooky and carrying a one-shot
 * explosion as its child. Step 1 plays the voice once, waits for the animation to finish, removes
 * every Sbooky under the words, undoes the submit and lets the map animate the other Sbookies.
 * Step 2 waits for their laugh, and step 3 replaces the root machine's state with plain normal
 * play.
 */
#include "runeplay/states/SGSSbookyUndo.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/states/SGSSubmitPreOffland.h"
#include "runeplay/world/SEntityTypeData.h"

namespace
{

// Loop count for the Sbooky animation; step 1 waits until HasPlayedOut reports it finished before
// undoing anything.
constexpr int32_t SBOOKY_LOOPS = 2;
// Animation frame at which step 1 plays the voice; voicePlayed keeps it to one play.
constexpr int32_t VOICE_FRAME = 2;
constexpr float FADE_IN = 0.7f;
constexpr float FADE_OUT = 0.5f;
// Seconds step 2 waits while the other Sbookies laugh, counted in timer from zero.
constexpr float OTHERS_LAUGH = 3.55f;

} // namespace

struct SGSSbookyUndo::Data {
    int32_t step = 0;
    float timer = 0.0f;
    // Owned by the front layer once added; this is only a handle, set to null when step 1 starts
    // its fade.
    KZAnimSprite* sbooky = nullptr;
    int32_t voicePlayed = 0;
};

SGSSbookyUndo::SGSSbookyUndo() : pm(std::make_unique<Data>()) {}

SGSSbookyUndo::~SGSSbookyUndo() = default;

int32_t SGSSbookyUndo::getStep() const
{
    return pm->step;
}

KZAnimSprite* SGSSbookyUndo::getSbooky() const
{
    return pm->sbooky;
}

void SGSSbookyUndo::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    if (!game || !game->mapState || !parent)
        return;
    SMapState& map = *game->mapState;
    switch (pm->step) {
    case 0: {
        // Stays null when no submitted tile holds a Sbooky; the animation then keeps its default
        // position.
        const SMapEntity* eater = nullptr;
        for (const SFoundWord* word : parent->getWords()) {
            for (const SWordCell* tile : word->tiles) {
                if (GetItemKindAt(map, tile->indexX, tile->indexY) == OL_ITEM_SBOOKY) {
                    eater =
                        map.getEntity(map.mapCells[static_cast<size_t>(tile->indexX)][static_cast<size_t>(tile->indexY)]
                                          .handleForEntityId);
                    break;
                }
            }
            if (eater)
                break;
        }
        SPlayScreen* screen = CurrentPlayScreen();
        KZWindow* window = screen ? screen->playWindow() : nullptr;
        // Without a play window nothing is shown: sbooky stays null and step 1 goes straight to
        // the undo.
        if (window) {
            const KZRect clip = game->mapSprite ? game->mapSprite->getBounds() : KZRect{};
            auto sbooky = std::make_unique<KZAnimSprite>("SbookyGimmick02");
            sbooky->show();
            sbooky->setLoops(SBOOKY_LOOPS);
            sbooky->stop();
            sbooky->fadeIn(FADE_IN);
            sbooky->setClipRect(clip);
            pm->sbooky = window->getFrontLayer()->addChild(std::move(sbooky), 0);
            if (eater && eater->sprite)
                pm->sbooky->setPosition(eater->sprite->getX(), eater->sprite->getY());
            auto blast = std::make_unique<KZAnimSprite>("stoneExplode");
            PlayGameSound("stoneBomb");
            blast->show();
            blast->setLoops(1);
            blast->fadeOutAndKill(0.0f, 0);
            blast->setClipRect(clip);
            blast->setPosition(pm->sbooky->getX(), pm->sbooky->getY());
            pm->sbooky->addChild(std::move(blast), 0);
        }
        pm->step = 1;
        return;
    }
    case 1: {
        if (pm->sbooky && !pm->voicePlayed && pm->sbooky->getFrame() == VOICE_FRAME) {
            PlayGameSound("sbookyPhaa");
            pm->voicePlayed = 1;
        }
        if (pm->sbooky && !HasPlayedOut(*pm->sbooky))
            return;
        if (pm->sbooky)
            pm->sbooky->fadeAndKill(FADE_OUT);
        pm->sbooky = nullptr;
        for (const SFoundWord* word : parent->getWords())
            for (const SWordCell* tile : word->tiles)
                if (GetItemKindAt(map, tile->indexX, tile->indexY) == OL_ITEM_SBOOKY)
                    map.removeEntityAt(tile->indexX, tile->indexY);
        game->wordTable->undoSubmit();
        pm->step = map.animateSbookies(0) ? 2 : 3;
        return;
    }
    case 2:
        pm->timer += dt;
        if (pm->timer > OTHERS_LAUGH)
            pm->step = 3;
        return;
    case 3:
        if (SPlayScreen* screen = CurrentPlayScreen())
            screen->updateCursorTarget();
        pm->step = 4;
        if (SStateMachine* root = parent->getParent())
            root->changeState(std::make_unique<SGSNormal>(-1));
        return;
    default:
        return;
    }
}

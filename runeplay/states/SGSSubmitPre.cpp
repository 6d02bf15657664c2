/*
 * Runs one submission in two update steps. First it snaps the map scroll to a whole block. Then,
 * once scrolling stops, it submits the word table, plays the sound, replaces the effect layer's
 * sprites with a definition tooltip and hands over to the off-land scoring state. The child states
 * that follow read the words, score text and particle template kept here. Leaving clears the
 * submitted tiles, refills the word bar and hides then reshows the map window.
 */
#include "runeplay/states/SGSSubmitPre.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZDictDefinition.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "runeplay/sprites/PTooltipSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSSubmitPreOffland.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

constexpr int32_t TOOLTIP_WIDTH = 110;
constexpr int32_t TOOLTIP_HEIGHT = 100;
constexpr int32_t TOOLTIP_X = 5;
constexpr int32_t TOOLTIP_Y = 360;
constexpr float TOOLTIP_LIFE = 10.0f;
// Words with fewer letters than this never get a definition tooltip.
constexpr size_t SHORTEST_DEFINED = 3;

} // namespace

struct SGSSubmitPre::Data {
    std::vector<SFoundWord*> words;
    std::string scoreText;
    int32_t step = 0;
    // Template that each word's rising text is built from; the constructor sets it up.
    PParticleInfo wordTextParticle;
};

SGSSubmitPre::SGSSubmitPre() : pm(std::make_unique<Data>())
{
    // A negative vy makes the word texts drift upward.
    pm->wordTextParticle.vy = -45.0f;
    pm->wordTextParticle.phasePercent = {45, 40, 15};
    pm->wordTextParticle.holdPercent = {0, 100, 100};
}

SGSSubmitPre::~SGSSubmitPre() = default;

std::vector<SFoundWord*>& SGSSubmitPre::getWords()
{
    return pm->words;
}

std::string& SGSSubmitPre::getScoreText()
{
    return pm->scoreText;
}

PParticleInfo& SGSSubmitPre::getWordTextParticle()
{
    return pm->wordTextParticle;
}

int32_t SGSSubmitPre::getStep() const
{
    return pm->step;
}

// Takes the first word that has at least three letters, is not a swear word and has any
// definition. Of its types, the first in type order with a non-empty list wins, and only that
// list's first entry is shown, after the word as it was submitted.
std::string SGSSubmitPre::findDefinitionText(const std::vector<SFoundWord*>& words)
{
    // With no global state or dictionary there is no definition, so no tooltip is shown.
    const KZDict* dict = g_state ? g_state->dict : nullptr;
    if (!dict)
        return {};
    for (const SFoundWord* word : words) {
        const std::string lower = KZDict::toLower(word->text);
        if (dict->isSwearWord(lower.c_str()) || lower.size() < SHORTEST_DEFINED)
            continue;
        KZDictDefinition definition;
        dict->lookupDefinitions(definition, lower.c_str());
        for (int32_t type = 0; type < DICTTYPE_COUNT; ++type) {
            const std::vector<std::string>& list = definition.definitions[static_cast<size_t>(type)];
            if (!list.empty())
                return word->text + "\n" + KZDict::getWordTypeName(type, true) + " " + list.front();
        }
    }
    return {};
}

void SGSSubmitPre::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    UpdateHero(dt, 0);
    if (!game || !game->mapSprite)
        return;
    PMapSprite* map = game->mapSprite;
    if (pm->step == 0) {
        // Rounds the scroll to the nearest block: with a block width of 32, an offset of 10
        // scrolls back by 10 and an offset of 20 scrolls on by 12.
        const int32_t offset = map->getScrollOffset();
        const int32_t blockWidth = g_const ? g_const->blockWidth : 0;
        map->scrollBy(offset < blockWidth / 2 ? -offset : blockWidth - offset);
        pm->step = 1;
        return;
    }
    // Waits for the snap scroll to finish before touching the board; from step 2 on, updates only
    // tick the hero.
    if (pm->step != 1 || map->isScrolling())
        return;
    pm->step = 2;
    if (SSoundState* sound = CurrentSoundState())
        sound->playSubmit();
    pm->words = game->wordTable->submit();
    SPlayScreen* screen = CurrentPlayScreen();
    KZSprite* effects = screen ? screen->effectLayer() : nullptr;
    // Earlier effects are removed so only this submission's tooltip stays on the layer.
    if (effects)
        effects->killChildren();

    const std::string definition = findDefinitionText(pm->words);
    if (!definition.empty() && effects) {
        auto tooltip = std::make_unique<PTooltipSprite>(TOOLTIP_WIDTH, TOOLTIP_HEIGHT);
        tooltip->usePadFrame();
        tooltip->setTooltipText(definition);
        PParticleInfo info;
        // The tooltip rides as a child of a particle that lives TOOLTIP_LIFE seconds, so both go
        // together.
        info.phasePercent = {5, 85, 10};
        info.holdPercent = {0, 100, 100};
        info.life = TOOLTIP_LIFE;
        info.x = TOOLTIP_X;
        info.y = TOOLTIP_Y;
        auto particle = std::make_unique<PParticleSprite>(info);
        particle->setPosition(TOOLTIP_X, TOOLTIP_Y);
        tooltip->setPosition(TOOLTIP_X, TOOLTIP_Y);
        tooltip->show();
        particle->addChild(std::move(tooltip), 0);
        particle->show();
        effects->addChild(std::move(particle), 0);
    }
    if (game->mode == GAME_MODE_ADVENTURE && game->playerAIState)
        game->playerAIState->fadeIfCovering(-1, -1, 0);
    if (screen)
        screen->hideCursor();
    // The off-land state takes over scoring; this state stays at step 2, so its later updates only
    // move the hero.
    changeState(std::make_unique<SGSSubmitPreOffland>());
}

void SGSSubmitPre::onExit()
{
    SGameState* game = CurrentGame();
    if (game) {
        game->wordTable->clearSubmittedTiles();
        game->wordBar->refill(false);
    }
    SPlayScreen* screen = CurrentPlayScreen();
    if (KZWindow* mapWindow = screen ? screen->mapWindow() : nullptr) {
        mapWindow->hide();
        mapWindow->show();
    }
}

/*
 * Applies each word's multiplier, adds up the submission total and shows each word's labels and
 * points rising over its middle tile. It then adds the total to the score and the stamina gauge.
 * Updates run a step machine: an optional 2.5 second pause, then a praise animation and voice for
 * the longest word while the hero admires. Next comes a wait until the hero is free, then the
 * hand-over to the island state. Leaving hides the word bar window.
 */
#include "runeplay/states/SGSSubmitPreTotal.h"

#include <algorithm>
#include <array>

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSSubmitIsland.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

// The tip whose unread state, together with a zero score, adds the opening pause.
constexpr int32_t TIP_FIRST_POINTS = 20;
constexpr float FIRST_POINTS_WAIT = 2.5f;
constexpr float PRAISE_TIME = 2.5f;

struct Praise {
    const char* animation;
    const char* voice;
};

// From six tiles on; the last row holds for every longer word.
constexpr std::array<Praise, 6> PRAISES{{{"wordGood", "voiceCool"},
                                         {"wordGreat", "voiceGreat"},
                                         {"wordSuperb", "voiceSuperb"},
                                         {"wordExcellent", "voiceExcellent"},
                                         {"wordIncredible", "voiceIncredible"},
                                         {"wordUnbelievable", "voiceUnbelievable"}}};
constexpr int32_t FIRST_PRAISED = 6;

// Needs at least six tiles, or more when beginLongWordCount is higher. For example, 8 tiles give
// row 2 (wordSuperb) and 13 tiles give the last row.
const Praise* PraiseFor(int32_t tiles)
{
    const int32_t least = std::max(FIRST_PRAISED, g_const ? g_const->beginLongWordCount : 0);
    if (tiles < least)
        return nullptr;
    const int32_t row = std::min(tiles - FIRST_PRAISED, static_cast<int32_t>(PRAISES.size()) - 1);
    return &PRAISES[static_cast<size_t>(row)];
}

} // namespace

// The step runs -1 for the pause, 0 for the praise, 1 for the wait on the hero, 2 for the
// hand-over and 3 when done.
struct SGSSubmitPreTotal::Data {
    int32_t step = 0;
    float timer = 0.0f;
    int32_t total = 0;
};

SGSSubmitPreTotal::SGSSubmitPreTotal() : pm(std::make_unique<Data>()) {}

SGSSubmitPreTotal::~SGSSubmitPreTotal() = default;

int32_t SGSSubmitPreTotal::getStep() const
{
    return pm->step;
}

int32_t SGSSubmitPreTotal::getTotal() const
{
    return pm->total;
}

const char* SGSSubmitPreTotal::praiseName(int32_t tiles)
{
    const Praise* praise = PraiseFor(tiles);
    return praise ? praise->animation : "";
}

std::unique_ptr<KZAnimSprite> SGSSubmitPreTotal::createPraiseEffect(int32_t tiles)
{
    const Praise* praise = PraiseFor(tiles);
    if (!praise)
        return nullptr;
    auto effect = std::make_unique<KZAnimSprite>(praise->animation);
    PlayGameSound(praise->voice);
    return effect;
}

void SGSSubmitPreTotal::onEnter()
{
    SGameState* game = CurrentGame();
    if (!game || !parent)
        return;
    SPlayScreen* screen = CurrentPlayScreen();
    KZWindow* mapWindow = screen ? screen->mapWindow() : nullptr;
    int32_t total = 0;
    // The score text is overwritten for each word, so afterwards it holds the last word's points.
    for (SFoundWord* word : parent->getWords()) {
        // The multiplier is applied after all letters and items: a 6-point word under a 3x word
        // becomes 18.
        word->score *= word->multiplier;
        total += word->score;
        parent->getScoreText() = PointsText(word->score);
        // Words with no tiles, or a missing map window, still count toward the total but show no
        // text.
        if (word->tiles.empty() || !mapWindow)
            continue;
        auto labels = std::make_unique<KZTextSprite>("txtSubmitedItem");
        labels->setText(word->labels);
        auto points = std::make_unique<KZTextSprite>("txtSubmited");
        points->setText(parent->getScoreText());
        // The middle tile by index: for a five-tile word this is tiles[2].
        const SWordCell* middle = word->tiles[word->tiles.size() / 2];
        std::unique_ptr<PParticleSprite> particle =
            CreateCellParticle(middle->indexX, middle->indexY, labels->getWidth(), parent->getWordTextParticle());
        // Without a particle, the word's text sprites are dropped.
        if (!particle)
            continue;
        const int32_t x = static_cast<int32_t>(parent->getWordTextParticle().x);
        const int32_t y = static_cast<int32_t>(parent->getWordTextParticle().y);
        particle->setPosition(x, y);
        labels->setPosition(x, y);
        // On the empty line after the last label line.
        const int32_t lineHeight = labels->getFont() ? labels->getFont()->getLineHeight() : 0;
        // Each label line ends with a newline, so the last line is empty and the points fill it.
        points->setPosition(x, y + labels->getHeight() - lineHeight);
        points->show();
        labels->addChild(std::move(points), 0);
        labels->show();
        particle->addChild(std::move(labels), 0);
        particle->show();
        mapWindow->getFrontLayer()->addChild(std::move(particle), 0);
    }
    pm->total = total;

    const int32_t scoreBefore = game->scoreSprite ? game->scoreSprite->getRealScore() : 0;
    const SPlayerProfile* profile = CurrentProfile();
    // A first score with the tip unread starts at step -1, a pause before the praise.
    if (scoreBefore == 0 && profile && !profile->isItemTipRead(TIP_FIRST_POINTS))
        pm->step = -1;
    const int32_t autoScrollAt = g_const ? g_const->capWidth - g_const->surSubmitAutoTab - 1 : 0;
    // In survival mode, a scroll target past the auto-scroll column also starts with the pause.
    if (game->updateScrollTarget() > autoScrollAt && game->mode == GAME_MODE_SURVIVAL)
        pm->step = -1;
    // The same total is added both as gauge time and as score.
    if (game->gaugeSprite)
        game->gaugeSprite->addTime(total);
    if (PScoreSprite* score = game->scoreSprite) {
        score->addScore(total, 1);
        ShowPointsText(score->getX() + score->getWidth(), score->getY(), "txtSubmited", total);
    }
}

void SGSSubmitPreTotal::onUpdate(float dt)
{
    if (!parent)
        return;
    switch (pm->step) {
    case -1:
        pm->timer += dt;
        // After FIRST_POINTS_WAIT seconds the pause ends and the praise step follows.
        if (pm->timer > FIRST_POINTS_WAIT) {
            pm->timer = 0.0f;
            pm->step = 0;
        }
        return;
    case 0: {
        // The praise goes by the longest word; with no word long enough, step 2 follows directly.
        int32_t longest = 0;
        for (const SFoundWord* word : parent->getWords())
            longest = std::max(longest, static_cast<int32_t>(word->tiles.size()));
        std::unique_ptr<KZAnimSprite> effect = createPraiseEffect(longest);
        if (effect) {
            ShowWordEffect(std::move(effect), PRAISE_TIME);
            if (SPlayerAIState* hero = CurrentHero())
                hero->startAdmire();
            pm->step = 1;
        } else {
            pm->step = 2;
        }
        return;
    }
    case 1:
        // Waits until the hero is no longer busy.
        if (!IsHeroBusy())
            pm->step = 2;
        return;
    case 2:
        pm->step = 3;
        // Step is set to 3 first, so any later update before the change does nothing.
        parent->changeState(std::make_unique<SGSSubmitIsland>());
        return;
    default:
        return;
    }
}

void SGSSubmitPreTotal::onExit()
{
    ShowWordBarWindow(false);
}

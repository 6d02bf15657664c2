/*
 * Plays out a lost game as a sequence of steps, one per frame or per condition met: onEnter stops
 * the world music, starts the game-over sound and clears whatever the player had in hand, then
 * onUpdate advances pm->step. In adventure the view first scrolls to the hero; then he collapses
 * and a Sbooky drifts by, the screen darkens under a "Game Over" pad, and the state waits for the
 * music to end. Adventure then reopens the map choice and closes the play window, while survival
 * saves the better record and opens the result screen. The sprites created along the way belong to
 * the layers they were added to; pm keeps only pointers to them.
 */
#include "runeplay/states/SGSGameOver.h"

#include "kzguilib/KZWindow.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SMapChoice.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/sprites/PFadeBlackSprite.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

// Fallback size, used when KZScreen reports a width or height of zero or less.
constexpr int32_t SCREEN_WIDTH = 640;
constexpr int32_t SCREEN_HEIGHT = 480;
// Final alpha of the darkening fade, which rises from 0 over DARKEN_TIME.
constexpr int32_t DARK_ALPHA = 190;
constexpr float DARKEN_TIME = 1.0f;
constexpr float PAUSE_BEFORE_DARK = 1.0f;
constexpr float CROSS_FADE = 0.2f;

// Gives a tile the player held back to where it came from.
void GiveBack(SGameState& game, std::unique_ptr<SWordCell> tile)
{
    // No held tile, so there is nothing to give back.
    if (!tile)
        return;
    tile->indexX = -1;
    tile->indexY = -1;
    // Both receivers hand the tile back when they cannot take it, so a non-null tile afterwards
    // means it found no place.
    if (tile->type == WORDCELL_MAGICTILE)
        tile = game.magicTileState->returnTile(std::move(tile));
    else
        tile = game.wordBar->addTile(std::move(tile));
    // The tile is logged here and then destroyed when the unique_ptr leaves scope.
    if (tile)
        KZLog::report(__LINE__, __FILE__, "The held tile '%c' had nowhere to go at game over", tile->letter);
}

} // namespace

// step is the position in onUpdate's switch, and timer counts the pause of step 2. The three
// sprite pointers point into sprites owned by the window layer or root sprite they were added to.
struct SGSGameOver::Data {
    int32_t step = 0;
    float timer = 0.0f;
    KZAnimSprite* sbooky = nullptr;
    PFadeBlackSprite* fade = nullptr;
    PDefaultPadSprite* pad = nullptr;
};

SGSGameOver::SGSGameOver() : pm(std::make_unique<Data>()) {}

SGSGameOver::~SGSGameOver() = default;

int32_t SGSGameOver::getStep() const
{
    return pm->step;
}

PFadeBlackSprite* SGSGameOver::getFade() const
{
    return pm->fade;
}

PDefaultPadSprite* SGSGameOver::getPad() const
{
    return pm->pad;
}

KZAnimSprite* SGSGameOver::getSbooky() const
{
    return pm->sbooky;
}

void SGSGameOver::onEnter()
{
    SGameState* game = CurrentGame();
    // Adventure starts at -2 so the view centres on the hero and finishes scrolling before he
    // collapses; survival begins the collapse at once.
    pm->step = CurrentMode() == GAME_MODE_ADVENTURE ? -2 : 0;
    pm->timer = 0.0f;
    if (SSoundState* sound = CurrentSoundState()) {
        sound->stopWorldMusic();
        sound->playGameOver();
    }
    SPlayScreen* screen = CurrentPlayScreen();
    if (game) {
        // Only the first matching case is undone: a held tile wins over the hint icon, which wins
        // over hammer mode.
        if (game->isHoldingTile()) {
            GiveBack(*game, game->dropTile());
        } else if (game->isHintIconVisible()) {
            game->hideHintIcon();
            if (screen)
                screen->showCursor();
        } else if (game->isHammerMode()) {
            game->endHammerMode();
            if (screen)
                screen->showCursor();
        }
    }
    // The cursor is hidden in every case, whatever the branches above did, so it stays off for the
    // whole sequence.
    if (screen)
        screen->hideCursor();
}

void SGSGameOver::sendSbooky()
{
    SPlayScreen* screen = CurrentPlayScreen();
    SPlayerAIState* hero = CurrentHero();
    KZWindow* window = screen ? screen->playWindow() : nullptr;
    if (!window || !hero || !hero->sprite)
        return;
    // The Sbooky rides as a child of a particle that moves it; the particle goes into the play
    // window's front layer.
    auto sbooky = std::make_unique<KZAnimSprite>("Sbooky");
    sbooky->setFollowParentMove(1);
    PParticleInfo info;
    // Starts 5 pixels right of the hero, with the Sbooky's middle on the hero's top edge, and
    // drifts left and down.
    info.x = static_cast<float>(hero->sprite->getX() + hero->sprite->getWidth() + 5);
    info.y = static_cast<float>(hero->sprite->getY() - sbooky->getHeight() / 2);
    info.vx = -20.0f;
    info.vy = 10.0f;
    info.life = 5.5f;
    info.phasePercent = {10, 70, 20};
    info.holdPercent = {100, 40, 100};
    auto particle = std::make_unique<PParticleSprite>(info);
    particle->setPosition(static_cast<int32_t>(info.x), static_cast<int32_t>(info.y));
    particle->show();
    sbooky->setPosition(static_cast<int32_t>(info.x), static_cast<int32_t>(info.y));
    // addChild takes the Sbooky and returns a pointer to it, kept for getSbooky.
    pm->sbooky = particle->addChild(std::move(sbooky), 0);
    pm->sbooky->show();
    window->getFrontLayer()->addChild(std::move(particle), 0);
}

void SGSGameOver::showPad(float seconds)
{
    auto pad = std::make_unique<PDefaultPadSprite>(3, 2);
    auto text = std::make_unique<KZTextSprite>("txtDefaultPadHead");
    text->setText("Game Over");
    text->show();
    // Centres the pad: on an 800x600 screen with a 200-wide pad, x = 400 - 100 = 300.
    const int32_t width = KZScreen::getWidth() > 0 ? KZScreen::getWidth() : SCREEN_WIDTH;
    const int32_t height = KZScreen::getHeight() > 0 ? KZScreen::getHeight() : SCREEN_HEIGHT;
    pad->setPosition(width / 2 - pad->getWidth() / 2, height / 2 - pad->getHeight() / 2);
    text->setPosition(pad->getX() + pad->getWidth() / 2 - text->getWidth() / 2,
                      pad->getY() + pad->getHeight() / 2 - text->getHeight() / 2);
    pad->addChild(std::move(text), 0);
    pad->show();
    // The pad goes on the root sprite, above every window, and fades in over the same time as the
    // darkening.
    pm->pad = KZWindowSystem::getInstance()->getRootSprite()->addChild(std::move(pad), 0);
    pm->pad->fadeIn(seconds);
}

void SGSGameOver::keepBetterRecord(SMapProgress& stored, const SMapProgress& play)
{
    // Only a strictly higher score replaces the record: with stored 120 and play 120, the stored
    // record stays.
    if (play.totalScore <= stored.totalScore)
        return;
    stored.totalScore = play.totalScore;
    stored.longestWord = play.longestWord;
    stored.mapId = play.mapId;
    stored.usedTime = play.usedTime;
    // The level belongs with the score: the record tells one game, as the
    // high-score table does.
    stored.surLevel = play.surLevel;
}

void SGSGameOver::finishSurvival()
{
    SGameState* game = CurrentGame();
    SPlayScreen* screen = CurrentPlayScreen();
    SPlayerProfile* profile = CurrentProfile();
    const int32_t choice = ChosenMap();

    SMapProgress play;
    play.totalScore = game && game->scoreSprite ? game->scoreSprite->getRealScore() : 0;
    play.longestWord = screen ? screen->getLongestWord() : std::string();
    play.mapId = choice;
    play.usedTime = game ? game->usedTime : 0.0f;
    play.surLevel = game && game->objectiveSprite ? game->objectiveSprite->getLevel() : 0;

    if (profile) {
        // The first survival game creates record 0 and makes it the current map, so a record
        // exists to compare against.
        if (profile->getMapRecordCount(GAME_MODE_SURVIVAL) == 0) {
            profile->setCurrentMapId(0, GAME_MODE_SURVIVAL);
            SMapProgress first;
            first.mapId = 0;
            profile->addMapRecord(first, GAME_MODE_SURVIVAL);
        }
        if (SMapProgress* stored = profile->getMapRecord(choice, GAME_MODE_SURVIVAL))
            keepBetterRecord(*stored, play);
        else
            KZLog::report(__LINE__, __FILE__, "No survival record %d to keep this game's result", choice);
        if (g_state && g_state->profileMgr)
            g_state->profileMgr->saveProfile();
    }
    // The transition starts even when there is no play screen to show a result.
    KZScreen::beginTransition(CROSS_FADE);
    if (!screen)
        return;
    // A zero score skips the result screen and goes straight back to the map.
    if (play.totalScore != 0)
        screen->setResultText(play, GAME_MODE_SURVIVAL);
    else
        screen->returnToMap();
}

void SGSGameOver::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    SPlayerAIState* hero = CurrentHero();
    UpdateHero(dt, 0);
    const bool adventure = CurrentMode() == GAME_MODE_ADVENTURE;

    switch (pm->step) {
    // Scrolling is requested once here; step -1 then waits every frame until it has finished.
    case -2:
        if (game && game->mapSprite && hero)
            game->mapSprite->centerOn(hero->getCellX());
        pm->step = -1;
        return;
    case -1:
        if (game && game->mapSprite && game->mapSprite->isScrolling())
            return;
        pm->step = 0;
        return;
    case 0:
        if (hero)
            hero->startGameOver();
        sendSbooky();
        PlayGameSound("voiceSbooky");
        pm->step = 1;
        return;
    case 1:
        // In adventure the state waits until the hero has no pending command and lies dead; in
        // survival it moves on the next frame.
        if (adventure && hero && (hero->getCommandFlag() || hero->getState() != PLAYERSTATE_DEAD))
            return;
        pm->step = 2;
        return;
    case 2:
        pm->timer += dt;
        // Must exceed one second; at 60 frames per second this takes about 61 frames.
        if (pm->timer > PAUSE_BEFORE_DARK) {
            pm->step = 3;
            pm->timer = 0.0f;
        }
        return;
    case 3: {
        auto fade =
            std::make_unique<PFadeBlackSprite>(std::make_unique<KZAnimSprite>("blackFade"), 0, DARK_ALPHA, DARKEN_TIME);
        fade->show();
        fade->setPosition(0, 0);
        pm->fade = KZWindowSystem::getInstance()->getRootSprite()->addChild(std::move(fade), 0);
        showPad(DARKEN_TIME);
        pm->step = 4;
        return;
    }
    case 4:
        // Waits until the fade has reached its full darkness.
        if (pm->fade && pm->fade->isActive())
            return;
        pm->step = 5;
        return;
    case 5: {
        SSoundState* sound = CurrentSoundState();
        // Holds until the game-over music ends, then removes the fade and pad and clears the
        // pointers so they are not used after the kill.
        if (sound && sound->isGameOverPlaying())
            return;
        if (pm->fade)
            pm->fade->kill();
        if (pm->pad)
            pm->pad->kill();
        pm->fade = nullptr;
        pm->pad = nullptr;
        pm->step = 6;
        if (adventure) {
            if (SMapChoice* choice = CurrentMapChoice())
                choice->showAtCurrentMap(GAME_MODE_ADVENTURE);
            SPlayScreen* screen = CurrentPlayScreen();
            if (screen && screen->playWindow())
                screen->playWindow()->close();
        } else {
            finishSurvival();
        }
        return;
    }
    // Step 6 and beyond do nothing more, though UpdateHero still runs every frame.
    default:
        return;
    }
}

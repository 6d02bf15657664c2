#pragma once
#include <cstdint>
#include <string>

class KZAnim;
class KZSprite;
class KZWindow;
class SGameState;
class SMapChoice;
class SPlayScreen;
class SPlayerAIState;
class SPlayerProfile;
class SSoundState;
class WMessageBoxWin;

// How the game-play states reach the running game and the screens around it.
// Each answers null (or a neutral value) when that part is not there, so a
// state never acts on a game or screen that has gone.

SGameState* CurrentGame();
SPlayerAIState* CurrentHero();
SPlayScreen* CurrentPlayScreen();
SMapChoice* CurrentMapChoice();
SPlayerProfile* CurrentProfile();
SSoundState* CurrentSoundState();
WMessageBoxWin* CurrentMessageBox();

// The running game's mode; adventure without a game.
int32_t CurrentMode();
// The map chosen on the map-choice screen is the player's current map.
bool IsChosenMapCurrent();
// The index of the map chosen on the map-choice screen (0 without one).
int32_t ChosenMap();

void PlayGameSound(const std::string& name);
// One frame of the hero's behaviour.
void UpdateHero(float dt, int32_t allowIdle);
// The hero is still carrying out a command.
bool IsHeroBusy();
int32_t HeroState();

// The play screen's message box is showing; false without one.
bool IsMessageBoxOpen();
// A waiting balloon at the hero.
void ShowBalloon(const std::string& text);
// The hero sprite's corner, where balloons open.
int32_t HeroX();
int32_t HeroY();

// The play screen's word-bar window and map slider.
void ShowWordBarWindow(bool show);
void EnableSliderBar(bool enable);

// A window of the play screen is showing (KZWindow::isVisibleInTree).
bool IsShowing(const KZWindow* window);

// An animation without frames never plays its loops out; it counts as done so
// that nothing waits on a missing picture for ever.
bool HasPlayedOut(const KZAnim& anim);

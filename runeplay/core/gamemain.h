#pragma once
// The game's entry from the shell: start-up, the frame function and
// shut-down, with the settings file "/save/options.kzs".

#include <cstdint>
#include <string>

#include "kzlib/KZTimer.h"

class GLWindow;
class KZPropertySet;
class KZResourceLoader;
class KZTextSprite;
class KZWindow;

extern int g_gameActive;
extern int g_firstFrameAfterLoad;
extern int g_quitRequested;
extern KZTimer g_frameTimer;
extern float g_lastFrameTime;
extern float g_volumeRefreshTime;
// Owned by the window system's root sprite.
extern KZTextSprite* g_fpsText;
extern KZResourceLoader* g_resourceLoader;
// Owned by the window system once added.
extern KZWindow* g_loadingWindow;
extern KZPropertySet* g_options;

// Starts the engine and the loading screen on the window; 0 after logging
// why when the display could not be set up.
int GameInit(GLWindow* window);
// One frame; 0 when presenting or ending the frame failed.
int GameMain();
// Saves the settings and shuts the engine down.
void GameClose();
int GameActivate();
int GameDeactivate();
void GameRequestQuit();
int GameCanQuit();
std::string GameGetWindowTitle();

// Checks the mounted resource folder before start-up: false with the reason
// (what is missing) when it is not the game's data folder.
bool GameCheckDataFolder(std::string& problem);

// Reads the saved settings into the set, else the first-run settings of the
// game data. Saved settings that are damaged, or an old file without its
// check that does not read whole as settings, are kept aside as they are,
// the first-run settings are used and saved afresh, and the player is told
// once. When they cannot be kept aside, they are never saved over in this
// game, and the player is told so.
void GameLoadSettings(KZPropertySet& options);

// Saves the settings unless their damaged file could not be kept aside (then
// it is never written over in this game). False when nothing was saved.
bool GameSaveSettings();

// A full-screen choice made outside the game (the command line): applied to
// the settings at the next start-up, and saved with them. -1: none.
void GameOverrideFullScreen(int fullScreen);

// Frames are capped at 100 per second.
constexpr float GAME_FRAME_SECONDS = 0.01f;
// The longest time one frame passes on to the game: a stall of seconds (a
// machine suspended, a debugger) is one slow frame, not a jump.
constexpr float GAME_MAX_FRAME_SECONDS = 0.25f;
// The game's own clock: the seconds its frames have handed on (each capped
// as above). A loaded machine slows it down with the game instead of
// skipping ahead of it.
double GameSeconds();
// Milliseconds to sleep after a frame that took dt seconds.
uint32_t GameFrameCapSleep(float dt);
// A volume setting of the options, 1000 when absent, kept to 0..1000.
int GameOptionVolume(const KZPropertySet& options, const char* key);
// Centres a coordinate that lies off the display or beyond two thirds of it.
void GamePlaceWindow(int32_t& x, int32_t& y, int32_t maxX, int32_t maxY);

/*
 * Holds the game's music and cue sounds as KZSound handles fetched by name from the KZSoundMgr
 * singleton, and decides which of them plays or stops as the game moves between screens. The
 * constructor fetches the title, game-over, critical, portal and rebrief sounds once, and the
 * destructor gives them back. The current world's music and the submit sound are swapped as a pair
 * whenever another world is asked for. Every call goes through null-tolerant helpers, so a sound
 * the manager cannot supply leaves its handle null and its calls do nothing. The critical music
 * pauses the world music, and the title, world and game-over calls stop it again.
 */
#include "runeplay/progress/SSoundState.h"

#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"

namespace
{

const char* const WORLD_MUSIC[SOUNDSTATE_WORLDS] = {"musicFlower",  "musicSwamp", "musicOcean",
                                                    "musicCrystal", "musicSky",   "musicFire"};
const char* const SUBMIT_SOUND = "gameSubmit";
const char* const TITLE_MUSIC = "musicTitleScreen";
const char* const GAMEOVER_MUSIC = "gameOver";
const char* const CRITICAL_MUSIC = "critical";
const char* const PORTAL_SOUND = "actionPortalOpen";
const char* const REBRIEF_MUSIC = "rebriefMsc";

KZSoundMgr& soundMgr()
{
    return *KZSingleton<KZSoundMgr>::getInstance();
}

void play(KZSound* sound)
{
    if (sound)
        sound->play();
}

void stop(KZSound* sound)
{
    if (sound)
        sound->stop();
}

bool playing(KZSound* sound)
{
    return sound && sound->isPlaying();
}

// A sound still playing when its last use goes would be cut off unloaded.
void stopAndRelease(KZSound*& sound, const char* name)
{
    stop(sound);
    // Nulled so that later play, stop and playing calls on this handle do nothing until it is
    // fetched again.
    sound = nullptr;
    soundMgr().release(name);
}

} // namespace

struct SSoundStatePrivate {
    SSoundState* owner;
    KZSound* titleMusic = nullptr;
    KZSound* worldMusic = nullptr;
    KZSound* gameOverMusic = nullptr;
    KZSound* rebriefMusic = nullptr;
    KZSound* criticalMusic = nullptr;
    KZSound* submitSound = nullptr;
    KZSound* portalOpenSound = nullptr;
    int32_t world = 0;

    void loadWorld(int32_t newWorld)
    {
        // world must already lie in 0..SOUNDSTATE_WORLDS-1 because it indexes WORLD_MUSIC
        // unchecked; playWorldMusic checks the range before calling this.
        world = newWorld;
        worldMusic = soundMgr().getByName(WORLD_MUSIC[world]);
        submitSound = soundMgr().getByName(SUBMIT_SOUND);
    }

    void releaseWorld()
    {
        // Uses the current world's name, so it must run before loadWorld overwrites world.
        stopAndRelease(worldMusic, WORLD_MUSIC[world]);
        stopAndRelease(submitSound, SUBMIT_SOUND);
    }
};

SSoundState::SSoundState() : pm(std::make_unique<SSoundStatePrivate>())
{
    pm->owner = this;
    pm->titleMusic = soundMgr().getByName(TITLE_MUSIC);
    pm->gameOverMusic = soundMgr().getByName(GAMEOVER_MUSIC);
    pm->criticalMusic = soundMgr().getByName(CRITICAL_MUSIC);
    pm->portalOpenSound = soundMgr().getByName(PORTAL_SOUND);
    pm->rebriefMusic = soundMgr().getByName(REBRIEF_MUSIC);
    pm->loadWorld(0);
}

SSoundState::~SSoundState()
{
    pm->releaseWorld();
    stopAndRelease(pm->titleMusic, TITLE_MUSIC);
    stopAndRelease(pm->gameOverMusic, GAMEOVER_MUSIC);
    stopAndRelease(pm->criticalMusic, CRITICAL_MUSIC);
    stopAndRelease(pm->portalOpenSound, PORTAL_SOUND);
    stopAndRelease(pm->rebriefMusic, REBRIEF_MUSIC);
}

void SSoundState::playTitleMusic()
{
    // play is not called again on title music that is already running, so coming back to the title
    // keeps it going.
    if (!playing(pm->titleMusic))
        play(pm->titleMusic);
    stop(pm->criticalMusic);
    stop(pm->rebriefMusic);
}

void SSoundState::stopTitleMusic()
{
    stop(pm->titleMusic);
}

void SSoundState::playWorldMusic(int32_t world)
{
    if (world < 0 || world >= SOUNDSTATE_WORLDS) {
        KZLog::warning(__LINE__, __FILE__, "No music for world %d", world);
        return;
    }
    // Sounds are released and fetched only on a change of world. Example: asking for world 2 while
    // 2 is loaded fetches nothing and just plays its music.
    if (world != pm->world) {
        pm->releaseWorld();
        pm->loadWorld(world);
    }
    play(pm->worldMusic);
    stop(pm->criticalMusic);
}

void SSoundState::stopWorldMusic()
{
    stop(pm->worldMusic);
}

bool SSoundState::isWorldMusicPlaying() const
{
    return playing(pm->worldMusic);
}

void SSoundState::playRebriefMusic()
{
    play(pm->rebriefMusic);
}

void SSoundState::playGameOver()
{
    play(pm->gameOverMusic);
    stop(pm->criticalMusic);
}

bool SSoundState::isGameOverPlaying() const
{
    return playing(pm->gameOverMusic);
}

void SSoundState::playSubmit()
{
    play(pm->submitSound);
}

void SSoundState::updateCriticalMusic(int32_t gaugePercent, int32_t threshold)
{
    // A value equal to the threshold changes nothing. With threshold 25, a gauge of 24 starts the
    // critical music, 26 hands back to the world music only if critical is playing, and 25 leaves
    // whatever is playing.
    if (gaugePercent < threshold)
        playCriticalMusic();
    else if (gaugePercent > threshold && playing(pm->criticalMusic))
        playWorldMusic(pm->world);
}

void SSoundState::playCriticalMusic()
{
    // The early return keeps a repeated call from replaying the critical music or pausing the
    // world music again.
    if (playing(pm->criticalMusic))
        return;
    play(pm->criticalMusic);
    if (pm->worldMusic)
        pm->worldMusic->pause();
}

void SSoundState::playPortalOpen()
{
    play(pm->portalOpenSound);
}

void SSoundState::stopPortalOpen()
{
    stop(pm->portalOpenSound);
}

int32_t SSoundState::getWorld() const
{
    return pm->world;
}

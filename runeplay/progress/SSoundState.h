#pragma once
#include <cstdint>
#include <memory>

struct SSoundStatePrivate;

constexpr int32_t SOUNDSTATE_WORLDS = 6;

// The game's music and its few cue sounds. One piece of music plays at a
// time; the sounds of exactly one world (its music and the submit sound) are
// loaded at once.
class SSoundState
{
  public:
    SSoundState();
    ~SSoundState();
    SSoundState(const SSoundState&) = delete;
    SSoundState& operator=(const SSoundState&) = delete;

    void playTitleMusic();
    void stopTitleMusic();
    // World 0 to 5; another value is ignored.
    void playWorldMusic(int32_t world);
    void stopWorldMusic();
    bool isWorldMusicPlaying() const;
    void playRebriefMusic();
    void playGameOver();
    bool isGameOverPlaying() const;
    void playSubmit();
    // The critical music takes over while the stamina gauge's percentage is
    // below the threshold ("advCriticalGauge") and gives way above it.
    void updateCriticalMusic(int32_t gaugePercent, int32_t threshold);
    void playCriticalMusic();
    void playPortalOpen();
    void stopPortalOpen();

    int32_t getWorld() const;

  private:
    std::unique_ptr<SSoundStatePrivate> pm;
};

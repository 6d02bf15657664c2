#pragma once
#include <cstdint>
#include <memory>
#include <string>

class KZAnimSprite;
class PParticleSprite;
struct PParticleInfo;

// The play screen's passing texts and word effects, each carried by a
// particle that fades it in, moves it and removes it at the end of its life.

// How long floating texts live.
constexpr float FLOATING_TEXT_LIFE = 2.5f;

// A particle over a map cell, moved sideways so that a text of textWidth
// pixels stays inside the visible map; writes the position and the life into
// the record. Null without a running game.
std::unique_ptr<PParticleSprite> CreateCellParticle(int32_t cellX, int32_t cellY, int32_t textWidth,
                                                    PParticleInfo& info);
// A particle at a screen point; writes the position and the life into the
// record.
std::unique_ptr<PParticleSprite> CreateParticleAt(int32_t x, int32_t y, PParticleInfo& info);
// A text rising from a screen point over the play window.
void ShowFloatingText(int32_t x, int32_t y, const std::string& fontName, const std::string& text);
// A rising "+N"; a value below 0 shows its own sign ("-5").
void ShowPointsText(int32_t x, int32_t y, const std::string& fontName, int32_t value);
// The text ShowPointsText shows.
std::string PointsText(int32_t value);
// Plays the effect once, centred over the island map, rising and fading out
// over the seconds given. Always 1.
int32_t ShowWordEffect(std::unique_ptr<KZAnimSprite> effect, float seconds);

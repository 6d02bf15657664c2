#pragma once
#include <array>
#include <cstdint>
#include <string>

constexpr int EMITTER_PARTICLE_SLOTS = 12;
constexpr int EMITTER_LIFE_PHASES = 3;
// Farthest an emitter's place or size may reach, in pixels either way.
constexpr int32_t EMITTER_COORD_MAX = 65536;

// One particle effect as described by its "kfx" file. Every field is read
// from the key of the same name; a missing key gives the property set's
// missing value (-1, -1.0, "UNDEFINED PROPERTY"). The place and size are
// kept within EMITTER_COORD_MAX, and a negative percentage counts as 0.
struct SEmitterData {
    int32_t generateType = 0;
    int32_t directionType = 0;
    int32_t shape = 0;
    int32_t emitterPosX = 0;
    int32_t emitterPosY = 0;
    int32_t emitterWidth = 0;
    int32_t emitterHeight = 0;
    float direction = 0;
    int32_t swingAngle = 0;
    float releaseRate = 0;
    int32_t particleCount = 0;
    int32_t repeatCount = 0;
    float repeatDelay = 0;
    int32_t radius = 0;
    int32_t velocityGen = 0;
    float particleF = 0;
    float particleA = 0;
    int32_t varianceRadius = 0;
    int32_t varianceV = 0;
    int32_t varianceF = 0;
    int32_t varianceA = 0;
    int32_t aX = 0;
    int32_t aY = 0;
    int32_t moveTypeX = 0;
    int32_t moveTypeY = 0;
    // [life phase][particle slot]: percent of the particle's life.
    std::array<std::array<int32_t, EMITTER_PARTICLE_SLOTS>, EMITTER_LIFE_PHASES> percentState{};
    // Empty names mark free slots.
    std::array<std::string, EMITTER_PARTICLE_SLOTS> particleName;
    std::array<int32_t, EMITTER_LIFE_PHASES> percentHoldState{};
    int32_t systemId = 0;

    // Fills every field from the plain-text property set at path; false when
    // neither the preferences nor the file held a text (the fields then hold
    // the missing-key values).
    bool read(const std::string& path);
};

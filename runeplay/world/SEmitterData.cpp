/*
 * Fills an emitter description from a property file, reading each field under its own key. It then
 * clamps the place, the size and the percentages.
 */
#include "runeplay/world/SEmitterData.h"

#include <algorithm>
#include <cstdio>

#include "kzlib/KZPropertySet.h"

bool SEmitterData::read(const std::string& path)
{
    KZPropertySet set;
    // The fields are read even when loading fails, so they then take the missing-key values; the
    // result reports only the load.
    const bool loaded = set.load(path, "");
    // Large enough for the longest key built below, "percentState.2.11".
    char key[32];

    aX = set.getInt("aX");
    aY = set.getInt("aY");
    // direction is a float read with getFloat, as are particleA, particleF, releaseRate and
    // repeatDelay. The other fields are integers.
    direction = set.getFloat("direction");
    directionType = set.getInt("directionType");
    emitterHeight = set.getInt("emitterHeight");
    emitterPosX = set.getInt("emitterPosX");
    emitterPosY = set.getInt("emitterPosY");
    emitterWidth = set.getInt("emitterWidth");
    generateType = set.getInt("generateType");
    moveTypeX = set.getInt("moveTypeX");
    moveTypeY = set.getInt("moveTypeY");
    particleA = set.getFloat("particleA");
    particleCount = set.getInt("particleCount");
    particleF = set.getFloat("particleF");
    for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot) {
        // Keys run from "particleName.0" to "particleName.11".
        std::snprintf(key, sizeof key, "particleName.%d", slot);
        particleName[slot] = set.getString(key);
    }
    for (int phase = 0; phase < EMITTER_LIFE_PHASES; ++phase) {
        std::snprintf(key, sizeof key, "percentHoldState.%d", phase);
        percentHoldState[phase] = set.getInt(key);
    }
    for (int phase = 0; phase < EMITTER_LIFE_PHASES; ++phase) {
        for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot) {
            // Keys such as "percentState.1.4" give the life phase first, then the particle slot.
            std::snprintf(key, sizeof key, "percentState.%d.%d", phase, slot);
            percentState[phase][slot] = set.getInt(key);
        }
    }
    radius = set.getInt("radius");
    releaseRate = set.getFloat("releaseRate");
    repeatCount = set.getInt("repeatCount");
    repeatDelay = set.getFloat("repeatDelay");
    shape = set.getInt("shape");
    swingAngle = set.getInt("swingAngle");
    systemId = set.getInt("systemId");
    varianceA = set.getInt("varianceA");
    varianceF = set.getInt("varianceF");
    varianceRadius = set.getInt("varianceRadius");
    varianceV = set.getInt("varianceV");
    velocityGen = set.getInt("velocityGen");

    // Places and sizes far beyond any screen would overflow the sums of the
    // particles' positions; a share of a life is never below none of it.
    for (int32_t* value : {&emitterPosX, &emitterPosY, &emitterWidth, &emitterHeight})
        *value = std::clamp(*value, -EMITTER_COORD_MAX, EMITTER_COORD_MAX);
    // Example: an emitterPosX of 100000 became 65536 above, and here a percentage of -1, from a
    // missing key, becomes 0.
    for (auto& phase : percentState)
        for (int32_t& percent : phase)
            percent = std::max(percent, 0);
    for (int32_t& percent : percentHoldState)
        percent = std::max(percent, 0);
    return loaded;
}

#pragma once
#include <string>

#include "tools/gen/GenColour.h"

// The colours of one world, shared by everything drawn for it: its ground
// page, its sea (the background), its letter tiles, decorations, chests and
// gates. World -1 is the palette of the game's own interface.
struct GenPalette {
    int world = -1;
    GenColour outline;                      // line around shapes
    GenColour grass, grassLight, grassDark; // top of the land
    GenColour soil, soilDark;               // cliffs under the land
    GenColour sea, seaLight, seaDeep, foam; // water (or sky, or lava) between islands
    GenColour tileFace, tileSide, tileInk;  // submitted letter tiles
    GenColour accent, accent2;              // flowers, glows, runes
    GenColour wood, stone, leaf, metal;     // materials of things standing on the land

    // Palette of world 0 to 5 (earth, swamp, ice, crystal, air, fire); the
    // interface palette for any other number.
    static GenPalette forWorld(int world);
    // World number of a theme name ("earth" ... "fire"); -1 for others.
    static int worldOf(const std::string& themeName);
};

// Deterministic pseudo-random numbers for scattering details.
struct GenRandom {
    unsigned state;
    explicit GenRandom(unsigned seed) : state(seed * 2654435761u + 12345u) {}
    unsigned next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // 0 <= value < 1
    double unit() { return (next() % 100000) / 100000.0; }
    double range(double a, double b) { return a + (b - a) * unit(); }
};

#pragma once
#include <string>
#include <vector>

#include "tools/gen/GenColour.h"

// A colour set shared by every look of one part of the game: the user
// interface ("ui"), rune stones ("stone") and one theme per world ("earth",
// "swamp", "ice", "crystal", "air", "fire", in world order).
struct GenTheme {
    GenColour light;  // highlights and gradient tops
    GenColour base;   // body colour
    GenColour dark;   // shadows, sides, channels
    GenColour edge;   // outlines
    GenColour ink;    // text on the body colour
    GenColour paper;  // panels and tile faces
    GenColour accent; // emblems, glows, selection

    // False for an unknown name.
    static bool find(const std::string& name, GenTheme& out);
    static std::vector<std::string> names();
    // The six world themes, in world order.
    static std::vector<std::string> worldNames();
};

#pragma once
#include <string>

#include "tools/gen/GenColour.h"

class GenCanvas;

// Small emblems shared by the map items, the message box's item icons and
// the pets' pictures: each drawn centred at (cx, cy) within a square of
// the given size.
namespace GenIcons
{
// Items: "hammer", "clear", "magicTile", "hintHat", "staminaPlus",
// "staminaPause", "orb", "coin", "star"; false for an unknown name.
bool item(GenCanvas& c, const std::string& name, double cx, double cy, double size, double turn = 0);
// The 21 pets by name (frog, cat, rat, hedgehog, rabbit, pony, spider,
// turtle, crocodile, penguin, seal, polarbear, butterfly, beetle, unicorn,
// owl, bat, griffin, lizard, phoenix, dragon: the pet book's order) standing
// on (cx, bottom); blink and happy change the face; false for another name.
bool critter(GenCanvas& c, const std::string& name, double cx, double bottom, double size, bool blink = false,
             bool happy = false);
void sparkle(GenCanvas& c, double x, double y, double r, const GenColour& colour);
void star(GenCanvas& c, double cx, double cy, double outer, double inner, int points = 5);
} // namespace GenIcons

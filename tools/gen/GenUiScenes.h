#pragma once
#include <array>
#include <string>

#include "tools/gen/GenLook.h"

class GenCanvas;

// Painted scenes: the title screen, the island map of the map choice, the
// result sheet, the story book with its covers and story pictures, and the
// little landscapes of the help pages. Each draws into the whole canvas.
namespace GenUiScenes
{
bool title(GenCanvas& c, const GenLookParams& p, std::string& error);
bool loading(GenCanvas& c, const GenLookParams& p, std::string& error);
bool loadingTitle(GenCanvas& c, const GenLookParams& p, std::string& error);
bool loadingRune(GenCanvas& c, const GenLookParams& p, std::string& error);
// A maker's or publisher's emblem (p.part "dark" for a dark ground, p.state
// "blue" for a blue medallion instead of gold).
bool logo(GenCanvas& c, const GenLookParams& p, std::string& error);
bool islandMap(GenCanvas& c, const GenLookParams& p, std::string& error);
bool resultSheet(GenCanvas& c, const GenLookParams& p, std::string& error);
bool storyBook(GenCanvas& c, const GenLookParams& p, std::string& error);
bool storyCover(GenCanvas& c, const GenLookParams& p, std::string& error);
// A story picture; p.sub names the scene (isles, storm, pello, swamp, ...).
bool storyPicture(GenCanvas& c, const GenLookParams& p, std::string& error);

// Where the island map puts the spot of each adventure map (0 to 47) and of
// each survival theme (0 to 5): the path that "/res/const/guideMap.kzc"
// should follow so that every spot lies on its world's island.
const std::array<std::array<int, 2>, 48>& mapSpots();
const std::array<std::array<int, 2>, 6>& themeSpots();
// The world whose island's land (seen from above) holds the point of the
// island map, or -1 for the sea.
int islandAt(double x, double y);

// Scene pieces shared with the help pages and the pet book.
void sea(GenCanvas& c, double x, double y, double w, double h, int world);
void island(GenCanvas& c, double cx, double cy, double rx, double ry, int world, unsigned seed);
void runeStone(GenCanvas& c, double cx, double bottom, double size, bool lit, int world);
void mumble(GenCanvas& c, double cx, double cy, double size, double puff);
void tree(GenCanvas& c, double x, double bottom, double size, int world);
} // namespace GenUiScenes

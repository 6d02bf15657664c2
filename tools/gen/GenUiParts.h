#pragma once
#include <functional>
#include <map>
#include <string>

#include "tools/gen/GenColour.h"
#include "tools/gen/GenLook.h"

class GenCanvas;

// Pieces shared by the UI looks (GenArtPlayUi, GenArtMenuUi, GenArtMapUi,
// GenArtBookUi, GenArtWordFx, GenArtScreens).
namespace GenUiParts
{
using Drawer = std::function<bool(GenCanvas& c, const GenLookParams& p, std::string& error)>;
using Table = std::map<std::string, Drawer>;

// Runs the drawer of p.model from the table, or reports the unknown model.
bool dispatch(const Table& table, const char* lookName, GenCanvas& c, const GenLookParams& p, std::string& error);

// The play screen's map frame in screen pixels (the play background and the
// four frame pieces are cut from it).
void playFrame(GenCanvas& c);
// An item's emblem ("hammer", "clear", "magicTile", "hintHat"; the others of
// GenIcons::item) centred at (cx, cy).
void itemEmblem(GenCanvas& c, const std::string& item, double cx, double cy, double size);
// Greys out everything drawn on the canvas so far (disabled looks).
void desaturate(GenCanvas& c, float amount, float lighten);
// Another look's frame drawn at its own size into a box of the canvas,
// scaled to fit and centred (reuses the map's art for small icons).
bool borrowed(GenCanvas& c, const GenLookParams& base, const std::string& look, const std::string& model,
              const std::string& theme, const std::string& part, int w, int h, int frame, int frames, double x,
              double y, double boxW, double boxH, std::string& error);
// A rack-style letter tile of any size, its letter drawn on it.
bool letterTile(GenCanvas& c, const GenLookParams& p, double x, double y, double w, double h, char letter,
                const GenColour& face, const GenColour& side, const GenColour& ink, std::string& error);
// A Sbooky, the word-eating spirit, mouth open from 0 to 1.
void sbooky(GenCanvas& c, double cx, double cy, double size, double mouth, double wobble);
// A flame of the gate fires, flicker phase 0..1.
void flame(GenCanvas& c, double cx, double bottom, double w, double h, double flicker);
} // namespace GenUiParts

#pragma once
#include <string>
#include <vector>

#include "tools/gen/GenLook.h"

class GenCanvas;
struct GenPalette;

// The looks drawn with cairo, by name. Each takes the frame's canvas and the
// manifest's parameters: model= says what to draw, theme= whose palette,
// and the frame number (params.variant of params.frameCount) where in its
// motion the frame lies.
namespace GenLooks
{
struct Entry {
    const char* name;
    GenLook::CanvasLook draw;
};
const std::vector<Entry>& all();

// Palette of the entry's theme (world themes; the interface otherwise).
GenPalette paletteOf(const GenLookParams& params);
// Where a frame lies in its strip: 0 for the first, towards 1 for the last.
double phase(const GenLookParams& params);

// World art: ground pages, letter tiles, hammer marks, seas and their details.
bool Ground(GenCanvas& c, const GenLookParams& p, std::string& error);
bool LetterTile(GenCanvas& c, const GenLookParams& p, std::string& error);
bool HammerMark(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Sea(GenCanvas& c, const GenLookParams& p, std::string& error);
bool SeaDetail(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Ambient(GenCanvas& c, const GenLookParams& p, std::string& error);
// The hero; the stone burst of his spells, chests, jars and the stone gate.
bool Hero(GenCanvas& c, const GenLookParams& p, std::string& error);
bool StoneBurst(GenCanvas& c, const GenLookParams& p, std::string& error);
// The hero at any size (vector), feet at (x, y): a frame of one of his motions.
bool HeroFigure(GenCanvas& c, const std::string& motion, int frame, int frames, double x, double y, double scale,
                bool faceLeft = false);
// Things on the map: decorations, gates, chests, pets and their pots, items.
bool Decor(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Portal(GenCanvas& c, const GenLookParams& p, std::string& error);
bool StartPad(GenCanvas& c, const GenLookParams& p, std::string& error);
// The stone gate: model=stand (frame 0 its broken stump) or break.
bool StoneGate(GenCanvas& c, const GenLookParams& p, std::string& error);
bool ExitGate(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Chest(GenCanvas& c, const GenLookParams& p, std::string& error);
bool FreeMarker(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Pet(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Pot(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Item(GenCanvas& c, const GenLookParams& p, std::string& error);
bool WaterDecor(GenCanvas& c, const GenLookParams& p, std::string& error);
// Particles and small effects.
bool Particle(GenCanvas& c, const GenLookParams& p, std::string& error);
// Play-screen pieces: gauge, pads, keyword board, message box, icons, banners.
bool Ui(GenCanvas& c, const GenLookParams& p, std::string& error);
// The windows and screens: play-screen controls, full-screen pictures,
// dialogs and menus, the map choice, the books and pages, word effects.
bool PlayUi(GenCanvas& c, const GenLookParams& p, std::string& error);
bool Screen(GenCanvas& c, const GenLookParams& p, std::string& error);
bool MenuUi(GenCanvas& c, const GenLookParams& p, std::string& error);
bool MapUi(GenCanvas& c, const GenLookParams& p, std::string& error);
bool BookUi(GenCanvas& c, const GenLookParams& p, std::string& error);
bool WordFx(GenCanvas& c, const GenLookParams& p, std::string& error);
} // namespace GenLooks

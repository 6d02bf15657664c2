/*
 * Registers the drawn looks by name and adds two helpers those looks share. all() builds its table
 * once, on the first call. GenLook searches the table in order, so the first entry with a given
 * name wins, and lists the names in this same order.
 */
#include "tools/gen/GenLooks.h"

#include "tools/gen/GenPalette.h"

namespace GenLooks
{

const std::vector<Entry>& all()
{
    static const std::vector<Entry> entries = {
        {"ground", Ground},
        {"letterTile", LetterTile},
        {"hammerMark", HammerMark},
        {"sea", Sea},
        {"seaDetail", SeaDetail},
        {"ambient", Ambient},
        {"hero", Hero},
        {"stoneBurst", StoneBurst},
        {"decor", Decor},
        {"portal", Portal},
        {"startPad", StartPad},
        {"stoneGate", StoneGate},
        {"exitGate", ExitGate},
        {"chest", Chest},
        {"freeMarker", FreeMarker},
        {"pet", Pet},
        {"pot", Pot},
        {"item", Item},
        {"waterDecor", WaterDecor},
        {"particle", Particle},
        {"ui", Ui},
        {"playUi", PlayUi},
        {"screen", Screen},
        {"menuUi", MenuUi},
        {"mapUi", MapUi},
        {"bookUi", BookUi},
        {"wordFx", WordFx},
    };
    return entries;
}

GenPalette paletteOf(const GenLookParams& params)
{
    // The theme name selects a world, and the world selects the palette.
    return GenPalette::forWorld(GenPalette::worldOf(params.themeName));
}

// The fraction of the strip: variant 3 of 8 frames gives 0.375. A frame count of zero or less
// gives 0 instead of dividing by it.
double phase(const GenLookParams& params)
{
    return params.frameCount > 0 ? static_cast<double>(params.variant) / params.frameCount : 0.0;
}

} // namespace GenLooks

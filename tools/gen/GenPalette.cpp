/*
 * Fills a GenPalette with a fixed set of colours for each world number, and maps theme names to
 * those numbers. forWorld has one case for each of worlds 0 to 5 plus a default for the interface.
 * The default also sets world to -1, so any other number reports itself as the interface palette.
 * worldOf lists names in the same order as those cases, so the two must change together. H splits
 * an integer packed as red, green and blue bytes into the three channels for GenColour::rgb.
 */
#include "tools/gen/GenPalette.h"

namespace
{

// Bits 16-23 become red, 8-15 green and 0-7 blue. Bits above 23 are masked away.
GenColour H(unsigned rgb)
{
    return GenColour::rgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                          static_cast<int>(rgb & 0xFF));
}

} // namespace

GenPalette GenPalette::forWorld(int world)
{
    GenPalette p;
    // world is set first and stays as given for 0 to 5. Only the default branch overwrites it.
    p.world = world;
    // Every case assigns all nineteen colour fields, so no field keeps its default-constructed
    // GenColour.
    switch (world) {
    case 0: // earth: meadows by a blue sea
        p.outline = H(0x2c2418);
        p.grass = H(0x78c24a), p.grassLight = H(0xa8e06c), p.grassDark = H(0x4a9030);
        p.soil = H(0x9c6a3a), p.soilDark = H(0x5e3c20);
        p.sea = H(0x3a98d6), p.seaLight = H(0x74c8f2), p.seaDeep = H(0x1c5a9a), p.foam = H(0xeaf8ff);
        p.tileFace = H(0xf8e8c0), p.tileSide = H(0xc89a5c), p.tileInk = H(0x5a3414);
        p.accent = H(0xff6f9e), p.accent2 = H(0xffd640);
        p.wood = H(0x8e5a2e), p.stone = H(0xaaa89c), p.leaf = H(0x3c963a), p.metal = H(0xe0b040);
        break;
    case 1: // swamp: mossy banks over murky green water
        p.outline = H(0x222414);
        p.grass = H(0x8a9c44), p.grassLight = H(0xb4c464), p.grassDark = H(0x5c6c2c);
        p.soil = H(0x6c563a), p.soilDark = H(0x403222);
        p.sea = H(0x4c7a5a), p.seaLight = H(0x76a072), p.seaDeep = H(0x284838), p.foam = H(0xcce0b0);
        p.tileFace = H(0xe8e0b4), p.tileSide = H(0xa09660), p.tileInk = H(0x34401c);
        p.accent = H(0xd07cd8), p.accent2 = H(0xe8e878);
        p.wood = H(0x6a4e32), p.stone = H(0x8c8c74), p.leaf = H(0x5c7e2a), p.metal = H(0xb8a860);
        break;
    case 2: // ice: snow fields on a cold deep sea
        p.outline = H(0x1c2c48);
        p.grass = H(0xe8f4ff), p.grassLight = H(0xffffff), p.grassDark = H(0xb4cfea);
        p.soil = H(0x78b2e0), p.soilDark = H(0x3e78ae);
        p.sea = H(0x1e5c9c), p.seaLight = H(0x3e8ccc), p.seaDeep = H(0x0e3468), p.foam = H(0xe2f4ff);
        p.tileFace = H(0xecf8ff), p.tileSide = H(0x94bee4), p.tileInk = H(0x163c6c);
        p.accent = H(0x70e4f4), p.accent2 = H(0xffffff);
        p.wood = H(0x7a5e46), p.stone = H(0xb6c6d8), p.leaf = H(0x2c6a5a), p.metal = H(0xc8dcf0);
        break;
    case 3: // crystal: violet rock over a glowing dark sea
        p.outline = H(0x24163c);
        p.grass = H(0xb48ede), p.grassLight = H(0xdcc2fa), p.grassDark = H(0x8660b6);
        p.soil = H(0x684898), p.soilDark = H(0x3e2866);
        p.sea = H(0x3c2c70), p.seaLight = H(0x5e4ca8), p.seaDeep = H(0x1c1240), p.foam = H(0xc4b4ff);
        p.tileFace = H(0xf4ecff), p.tileSide = H(0xb29cdc), p.tileInk = H(0x3c1e6a);
        p.accent = H(0x5ef0e6), p.accent2 = H(0xff8ede);
        p.wood = H(0x5c4a6e), p.stone = H(0x9c92bc), p.leaf = H(0x6a4aa2), p.metal = H(0x90f0f0);
        break;
    case 4: // air: green islands floating in the sky
        p.outline = H(0x24304a);
        p.grass = H(0x9ad46a), p.grassLight = H(0xc8f090), p.grassDark = H(0x68a848);
        p.soil = H(0xd8c4a0), p.soilDark = H(0x9c8464);
        p.sea = H(0x8ac6f2), p.seaLight = H(0xc6e6ff), p.seaDeep = H(0x5898dc), p.foam = H(0xffffff);
        p.tileFace = H(0xfffaf0), p.tileSide = H(0xd2c6b2), p.tileInk = H(0x1c3868);
        p.accent = H(0xffe070), p.accent2 = H(0xff9ab8);
        p.wood = H(0xa67c50), p.stone = H(0xd8d4cc), p.leaf = H(0x58a84c), p.metal = H(0xffd060);
        break;
    case 5: // fire: ash rock over a lava sea
        p.outline = H(0x1e1010);
        p.grass = H(0x5e4c48), p.grassLight = H(0x84706a), p.grassDark = H(0x3c302e);
        p.soil = H(0x402c28), p.soilDark = H(0x221614);
        p.sea = H(0xe0581c), p.seaLight = H(0xffa832), p.seaDeep = H(0x8a1c08), p.foam = H(0xffe07a);
        p.tileFace = H(0xfae2c8), p.tileSide = H(0xb27e5c), p.tileInk = H(0x6a1c08);
        p.accent = H(0xffb020), p.accent2 = H(0xff4c2c);
        p.wood = H(0x4a3028), p.stone = H(0x6c605c), p.leaf = H(0x7a3a20), p.metal = H(0xffc040);
        break;
    default: // the interface: deep blue with gold
        p.outline = H(0x0c1c34);
        p.grass = H(0x78b4de), p.grassLight = H(0xa8d4f4), p.grassDark = H(0x2c6a9e);
        p.soil = H(0x00508c), p.soilDark = H(0x002e54);
        p.sea = H(0x1c4a7c), p.seaLight = H(0x4a80b8), p.seaDeep = H(0x0c2440), p.foam = H(0xf6f2e6);
        p.tileFace = H(0xf6eedc), p.tileSide = H(0xc8a870), p.tileInk = H(0x4a2c10);
        p.accent = H(0xf0be28), p.accent2 = H(0xff7a50);
        p.wood = H(0x8a5a30), p.stone = H(0xb0aca0), p.leaf = H(0x4a9a3a), p.metal = H(0xf0c040);
        // Negative and out-of-range numbers both land here, so forWorld(7).world and
        // forWorld(-3).world are both -1.
        p.world = -1;
        break;
    }
    return p;
}

int GenPalette::worldOf(const std::string& themeName)
{
    // A name's index in this list is the world number that forWorld takes. Matching is exact and
    // case-sensitive, so "Earth" gives -1.
    const char* const names[] = {"earth", "swamp", "ice", "crystal", "air", "fire"};
    for (int i = 0; i < 6; ++i)
        if (themeName == names[i])
            return i;
    return -1;
}

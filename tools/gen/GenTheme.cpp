/*
 * Holds a fixed, ordered table of named colour themes and looks them up by exact name. find copies
 * the first matching entry into the caller's struct. names lists every table name in table order.
 * worldNames returns six names written out by hand, apart from the table.
 */
#include "tools/gen/GenTheme.h"

namespace
{

// Pairs a lookup key with its colours; each entry's seven colours fill GenTheme in member order:
// light, base, dark, edge, ink, paper, accent.
struct NamedTheme {
    const char* name;
    GenTheme theme;
};

GenColour C(int r, int g, int b)
{
    return GenColour::rgb(r, g, b);
}

// Inks are chosen for contrast on their body colour; paper for dark text.
const NamedTheme kThemes[] = {
    {"ui",
     {C(120, 180, 222), C(0, 92, 144), C(0, 46, 84), C(0, 30, 60), C(255, 255, 255), C(246, 242, 230),
      C(240, 190, 40)}},
    {"stone",
     {C(200, 200, 194), C(140, 140, 134), C(82, 82, 78), C(48, 48, 46), C(255, 255, 255), C(236, 234, 228),
      C(90, 200, 240)}},
    {"earth",
     {C(160, 212, 120), C(64, 144, 56), C(34, 84, 30), C(22, 54, 20), C(255, 255, 255), C(240, 246, 226),
      C(236, 112, 156)}},
    {"swamp",
     {C(178, 186, 112), C(104, 116, 48), C(58, 66, 28), C(38, 44, 18), C(255, 255, 240), C(234, 234, 208),
      C(168, 92, 160)}},
    {"ice",
     {C(172, 222, 246), C(36, 126, 188), C(18, 68, 118), C(10, 44, 80), C(255, 255, 255), C(236, 246, 252),
      C(120, 232, 240)}},
    {"crystal",
     {C(206, 172, 236), C(128, 68, 170), C(70, 34, 100), C(44, 20, 66), C(255, 255, 255), C(244, 236, 250),
      C(90, 222, 220)}},
    {"air",
     {C(220, 238, 252), C(112, 172, 226), C(56, 106, 162), C(34, 70, 116), C(16, 36, 72), C(244, 250, 255),
      C(255, 228, 116)}},
    {"fire",
     {C(250, 172, 92), C(198, 68, 28), C(118, 34, 14), C(70, 20, 10), C(255, 255, 255), C(252, 238, 220),
      C(255, 210, 60)}},
};

} // namespace

// Linear scan with case-sensitive string comparison; out is left untouched when nothing matches,
// so callers must check the result before using it.
bool GenTheme::find(const std::string& name, GenTheme& out)
{
    for (const NamedTheme& named : kThemes) {
        if (name == named.name) {
            out = named.theme;
            return true;
        }
    }
    return false;
}

std::vector<std::string> GenTheme::names()
{
    std::vector<std::string> list;
    for (const NamedTheme& named : kThemes)
        list.push_back(named.name);
    return list;
}

// Not derived from kThemes, so renaming a world entry in the table also needs the same change
// here, or find will return false for the listed name.
std::vector<std::string> GenTheme::worldNames()
{
    return {"earth", "swamp", "ice", "crystal", "air", "fire"};
}

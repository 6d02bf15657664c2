// Full-screen pictures: the play screen's background, the title screen, the
// island map of the map choice, the result sheet and the story book.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"
#include "tools/gen/GenUiKit.h"
#include "tools/gen/GenUiParts.h"
#include "tools/gen/GenUiScenes.h"

namespace
{

using namespace GenUi;
using GenUiParts::Table;

// The play screen (640 x 480) behind the map, the rack, the item bar, the
// gauge and the left pad. Positions follow the layout constants
// (tools/gamedata/layout.md).
bool GameBackground(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    backdrop(c, 0, 0, 640, 480, 3);
    // left column
    glass(c, 3, 3, 124, 474, 12);
    // emblem at its top: a rune stone medallion and the game's name
    c.circle(30, 36, 20);
    c.radial(24, 28, 26, GenColour::rgb(150, 220, 255), GenColour::rgb(30, 90, 170));
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD, 2.0);
    c.circle(30, 36, 15);
    c.stroke(GenColour{1, 1, 1, 0.3f}, 1.0);
    for (int pass = 0; pass < 2; ++pass) {
        c.poly({25, 26, 25, 46}, false);
        c.stroke(pass ? WHITE : OUTLINE, pass ? 2.2 : 4.0);
        c.poly({25, 27, 35, 32, 25, 37, 35, 46}, false);
        c.stroke(pass ? WHITE : OUTLINE, pass ? 2.2 : 4.0);
    }
    Font title = Label(17);
    title.style = "serifBold";
    title.ink = GOLD.shaded(0.35f);
    if (!GenUi::centred(c, p, 52, 16, 124, 38, "Pello", title, error))
        return false;
    Font small = Label(10);
    small.ink = GenColour::rgb(200, 220, 250);
    if (!GenUi::centred(c, p, 50, 38, 124, 54, "Rune Stones", small, error))
        return false;
    // score and world rows
    Font lab = Label(10);
    lab.ink = GOLD.shaded(0.25f);
    well(c, 8, 62, 114, 38, 7);
    if (!GenUi::line(c, p, 14, 66, "Score", lab, error))
        return false;
    well(c, 8, 101, 114, 23, 7);
    // target count under the objective pad, longest word, book
    well(c, 8, 318, 114, 42, 7);
    if (!GenUi::centred(c, p, 8, 320, 122, 336, "Longest word", lab, error))
        return false;
    paperBox(c, 12, 337, 106, 19, 5);
    // top bar: item slots
    glass(c, 126, 0, 204, 52, 10);
    for (int i = 0; i < 4; ++i)
        well(c, 129 + i * 50, 3, 46, 46, 10);
    // gauge
    glass(c, 338, 1, 298, 40, 10);
    // rack shelf with its ten slots and the two end buttons
    board(c, 204, 45, 340, 36, 10, WOOD);
    well(c, 242, 48, 264, 30, 5);
    for (int i = 1; i < 10; ++i) {
        c.line(244 + i * 26, 50, 244 + i * 26, 76);
        c.stroke(GenColour{1, 1, 1, 0.08f}, 1.0);
    }
    c.circle(226, 63, 16);
    c.fill(WOOD_DARK.withAlpha(0.6f));
    c.circle(522, 63, 16);
    c.fill(WOOD_DARK.withAlpha(0.6f));
    cairo_new_path(c.cr());
    // right strip beside the rack and the map
    glass(c, 548, 44, 88, 36, 10);
    GenUi::twinkles(c, 552, 48, 80, 28, 5, 9, 0.8f);
    // the map's frame and the slider's track under it
    GenUiParts::playFrame(c);
    well(c, 148, 451, 452, 22, 10);
    c.line(160, 462, 588, 462);
    c.stroke(GenColour{1, 1, 1, 0.1f}, 2.0);
    cairo_new_path(c.cr());
    return true;
}

const Table& Models()
{
    static const Table table = {
        {"game", GameBackground},
        {"title", GenUiScenes::title},
        {"loading", GenUiScenes::loading},
        {"loadingTitle", GenUiScenes::loadingTitle},
        {"loadingRune", GenUiScenes::loadingRune},
        {"logo", GenUiScenes::logo},
        {"islandMap", GenUiScenes::islandMap},
        {"resultSheet", GenUiScenes::resultSheet},
        {"storyBook", GenUiScenes::storyBook},
        {"storyCover", GenUiScenes::storyCover},
        {"storyPicture", GenUiScenes::storyPicture},
    };
    return table;
}

} // namespace

namespace GenLooks
{

bool Screen(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    return GenUiParts::dispatch(Models(), "screen", c, p, error);
}

} // namespace GenLooks

#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen/GenColour.h"
#include "tools/gen/GenImage.h"
#include "tools/gen/GenTheme.h"

// What a look needs to draw one frame.
struct GenLookParams {
    std::string look;
    GenTheme theme;
    std::string caption;                // text of this frame
    std::string sub;                    // second line of a logo
    std::string part;                   // piece of a bar ("L", "Mid", "R") or pad ("TopL" ... "BottomR")
    std::string state = "still";        // button: "still", "over", "down", "disabled"
    std::string shape = "circle";       // icon: "circle", "star", "diamond"
    std::string fontStyle = "sansBold"; // see GenFace::fileForStyle
    int textSize = 0;                   // pixels; 0 fits the text to its box
    int channelTop = -1;                // bar: the recessed channel's rows, none when < 0
    int channelHeight = 0;
    int depth = 4;        // tile: rows of the tile's side under its face
    int variant = 0;      // rune: which rune (with the caption)
    bool outline = false; // text: a one-pixel outline
    GenColour outlineColour;
    std::filesystem::path fontsDir;
};

// The looks of the generated pictures. Each draws one frame into a cleared
// picture of the frame's size. Pieces that are put together by the engine
// (bar caps and middles, pad corners, edges and middles, pattern tiles,
// level strips, frame strips) are cut from one larger drawing, so that they
// join and repeat without seams.
namespace GenLook
{
std::vector<std::string> names();
bool isKnown(const std::string& look);
// False with a reason when the parameters do not fit the look.
bool draw(GenImage& frame, const GenLookParams& params, std::string& error);
} // namespace GenLook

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
    std::string themeName;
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
    int variant = 0;      // frame number within the strip (rune: which rune, with the caption)
    int frameCount = 1;   // frames of the strip
    std::string model;    // what a drawn look shows (hero motion, pet, decoration ...)
    bool outline = false; // text: a one-pixel outline
    GenColour outlineColour;
    std::filesystem::path fontsDir;
};

// The looks of the generated pictures. Each draws one frame into a cleared
// picture of the frame's size. Pieces that are put together by the engine
// (bar caps and middles, pad corners, edges and middles, pattern tiles,
// level strips, frame strips) are cut from one larger drawing, so that they
// join and repeat without seams.
class GenCanvas;

namespace GenLook
{
// A look drawn with cairo into a cleared canvas of the frame's size.
using CanvasLook = bool (*)(GenCanvas& canvas, const GenLookParams& params, std::string& error);

std::vector<std::string> names();
bool isKnown(const std::string& look);
// False with a reason when the parameters do not fit the look.
bool draw(GenImage& frame, const GenLookParams& params, std::string& error);
// Text centred in a box by its inked extent; the size fits the box unless
// params.textSize fixes it. Shadow and outline are optional.
bool caption(GenImage& image, float x0, float y0, float x1, float y1, const std::string& text,
             const GenLookParams& params, const std::string& style, const GenColour& ink, const GenColour* shadow,
             std::string& error);
// The same onto a canvas.
bool caption(GenCanvas& canvas, float x0, float y0, float x1, float y1, const std::string& text,
             const GenLookParams& params, const std::string& style, const GenColour& ink, const GenColour* shadow,
             std::string& error);
} // namespace GenLook

#pragma once
#include <string>

// A straight (not premultiplied) RGBA colour, each channel 0..1.
struct GenColour {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // "#rrggbb" or "#rrggbbaa"; false for anything else.
    static bool parse(const std::string& text, GenColour& out);
    static GenColour rgb(int r, int g, int b, int a = 255);

    GenColour mixed(const GenColour& other, float t) const;
    // Towards white (amount > 0) or black (amount < 0).
    GenColour shaded(float amount) const;
    GenColour withAlpha(float alpha) const;
};

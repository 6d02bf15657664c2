/*
 * Parses hex colour text and derives colours from others: rgb scales 8-bit channels to 0..1, and
 * mixed interpolates every channel, alpha included, which shaded builds on. Results are straight
 * colours, and only the amount given to shaded is clamped.
 */
#include "tools/gen/GenColour.h"

#include <algorithm>
#include <cctype>

namespace
{

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool GenColour::parse(const std::string& text, GenColour& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    int channels[4] = {0, 0, 0, 255};
    // Each step reads the two digits after position i, so "#rrggbb" fills channels 0..2 and leaves
    // alpha at 255, while "#rrggbbaa" also fills channel 3.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]);
        int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        channels[i / 2] = hi * 16 + lo;
    }
    out = rgb(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

GenColour GenColour::rgb(int r, int g, int b, int a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

GenColour GenColour::mixed(const GenColour& other, float t) const
{
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

GenColour GenColour::shaded(float amount) const
{
    // The target keeps this colour's alpha, so shading changes only r, g and b; e.g. shaded(-0.25)
    // on (0.8, 0.4, 0, 1) gives (0.6, 0.3, 0, 1).
    GenColour target = amount >= 0 ? GenColour{1, 1, 1, a} : GenColour{0, 0, 0, a};
    return mixed(target, std::clamp(amount < 0 ? -amount : amount, 0.0f, 1.0f));
}

GenColour GenColour::withAlpha(float alpha) const
{
    return {r, g, b, alpha};
}

#pragma once
#include <string>

class KZFont;

// Text operations of the game's screens.
class TUtility
{
  public:
    // Wraps text in place to maxWidth pixels of the font: lines break at
    // blanks, "\n" or "\r" starts a new line (with the indent when indentFlag
    // is set), and a word wider than a whole line is hyphenated once. Returns
    // the number of lines. Without a font every width counts as 0.
    static int wrapText(std::string& text, int maxWidth, const KZFont* font, int indent, int indentFlag);
};

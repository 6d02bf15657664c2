#pragma once
#include <cstdint>
#include <string>

class KZFont;

// Text operations of the game's screens: wrapping to a pixel width, pages of
// lines, dictionary definitions and the letter grids of the pads.
class TUtility
{
  public:
    // Wraps text in place to maxWidth pixels of the font: lines break at
    // blanks, "\n", "\r" or "\r\n" start a new line (with the indent when
    // indentFlag is set), and a word wider than a whole line is hyphenated
    // over as many lines as it needs. Returns the number of lines. Without a
    // font every width counts as 0.
    static int wrapText(std::string& text, int maxWidth, const KZFont* font, int indent, int indentFlag);
    // The text when it fits maxWidth pixels of the font, else its longest
    // beginning that fits with "..." after it ("..." alone when none does).
    // Without a font the text is returned as it is.
    static std::string fitToWidth(const std::string& text, int maxWidth, const KZFont* font);

    // Lines page * linesPerPage + 1 to (page + 1) * linesPerPage of the text
    // (a line ends with "\n", the last may not), each with its "\n"; empty
    // past the end.
    static std::string getPageText(int page, const std::string& text, int linesPerPage);
    // Pages the text fills, the last partial page included.
    static int countPages(const std::string& text, int linesPerPage);

    // Definitions of the word in the global state's dictionary, over all word
    // types.
    static int countDefinitions(const std::string& word);
    // The n-th definition (from 1, by word type, then in list order) as its
    // short type name, " ", the definition wrapped to width, and "\n"; empty
    // when there is none.
    static std::string getDefinitionText(int n, const std::string& word, int width, const KZFont* font);

    // The letter (0 to 25) under (x, y) of a grid of columns x rows cells
    // filling width x height, or -1.
    static int32_t letterIndexAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t columns, int32_t rows);

    // The file name of a path without its folders and extension.
    static std::string getFileTitle(const std::string& path);

    // Stop in a debugger when one is attached; no other effect.
    template <typename... Args> static std::string debugBreak(Args&&...)
    {
        breakIntoDebugger();
        return "";
    }
    template <typename... Args> static int debugBreakValue(Args&&...)
    {
        breakIntoDebugger();
        return 0;
    }

  private:
    static void breakIntoDebugger();
};

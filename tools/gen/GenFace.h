#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/gen/GenColour.h"
#include "tools/gen/GenImage.h"

// One DejaVu face at one pixel size, rendered with FreeType (grey-level
// anti-aliasing, the face's own hinting). Texts are byte strings of 8-bit
// character codes.
class GenFace
{
  public:
    struct Glyph {
        int left = 0;    // from the pen to the bitmap's first column
        int top = 0;     // from the baseline up to the bitmap's first row
        int width = 0;   // bitmap columns
        int rows = 0;    // bitmap rows
        int advance = 0; // pen move, whole pixels
        std::vector<uint8_t> coverage;
    };

    GenFace();
    ~GenFace();
    GenFace(const GenFace&) = delete;
    GenFace& operator=(const GenFace&) = delete;

    // The file of a style name of fonts-dejavu-core ("sans", "sansBold",
    // "serif", "serifBold", "mono", "monoBold"); empty for an unknown name.
    static std::string fileForStyle(const std::string& style);

    // False, with a message on stderr, when the file is not a usable face.
    bool open(const std::filesystem::path& file, int pixelSize);
    int pixelSize() const { return m_pixelSize; }
    int ascender() const { return m_ascender; }
    // Below the baseline, positive.
    int descender() const { return m_descender; }
    int lineHeight() const { return m_ascender + m_descender; }

    // A character code of a text, or any Unicode code point of the face.
    bool glyph(char32_t code, Glyph& out) const;
    int measure(const std::string& text) const;
    // Draws the text with its baseline at y and its pen starting at x.
    void draw(GenImage& image, int x, int baseline, const std::string& text, const GenColour& colour) const;

  private:
    struct Library;
    std::unique_ptr<Library> m_library;
    int m_pixelSize = 0;
    int m_ascender = 0;
    int m_descender = 0;
};

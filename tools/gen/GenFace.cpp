/*
 * Wraps one FreeType library and face: open loads a font file at a pixel size and caches its
 * rounded line metrics, and glyph renders one character into a grey coverage bitmap. measure and
 * draw walk a byte string through glyph, summing advances or blending coverage into a GenImage.
 * Until open succeeds every glyph lookup fails, so measure gives 0 and draw draws nothing.
 */
#include "tools/gen/GenFace.h"

#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

// Owns the FreeType handles; the destructor frees the face before the library that made it, and
// skips a handle that was never created.
struct GenFace::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

GenFace::GenFace() = default;
GenFace::~GenFace() = default;

// An unknown name gives an empty string, which render tests to reject the style.
std::string GenFace::fileForStyle(const std::string& style)
{
    if (style == "sans")
        return "DejaVuSans.ttf";
    if (style == "sansBold")
        return "DejaVuSans-Bold.ttf";
    if (style == "serif")
        return "DejaVuSerif.ttf";
    if (style == "serifBold")
        return "DejaVuSerif-Bold.ttf";
    if (style == "mono")
        return "DejaVuSansMono.ttf";
    if (style == "monoBold")
        return "DejaVuSansMono-Bold.ttf";
    return "";
}

bool GenFace::open(const std::filesystem::path& file, int pixelSize)
{
    // Everything is built in a local holder and moved into m_library only at the end, so a failed
    // open frees what it made and leaves any earlier opened face in place.
    auto library = std::make_unique<Library>();
    if (FT_Init_FreeType(&library->library) != 0) {
        std::fprintf(stderr, "FreeType could not start\n");
        return false;
    }
    // The full TrueType hinting puts the stems of small text on whole pixels.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library->library, "truetype", "interpreter-version", &interpreter);
    if (FT_New_Face(library->library, file.c_str(), 0, &library->face) != 0) {
        std::fprintf(stderr, "cannot open the font %s\n", file.c_str());
        return false;
    }
    if (pixelSize < 4 || pixelSize > 200 ||
        FT_Set_Pixel_Sizes(library->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        std::fprintf(stderr, "cannot use the size %d of %s\n", pixelSize, file.c_str());
        return false;
    }
    m_library = std::move(library);
    m_pixelSize = pixelSize;
    const FT_Size_Metrics& metrics = m_library->face->size->metrics;
    // The metrics are 26.6 fixed point; adding 63 and shifting by 6 rounds up to whole pixels,
    // e.g. 1000/64 = 15.6 becomes 16. FreeType gives the descender as a negative value, hence the
    // sign change.
    m_ascender = static_cast<int>((metrics.ascender + 63) >> 6);
    m_descender = static_cast<int>((-metrics.descender + 63) >> 6);
    return true;
}

bool GenFace::glyph(char32_t code, Glyph& out) const
{
    out = Glyph{};
    if (!m_library)
        return false;
    FT_Face face = m_library->face;
    // A code point the face lacks would load its empty-box glyph.
    if (code != 0 && FT_Get_Char_Index(face, code) == 0)
        return false;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Only 8-bit grey bitmaps are copied; a blank glyph such as the space has no rows and passes
    // whatever its mode.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0)
        return false;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    // The advance is rounded to the nearest whole pixel (+32 before the shift), while the line
    // metrics round up.
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // Coverage is stored tightly, width bytes per row, while the FreeType buffer is read row by
    // row through its pitch.
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows));
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * out.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    return true;
}

int GenFace::measure(const std::string& text) const
{
    // Bytes go through unsigned char so 128..255 stay positive and are looked up as the code point
    // of that value; characters the face lacks add nothing, the same skip draw makes, so the
    // measured width matches the drawn one.
    int width = 0;
    Glyph g;
    for (char c : text)
        if (glyph(static_cast<unsigned char>(c), g))
            width += g.advance;
    return width;
}

void GenFace::draw(GenImage& image, int x, int baseline, const std::string& text, const GenColour& colour) const
{
    int pen = x;
    Glyph g;
    for (char c : text) {
        // A missing character is skipped without moving the pen.
        if (!glyph(static_cast<unsigned char>(c), g))
            continue;
        // Bitmap row r lands at baseline - top + r and column c at pen + left + c.
        for (int row = 0; row < g.rows; ++row)
            for (int col = 0; col < g.width; ++col)
                image.blend(pen + g.left + col, baseline - g.top + row, colour,
                            g.coverage[static_cast<size_t>(row) * g.width + col] / 255.0f);
        pen += g.advance;
    }
}

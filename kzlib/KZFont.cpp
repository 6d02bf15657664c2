/*
 * Loads a bitmap font from a property set, with one numbered group of keys per glyph, and lays
 * text out using A, B and C widths. load fills a 256-slot table indexed by each glyph's byte and
 * takes one use of the named image from the animation manager. That use is given back by the
 * destructor or by the next load. drawText and getTextWidth walk a text the same way: a line feed
 * returns the pen to the start x, and a byte without a glyph is skipped.
 */
#include "kzlib/KZFont.h"

#include <algorithm>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"

namespace
{

// More entries than any font can use; a larger count is a broken file.
constexpr int32_t FONT_MAX_ENTRIES = 4096;
// No glyph lies further into its picture or is wider; larger values are
// kept to it, so that sums over a text cannot overflow.
constexpr int32_t FONT_MAX_METRIC = 4096;

// The byte passes through unsigned char, so a negative char such as -1 indexes slot 255 instead of
// falling below the array.
size_t slot(char character)
{
    return static_cast<unsigned char>(character);
}

} // namespace

KZFont::KZFont(const std::string& path, int spacing)
{
    load(path);
    m_spacing = spacing;
}

KZFont::~KZFont()
{
    if (!m_imageName.empty())
        KZAnimDataMgr::getInstance()->release(m_imageName);
}

void KZFont::load(const std::string& path)
{
    KZPropertySet set;
    set.load(path, "");

    // An out-of-range count is reported and clamped, so 5000 loads 4096 entries and -3 loads none.
    int32_t count = set.getIntDefault("idCount", 0);
    if (count < 0 || count > FONT_MAX_ENTRIES) {
        KZLog::report(__LINE__, __FILE__, "Bad idCount %d in font %s", count, path.c_str());
        count = std::clamp(count, 0, FONT_MAX_ENTRIES);
    }
    for (int32_t n = 0; n < count; ++n) {
        std::string prefix = std::to_string(n) + ".";
        auto letter = std::make_unique<KZFontLetter>();
        // Keys are read as "<n>.char", "<n>.posX" and so on. A later entry for the same byte
        // replaces the earlier glyph.
        letter->character = static_cast<int8_t>(set.getInt(prefix + "char"));
        auto metric = [&](const char* name) {
            const int32_t value = set.getInt(prefix + name);
            const int32_t kept = std::clamp(value, -FONT_MAX_METRIC, FONT_MAX_METRIC);
            if (kept != value)
                KZLog::report(__LINE__, __FILE__, "Font %s: %s%s %d taken as %d", path.c_str(), prefix.c_str(), name,
                              value, kept);
            return kept;
        };
        int posX = metric("posX");
        int posY = metric("posY");
        int sizeX = metric("sizeX");
        int sizeY = metric("sizeY");
        letter->source = KZRect{posX, posY, posX + sizeX, posY + sizeY};
        letter->abcA = metric("abcA");
        letter->abcB = metric("abcB");
        letter->abcC = metric("abcC");
        // The line height ends up as the last entry's height. With no entries it keeps its
        // previous value.
        m_lineHeight = sizeY;
        m_letters[slot(static_cast<char>(letter->character))] = std::move(letter);
    }

    // A reload keeps one use of the image, not two.
    std::string previous = std::move(m_imageName);
    m_imageName = set.getString("imageResource");
    // No name, no picture: the destructor gives back only a named one.
    m_image = m_imageName.empty() ? nullptr : KZAnimDataMgr::getInstance()->getByName(m_imageName);
    if (!previous.empty())
        KZAnimDataMgr::getInstance()->release(previous);
}

const KZFontLetter* KZFont::getLetter(char character) const
{
    return m_letters[slot(character)].get();
}

void KZFont::drawText(KZSurface* target, int x, int y, const std::string& text, const KZRect* clip, int mode,
                      int alpha) const
{
    if (!m_image)
        return;
    int penX = x;
    int penY = y;
    for (char c : text) {
        if (c == '\n') {
            penX = x;
            penY += m_lineHeight;
            continue;
        }
        const KZFontLetter* letter = getLetter(c);
        if (!letter)
            continue;
        // The pen moves by A before drawing and by B, C and the spacing after. For example, A 1, B
        // 6, C 1 and spacing 2 draw at x+1 and leave the pen at x+10.
        penX += letter->abcA;
        m_image->drawFrame(target, penX, penY, 0, clip, &letter->source, mode, alpha);
        penX += letter->abcB + letter->abcC + m_spacing;
    }
}

int KZFont::getTextWidth(const std::string& text) const
{
    int widest = 0;
    int line = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        const KZFontLetter* letter = getLetter(c);
        if (!letter) {
            KZLog::report(__LINE__, __FILE__, "KZFont could not get letter info for [%c] %d", c, c);
            continue;
        }
        // This is the same advance as drawText. A character without a glyph is reported here but
        // adds no width.
        line += letter->abcA + letter->abcB + letter->abcC + m_spacing;
    }
    return std::max(widest, line);
}

int KZFont::getTextHeight(const std::string& text) const
{
    // One line plus one per line feed, so "ab\n" counts as two lines even though the second is
    // empty.
    return static_cast<int>(1 + std::count(text.begin(), text.end(), '\n')) * m_lineHeight;
}

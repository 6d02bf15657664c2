/*
 * Composes framed message boxes into one surface owned by the sprite. The constructor looks up the
 * border, corner, fill and icon images and the font by name, and the destructor releases the same
 * names. setMessage and setItemInfo first measure their text. fitGrid then rounds the text area to
 * whole fill tiles, and buildFrame recreates the surface, paints the frame, and records where the
 * text area and the bottom-right corner lie. The text, and any item lines, is then written in that
 * area. The sprite's size follows the surface, and draw blits it with the sprite's alpha.
 */
#include "runeplay/sprites/PMessageSprite.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZSurface.h"

namespace
{

// The item kinds of an ItemLine; they pick the name table and the icon, and decide where the
// override name applies.
constexpr int32_t ITEM_KIND_EFFECT = 1;
constexpr int32_t ITEM_KIND_USABLE = 2;
constexpr int32_t ITEM_KIND_OFFLAND = 3;

// The order must match the pointer list in the constructor; the destructor releases every name
// here once.
const char* const IMAGE_NAMES[] = {"msgBoxBorderVerL",      "msgBoxBorderVerR",    "msgBoxBorderHorTop",
                                   "msgBoxBorderHorBottom", "msgBoxBorderTopL",    "msgBoxBorderTopR",
                                   "msgBoxBorderBottomL",   "msgBoxBorderBottomR", "msgBoxBG",
                                   "iconEffectItem",        "iconUsableItem"};
const char* const FONT_NAME = "txtMessageBox";

// A missing image counts as 0 pixels, so layout still works without that piece.
int32_t Width(const KZAnimData* data)
{
    return data ? data->getWidth() : 0;
}

int32_t Height(const KZAnimData* data)
{
    return data ? data->getHeight() : 0;
}

// An item's name as a count of it reads in a sentence: "1 Magic Orb",
// "4 Magic Orbs", "2 Stamina Pluses".
std::string CountedName(int32_t count, const std::string& name)
{
    // Counts 1 and -1 keep the singular, and an empty name stays empty.
    if (count == 1 || count == -1 || name.empty())
        return name;
    // A consonant followed by "y" becomes "ies". A vowel before the "y" falls through to a plain
    // "s", as in "Key" to "Keys".
    if (name.size() > 1 && name.back() == 'y' && std::string("aeiou").find(name[name.size() - 2]) == std::string::npos)
        return name.substr(0, name.size() - 1) + "ies";
    // "Stamina Plus" ends in "s" and becomes "Stamina Pluses", while "Magic Orb" becomes "Magic
    // Orbs".
    const bool sibilant = name.ends_with('s') || name.ends_with('x') || name.ends_with('z') || name.ends_with("ch") ||
                          name.ends_with("sh");
    return name + (sibilant ? "es" : "s");
}

// One line of a found-items box.
struct ItemLine {
    // kind is one of the ITEM_KIND values. index is the item's place in its counts array and also
    // selects the icon frame.
    int32_t kind = 0;
    int32_t index = 0;
    std::string text;
};

} // namespace

struct PMessageSpriteData {
    PMessageSprite* owner = nullptr;
    KZAnimData* borderLeft = nullptr;
    KZAnimData* borderRight = nullptr;
    KZAnimData* borderTop = nullptr;
    KZAnimData* borderBottom = nullptr;
    KZAnimData* cornerTopLeft = nullptr;
    KZAnimData* cornerTopRight = nullptr;
    KZAnimData* cornerBottomLeft = nullptr;
    KZAnimData* cornerBottomRight = nullptr;
    KZAnimData* fill = nullptr;
    KZAnimData* effectIcon = nullptr;
    KZAnimData* usableIcon = nullptr;
    // Off-land items have no icon; their lines show text only.
    KZAnimData* offLandIcon = nullptr;
    KZFont* font = nullptr;
    KZSurface surface;
    int32_t cornerX = 0;
    int32_t cornerY = 0;
    int32_t innerX = 0;
    int32_t innerY = 0;

    int32_t lineHeight() const { return font ? font->getLineHeight() : 0; }
    int32_t textWidth(const std::string& text) const { return font ? font->getTextWidth(text) : 0; }
    void drawText(int32_t x, int32_t y, const std::string& text)
    {
        if (font)
            font->drawText(&surface, x, y, text, nullptr, KZBLIT_ALPHA, 255);
    }

    int32_t layoutText(const std::string& text, int32_t minColumns, int32_t minRows);
    void fitGrid(int32_t& width, int32_t& height, int32_t& columns, int32_t& rows) const;
    void buildFrame(int32_t width, int32_t height, int32_t columns, int32_t rows);
    void drawItemLines(const std::vector<ItemLine>& lines);
    static std::string getItemName(int32_t kind, int32_t index);
};

// An unknown kind, or an index out of range, gives an empty name.
std::string PMessageSpriteData::getItemName(int32_t kind, int32_t index)
{
    static const char* const effects[] = {"Stamina Plus", "Stamina Pause", "Magic Orb"};
    static const char* const usables[] = {"Magic Tile", "Magic Clear", "Magic Hammer", "Magic Hint Hat"};
    static const char* const offLands[] = {"", "2X Word", "2X Letter", "3X Word", "3X Letter", "Golden Coin"};
    if (kind == ITEM_KIND_EFFECT && index >= 0 && index < 3)
        return effects[index];
    if (kind == ITEM_KIND_USABLE && index >= 0 && index < 4)
        return usables[index];
    if (kind == ITEM_KIND_OFFLAND && index >= 0 && index < 6)
        return offLands[index];
    return "";
}

void PMessageSpriteData::fitGrid(int32_t& width, int32_t& height, int32_t& columns, int32_t& rows) const
{
    // Without a background tile, a pixel is the unit.
    const int32_t unitWidth = std::max(Width(fill), 1);
    const int32_t unitHeight = std::max(Height(fill), 1);
    // A width below the minimum grows to exactly minColumns tiles; otherwise the columns are
    // recomputed from the width with three tiles to spare. With 32-pixel tiles and 4 minimum
    // columns, a 100-pixel text gives 128 pixels. A 200-pixel text gives 200 / 32 + 3 = 9 columns,
    // which is 288 pixels.
    if (width < columns * unitWidth) {
        width = columns * unitWidth;
    } else {
        columns = width / unitWidth + 3;
        width = columns * unitWidth;
    }
    // Height works the same way with one tile to spare: 24-pixel tiles and a 50-pixel text give 50
    // / 24 + 1 = 3 rows, which is 72 pixels.
    if (height < rows * unitHeight) {
        height = rows * unitHeight;
    } else {
        rows = height / unitHeight + 1;
        height = rows * unitHeight;
    }
}

void PMessageSpriteData::buildFrame(int32_t width, int32_t height, int32_t columns, int32_t rows)
{
    // The box adds one left-border width on each side of the text area and one top-border height
    // above and below it.
    const int32_t boxWidth = width + 2 * Width(borderLeft);
    const int32_t boxHeight = height + 2 * Height(borderTop);
    // The old surface is always destroyed; a box of zero or negative size leaves no surface at
    // all.
    KZSurface::destroy(&surface);
    if (boxWidth > 0 && boxHeight > 0)
        KZSurface::create(&surface, boxWidth, boxHeight);

    // Pieces are drawn additively from frame 0, and a missing piece is skipped.
    auto piece = [this](KZAnimData* image, int32_t x, int32_t y) {
        if (image)
            image->drawFrame(&surface, x, y, 0, nullptr, nullptr, KZBLIT_ADDITIVE, 255);
    };
    const int32_t topLeftWidth = Width(cornerTopLeft);
    const int32_t topLeftHeight = Height(cornerTopLeft);
    // The right and bottom edges are measured from the bottom-right corner piece, so the right
    // border and the right corners share one x.
    const int32_t rightX = boxWidth - Width(cornerBottomRight);
    const int32_t bottomY = boxHeight - Height(cornerBottomRight);
    for (int32_t i = 0; i < columns; ++i) {
        piece(borderTop, topLeftWidth + i * Width(borderTop), 0);
        for (int32_t j = 0; j < rows; ++j) {
            piece(borderLeft, 0, topLeftHeight + j * Height(borderLeft));
            piece(fill, topLeftWidth + i * Width(fill), topLeftHeight + j * Height(fill));
            piece(borderRight, rightX, topLeftHeight + j * Height(borderRight));
        }
        piece(borderBottom, topLeftWidth + i * Width(borderBottom), bottomY);
    }
    // The corners go last, on top of the border ends.
    piece(cornerTopLeft, 0, 0);
    piece(cornerTopRight, rightX, 0);
    piece(cornerBottomLeft, 0, bottomY);
    piece(cornerBottomRight, rightX, bottomY);

    // These feed getCornerX/Y and text placement; innerX and innerY are the top-left of the text
    // area.
    cornerX = rightX;
    cornerY = bottomY;
    innerX = topLeftWidth;
    innerY = topLeftHeight;
}

int32_t PMessageSpriteData::layoutText(const std::string& text, int32_t minColumns, int32_t minRows)
{
    // Counts the lines and takes the widest one: "ab\ncde" is 2 lines, as wide as "cde". A text
    // without a newline is one line, and the last substr runs to the end.
    int32_t lines = 1;
    int32_t width = 0;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find('\n', begin);
        width = std::max(width, textWidth(text.substr(begin, end == std::string::npos ? end : end - begin)));
        if (end == std::string::npos)
            break;
        ++lines;
        begin = end + 1;
    }
    // The height is one line height per line, and the whole text is then drawn once at the text
    // area's corner.
    int32_t height = lines * lineHeight();
    int32_t columns = minColumns;
    int32_t rows = minRows;
    fitGrid(width, height, columns, rows);
    buildFrame(width, height, columns, rows);
    drawText(innerX, innerY, text);
    return lines;
}

void PMessageSpriteData::drawItemLines(const std::vector<ItemLine>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const ItemLine& line = lines[i];
        // Line i sits 2 * (i + 1) line heights below the text area's top. This leaves the header
        // alone on row 0 and one line height between items.
        const int32_t y = innerY + 2 * lineHeight() * static_cast<int32_t>(i + 1);
        KZAnimData* icon = line.kind == ITEM_KIND_EFFECT   ? effectIcon
                           : line.kind == ITEM_KIND_USABLE ? usableIcon
                                                           : offLandIcon;
        // An item without an icon keeps its text in line with the others.
        const int32_t indent = icon ? Width(icon) : Width(effectIcon);
        // The icon frame is the item's index, so each item shows its own picture from its kind's
        // strip. The text is drawn 5 pixels below the icon's top.
        if (icon)
            icon->drawFrame(&surface, innerX, y, line.index, nullptr, nullptr, KZBLIT_ADDITIVE, 255);
        drawText(innerX + indent, y + 5, line.text);
    }
}

PMessageSprite::PMessageSprite() : pm(std::make_unique<PMessageSpriteData>())
{
    pm->owner = this;
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    // Filled in IMAGE_NAMES order; offLandIcon is not looked up and stays null.
    KZAnimData** images[] = {&pm->borderLeft,    &pm->borderRight,    &pm->borderTop,        &pm->borderBottom,
                             &pm->cornerTopLeft, &pm->cornerTopRight, &pm->cornerBottomLeft, &pm->cornerBottomRight,
                             &pm->fill,          &pm->effectIcon,     &pm->usableIcon};
    for (size_t i = 0; i < std::size(images); ++i)
        *images[i] = manager->getByName(IMAGE_NAMES[i]);
    pm->font = KZFontMgr::getInstance()->getByName(FONT_NAME);
}

PMessageSprite::~PMessageSprite()
{
    KZSurface::destroy(&pm->surface);
    KZAnimDataMgr* manager = KZAnimDataMgr::getInstance();
    for (const char* name : IMAGE_NAMES)
        manager->release(name);
    KZFontMgr::getInstance()->release(FONT_NAME);
}

// The box's top-left goes to (x, y). The size set afterwards follows the new surface, and a
// visible sprite is invalidated to show it.
int32_t PMessageSprite::setMessage(int32_t x, int32_t y, const std::string& text, int32_t minColumns, int32_t minRows)
{
    setPosition(x, y);
    const int32_t lines = pm->layoutText(text, minColumns, minRows);
    setSize(pm->surface.width, pm->surface.height);
    invalidateIfVisible();
    return lines;
}

void PMessageSprite::setItemInfo(int32_t x, int32_t y, PMessageItemCounts counts, const std::string& header,
                                 const std::string& prefix, const std::string& nameOverride, int32_t minColumns,
                                 int32_t minRows)
{
    setPosition(x, y);
    int32_t width = pm->textWidth(header);
    // n counts half-line steps: one for the header, two per listed item and two at the end. With
    // two items and a 20-pixel line height, n is 7 and the height is 7 * 17 = 119.
    int32_t n = 1;
    std::vector<ItemLine> lines;
    auto addKind = [&](int32_t kind, const int32_t* kindCounts, size_t size) {
        for (size_t index = 0; index < size; ++index) {
            if (kindCounts[index] == 0)
                continue;
            n += 2;
            // The override names only effect items; usable and off-land items keep their table
            // names.
            const std::string name = !nameOverride.empty() && kind == ITEM_KIND_EFFECT
                                         ? nameOverride
                                         : PMessageSpriteData::getItemName(kind, static_cast<int32_t>(index));
            // No leading zero, and the name agrees with the count.
            const std::string text =
                prefix + std::to_string(kindCounts[index]) + " " + CountedName(kindCounts[index], name);
            // Each item line's width includes an effect icon's width, matching the indent that
            // drawItemLines uses.
            width = std::max(width, Width(pm->effectIcon) + pm->textWidth(text));
            lines.push_back(ItemLine{kind, static_cast<int32_t>(index), text});
        }
    };
    // Items are listed by kind in this order, and by index within a kind. Zero counts are skipped,
    // but negative counts are listed.
    addKind(ITEM_KIND_EFFECT, counts.effect.data(), counts.effect.size());
    addKind(ITEM_KIND_USABLE, counts.usable.data(), counts.usable.size());
    addKind(ITEM_KIND_OFFLAND, counts.offLand.data(), counts.offLand.size());
    n += 2;
    int32_t height = n * (pm->lineHeight() - 3);

    int32_t columns = minColumns;
    int32_t rows = minRows;
    pm->fitGrid(width, height, columns, rows);
    pm->buildFrame(width, height, columns, rows);
    pm->drawText(pm->innerX, pm->innerY, header);
    pm->drawItemLines(lines);
    setSize(pm->surface.width, pm->surface.height);
    invalidateIfVisible();
}

int32_t PMessageSprite::getCornerX() const
{
    return pm->cornerX;
}

int32_t PMessageSprite::getCornerY() const
{
    return pm->cornerY;
}

int32_t PMessageSprite::getLineY(int32_t n) const
{
    // Measured from the top border piece, not the corner, with one line height per n.
    return getY() + Height(pm->borderTop) + n * pm->lineHeight();
}

int32_t PMessageSprite::getAlignedX(int32_t code) const
{
    // A box at x 100 that is 300 wide gives 250 for MESSAGE_ALIGN_CENTRE.
    switch (code) {
    case MESSAGE_ALIGN_LEFT:
        return getX() + Width(pm->cornerTopLeft);
    case MESSAGE_ALIGN_CENTRE:
        return getX() + getWidth() / 2;
    case MESSAGE_ALIGN_RIGHT:
        return getX() + getWidth() - Width(pm->borderRight);
    default:
        return getX();
    }
}

KZSurface* PMessageSprite::getSurface() const
{
    return &pm->surface;
}

void PMessageSprite::draw(KZSurface* target, const KZRect* clip)
{
    KZSurface::blit(target, &pm->surface, getX(), getY(), nullptr, clip, KZBLIT_ALPHA, getAlpha());
}

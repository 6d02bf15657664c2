#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

struct PMessageSpriteData;

// Item counts of a found-items box, indexed like the item enumerations.
struct PMessageItemCounts {
    std::array<int32_t, 3> effect{};
    std::array<int32_t, 4> usable{};
    std::array<int32_t, 11> offLand{};
};

// Alignment codes of getAlignedX.
constexpr int32_t MESSAGE_ALIGN_LEFT = 7;
constexpr int32_t MESSAGE_ALIGN_CENTRE = 8;
constexpr int32_t MESSAGE_ALIGN_RIGHT = 9;

// The framed text box of the message balloon: borders, corners and a tiled
// background around a text area that grows with the text in whole background
// tiles (never below a minimum), composed into a surface with the text
// written on it. The owner may draw more onto the surface.
class PMessageSprite : public KZSprite
{
  public:
    PMessageSprite();
    ~PMessageSprite() override;

    // Lines are separated by "\n"; returns the number of lines.
    int32_t setMessage(int32_t x, int32_t y, const std::string& text, int32_t minColumns, int32_t minRows);
    // A header line, then one line per item with a count other than 0:
    // icon, prefix, the count and the item's name in the count's number
    // (nameOverride, when given, names the effect items).
    void setItemInfo(int32_t x, int32_t y, PMessageItemCounts counts, const std::string& header,
                     const std::string& prefix, const std::string& nameOverride, int32_t minColumns, int32_t minRows);

    // The bottom-right corner piece in the box.
    int32_t getCornerX() const;
    int32_t getCornerY() const;
    // Screen y of text line n.
    int32_t getLineY(int32_t n) const;
    // Screen x of the text area's left (7), the box's centre (8) or the text
    // area's right (9); the box's x for other codes.
    int32_t getAlignedX(int32_t code) const;
    KZSurface* getSurface() const;

    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    std::unique_ptr<PMessageSpriteData> pm;
};

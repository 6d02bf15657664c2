#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZFontLetter.h"
#include "kzlib/KZRect.h"

class KZAnimData;
struct KZSurface;

// A bitmap font: every glyph is a rectangle of frame 0 of one animation image,
// described by a "kfn" definition. Texts are byte strings; a line feed starts
// a new line. Characters without a glyph are skipped.
class KZFont
{
  public:
    KZFont(const std::string& path, int spacing);
    virtual ~KZFont();
    KZFont(const KZFont&) = delete;
    KZFont& operator=(const KZFont&) = delete;

    void load(const std::string& path);
    void drawText(KZSurface* target, int x, int y, const std::string& text, const KZRect* clip, int mode,
                  int alpha) const;
    // Width of the widest line.
    int getTextWidth(const std::string& text) const;
    int getTextHeight(const std::string& text) const;
    int getLineHeight() const { return m_lineHeight; }
    int getSpacing() const { return m_spacing; }
    const KZFontLetter* getLetter(char character) const;
    KZAnimData* getImage() const { return m_image; }

  private:
    // Indexed by the character's byte.
    std::array<std::unique_ptr<KZFontLetter>, 256> m_letters;
    int32_t m_lineHeight = 0;
    int32_t m_spacing = 0;
    KZAnimData* m_image = nullptr;
    std::string m_imageName;
};

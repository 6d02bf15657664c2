#pragma once
#include <string>

#include "kzlib/KZSprite.h"

class KZFont;

// A sprite that shows a text in one font and takes the text's size.
class KZTextSprite : public KZSprite
{
  public:
    // Takes one use of the named font; the destructor gives it back.
    explicit KZTextSprite(const std::string& fontName);
    ~KZTextSprite() override;

    void setText(const std::string& text);
    // printf-style; the result is cut below 512 bytes.
    void setTextf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::string getText() const { return m_text; }
    KZFont* getFont() const { return m_font; }

    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    std::string m_text;
    std::string m_fontName;
    KZFont* m_font = nullptr;
};

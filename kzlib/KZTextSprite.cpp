/*
 * Shows one text string as a sprite in a font obtained by name from the font manager, and released
 * by the same name when the sprite is destroyed. Setting a text resizes the sprite to the font's
 * measure of it and asks for a redraw.
 */
#include "kzlib/KZTextSprite.h"

#include <cstdarg>
#include <cstdio>

#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"

KZTextSprite::KZTextSprite(const std::string& fontName)
    : m_fontName(fontName), m_font(KZFontMgr::getInstance()->getByName(fontName))
{
}

KZTextSprite::~KZTextSprite()
{
    KZFontMgr::getInstance()->release(m_fontName);
}

void KZTextSprite::setText(const std::string& text)
{
    if (text == m_text)
        return;
    // Without a font the size stays as it was, but the text is still stored.
    if (m_font)
        setSize(m_font->getTextWidth(text), m_font->getTextHeight(text));
    m_text = text;
    invalidateIfVisible();
}

void KZTextSprite::setTextf(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Output longer than 511 characters is cut, and the buffer is always terminated.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    setText(buffer);
}

void KZTextSprite::draw(KZSurface* target, const KZRect* clip)
{
    if (m_font)
        m_font->drawText(target, getX(), getY(), m_text, clip, 1, getAlpha());
}

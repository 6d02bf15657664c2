/*
 * Draws a black bar from its own surface and, while blinking, toggles its visibility on a timer.
 */
#include "runeplay/sprites/PCaretSprite.h"

PCaretSprite::PCaretSprite(int32_t height, int32_t width) : caretHeight(height), caretWidth(width)
{
    // Without a positive size, or if the surface cannot be created, the caret keeps its size but
    // draws nothing.
    if (caretWidth > 0 && caretHeight > 0 && KZSurface::create(&surface, caretWidth, caretHeight))
        KZSurface::fillRect(&surface, static_cast<uint16_t>(packRGB565(0, 0, 0)), nullptr, 255);
    setSize(caretWidth, caretHeight);
}

PCaretSprite::~PCaretSprite()
{
    KZSurface::destroy(&surface);
}

void PCaretSprite::restartBlink()
{
    show();
    blinkTimer = 0.0f;
    invalidate();
    blinking = 1;
}

void PCaretSprite::startBlink()
{
    blinking = 1;
}

void PCaretSprite::stopBlink()
{
    blinking = 0;
}

void PCaretSprite::update(float dt)
{
    if (!blinking) {
        hide();
        return;
    }
    blinkTimer += dt;
    // The timer restarts at each toggle, so each phase lasts just over 0.7 seconds.
    if (blinkTimer > CARET_BLINK_SECONDS) {
        if (isShown())
            hide();
        else
            show();
        blinkTimer = 0.0f;
    }
}

void PCaretSprite::draw(KZSurface* target, const KZRect* clip)
{
    // Always opaque: the caret does not fade with its box.
    if (!surface.isEmpty())
        KZSurface::blit(target, &surface, getX(), getY(), nullptr, clip, KZBLIT_ALPHA, 255);
}

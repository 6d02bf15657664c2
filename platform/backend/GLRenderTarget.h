#pragma once
#include <cstdint>
#include <memory>

#include "platform/Rect.h"

struct GLApi;

// An opaque picture kept in a framebuffer object. Its rows are in memory
// order: picture row y is framebuffer row y, so read-backs need no turning.
// The framebuffer's alpha is not part of the picture: it reads back as 255.
class GLRenderTarget
{
  public:
    // Null when the framebuffer cannot be made. Needs a current context.
    static std::unique_ptr<GLRenderTarget> create(const GLApi& gl, int32_t width, int32_t height);
    ~GLRenderTarget();
    GLRenderTarget(const GLRenderTarget&) = delete;
    GLRenderTarget& operator=(const GLRenderTarget&) = delete;

    // Makes it the drawing target with one unit per pixel, y down the picture.
    void bind();
    // Reads pixels into words (pitch in words), top row first.
    void read(const RECT& rect, uint32_t* out, int32_t pitch);
    // Copies a part of another target's picture to (x, y) of this one. The
    // current drawing target is unbound afterwards.
    void copyFrom(const GLRenderTarget& source, const RECT& rect, int32_t x, int32_t y);
    // Shows the whole picture in a rectangle of the window's framebuffer
    // (window pixels, y down), scaled when the sizes differ.
    void showIn(const RECT& view, int32_t windowHeight);
    // The whole picture in one colour, alpha 255.
    void clear(float r, float g, float b);

    uint32_t texture() const { return m_texture; }
    uint32_t framebuffer() const { return m_framebuffer; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

  private:
    GLRenderTarget(const GLApi& gl, int32_t width, int32_t height);

    const GLApi& m_gl;
    uint32_t m_framebuffer = 0;
    uint32_t m_texture = 0;
    int32_t m_width;
    int32_t m_height;
};

/*
 * Keeps a picture in a texture attached to a framebuffer object, with framebuffer row 0 holding
 * the picture's top row. Every operation first calls FlushQuads, so quads queued by the blitter
 * are drawn before the framebuffer binding changes. Copies and presents use blitFramebuffer when
 * GLApi found it, and otherwise draw the texture as a quad. showIn is the one place where rows are
 * turned, for the window.
 */
#include "platform/backend/GLRenderTarget.h"

#include "platform/backend/GLApi.h"
#include "platform/backend/TextureBlitter.h"

std::unique_ptr<GLRenderTarget> GLRenderTarget::create(const GLApi& gl, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    std::unique_ptr<GLRenderTarget> target(new GLRenderTarget(gl, width, height));
    const GLuint texture = CreateBlankTexture(width, height);
    target->m_texture = texture;
    GLuint framebuffer = 0;
    gl.genFramebuffers(1, &framebuffer);
    target->m_framebuffer = framebuffer;
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Returning here destroys the target, whose destructor frees the texture and framebuffer made
    // so far.
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return nullptr;
    // Storage from CreateBlankTexture is undefined, so every new picture starts black and opaque.
    target->clear(0, 0, 0);
    return target;
}

GLRenderTarget::GLRenderTarget(const GLApi& gl, int32_t width, int32_t height)
    : m_gl(gl), m_width(width), m_height(height)
{
}

GLRenderTarget::~GLRenderTarget()
{
    FlushQuads();
    if (m_framebuffer) {
        GLuint framebuffer = m_framebuffer;
        // Leaves the window's framebuffer bound, not whichever one was current.
        m_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        m_gl.deleteFramebuffers(1, &framebuffer);
    }
    if (m_texture) {
        GLuint texture = m_texture;
        glDeleteTextures(1, &texture);
    }
}

void GLRenderTarget::bind()
{
    FlushQuads();
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom 0 and top height put y = 0 on framebuffer row 0, the picture's top row, so y runs
    // down the picture with no flip.
    glOrtho(0, m_width, 0, m_height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLRenderTarget::read(const RECT& rect, uint32_t* out, int32_t pitch)
{
    FlushQuads();
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Row length is counted in pixels, so each row lands pitch words after the one before; it is
    // reset to 0 afterwards so later reads pack tightly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch);
    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    // rect.top serves directly as the GL y because rows are in memory order; RGBA with 8_8_8_8
    // puts red in the most significant byte and alpha in the least, matching the surfaces' pixel
    // words.
    glReadPixels(rect.left, rect.top, w, h, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, out);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Copies of see-through pictures leave their alpha in the framebuffer;
    // the picture itself is opaque.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * pitch + x] |= 0xFF;
}

void GLRenderTarget::copyFrom(const GLRenderTarget& source, const RECT& rect, int32_t x, int32_t y)
{
    FlushQuads();
    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    if (m_gl.blitFramebuffer) {
        m_gl.bindFramebuffer(GL_READ_FRAMEBUFFER, source.m_framebuffer);
        m_gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        // Same size at both ends, so nearest sampling copies pixels exactly.
        m_gl.blitFramebuffer(rect.left, rect.top, rect.right, rect.bottom, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                             GL_NEAREST);
        m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return;
    }
    bind();
    const float sw = static_cast<float>(source.m_width);
    const float sh = static_cast<float>(source.m_height);
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    // Texture coordinates are the rectangle divided by the source size: left 64 of a 256-wide
    // source gives 0.25. Texture rows are framebuffer rows, so top / height picks the same rows
    // with no flip.
    AddQuad(source.m_texture, false, 1.0f, x0, y0, x0 + static_cast<float>(w), y0 + static_cast<float>(h),
            rect.left / sw, rect.top / sh, rect.right / sw, rect.bottom / sh);
    FlushQuads();
}

void GLRenderTarget::showIn(const RECT& view, int32_t windowHeight)
{
    FlushQuads();
    // Nearest filtering only when each picture pixel maps to one window pixel; any scaling is
    // smoothed with linear filtering.
    const bool exact = view.right - view.left == m_width && view.bottom - view.top == m_height;
    const GLint filter = exact ? GL_NEAREST : GL_LINEAR;
    if (m_gl.blitFramebuffer) {
        // Window rows run up from the bottom; the picture's from the top.
        m_gl.bindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        m_gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Swapped destination ys turn the picture over: with windowHeight 600 and a view from 0 to
        // 600, row 0 goes to window y 600, the top.
        m_gl.blitFramebuffer(0, 0, m_width, m_height, view.left, windowHeight - view.top, view.right,
                             windowHeight - view.bottom, GL_COLOR_BUFFER_BIT, static_cast<GLenum>(filter));
        m_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Draws into whatever framebuffer and projection are current.
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glColor4f(1, 1, 1, 1);
    // Texture row 0 is the picture's top row; the window's y runs down here.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(static_cast<float>(view.left), static_cast<float>(view.top));
    glTexCoord2f(1, 0);
    glVertex2f(static_cast<float>(view.right), static_cast<float>(view.top));
    glTexCoord2f(1, 1);
    glVertex2f(static_cast<float>(view.right), static_cast<float>(view.bottom));
    glTexCoord2f(0, 1);
    glVertex2f(static_cast<float>(view.left), static_cast<float>(view.bottom));
    glEnd();
    // Restores the filter that CreateBlankTexture set, so later quad copies stay unfiltered.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}

void GLRenderTarget::clear(float r, float g, float b)
{
    FlushQuads();
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

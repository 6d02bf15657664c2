#include "platform/backend/GLRenderTarget.h"

#include "platform/backend/GLApi.h"

std::unique_ptr<GLRenderTarget> GLRenderTarget::create(const GLApi& gl, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    std::unique_ptr<GLRenderTarget> target(new GLRenderTarget(gl, width, height));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    target->m_texture = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    gl.genFramebuffers(1, &framebuffer);
    target->m_framebuffer = framebuffer;
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return nullptr;
    target->clear(0, 0, 0);
    return target;
}

GLRenderTarget::GLRenderTarget(const GLApi& gl, int32_t width, int32_t height)
    : m_gl(gl), m_width(width), m_height(height)
{
}

GLRenderTarget::~GLRenderTarget()
{
    if (m_framebuffer) {
        GLuint framebuffer = m_framebuffer;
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
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, m_width, 0, m_height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void GLRenderTarget::read(const RECT& rect, uint32_t* out, int32_t pitch)
{
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch);
    glReadPixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8,
                 out);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

void GLRenderTarget::drawFrom(const GLRenderTarget& source, const RECT& rect, int32_t x, int32_t y)
{
    const float w = static_cast<float>(source.m_width);
    const float h = static_cast<float>(source.m_height);
    const float s0 = rect.left / w, s1 = rect.right / w, t0 = rect.top / h, t1 = rect.bottom / h;
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = x0 + static_cast<float>(rect.right - rect.left);
    const float y1 = y0 + static_cast<float>(rect.bottom - rect.top);
    glBindTexture(GL_TEXTURE_2D, source.m_texture);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(x0, y0);
    glTexCoord2f(s1, t0);
    glVertex2f(x1, y0);
    glTexCoord2f(s1, t1);
    glVertex2f(x1, y1);
    glTexCoord2f(s0, t1);
    glVertex2f(x0, y1);
    glEnd();
}

void GLRenderTarget::clear(float r, float g, float b)
{
    m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

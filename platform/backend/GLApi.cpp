/*
 * Looks up the framebuffer-object entry points through the window once a context exists, and makes
 * the blank textures that render targets draw into. Each name is tried as given, then with an EXT
 * suffix.
 */
#include "platform/backend/GLApi.h"

#include <string>

#include "platform/backend/GLWindow.h"

namespace
{

template <typename T> bool Find(GLWindow& window, T& out, const char* name)
{
    out = reinterpret_cast<T>(window.getProcAddress(name));
    // Before GL 3.0 these calls may exist only under the extension's suffixed name, such as
    // glGenFramebuffersEXT.
    if (!out)
        out = reinterpret_cast<T>(window.getProcAddress((std::string(name) + "EXT").c_str()));
    return out != nullptr;
}

} // namespace

bool GLApi::load(GLWindow& window)
{
    bool ok = true;
    ok &= Find(window, genFramebuffers, "glGenFramebuffers");
    ok &= Find(window, deleteFramebuffers, "glDeleteFramebuffers");
    ok &= Find(window, bindFramebuffer, "glBindFramebuffer");
    ok &= Find(window, framebufferTexture2D, "glFramebufferTexture2D");
    ok &= Find(window, checkFramebufferStatus, "glCheckFramebufferStatus");
    // Left out of ok: without it, GLRenderTarget copies and presents by drawing textured quads.
    Find(window, blitFramebuffer, "glBlitFramebuffer");
    return ok;
}

GLuint CreateBlankTexture(GLsizei width, GLsizei height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture)
        return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Null data reserves storage without uploading anything; the texture stays bound to
    // GL_TEXTURE_2D afterwards.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}

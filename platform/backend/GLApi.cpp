#include "platform/backend/GLApi.h"

#include <string>

#include "platform/backend/GLWindow.h"

namespace
{

template <typename T> bool Find(GLWindow& window, T& out, const char* name)
{
    out = reinterpret_cast<T>(window.getProcAddress(name));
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
    Find(window, blitFramebuffer, "glBlitFramebuffer");
    return ok;
}

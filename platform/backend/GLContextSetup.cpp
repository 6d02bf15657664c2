/*
 * Thin checks in front of the window's own GL calls that turn null arguments into DirectDraw-style
 * result codes, plus the one path every set-up error report takes.
 */
#include "platform/backend/GLContextSetup.h"

#include <cstdio>

#include "platform/backend/DirectDrawTypes.h"

namespace
{

// Empty until SetSetupErrorListener installs one; ReportSetupError tests it before each call.
SetupErrorListener g_listener;

} // namespace

bool CanUseGL(GLWindow* window, bool fullScreen)
{
    return window && window->canUseGL(fullScreen);
}

int32_t AttachGLToWindow(GLWindow* window, const GLWindowSetup* setup)
{
    if (!window || !setup) {
        ReportSetupError("NULL parameter passed to BuildGLonDrawable.");
        return DDERR_INVALIDPARAMS;
    }
    if (!window->attachGL(*setup))
        return DDERR_GENERIC;
    return DD_OK;
}

int32_t DetachGLFromWindow(GLWindow* window)
{
    if (!window || !window->hasContext())
        return DDERR_INVALIDPARAMS;
    window->detachGL();
    return DD_OK;
}

void ReportSetupError(const char* message)
{
    char line[256];
    // Text past 254 characters is cut, newline included, while the listener still gets the whole
    // message; a null message is passed on as empty.
    std::snprintf(line, sizeof line, "%s\n", message ? message : "");
    std::fputs(line, stderr);
    if (g_listener)
        g_listener(message ? message : "");
}

bool RendererIsSoftware(const std::string& rendererName)
{
    // A case-sensitive substring match anywhere in the name.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (rendererName.find(soft) != std::string::npos)
            return true;
    return false;
}

void SetSetupErrorListener(SetupErrorListener listener)
{
    g_listener = std::move(listener);
}

#pragma once
// Building the one GL context of the program on the game window, and taking
// it down again. Set-up problems are written to the error output, one line
// each, and to the listener when one is installed.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend/GLWindow.h"

// False when the window cannot carry a GL context at all.
bool CanUseGL(GLWindow* window, bool fullScreen);

// 0 when the context was made and is current; -50 for a missing window or
// setup; -1 when the context could not be made (the reason is reported).
int32_t AttachGLToWindow(GLWindow* window, const GLWindowSetup* setup);

// -50 when there is no window or no context; else 0 after destroying it.
int32_t DetachGLFromWindow(GLWindow* window);

void ReportSetupError(const char* message);

// Mesa's and other known software rasterisers, by their renderer string.
bool RendererIsSoftware(const std::string& rendererName);

using SetupErrorListener = std::function<void(const std::string& message)>;
void SetSetupErrorListener(SetupErrorListener listener);

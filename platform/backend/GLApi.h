#pragma once
// The GL entry points beyond OpenGL 1.1 that the back end uses, looked up
// once the context exists. Included by the back end's sources only.

#include <GL/gl.h>
#include <GL/glext.h>

class GLWindow;

struct GLApi {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    // Optional: copies between framebuffers without drawing.
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    // False when framebuffer objects are missing (they are core from GL 3.0
    // and an extension before).
    bool load(GLWindow& window);
};

// A new texture of width x height, its texels unset, clamped at the edges and
// sampled without filtering; 0 when GL gives no name.
GLuint CreateBlankTexture(GLsizei width, GLsizei height);

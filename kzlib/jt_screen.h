#pragma once
// The screen: the game window in windowed or full-screen mode, the primary
// surface (what is shown) and the back buffer (where everything is drawn),
// copies of rectangles to the screen, and the start of a cross-fade between
// two pictures (run frame by frame by the dirty-tile presenter).

#include <cstdint>

#include "kzlib/KZRect.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTimer.h"
#include "platform/backend/DirectDrawTypes.h"

class GLWindow;

constexpr int32_t RGBMODE_555 = 0;
constexpr int32_t RGBMODE_565 = 1;
constexpr int32_t RGBMODE_16 = 2;
constexpr int32_t RGBMODE_24 = 3;
constexpr int32_t RGBMODE_32 = 4;

namespace KZScreen
{

struct ChannelFormat {
    int32_t loss = 0;
    int32_t shift = 0;
    int32_t bits = 0;
    uint32_t mask = 0;
};

struct ScreenPixelFormat {
    int32_t bytesPerPixel = 0;
    ChannelFormat red;
    ChannelFormat green;
    ChannelFormat blue;
    int32_t mode = RGBMODE_32;
};

// The cross-fade from the picture shown at its start to the new frames.
struct Transition {
    KZSurface snapshot;
    KZSurface blend;
    bool created = false;
    bool active = false;
    KZTimer timer;
    float duration = 0;
};

struct LockedSurface {
    uint32_t* pixels = nullptr;
    int32_t pitch = 0;
};

// Remembers where the window goes and creates the display object; true.
bool init(int32_t windowLeft, int32_t windowTop);
// The window must outlive the screen (until shutdown).
bool enterWindowed(GLWindow* window, int32_t width, int32_t height, int32_t bitsPerPixel);
bool enterFullScreen(GLWindow* window, int32_t width, int32_t height, int32_t bitsPerPixel);
bool toggleFullScreen();
// The mode actually reached.
bool isFullScreen();
void getWindowPosition(int32_t& left, int32_t& top);
bool blitToScreen(const KZRect* rect);
bool blitSurfaceToScreen(KZSurface* surface, const KZRect* rect);
KZSurface* getBackBuffer();
int32_t getWidth();
int32_t getHeight();
int32_t getExtraBufferCount();
int flip();
void beginTransition(float seconds);
bool detectPixelFormat();
void shutdown();
bool lockSurface(macDirectDrawSurface* surface, LockedSurface& out);
bool unlockSurface(macDirectDrawSurface* surface);

// Presents made between these are shown to the player once, at the end.
void beginPresentBatch();
void endPresentBatch();

// Records the pixel format that a back end reports; true.
bool applyPixelFormat(const PixelFormat& format);
const ScreenPixelFormat& getPixelFormat();
Transition& getTransition();
// The display object while the screen is initialised, else null.
macDirectDraw* getDisplay();

} // namespace KZScreen

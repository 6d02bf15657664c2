/*
 * Fits a fixed-size picture into a window as large as its shape allows, centred, and maps window
 * points back to picture pixels through that same rectangle.
 */
#include "platform/backend/PictureViewport.h"

#include <algorithm>

RECT PictureViewport(int32_t windowWidth, int32_t windowHeight, int32_t pictureWidth, int32_t pictureHeight)
{
    // Any size at or below zero gives the whole window, with negative sides taken as 0;
    // WindowToPicture then sees an empty view and leaves the point alone.
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return RECT{0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    // Compare the two scales without rounding: window w / picture w against window h / picture h.
    const int64_t wide = static_cast<int64_t>(windowWidth) * pictureHeight;
    const int64_t tall = static_cast<int64_t>(windowHeight) * pictureWidth;
    int32_t w, h;
    // Example: window 1000x600, picture 640x480: wide 480000 exceeds tall 384000, so the height
    // fills and w = 600 x 640 / 480 = 800, left = 100.
    if (wide <= tall) {
        w = windowWidth;
        h = static_cast<int32_t>(static_cast<int64_t>(windowWidth) * pictureHeight / pictureWidth);
    } else {
        h = windowHeight;
        w = static_cast<int32_t>(static_cast<int64_t>(windowHeight) * pictureWidth / pictureHeight);
    }
    const int32_t left = (windowWidth - w) / 2;
    const int32_t top = (windowHeight - h) / 2;
    return RECT{left, top, left + w, top + h};
}

void WindowToPicture(int32_t windowWidth, int32_t windowHeight, int32_t pictureWidth, int32_t pictureHeight, int32_t& x,
                     int32_t& y)
{
    const RECT view = PictureViewport(windowWidth, windowHeight, pictureWidth, pictureHeight);
    const int32_t vw = view.right - view.left;
    const int32_t vh = view.bottom - view.top;
    if (vw <= 0 || vh <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // Example: view left 100, width 800, picture 640: x = 500 gives 400 x 640 / 800 = 320.
    const int64_t px = static_cast<int64_t>(x - view.left) * pictureWidth / vw;
    const int64_t py = static_cast<int64_t>(y - view.top) * pictureHeight / vh;
    x = static_cast<int32_t>(std::clamp<int64_t>(px, 0, pictureWidth - 1));
    y = static_cast<int32_t>(std::clamp<int64_t>(py, 0, pictureHeight - 1));
}

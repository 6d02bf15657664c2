#pragma once
// Where the fixed-size picture goes inside a window of any size: scaled as
// large as it fits with its shape kept, centred, bars around it.

#include <cstdint>

#include "platform/Rect.h"

RECT PictureViewport(int32_t windowWidth, int32_t windowHeight, int32_t pictureWidth, int32_t pictureHeight);

// Maps a point of the window onto the picture (points in the bars are moved
// onto its nearest edge).
void WindowToPicture(int32_t windowWidth, int32_t windowHeight, int32_t pictureWidth, int32_t pictureHeight, int32_t& x,
                     int32_t& y);

#pragma once
// Redraw of changed areas only: the screen is cut into a grid of equal tiles;
// whoever changes the picture marks the rectangle, which marks every tile it
// touches. Each frame the marked tiles are collected as horizontal runs for
// the window tree to redraw, then copied to the screen (or, during a screen
// transition, the whole screen is shown as a cross-fade).

#include <cstdint>

#include "kzlib/KZRect.h"

namespace KZDirtyTiles
{

// Builds the grids for the current screen size; false (and no grid) when the
// counts do not give tiles of at least one pixel.
bool create(int32_t columns, int32_t rows);
void destroy();
void markRect(const KZRect& rect);
void markRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void markAll();
void beginCollect();
// The next run of marked tiles in one row, its tiles cleared; false when
// none is left.
bool nextRect(KZRect& out);
bool present();
bool endFrame();
bool intersectRect(KZRect& a, const KZRect& b);
bool rectsOverlap(const KZRect& a, const KZRect& b);

// State, for tests and diagnostics.
int32_t getTileWidth();
int32_t getTileHeight();
int32_t getPageIndex();
// Marked in the collect grid / in the current page grid.
bool isMarked(int32_t column, int32_t row);
bool isPageMarked(int32_t column, int32_t row);

} // namespace KZDirtyTiles

/*
 * Keeps one record of changed screen tiles per screen buffer, plus one more for redrawing.
 * markRect sets a tile's flag in the collect grid and in every page grid. The window tree drains
 * the collect grid through beginCollect and nextRect, and present drains only the current page
 * grid into copies to the screen. endFrame flips and moves to the next page, so each buffer gets
 * back every tile changed since it was last shown. create must run after the screen has its size,
 * because the tile sizes come from KZScreen.
 */
#include "kzlib/jt_dirtytiles.h"

#include <algorithm>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_screen.h"

namespace
{

// One byte per tile; any nonzero value means marked, and NextRun sets a tile back to 0 as it
// reports it.
struct Grid {
    // Indexed by column first, then row: flags[column * rows + row].
    std::vector<uint8_t> flags;
};

// All grids and tileRects hold columns * rows entries. The cursor fields remember where nextRect
// goes on between calls.
struct DirtyState {
    bool created = false;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t pageCount = 0;
    int32_t page = 0;
    std::vector<Grid> pages;
    Grid collect;
    std::vector<KZRect> tileRects;
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;
};

DirtyState g_tiles;

// Column-major order: with 3 rows, column 2, row 1 is entry 2 * 3 + 1 = 7.
size_t Index(int32_t column, int32_t row)
{
    return static_cast<size_t>(column) * g_tiles.rows + row;
}

// The next run of marked tiles of a grid from the cursor on; its tiles are
// cleared and the cursor moves past it.
bool NextRun(Grid& grid, int32_t& row, int32_t& column, KZRect& out)
{
    // A run never crosses a row. With columns 1 to 3 of row 0 marked, it returns left of tile 1 to
    // right of tile 3 and leaves column at 4, so the next call scans on from there.
    while (row < g_tiles.rows) {
        while (column < g_tiles.columns && !grid.flags[Index(column, row)])
            ++column;
        if (column < g_tiles.columns) {
            const int32_t first = column;
            while (column < g_tiles.columns && grid.flags[Index(column, row)]) {
                grid.flags[Index(column, row)] = 0;
                ++column;
            }
            const KZRect& a = g_tiles.tileRects[Index(first, row)];
            const KZRect& b = g_tiles.tileRects[Index(column - 1, row)];
            out = KZRect{a.left, a.top, b.right, a.bottom};
            return true;
        }
        ++row;
        column = 0;
    }
    return false;
}

} // namespace

namespace KZDirtyTiles
{

bool create(int32_t columns, int32_t rows)
{
    // Starts from a blank state, so a failed create leaves no grid and every marking call does
    // nothing.
    destroy();
    const int32_t width = KZScreen::getWidth();
    const int32_t height = KZScreen::getHeight();
    // A zero quotient means more tiles than pixels, for example 800 columns on a 640-pixel screen.
    if (columns <= 0 || rows <= 0 || width / columns <= 0 || height / rows <= 0) {
        KZLog::error(KZLog::getErrorDescription(), __LINE__, __FILE__);
        return false;
    }
    DirtyState& s = g_tiles;
    s.screenWidth = width;
    s.screenHeight = height;
    s.columns = columns;
    s.rows = rows;
    s.tileWidth = width / columns;
    s.tileHeight = height / rows;
    // Windowed mode sets no extra buffers, which gives a single page.
    s.pageCount = KZScreen::getExtraBufferCount() + 1;
    s.page = 0;
    const size_t count = static_cast<size_t>(columns) * rows;
    s.pages.assign(static_cast<size_t>(s.pageCount), Grid{std::vector<uint8_t>(count, 0)});
    s.collect.flags.assign(count, 0);
    s.tileRects.resize(count);
    for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r)
            s.tileRects[Index(c, r)] =
                KZRect{c * s.tileWidth, r * s.tileHeight, (c + 1) * s.tileWidth, (r + 1) * s.tileHeight};
    s.cursorRow = 0;
    s.cursorColumn = 0;
    s.created = true;
    return true;
}

void destroy()
{
    // Also drops the transition surfaces and clears their created flag, so the next
    // beginTransition creates them again.
    g_tiles = DirtyState{};
    KZScreen::Transition& t = KZScreen::getTransition();
    KZSurface::destroy(&t.blend);
    KZSurface::destroy(&t.snapshot);
    t.created = false;
    t.active = false;
}

void markRect(const KZRect& rect)
{
    DirtyState& s = g_tiles;
    if (!s.created)
        return;
    // Clipped to the screen first; a rectangle wholly off screen or empty marks nothing.
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, s.screenWidth);
    const int32_t bottom = std::min(rect.bottom, s.screenHeight);
    if (left >= right || top >= bottom)
        return;
    // A left or top edge on a tile border also marks the tile before it.
    int32_t firstColumn = left / s.tileWidth - (left % s.tileWidth == 0 ? 1 : 0);
    // Right and bottom are exclusive. With tiles 32 wide, a rect from 64 to 96 gives first column
    // 2 - 1 = 1 and last column 3 - 1 = 2, so tile 3 is left alone.
    int32_t lastColumn = right / s.tileWidth - (right % s.tileWidth == 0 ? 1 : 0);
    int32_t firstRow = top / s.tileHeight - (top % s.tileHeight == 0 ? 1 : 0);
    int32_t lastRow = bottom / s.tileHeight - (bottom % s.tileHeight == 0 ? 1 : 0);
    // A left edge of 0 gives -1 above, which is raised to tile 0 here.
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    // A screen that is not a whole number of tiles leaves a strip past the
    // last tile; it belongs to the last tile.
    lastColumn = std::clamp(lastColumn, 0, s.columns - 1);
    // Example: a width of 100 in 3 columns gives tiles 33 wide; right 100 gives 100 / 33 = 3,
    // which is clamped to column 2.
    lastRow = std::clamp(lastRow, 0, s.rows - 1);
    // Every page is marked, so a change reaches each buffer whichever one is shown next.
    for (int32_t c = firstColumn; c <= lastColumn; ++c)
        for (int32_t r = firstRow; r <= lastRow; ++r) {
            s.collect.flags[Index(c, r)] = 1;
            for (Grid& page : s.pages)
                page.flags[Index(c, r)] = 1;
        }
}

void markRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    markRect(KZRect{left, top, right, bottom});
}

void markAll()
{
    // Before create the screen size is 0 and markRect returns early anyway.
    markRect(KZRect{0, 0, g_tiles.screenWidth, g_tiles.screenHeight});
}

void beginCollect()
{
    g_tiles.cursorRow = 0;
    g_tiles.cursorColumn = 0;
}

bool nextRect(KZRect& out)
{
    if (!g_tiles.created)
        return false;
    // Drains the collect grid only; the page grids keep their marks for present.
    return NextRun(g_tiles.collect, g_tiles.cursorRow, g_tiles.cursorColumn, out);
}

bool present()
{
    DirtyState& s = g_tiles;
    KZScreen::Transition& t = KZScreen::getTransition();
    // During a fade the whole screen is built every frame: the snapshot is copied into blend, and
    // the back buffer is laid over it with rising opacity. When the elapsed time is half the
    // duration, alpha is 127. The page grids stay untouched, so their marks wait for the first
    // normal present.
    if (t.active) {
        KZSurface::blit(&t.blend, &t.snapshot, 0, 0, nullptr, nullptr, KZBLIT_COPY, 255);
        int32_t alpha = 255;
        // A zero or negative duration skips the division and shows the new frame at full opacity.
        if (t.duration > 0)
            alpha = static_cast<int32_t>(std::min(KZTimer::elapsed(t.timer) * 255.0f / t.duration, 255.0f));
        KZSurface::blitWithOpacity(&t.blend, KZScreen::getBackBuffer(), alpha, 0, 0, nullptr, nullptr);
        KZScreen::blitSurfaceToScreen(&t.blend, nullptr);
        // Written as a negated <= so that a NaN comparison also ends the fade.
        if (!(KZTimer::elapsed(t.timer) <= t.duration))
            t.active = false;
        return true;
    }
    if (!s.created)
        return true;
    // Local cursor: each present drains the whole current page, independent of the collect cursor.
    int32_t row = 0, column = 0;
    KZRect rect;
    // The runs are gathered into one batch, so the player sees them all at once.
    KZScreen::beginPresentBatch();
    while (NextRun(s.pages[static_cast<size_t>(s.page)], row, column, rect))
        KZScreen::blitToScreen(&rect);
    KZScreen::endPresentBatch();
    return true;
}

bool endFrame()
{
    KZScreen::flip();
    // The guard avoids a modulo by zero before create, when pageCount is 0.
    if (g_tiles.pageCount > 0)
        g_tiles.page = (g_tiles.page + 1) % g_tiles.pageCount;
    return true;
}

// On no overlap, a is left unchanged and the result is false.
bool intersectRect(KZRect& a, const KZRect& b)
{
    if (!rectsOverlap(a, b))
        return false;
    a = KZRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return true;
}

bool rectsOverlap(const KZRect& a, const KZRect& b)
{
    // Edges are exclusive, so rects that only touch do not overlap: a.right 10 and b.left 10 give
    // false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int32_t getTileWidth()
{
    return g_tiles.tileWidth;
}
int32_t getTileHeight()
{
    return g_tiles.tileHeight;
}
int32_t getPageIndex()
{
    return g_tiles.page;
}

bool isMarked(int32_t column, int32_t row)
{
    // Out-of-range tiles and calls before create read as unmarked instead of indexing past the
    // grid.
    if (!g_tiles.created || column < 0 || row < 0 || column >= g_tiles.columns || row >= g_tiles.rows)
        return false;
    return g_tiles.collect.flags[Index(column, row)] != 0;
}

bool isPageMarked(int32_t column, int32_t row)
{
    if (!g_tiles.created || column < 0 || row < 0 || column >= g_tiles.columns || row >= g_tiles.rows)
        return false;
    return g_tiles.pages[static_cast<size_t>(g_tiles.page)].flags[Index(column, row)] != 0;
}

} // namespace KZDirtyTiles

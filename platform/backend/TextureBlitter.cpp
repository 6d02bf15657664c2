/*
 * Splits a picture into tiles of at most 512 texels, each kept in a square block of the shared
 * atlas, and draws them as textured quads gathered in one batch. LayoutTextureSet computes the
 * grid, CreateTextureSet gives each tile a block, UpdateTextureSet uploads pixels into the blocks,
 * and the draw calls turn picture rectangles into page coordinates for AddQuad. The batch in
 * g_batch is shared by all sets; FlushQuads draws it when texture, blending or opacity change, and
 * before uploads, releases and plain rectangles.
 */
#include "platform/backend/TextureBlitter.h"

#include <algorithm>
#include <new>

#include "platform/backend/DirectDrawTypes.h"
#include "platform/backend/GLApi.h"

namespace
{

// The tile limit GetMaxTextureSize reports, fixed here rather than asked of GL.
constexpr int32_t MAX_TEXTURE_SIZE = 512;

struct QuadBatch {
    // State shared by every quad in the batch.
    uint32_t texture = 0;
    bool blend = false;
    float alpha = 1;
    // x, y pairs, four corners a quad; coordinates holds the matching page-relative s, t pairs in
    // the same order.
    std::vector<float> vertices;
    std::vector<float> coordinates;
};

QuadBatch g_batch;

// (s, t) are texel positions inside the tile's texture; the atlas page holds
// that texture at the block's corner.
void DrawTile(const TextureTile& tile, float left, float top, float right, float bottom, float s0, float t0, float s1,
              float t1, float alpha, bool blend)
{
    // A block at (512, 0) with s0 = 100 gives s = 612 / 2048.
    const float page = static_cast<float>(TextureAtlas::PAGE_SIZE);
    const float bx = static_cast<float>(tile.block.x);
    const float by = static_cast<float>(tile.block.y);
    AddQuad(tile.name, blend, alpha, left, top, right, bottom, (bx + s0) / page, (by + t0) / page, (bx + s1) / page,
            (by + t1) / page);
}

} // namespace

int32_t NextPowerOfTwo(int32_t n)
{
    int32_t p = 1;
    // The smallest power of two not below n, capped at 2^30; n of 1 or less gives 1, 300 gives
    // 512.
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

int32_t GetMaxTextureSize()
{
    return MAX_TEXTURE_SIZE;
}

void LayoutTextureSet(TextureSet& set, int32_t width, int32_t height)
{
    const int32_t m = MAX_TEXTURE_SIZE;
    width = std::max(width, 0);
    height = std::max(height, 0);
    set.width = width;
    set.height = height;
    // Rounded up: 700 x 200 gives 2 x 1 tiles with textures of 512 x 256, as 700 is not below 512
    // and 200 rounds to 256.
    set.tilesAcross = (width + m - 1) / m;
    set.tilesDown = (height + m - 1) / m;
    set.textureWidth = width < m ? NextPowerOfTwo(width) : m;
    set.textureHeight = height < m ? NextPowerOfTwo(height) : m;
    set.tiles.assign(static_cast<size_t>(set.tilesAcross) * set.tilesDown, TextureTile{});
    for (int32_t ty = 0; ty < set.tilesDown; ++ty) {
        for (int32_t tx = 0; tx < set.tilesAcross; ++tx) {
            TextureTile& tile = set.tiles[static_cast<size_t>(ty) * set.tilesAcross + tx];
            // The last column keeps the remainder: 700 - 512 = 188, so its right is 188 / 512 and
            // every bottom is 200 / 256.
            const int32_t partWidth = std::min(m, width - tx * m);
            const int32_t partHeight = std::min(m, height - ty * m);
            // Whole texels: the part ends on a texel edge, never on a texel centre.
            tile.right = static_cast<float>(partWidth) / static_cast<float>(set.textureWidth);
            tile.bottom = static_cast<float>(partHeight) / static_cast<float>(set.textureHeight);
        }
    }
}

int32_t CreateTextureSet(std::unique_ptr<TextureSet>& out, const RECT& rect, TextureAtlas& atlas)
{
    std::unique_ptr<TextureSet> set(new (std::nothrow) TextureSet);
    if (!set)
        return DDERR_OUTOFMEMORY;
    LayoutTextureSet(*set, rect.right - rect.left, rect.bottom - rect.top);
    // Atlas blocks are square, so a 512 x 256 tile takes a 512 block.
    const int32_t side = std::max(set->textureWidth, set->textureHeight);
    for (TextureTile& tile : set->tiles) {
        if (!atlas.allocate(side, tile.block)) {
            // Releases the blocks already given; tiles not reached still have name 0 and are
            // skipped.
            DestroyTextureSet(*set, atlas);
            return DDERR_OUTOFMEMORY;
        }
        // A non-zero name marks a tile that holds a block, which DestroyTextureSet relies on.
        tile.name = tile.block.texture;
    }
    out = std::move(set);
    return DD_OK;
}

void DestroyTextureSet(TextureSet& set, TextureAtlas& atlas)
{
    // Gathered quads are drawn before their blocks can be handed out again.
    FlushQuads();
    for (TextureTile& tile : set.tiles) {
        if (tile.name) {
            atlas.release(tile.block);
            tile.name = 0;
        }
    }
}

void UpdateTextureSet(TextureSet& set, const uint32_t* pixels, const RECT& rect, int32_t rowBytes)
{
    // Clipped to the picture; an empty overlap uploads nothing.
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, set.width);
    const int32_t bottom = std::min(rect.bottom, set.height);
    if (left >= right || top >= bottom)
        return;
    const int32_t tw = set.textureWidth;
    const int32_t th = set.textureHeight;
    // Pending quads are drawn with the old texels before the upload changes them and the texture
    // binding.
    FlushQuads();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // rowBytes / 4 pixels per source row (2560 bytes give 640), and the skip values pick each
    // part's start, so pixels stays the picture's top-left corner.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowBytes / 4);
    // Only tiles overlapping the rectangle, starting from the tile that holds its top-left corner.
    for (int32_t ty = top / th; ty < set.tilesDown && ty * th < bottom; ++ty) {
        for (int32_t tx = left / tw; tx < set.tilesAcross && tx * tw < right; ++tx) {
            const int32_t x0 = std::max(left, tx * tw);
            const int32_t y0 = std::max(top, ty * th);
            const int32_t x1 = std::min(right, (tx + 1) * tw);
            const int32_t y1 = std::min(bottom, (ty + 1) * th);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, y0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
            const TextureTile& tile = set.tiles[static_cast<size_t>(ty) * set.tilesAcross + tx];
            glBindTexture(GL_TEXTURE_2D, tile.name);
            // The block's corner plus the offset inside the tile: x0 = 600 in tile column 1 lands
            // 88 texels into the block.
            glTexSubImage2D(GL_TEXTURE_2D, 0, tile.block.x + x0 - tx * tw, tile.block.y + y0 - ty * th, x1 - x0,
                            y1 - y0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, pixels);
        }
    }
    // Back to the defaults, so later transfers read tightly packed rows from their start.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

void DrawTextureSet(const TextureSet& set, float x0, float y0, float x1, float y1, float alpha, bool blend)
{
    const float tw = static_cast<float>(set.textureWidth);
    const float th = static_cast<float>(set.textureHeight);
    for (int32_t ty = 0; ty < set.tilesDown; ++ty) {
        const float top = y0 + ty * th;
        const float height =
            std::min(static_cast<float>(std::min(set.textureHeight, set.height - ty * set.textureHeight)), y1 - top);
        // Later rows start lower, so none of them shows either.
        if (height <= 0)
            break;
        for (int32_t tx = 0; tx < set.tilesAcross; ++tx) {
            const float left = x0 + tx * tw;
            const float width =
                std::min(static_cast<float>(std::min(set.textureWidth, set.width - tx * set.textureWidth)), x1 - left);
            if (width <= 0)
                break;
            // A cut-off tile shows less of its texture, one texel per pixel.
            DrawTile(set.tiles[static_cast<size_t>(ty) * set.tilesAcross + tx], left, top, left + width, top + height,
                     0, 0, width, height, alpha, blend);
        }
    }
}

void DrawTextureSetPart(const TextureSet& set, float x0, float y0, float /*x1*/, float /*y1*/, float sx0, float sy0,
                        float sx1, float sy1, float alpha, bool blend)
{
    const int32_t tw = set.textureWidth;
    const int32_t th = set.textureHeight;
    for (int32_t ty = 0; ty < set.tilesDown; ++ty) {
        const float rowStart = static_cast<float>(ty * th);
        const float rowEnd = static_cast<float>((ty + 1) * th);
        // Tile rows that miss the source part are skipped.
        if (rowEnd <= sy0 || rowStart >= sy1)
            continue;
        const float py0 = std::max(rowStart, sy0);
        const float py1 = std::min(rowEnd, sy1);
        for (int32_t tx = 0; tx < set.tilesAcross; ++tx) {
            const float colStart = static_cast<float>(tx * tw);
            const float colEnd = static_cast<float>((tx + 1) * tw);
            if (colEnd <= sx0 || colStart >= sx1)
                continue;
            const float px0 = std::max(colStart, sx0);
            const float px1 = std::min(colEnd, sx1);
            // The part keeps its offset from (sx0, sy0) on screen, and its texel coordinates are
            // taken from the tile's own corner.
            const float left = x0 + (px0 - sx0);
            const float top = y0 + (py0 - sy0);
            DrawTile(set.tiles[static_cast<size_t>(ty) * set.tilesAcross + tx], left, top, left + (px1 - px0),
                     top + (py1 - py0), px0 - colStart, py0 - rowStart, px1 - colStart, py1 - rowStart, alpha, blend);
        }
    }
}

void AddQuad(uint32_t texture, bool blend, float alpha, float x0, float y0, float x1, float y1, float s0, float t0,
             float s1, float t1)
{
    QuadBatch& b = g_batch;
    // Only a non-empty batch with different state is flushed; the first quad just sets the state.
    if (!b.vertices.empty() && (b.texture != texture || b.blend != blend || b.alpha != alpha))
        FlushQuads();
    b.texture = texture;
    b.blend = blend;
    b.alpha = alpha;
    // Corners top-left, top-right, bottom-right, bottom-left, with texture coordinates in the same
    // order.
    b.vertices.insert(b.vertices.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
    b.coordinates.insert(b.coordinates.end(), {s0, t0, s1, t0, s1, t1, s0, t1});
}

void FlushQuads()
{
    QuadBatch& b = g_batch;
    if (b.vertices.empty())
        return;
    // Blending is on only for this draw and off again after it.
    if (b.blend)
        glEnable(GL_BLEND);
    glColor4f(1, 1, 1, b.alpha);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, b.vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, b.coordinates.data());
    // Four vertices per quad, one per x, y pair.
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(b.vertices.size() / 2));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (b.blend)
        glDisable(GL_BLEND);
    b.vertices.clear();
    b.coordinates.clear();
}

void DrawSolidRect(float x0, float y0, float x1, float y1, float r, float g, float b, float a)
{
    FlushQuads();
    // Texturing is off so the colour alone fills the rectangle, and back on afterwards for the
    // textured quads.
    glDisable(GL_TEXTURE_2D);
    glColor4f(r, g, b, a);
    // Blending lets an alpha below 1 show what lies beneath.
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x0, y1);
    glVertex2f(x1, y1);
    glVertex2f(x1, y0);
    glEnd();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
}

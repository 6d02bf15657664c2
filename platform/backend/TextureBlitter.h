#pragma once
// Textures holding a surface's picture, split into tiles of at most 512 x 512
// texels with power-of-two sides, and the textured and plain quads that draw
// them. Coordinates are pixels of the current drawing target.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Rect.h"
#include "platform/backend/TextureAtlas.h"

// One tile's texture: a block of an atlas page.
struct TextureTile {
    uint32_t name = 0;
    // The picture's part inside the tile's texture: (0, 0) to (right, bottom).
    float right = 0;
    float bottom = 0;
    TextureAtlas::Block block;
};

struct TextureSet {
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t tilesAcross = 0;
    int32_t tilesDown = 0;
    // Size of the picture.
    int32_t width = 0;
    int32_t height = 0;
    // Row by row, top row first.
    std::vector<TextureTile> tiles;
};

int32_t NextPowerOfTwo(int32_t n);
int32_t GetMaxTextureSize();

// Computes the tiling of a picture without touching GL.
void LayoutTextureSet(TextureSet& set, int32_t width, int32_t height);

// 0, or -108 when the set or its blocks cannot be allocated. Needs a
// current context.
int32_t CreateTextureSet(std::unique_ptr<TextureSet>& out, const RECT& rect, TextureAtlas& atlas);
void DestroyTextureSet(TextureSet& set, TextureAtlas& atlas);

// Loads a part of the picture (pixel words, rowBytes apart) into the tiles.
void UpdateTextureSet(TextureSet& set, const uint32_t* pixels, const RECT& rect, int32_t rowBytes);

// The whole picture with its top-left corner at (x0, y0), cut off at x1 and y1.
void DrawTextureSet(const TextureSet& set, float x0, float y0, float x1, float y1, float alpha, bool blend = true);

// The picture part (sx0, sy0) - (sx1, sy1) with its top-left corner at
// (x0, y0), one texel per pixel; x1 and y1 do not limit it.
void DrawTextureSetPart(const TextureSet& set, float x0, float y0, float x1, float y1, float sx0, float sy0, float sx1,
                        float sy1, float alpha, bool blend = true);

// Quads are gathered while they share texture, blending and opacity, and
// drawn together. Anything else that touches GL flushes them first.
void AddQuad(uint32_t texture, bool blend, float alpha, float x0, float y0, float x1, float y1, float s0, float t0,
             float s1, float t1);
void FlushQuads();

void DrawSolidRect(float x0, float y0, float x1, float y1, float r, float g, float b, float a);

#pragma once
// Records, flags and result codes that the engine's screen and image surfaces
// exchange with the display back end. Every record starts with its own size,
// stored by the caller before each call.

#include <cstdint>

#include "platform/Rect.h"

// Results.
constexpr int32_t DD_OK = 0;
constexpr int32_t DDERR_GENERIC = -1;
constexpr int32_t DDERR_INVALIDPARAMS = -50;
constexpr int32_t DDERR_OUTOFMEMORY = -108;
constexpr int32_t DDERR_SURFACELOST = -450;

// SurfaceDesc::flags: which fields are valid.
constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;
constexpr uint32_t DDSD_PITCH = 0x8;
constexpr uint32_t DDSD_ALPHABITDEPTH = 0x80;
constexpr uint32_t DDSD_LPSURFACE = 0x800;
constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr uint32_t DDSD_REFRESHRATE = 0x40000;

// SurfaceDesc::caps.
constexpr uint32_t DDSCAPS_BACKBUFFER = 0x4;
constexpr uint32_t DDSCAPS_FRONTBUFFER = 0x20;
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;

// PixelFormat::flags: the four masks are valid.
constexpr uint32_t DDPF_RGB = 0x40;

// Cooperative levels.
constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
constexpr uint32_t DDSCL_ALLOWREBOOT = 0x2;
constexpr uint32_t DDSCL_NORMAL = 0x8;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;

// Blt flags.
// Constant opacity: BltFx::alphaDestConst / 255 scales the source's alpha of
// a blit onto the back buffer; blits between image surfaces do not use it.
constexpr uint32_t DDBLT_ALPHACONST = 0x1;
// Plain copy: the source replaces the destination.
constexpr uint32_t DDBLT_OPAQUE = 0x2;
// Blend by the source's alpha; an image destination sums both alphas.
constexpr uint32_t DDBLT_ALPHAADD = 0x8;
// Fill with BltFx::fillColor (0xAARRGGBB); no source.
constexpr uint32_t DDBLT_COLORFILL = 0x400;
// The engine's draw with an opacity (a cross-fade): BltFx::alphaDestConst /
// 255 scales the source's alpha onto any destination.
constexpr uint32_t DDBLT_OPACITY = 0x10000000;
// Accepted for the engine's presents; blits never have to wait here.
constexpr uint32_t DDBLT_WAIT = 0x1000000;

// Pixel words of every surface: red in the most significant byte, alpha in
// the least.
constexpr uint32_t PIXEL_RED_MASK = 0xFF000000u;
constexpr uint32_t PIXEL_GREEN_MASK = 0x00FF0000u;
constexpr uint32_t PIXEL_BLUE_MASK = 0x0000FF00u;
constexpr uint32_t PIXEL_ALPHA_MASK = 0x000000FFu;

struct ColorKey {
    uint32_t low;
    uint32_t high;
};

struct PixelFormat {
    uint32_t size;
    uint32_t flags;
    uint32_t fourCC;
    uint32_t bitCount;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
};

struct SurfaceDesc {
    uint32_t size;
    uint32_t flags;
    uint32_t height;
    uint32_t width;
    int32_t pitch;
    uint32_t backBufferCount;
    uint32_t refreshRate;
    uint32_t alphaBitDepth;
    uint32_t reserved;
    void* pixels;
    ColorKey destOverlayKey;
    ColorKey destBltKey;
    ColorKey srcOverlayKey;
    ColorKey srcBltKey;
    PixelFormat pixelFormat;
    uint32_t caps;
};

struct BltFx {
    uint32_t size;
    uint32_t fxFlags;
    uint32_t rop;
    uint32_t displayRop;
    uint32_t rotationAngle;
    uint32_t zBufferOp;
    uint32_t zBufferLow;
    uint32_t zBufferHigh;
    uint32_t zBufferBaseDest;
    uint32_t zDestConstBitDepth;
    uint32_t zDestConst;
    uint32_t zSrcConstBitDepth;
    uint32_t zSrcConst;
    uint32_t alphaEdgeBlendBitDepth;
    uint32_t alphaEdgeBlend;
    uint32_t reserved;
    uint32_t alphaDestConstBitDepth;
    uint32_t alphaDestConst;
    uint32_t alphaSrcConstBitDepth;
    uint32_t alphaSrcConst;
    uint32_t fillColor;
    ColorKey destColorKey;
    ColorKey srcColorKey;
};

// What the image importer draws into: pixel words in alpha, red, green, blue
// order (alpha in the most significant byte) while the port is held.
struct DrawingPort {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;
};

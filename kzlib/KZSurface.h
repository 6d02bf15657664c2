#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZRect.h"
#include "platform/backend/macDirectDrawSurface.h"

struct KZFSFile;

// Blend modes of KZSurface::blit.
constexpr int32_t KZBLIT_COPY = 0;
constexpr int32_t KZBLIT_ALPHA = 1;
constexpr int32_t KZBLIT_ADDITIVE = 2;

// Colour planes of createFromPlanes: 3 bytes (red, green, blue) per pixel and
// an optional alpha byte per pixel, rows top first.
struct KZImagePlanes {
    const uint8_t* colour = nullptr;
    const uint8_t* alpha = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// A 16-bit (RGB 5-6-5) picture with an optional alpha plane, the input of
// buildRunLengthImage.
struct KZImage16 {
    const uint16_t* colour = nullptr;
    const uint8_t* alpha = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// A picture coded row by row in runs of transparent, opaque and translucent
// pixels (see buildRunLengthImage).
struct KZRunLengthImage {
    std::vector<uint8_t> data;
    // Byte offset of each row's first run in data.
    std::vector<uint32_t> rowOffsets;
    int32_t width = 0;
    int32_t height = 0;
};

// The engine's handle on one drawable picture of the display back end. An
// empty record (no surface) draws nothing and receives nothing. Filling a
// record again releases what it held.
struct KZSurface {
    // Pixel words while locked (red in the most significant byte, alpha in
    // the least), else null.
    uint32_t* pixels = nullptr;
    // Bytes per row while locked.
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<macDirectDrawSurface> surface;

    KZSurface();
    ~KZSurface();
    KZSurface(KZSurface&& other) noexcept;
    KZSurface& operator=(KZSurface&& other) noexcept;

    bool isEmpty() const { return !surface; }

    // A transparent image of width x height from the current display object.
    // The flag and value are accepted for the callers and have no effect.
    static bool create(KZSurface* record, int32_t width, int32_t height, int32_t flag = 0, int32_t value = 0);
    // The picture file at a virtual path, read through the virtual file
    // system (so pictures inside archives load too), at its natural size.
    // False leaves the record as it was.
    static bool loadImage(KZSurface* record, const std::string& path);
    static void destroy(KZSurface* record);

    // Draws the source rectangle (none: the whole source) at (x, y) of the
    // destination, inside the clip rectangle (none: the whole destination).
    // Modes: KZBLIT_COPY replaces; KZBLIT_ALPHA blends by the source's alpha,
    // times alpha / 255 onto the back buffer only (an image destination gets
    // no opacity); KZBLIT_ADDITIVE blends by the source's alpha and an
    // image destination keeps the sum of both alphas. Other modes draw nothing.
    static void blit(KZSurface* dest, KZSurface* source, int32_t x, int32_t y, const KZRect* sourceRect,
                     const KZRect* clip, int32_t mode, int32_t alpha);
    // The source drawn at (x, y) with the opacity alpha / 255, onto the back
    // buffer or an image alike; true.
    static bool blitWithOpacity(KZSurface* dest, KZSurface* source, int32_t alpha, int32_t x, int32_t y,
                                const KZRect* sourceRect, const KZRect* clip);
    // Fills with an RGB 5-6-5 colour and an alpha (0-255): stored as such in
    // an image, blended over the back buffer.
    static void fillRect(KZSurface* record, uint16_t colour, const KZRect* rect, int32_t alpha);
    // Fills with a colour word 0xAARRGGBB (0: transparent black).
    static void clear(KZSurface* record, uint32_t value, const KZRect* rect);
    // Has no effect; kept for the callers.
    static void setAlpha(KZSurface* record, int32_t alpha);

    // Direct access to the pixel words: lock fills pixels and pitch, unlock
    // clears them and has the change drawn from then on.
    static bool lock(KZSurface* record);
    static void unlock(KZSurface* record);

    // Not used by the game, kept for other builds of the engine.
    static bool createFromPlanes(KZSurface* record, const KZImagePlanes& planes);
    static bool buildRunLengthImage(KZRunLengthImage* image, const KZImage16& source, const KZRect* sourceRect);
    static void freeRunLengthImage(KZRunLengthImage* image);
    static bool saveRunLengthImage(const KZRunLengthImage& image, KZFSFile* file);
    // Checks every size and offset of the file; false leaves image empty.
    static bool loadRunLengthImage(KZRunLengthImage* image, KZFSFile* file);
};

// Largest picture file loadImage reads.
constexpr uint32_t KZSURFACE_MAX_IMAGE_BYTES = 64u * 1024 * 1024;
// Largest run-length picture side accepted from a file.
constexpr int32_t KZSURFACE_MAX_RLE_SIDE = 16384;

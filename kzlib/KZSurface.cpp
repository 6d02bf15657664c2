/*
 * Wraps the display back end's surfaces in KZSurface records and gives the engine creating,
 * loading, filling, blitting and direct pixel access on them. create and loadImage fill a record
 * and destroy empties it. Blits pass through ClipBlit, which trims both rectangles so the back end
 * never gets an out-of-range area. lock must come before touching pixels, and unlock must follow.
 * Pictures can also be coded as run-length rows, written as big-endian words and read back only
 * after RowIsSound has walked every row.
 */
#include "kzlib/KZSurface.h"

#include <algorithm>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "platform/backend/ImageImporter.h"
#include "platform/backend/macDirectDraw.h"

namespace
{

RECT ToRECT(const KZRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

// The effects block starts zeroed with its size field set, so each caller only fills in the
// members it needs.
BltFx EmptyFx()
{
    BltFx fx{};
    fx.size = sizeof fx;
    return fx;
}

// Fits the source rectangle into the source surface and the destination
// rectangle into the clip, moving the matching edges of the other along.
bool ClipBlit(const KZSurface& dest, const KZSurface& source, int32_t x, int32_t y, const KZRect* sourceRect,
              const KZRect* clip, RECT& d, RECT& s)
{
    // Works in 64 bits so that shifting edges by large 32-bit coordinates cannot overflow before
    // the final narrowing.
    int64_t sl = 0, st = 0, sr = source.width, sb = source.height;
    if (sourceRect) {
        sl = sourceRect->left;
        st = sourceRect->top;
        sr = sourceRect->right;
        sb = sourceRect->bottom;
    }
    int64_t dl = x, dt = y;
    // A source edge left of 0 is cut off, and the destination moves right by the same amount, so
    // the pixels still land where they would have been.
    if (sl < 0) {
        dl -= sl;
        sl = 0;
    }
    if (st < 0) {
        dt -= st;
        st = 0;
    }
    // Right and bottom edges are only cut, and the destination's far edges are derived from the
    // trimmed size below.
    sr = std::min<int64_t>(sr, source.width);
    sb = std::min<int64_t>(sb, source.height);
    if (sl >= sr || st >= sb)
        return false;
    int64_t dr = dl + (sr - sl);
    int64_t db = dt + (sb - st);

    // The clip is first limited to the destination itself. Without a clip, the whole destination
    // is the clip.
    int64_t cl = 0, ct = 0, cr = dest.width, cb = dest.height;
    if (clip) {
        cl = std::max<int64_t>(clip->left, 0);
        ct = std::max<int64_t>(clip->top, 0);
        cr = std::min<int64_t>(clip->right, dest.width);
        cb = std::min<int64_t>(clip->bottom, dest.height);
    }
    // Edges that only touch do not overlap.
    if (dl >= cr || dr <= cl || dt >= cb || db <= ct)
        return false;
    // Each clipped destination edge moves the matching source edge by the same amount. Example: a
    // 100x50 source at x = -10 on a 64-wide destination gives dl = -10, dr = 90, so sl becomes 10
    // and dl 0, then sr becomes 74 and dr 64, a 64-pixel span.
    if (dl < cl) {
        sl += cl - dl;
        dl = cl;
    }
    if (dt < ct) {
        st += ct - dt;
        dt = ct;
    }
    if (dr > cr) {
        sr -= dr - cr;
        dr = cr;
    }
    if (db > cb) {
        sb -= db - cb;
        db = cb;
    }
    // A zero-size result can still remain after clipping, and it draws nothing.
    if (dl >= dr || dt >= db)
        return false;
    d = RECT{static_cast<int32_t>(dl), static_cast<int32_t>(dt), static_cast<int32_t>(dr), static_cast<int32_t>(db)};
    s = RECT{static_cast<int32_t>(sl), static_cast<int32_t>(st), static_cast<int32_t>(sr), static_cast<int32_t>(sb)};
    return true;
}

uint32_t ClampAlpha(int32_t alpha)
{
    // Any alpha below 0 becomes 0 and any above 255 becomes 255: 300 gives 255.
    return static_cast<uint32_t>(std::clamp(alpha, 0, 255));
}

void Fill(KZSurface* record, uint32_t argb, const KZRect* rect)
{
    // An empty record or a null pointer is ignored, matching the other drawing calls.
    if (!record || !record->surface)
        return;
    BltFx fx = EmptyFx();
    fx.fillColor = argb;
    RECT r{};
    if (rect)
        r = ToRECT(*rect);
    // With no rectangle, no area is passed to the back end at all, rather than a zeroed RECT.
    record->surface->Blt(rect ? &r : nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    KZFS* fs = KZSingleton<KZFS>::getInstance();
    KZFSFile* file = fs->open(path, false);
    if (!file)
        return false;
    // Reads 64 KiB blocks until a read returns 0. The size cap is checked before each append, so
    // memory never grows past KZSURFACE_MAX_IMAGE_BYTES.
    bool fits = true;
    uint8_t block[65536];
    for (;;) {
        const uint32_t got = fs->read(file, block, sizeof block);
        if (got == 0)
            break;
        if (bytes.size() + got > KZSURFACE_MAX_IMAGE_BYTES) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), block, block + got);
    }
    fs->close(file);
    if (!fits)
        KZLog::report(__LINE__, __FILE__, "Image file too large: %s", path.c_str());
    return fits;
}

std::unique_ptr<macDirectDrawSurface> NewBackEndSurface(int32_t width, int32_t height)
{
    // Builds a surface without touching any record, so loadImage can fail before the old picture
    // is released.
    macDirectDraw* display = macDirectDraw::current();
    if (!display || width <= 0 || height <= 0)
        return nullptr;
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    desc.flags = DDSD_HEIGHT | DDSD_WIDTH;
    desc.width = static_cast<uint32_t>(width);
    desc.height = static_cast<uint32_t>(height);
    std::unique_ptr<macDirectDrawSurface> surface;
    if (display->CreateSurface(&desc, surface, nullptr) != DD_OK)
        return nullptr;
    return surface;
}

// A picture that stays absent leaves one line naming its file.
void logUnusableImage(const std::string& path)
{
    KZLog::warning(__LINE__, __FILE__, "Image file could not be loaded (%s): %s",
                   KZSingleton<KZFS>::getInstance()->whyUnusable(path).c_str(), path.c_str());
}

// Words are written most significant byte first, and GetU32 reads them back in the same order.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

uint32_t GetU32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Walks one coded row; false when its runs leave the data or do not add up
// to the width.
bool RowIsSound(const std::vector<uint8_t>& data, size_t offset, int32_t width)
{
    // Counted in 64 bits so that three 32-bit run counts cannot wrap before the comparison with
    // width.
    int64_t pixels = 0;
    while (pixels < width) {
        // Each run starts with the transparent and opaque counts, 8 bytes that must both be
        // present.
        if (offset + 8 > data.size())
            return false;
        const uint32_t transparent = GetU32(&data[offset]);
        const uint32_t opaque = GetU32(&data[offset + 4]);
        offset += 8;
        // Opaque colours take 2 bytes each, padded to an even pixel count. An opaque count of 3
        // takes 8 bytes.
        const uint64_t opaqueBytes = uint64_t{opaque} * 2 + (opaque & 1) * 2;
        // The +4 also requires the translucent count to fit. offset never exceeds data.size()
        // here, so the subtraction cannot wrap.
        if (opaqueBytes + 4 > data.size() - offset)
            return false;
        offset += static_cast<size_t>(opaqueBytes);
        const uint32_t translucent = GetU32(&data[offset]);
        offset += 4;
        if (uint64_t{translucent} * 4 > data.size() - offset)
            return false;
        offset += static_cast<size_t>(translucent) * 4;
        pixels += int64_t{transparent} + opaque + translucent;
        // A run of three zero counts would never advance, so it is rejected instead of looping.
        if (transparent == 0 && opaque == 0 && translucent == 0)
            return false;
    }
    // Runs that overshoot the width also end the loop, and they fail here.
    return pixels == width;
}

} // namespace

KZSurface::KZSurface() = default;
KZSurface::~KZSurface() = default;
KZSurface::KZSurface(KZSurface&& other) noexcept = default;
KZSurface& KZSurface::operator=(KZSurface&& other) noexcept = default;

bool KZSurface::create(KZSurface* record, int32_t width, int32_t height, int32_t /*flag*/, int32_t /*value*/)
{
    if (!record)
        return false;
    // The record is emptied first, so every failure below leaves it empty, unlike loadImage.
    destroy(record);
    // The back end reads a side of 0 as "the window's size": an empty
    // picture must stay empty.
    if (width <= 0 || height <= 0) {
        KZLog::report(__LINE__, __FILE__, "Refusing a surface of %d x %d", width, height);
        return false;
    }
    macDirectDraw* display = macDirectDraw::current();
    if (!display) {
        KZLog::report(__LINE__, __FILE__, "No display for a surface of %d x %d", width, height);
        return false;
    }
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    desc.flags = DDSD_HEIGHT | DDSD_WIDTH;
    desc.width = static_cast<uint32_t>(width);
    desc.height = static_cast<uint32_t>(height);
    if (display->CreateSurface(&desc, record->surface, nullptr) != DD_OK) {
        KZLog::report(__LINE__, __FILE__, "Could not create a surface of %d x %d", width, height);
        return false;
    }
    record->width = width;
    record->height = height;
    return true;
}

bool KZSurface::loadImage(KZSurface* record, const std::string& path)
{
    // Only paths starting with '/' are accepted, and no file is opened otherwise.
    if (!record || path.empty() || path[0] != '/')
        return false;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        logUnusableImage(path);
        return false;
    }
    std::unique_ptr<ImageImporter> importer = ImageImporter::find(bytes.data(), bytes.size());
    if (!importer) {
        KZLog::report(__LINE__, __FILE__, "No importer for image %s", path.c_str());
        logUnusableImage(path);
        return false;
    }
    // The new surface and the importer's size are kept aside until drawing succeeds.
    std::unique_ptr<macDirectDrawSurface> surface = NewBackEndSurface(importer->width(), importer->height());
    if (!surface) {
        KZLog::report(__LINE__, __FILE__, "Could not create a surface for image %s", path.c_str());
        return false;
    }
    DrawingPort port{};
    if (surface->GetDC(&port) != DD_OK)
        return false;
    const bool drawn = importer->draw(port);
    // The port is given back whether or not drawing worked.
    surface->ReleaseDC(&port);
    if (!drawn) {
        KZLog::report(__LINE__, __FILE__, "Damaged image %s", path.c_str());
        logUnusableImage(path);
        return false;
    }
    // The old picture is released only now, after the new one is complete.
    destroy(record);
    record->width = importer->width();
    record->height = importer->height();
    record->surface = std::move(surface);
    return true;
}

void KZSurface::destroy(KZSurface* record)
{
    if (!record)
        return;
    // Releases the back-end surface before dropping the pointer, then zeroes every field, so a
    // locked record also loses its pixel view.
    if (record->surface)
        record->surface->Release();
    record->surface.reset();
    record->pixels = nullptr;
    record->pitch = 0;
    record->width = 0;
    record->height = 0;
}

void KZSurface::blit(KZSurface* dest, KZSurface* source, int32_t x, int32_t y, const KZRect* sourceRect,
                     const KZRect* clip, int32_t mode, int32_t alpha)
{
    if (!dest || !source || !dest->surface || !source->surface)
        return;
    uint32_t flags = 0;
    // The blend mode picks the back end's flag, and an unknown mode returns before any clipping.
    switch (mode) {
    case KZBLIT_COPY:
        flags = DDBLT_OPAQUE;
        break;
    case KZBLIT_ALPHA:
        flags = DDBLT_ALPHACONST;
        break;
    case KZBLIT_ADDITIVE:
        flags = DDBLT_ALPHAADD;
        break;
    default:
        return;
    }
    RECT d, s;
    // Nothing is drawn when clipping leaves no area.
    if (!ClipBlit(*dest, *source, x, y, sourceRect, clip, d, s))
        return;
    BltFx fx = EmptyFx();
    // The clamped opacity is passed with every mode. How it is used depends on the flag.
    fx.alphaDestConst = ClampAlpha(alpha);
    dest->surface->Blt(&d, source->surface.get(), &s, flags, &fx);
}

bool KZSurface::blitWithOpacity(KZSurface* dest, KZSurface* source, int32_t alpha, int32_t x, int32_t y,
                                const KZRect* sourceRect, const KZRect* clip)
{
    // Unlike mode 1, the opacity holds on an image surface too: the
    // cross-fade draws the new frame over the snapshot with it.
    if (!dest || !source || !dest->surface || !source->surface)
        return true;
    RECT d, s;
    if (!ClipBlit(*dest, *source, x, y, sourceRect, clip, d, s))
        return true;
    BltFx fx = EmptyFx();
    fx.alphaDestConst = ClampAlpha(alpha);
    dest->surface->Blt(&d, source->surface.get(), &s, DDBLT_OPAQUE | DDBLT_OPACITY, &fx);
    return true;
}

void KZSurface::fillRect(KZSurface* record, uint16_t colour, const KZRect* rect, int32_t alpha)
{
    // Each 5- or 6-bit field moves to the top of its byte, and the low bits stay 0. Colour 0xFFFF
    // with alpha 300 gives 0xFFF8FCF8.
    const uint32_t argb = ((uint32_t{colour} & 0xF800) << 8) | ((uint32_t{colour} & 0x7E0) << 5) |
                          ((uint32_t{colour} & 0x1F) << 3) | (ClampAlpha(alpha) << 24);
    Fill(record, argb, rect);
}

void KZSurface::clear(KZSurface* record, uint32_t value, const KZRect* rect)
{
    Fill(record, value, rect);
}

// Takes no action, whatever the arguments.
void KZSurface::setAlpha(KZSurface* /*record*/, int32_t /*alpha*/) {}

bool KZSurface::lock(KZSurface* record)
{
    if (!record || !record->surface)
        return false;
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    if (record->surface->Lock(nullptr, &desc, 0, nullptr) != DD_OK)
        return false;
    // pixels and pitch are valid only until unlock.
    record->pixels = static_cast<uint32_t*>(desc.pixels);
    record->pitch = desc.pitch;
    return true;
}

void KZSurface::unlock(KZSurface* record)
{
    if (!record || !record->surface)
        return;
    record->surface->Unlock(nullptr);
    record->pixels = nullptr;
    record->pitch = 0;
}

bool KZSurface::createFromPlanes(KZSurface* record, const KZImagePlanes& planes)
{
    if (!record || !planes.colour || planes.width <= 0 || planes.height <= 0)
        return false;
    // create empties the record first, so a failed lock leaves a surface without its pixels
    // written.
    if (!create(record, planes.width, planes.height) || !lock(record))
        return false;
    const size_t count = static_cast<size_t>(planes.width) * planes.height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* c = planes.colour + i * 3;
        const uint32_t alpha = planes.alpha ? planes.alpha[i] : 255;
        const size_t row = i / static_cast<size_t>(planes.width);
        const size_t column = i % static_cast<size_t>(planes.width);
        // The pitch is in bytes, so a row holds pitch / 4 words, which can exceed the width.
        record->pixels[row * static_cast<size_t>(record->pitch / 4) + column] =
            (uint32_t{c[0]} << 24) | (uint32_t{c[1]} << 16) | (uint32_t{c[2]} << 8) | alpha;
    }
    unlock(record);
    return true;
}

bool KZSurface::buildRunLengthImage(KZRunLengthImage* image, const KZImage16& source, const KZRect* sourceRect)
{
    if (!image || !source.colour || source.width < 0 || source.height < 0)
        return false;
    // The rectangle is clamped to the source, and a clamped-away rectangle yields an empty image
    // and true.
    KZRect r = sourceRect ? *sourceRect : KZRect{0, 0, source.width, source.height};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, source.width);
    r.bottom = std::min(r.bottom, source.height);
    freeRunLengthImage(image);
    if (r.isEmpty())
        return true;
    image->width = r.width();
    image->height = r.height();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        // Each row's offset is recorded before its runs, so rows can be read independently.
        image->rowOffsets.push_back(static_cast<uint32_t>(image->data.size()));
        const size_t row = static_cast<size_t>(y) * source.width;
        // Without an alpha plane every pixel counts as opaque, and a row becomes one opaque run.
        auto alphaAt = [&](int32_t x) -> uint32_t { return source.alpha ? source.alpha[row + x] : 255; };
        int32_t x = r.left;
        // Each pass writes one transparent, opaque and translucent triple and consumes at least
        // one pixel. Alphas 0,0,255,255,255,128 give counts 2, 3 (three colours plus one zero pad)
        // and 1 (colour and alpha), 24 bytes.
        while (x < r.right) {
            int32_t start = x;
            while (x < r.right && alphaAt(x) == 0)
                ++x;
            PutU32(image->data, static_cast<uint32_t>(x - start));
            start = x;
            while (x < r.right && alphaAt(x) == 255)
                ++x;
            PutU32(image->data, static_cast<uint32_t>(x - start));
            for (int32_t i = start; i < x; ++i)
                PutU16(image->data, source.colour[row + i]);
            // Pads an odd opaque run to an even number of colours, as RowIsSound expects.
            if ((x - start) & 1)
                PutU16(image->data, 0);
            start = x;
            while (x < r.right && alphaAt(x) != 0 && alphaAt(x) != 255)
                ++x;
            PutU32(image->data, static_cast<uint32_t>(x - start));
            for (int32_t i = start; i < x; ++i) {
                PutU16(image->data, source.colour[row + i]);
                PutU16(image->data, static_cast<uint16_t>(alphaAt(i)));
            }
        }
    }
    return true;
}

void KZSurface::freeRunLengthImage(KZRunLengthImage* image)
{
    if (!image)
        return;
    // shrink_to_fit asks the vectors to give back their memory, not just their contents.
    image->data.clear();
    image->data.shrink_to_fit();
    image->rowOffsets.clear();
    image->rowOffsets.shrink_to_fit();
    image->width = 0;
    image->height = 0;
}

bool KZSurface::saveRunLengthImage(const KZRunLengthImage& image, KZFSFile* file)
{
    // Refused when the data size cannot be written as one 32-bit word.
    if (!file || !KZFSFile::isLive(file) || image.data.size() > UINT32_MAX)
        return false;
    std::vector<uint8_t> out;
    // Layout: width, height, one offset per row, the data size, then the data, all big-endian,
    // matching loadRunLengthImage's reads.
    PutU32(out, static_cast<uint32_t>(image.width));
    PutU32(out, static_cast<uint32_t>(image.height));
    for (uint32_t offset : image.rowOffsets)
        PutU32(out, offset);
    PutU32(out, static_cast<uint32_t>(image.data.size()));
    out.insert(out.end(), image.data.begin(), image.data.end());
    return file->fileSystem->write(file, out.data(), static_cast<uint32_t>(out.size()));
}

bool KZSurface::loadRunLengthImage(KZRunLengthImage* image, KZFSFile* file)
{
    if (!image || !file || !KZFSFile::isLive(file))
        return false;
    // Cleared first, so every false return below leaves the image empty.
    freeRunLengthImage(image);
    KZFSAbstract* fs = file->fileSystem;
    uint8_t word[4];
    auto readU32 = [&](uint32_t& v) {
        if (fs->read(file, word, 4) != 4)
            return false;
        v = GetU32(word);
        return true;
    };
    uint32_t width = 0, height = 0, dataSize = 0;
    // Sides are capped before any allocation that depends on them.
    if (!readU32(width) || !readU32(height) || width > KZSURFACE_MAX_RLE_SIDE || height > KZSURFACE_MAX_RLE_SIDE)
        return false;
    // Everything is read into a local image and moved out only after all checks pass.
    KZRunLengthImage loaded;
    loaded.width = static_cast<int32_t>(width);
    loaded.height = static_cast<int32_t>(height);
    // One offset is expected per row, so the row count comes from the height.
    loaded.rowOffsets.resize(height);
    for (uint32_t& offset : loaded.rowOffsets)
        if (!readU32(offset))
            return false;
    // Each pixel takes at most 4 bytes, each run 12 bytes plus padding.
    const uint64_t limit = uint64_t{height} * (uint64_t{width} * 18 + 12);
    if (!readU32(dataSize) || dataSize > limit)
        return false;
    // The data size has already been checked against the limit before this resize.
    loaded.data.resize(dataSize);
    if (dataSize > 0 && fs->read(file, loaded.data.data(), dataSize) != dataSize)
        return false;
    // An offset at the very end is allowed, and RowIsSound then fails it unless the width is 0.
    for (uint32_t offset : loaded.rowOffsets)
        if (offset > dataSize || !RowIsSound(loaded.data, offset, loaded.width))
            return false;
    *image = std::move(loaded);
    return true;
}

/*
 * Builds an animation from a property-set definition and the image beside it. load reads the frame
 * count, default delay, anchor and loop start and checks them. loadFrames then cuts the image into
 * equally wide frame surfaces, and after that per-frame delay keys replace the default. The object
 * owns its frame surfaces and destroys them in the destructor. An unreadable definition, a bad
 * frame count or a failed image leaves an object with no frames that draws nothing.
 */
#include "kzlib/KZAnimData.h"

#include <cstring>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"

KZAnimData::KZAnimData(const std::string& path)
{
    load(path);
}

KZAnimData::~KZAnimData()
{
    for (KZSurface& frame : m_frames)
        KZSurface::destroy(&frame);
}

void KZAnimData::load(const std::string& path)
{
    KZPropertySet set;
    // An animation whose definition cannot be read stays empty, with one
    // line that names the file.
    KZFS* fs = KZFS::getInstance();
    // A failed load and an existing path + "/" give the same warning, with the reason taken from
    // whyUnusable.
    if (!set.load(path, "") || fs->exists(path + "/")) {
        KZLog::warning(__LINE__, __FILE__, "Animation definition could not be read (%s): %s",
                       fs->whyUnusable(path).c_str(), path.c_str());
        return;
    }

    std::string imagePath = KZFS::removeExtension(path) + "." + set.getString("fileType");
    // Without keys, an animation has one frame, a 0 ms delay, an anchor at 0,0 and loops from
    // frame 0.
    int32_t frameCount = set.getIntDefault("frameCount", 1);
    int32_t frameDelay = set.getIntDefault("frameDelay", 0);
    m_anchorX = set.getIntDefault("anchorX", 0);
    m_anchorY = set.getIntDefault("anchorY", 0);
    int32_t loopBeginFrame = set.getIntDefault("loopBeginFrame", 0);

    // A count below 1 would leave nothing to cut or to time, and no image is
    // wider than the largest count: the animation loads as empty, draws
    // nothing and does not play.
    if (frameCount < 1 || frameCount > KZANIM_MAX_FRAMES) {
        KZLog::report(__LINE__, __FILE__, "Error in kad file %s: frameCount %d", path.c_str(), frameCount);
        return;
    }
    m_frameCount = frameCount;
    // Every frame starts with the shared delay; frameDelay.n keys replace it after the image is
    // cut.
    m_frameDelays.assign(static_cast<size_t>(frameCount), frameDelay);
    // A bad loop start is reported and reset to 0 instead of failing the load. Example: 4 frames
    // with loopBeginFrame 4 loop from 0.
    if (loopBeginFrame < 0 || loopBeginFrame >= frameCount) {
        KZLog::report(__LINE__, __FILE__, "Error in kad file %s: loopBeginFrame %d", path.c_str(), loopBeginFrame);
        loopBeginFrame = 0;
    }
    m_loopBeginFrame = loopBeginFrame;

    loadFrames(imagePath);

    // Keys frameDelay.0 to frameDelay.(frameCount-1) are read. With 3 frames, a frameDelay.3 key
    // is only reported below.
    for (int32_t n = 0; n < frameCount; ++n) {
        std::string key = "frameDelay." + std::to_string(n);
        if (set.hasProperty(key))
            m_frameDelays[static_cast<size_t>(n)] = set.getInt(key);
    }
    if (set.hasProperty("frameDelay." + std::to_string(frameCount)))
        KZLog::report(__LINE__, __FILE__, "Error in kad file: too many frameDelay entries");
}

void KZAnimData::loadFrames(const std::string& imagePath)
{
    KZSurface image;
    if (!KZSurface::loadImage(&image, imagePath)) {
        KZLog::report(__LINE__, __FILE__, "Error creating surface from image %s", imagePath.c_str());
        return;
    }
    // Integer division drops leftover columns. Example: a 100-pixel image with 3 frames gives
    // 33-pixel frames, and column 99 is never copied. An image narrower than the frame count gives
    // width 0 and no frames.
    int32_t frameWidth = image.width / m_frameCount;
    // The image is locked only when there is something to copy.
    bool copied = frameWidth > 0 && image.height > 0 && KZSurface::lock(&image);
    if (copied)
        m_frames.resize(static_cast<size_t>(m_frameCount));
    for (int32_t i = 0; copied && i < m_frameCount; ++i) {
        KZSurface& frame = m_frames[static_cast<size_t>(i)];
        if (!KZSurface::create(&frame, frameWidth, image.height) || !KZSurface::lock(&frame)) {
            copied = false;
            break;
        }
        // Pixels are 4 bytes wide. Frame i starts i * frameWidth pixels into each source row, so
        // frame 2 of 33-pixel frames starts at byte 264.
        const size_t rowBytes = static_cast<size_t>(frameWidth) * sizeof(uint32_t);
        const size_t offset = static_cast<size_t>(i) * rowBytes;
        for (int32_t row = 0; row < image.height; ++row) {
            // Rows are stepped by each surface's pitch, not by width, since a row may hold
            // padding.
            const auto* source = reinterpret_cast<const uint8_t*>(image.pixels) + row * image.pitch;
            auto* dest = reinterpret_cast<uint8_t*>(frame.pixels) + row * frame.pitch;
            std::memcpy(dest, source + offset, rowBytes);
        }
        KZSurface::unlock(&frame);
    }
    // A non-null pixel pointer is taken as the sign that the lock succeeded.
    if (image.pixels)
        KZSurface::unlock(&image);
    KZSurface::destroy(&image);
    // Frames already cut are destroyed too, so a failure never leaves a partial strip.
    if (!copied) {
        KZLog::report(__LINE__, __FILE__, "Error creating surface from image %s", imagePath.c_str());
        for (KZSurface& frame : m_frames)
            KZSurface::destroy(&frame);
        m_frames.clear();
    }
}

int KZAnimData::getWidth() const
{
    return m_frames.empty() ? 0 : m_frames[0].width;
}

int KZAnimData::getHeight() const
{
    return m_frames.empty() ? 0 : m_frames[0].height;
}

int KZAnimData::getFrameDelay(int frame) const
{
    if (frame < 0 || frame >= static_cast<int>(m_frameDelays.size()))
        return 0;
    return m_frameDelays[static_cast<size_t>(frame)];
}

void KZAnimData::drawFrame(KZSurface* target, int x, int y, int frame, const KZRect* clip, const KZRect* src, int mode,
                           int alpha)
{
    // A null target or a frame outside the cut strip draws nothing.
    if (!target || frame < 0 || frame >= static_cast<int>(m_frames.size()))
        return;
    KZSurface::blit(target, &m_frames[static_cast<size_t>(frame)], x, y, src, clip, mode, alpha);
}

int KZAnimData::getPixelValue(int frame, int x, int y)
{
    if (frame < 0 || frame >= static_cast<int>(m_frames.size()))
        return 0;
    KZSurface& surface = m_frames[static_cast<size_t>(frame)];
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height || !KZSurface::lock(&surface))
        return 0;
    // pitch is in bytes, so it is divided by 4 to index 32-bit words; the low 8 bits of the word
    // are returned.
    uint32_t word = surface.pixels[static_cast<size_t>(y) * (surface.pitch / 4) + x];
    KZSurface::unlock(&surface);
    return static_cast<int>(word & 0xFF);
}

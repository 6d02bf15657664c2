#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kzlib/KZRect.h"
#include "kzlib/KZSurface.h"

// Largest "frameCount" accepted; frames are at least a pixel wide.
constexpr int32_t KZANIM_MAX_FRAMES = 16384;

// One animation: a strip of equally wide frames cut from one image, with a
// delay per frame, an anchor point and the frame at which looping restarts.
// Read from a "kad" definition; the image lies beside it with the extension
// its "fileType" names.
class KZAnimData
{
  public:
    explicit KZAnimData(const std::string& path);
    virtual ~KZAnimData();
    KZAnimData(const KZAnimData&) = delete;
    KZAnimData& operator=(const KZAnimData&) = delete;

    // Size of frame 0; 0 when the animation has no frame images.
    int getWidth() const;
    int getHeight() const;
    int getFrameCount() const { return m_frameCount; }
    int getAnchorX() const { return m_anchorX; }
    int getAnchorY() const { return m_anchorY; }
    int getLoopBeginFrame() const { return m_loopBeginFrame; }
    // Milliseconds; 0 for a frame that does not exist.
    int getFrameDelay(int frame) const;
    bool hasFrames() const { return !m_frames.empty(); }

    // Draws the frame (or the part src of it) at (x, y); nothing for a frame
    // that does not exist.
    void drawFrame(KZSurface* target, int x, int y, int frame, const KZRect* clip, const KZRect* src, int mode,
                   int alpha);
    // Alpha of the frame's pixel; 0 outside the frame.
    int getPixelValue(int frame, int x, int y);

  private:
    void load(const std::string& path);
    // Cuts the image into frameCount frames; none when it cannot.
    void loadFrames(const std::string& imagePath);

    std::vector<KZSurface> m_frames;
    int32_t m_frameCount = 0;
    std::vector<int32_t> m_frameDelays;
    int32_t m_anchorX = 0;
    int32_t m_anchorY = 0;
    int32_t m_loopBeginFrame = 0;
};

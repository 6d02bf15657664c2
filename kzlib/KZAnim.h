#pragma once
#include <cstdint>
#include <string>

#include "kzlib/KZRect.h"

class KZAnimData;
struct KZSurface;

// Plays an animation: current frame, frame timer and loop count. At most one
// frame step is taken per advance, whatever the elapsed time.
class KZAnim
{
  public:
    KZAnim();
    explicit KZAnim(KZAnimData* data);
    // Takes one use of the named animation; the destructor gives it back.
    explicit KZAnim(const std::string& name);
    virtual ~KZAnim();
    KZAnim(const KZAnim&) = delete;
    KZAnim& operator=(const KZAnim&) = delete;

    void clear();
    // Plays other data from its start; a name taken by the constructor is
    // no longer released after this.
    virtual void setAnimData(KZAnimData* data);
    virtual void setFrame(int frame);
    void advance(float dt);

    // Plays n loops (0: for ever) from the start.
    void setLoops(int n);
    void reset();
    void rewind();
    void play() { m_playing = 1; }
    void stop() { m_playing = 0; }
    bool isPlaying() const { return m_playing != 0; }
    bool isLoopingForever() const { return m_loopCount == 0; }
    bool isFinished() const { return m_loopCount != 0 && m_loopsPlayed == m_loopCount; }
    void toLastFrame();

    KZAnimData* getAnimData() const { return m_animData; }
    int getFrame() const { return m_frame; }
    int getLoopCount() const { return m_loopCount; }
    int getLoopsPlayed() const { return m_loopsPlayed; }
    int getFrameWidth() const;
    int getFrameHeight() const;
    int getPixelValue(int x, int y) const;
    void drawCurrentFrame(KZSurface* target, int x, int y, const KZRect* clip, const KZRect* src, int mode,
                          int alpha) const;

  protected:
    // Lets a subclass that took the data by name release it on destruction.
    void setResourceName(const std::string& name) { m_name = name; }

    int32_t m_loopCount = 0;
    int32_t m_loopsPlayed = 0;
    float m_frameTime = 0.0f;
    int32_t m_frame = 0;
    int32_t m_playing = 1;
    KZAnimData* m_animData = nullptr;
    std::string m_name;
};

/*
 * Steps an animation through its frames over time. advance adds elapsed time to a frame timer and,
 * once it exceeds the current frame's delay, moves one frame on. Passing the last frame counts a
 * loop and jumps back to the data's loop start frame. A nonzero loop count ends the play on the
 * last frame once that many loops are counted; 0 loops for ever. Data taken by name is released to
 * the shared manager in the destructor.
 */
#include "kzlib/KZAnim.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"

KZAnim::KZAnim() = default;

KZAnim::KZAnim(KZAnimData* data) : m_animData(data) {}

KZAnim::KZAnim(const std::string& name) : m_animData(KZAnimDataMgr::getInstance()->getByName(name)), m_name(name) {}

KZAnim::~KZAnim()
{
    // clear and setAnimData empty the name, so data set later is not released here.
    if (!m_name.empty())
        KZAnimDataMgr::getInstance()->release(m_name);
}

void KZAnim::clear()
{
    m_loopCount = 0;
    m_loopsPlayed = 0;
    m_frameTime = 0.0f;
    m_frame = 0;
    m_animData = nullptr;
    m_name.clear();
    // After clear the animation counts as playing.
    m_playing = 1;
}

void KZAnim::setAnimData(KZAnimData* data)
{
    clear();
    m_animData = data;
}

void KZAnim::setFrame(int frame)
{
    m_frame = frame;
    m_frameTime = 0.0f;
}

void KZAnim::advance(float dt)
{
    // While stopped or finished, the frame timer does not run.
    if (!m_playing || isFinished())
        return;
    if (!m_animData || m_animData->getFrameCount() < 1) {
        // Nothing to show: a counted play ends at once, so nobody waits on it.
        if (m_loopCount > 0)
            m_loopsPlayed = m_loopCount;
        return;
    }
    m_frameTime += dt;
    // Delays are in milliseconds. Example: with a 100 ms frame, two calls of 0.06 s reach 0.12 s
    // and step on the second. setFrame zeroes the timer, so the 0.02 s surplus is dropped.
    if (!(m_frameTime > static_cast<float>(m_animData->getFrameDelay(m_frame)) / 1000.0f))
        return;

    int next;
    if (m_frame >= m_animData->getFrameCount() - 1) {
        ++m_loopsPlayed;
        // An endless play keeps the counter at 1. With a count of 2, the counter hits 2 on the
        // second pass over the last frame, and the play stops there.
        if (m_loopCount == 0)
            m_loopsPlayed = 1;
        if (m_loopsPlayed == m_loopCount)
            return;
        next = m_animData->getLoopBeginFrame();
    } else {
        // A negative frame restarts at 0.
        next = m_frame < 0 ? 0 : m_frame + 1;
    }
    setFrame(next);
}

void KZAnim::setLoops(int n)
{
    m_loopCount = n;
    reset();
}

void KZAnim::reset()
{
    m_loopsPlayed = 0;
    rewind();
}

void KZAnim::rewind()
{
    setFrame(0);
}

void KZAnim::toLastFrame()
{
    int count = m_animData ? m_animData->getFrameCount() : 0;
    // Without frames this lands on frame 0.
    setFrame(count > 0 ? count - 1 : 0);
}

int KZAnim::getFrameWidth() const
{
    return m_animData ? m_animData->getWidth() : 0;
}

int KZAnim::getFrameHeight() const
{
    return m_animData ? m_animData->getHeight() : 0;
}

int KZAnim::getPixelValue(int x, int y) const
{
    return m_animData ? m_animData->getPixelValue(m_frame, x, y) : 0;
}

void KZAnim::drawCurrentFrame(KZSurface* target, int x, int y, const KZRect* clip, const KZRect* src, int mode,
                              int alpha) const
{
    if (m_animData)
        m_animData->drawFrame(target, x, y, m_frame, clip, src, mode, alpha);
}

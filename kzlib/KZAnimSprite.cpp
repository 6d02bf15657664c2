/*
 * Shows an animation as a sprite. setAnimData resets fades and sizes the sprite's rect to a frame,
 * invalidating before and after. setFrame invalidates on a real change. draw blits the current
 * frame at the sprite's alpha. update advances the animation, then runs fades. A fade-in ramps
 * alpha up over its time. fadeOutAndKill waits for a counted play to end, then kills at once or
 * lowers alpha and kills, optionally looping meanwhile.
 */
#include "kzlib/KZAnimSprite.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"

KZAnimSprite::KZAnimSprite() = default;

KZAnimSprite::KZAnimSprite(KZAnimData* data)
{
    setAnimData(data);
}

KZAnimSprite::KZAnimSprite(const std::string& name)
{
    setAnimData(KZAnimDataMgr::getInstance()->getByName(name));
    // Set after setAnimData, whose clear would empty it; the base destructor then releases this
    // name.
    setResourceName(name);
}

KZAnimSprite::~KZAnimSprite() = default;

void KZAnimSprite::resetFades()
{
    m_fadeOutArmed = 0;
    m_fadeInRunning = 0;
    m_fadeOutTime = 0.0f;
    m_fadeInTime = 0.0f;
    m_fadeOutRate = 1.0f;
    m_fadeInRate = 1.0f;
    m_fadeOutKeepLooping = 0;
    m_fadeOutStage = 0;
}

void KZAnimSprite::setAnimData(KZAnimData* data)
{
    resetFades();
    invalidateIfVisible();
    KZAnim::setAnimData(data);
    setRect(getX(), getY(), getFrameWidth(), getFrameHeight());
    invalidateIfVisible();
}

void KZAnimSprite::setFrame(int frame)
{
    // Only a visible sprite whose frame really changes is invalidated.
    if (frame != m_frame && isVisible())
        invalidate();
    KZAnim::setFrame(frame);
}

void KZAnimSprite::draw(KZSurface* target, const KZRect* clip)
{
    drawCurrentFrame(target, getX(), getY(), clip, nullptr, 1, getAlpha());
}

void KZAnimSprite::fadeIn(float seconds)
{
    m_fadeInRunning = 1;
    m_fadeInTime = seconds;
    // Alpha per second: a 2 s fade gives 127.5. A zero time uses 1 to avoid dividing by zero.
    m_fadeInRate = 255.0f / (seconds != 0.0f ? seconds : 1.0f);
    setAlpha(0);
}

void KZAnimSprite::fadeOutAndKill(float seconds, int keepLooping)
{
    // Nothing visible happens until a counted play has finished its loops.
    m_fadeOutArmed = 1;
    m_fadeOutTime = seconds;
    m_fadeOutKeepLooping = keepLooping;
    m_fadeOutRate = 255.0f / (seconds != 0.0f ? seconds : 1.0f);
}

void KZAnimSprite::update(float dt)
{
    advance(dt);

    // Stage 0 waits for a counted play to end, so an endless play (loop count 0) never starts the
    // fade-out.
    if (m_fadeOutArmed && m_fadeOutStage == 0 && m_loopCount != 0 && m_loopsPlayed == m_loopCount) {
        // With no fade time and no looping, the sprite dies at once. With looping, the play turns
        // endless from frame 0 so it keeps moving while alpha falls.
        if (!m_fadeOutKeepLooping && m_fadeOutTime == 0.0f) {
            kill();
        } else if (m_fadeOutKeepLooping) {
            m_loopsPlayed = 0;
            m_loopCount = 0;
            setFrame(0);
            m_playing = 1;
        }
        m_fadeOutStage = 1;
    } else if (m_fadeOutArmed && m_fadeOutStage == 1 && m_fadeOutTime > 0.0f) {
        // Example: a 1 s fade gives alpha 191 after 0.25 s. The return skips the fade-in handling.
        m_fadeOutTime -= dt;
        setAlpha(static_cast<int>(m_fadeOutRate * m_fadeOutTime));
        return;
    }

    // With a fade time of 0 or below, this is reached in the same update that ends the play.
    if (m_fadeOutArmed && m_fadeOutStage == 1 && m_fadeOutTime <= 0.0f) {
        kill();
        return;
    }

    if (m_fadeInRunning) {
        // When time runs out, alpha keeps its last computed value rather than being set to 255.
        // Example: a 1 s fade shows alpha 128 after 0.5 s.
        if (m_fadeInTime <= 0.0f) {
            m_playing = 1;
            m_fadeInRunning = 0;
        } else {
            m_fadeInTime -= dt;
            setAlpha(255 - static_cast<int>(m_fadeInRate * m_fadeInTime));
        }
    }
}

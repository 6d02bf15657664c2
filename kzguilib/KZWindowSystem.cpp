/*
 * Queues everything the window tree must hear and later delivers it in order. Input events,
 * notifications and user messages are wrapped as messages, and enqueue stamps each with the tree
 * revision current when it was posted. processMessages drains the deque front to back and hands
 * each message to dispatchMessage. Mouse targets come from a one-entry hit cache keyed on point
 * and revision, and processMessages refills that cache from a queued mouse message whose revision
 * still matches. The same object tracks the mouse position, a stack of modal windows, and the
 * hover timer and text that onUpdate turns into a tooltip.
 */
#include "kzguilib/KZWindowSystem.h"

#include <algorithm>

#include "kzlib/KZLog.h"
#include "kzlib/KZTooltipSprite.h"

KZWindowSystem::KZWindowSystem()
{
    KZLog::debug(__LINE__, __FILE__, "KZWindowSystem init");
    markAsWindowSystem();
    // Records this object as the instance getLiveInstance returns.
    s_live = this;
}

KZWindowSystem::~KZWindowSystem()
{
    KZLog::debug(__LINE__, __FILE__, "KZWindowSystem destroy");
    // The queue is cleared again after deleteChildren, so anything posted while the children are
    // being deleted is dropped as well.
    m_messages.clear();
    // The windows go while the queue and the modal stack they reach for still
    // exist.
    deleteChildren();
    m_messages.clear();
    m_modalStack.clear();
    // s_live is reset only if it still points here, so destroying another instance leaves the
    // registered one reachable.
    if (s_live == this)
        s_live = nullptr;
}

int32_t KZWindowSystem::getId() const
{
    // The root always reports id 0, the same id postInputMessage gives input from devices other
    // than mouse and keyboard.
    return 0;
}

bool KZWindowSystem::acceptsKeyboard() const
{
    return true;
}

bool KZWindowSystem::hitTest(int32_t, int32_t) const
{
    // Every point counts as inside the root.
    return true;
}

void KZWindowSystem::onUpdate(float dt)
{
    // Until tooltips are enabled, the hover timer does not run either.
    if (!m_tooltipsEnabled)
        return;
    // The timer only restarts on a mouse-enter notification.
    m_hoverTime += dt;
    if (!m_tooltipSprite)
        return;
    // Hidden and shown again each frame, so it follows the mouse.
    m_tooltipSprite->hide();
    // Example: with a 0.5 s delay and 0.2 s frames after an enter, hover time is 0.6 on the third
    // frame, the first above the delay, so the tooltip shows from then on. Empty text keeps it
    // hidden.
    if (m_hoverTime > m_tooltipDelay && !m_tooltipText.empty()) {
        m_tooltipSprite->setTooltipText(m_tooltipText);
        m_tooltipSprite->setPosition(m_mouseX + m_tooltipOffsetX, m_mouseY + m_tooltipOffsetY);
        m_tooltipSprite->show();
    }
}

int32_t KZWindowSystem::findWindowAtCached(int32_t x, int32_t y) const
{
    uint32_t revision = treeRevision();
    // Recomputes when the point or the tree revision differs from the cached entry. Only one point
    // is kept, so alternating between two points searches every time.
    if (!m_hitCacheValid || m_hitCacheX != x || m_hitCacheY != y || m_hitCacheRevision != revision) {
        m_hitCacheId = findWindowAt(x, y);
        m_hitCacheX = x;
        m_hitCacheY = y;
        m_hitCacheRevision = revision;
        m_hitCacheValid = true;
    }
    return m_hitCacheId;
}

void KZWindowSystem::processMessages()
{
    // Runs until the queue is empty, so messages posted by handlers during dispatch are delivered
    // in the same call.
    while (!m_messages.empty()) {
        // Copied before pop_front, because a reference into the deque would dangle once the front
        // element is removed.
        const QueuedMessage queued = m_messages.front();
        m_messages.pop_front();
        const KZWindowMessage& message = queued.message;
        // A mouse message's target goes back into the hit cache only while the tree is unchanged
        // since posting. Windows asking findWindowAtCached about that point then reuse it without
        // a new search.
        if (queued.targetFound && queued.revision == treeRevision()) {
            m_hitCacheId = message.windowId;
            m_hitCacheX = message.input.x;
            m_hitCacheY = message.input.y;
            m_hitCacheRevision = queued.revision;
            m_hitCacheValid = true;
        }
        // The position is updated before dispatch, so handlers of a move already read the new
        // point.
        if (message.type == WNDMSG_INPUT && message.input.device == INPUTDEV_MOUSE &&
            message.input.action == INPUTACTION_MOVE) {
            m_mouseX = message.input.x;
            m_mouseY = message.input.y;
        }
        dispatchMessage(message);
    }
}

void KZWindowSystem::postInputMessage(const KZInputEvent& event)
{
    KZWindowMessage message;
    message.type = WNDMSG_INPUT;
    message.input = event;
    // Mouse events go to the window under the point, keyboard events to findKeyboardTarget, and
    // any other device to 0.
    if (event.device == INPUTDEV_MOUSE)
        message.windowId = findWindowAtCached(event.x, event.y);
    else if (event.device == INPUTDEV_KEYBOARD)
        message.windowId = findKeyboardTarget();
    else
        message.windowId = 0;
    // Only mouse messages are marked as having a found target.
    enqueue(message, event.device == INPUTDEV_MOUSE);
}

void KZWindowSystem::postNotification(const KZWindow* source, int32_t type)
{
    // Without a source, nothing is queued and tooltip state is untouched.
    if (!source)
        return;
    int32_t sourceId = source->getId();
    // An enter takes the text and ownership even when the window's tooltip is empty, which hides
    // any earlier text.
    if (type == WNDMSG_MOUSEENTER && m_tooltipsEnabled) {
        m_hoverTime = 0.0f;
        m_tooltipText = source->getToolTip();
        m_tooltipOwner = sourceId;
    } else if (type == WNDMSG_MOUSELEAVE && m_tooltipSprite && m_tooltipOwner == sourceId) {
        // Only the window that set the text clears it: moving onto an earlier
        // sibling posts the new window's enter before the old one's leave.
        m_tooltipText.clear();
        m_tooltipOwner = -1;
    }
    // Every notification type is queued, whatever the tooltip handling above did.
    KZWindowMessage message;
    message.type = type;
    message.windowId = sourceId;
    enqueue(message);
}

void KZWindowSystem::postUserMessage(const KZWindow* source, int32_t value)
{
    KZWindowMessage message;
    message.type = WNDMSG_USER;
    message.value = value;
    // A user message without a source carries -1 as its window id.
    message.windowId = source ? source->getId() : -1;
    enqueue(message);
}

void KZWindowSystem::enqueue(const KZWindowMessage& message, bool targetFound)
{
    QueuedMessage queued;
    queued.message = message;
    queued.targetFound = targetFound;
    // processMessages compares this posting-time stamp with the revision at delivery to decide
    // whether a mouse target is still current.
    queued.revision = treeRevision();
    m_messages.push_back(queued);
}

void KZWindowSystem::queueMessage(std::unique_ptr<KZWindowMessage> message)
{
    // A null pointer is ignored. Otherwise the message is copied into the queue, and the
    // unique_ptr frees the original on return.
    if (message)
        enqueue(*message);
}

void KZWindowSystem::pushModal(KZWindow* window)
{
    // Null is ignored, and the same window may be pushed more than once.
    if (window)
        m_modalStack.push_back(window);
}

void KZWindowSystem::popModal()
{
    if (!m_modalStack.empty())
        m_modalStack.pop_back();
}

KZWindow* KZWindowSystem::getTopModal() const
{
    return m_modalStack.empty() ? nullptr : m_modalStack.back();
}

void KZWindowSystem::removeModal(const KZWindow* window)
{
    // Removes every matching entry, not just the top one. The order of the others is kept.
    std::erase(m_modalStack, window);
}

void KZWindowSystem::closeAllWindows()
{
    for (const auto& child : getChildren())
        child->close();
}

void KZWindowSystem::setTooltipOffset(int32_t x, int32_t y)
{
    m_tooltipOffsetX = x;
    m_tooltipOffsetY = y;
}

void KZWindowSystem::setMousePosition(int32_t x, int32_t y)
{
    // Only the stored point changes; the hover timer and hit cache are left alone.
    m_mouseX = x;
    m_mouseY = y;
}

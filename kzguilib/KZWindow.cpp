/*
 * Keeps a tree of windows, where each window owns its children in a list with the frontmost first
 * and draws two sprite layers around them. Messages enter at the root through dispatchMessage and
 * reach children before their parent. Input reaches only children that are visible and enabled,
 * and while a modal window is open only windows inside it react. A window finds the window system
 * by walking up to the flagged root; while it is attached, notifications are posted there at once,
 * and otherwise they wait in the window until addChild flushes them. A global revision counter
 * changes with every geometry, visibility or child-list change; raises are deferred to the next
 * dispatch, and closed children are deleted in update.
 */
#include "kzguilib/KZWindow.h"

#include <iterator>
#include <utility>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZTextSprite.h"

namespace
{

// Incremented before use: the first window gets 2. Ids are never reused.
int32_t g_nextWindowId = 1;

// Bumped by every change that can alter which window lies under a point.
uint32_t g_treeRevision = 0;

} // namespace

KZWindow::KZWindow()
{
    init();
}

KZWindow::KZWindow(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The fields are written directly, so this constructor posts no resized notification and does
    // not bump the revision as setWidth would.
    init();
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    // The layers stay at (0, 0) and move by the window's moves from here on.
    m_backLayer.setSize(width, height);
    m_frontLayer.setSize(width, height);
}

KZWindow::~KZWindow()
{
    // Children go first, each one hidden and then deleted while this window still exists as their
    // parent.
    deleteChildren();
    m_pendingNotifications.clear();
    // A window on the modal stack must not outlive its entry there.
    if (KZWindowSystem* ws = KZWindowSystem::getLiveInstance())
        ws->removeModal(this);
}

void KZWindow::init()
{
    m_id = ++g_nextWindowId;
    for (KZSprite* layer : {&m_backLayer, &m_frontLayer}) {
        layer->setFollowParentSize(1);
        layer->show();
    }
}

int32_t KZWindow::getId() const
{
    return m_id;
}

void KZWindow::addChild(std::unique_ptr<KZWindow> child)
{
    if (!child)
        return;
    // This is taken before the insertion, so the layout can tell the first child from later ones.
    bool firstChild = m_children.empty();
    KZWindow* added = child.get();
    added->m_parent = this;
    m_children.push_front(std::move(child));
    treeChanged();

    if (KZWindowSystem* ws = windowSystem()) {
        // A window that appears under the resting mouse gets its mouse-over
        // state and its enter notification without waiting for a move.
        KZWindowMessage move;
        move.type = WNDMSG_INPUT;
        move.input.device = INPUTDEV_MOUSE;
        move.input.action = INPUTACTION_MOVE;
        move.input.x = move.input.prevX = ws->getMouseX();
        move.input.y = move.input.prevY = ws->getMouseY();
        // Target id 0 matches no id that init hands out, since those start at 2, so handlers keyed
        // on their own id ignore this move while the base move logic still sets mouse-over.
        move.windowId = 0;
        added->dispatchMessage(move);
        // Notifications held while the subtree was detached, such as a setText in a constructor,
        // now go to the window system.
        added->flushNotifications();
        if (added->isVisibleInTree())
            ws->postNotification(added, WNDMSG_SHOWN);
    }

    if (m_layoutMode != 0)
        placeByLayout(firstChild);
}

void KZWindow::placeByLayout(bool firstChild)
{
    KZWindow* added = m_children.front().get();
    if (firstChild) {
        // With the parent at (100, 50) and offsets of 5, the first child lands at (105, 55); setX
        // and setY move the child's own children along with it.
        added->setX(m_x + m_layoutOffsetX);
        added->setY(m_y + m_layoutOffsetY);
        return;
    }
    // The second entry is the previous front child, usually the one added last. In mode 1 with
    // that child at y 55, height 20 and spacing 5, the new one goes to y 80. Other modes leave
    // later children where they are.
    const KZWindow* previous = std::next(m_children.begin())->get();
    if (m_layoutMode == 1) {
        added->setX(previous->m_x);
        added->setY(previous->m_y + previous->m_height + m_layoutSpacing);
    } else if (m_layoutMode == 2) {
        added->setX(previous->m_x + previous->m_width + m_layoutSpacing);
        added->setY(previous->m_y);
    }
}

bool KZWindow::acceptsKeyboard() const
{
    return true;
}

bool KZWindow::acceptsMouse() const
{
    return true;
}

void KZWindow::draw(KZSurface* target, const KZRect* clip)
{
    // A hidden window skips its whole subtree.
    if (!m_visible)
        return;
    m_backLayer.drawTree(target, clip);
    // The first child ends on top.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        (*it)->draw(target, clip);
    m_frontLayer.drawTree(target, clip);
}

void KZWindow::onMouseMove(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void KZWindow::onMouseValue(int32_t, int32_t) {}
void KZWindow::onLeftMouseDown(int32_t, int32_t, int32_t) {}
void KZWindow::onLeftMouseUp(int32_t, int32_t, int32_t) {}
void KZWindow::onRightMouseDown(int32_t, int32_t, int32_t) {}
void KZWindow::onRightMouseUp(int32_t, int32_t, int32_t) {}
void KZWindow::onKeyDown(int32_t, int32_t) {}
void KZWindow::onKeyUp(int32_t, int32_t) {}
void KZWindow::onKeyRepeat(int32_t, int32_t) {}
void KZWindow::onChar(int32_t, int32_t) {}
void KZWindow::onClick(int32_t) {}
void KZWindow::onRightClick(int32_t) {}
void KZWindow::onValueChanged(int32_t) {}
void KZWindow::onTextChanged(int32_t) {}
void KZWindow::onShown(int32_t) {}
void KZWindow::onSelected(int32_t) {}
void KZWindow::onDeselected(int32_t) {}
void KZWindow::onEnabled(int32_t) {}
void KZWindow::onDisabled(int32_t) {}
void KZWindow::onResized(int32_t) {}
void KZWindow::onMouseEnter(int32_t) {}
void KZWindow::onMouseLeave(int32_t) {}
void KZWindow::onUserEvent(int32_t) {}
void KZWindow::onUpdate(float) {}

bool KZWindow::hitTest(int32_t px, int32_t py) const
{
    // The rectangle is half-open: a window 10 wide at x 100 covers x 100 to 109.
    return px >= m_x && px < m_x + m_width && py >= m_y && py < m_y + m_height;
}

void KZWindow::setValue(int32_t value)
{
    m_value = value;
    notify(WNDMSG_VALUECHANGED);
}

void KZWindow::setText(const std::string& text)
{
    m_text = text;
    notify(WNDMSG_TEXTCHANGED);
}

void KZWindow::setX(int32_t x)
{
    // With the window moved from 100 to 130, the delta is 30 and a following child at 110 goes to
    // 140. Children that do not follow keep their place.
    int32_t delta = x - m_x;
    m_x = x;
    treeChanged();
    updateDebugLabel();
    m_backLayer.setX(m_backLayer.getX() + delta);
    m_frontLayer.setX(m_frontLayer.getX() + delta);
    for (auto& child : m_children) {
        if (child->m_followParentMove)
            child->setX(child->m_x + delta);
    }
}

void KZWindow::setY(int32_t y)
{
    int32_t delta = y - m_y;
    m_y = y;
    treeChanged();
    updateDebugLabel();
    m_backLayer.setY(m_backLayer.getY() + delta);
    m_frontLayer.setY(m_frontLayer.getY() + delta);
    for (auto& child : m_children) {
        if (child->m_followParentMove)
            child->setY(child->m_y + delta);
    }
}

void KZWindow::moveX(int32_t delta)
{
    setX(m_x + delta);
}

void KZWindow::moveY(int32_t delta)
{
    setY(m_y + delta);
}

void KZWindow::setPosition(int32_t x, int32_t y)
{
    setX(x);
    setY(y);
}

void KZWindow::setWidth(int32_t width)
{
    // Only the layers are resized; children keep their size.
    m_width = width;
    treeChanged();
    notify(WNDMSG_RESIZED);
    m_backLayer.setWidth(width);
    m_frontLayer.setWidth(width);
}

void KZWindow::setHeight(int32_t height)
{
    m_height = height;
    treeChanged();
    notify(WNDMSG_RESIZED);
    m_backLayer.setHeight(height);
    m_frontLayer.setHeight(height);
}

bool KZWindow::containsId(int32_t id) const
{
    if (getId() == id)
        return true;
    for (const auto& child : m_children) {
        if (child->containsId(id))
            return true;
    }
    return false;
}

bool KZWindow::isAncestorOf(const KZWindow* window) const
{
    int32_t id = getId();
    // Ids are compared, and the walk includes the window itself.
    for (const KZWindow* w = window; w; w = w->m_parent) {
        if (w->getId() == id)
            return true;
    }
    return false;
}

int32_t KZWindow::findWindowAt(int32_t x, int32_t y) const
{
    // Children are tried in list order, that is, frontmost first. A child can be found outside its
    // parent's rectangle, and disabled windows are found too.
    if (!m_visible)
        return -1;
    for (const auto& child : m_children) {
        int32_t found = child->findWindowAt(x, y);
        if (found != -1)
            return found;
    }
    return hitTest(x, y) ? getId() : -1;
}

int32_t KZWindow::findKeyboardTarget() const
{
    if (!m_visible)
        return -1;
    for (const auto& child : m_children) {
        int32_t found = child->findKeyboardTarget();
        if (found != -1)
            return found;
    }
    // With the default acceptsKeyboard, this gives the deepest window along the first visible
    // children.
    return acceptsKeyboard() ? getId() : -1;
}

int32_t KZWindow::findMouseTarget(int32_t x, int32_t y) const
{
    if (!m_visible)
        return -1;
    for (const auto& child : m_children) {
        int32_t found = child->findMouseTarget(x, y);
        if (found != -1)
            return found;
    }
    return (hitTest(x, y) && acceptsMouse()) ? getId() : -1;
}

bool KZWindow::isKeyboardTarget() const
{
    const KZWindowSystem* ws = windowSystem();
    // The search starts at the root, so this is true only for the one window the whole tree would
    // pick.
    return ws && ws->findKeyboardTarget() == getId();
}

bool KZWindow::isFirstChild(int32_t id) const
{
    return !m_children.empty() && m_children.front()->getId() == id;
}

bool KZWindow::isFrontmost() const
{
    if (m_isWindowSystem)
        return true;
    // Every link up to the window system must be its parent's first child.
    return m_parent && m_parent->isFirstChild(getId()) && m_parent->isFrontmost();
}

void KZWindow::bringToFront()
{
    // Stops at the window system, and at the top of a detached tree.
    if (getId() == 0 || !m_parent)
        return;
    // A parent that does not raise children still passes the request further up.
    if (m_parent->m_raiseChildren && !m_parent->isFirstChild(getId()))
        m_parent->m_raiseList.push_back(getId());
    m_parent->bringToFront();
}

void KZWindow::raiseChild(int32_t id)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if ((*it)->getId() == id) {
            // splice relinks the node in place, so pointers to the child stay valid. An unknown id
            // changes nothing.
            m_children.splice(m_children.begin(), m_children, it);
            treeChanged();
            m_children.front()->repaint();
            return;
        }
    }
}

void KZWindow::repaint()
{
    m_backLayer.invalidateTree();
    m_frontLayer.invalidateTree();
    for (auto& child : m_children)
        child->repaint();
}

KZWindow* KZWindow::getSelectedChild() const
{
    for (const auto& child : m_children) {
        if (child->m_selected)
            return child.get();
    }
    return nullptr;
}

void KZWindow::showChildren()
{
    for (auto& child : m_children)
        child->show();
}

void KZWindow::hideChildren()
{
    for (auto& child : m_children)
        child->hide();
}

void KZWindow::setVisible(bool visible)
{
    m_visible = visible;
    treeChanged();
    KZWindowSystem* ws = windowSystem();
    // Id 0 and a detached tree skip the notification and the layer work below.
    if (getId() != 0 && ws) {
        if (isVisibleInTree()) {
            ws->postNotification(this, WNDMSG_SHOWN);
            showLayers();
            // Children flagged hidden keep their layers hidden; those flagged visible are shown
            // again, which repeats this down their subtrees.
            for (auto& child : m_children) {
                if (child->m_visible)
                    child->show();
            }
        } else {
            hideLayersTree();
        }
    } else if (!visible) {
        hideLayersTree();
    }
    if (!visible) {
        // Wherever it sits: a hidden window left lower on the stack would
        // become the top once the windows above it go, and dangle once deleted.
        if (KZWindowSystem* live = KZWindowSystem::getLiveInstance())
            live->removeModal(this);
    }
}

void KZWindow::showLayers()
{
    m_backLayer.show();
    m_frontLayer.show();
}

void KZWindow::hideLayers()
{
    m_backLayer.hide();
    m_frontLayer.hide();
}

void KZWindow::hideLayersTree()
{
    hideLayers();
    for (auto& child : m_children)
        child->hideLayersTree();
}

void KZWindow::showDebugLabel()
{
    if (m_debugLabelOn)
        return;
    KZWindowSystem* ws = windowSystem();
    if (!ws)
        ws = KZWindowSystem::getInstance();
    std::string font = ws->getDefaultFontName();
    // Without a default font no label is made, and the flag stays off so a later call can try
    // again.
    if (font.empty())
        return;
    m_debugLabelOn = true;
    auto label = std::make_unique<KZTextSprite>(font);
    label->setPosition(m_x, m_y);
    label->show();
    m_debugLabel = m_frontLayer.addChild(std::move(label), 999);
    updateDebugLabel();
}

void KZWindow::hideDebugLabel()
{
    m_debugLabelOn = false;
    // kill is left to the front layer that owns the sprite; only the pointer is dropped here.
    if (m_debugLabel)
        m_debugLabel->kill();
    m_debugLabel = nullptr;
}

void KZWindow::updateDebugLabel()
{
    if (m_debugLabelOn && m_debugLabel)
        m_debugLabel->setTextf("(%d, %d)", m_x, m_y);
}

void KZWindow::setEnabled(bool enabled)
{
    m_enabled = enabled;
    treeChanged();
    KZWindowSystem* ws = windowSystem();
    // The window system itself and detached windows only store the flag.
    if (getId() == 0 || !ws)
        return;
    // The type follows the tree, so enabling a window under a disabled ancestor posts disabled.
    int32_t type = isEnabledInTree() ? WNDMSG_ENABLED : WNDMSG_DISABLED;
    ws->postNotification(this, type);
    // Only direct children with their own flag set are told; deeper descendants are not.
    for (auto& child : m_children) {
        if (child->m_enabled)
            ws->postNotification(child.get(), type);
    }
}

void KZWindow::setSelected(bool selected)
{
    m_selected = selected;
    // The notification is posted even when the state did not change, and siblings are not
    // deselected.
    if (getId() != 0)
        notify(selected ? WNDMSG_SELECTED : WNDMSG_DESELECTED);
}

bool KZWindow::isLiveInTree() const
{
    return hasInTree(true, true);
}

// The window itself, then every ancestor below the window system, has the
// flags asked for; false in a tree not attached to the window system.
bool KZWindow::hasInTree(bool visible, bool enabled) const
{
    auto lacks = [visible, enabled](const KZWindow* w) {
        return (visible && !w->m_visible) || (enabled && !w->m_enabled);
    };
    if (lacks(this))
        return false;
    // The walk stops at the window system without checking its flags. A visible button under a
    // hidden parent gives false.
    for (const KZWindow* w = this; w; w = w->m_parent) {
        if (w->m_isWindowSystem)
            return true;
        if (lacks(w))
            return false;
    }
    return false;
}

uint32_t KZWindow::treeRevision()
{
    return g_treeRevision;
}

void KZWindow::treeChanged()
{
    // Readers only compare for equality, so the unsigned wraparound is harmless.
    ++g_treeRevision;
}

bool KZWindow::isVisibleInTree() const
{
    return hasInTree(true, false);
}

bool KZWindow::isEnabledInTree() const
{
    return hasInTree(false, true);
}

void KZWindow::doModal()
{
    show();
    bringToFront();
    enable();
    KZWindowSystem* ws = windowSystem();
    if (!ws)
        ws = KZWindowSystem::getInstance();
    // A detached window still goes on the stack of the shared window system.
    ws->pushModal(this);
}

void KZWindow::close()
{
    hide();
    disable();
    // Hiding has already taken the window off the modal stack. The deletion waits for the parent's
    // update, so a window without a parent stays.
    m_closed = true;
}

void KZWindow::notify(int32_t code)
{
    if (KZWindowSystem* ws = windowSystem())
        ws->postNotification(this, code);
    else
        queueNotification(code);
}

void KZWindow::queueNotification(int32_t code)
{
    // Only the type and the window id are set.
    auto message = std::make_unique<KZWindowMessage>();
    message->type = code;
    message->windowId = getId();
    m_pendingNotifications.push_back(std::move(message));
}

void KZWindow::flushNotifications()
{
    KZWindowSystem* ws = windowSystem();
    // Detached, the messages stay queued. Children flush before their parent, and each queue keeps
    // its order.
    if (!ws)
        return;
    for (auto& child : m_children)
        child->flushNotifications();
    while (!m_pendingNotifications.empty()) {
        std::unique_ptr<KZWindowMessage> message = std::move(m_pendingNotifications.front());
        m_pendingNotifications.pop_front();
        ws->queueMessage(std::move(message));
    }
}

void KZWindow::update(float dt)
{
    onUpdate(dt);
    m_backLayer.updateTree(dt);
    m_frontLayer.updateTree(dt);
    for (auto it = m_children.begin(); it != m_children.end();) {
        // The next iterator is saved before the child runs, because erasing the current node
        // invalidates only that node.
        auto next = std::next(it);
        (*it)->update(dt);
        if ((*it)->m_closed) {
            // A closed child gets one last update in this frame; it leaves the list before its
            // destructor runs.
            std::unique_ptr<KZWindow> doomed = std::move(*it);
            m_children.erase(it);
            treeChanged();
            doomed.reset();
        }
        it = next;
    }
}

void KZWindow::deleteChildren()
{
    while (!m_children.empty()) {
        // Popped before hiding, so the list never holds a window that is being torn down; hide
        // also takes it off the modal stack.
        std::unique_ptr<KZWindow> doomed = std::move(m_children.front());
        m_children.pop_front();
        treeChanged();
        doomed->hide();
        doomed.reset();
    }
}

bool KZWindow::isAttached() const
{
    return windowSystem() != nullptr;
}

KZWindowSystem* KZWindow::windowSystem() const
{
    const KZWindow* top = this;
    while (top->m_parent)
        top = top->m_parent;
    if (!top->m_isWindowSystem)
        return nullptr;
    // The flag is set only through markAsWindowSystem, which the window system calls on itself.
    return static_cast<KZWindowSystem*>(const_cast<KZWindow*>(top));
}

void KZWindow::postNotification(int32_t type)
{
    if (KZWindowSystem* ws = windowSystem())
        ws->postNotification(this, type);
}

void KZWindow::dispatchMessage(const KZWindowMessage& message)
{
    // Only the root starts with chainLive set. A subtree dispatched from addChild checks each
    // child with a full walk up the tree.
    dispatch(message, m_isWindowSystem);
}

void KZWindow::dispatch(const KZWindowMessage& message, bool chainLive)
{
    bool input = IsInputMessageType(message.type);

    // Children first, so the deepest windows react before their parents.
    // chainLive: this window and its ancestors were found visible and enabled
    // at this revision; while nothing changes, a child's own flags decide.
    uint32_t revision = g_treeRevision;
    for (auto it = m_children.begin(); it != m_children.end();) {
        KZWindow* child = it->get();
        ++it;
        // Notifications reach every child, whatever its visible and enabled flags.
        if (!input) {
            child->dispatch(message, false);
            continue;
        }
        // While no change happened since this dispatch began, the child's own flags are enough. If
        // a handler hides a sibling, the revision differs and the rest of the children are checked
        // with isLiveInTree.
        bool live =
            (chainLive && revision == g_treeRevision) ? (child->m_visible && child->m_enabled) : child->isLiveInTree();
        if (live)
            child->dispatch(message, true);
    }

    if (!m_raiseList.empty()) {
        std::vector<int32_t> raises;
        // Swapping empties the list before the raises, so raises requested during this walk are
        // applied once the walk over the children is over.
        raises.swap(m_raiseList);
        for (int32_t id : raises)
            raiseChild(id);
    }

    if (input) {
        // The walk up the tree only while a modal window is open.
        const KZWindowSystem* live = KZWindowSystem::getLiveInstance();
        const KZWindow* modal = live ? live->getTopModal() : nullptr;
        // The children were already visited, so windows inside the modal react even when this
        // ancestor, or any window outside the modal, does not.
        if (modal && !modal->isAncestorOf(this))
            return;
    }

    switch (message.type) {
    case WNDMSG_INPUT:
        if (message.input.device == INPUTDEV_MOUSE)
            reactToMouse(message);
        else if (message.input.device == INPUTDEV_KEYBOARD)
            reactToKeyboard(message);
        break;
    default:
        reactToNotification(message);
        break;
    }
}

void KZWindow::reactToMouse(const KZWindowMessage& message)
{
    const KZInputEvent& in = message.input;
    int32_t target = message.windowId;
    // Code 0 is the left button; any other code counts as the right button.
    bool left = in.code == 0;
    switch (in.action) {
    case INPUTACTION_DOWN:
        if (!hitTest(in.x, in.y))
            return;
        // Every window under the point gets the down handler with the target's id, but only the
        // target is marked pressed and raised.
        if (target == getId()) {
            (left ? m_leftPressed : m_rightPressed) = true;
            bringToFront();
        }
        if (left)
            onLeftMouseDown(target, in.x, in.y);
        else
            onRightMouseDown(target, in.x, in.y);
        return;
    case INPUTACTION_UP: {
        bool& pressed = left ? m_leftPressed : m_rightPressed;
        // A release inside posts mouse-enter, and a click only where the press began. A release
        // outside clears the press without a click.
        if (hitTest(in.x, in.y)) {
            postNotification(WNDMSG_MOUSEENTER);
            if (pressed)
                postNotification(left ? WNDMSG_CLICK : WNDMSG_RIGHTCLICK);
        }
        pressed = false;
        if (left)
            onLeftMouseUp(target, in.x, in.y);
        else
            onRightMouseUp(target, in.x, in.y);
        return;
    }
    case INPUTACTION_MOVE:
        if (hitTest(in.x, in.y)) {
            if (!m_mouseOver) {
                m_mouseOver = true;
                postNotification(WNDMSG_MOUSEENTER);
            }
            const KZWindowSystem* ws = windowSystem();
            // The answer is asked of the window system's cached point lookup.
            m_topmost = ws && ws->findWindowAtCached(in.x, in.y) == getId();
        } else {
            if (m_mouseOver) {
                m_mouseOver = false;
                postNotification(WNDMSG_MOUSELEAVE);
            }
            m_topmost = false;
        }
        if (m_draggable && m_leftPressed) {
            // With prev (10, 10) and now (13, 8), the window moves by (3, -2).
            moveX(in.x - in.prevX);
            moveY(in.y - in.prevY);
        }
        onMouseMove(target, in.prevX, in.prevY, in.x, in.y);
        return;
    case INPUTACTION_VALUE:
        onMouseValue(target, in.x);
        return;
    default:
        return;
    }
}

void KZWindow::reactToKeyboard(const KZWindowMessage& message)
{
    const KZInputEvent& in = message.input;
    switch (in.action) {
    case INPUTACTION_DOWN:
        onKeyDown(message.windowId, in.code);
        break;
    case INPUTACTION_UP:
        onKeyUp(message.windowId, in.code);
        break;
    case INPUTACTION_CHAR:
        onChar(message.windowId, in.code);
        break;
    default:
        break;
    }
}

void KZWindow::reactToNotification(const KZWindowMessage& message)
{
    int32_t source = message.windowId;
    switch (message.type) {
    case WNDMSG_CLICK:
        onClick(source);
        break;
    case WNDMSG_RIGHTCLICK:
        onRightClick(source);
        break;
    case WNDMSG_MOUSEENTER:
        onMouseEnter(source);
        break;
    case WNDMSG_MOUSELEAVE:
        onMouseLeave(source);
        break;
    case WNDMSG_SHOWN:
        onShown(source);
        break;
    case WNDMSG_ENABLED:
        onEnabled(source);
        break;
    case WNDMSG_DISABLED:
        onDisabled(source);
        break;
    case WNDMSG_USER:
        // User messages pass the message's value in place of the source id.
        onUserEvent(message.value);
        break;
    case WNDMSG_SELECTED:
        onSelected(source);
        break;
    case WNDMSG_DESELECTED:
        onDeselected(source);
        break;
    case WNDMSG_VALUECHANGED:
        onValueChanged(source);
        break;
    case WNDMSG_TEXTCHANGED:
        onTextChanged(source);
        break;
    case WNDMSG_RESIZED:
        onResized(source);
        break;
    default:
        break;
    }
}

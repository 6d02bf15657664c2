#pragma once
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindowMessage.h"
#include "kzlib/KZRect.h"
#include "kzlib/KZSprite.h"

struct KZSurface;
class KZTextSprite;
class KZWindowSystem;

// Base of every window, screen, dialog and control. Windows form one tree
// under the window system; every message is broadcast down that tree, so each
// handler compares the target or source id it gets with its own id.
class KZWindow
{
  public:
    KZWindow();
    KZWindow(int32_t x, int32_t y, int32_t width, int32_t height);
    KZWindow(const KZWindow&) = delete;
    KZWindow& operator=(const KZWindow&) = delete;
    virtual ~KZWindow();

    // The virtual operations, in their fixed order.
    virtual int32_t getId() const;
    virtual void addChild(std::unique_ptr<KZWindow> child);
    virtual bool acceptsKeyboard() const;
    virtual bool acceptsMouse() const;
    virtual void draw(KZSurface* target, const KZRect* clip);
    virtual void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y);
    virtual void onMouseValue(int32_t target, int32_t value);
    virtual void onLeftMouseDown(int32_t target, int32_t x, int32_t y);
    virtual void onLeftMouseUp(int32_t target, int32_t x, int32_t y);
    virtual void onRightMouseDown(int32_t target, int32_t x, int32_t y);
    virtual void onRightMouseUp(int32_t target, int32_t x, int32_t y);
    virtual void onKeyDown(int32_t target, int32_t keyCode);
    virtual void onKeyUp(int32_t target, int32_t keyCode);
    // No message leads here: repeats are not delivered.
    virtual void onKeyRepeat(int32_t target, int32_t keyCode);
    virtual void onChar(int32_t target, int32_t character);
    virtual void onClick(int32_t source);
    virtual void onRightClick(int32_t source);
    virtual void onValueChanged(int32_t source);
    virtual void onTextChanged(int32_t source);
    virtual void onShown(int32_t source);
    virtual void onSelected(int32_t source);
    virtual void onDeselected(int32_t source);
    virtual void onEnabled(int32_t source);
    virtual void onDisabled(int32_t source);
    virtual void onResized(int32_t source);
    virtual void onMouseEnter(int32_t source);
    virtual void onMouseLeave(int32_t source);
    virtual void onUserEvent(int32_t value);
    virtual void onUpdate(float dt);
    virtual bool hitTest(int32_t px, int32_t py) const;
    virtual void setValue(int32_t value);
    virtual void setText(const std::string& text);

    // Geometry. Moves post nothing; size changes post a resized notification.
    int32_t getX() const { return m_x; }
    int32_t getY() const { return m_y; }
    int32_t getWidth() const { return m_width; }
    int32_t getHeight() const { return m_height; }
    void setX(int32_t x);
    void setY(int32_t y);
    void moveX(int32_t delta);
    void moveY(int32_t delta);
    void setPosition(int32_t x, int32_t y);
    void setWidth(int32_t width);
    void setHeight(int32_t height);

    // Tree.
    KZWindow* getParent() const { return m_parent; }
    bool containsId(int32_t id) const;
    // True when the window, or one of its ancestors, is this window.
    bool isAncestorOf(const KZWindow* window) const;
    // Deepest, frontmost visible window under the point, or -1.
    int32_t findWindowAt(int32_t x, int32_t y) const;
    // Deepest, frontmost visible window that accepts the keyboard, or -1.
    int32_t findKeyboardTarget() const;
    int32_t findMouseTarget(int32_t x, int32_t y) const;
    bool isKeyboardTarget() const;
    bool isFirstChild(int32_t id) const;
    bool isFrontmost() const;
    // Asks the parents to raise this window; the raise happens when the next
    // message passes the parent, so no child list changes while one is walked.
    void bringToFront();
    void raiseChild(int32_t id);
    void repaint();
    KZWindow* getSelectedChild() const;
    void showChildren();
    void hideChildren();
    const std::list<std::unique_ptr<KZWindow>>& getChildren() const { return m_children; }

    // State.
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isShown() const { return m_visible; }
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    bool isEnabled() const { return m_enabled; }
    void setSelected(bool selected);
    void select() { setSelected(true); }
    void deselect() { setSelected(false); }
    bool isSelected() const { return m_selected; }
    bool isVisibleInTree() const;
    bool isEnabledInTree() const;
    // Both at once, in one walk up the tree.
    bool isLiveInTree() const;
    void doModal();
    // The parent deletes the window during its next update.
    void close();
    bool isClosed() const { return m_closed; }
    int32_t getValue() const { return m_value; }
    std::string getText() const { return m_text; }
    void setToolTip(const std::string& text) { m_tooltipText = text; }
    std::string getToolTip() const { return m_tooltipText; }
    bool isPressed() const { return m_leftPressed; }
    bool isRightPressed() const { return m_rightPressed; }
    bool isMouseOver() const { return m_mouseOver; }
    bool isTopmost() const { return m_topmost; }
    void setFollowParentMove(bool follow) { m_followParentMove = follow; }
    bool isFollowingParentMove() const { return m_followParentMove; }
    void setRaiseChildren(bool raise) { m_raiseChildren = raise; }
    bool getRaiseChildren() const { return m_raiseChildren; }

    // The sprites a window shows: the back layer under its children, the
    // front layer over them.
    KZSprite* getBackLayer() { return &m_backLayer; }
    KZSprite* getFrontLayer() { return &m_frontLayer; }
    void showLayers();
    void hideLayers();
    // hideLayers on the window and every descendant.
    void hideLayersTree();

    // A label with the window's position, in the window system's default
    // font.
    void showDebugLabel();
    void hideDebugLabel();
    void updateDebugLabel();

    // Notifications: posted at once while attached, held until then otherwise.
    void notify(int32_t code);
    void queueNotification(int32_t code);
    void flushNotifications();
    size_t pendingNotificationCount() const { return m_pendingNotifications.size(); }

    // Per frame, driven by the window system.
    void update(float dt);
    void dispatchMessage(const KZWindowMessage& message);

    // True while the window hangs in the tree under the window system.
    bool isAttached() const;

    // Changes whenever a window moves, is resized, shown, hidden, enabled or
    // disabled, or a child list changes, so answers about what lies under a point can be kept.
    static uint32_t treeRevision();

  protected:
    // Children added later are placed by the layout: 0 free, 1 stacked
    // downwards, 2 side by side to the right.
    int32_t m_layoutMode = 0;
    int32_t m_layoutOffsetX = 5;
    int32_t m_layoutOffsetY = 5;
    int32_t m_layoutSpacing = 5;
    // Follows the mouse while the left button is held on it.
    bool m_draggable = false;

    // For subclasses whose hitTest depends on more than the rectangle: call
    // when that state changes.
    static void treeChanged();
    // The window system marks itself as the root of the tree.
    void markAsWindowSystem() { m_isWindowSystem = true; }
    // Deletes every child; the window system empties its tree with it before
    // its own members go.
    void deleteChildren();

  private:
    void init();
    KZWindowSystem* windowSystem() const;
    bool hasInTree(bool visible, bool enabled) const;
    void reactToMouse(const KZWindowMessage& message);
    void reactToKeyboard(const KZWindowMessage& message);
    void reactToNotification(const KZWindowMessage& message);
    void dispatch(const KZWindowMessage& message, bool chainLive);
    void placeByLayout(bool firstChild);
    void postNotification(int32_t type);

    // What every message touches comes first, to share few cache lines.
    KZWindow* m_parent = nullptr;
    int32_t m_id = -1;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_followParentMove = true;
    bool m_leftPressed = false;
    bool m_rightPressed = false;
    bool m_mouseOver = false;
    bool m_topmost = false;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_closed = false;
    bool m_selected = false;
    bool m_raiseChildren = true;
    bool m_isWindowSystem = false;
    bool m_debugLabelOn = false;
    int32_t m_value = 0;
    // The first entry is the frontmost.
    std::list<std::unique_ptr<KZWindow>> m_children;
    std::vector<int32_t> m_raiseList;
    std::deque<std::unique_ptr<KZWindowMessage>> m_pendingNotifications;
    std::string m_text;
    std::string m_tooltipText;
    // Owned by the front layer.
    KZTextSprite* m_debugLabel = nullptr;
    KZSprite m_backLayer;
    KZSprite m_frontLayer;
};

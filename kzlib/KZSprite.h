#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "kzlib/KZRect.h"

struct KZSurface;

// Packs 8-bit components into an RGB 5-6-5 colour.
int packRGB565(int r, int g, int b);

// Base of everything drawn on the screen. A sprite owns its children, kept in
// ascending z (equal z in the order added). Positions are absolute screen
// pixels. Every change that alters the picture marks the changed rectangle in
// the dirty-tile grid.
class KZSprite
{
  public:
    KZSprite();
    // Leaves the parent's child list and deletes the children.
    virtual ~KZSprite();
    KZSprite(const KZSprite&) = delete;
    KZSprite& operator=(const KZSprite&) = delete;

    // Per-frame hook with the elapsed seconds.
    virtual void update(float dt);
    // Paints the sprite itself, restricted to clip.
    virtual void draw(KZSurface* target, const KZRect* clip);
    // Called by the size setters once the new size is stored.
    virtual void onResize(int oldWidth, int oldHeight);

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    void getBounds(KZRect* out) const { *out = m_bounds; }
    const KZRect& getBounds() const { return m_bounds; }
    void updateBounds();

    void setX(int x);
    void setY(int y);
    void setPosition(int x, int y);
    void setWidth(int width);
    void setHeight(int height);
    void setSize(int width, int height);
    void setRect(int x, int y, int width, int height);
    bool contains(int px, int py) const;
    void setClipRect(const KZRect& clip) { m_clipRect = clip; }
    const KZRect& getClipRect() const { return m_clipRect; }

    void show();
    void hide();
    bool isShown() const { return m_shown != 0; }
    // Shown, and every ancestor shown.
    bool isVisible() const;
    void invalidate();
    void invalidateIfVisible();
    void invalidateTree();

    // Sets the opacity (kept to 0..255) of the sprite and its whole subtree.
    void setAlpha(int alpha);
    int getAlpha() const { return m_alpha; }
    void setFillEnabled(int enabled);
    bool isFillEnabled() const { return m_fillEnabled != 0; }
    void setFillColor(int color);
    int getFillColor() const { return m_fillColor; }

    // Takes ownership of the child and files it behind its equal-z siblings.
    KZSprite* addChild(std::unique_ptr<KZSprite> child, int z);
    template <class S> S* addChild(std::unique_ptr<S> child, int z)
    {
        S* raw = child.get();
        addChild(std::unique_ptr<KZSprite>(std::move(child)), z);
        return raw;
    }
    // Hands a child back to the caller; null when it is not a child.
    std::unique_ptr<KZSprite> removeChild(KZSprite* child);
    KZSprite* getParent() const { return m_parent; }
    size_t getChildCount() const;
    // Calls visit on every child in ascending z. The children may be
    // changed meanwhile: one added during the walk may or may not be met.
    void forEachChild(const std::function<void(KZSprite&)>& visit);
    // Moves the sprite within its parent's children; behind its new equal-z
    // siblings. No effect without a parent.
    void setZ(int z);
    int getZ() const { return m_z; }
    void setFollowParentMove(int follow) { m_followParentMove = follow; }
    void setFollowParentSize(int follow) { m_followParentSize = follow; }

    void setActive(int active) { m_active = active; }
    void deactivate() { setActive(0); }
    bool isActive() const { return m_active != 0; }
    // The parent deletes a killed sprite on its next update.
    void kill();
    void killChildren();
    bool isDead() const { return m_dead != 0; }
    void fadeAndKill(float seconds);
    void fadeAndHide(float seconds);

    void updateTree(float dt);
    void drawTree(KZSurface* target, const KZRect* clip);

  private:
    using ChildMap = std::multimap<int, std::unique_ptr<KZSprite>>;

    ChildMap::iterator findEntry(KZSprite* child);
    // Takes a child's entry out; while the children are walked the entry
    // stays, empty, until the walk ends.
    std::unique_ptr<KZSprite> takeEntry(ChildMap::iterator it);
    void endWalk();
    void markDirty(const KZRect& rect);
    void applyGeometry(int x, int y, int width, int height);

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    KZRect m_bounds;
    int32_t m_shown = 0;
    int32_t m_active = 1;
    int32_t m_fillEnabled = 0;
    int32_t m_fillColor = 0;
    KZSprite* m_parent = nullptr;
    int32_t m_fadeKill = 0;
    int32_t m_fadeHide = 0;
    float m_fadeDuration = 0.0f;
    float m_fadeElapsed = 0.0f;
    int32_t m_dead = 0;
    int32_t m_followParentMove = 1;
    int32_t m_followParentSize = 0;
    int32_t m_z = 0;
    KZRect m_clipRect;
    int32_t m_alpha = 255;
    ChildMap m_children;
    int32_t m_walkDepth = 0;
    bool m_hasEmptyEntries = false;
    // The update pass that last visited this sprite; a sprite re-sorted
    // during its parent's walk is met again and must not run twice.
    uint64_t m_updatePass = 0;
};

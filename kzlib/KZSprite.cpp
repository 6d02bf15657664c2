/*
 * Implements the sprite tree. Each sprite keeps absolute geometry, shown, active and dead flags,
 * and a multimap of owned children keyed by z. The geometry and appearance setters mark the old
 * and new bounds in the dirty-tile grid. The move and size setters also pass the change on to
 * children that follow their parent. updateTree and drawTree walk the children recursively. While
 * any walk runs on a sprite, removing a child only empties its entry; endWalk erases the empty
 * entries when the outermost walk ends, so the walk's iterators stay valid.
 */
#include "kzlib/KZSprite.h"

#include <algorithm>
#include <utility>

#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"

namespace
{

// Keeps the overlap of a and b in a; false (a unchanged) when they share no area.
bool intersect(KZRect& a, const KZRect& b)
{
    // a = (0,0,100,100) and b = (50,20,200,80) leave a = (50,20,100,80).
    KZRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
    if (r.isEmpty())
        return false;
    a = r;
    return true;
}

} // namespace

int packRGB565(int r, int g, int b)
{
    // (255, 128, 0) gives 31 << 11 | 32 << 5 | 0 = 64512.
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

// The clip rectangle defaults to the whole screen as sized at construction.
KZSprite::KZSprite() : m_clipRect{0, 0, KZScreen::getWidth(), KZScreen::getHeight()} {}

KZSprite::~KZSprite()
{
    if (m_parent) {
        auto it = m_parent->findEntry(this);
        if (it != m_parent->m_children.end())
            m_parent->takeEntry(it).release();
        m_parent = nullptr;
    }
    for (auto& [z, child] : m_children) {
        if (!child)
            continue;
        // Cleared first, so the child's destructor does not search this map for itself.
        child->m_parent = nullptr;
        child.reset();
    }
    m_children.clear();
}

void KZSprite::update(float /*dt*/) {}

void KZSprite::draw(KZSurface* /*target*/, const KZRect* /*clip*/) {}

void KZSprite::onResize(int /*oldWidth*/, int /*oldHeight*/) {}

void KZSprite::updateBounds()
{
    m_bounds = KZRect{m_x, m_y, m_x + m_width, m_y + m_height};
}

void KZSprite::markDirty(const KZRect& rect)
{
    KZDirtyTiles::markRect(rect);
}

// Stores the new rectangle, repainting the old and new areas when visible.
void KZSprite::applyGeometry(int x, int y, int width, int height)
{
    bool visible = isVisible();
    // The old bounds are marked before the change and the new ones after it, so both areas
    // repaint.
    if (visible)
        invalidate();
    int oldWidth = m_width;
    int oldHeight = m_height;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    if (width != oldWidth || height != oldHeight)
        onResize(oldWidth, oldHeight);
    updateBounds();
    if (visible)
        invalidate();
}

void KZSprite::setX(int x)
{
    if (x == m_x)
        return;
    // Following children shift by the same delta: the parent moving from 10 to 30 moves a child at
    // 15 to 35, and that child's own setX carries its children along.
    int dx = x - m_x;
    applyGeometry(x, m_y, m_width, m_height);
    for (auto& [z, child] : m_children)
        if (child && child->m_followParentMove)
            child->setX(child->m_x + dx);
}

void KZSprite::setY(int y)
{
    if (y == m_y)
        return;
    int dy = y - m_y;
    applyGeometry(m_x, y, m_width, m_height);
    for (auto& [z, child] : m_children)
        if (child && child->m_followParentMove)
            child->setY(child->m_y + dy);
}

void KZSprite::setPosition(int x, int y)
{
    if (x == m_x && y == m_y)
        return;
    int dx = x - m_x;
    int dy = y - m_y;
    applyGeometry(x, y, m_width, m_height);
    for (auto& [z, child] : m_children)
        if (child && child->m_followParentMove)
            child->setPosition(child->m_x + dx, child->m_y + dy);
}

void KZSprite::setWidth(int width)
{
    if (width == m_width)
        return;
    applyGeometry(m_x, m_y, width, m_height);
    // Size followers take the parent's width itself, not a difference.
    for (auto& [z, child] : m_children)
        if (child && child->m_followParentSize)
            child->setWidth(width);
}

void KZSprite::setHeight(int height)
{
    if (height == m_height)
        return;
    applyGeometry(m_x, m_y, m_width, height);
    for (auto& [z, child] : m_children)
        if (child && child->m_followParentSize)
            child->setHeight(height);
}

void KZSprite::setSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    applyGeometry(m_x, m_y, width, height);
    for (auto& [z, child] : m_children)
        if (child && child->m_followParentSize)
            child->setSize(width, height);
}

void KZSprite::setRect(int x, int y, int width, int height)
{
    if (x == m_x && y == m_y && width == m_width && height == m_height)
        return;
    int dx = x - m_x;
    int dy = y - m_y;
    applyGeometry(x, y, width, height);
    for (auto& [z, child] : m_children) {
        if (!child)
            continue;
        if (child->m_followParentMove)
            child->setPosition(child->m_x + dx, child->m_y + dy);
        if (child->m_followParentSize)
            child->setSize(width, height);
    }
}

bool KZSprite::contains(int px, int py) const
{
    // Right and bottom edges are exclusive: x 10 with width 5 covers 10..14.
    return px >= m_x && px < m_x + m_width && py >= m_y && py < m_y + m_height;
}

void KZSprite::show()
{
    m_shown = 1;
    invalidateTree();
}

void KZSprite::hide()
{
    if (!m_shown)
        return;
    // Marked before m_shown is cleared, since invalidateTree descends only into children that are
    // still visible.
    invalidateTree();
    m_shown = 0;
}

bool KZSprite::isVisible() const
{
    for (const KZSprite* s = this; s; s = s->m_parent)
        if (!s->m_shown)
            return false;
    return true;
}

void KZSprite::invalidate()
{
    markDirty(m_bounds);
}

void KZSprite::invalidateIfVisible()
{
    if (isVisible())
        invalidate();
}

void KZSprite::invalidateTree()
{
    invalidate();
    for (auto& [z, child] : m_children)
        if (child && child->isVisible())
            child->invalidateTree();
}

void KZSprite::setAlpha(int alpha)
{
    alpha = std::clamp(alpha, 0, 255);
    if (alpha != m_alpha) {
        m_alpha = alpha;
        invalidateIfVisible();
    }
    // Runs even when this sprite's alpha is unchanged, so every descendant ends with the same
    // alpha.
    for (auto& [z, child] : m_children)
        if (child)
            child->setAlpha(alpha);
}

void KZSprite::setFillEnabled(int enabled)
{
    if (enabled == m_fillEnabled)
        return;
    m_fillEnabled = enabled;
    invalidateIfVisible();
}

void KZSprite::setFillColor(int color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    // A colour change repaints only when the fill is drawn.
    if (m_fillEnabled)
        invalidateIfVisible();
}

KZSprite* KZSprite::addChild(std::unique_ptr<KZSprite> child, int z)
{
    if (!child)
        return nullptr;
    KZSprite* raw = child.get();
    // findEntry looks a child up by its stored z, so m_z must match its key.
    raw->m_z = z;
    raw->m_parent = this;
    // multimap places the new entry after existing entries with the same key.
    m_children.emplace(z, std::move(child));
    return raw;
}

KZSprite::ChildMap::iterator KZSprite::findEntry(KZSprite* child)
{
    auto [first, last] = m_children.equal_range(child->m_z);
    for (auto it = first; it != last; ++it)
        if (it->second.get() == child)
            return it;
    return m_children.end();
}

std::unique_ptr<KZSprite> KZSprite::takeEntry(ChildMap::iterator it)
{
    std::unique_ptr<KZSprite> child = std::move(it->second);
    // During a walk, erasing would invalidate the walking iterator, so the entry is left empty and
    // flagged for endWalk.
    if (m_walkDepth > 0)
        m_hasEmptyEntries = true;
    else
        m_children.erase(it);
    if (child)
        child->m_parent = nullptr;
    return child;
}

std::unique_ptr<KZSprite> KZSprite::removeChild(KZSprite* child)
{
    if (!child || child->m_parent != this)
        return nullptr;
    auto it = findEntry(child);
    if (it == m_children.end())
        return nullptr;
    return takeEntry(it);
}

size_t KZSprite::getChildCount() const
{
    // Empty entries left by a running walk are not counted.
    return static_cast<size_t>(
        std::count_if(m_children.begin(), m_children.end(), [](const auto& entry) { return entry.second != nullptr; }));
}

void KZSprite::forEachChild(const std::function<void(KZSprite&)>& visit)
{
    // As in updateTree: entries stay in place until the walk ends.
    ++m_walkDepth;
    // Insertions into the multimap do not invalidate it, and erasing waits until endWalk.
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->second)
            visit(*it->second);
    }
    endWalk();
}

void KZSprite::setZ(int z)
{
    KZSprite* parent = m_parent;
    if (!parent)
        return;
    auto it = parent->findEntry(this);
    if (it == parent->m_children.end())
        return;
    // takeEntry clears m_parent, so it is restored before the sprite is filed under its new z;
    // during a walk the old entry stays empty.
    std::unique_ptr<KZSprite> self = parent->takeEntry(it);
    m_z = z;
    m_parent = parent;
    parent->m_children.emplace(z, std::move(self));
    if (isVisible())
        invalidateTree();
}

void KZSprite::kill()
{
    hide();
    // Only flags are set; the parent's updateTree deletes the sprite.
    setActive(0);
    m_dead = 1;
}

void KZSprite::killChildren()
{
    // The children are flagged directly and deleted in this sprite's next updateTree.
    for (auto& [z, child] : m_children) {
        if (!child)
            continue;
        child->hide();
        child->m_dead = 1;
        child->m_active = 0;
    }
}

void KZSprite::fadeAndKill(float seconds)
{
    m_fadeKill = 1;
    // updateTree does the fading, lowering the alpha of the whole subtree.
    m_fadeDuration = seconds;
}

void KZSprite::fadeAndHide(float seconds)
{
    m_fadeHide = 1;
    m_fadeDuration = seconds;
}

void KZSprite::endWalk()
{
    // Only the outermost walk erases, so a walk nested through a child's callback never loses its
    // iterator.
    if (--m_walkDepth > 0 || !m_hasEmptyEntries)
        return;
    std::erase_if(m_children, [](const auto& entry) { return entry.second == nullptr; });
    m_hasEmptyEntries = false;
}

void KZSprite::updateTree(float dt)
{
    // An inactive sprite skips its own update, its children and its fade.
    if (!m_active)
        return;
    update(dt);

    // Entries are never erased during the walk (see takeEntry), so the
    // iterator survives children that are added, re-ordered or deleted by
    // the updates it runs.
    static uint64_t lastPass = 0;
    // One counter serves every sprite, so each call of updateTree gets its own pass number.
    const uint64_t pass = ++lastPass;
    ++m_walkDepth;
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (!it->second)
            continue;
        // A child re-filed further along by setZ during this walk is met again with the same pass
        // and skipped.
        if (it->second->m_updatePass != pass) {
            it->second->m_updatePass = pass;
            it->second->updateTree(dt);
        }
        // Tested again because the child's update may have taken its own entry; a dead child is
        // deleted after its last update.
        if (it->second && it->second->m_dead)
            takeEntry(it).reset();
    }
    endWalk();

    if (m_fadeKill || m_fadeHide) {
        m_fadeElapsed += dt;
        if (m_fadeElapsed < m_fadeDuration) {
            // A 2 s fade with 0.5 s elapsed gives 1.5 * 255 / 2 = 191.
            setAlpha(static_cast<int>((m_fadeDuration - m_fadeElapsed) * 255.0f / m_fadeDuration));
        } else {
            // At the end the alpha is left at its last faded value.
            m_fadeElapsed = 0.0f;
            hide();
            if (m_fadeKill) {
                m_active = 0;
                m_dead = 1;
            }
            m_fadeKill = 0;
            m_fadeHide = 0;
        }
    }
}

void KZSprite::drawTree(KZSurface* target, const KZRect* clip)
{
    // Only this sprite's flag is checked; the recursion has already stopped at any hidden
    // ancestor.
    if (!m_shown)
        return;
    KZRect r = m_bounds;
    // The sprite paints only where its bounds overlap both its own clip rectangle and the caller's
    // clip, and r is narrowed to that overlap.
    bool drawSelf = intersect(r, m_clipRect) && (!clip || intersect(r, *clip));
    if (drawSelf && m_fillEnabled)
        KZSurface::fillRect(target, m_fillColor, &r, m_alpha);

    ++m_walkDepth;
    auto it = m_children.begin();
    // Children with negative z are drawn behind the sprite, those with z from 0 up in front of it.
    for (; it != m_children.end() && it->first < 0; ++it)
        if (it->second)
            it->second->drawTree(target, clip);
    if (drawSelf)
        draw(target, &r);
    for (; it != m_children.end(); ++it)
        if (it->second)
            it->second->drawTree(target, clip);
    endWalk();
}

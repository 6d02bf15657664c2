/*
 * Keeps each atlas page as a quadtree of block states stored level by level in one flat array, so
 * a node's index follows from its level, column and row. allocate rounds the wanted side up to a
 * block level and tries the pages in order, adding one when none has room; find walks a page depth
 * first, marking free nodes split on the way down. release frees a block and merges groups of four
 * free siblings upward, and m_live counts the blocks out.
 */
#include "platform/backend/TextureAtlas.h"

#include <cstddef>

#include "platform/backend/GLApi.h"

namespace
{

// Levels from the whole page (0) down to the smallest block.
constexpr int32_t LEVELS = [] {
    // Sides 2048, 1024, ..., 16 are eight, so LEVELS is 8 and level 7 holds the 16-texel blocks.
    int32_t levels = 1;
    for (int32_t side = TextureAtlas::PAGE_SIZE; side > TextureAtlas::MIN_BLOCK; side /= 2)
        ++levels;
    return levels;
}();

// Index of the first node of a level in the page's node array.
constexpr int32_t LevelStart(int32_t level)
{
    // The sum of 4^l over the levels above: level 2 starts at 1 + 4 = 5, and LevelStart(LEVELS) is
    // the node count of a page, 21845.
    int32_t start = 0;
    for (int32_t l = 0, count = 1; l < level; ++l, count *= 4)
        start += count;
    return start;
}

constexpr int32_t NodeIndex(int32_t level, int32_t column, int32_t row)
{
    // Level l is a square grid 2^l nodes wide: level 1, column 1, row 1 gives 1 + 2 + 1 = 4.
    return LevelStart(level) + row * (1 << level) + column;
}

int32_t SideOf(int32_t level)
{
    return TextureAtlas::PAGE_SIZE >> level;
}

} // namespace

TextureAtlas::~TextureAtlas()
{
    for (Page& page : m_pages) {
        GLuint texture = page.texture;
        glDeleteTextures(1, &texture);
    }
}

bool TextureAtlas::addPage()
{
    Page page;
    GLuint texture = CreateBlankTexture(PAGE_SIZE, PAGE_SIZE);
    if (!texture)
        return false;
    page.texture = texture;
    // An error still pending after the texture was made counts as a failure too.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return false;
    }
    // Every node starts free, so the whole page is one free block.
    page.nodes.assign(static_cast<std::size_t>(LevelStart(LEVELS)), FREE);
    m_pages.push_back(std::move(page));
    return true;
}

bool TextureAtlas::find(Page& page, int32_t node, int32_t nodeLevel, int32_t x, int32_t y, int32_t wanted, Block& out)
{
    uint8_t& state = page.nodes[static_cast<std::size_t>(node)];
    if (nodeLevel == wanted) {
        // A node of the wanted level serves only when it is neither split nor used.
        if (state != FREE)
            return false;
        state = USED;
        out.x = x;
        out.y = y;
        out.size = SideOf(nodeLevel);
        return true;
    }
    if (state == USED)
        return false;
    // A free block's quarters are all free, so splitting it is only a mark.
    const bool wasFree = state == FREE;
    if (wasFree)
        state = SPLIT;
    const int32_t half = SideOf(nodeLevel + 1);
    // x and y are the node's corner in texels, so dividing by the child side gives the first
    // child's column and row, always even: a level-1 node at (1024, 0) with half 512 gives column
    // 2, row 0.
    const int32_t column = x / half;
    const int32_t row = y / half;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t c = column + (i & 1);
        const int32_t r = row + (i >> 1);
        if (find(page, NodeIndex(nodeLevel + 1, c, r), nodeLevel + 1, c * half, r * half, wanted, out))
            return true;
    }
    // A failed search leaves a formerly free node marked free again.
    if (wasFree)
        state = FREE;
    return false;
}

bool TextureAtlas::allocate(int32_t side, Block& out)
{
    if (side <= 0 || side > PAGE_SIZE)
        return false;
    int32_t level = LEVELS - 1;
    // The smallest level whose block still fits: side 100 stops at 128 (level 4), any side up to
    // 16 stays at level 7.
    while (level > 0 && SideOf(level) < side)
        --level;
    for (std::size_t p = 0;; ++p) {
        // Past the last page a new one is made and tried in the same turn of the loop.
        if (p == m_pages.size() && !addPage())
            return false;
        if (find(m_pages[p], 0, 0, 0, 0, level, out)) {
            out.page = static_cast<int32_t>(p);
            out.texture = m_pages[p].texture;
            ++m_live;
            return true;
        }
    }
}

void TextureAtlas::release(const Block& block)
{
    if (block.page < 0 || block.page >= pageCount() || block.size <= 0)
        return;
    Page& page = m_pages[static_cast<std::size_t>(block.page)];
    int32_t level = 0;
    // Back from block size to level: 128 gives level 4.
    while (SideOf(level) > block.size)
        ++level;
    int32_t column = block.x / block.size;
    int32_t row = block.y / block.size;
    uint8_t& state = page.nodes[static_cast<std::size_t>(NodeIndex(level, column, row))];
    // Releasing a block twice, or one that is not handed out, changes nothing.
    if (state != USED)
        return;
    state = FREE;
    --m_live;
    // Four free siblings make their parent whole again.
    while (level > 0) {
        // The first sibling of the group; the loop climbs while all four are free and stops at the
        // first group with any sibling split or used.
        const int32_t c0 = column & ~1;
        const int32_t r0 = row & ~1;
        for (int32_t i = 0; i < 4; ++i)
            if (page.nodes[static_cast<std::size_t>(NodeIndex(level, c0 + (i & 1), r0 + (i >> 1)))] != FREE)
                return;
        --level;
        column /= 2;
        row /= 2;
        page.nodes[static_cast<std::size_t>(NodeIndex(level, column, row))] = FREE;
    }
}

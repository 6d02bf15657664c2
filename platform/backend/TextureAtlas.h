#pragma once
#include <cstdint>
#include <vector>

// Square blocks of power-of-two sides in large shared textures ("pages"), so
// that many small pictures are drawn from one texture: a software renderer
// pays dearly for every change of texture within a frame. Blocks are handed
// out and merged back buddy-style. Needs a current context.
class TextureAtlas
{
  public:
    static constexpr int32_t PAGE_SIZE = 2048;
    static constexpr int32_t MIN_BLOCK = 16;

    struct Block {
        uint32_t texture = 0;
        int32_t page = -1;
        int32_t x = 0;
        int32_t y = 0;
        int32_t size = 0;
    };

    TextureAtlas() = default;
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // A block of at least side x side texels; false when side exceeds a page
    // or no page can be made.
    bool allocate(int32_t side, Block& out);
    void release(const Block& block);
    // Blocks handed out and not released.
    int32_t liveBlocks() const { return m_live; }
    int32_t pageCount() const { return static_cast<int32_t>(m_pages.size()); }

  private:
    enum : uint8_t { FREE, SPLIT, USED };
    struct Page {
        uint32_t texture = 0;
        // Quadtree of blocks, level by level from the whole page down.
        std::vector<uint8_t> nodes;
    };

    bool find(Page& page, int32_t node, int32_t nodeLevel, int32_t x, int32_t y, int32_t wanted, Block& out);
    bool addPage();

    std::vector<Page> m_pages;
    int32_t m_live = 0;
};

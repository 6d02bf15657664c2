/*
 * Keeps the right-click letter pad as one offscreen surface: the constructor paints the pad
 * background into it, refresh paints letter tiles over it layer by layer, and draw alpha-blits the
 * result at the sprite's position. The private data holds the image set in use and one manager use
 * of it under tilesName, which setTiles swaps and the destructor gives back. hitTest answers from
 * the fixed grid constants, not from the loaded tiles.
 */
#include "runeplay/sprites/PPadClickSprite.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZSurface.h"

namespace
{

constexpr const char* PAD_IMAGE = "newPadRightClick";
constexpr const char* LETTERS_UNAVAILABLE = "rightClickMiniTileDisable";
constexpr const char* LETTERS_MAGIC = "rightClickMiniMagicTile";
constexpr const char* LETTERS_RACK = "rightClickMiniTile";
constexpr int32_t LETTER_COUNT = 26;

} // namespace

struct PPadClickSpriteData {
    explicit PPadClickSpriteData(PPadClickSprite* o) : owner(o) {}

    // Another image set; with draw, all 26 letters are drawn in it.
    void setTiles(const std::string& name, bool draw);
    void drawLetter(int32_t letter);

    PPadClickSprite* owner;
    KZSurface surface;
    KZAnimData* tiles = nullptr;
    std::string tilesName;
};

void PPadClickSpriteData::setTiles(const std::string& name, bool draw)
{
    // The new use first: a set switched to itself stays loaded.
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    KZAnimData* next = images->getByName(name);
    images->release(tilesName);
    tilesName = name;
    tiles = next;
    if (draw) {
        for (int32_t letter = 0; letter < LETTER_COUNT; ++letter)
            drawLetter(letter);
    }
}

void PPadClickSpriteData::drawLetter(int32_t letter)
{
    if (!tiles)
        return;
    // Cells run row by row, nine to a row, one tile apart: letter 10 (K) sits in column 1, row 1,
    // one tile width right of PAD_GRID_X and one tile height below PAD_GRID_Y.
    const int32_t x = PPadClickSprite::PAD_GRID_X + (letter % PPadClickSprite::PAD_COLUMNS) * tiles->getWidth();
    const int32_t y = PPadClickSprite::PAD_GRID_Y + (letter / PPadClickSprite::PAD_COLUMNS) * tiles->getHeight();
    tiles->drawFrame(&surface, x, y, letter, nullptr, nullptr, KZBLIT_ALPHA, 255);
}

PPadClickSprite::PPadClickSprite() : pm(std::make_unique<PPadClickSpriteData>(this))
{
    pm->tilesName = PAD_IMAGE;
    pm->tiles = KZAnimDataMgr::getInstance()->getByName(PAD_IMAGE);
    const int32_t width = pm->tiles ? pm->tiles->getWidth() : 0;
    const int32_t height = pm->tiles ? pm->tiles->getHeight() : 0;
    if (width > 0 && height > 0 && KZSurface::create(&pm->surface, width, height))
        pm->tiles->drawFrame(&pm->surface, 0, 0, 0, nullptr, nullptr, KZBLIT_COPY, 255);
    setSize(width, height);
}

PPadClickSprite::~PPadClickSprite()
{
    KZAnimDataMgr::getInstance()->release(pm->tilesName);
    KZSurface::destroy(&pm->surface);
}

void PPadClickSprite::refresh(int32_t magicTileCount, const std::string& rackLetters)
{
    // Layers go on with alpha, last on top: every letter starts unavailable, all take the magic
    // look while the magic button has a tile, then the rack letters follow.
    pm->setTiles(LETTERS_UNAVAILABLE, true);
    if (magicTileCount > 0)
        pm->setTiles(LETTERS_MAGIC, true);
    if (rackLetters.find(' ') != std::string::npos) {
        // A blank tile can become any letter.
        pm->setTiles(LETTERS_RACK, true);
    } else {
        // Only rack letters are repainted; characters outside A to Z are skipped.
        pm->setTiles(LETTERS_RACK, false);
        for (char letter : rackLetters) {
            if (letter >= 'A' && letter <= 'Z')
                pm->drawLetter(letter - 'A');
        }
    }
    invalidate();
}

int32_t PPadClickSprite::hitTest(int32_t x, int32_t y) const
{
    const int32_t px = x - getX() - PAD_GRID_X;
    const int32_t py = y - getY() - PAD_GRID_Y;
    if (px < 0 || px >= PAD_GRID_WIDTH || py < 0 || py >= PAD_GRID_HEIGHT)
        return -1;
    // Cells are 22 by 26 pixels (198/9, 78/3): a point 50 right of and 30 below the grid corner is
    // column 2, row 1, letter 11 (L); cell 26, past Z, gives -1.
    const int32_t letter = px / (PAD_GRID_WIDTH / PAD_COLUMNS) + PAD_COLUMNS * (py / (PAD_GRID_HEIGHT / PAD_ROWS));
    return letter < LETTER_COUNT ? letter : -1;
}

const std::string& PPadClickSprite::getTilesName() const
{
    return pm->tilesName;
}

void PPadClickSprite::draw(KZSurface* target, const KZRect* clip)
{
    if (!pm->surface.isEmpty())
        KZSurface::blit(target, &pm->surface, getX(), getY(), nullptr, clip, KZBLIT_ALPHA, getAlpha());
}

/*
 * Builds a band of background pieces from the SBgState layers and moves them as the map scrolls.
 * build lays the whole layer set again and again from left to right until the band is covered.
 * scroll shifts every piece left and carries any piece gone off the left edge round to the right
 * by the band's width.
 */
#include "runeplay/sprites/PBgSprite.h"

#include <algorithm>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/world/SBgState.h"

struct PBgSpriteData {
    PBgSprite* owner = nullptr;
    SBgState* bgState = nullptr;
    std::vector<KZAnimSprite*> pieces;
    int32_t wrapColumns = 0;
};

PBgSprite::PBgSprite(SBgState* bgState) : pm(std::make_unique<PBgSpriteData>())
{
    pm->owner = this;
    pm->bgState = bgState;
}

PBgSprite::~PBgSprite() = default;

void PBgSprite::setBgState(SBgState* bgState)
{
    pm->bgState = bgState;
}

const std::vector<KZAnimSprite*>& PBgSprite::getPieces() const
{
    return pm->pieces;
}

int32_t PBgSprite::getWrapColumns() const
{
    return pm->wrapColumns;
}

void PBgSprite::clear()
{
    for (KZAnimSprite* piece : pm->pieces) {
        piece->hide();
        // Gone at once, not at the next update: a rebuild follows.
        removeChild(piece).reset();
    }
    pm->pieces.clear();
}

void PBgSprite::build(const KZRect& clip, int32_t columns)
{
    clear();
    // An empty band or a missing state leaves no pieces and keeps the previous wrapColumns.
    if (columns <= 0 || !pm->bgState || !g_const)
        return;
    pm->wrapColumns = columns;
    const int32_t blockWidth = g_const->blockWidth;
    const int32_t blockHeight = g_const->blockHeight;
    int32_t offset = 0;
    // Example: layers at indexX 0 width 10 and indexX 10 width 6, with a band of 40. Passes start
    // at 0, 16 and 32. In the third pass the second layer, at 42, is skipped, right becomes 42 and
    // the loop ends.
    while (offset < columns) {
        int32_t right = offset;
        for (const auto& layer : pm->bgState->getLayers()) {
            if (offset + layer->indexX > columns)
                continue;
            auto piece = std::make_unique<KZAnimSprite>(layer->name);
            piece->show();
            piece->setPosition(getX() + (offset + layer->indexX) * blockWidth, getY() + layer->indexY * blockHeight);
            piece->setClipRect(clip);
            pm->pieces.push_back(addChild(std::move(piece), 0));
            right = std::max(right, offset + layer->indexX + layer->widthInBlocks);
        }
        // A pass that reaches no further right would repeat for ever (layers
        // too narrow, or all beyond the band): the band ends here.
        if (right <= offset)
            break;
        offset = right;
    }
}

void PBgSprite::scroll(int32_t columns)
{
    if (!g_const)
        return;
    const int32_t shift = columns * g_const->blockWidth;
    for (KZAnimSprite* piece : pm->pieces)
        piece->setX(piece->getX() - shift);
    for (KZAnimSprite* piece : pm->pieces) {
        // A piece whose right edge has reached the sprite's left edge moves a whole band to the
        // right.
        if (piece->getX() + piece->getWidth() <= getX())
            piece->setX(piece->getX() + pm->wrapColumns * g_const->blockWidth);
    }
}

/*
 * Draws one ground tile as a cell-sized rectangle cut from frame 0 of its page's sheet. The
 * sheet's animation data is taken by name in the constructor and released by the same name in the
 * destructor.
 */
#include "runeplay/world/SGroundType.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "runeplay/core/SConstants.h"

// The id is forced to -1 whenever column is -1, which SGroundTypeData::getType treats as an empty
// slot.
SGroundType::SGroundType(const std::string& name, int32_t columnIn, int32_t rowIn, int32_t idIn)
    : id(columnIn == -1 ? -1 : idIn), column(columnIn), row(rowIn), animName(name)
{
    animData = KZAnimDataMgr::getInstance()->getByName(animName);
}

SGroundType::~SGroundType()
{
    KZAnimDataMgr::getInstance()->release(animName);
}

void SGroundType::draw(KZSurface* target, int32_t x, int32_t y, int32_t /*flags*/) const
{
    if (!animData || !g_const)
        return;
    KZRect source;
    // The source rectangle is one cell of the sheet. For example, column 2 and row 1 give left = 2
    // * blockWidth and top = tileHeight.
    source.left = g_const->blockWidth * column;
    source.top = g_const->tileHeight * row;
    source.right = source.left + g_const->blockWidth;
    source.bottom = source.top + g_const->tileHeight;
    animData->drawFrame(target, x, y, 0, nullptr, &source, KZBLIT_ADDITIVE, 255);
}

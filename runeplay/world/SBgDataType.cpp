/*
 * Builds a background layer record that holds one use of its animation from the animation manager.
 * The destructor releases that use by name.
 */
#include "runeplay/world/SBgDataType.h"

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "runeplay/core/SConstants.h"

SBgDataType::SBgDataType(const std::string& layerName) : name(layerName.substr(0, BG_NAME_MAX))
{
    animData = KZAnimDataMgr::getInstance()->getByName(name);
    const int32_t blockWidth = g_const ? g_const->blockWidth : 0;
    const int32_t blockHeight = g_const ? g_const->blockHeight : 0;
    if (animData && blockWidth > 0 && blockHeight > 0) {
        // The division truncates: a 100-pixel frame on 32-pixel blocks spans 3 blocks.
        widthInBlocks = animData->getWidth() / blockWidth;
        heightInBlocks = animData->getHeight() / blockHeight;
    }
}

SBgDataType::~SBgDataType()
{
    KZAnimDataMgr::getInstance()->release(name);
}

/*
 * Draws a cell's ground tile through the global ground-type table, and skips water, a missing
 * table or an unknown ground id.
 */
#include "runeplay/world/SMapCell.h"

#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SGroundTypeData.h"

void SMapCell::draw(KZSurface* target, int32_t x, int32_t y, int32_t flags) const
{
    if (groundTypeId == -1 || !g_state || !g_state->groundTypeData)
        return;
    if (const SGroundType* type = g_state->groundTypeData->getType(groundTypeId))
        type->draw(target, x, y, flags);
}

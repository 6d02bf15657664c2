#pragma once
#include <cstdint>

// Gives the player count usable items of one kind (U_ITEM_*): the magic-tile
// stock or the item's button takes them, a "+N" rises by the button with a
// burst of sparks, and the item counts as unlocked for the player. Another
// kind or a count below 1 gives nothing.
void GiveItem(int32_t itemType, int32_t count);

// Where the "+N" and the sparks of an item kind appear on the play screen; -1
// for another kind.
int32_t GiveItemX(int32_t itemType);

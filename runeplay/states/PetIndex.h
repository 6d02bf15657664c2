#pragma once
#include <cstdint>

// The pet number (0 to 20) of a pet, or of the begin gate of a keyword map,
// by its entity kind (ENTITY_*) and type id; -1 for anything else.
int32_t GetPetIndex(int32_t entityType, int32_t typeId);

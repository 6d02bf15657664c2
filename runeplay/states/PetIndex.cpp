/*
 * Maps an entity kind and a type id to a pet number through two tables read from type id 1.
 * Together the tables hold each number from 0 to 20 exactly once.
 */
#include "runeplay/states/PetIndex.h"

#include <array>

#include "runeplay/world/SEntityTypeData.h"

namespace
{

// By type id from 1 on.
constexpr std::array<int32_t, 15> PET_BY_TYPE{0, 1, 2, 3, 6, 7, 9, 10, 18, 4, 12, 13, 19, 15, 16};
constexpr std::array<int32_t, 6> BEGIN_GATE_BY_TYPE{5, 11, 8, 14, 17, 20};

template <size_t N> int32_t Lookup(const std::array<int32_t, N>& table, int32_t typeId)
{
    // Ids count from 1, so pet type 5 reads entry 4, which is 6. An id of 0 or one past the end
    // gives -1.
    if (typeId < 1 || typeId > static_cast<int32_t>(N))
        return -1;
    return table[static_cast<size_t>(typeId - 1)];
}

} // namespace

int32_t GetPetIndex(int32_t entityType, int32_t typeId)
{
    if (entityType == ENTITY_PET)
        return Lookup(PET_BY_TYPE, typeId);
    if (entityType == ENTITY_BEGIN)
        return Lookup(BEGIN_GATE_BY_TYPE, typeId);
    return -1;
}

/*
 * Resets and sums a lookup result: clear empties every type's list and the word, and count totals
 * the lists.
 */
#include "kzlib/KZDictDefinition.h"

void KZDictDefinition::clear()
{
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it)
        it->clear();
    word.clear();
}

size_t KZDictDefinition::count() const
{
    size_t n = 0;
    for (const auto& list : definitions)
        n += list.size();
    return n;
}

#include "runeplay/core/SLetterBag.h"

#include <cstddef>

#include "kzlib/KZRandom.h"

SLetterBag::SLetterBag()
{
    // Tiles of A to Z, then blanks.
    counts = {{9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2, 6, 8, 2, 1, 6, 4, 6, 4, 2, 2, 1, 2, 1, 2}};
    fill();
}

SLetterBag::~SLetterBag() = default;

void SLetterBag::fill()
{
    total = 0;
    for (int32_t c : counts)
        total += c;
    letters.clear();
    letters.reserve(static_cast<std::size_t>(total));
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind) {
        const char letter = kind == BLANK_INDEX ? ' ' : static_cast<char>('A' + kind);
        letters.insert(letters.end(), static_cast<std::size_t>(counts[static_cast<std::size_t>(kind)]), letter);
    }
    used.assign(static_cast<std::size_t>(total), 0);
    remaining = total;
}

char SLetterBag::drawLetter()
{
    int32_t i = KZRandom::next(total);
    if (remaining == 0)
        fill();
    // Probe forward from the random start, wrapping: a tile after a run of
    // drawn ones is likelier to come, which the game has always done.
    while (used[static_cast<std::size_t>(i)]) {
        if (++i == total)
            i = 0;
    }
    used[static_cast<std::size_t>(i)] = 1;
    --remaining;
    return letters[static_cast<std::size_t>(i)];
}

int32_t SLetterBag::getCount(int32_t index) const
{
    return index >= 0 && index < KIND_COUNT ? counts[static_cast<std::size_t>(index)] : 0;
}

/*
 * Turns words drawn from the shared g_mtRandom generator into bounded integers and percentage
 * changes; each call other than seed draws at most one word.
 */
#include "kzlib/KZRandom.h"

#include <algorithm>
#include <ctime>

#include "kzlib/MTRandom.h"

namespace
{

uint32_t magnitude(int32_t value)
{
    // Negating in unsigned arithmetic gives INT32_MIN the magnitude 2147483648 without signed
    // overflow.
    return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

int32_t clampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

namespace KZRandom
{

int32_t seed(int32_t seed)
{
    if (seed == -1)
        seed = static_cast<int32_t>(std::time(nullptr));
    g_mtRandom.seed(static_cast<uint32_t>(seed));
    return seed;
}

int32_t next(int32_t n)
{
    if (n == 0)
        return 0;
    // Example: n = -6 takes the drawn word's magnitude modulo 6, giving 0 to 5.
    uint32_t drawn = magnitude(static_cast<int32_t>(g_mtRandom.draw()));
    return static_cast<int32_t>(drawn % magnitude(n));
}

int32_t range(int32_t low, int32_t high)
{
    if (high < low)
        return low;
    int64_t span = int64_t(high) - low + 1;
    int32_t drawn = static_cast<int32_t>(g_mtRandom.draw());
    // Spans wider than the drawn magnitude take the word unsigned, so the
    // whole range stays reachable.
    if (span > int64_t(INT32_MAX))
        return static_cast<int32_t>(low + int64_t(static_cast<uint32_t>(drawn) % uint64_t(span)));
    int64_t remainder = int64_t(drawn) % span;
    // Example: low -3, high 3 gives span 7; a drawn -10 leaves remainder -3, turned into 3, so the
    // result is 0.
    return static_cast<int32_t>(low + (remainder < 0 ? -remainder : remainder));
}

int32_t vary(int32_t value, int32_t percent)
{
    int32_t r = next(clampToInt32(2 * int64_t(percent)));
    // Example: value 200, percent 10 gives r from 0 to 19, a factor from 90 to 109, and a result
    // from 180 to 218.
    return clampToInt32(int64_t(value) * (int64_t(r) - percent + 100) / 100);
}

float varyFloat(float value, int32_t percent)
{
    int32_t r = next(clampToInt32(2 * int64_t(percent)));
    float factor = (100.0f - static_cast<float>(percent)) + static_cast<float>(r);
    return value * factor / 100.0f;
}

} // namespace KZRandom

#include "kzlib/KZMath.h"

#include <algorithm>

namespace KZMath
{

int32_t approxDistance(int32_t dx, int32_t dy)
{
    // In 64 bits, so that no input overflows on the way.
    int64_t a = dx < 0 ? -int64_t(dx) : dx;
    int64_t b = dy < 0 ? -int64_t(dy) : dy;
    int64_t m = std::min(a, b);
    int64_t estimate = a + b - (m >> 1) - (m >> 2) + (m >> 4);
    return static_cast<int32_t>(std::min<int64_t>(estimate, INT32_MAX));
}

int32_t min(int32_t a, int32_t b)
{
    return b <= a ? b : a;
}

} // namespace KZMath

#pragma once
#include <cstdint>

namespace KZMath
{

// Length of (dx, dy) estimated without a square root; exact when one part is 0.
int32_t approxDistance(int32_t dx, int32_t dy);
// b when b <= a, else a.
int32_t min(int32_t a, int32_t b);

} // namespace KZMath

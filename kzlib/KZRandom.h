#pragma once
#include <cstdint>

// Random numbers of the engine, drawn from g_mtRandom.
namespace KZRandom
{

// Seeds the generator; -1 takes the current time in seconds. Returns the seed used.
int32_t seed(int32_t seed);
// 0 to |n| - 1; 0 for n = 0, without drawing.
int32_t next(int32_t n);
// low to high inclusive; low when high < low, without drawing.
int32_t range(int32_t low, int32_t high);
// value changed by a random whole percentage from -percent to percent - 1.
int32_t vary(int32_t value, int32_t percent);
float varyFloat(float value, int32_t percent);

} // namespace KZRandom

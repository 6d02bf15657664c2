/*
 * Hands out 32-bit words from one shared generator: seed fills the state, draw returns the next
 * tempered word, and generate renews the whole state once all MT_N words are used.
 */
#include "kzlib/MTRandom.h"

namespace
{

constexpr int MT_M = 397;
constexpr uint32_t MT_MATRIX = 0x9908B0DF;
constexpr uint32_t MT_UPPER = 0x80000000;
constexpr uint32_t MT_LOWER = 0x7FFFFFFF;
constexpr uint32_t MT_DEFAULT_SEED = 4357;

uint32_t temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680;
    y ^= (y << 15) & 0xEFC60000;
    return y ^ (y >> 18);
}

} // namespace

MTRandom g_mtRandom;

MTRandom::MTRandom() : state{}
{
    seed(MT_DEFAULT_SEED);
}

void MTRandom::seed(uint32_t seed)
{
    // Forcing the seed odd keeps every state word odd, because multiplying by the odd 69069 gives
    // an odd result, so the state is never all zero.
    uint32_t x = seed | 1u;
    state[0] = x;
    for (int i = 1; i < MT_N; ++i) {
        x *= 69069u;
        state[i] = x;
    }
    next = 0;
    left = 0;
}

uint32_t MTRandom::generate()
{
    left = MT_N - 1;
    next = 1;
    for (int k = 0; k < MT_N; ++k) {
        uint32_t following = state[(k + 1) % MT_N];
        uint32_t mixed = (state[k] & MT_UPPER) | (following & MT_LOWER);
        state[k] = state[(k + MT_M) % MT_N] ^ (mixed >> 1) ^ ((following & 1u) ? MT_MATRIX : 0u);
    }
    return temper(state[0]);
}

uint32_t MTRandom::draw()
{
    // Seed leaves left at 0, so the first draw regenerates; each later state gives 624 words in
    // all.
    if (--left < 0)
        return generate();
    return temper(state[next++]);
}

#pragma once
#include <cstdint>

// MT19937 with its published recurrence and tempering, seeded by repeated
// multiplication with 69069 and regenerated lazily once the 624 words of a
// state are used up.
class MTRandom
{
  public:
    static constexpr int MT_N = 624;

    MTRandom();
    void seed(uint32_t seed);
    // Regenerates the state; the first tempered word of the new state.
    uint32_t generate();
    // The next tempered word.
    uint32_t draw();

  private:
    uint32_t state[MT_N + 1];
    int next = 0;
    int32_t left = 0;
};

// The engine's one generator.
extern MTRandom g_mtRandom;

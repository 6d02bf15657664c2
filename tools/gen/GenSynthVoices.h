#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The voice table behind GenSynth: each voice renders one mono note into a
// buffer already sized to the note's duration plus the voice's tail.
struct GenVoiceArgs {
    float hz;
    float hzEnd; // 0: no glide
    float duration;
    uint32_t seed;
    float rate;
    // Seconds after the duration that the buffer holds.
    float tail;
};

using GenVoiceFn = void (*)(const GenVoiceArgs& args, std::vector<float>& out);

struct GenVoiceDef {
    const char* name;
    const char* about;
    GenVoiceFn render;
    float tail;
    // Pitch taken when a note gives 0 (drums and noises).
    float defaultHz;
};

const std::vector<GenVoiceDef>& GenVoiceTable();

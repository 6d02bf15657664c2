#pragma once
#include "tools/gen/GenSynth.h"

// Whole-mix processing of generated sounds: room, echo and levels. A loop
// mix (GenMix::wraps) is processed as if it had already played once, so
// that the reverb and echo of its end sound on at its start and the loop
// joins without a seam.
namespace GenFx
{
// Adds the reverb of send into mix at wet; room 0..1 sets its size. A
// one-shot mix grows by the tail of the reverb.
void reverb(const GenMix& send, GenMix& mix, float wet, float room);
// Ping-pong echo in place: delay in seconds, feedback 0..0.9, wet level.
void echo(GenMix& mix, float delay, float feedback, float wet);

// Root mean square of the mono sum: of the whole mix, or of its loudest
// window of this many seconds (the whole mix when shorter).
float rms(const GenMix& mix, float window);
// Brings a mix to a loudness (RMS in dBFS as rms() measures it) with its
// peaks kept under ceiling: the gain lets peaks go at most 2 dB over the
// ceiling, and a soft knee then rounds them under it.
void level(GenMix& mix, float loudnessDb, float window, float ceiling);
// Soft knee: samples below 70 % of the ceiling pass, louder ones bend
// smoothly towards it and never reach it.
void softLimit(GenMix& mix, float ceiling);
// Drops the end of a one-shot once it has fallen 60 dB under full scale
// and fades its last milliseconds.
void trimSilence(GenMix& mix);
} // namespace GenFx

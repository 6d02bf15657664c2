#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A stereo mix of float samples at GenSynth::RATE. With wrap set, sound that
// runs past the end goes on at the start, so a loop has no seam.
class GenMix
{
  public:
    GenMix(size_t frames, bool wrap);

    size_t frames() const { return m_frames; }
    void add(long frame, float left, float right);
    // Grows a mix without wrap so that it holds at least this many frames.
    void reserve(size_t frames);
    // Scales so that the loudest sample is peak (nothing for silence).
    void normalize(float peak);
    float peak() const;
    // Interleaved left, right.
    const std::vector<float>& samples() const { return m_samples; }

  private:
    size_t m_frames;
    bool m_wrap;
    std::vector<float> m_samples;
};

// Instruments of the generated sounds. Every voice is a plain function of
// its arguments (noise comes from a seeded generator), so the same notes give
// the same samples.
//   sine   a pure tone             soft   a warm pad (sine and octave)
//   square a hollow reed           bell   inharmonic partials, long ring
//   pluck  a plucked string        noise  a filtered noise burst (pitch = cutoff)
//   click  a short tick (pitch = its blip)
namespace GenSynth
{
const int RATE = 44100;

bool isVoice(const std::string& voice);
// "A4", "C#5", "Bb3" (A4 = 440 Hz) or a frequency in Hz ("880").
bool parsePitch(const std::string& text, float& hz);
float midiToHz(int note);
// Seconds the voice keeps sounding after its duration.
float tail(const std::string& voice);
void note(GenMix& mix, const std::string& voice, float hz, float start, float duration, float gain, float pan,
          uint32_t seed);
} // namespace GenSynth

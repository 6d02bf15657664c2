#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A stereo mix of generated sound at GenSynth::RATE. A loop mix wraps: what
// is added past its end lands at its start, so a note held over the end of a
// loop rings on into its beginning and the loop joins without a seam.
class GenMix
{
  public:
    GenMix(size_t frames, bool wrap);

    size_t frames() const { return m_frames; }
    bool wraps() const { return m_wrap; }
    void add(long frame, float left, float right);
    // Grows a mix without wrap so that it holds at least this many frames.
    void reserve(size_t frames);
    // Keeps the first frames of a mix without wrap.
    void truncate(size_t frames);
    void scale(float gain);
    float peak() const;
    // Interleaved left, right.
    const std::vector<float>& samples() const { return m_samples; }
    std::vector<float>& samples() { return m_samples; }

  private:
    size_t m_frames;
    bool m_wrap;
    std::vector<float> m_samples;
};

// One sounding note of a voice.
struct GenNote {
    std::string voice;
    float hz = 440.0f;
    // Glides to this pitch over the note's duration; 0 keeps the pitch.
    float hzEnd = 0.0f;
    float start = 0.0f;
    // Seconds until the note is let go; most voices ring on for their tail.
    float duration = 0.1f;
    float gain = 1.0f;
    // -1 left .. 1 right.
    float pan = 0.0f;
    uint32_t seed = 1;
};

// Instruments and noises of the generated sounds. Every voice is a plain
// function of its note (noise comes from a generator seeded by the note), so
// the same notes give the same samples. GenSynth::voices() lists them with a
// line each; a voice's pitch is its note for instruments, its tone or filter
// frequency for drums and noises (0 takes the voice's own).
namespace GenSynth
{
const int RATE = 44100;

struct VoiceInfo {
    const char* name;
    const char* about;
};
const std::vector<VoiceInfo>& voices();
bool isVoice(const std::string& voice);
// "A4", "C#5", "Bb3" (A4 = 440 Hz) or a frequency in Hz ("880").
bool parsePitch(const std::string& text, float& hz);
float midiToHz(int note);
// Seconds the voice keeps sounding after its duration.
float tail(const std::string& voice);
// Renders the note and adds it into the mix at its start and pan; with a
// send mix, also into that (the reverb's input) at sendGain.
void note(GenMix& mix, const GenNote& note, GenMix* send = nullptr, float sendGain = 0.0f);
// The note alone, mono, from its start: duration plus tail.
std::vector<float> renderVoice(const GenNote& note);
} // namespace GenSynth

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Spoken lines of the generated sounds, from the eSpeak NG speech
// synthesiser (a formant synthesiser: its output holds no recordings). Each
// line is spoken in a child process of its own, so that a line always gives
// the same samples.
namespace GenSpeech
{
struct Line {
    std::string text;
    // An eSpeak NG voice name, e.g. "en-us" or "en-us+m3".
    std::string voice = "en-us";
    int pitch = 50;  // 0..100
    int range = 50;  // 0..100, how much the pitch moves
    int speed = 150; // words a minute, 80..450
};

// Mono samples at GenSynth::RATE, without the leading and trailing silence;
// false with the reason when the synthesiser or the voice is not there.
bool say(const Line& line, uint32_t seed, std::vector<float>& out, std::string& error);
} // namespace GenSpeech

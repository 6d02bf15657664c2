/*
 * Turns a spoken line into mono float samples at GenSynth::RATE. say() checks the text, then
 * Speak() forks a child that runs eSpeak NG synchronously and sends the result back through a
 * pipe. The child writes a header of three 32-bit integers (sample rate, status, sample count)
 * followed by the 16-bit samples. The parent reads these, reaps the child and turns the header
 * into either an error or a rate. say() then trims the silence, resamples with cubic interpolation
 * and fades the cut edges.
 */
#include "tools/gen/GenSpeech.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/gen/GenSynth.h"

namespace
{

// Set in the child just before synthesis; while it is null, Collect appends nothing.
std::vector<short>* g_collect = nullptr;

// Synthesis callback: appends each chunk of 16-bit samples to the buffer g_collect points at, and
// returns 0 so that synthesis goes on.
int Collect(short* wave, int count, espeak_EVENT*)
{
    if (wave && count > 0 && g_collect)
        g_collect->insert(g_collect->end(), wave, wave + count);
    return 0;
}

// Loops until every byte is written, retrying a write that a signal interrupted; a write of zero
// bytes or an error gives false.
bool WriteAll(int fd, const void* data, size_t bytes)
{
    const char* at = static_cast<const char*>(data);
    while (bytes > 0) {
        ssize_t n = write(fd, at, bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

// The same for reading; a read of 0 means the pipe closed before all the bytes came, so it gives
// false.
bool ReadAll(int fd, void* data, size_t bytes)
{
    char* at = static_cast<char*>(data);
    while (bytes > 0) {
        ssize_t n = read(fd, at, bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

// The synthesiser carries state from one line to the next (and cannot be
// started again once stopped), so each line is spoken by a fresh child
// process: the same line then always gives the same samples. The child
// writes its sample rate, its status, the sample count and the samples.
void SpeakInChild(const GenSpeech::Line& line, uint32_t seed, int fd)
{
    // Rate 0 means no synthesiser. Status starts at 1 and ends as 0 on success, 2 for a missing
    // voice or 3 for a failed synthesis.
    int32_t head[3] = {0, 1, 0};
    std::vector<short> wave;
    // Synchronous output makes espeak_Synth deliver all its samples through the callback before it
    // returns. The return value is the sample rate, so only a value above 0 counts as started.
    head[0] = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (head[0] > 0) {
        espeak_SetSynthCallback(Collect);
        if (espeak_SetVoiceByName(line.voice.c_str()) != EE_OK) {
            head[1] = 2;
        } else {
            // Clamped to the ranges documented on GenSpeech::Line before they reach the
            // synthesiser.
            espeak_SetParameter(espeakRATE, std::clamp(line.speed, 80, 450), 0);
            espeak_SetParameter(espeakPITCH, std::clamp(line.pitch, 0, 100), 0);
            espeak_SetParameter(espeakRANGE, std::clamp(line.range, 0, 100), 0);
            espeak_SetParameter(espeakVOLUME, 100, 0);
            // Its small pitch and breath variations come from rand().
            std::srand(seed);
            g_collect = &wave;
            // The size passed counts the terminating zero of the text.
            espeak_ERROR result = espeak_Synth(line.text.c_str(), line.text.size() + 1, 0, POS_CHARACTER, 0,
                                               espeakCHARS_UTF8, nullptr, nullptr);
            // Waits until every sample has reached Collect, so that wave is complete when the
            // header is written.
            espeak_Synchronize();
            head[1] = result == EE_OK ? 0 : 3;
        }
    }
    head[2] = static_cast<int32_t>(wave.size());
    bool ok = WriteAll(fd, head, sizeof head) && WriteAll(fd, wave.data(), wave.size() * sizeof(short));
    close(fd);
    // _exit ends the child without running exit handlers or flushing stdio buffers inherited from
    // the parent.
    _exit(ok ? 0 : 1);
}

// Runs SpeakInChild in a forked child and reads its output from a pipe; rate is set only on
// success.
bool Speak(const GenSpeech::Line& line, uint32_t seed, int& rate, std::vector<short>& wave, std::string& error)
{
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot start the speech synthesiser (no pipe)";
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "cannot start the speech synthesiser (no process)";
        return false;
    }
    // SpeakInChild ends with _exit, so the child never runs past this block.
    if (child == 0) {
        close(fds[0]);
        SpeakInChild(line, seed, fds[1]);
    }
    // With the parent's write end closed, a read sees end-of-file if the child dies, instead of
    // blocking.
    close(fds[1]);
    int32_t head[3] = {0, 0, 0};
    // A count outside 0 to 2,880,000 (60 s at 48 kHz) is treated as a broken header, and no
    // samples are read.
    bool ok = ReadAll(fds[0], head, sizeof head) && head[2] >= 0 && head[2] <= 60 * 48000;
    if (ok) {
        wave.resize(static_cast<size_t>(head[2]));
        ok = ReadAll(fds[0], wave.data(), wave.size() * sizeof(short));
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child so that it does not linger, retrying after a signal.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The checks run in order: first whether the synthesiser started, then whether the voice
    // exists, then whether synthesis failed or gave nothing.
    if (!ok || head[0] <= 0) {
        error = "the speech synthesiser (eSpeak NG) did not start";
        return false;
    }
    if (head[1] == 2) {
        error = "the speech synthesiser has no voice '" + line.voice + "'";
        return false;
    }
    if (head[1] != 0 || wave.empty()) {
        error = "the speech synthesiser said nothing for '" + line.text + "'";
        return false;
    }
    rate = head[0];
    return true;
}

// Catmull-Rom interpolation between b and c.
float Cubic(float a, float b, float c, float d, float t)
{
    // At t = 0 it gives b and at t = 1 it gives c; a and d only shape the slope between them.
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

} // namespace

namespace GenSpeech
{

// Validates the text, synthesises it, then converts the 16-bit wave at the synthesiser's rate into
// floats at GenSynth::RATE.
bool say(const Line& line, uint32_t seed, std::vector<float>& out, std::string& error)
{
    out.clear();
    if (line.text.empty() || line.text.size() > 200) {
        error = "a spoken line holds 1 to 200 characters";
        return false;
    }
    int rate = 0;
    std::vector<short> wave;
    if (!Speak(line, seed, rate, wave, error))
        return false;

    // Cut the silence around the words.
    const short threshold = 60;
    // first is the first sample whose magnitude reaches 60 of 32768, and last is one past the
    // final such sample.
    size_t first = 0, last = wave.size();
    while (first < wave.size() && std::abs(wave[first]) < threshold)
        ++first;
    while (last > first && std::abs(wave[last - 1]) < threshold)
        --last;
    if (first >= last) {
        error = "the speech synthesiser gave only silence for '" + line.text + "'";
        return false;
    }
    // Keeps 1/200 s before the words and 1/50 s after them, so the onset and the decay are not
    // clipped. At a rate of 22050 that is 110 and 441 samples, limited by the ends of the wave.
    first -= std::min<size_t>(first, static_cast<size_t>(rate / 200));
    last = std::min(wave.size(), last + static_cast<size_t>(rate / 50));

    // step is how far the source advances per output frame. From 22050 to 44100 it is 0.5, so 1000
    // source samples give 2000 frames.
    const double step = static_cast<double>(rate) / GenSynth::RATE;
    const size_t frames = static_cast<size_t>(static_cast<double>(last - first) / step);
    out.resize(frames);
    // Indices are clamped to the kept span, so at the edges the four-point window repeats the edge
    // sample and never reads outside the span.
    auto at = [&](long i) {
        i = std::clamp(i, static_cast<long>(first), static_cast<long>(last) - 1);
        return wave[static_cast<size_t>(i)] / 32768.0f;
    };
    for (size_t f = 0; f < frames; ++f) {
        double pos = static_cast<double>(first) + static_cast<double>(f) * step;
        long i = static_cast<long>(pos);
        out[f] = Cubic(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(pos - static_cast<double>(i)));
    }
    // Short fades so that the cut edges do not click.
    const size_t fade = std::min(frames / 2, static_cast<size_t>(GenSynth::RATE / 200));
    for (size_t k = 0; k < fade; ++k) {
        const float g = static_cast<float>(k) / static_cast<float>(fade);
        out[k] *= g;
        out[frames - 1 - k] *= g;
    }
    return true;
}

} // namespace GenSpeech

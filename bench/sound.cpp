// Sound: mixing cost of 16 voices per second of audio on the real device,
// next to a plain copy of the bytes those voices read, and decoding speed of
// a music file next to real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kzlib/KZOggStream.h"
#include "platform/backend/AudioDevice.h"
#include "platform/backend/TestAudioDevice.h"
#include "tests/support/SoundFixtures.h"

namespace
{

constexpr size_t SECOND = AUDIO_DEVICE_RATE;
constexpr int VOICES = 16;

std::shared_ptr<const AudioClip> NoiseClip(size_t frames)
{
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(frames * 2);
    uint32_t seed = 7;
    for (int16_t& s : clip->samples) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) / 16 - 1024);
    }
    return clip;
}

// The thread that mixes: SDL's audio thread names itself "SDLAudio..." once
// it runs, so it is looked for a while.
long AudioThreadId()
{
    for (int tries = 0; tries < 100; ++tries) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream comm(entry.path() / "comm");
            std::string name;
            std::getline(comm, name);
            if (name.rfind("SDLAudio", 0) == 0)
                return std::stol(entry.path().filename().string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Processor seconds one thread has run, from the scheduler's own count (in
// nanoseconds, unlike the tick-grained counts beside it).
double ThreadSeconds(long thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/schedstat");
    double nanoseconds = 0;
    stat >> nanoseconds;
    return nanoseconds * 1e-9;
}

// The disk driver without its real-time delay, writing to /dev/null, mixes
// as fast as it can: the processor time the audio thread alone spends on one
// second of output is the cost of mixing it plus the driver's own (what one
// voice costs, nearly). The benchmark's own thread, waiting, is not counted.
void BM_MixOneSecondOnTheDevice(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    AudioDevice::setFactory(nullptr);
    std::shared_ptr<AudioDevice> device = AudioDevice::open();
    if (!device) {
        state.SkipWithError("no audio device");
        return;
    }
    const long mixer = AudioThreadId();
    if (mixer < 0) {
        state.SkipWithError("no audio thread found");
        return;
    }
    const auto voices = static_cast<int>(state.range(0));
    const auto clip = NoiseClip(SECOND * 4);
    std::vector<int> ids;
    for (int i = 0; i < voices; ++i) {
        ids.push_back(device->openVoice());
        device->setLevels(ids.back(), 200, 150);
    }
    for (auto _ : state) {
        for (int id : ids) {
            device->start(id, clip, true);
        }
        const double start = ThreadSeconds(mixer);
        while (device->position(ids.front()) < SECOND) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.SetIterationTime(ThreadSeconds(mixer) - start);
        for (int id : ids) {
            device->halt(id);
        }
    }
    state.counters["voices"] = voices;
}
BENCHMARK(BM_MixOneSecondOnTheDevice)->Arg(1)->Arg(VOICES)->UseManualTime()->Unit(benchmark::kMillisecond);

// The limit: copying the bytes 16 voices read in one second, each voice its
// own clip, as sixteen playing sounds are.
void BM_CopySixteenVoicesOfOneSecond(benchmark::State& state)
{
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int v = 0; v < VOICES; ++v)
        clips.push_back(NoiseClip(SECOND));
    std::vector<int16_t> out(clips.front()->samples.size());
    for (auto _ : state) {
        for (const auto& clip : clips) {
            std::memcpy(out.data(), clip->samples.data(), clip->samples.size() * sizeof(int16_t));
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_CopySixteenVoicesOfOneSecond)->Unit(benchmark::kMillisecond);

// The test device's own mixing of the same, for scale.
void BM_TestDeviceMixSixteenVoices(benchmark::State& state)
{
    TestAudioDevice device;
    const auto clip = NoiseClip(SECOND);
    std::vector<int> ids;
    for (int i = 0; i < VOICES; ++i) {
        ids.push_back(device.openVoice());
        device.setLevels(ids.back(), 200, 150);
    }
    for (auto _ : state) {
        for (int id : ids) {
            device.start(id, clip, true);
        }
        benchmark::DoNotOptimize(device.render(SECOND));
    }
}
BENCHMARK(BM_TestDeviceMixSixteenVoices)->Unit(benchmark::kMillisecond);

// Decoding a 10-second stereo music file; "realtime" is how many times faster
// than it plays.
void BM_DecodeMusicFile(benchmark::State& state)
{
    constexpr double SECONDS = 10;
    auto music = MakeTone(44100, 2, static_cast<size_t>(44100 * SECONDS), 330, 9000);
    uint32_t seed = 3;
    for (int16_t& s : music) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<int16_t>(s + static_cast<int32_t>(seed >> 16) / 32 - 1024);
    }
    const std::string file = EncodeOgg(music, 2, 44100);
    std::vector<uint8_t> block(131072);
    size_t decoded = 0;
    for (auto _ : state) {
        KZOggStream stream;
        stream.openMemory(std::vector<uint8_t>(file.begin(), file.end()));
        while (size_t got = stream.read(block.data(), block.size())) {
            decoded += got;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(decoded));
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * SECONDS, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMusicFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

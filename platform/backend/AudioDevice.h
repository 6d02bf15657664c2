#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Samples in the device's own format: interleaved 16-bit stereo at the
// device's rate. Voices play a clip in place, so its size never changes once
// it has been made; only its samples are rewritten (through AudioDevice::write).
struct AudioClip {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};

// Output rate of every device: the game mixes at 44100 Hz, 16-bit stereo.
constexpr int AUDIO_DEVICE_RATE = 44100;
// Full level of a voice side: samples play unchanged.
constexpr int AUDIO_LEVEL_FULL = 256;

// The audio output: one device and any number of voices. A voice plays one
// clip once or looping, at a level per side (0 silent .. AUDIO_LEVEL_FULL).
// The real device plays through SDL; the test device mixes only when a test
// asks it to.
class AudioDevice
{
  public:
    virtual ~AudioDevice() = default;

    virtual int rate() const = 0;

    // A voice number, or -1 when no voice can be had.
    virtual int openVoice() = 0;
    // Halts the voice and gives its number back.
    virtual void closeVoice(int voice) = 0;

    // Plays the clip from its first frame at the voice's levels. An empty
    // clip plays nothing. False when the voice could not start.
    virtual bool start(int voice, std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void halt(int voice) = 0;
    virtual bool isPlaying(int voice) = 0;
    // Frames of the clip played since the last start, within the clip.
    virtual size_t position(int voice) = 0;
    // Takes effect at once on a playing voice and stays for later starts.
    virtual void setLevels(int voice, int left, int right) = 0;

    // Copies frames into a clip that voices may be playing; frames beyond the
    // clip's end are dropped.
    virtual void write(AudioClip& clip, size_t firstFrame, const int16_t* samples, size_t frames) = 0;

    using Factory = std::function<std::shared_ptr<AudioDevice>()>;

    // Opens the output: the installed factory's device, else the SDL device.
    // Null when no device could be opened; lastOpenError() then says why.
    static std::shared_ptr<AudioDevice> open();
    static std::string lastOpenError();
    // Installing an empty factory puts the SDL device back.
    static void setFactory(Factory factory);
};

#pragma once
// The sound device. Opened on first use; headless runs, the "audioEnabled"
// setting off, or a device that will not open give the silent mixer: every
// source still keeps its state (clip, looping, volume, mute, playing) and its
// clock, so what would be heard can be checked, but nothing is heard.
// "audioVolume" (0..1, default 1) scales every source.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioMixer {
public:
    // Idempotent; never fails: without a device the silent mixer is used.
    static void Open();
    // Stops every sound, frees the device's copies of the clips and closes the device.
    static void Close();
    static bool isOpen() { return S().open; }
    // True when nothing comes out (no device); sources behave the same either way.
    static bool isSilent() { return S().open && !S().device; }
    // Changes each time a device is opened; chunks and channels of an older one are stale.
    static uint64_t generation() { return S().generation; }
    // True while the real device opened as `generation` is still open.
    static bool DeviceLive(uint64_t generation) { return S().device && generation == S().generation; }
    static float masterVolume();

    // What every source plays now, for tests and scene dumps.
    struct Voice {
        std::string clip;
        bool loop = false;
        float volume = 1;
        bool mute = false;
    };
    static std::vector<Voice> NowPlaying();

    // ---- engine use (sources and clips)
    // A mixing channel of its own for a source; -1 with the silent mixer.
    static int AcquireChannel();
    static void ReleaseChannel(int channel, uint64_t generation);
    // Remembers a clip whose chunk must be freed before the device closes.
    static void TrackChunk(const std::shared_ptr<AudioClip>& clip);

private:
    struct State {
        bool open = false;
        bool device = false;  // a real device is open
        bool sdlAudioStarted = false;
        uint64_t generation = 0;
        int channelCount = 0;
        std::vector<int> freeChannels;
        std::vector<std::weak_ptr<AudioClip>> chunks;
    };
    static State& S();
};

}  // namespace engine

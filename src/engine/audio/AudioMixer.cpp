#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioMixer::State& AudioMixer::S() {
    static State s;
    return s;
}

float AudioMixer::masterVolume() {
    return static_cast<float>(std::clamp(Settings::GetDouble("audioVolume", 1.0), 0.0, 1.0));
}

void AudioMixer::Open() {
    State& s = S();
    if (s.open) return;
    s.open = true;
    ++s.generation;
    s.device = false;
    if (Application::isHeadless() || !Settings::GetBool("audioEnabled", true)) {
        Log::Info("audio: silent mixer");
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no sound (SDL audio: ") + SDL_GetError() +
                         "); playing silently");
            return;
        }
        s.sdlAudioStarted = true;
    }
    Mix_Init(MIX_INIT_OGG);
    // The mixer converts to whatever the hardware wants; clips always come in this format.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        if (s.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudioStarted = false;
        return;
    }
    s.device = true;
    s.channelCount = Mix_AllocateChannels(16);
    s.freeChannels.clear();
    for (int i = s.channelCount - 1; i >= 0; --i) s.freeChannels.push_back(i);
    Log::Info("audio: sound device open");
}

void AudioMixer::Close() {
    State& s = S();
    if (!s.open) return;
    if (s.device) {
        Mix_HaltChannel(-1);
        for (auto& weak : s.chunks)
            if (auto clip = weak.lock()) clip->ReleaseNative();
        Mix_CloseAudio();
        Mix_Quit();
        if (s.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.chunks.clear();
    s.freeChannels.clear();
    s.channelCount = 0;
    s.sdlAudioStarted = false;
    s.device = false;
    s.open = false;
}

int AudioMixer::AcquireChannel() {
    Open();
    State& s = S();
    if (!s.device) return -1;
    if (s.freeChannels.empty()) {
        int more = s.channelCount * 2;
        s.channelCount = Mix_AllocateChannels(more);
        for (int i = s.channelCount - 1; i >= more / 2; --i) s.freeChannels.push_back(i);
        if (s.freeChannels.empty()) return -1;
    }
    int ch = s.freeChannels.back();
    s.freeChannels.pop_back();
    return ch;
}

void AudioMixer::ReleaseChannel(int channel, uint64_t generation) {
    State& s = S();
    if (channel < 0 || !DeviceLive(generation)) return;
    Mix_HaltChannel(channel);
    s.freeChannels.push_back(channel);
}

void AudioMixer::TrackChunk(const std::shared_ptr<AudioClip>& clip) {
    auto& v = S().chunks;
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::weak_ptr<AudioClip>& w) { return w.expired(); }),
            v.end());
    v.push_back(clip);
}

std::vector<AudioMixer::Voice> AudioMixer::NowPlaying() {
    std::vector<Voice> out;
    for (AudioSource* src : AudioSource::All()) {
        if (!src->isPlaying()) continue;
        Voice v;
        v.clip = src->clip() ? src->clip()->name() : "";
        v.loop = src->isLooping();
        v.volume = src->volume();
        v.mute = src->mute();
        out.push_back(v);
    }
    return out;
}

}  // namespace engine

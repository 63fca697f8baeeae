#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
double Now() { return Time::realtimeSinceStartupAsDouble(); }
}  // namespace

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      pitch_(other.pitch_) {
    Registry().push_back(this);
}

AudioSource::~AudioSource() {
    ReleaseChannel();
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void AudioSource::ReleaseChannel() {
    AudioMixer::ReleaseChannel(channel_, channelGeneration_);
    channel_ = -1;
    playing_ = false;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (channel_ < 0 || !AudioMixer::DeviceLive(channelGeneration_)) return;
    float v = mute_ ? 0.0f : volume_ * AudioMixer::masterVolume();
    Mix_Volume(channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
    Stop();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: cannot play " + clip_->name() + " on a disabled source");
        return;
    }
    AudioMixer::Open();
    playing_ = true;
    playingLoop_ = loop_;
    startTime_ = Now();
    if (AudioMixer::isSilent()) return;
    if (channel_ < 0 || !AudioMixer::DeviceLive(channelGeneration_)) {
        channel_ = AudioMixer::AcquireChannel();
        channelGeneration_ = AudioMixer::generation();
    }
    Mix_Chunk* chunk = clip_->Native();
    if (channel_ < 0 || !chunk) return;  // stays "playing" by the clock, silently
    ApplyVolume();
    if (Mix_PlayChannel(channel_, chunk, playingLoop_ ? -1 : 0) < 0)
        Log::Warning("audio: cannot play " + clip_->name() + ": " + Mix_GetError());
}

void AudioSource::Stop() {
    if (playing_ && channel_ >= 0 && AudioMixer::DeviceLive(channelGeneration_)) Mix_HaltChannel(channel_);
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    bool onDevice = channel_ >= 0 && AudioMixer::DeviceLive(channelGeneration_) && clip_->Native();
    if (onDevice) return Mix_Playing(channel_) != 0;
    if (!AudioMixer::isOpen()) return false;  // the device closed under it
    return playingLoop_ || Now() - startTime_ < clip_->length();
}

double AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = Now() - startTime_;
    double len = clip_->length();
    return playingLoop_ && len > 0 ? std::fmod(t, len) : t;
}

bool AudioSource::DumpText(std::string& out) const {
    if (!isPlaying()) return false;
    char buf[64];
    std::snprintf(buf, sizeof buf, " (%s%.2f%s)", playingLoop_ ? "loop, " : "", volume_,
                  mute_ ? ", muted" : "");
    out = "audio: " + clip_->name() + buf;
    return true;
}

std::array<AudioSource*, 3> AudioChannels::AddTo(GameObject* obj) {
    std::array<AudioSource*, 3> sources{};
    for (auto& s : sources) s = obj->AddComponent<AudioSource>();
    sources[Background]->SetLoop(true);
    return sources;
}

}  // namespace engine

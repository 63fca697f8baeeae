#pragma once
// A player of one clip at a time on a scene object. Changes to volume and
// mute apply at once; looping applies from the next Play. Disabling or
// destroying the source stops it.
//
//   auto* music = obj->AddComponent<AudioSource>();
//   music->SetClip(AudioLibrary::Load("cityday"));
//   music->SetLoop(true);
//   music->Play();
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class GameObject;

class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource();
    // A copy takes the settings, not what plays.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    const char* TypeName() const override { return "AudioSource"; }

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops what plays.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Kept for callers that set it; the mixer plays every clip at its own pitch.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }

    // Plays the clip from its start, cutting off what this source played.
    void Play();
    void Stop();
    bool isPlaying() const;
    // True while playing a clip that loops.
    bool isLooping() const { return isPlaying() && playingLoop_; }
    // Seconds into the clip (0 when stopped).
    double time() const;

    void OnDisable() override { Stop(); }
    bool DumpText(std::string& out) const override;

    // Every live source (the mixer's view of what plays).
    static const std::vector<AudioSource*>& All();

private:
    void ApplyVolume();
    void ReleaseChannel();
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    float pitch_ = 1;
    bool playing_ = false;
    bool playingLoop_ = false;
    double startTime_ = 0;
    int channel_ = -1;
    uint64_t channelGeneration_ = 0;
};

// The three channels of the game's sound player: looping music and two effect
// channels, so a click and a panel sound never cut each other off.
struct AudioChannels {
    static constexpr int Background = 0;
    static constexpr int EffectA = 1;
    static constexpr int EffectB = 2;
    // Adds the three sources to `obj` in that order (the music one looping).
    static std::array<AudioSource*, 3> AddTo(GameObject* obj);
};

}  // namespace engine

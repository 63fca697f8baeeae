#pragma once
// The game's sound player: music on a looping background channel and sound
// effects on two channels, A (button clicks, battle results) and B (panels
// opening and closing), so that the two never cut each other off. It plays
// clips by name and honours the player's music and sound switches
// ("musicstate" and "soundstate").
//
//   AudioManager::PlayBackground(AudioManager::CITYBG);      // does not restart music that plays
//   AudioManager::PlayAudioEffectB(AudioManager::OPENUI);
//
// It sits on every scene's singleton root with its clips and its three audio
// sources (SceneSingletonRoot::Place). Every operation is static and works on
// what the component took when it was created; a scene without it gets one
// made on first use.
#include <map>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class AudioManager : public SceneSingleton<AudioManager> {
public:
    const char* TypeName() const override { return "AudioManager"; }

    static inline const std::string CITYBG = "cityday";
    static inline const std::string FIGHT_BG = "fight_bg";
    static inline const std::string WIN = "win";
    static inline const std::string LOSE = "lose";
    static inline const std::string BUTTONCLICK = "buttonclick";
    static inline const std::string OPENUI = "uiopen";
    static inline const std::string CLOSEUI = "uiclose";
    // Every clip the game plays, in the order the player carries them.
    static const std::vector<std::string>& GameClipNames();

    // The clips of this player; names must be unique. Filled with the game's
    // clips when empty at creation.
    std::vector<engine::AudioClipPtr> AudioClipArray;

    // Puts the player on a singleton root: three sources, then the component with the game's clips.
    static AudioManager* PlaceOn(engine::GameObject* root);

    static void PlayBackground(const std::string& strAudioName);
    static void PlayBackground(const engine::AudioClipPtr& audioClip);
    static void PlayAudioEffectA(const std::string& strAudioEffctName);
    static void PlayAudioEffectA(const engine::AudioClipPtr& audioClip);
    static void PlayAudioEffectB(const std::string& strAudioEffctName);
    static void PlayAudioEffectB(const engine::AudioClipPtr& audioClip);
    static void StopPlayAudioBackGround();

    // The three channels (for tests and scene dumps); null when there is no player.
    static engine::AudioSource* BackgroundChannel() { return _AudioSource_BackgroundAudio.Get(); }
    static engine::AudioSource* EffectChannelA() { return _AudioSource_AudioEffectA.Get(); }
    static engine::AudioSource* EffectChannelB() { return _AudioSource_AudioEffectB.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    // Makes sure a live player exists (one is made in a scene that lacks it).
    static void EnsurePlayer();
    static engine::AudioClipPtr FindClip(const std::string& name);

    static inline std::map<std::string, engine::AudioClipPtr> _DicAudioClipLib;
    static inline std::vector<engine::Handle<engine::AudioSource>> _AudioSourceArray;
    static inline engine::Handle<engine::AudioSource> _AudioSource_BackgroundAudio;
    static inline engine::Handle<engine::AudioSource> _AudioSource_AudioEffectA;
    static inline engine::Handle<engine::AudioSource> _AudioSource_AudioEffectB;
    static inline float AudioBackgroundVolumns = 1.0f;
    static inline float AudioEffectVolumns = 1.0f;
    static inline float AudioBackgroundPitch = 1.0f;
    static inline float AudioEffectPitch = 1.0f;
};

// Gives the button on its object the click sound (channel A).
class PlayButtonClickSound : public engine::ComponentT<PlayButtonClickSound> {
public:
    const char* TypeName() const override { return "PlayButtonClickSound"; }
    void Awake() override;
};

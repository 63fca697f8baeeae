/*
 * Plays music and sound effects through three audio sources on one object, reached by static
 * methods. Awake fills the name-to-clip map, binds the sources by position (music, effect A,
 * effect B) and hooks the music switch. A play call by name tests the player's switch, looks the
 * clip up and hands it to the overload that takes a clip, which drives the channel. The handles
 * and the map are static, so they are shared by all callers, and EnsurePlayer must run before
 * either is read for playing.
 */
#include "core/AudioManager.h"

#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioLibrary.h"

#if __has_include("engine/ui/Button.h")
#include "engine/ui/Button.h"
// Set only when the button header exists, so this source also builds without the UI;
// PlayButtonClickSound::Awake then does nothing.
#define QUORVANE_HAS_UI_BUTTON 1
#endif

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Log;

const std::vector<std::string>& AudioManager::GameClipNames() {
    static const std::vector<std::string> names{CITYBG, FIGHT_BG, WIN, LOSE, BUTTONCLICK, OPENUI, CLOSEUI};
    return names;
}

// Calling it again on the same root returns the player already there. Sources are added only when
// the root has none; a root with one or two is left for Awake to complete.
AudioManager* AudioManager::PlaceOn(engine::GameObject* root) {
    if (auto* existing = root->GetComponent<AudioManager>()) return existing;
    engine::AwakeBatch batch;  // the component wakes with its clips and sources in place
    if (root->GetComponents<AudioSource>().empty()) engine::AudioChannels::AddTo(root);
    auto* player = root->AddComponent<AudioManager>();
    for (const auto& name : GameClipNames())
        player->AudioClipArray.push_back(engine::AudioLibrary::Load(name));
    return player;
}

void AudioManager::Awake() {
    // Covers a component that was added without PlaceOn and so carries no clips yet.
    if (AudioClipArray.empty())
        for (const auto& name : GameClipNames()) AudioClipArray.push_back(engine::AudioLibrary::Load(name));
    _DicAudioClipLib.clear();
    for (const auto& clip : AudioClipArray) {
        // A clip that is null is left out of the map, so only its own name fails later, when
        // FindClip returns null.
        if (!clip) continue;
        if (!_DicAudioClipLib.emplace(clip->name(), clip).second)
            Log::Warning("[AudioManager] clip name " + clip->name() + " twice; the first is used");
    }
    auto sources = gameObject()->GetComponents<AudioSource>();
    if (sources.size() < 3) {
        Log::Warning("[AudioManager] the player needs three audio sources; the missing ones are added");
        if (sources.empty()) {
            engine::AudioChannels::AddTo(gameObject());
        } else {
            // Counts again after each addition, so an object with one source gains exactly two.
            while (gameObject()->GetComponents<AudioSource>().size() < 3)
                gameObject()->AddComponent<AudioSource>();
        }
        // Read again so that the list holds the added sources; the indexes below rely on at least
        // three.
        sources = gameObject()->GetComponents<AudioSource>();
    }
    _AudioSourceArray.assign(sources.begin(), sources.end());
    _AudioSource_BackgroundAudio = sources[0];
    _AudioSource_AudioEffectA = sources[1];
    _AudioSource_AudioEffectB = sources[2];
    sources[0]->SetPitch(AudioBackgroundPitch);
    sources[1]->SetPitch(AudioEffectPitch);
    sources[2]->SetPitch(AudioEffectPitch);
    // The music switch of the settings starts the city music or stops the music.
    GameConfig::musicSwitched = [](bool on) {
        // PlayBackground tests IsMusicOn itself, so the setting must already read as on when this
        // is called with true. The lambda captures nothing and uses only static methods.
        if (on)
            PlayBackground(CITYBG);
        else
            StopPlayAudioBackGround();
    };
}

void AudioManager::OnDestroy() { GameConfig::musicSwitched = nullptr; }

// The music handle stands for the whole player: when it is empty, Instance() is asked for one,
// whose Awake binds all three channels.
void AudioManager::EnsurePlayer() {
    if (!_AudioSource_BackgroundAudio) Instance();
}

AudioClipPtr AudioManager::FindClip(const std::string& name) {
    EnsurePlayer();
    auto it = _DicAudioClipLib.find(name);
    return it == _DicAudioClipLib.end() ? nullptr : it->second;
}

void AudioManager::PlayBackground(const std::string& strAudioName) {
    if (!GameConfig::IsMusicOn()) return;
    if (strAudioName.empty()) {
        Log::Warning("[AudioManager/PlayBackground()] strAudioName==null !");
        return;
    }
    PlayBackground(FindClip(strAudioName));
}

void AudioManager::PlayBackground(const AudioClipPtr& audioClip) {
    // Tested here as well because callers may pass a clip directly, without going through the
    // overload that takes a name.
    if (!GameConfig::IsMusicOn()) return;
    EnsurePlayer();
    AudioSource* music = _AudioSource_BackgroundAudio.Get();
    if (!music) return;
    // Music that already plays goes on; it is not restarted.
    if (audioClip && music->clip() == audioClip && music->isPlaying()) return;
    // Set before the null test, so a null clip still resets volume and pitch but leaves the
    // current music playing.
    music->SetVolume(AudioBackgroundVolumns);
    music->SetPitch(AudioBackgroundPitch);
    if (!audioClip) {
        Log::Warning("[AudioManager/PlayBackground()] audioClip==null !");
        return;
    }
    music->SetLoop(true);
    music->SetClip(audioClip);
    music->Play();
}

void AudioManager::PlayAudioEffectA(const std::string& strAudioEffctName) {
    // The switch comes first, so with sound off there is no warning, no lookup and no player made.
    if (!GameConfig::IsSoundOn()) return;
    if (strAudioEffctName.empty()) {
        Log::Warning("[AudioManager/PlayAudioEffectA()] strAudioEffctName==null ! Please Check! ");
        return;
    }
    PlayAudioEffectA(FindClip(strAudioEffctName));
}

void AudioManager::PlayAudioEffectA(const AudioClipPtr& audioClip) {
    if (!GameConfig::IsSoundOn()) return;
    EnsurePlayer();
    AudioSource* channel = _AudioSource_AudioEffectA.Get();
    if (!channel) return;
    channel->SetVolume(AudioEffectVolumns);
    channel->SetPitch(AudioEffectPitch);
    if (!audioClip) {
        Log::Warning("[AudioManager/PlayAudioEffectA()] audioClip==null ! Please Check! ");
        return;
    }
    // The channel holds one clip, so a new A effect takes the place of the last one, while B is
    // not touched.
    channel->SetClip(audioClip);
    channel->Play();
}

void AudioManager::PlayAudioEffectB(const std::string& strAudioEffctName) {
    if (!GameConfig::IsSoundOn()) return;
    if (strAudioEffctName.empty()) {
        Log::Warning("[AudioManager/PlayAudioEffectB()] strAudioEffctName==null ! Please Check! ");
        return;
    }
    PlayAudioEffectB(FindClip(strAudioEffctName));
}

void AudioManager::PlayAudioEffectB(const AudioClipPtr& audioClip) {
    if (!GameConfig::IsSoundOn()) return;
    EnsurePlayer();
    AudioSource* channel = _AudioSource_AudioEffectB.Get();
    if (!channel) return;  // no channel B: nothing at all
    channel->SetVolume(AudioEffectVolumns);
    channel->SetPitch(AudioEffectPitch);
    if (!audioClip) {
        Log::Warning("[AudioManager/PlayAudioEffectB()] audioClip==null ! Please Check! ");
        return;
    }
    channel->SetClip(audioClip);
    channel->Play();
}

// Does not test the music switch, since it must also work when the switch has just gone off, and
// it makes no player merely to stop it.
void AudioManager::StopPlayAudioBackGround() {
    if (AudioSource* music = _AudioSource_BackgroundAudio.Get()) music->Stop();
}

void PlayButtonClickSound::Awake() {
#ifdef QUORVANE_HAS_UI_BUTTON
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([] { AudioManager::PlayAudioEffectA(AudioManager::BUTTONCLICK); });
#endif
}

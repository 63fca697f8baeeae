// The sound player: three channels, the switches and the warnings.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AudioManager.h"
#include "core/SceneSingleton.h"
#include "data/GameConfig.h"
#include "engine/Scene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/KeyValueStore.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using engine::AudioSource;
using engine::KeyValueStore;

namespace {

// Drives AudioManager's static calls in a loaded scene and judges them by the clips the mixer
// reports, the state of the three sources and the captured log. SetUp loads a scene whose builder
// places the singleton root; the player and its sources sit on that root and go when the scene
// does. The sound and music switches in GameConfig are shared state that decides whether a play
// call has any effect, so the test that turns them off turns them on again before it ends.
class AudioManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("city", [](engine::Scene&) { SceneSingletonRoot::Place(); });
        engine::SceneManager::LoadScene("city");
        // The tests look for the root straight away and run no frame of their own first, so this
        // one belongs to the set-up.
        Frames(1);
    }
    static std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (auto& v : engine::AudioMixer::NowPlaying()) names.push_back(v.clip);
        // Sorted so that expectations do not depend on the mixer's order. Duplicates stay, so a
        // clip sounding twice would show up twice.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A null source or one without a clip gives an empty name, so a test fails on the comparison
    // instead of crashing.
    static std::string ClipOf(AudioSource* s) { return s && s->clip() ? s->clip()->name() : ""; }
};

TEST_F(AudioManagerTest, TheScenesRootCarriesThePlayerWithItsClipsAndThreeSources) {
    engine::GameObject* root = SceneSingletonRoot::Find();
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<AudioManager>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(AudioManager::Instance(), player);
    EXPECT_EQ(player->AudioClipArray.size(), AudioManager::GameClipNames().size());
    auto sources = root->GetComponents<AudioSource>();
    // The channels are told apart by the order of the components on the root: background, effect
    // A, effect B. The count is asserted first because the lines below index the list.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(AudioManager::BackgroundChannel(), sources[0]);
    EXPECT_EQ(AudioManager::EffectChannelA(), sources[1]);
    EXPECT_EQ(AudioManager::EffectChannelB(), sources[2]);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioManagerTest, MusicThatPlaysGoesOnAndOtherMusicIsReplacedFromItsStart) {
    AudioManager::PlayBackground(AudioManager::CITYBG);
    Frames(30);
    AudioSource* music = AudioManager::BackgroundChannel();
    double into = music->time();
    // The head start makes the next check meaningful: near zero, music that went on and music that
    // restarted would look alike.
    ASSERT_GT(into, 0.4);
    AudioManager::PlayBackground(AudioManager::CITYBG);
    // No frame runs between the two readings, so the time must match exactly.
    EXPECT_DOUBLE_EQ(music->time(), into);
    EXPECT_TRUE(music->isLooping());

    AudioManager::PlayBackground(AudioManager::FIGHT_BG);
    EXPECT_EQ(ClipOf(music), "fight_bg");
    EXPECT_LT(music->time(), 0.01);
    Frames(30);
    // Coming back to the city music starts it afresh; the position it had reached before the fight
    // music is not kept.
    AudioManager::PlayBackground(AudioManager::CITYBG);
    EXPECT_EQ(ClipOf(music), "cityday");
    EXPECT_LT(music->time(), 0.01);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_FLOAT_EQ(music->pitch(), 1.0f);

    AudioManager::StopPlayAudioBackGround();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioManagerTest, ClicksAndPanelSoundsUseTheirOwnChannels) {
    AudioManager::PlayAudioEffectB(AudioManager::OPENUI);
    AudioManager::PlayAudioEffectA(AudioManager::BUTTONCLICK);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"buttonclick", "uiopen"}));
    EXPECT_FALSE(AudioManager::EffectChannelA()->isLooping());

    // A second click restarts the first.
    Frames(3);
    AudioSource* a = AudioManager::EffectChannelA();
    // The click must have moved off zero, or the restart below would prove nothing.
    ASSERT_GT(a->time(), 0.0);
    AudioManager::PlayAudioEffectA(AudioManager::BUTTONCLICK);
    EXPECT_LT(a->time(), 0.01);
    // Still one "buttonclick": the second click reuses the channel's source and leaves the panel
    // sound on channel B alone.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"buttonclick", "uiopen"}));
}

TEST_F(AudioManagerTest, TheSwitchesSilenceWhatStartsNext) {
    testsupport::LogCapture log;
    GameConfig::IsSoundOn(false);
    AudioManager::PlayAudioEffectA(AudioManager::BUTTONCLICK);
    AudioManager::PlayAudioEffectB(AudioManager::OPENUI);
    EXPECT_TRUE(Playing().empty());
    GameConfig::IsSoundOn(true);
    AudioManager::PlayAudioEffectA(AudioManager::BUTTONCLICK);
    // Sounds asked for while the switch was off are dropped, not queued; otherwise "uiopen" would
    // be listed here as well.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"buttonclick"}));

    // Music: switching it off stops it, nothing starts while off (not even a warning), on starts the city
    // music.
    AudioManager::PlayBackground(AudioManager::FIGHT_BG);
    GameConfig::IsMusicOn(false);
    EXPECT_FALSE(AudioManager::BackgroundChannel()->isPlaying());
    EXPECT_EQ(KeyValueStore::GetInt(GameConfig::MUSICSTATE), 0);
    AudioManager::PlayBackground(AudioManager::CITYBG);
    // An empty name normally warns. Silence here shows that the music switch is tested before the
    // name.
    AudioManager::PlayBackground("");
    EXPECT_FALSE(AudioManager::BackgroundChannel()->isPlaying());
    EXPECT_FALSE(log.Contains("strAudioName==null"));
    GameConfig::IsMusicOn(true);
    // The fight music was playing at the moment of switching off, yet the city music is what
    // starts.
    EXPECT_EQ(ClipOf(AudioManager::BackgroundChannel()), "cityday");
    EXPECT_TRUE(AudioManager::BackgroundChannel()->isPlaying());
}

TEST_F(AudioManagerTest, MissingNamesAndClipsAreWarnedAndPlayNothing) {
    testsupport::LogCapture log;
    AudioManager::PlayBackground("");
    AudioManager::PlayBackground("no_such_music");
    AudioManager::PlayAudioEffectA("");
    AudioManager::PlayAudioEffectA("no_such_sound");
    // The typed null pointer picks the overload that takes a clip, not the one that takes a name.
    AudioManager::PlayAudioEffectB(engine::AudioClipPtr{});
    EXPECT_TRUE(Playing().empty());
    // A count of 1 shows that an empty name stops at the first check: had it gone on to the clip
    // lookup, the audioClip warning would appear twice. The texts are matched as the player writes
    // them, spelling included.
    EXPECT_EQ(log.Count("[AudioManager/PlayBackground()] strAudioName==null !"), 1);
    EXPECT_EQ(log.Count("[AudioManager/PlayBackground()] audioClip==null !"), 1);
    EXPECT_EQ(log.Count("[AudioManager/PlayAudioEffectA()] strAudioEffctName==null ! Please Check! "), 1);
    EXPECT_EQ(log.Count("[AudioManager/PlayAudioEffectA()] audioClip==null ! Please Check! "), 1);
    EXPECT_EQ(log.Count("[AudioManager/PlayAudioEffectB()] audioClip==null ! Please Check! "), 1);
}

TEST_F(AudioManagerTest, ASceneWithoutARootGetsAPlayerOnFirstUse) {
    engine::SceneManager::Register("bare", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("bare");
    Frames(1);
    EXPECT_EQ(SceneSingletonRoot::Find(), nullptr);
    EXPECT_EQ(AudioManager::BackgroundChannel(), nullptr);  // the old one went with its scene
    // Capturing starts only now, so the warning checked below must come from the play call. Asking
    // for a channel, as above, returns null and creates no player.
    testsupport::LogCapture log;
    AudioManager::PlayAudioEffectA(AudioManager::WIN);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"win"}));
    ASSERT_NE(SceneSingletonRoot::Find(), nullptr);
    EXPECT_TRUE(log.Contains("please place it in the scene"));
    EXPECT_EQ(SceneSingletonRoot::Find()->GetComponents<AudioSource>().size(), 3u);
}

}  // namespace

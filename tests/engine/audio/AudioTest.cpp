/*
 * Plays clips through AudioSource components and checks what AudioMixer::NowPlaying and the
 * sources themselves report. Clips come from AudioLibrary, which takes a shipped file where there
 * is one and otherwise generates a placeholder picked by name. Most tests run on the silent mixer,
 * where a clip ends by the engine clock, so stepping frames or jumping the time decides what is
 * still playing. The last test opens the mixer with the headless flag off for a moment, to go
 * through the sound driver instead. The mixer, the headless flag and the assets root are shared
 * state, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PlaceholderSounds.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class AudioTest : public testsupport::EngineTest {
protected:
    // Sorted, so that the expectations do not hang on the order in which the mixer lists its
    // voices. A clip playing twice would appear twice, which lets the tests catch a voice that was
    // not cut off.
    static std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (auto& v : AudioMixer::NowPlaying()) names.push_back(v.clip);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AudioTest, SilentMixerKeepsWhatEachChannelPlaysAndTheChannelsAreIndependent) {
    GameObject* player = GameObject::Create("AudioManager");
    auto ch = AudioChannels::AddTo(player);
    AudioSource* music = ch[AudioChannels::Background];
    AudioSource* a = ch[AudioChannels::EffectA];
    AudioSource* b = ch[AudioChannels::EffectB];
    music->SetClip(AudioLibrary::Load("cityday"));
    a->SetClip(AudioLibrary::Load("buttonclick"));
    b->SetClip(AudioLibrary::Load("uiopen"));
    b->SetVolume(0.5f);

    music->Play();
    a->Play();
    b->Play();
    EXPECT_TRUE(AudioMixer::isSilent());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"buttonclick", "cityday", "uiopen"}));
    // Neither source had SetLoop called: the looping comes from how AudioChannels::AddTo set up
    // the background channel.
    EXPECT_TRUE(music->isLooping());
    EXPECT_FALSE(a->isLooping());

    // A new clip on channel A cuts off only what A played.
    a->SetClip(AudioLibrary::Load("win"));
    a->Play();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"cityday", "uiopen", "win"}));

    // Muting keeps the music going; the state reads back.
    music->SetMute(true);
    // The "win" voice is passed over here; the Playing() check above has already shown that the
    // other two names are present, so neither branch can be skipped unnoticed.
    for (auto& v : AudioMixer::NowPlaying()) {
        if (v.clip == "cityday") {
            EXPECT_TRUE(v.mute && v.loop);
        } else if (v.clip == "uiopen") {
            EXPECT_FLOAT_EQ(v.volume, 0.5f);
        }
    }

    // One-shot clips end by the clock; the looping music does not.
    Frames(40);  // 0.67 s: past the chime, not yet past the jingle
    EXPECT_EQ(Playing(), (std::vector<std::string>{"cityday", "win"}));
    // Far longer than the jingle, so the jump ends it in one step. The frame after it lets the
    // mixer act on the new time.
    Time::Jump(30);
    Frames(1);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"cityday"}));
    // A looping source reports its place within the clip, not the time since Play, so the value
    // stays under the clip's length even after more than 30 s.
    EXPECT_LT(music->time(), AudioLibrary::Load("cityday")->length());

    music->Stop();
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItAndACopyTakesOnlyTheSettings) {
    GameObject* obj = GameObject::Create("Speaker");
    auto* src = obj->AddComponent<AudioSource>();
    src->SetClip(AudioLibrary::Load("fight_bg"));
    src->SetLoop(true);
    src->SetVolume(0.25f);
    src->Play();
    // Copied while the original is playing: clip, loop and volume must come across, the playing
    // state must not.
    GameObject* copy = GameObject::Instantiate(obj);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(copied->clip(), src->clip());
    EXPECT_TRUE(copied->loop());
    EXPECT_FLOAT_EQ(copied->volume(), 0.25f);

    obj->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();  // a disabled source does not start
    EXPECT_FALSE(src->isPlaying());

    copied->Play();
    // One entry, not two: the original holds the same clip but is inactive, so the voice listed is
    // the copy's.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"fight_bg"}));
    GameObject::Destroy(copy);
    Frames(1);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioTest, AMissingClipFallsBackToAPlaceholderOfTheKindItsNameSuggests) {
    struct Case {
        const char* name;
        PlaceholderSound kind;
    };
    // The last row is a name that suggests no particular sound and so gets Blip.
    const Case cases[] = {
        {"buttonclick", PlaceholderSound::Click},  {"uiopen", PlaceholderSound::OpenChime},
        {"uiclose", PlaceholderSound::CloseChime}, {"win", PlaceholderSound::Fanfare},
        {"lose", PlaceholderSound::Lament},        {"cityday", PlaceholderSound::CalmLoop},
        {"fight_bg", PlaceholderSound::TenseLoop}, {"something_else", PlaceholderSound::Blip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceholderSounds::KindFor(c.name), c.kind);
        AudioClipPtr clip = AudioLibrary::Load(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isGenerated());
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_DOUBLE_EQ(clip->length(), PlaceholderSounds::LengthOf(c.kind));
        // Compares the pointers, so a second clip with equal samples would fail: sources that load
        // the same name share one clip.
        EXPECT_EQ(AudioLibrary::Load(c.name), clip);  // cached
    }
    // An empty name is the one case here that gives null; an unknown name gives a placeholder.
    EXPECT_EQ(AudioLibrary::Load(""), nullptr);
    // A name that climbs out of the assets folder never reaches the disk.
    AudioClipPtr odd = AudioLibrary::Load("../../etc/passwd");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->isGenerated());
}

TEST_F(AudioTest, PlaceholderSoundsAreAudibleButQuietAndTheLoopsJoinWithoutAClick) {
    for (PlaceholderSound kind :
         {PlaceholderSound::Click, PlaceholderSound::OpenChime, PlaceholderSound::CloseChime,
          PlaceholderSound::Fanfare, PlaceholderSound::Lament, PlaceholderSound::CalmLoop,
          PlaceholderSound::TenseLoop, PlaceholderSound::Blip}) {
        SCOPED_TRACE(static_cast<int>(kind));
        AudioClipPtr clip = PlaceholderSounds::Make("test", kind);
        const auto& s = clip->samples();
        // One sample of slack, since length times rate need not be a whole number.
        ASSERT_NEAR(static_cast<double>(s.size()), clip->length() * AudioClip::kSampleRate, 1.0);
        int peak = 0;
        // Widened to int first, so that -32768 has a positive counterpart. The peak must lie
        // between about 3277 and 11468 of the full 32767.
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 * 0.1);
        EXPECT_LT(peak, 32767 * 0.35);
        // A loop is followed by its own first sample, so the last one is compared with that; a
        // one-shot is followed by silence, so it is compared with 0. A step under 1% of full
        // scale, about 327, passes.
        int edge = std::abs(s.back() - (PlaceholderSounds::Loops(kind) ? s.front() : 0));
        EXPECT_LT(edge, 32767 * 0.01);
    }
}

TEST_F(AudioTest, AShippedFileWinsOverThePlaceholderAndItsLengthIsReadFromItsHeader) {
    testsupport::TempDir assets;
    std::string oldRoot = Resources::AssetsRoot();
    Resources::SetAssetsRoot(assets.str());
    // 11025 samples / 22050 a second = 0.5 s. The rate is passed to EncodeWav, so the length has
    // to come from the header's rate and not from an assumed one.
    AudioClip::Samples half(11025, 1000);  // 0.5 s at 22050 Hz
    testsupport::WriteFile(assets / "Audio/uiopen.wav", AudioClip::EncodeWav(half, 22050));

    // A minimal Ogg Vorbis head: 44100 Hz in the identification header, 2 s in the last page's granule.
    std::string ogg = "OggS";
    ogg += std::string(24, '\0');
    // The explicit lengths matter: built from a plain literal, a std::string stops at the first
    // zero byte, and the header fields after it would shift. The granule counts samples, so 2 s at
    // 44100 Hz is 88200.
    ogg += std::string("\x01vorbis", 7) + std::string(4, '\0') + '\x02';
    ogg += std::string("\x44\xac\x00\x00", 4) + std::string(40, '\0');
    ogg += "OggS";
    ogg += std::string(2, '\0') + std::string("\x88\x58\x01\x00\x00\x00\x00\x00", 8) + std::string(20, '\0');
    testsupport::WriteFile(assets / "Audio/cityday.ogg", ogg);

    AudioClipPtr wav = AudioLibrary::Load("uiopen");
    AudioClipPtr music = AudioLibrary::Load("cityday");
    // Put back before the first ASSERT, which leaves the test at once on failure and would
    // otherwise leave later tests looking in the temporary folder.
    Resources::SetAssetsRoot(oldRoot);
    ASSERT_NE(wav, nullptr);
    EXPECT_FALSE(wav->isGenerated());
    EXPECT_NEAR(wav->length(), 0.5, 1e-9);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isGenerated());
    EXPECT_NEAR(music->length(), 2.0, 1e-9);

    // The silent mixer ends the file clip by its length.
    auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(wav);
    src->Play();
    // At 60 frames a second the 0.5 s clip lasts 30 frames. Checking after 29 and after 31 leaves
    // a frame on either side for rounding.
    Frames(29);
    EXPECT_TRUE(src->isPlaying());
    Frames(2);
    EXPECT_FALSE(src->isPlaying());
}

// The headless run's dummy sound driver stands in for a real device here.
TEST_F(AudioTest, OnASoundDeviceSourcesPlayThroughTheMixerAndStopCleanly) {
    // The flag is off only while Open chooses its output, and is set again before the assertions
    // so that a failure cannot leave it off.
    Application::SetHeadless(false);
    AudioMixer::Open();
    Application::SetHeadless(true);
    ASSERT_TRUE(AudioMixer::isOpen());
    ASSERT_FALSE(AudioMixer::isSilent()) << "the dummy sound driver did not open";
    auto ch = AudioChannels::AddTo(GameObject::Create("AudioManager"));
    ch[0]->SetClip(AudioLibrary::Load("cityday"));
    ch[1]->SetClip(AudioLibrary::Load("buttonclick"));
    ch[0]->Play();
    ch[1]->Play();
    EXPECT_TRUE(ch[0]->isPlaying());
    EXPECT_TRUE(ch[0]->isLooping());
    ch[0]->SetVolume(0.3f);
    ch[0]->SetMute(true);
    EXPECT_TRUE(ch[0]->isPlaying());
    ch[0]->Stop();
    EXPECT_FALSE(ch[0]->isPlaying());
    // Started again so that both a looping and a one-shot source have been played when the device
    // closes.
    ch[0]->Play();
    // Closing the device under playing sources leaves them stopped, not dangling.
    AudioMixer::Close();
    EXPECT_FALSE(ch[0]->isPlaying());
    EXPECT_FALSE(ch[1]->isPlaying());
    // Stopping a source after its device has gone must do no harm.
    ch[0]->Stop();
    AudioMixer::Open();  // headless again: the silent mixer
    EXPECT_TRUE(AudioMixer::isSilent());
    // The source kept its clip through the close and reopen, so it plays without being set up
    // again.
    ch[0]->Play();
    EXPECT_TRUE(ch[0]->isPlaying());
}

}  // namespace

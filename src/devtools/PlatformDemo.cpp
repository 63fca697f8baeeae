/*
 * Builds a small isometric map whose driver component exercises the engine's music, advert and
 * movie services. Start plays the music, then follows a setting into one of two loops: each movie
 * end starts the movie again, and each advert close creates and loads a fresh advert. Both loops
 * continue from callbacks that first check a handle to the driver, so they stop once it is gone.
 */
#include "devtools/PlatformDemo.h"

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/MoviePlayer.h"
#include "engine/platform/RewardedAds.h"

using namespace engine;

namespace devtools {
namespace {

// Plays music, then shows an advert (again after each close) or the movie (again after each end).
class PlatformDemoDriver : public Component {
public:
    const char* TypeName() const override { return "PlatformDemoDriver"; }

    void Start() override {
        auto channels = AudioChannels::AddTo(gameObject());
        channels[AudioChannels::Background]->SetClip(AudioLibrary::Load("cityday"));
        channels[AudioChannels::Background]->Play();
        // Only the exact value "movie" picks the movie loop; an unset setting or any other text
        // leads to the advert.
        if (Settings::GetString("platformdemo", "advert") == "movie") {
            PlayMovie();
            return;
        }
        RewardedAds::Initialize("platformdemo-app");
        LoadAdvert();
    }

private:
    void PlayMovie() {
        Handle<Component> self(this);
        MoviePlayer::Play("guide_intro.mp4", [self, this] {
            Log::Info("platformdemo: movie finished");
            if (self) PlayMovie();
        });
    }

    void LoadAdvert() {
        ad_ = RewardedAd::Create("platformdemo-unit");
        // onLoaded is stored in the advert itself, so capturing the shared pointer would make the
        // advert own itself and never be freed.
        std::weak_ptr<RewardedAd> weak = ad_;
        Handle<Component> self(this);
        ad_->onLoaded = [weak] {
            Log::Info("platformdemo: advert loaded");
            if (auto ad = weak.lock()) ad->Show();
        };
        // A failed load or show is only logged; the next advert is requested from onClosed alone,
        // so the loop ends there.
        ad_->onFailedToLoad = [](const std::string& m) {
            Log::Info("platformdemo: advert failed to load: " + m);
        };
        ad_->onOpening = [] { Log::Info("platformdemo: advert opened"); };
        ad_->onFailedToShow = [](const std::string& m) {
            Log::Info("platformdemo: advert failed to show: " + m);
        };
        ad_->onEarnedReward = [](const AdReward& r) {
            Log::Info("platformdemo: reward " + std::to_string(r.amount) + " " + r.type);
        };
        ad_->onClosed = [self, this] {
            Log::Info("platformdemo: advert closed");
            if (self) LoadAdvert();
        };
        ad_->Load();
    }

    std::shared_ptr<RewardedAd> ad_;
};

void BuildPlatformDemo(Scene&) {
    Placeholders::AddRule("platformdemo_grass",
                          MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x6E8B4E)));
    Placeholders::AddRule("platformdemo_block",
                          MakeStyle(PlaceholderShape::Block, 360, 320, {0, 0, 0, 0}, {0.5f, 0.28f}));

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 7;
    cam->backgroundColor = Color::FromHex(0x24333A);

    GameObject* map = GameObject::Create("Map");
    auto* ground = map->AddComponent<SpriteBatchRenderer>();
    SpritePtr grass = Resources::LoadSprite("platformdemo_grass");
    const int n = 10;
    // A step in i moves 1.8 right and 0.9 up, a step in j 1.8 right and 0.9 down, matching the 2:1
    // tile. Tile (0,0) lands at (-18, 0), tile (9,9) at (14.4, 0).
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) ground->Add({grass, {(i + j - n) * 1.8f, (i - j) * 0.9f}});
    for (auto [i, j] : {std::pair{3, 3}, {6, 4}, {4, 7}}) {
        GameObject* b = GameObject::Create("Block", map);
        // Height also sets depth: block (4,7) gets y -3.6 and z about 47.38, block (6,4) y 0.9 and
        // z about 50.65, so the lower block is nearer to the camera at z -10.
        float y = (i - j) * 0.9f - 0.9f;
        b->SetLocalPosition({(i + j - n) * 1.8f, y, y * 0.7265425f + 50});
        b->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("platformdemo_block");
    }

    GameObject::Create("PlatformDemo")->AddComponent<PlatformDemoDriver>();
}

}  // namespace

void RegisterPlatformDemo() {
    SceneManager::Register("platformdemo", BuildPlatformDemo);
    Settings::Declare({"platformdemo"});
}

}  // namespace devtools

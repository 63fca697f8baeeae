#pragma once
// The city scene's main object: it holds the player record for the whole
// game, runs the game steps (spawning the map, tutorial, running) and the
// game states with their input modes, does the game's per-frame work (the
// clock, heroes, advert buffs, floating boxes, autosave), catches the city up
// when the game regains focus, turns screen points into map tiles, centres
// the camera on a tile, and shows rewarded adverts and pays their rewards.
//
//   GameMain::player->AddGoldCoin(100, false, false);
//   if (GameMain::Instance()->IsAdsReady()) GameMain::Instance()->ShowAds([] { ... }, 2);
//   engine::Vector2 tile = GameMain::MouseGridCoOrds(gesture);
//
// Buildings, the stage owner and the panels run their own per-frame work.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/PlayerData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/input/Gesture.h"
#include "engine/platform/RewardedAds.h"

class CameraManager;
class Structure;

class GameMain : public engine::Component {
public:
    const char* TypeName() const override { return "GameMain"; }

    // Game steps.
    static constexpr int32_t GAMESTEP_SPAWNMAPSTRUCTURES = 0;  // the save is read and the city rebuilt
    static constexpr int32_t GAMESTEP_GAMERUNNING = 1;
    static constexpr int32_t GAMESTEP_GUIDE = 2;  // the tutorial runs
    // Game states, each with its input mode.
    static constexpr int32_t GAMESTATE_NORMAL = 0;    // MapControl
    static constexpr int32_t GAMESTATE_EDIT = 1;      // BuildControl, holding the building placed or moved
    static constexpr int32_t GAMESTATE_EDITROAD = 2;  // RoadControl

    // A failed advert load is tried again after this long, doubling up to the longest.
    static constexpr double kAdsRetryFirstSeconds = 2;
    static constexpr double kAdsRetryLongestSeconds = 60;

    // The player record, made or read at login and held for the whole game.
    static std::unique_ptr<PlayerData>& player;
    // The main object of the city scene while it lives; null otherwise.
    static GameMain* Instance();

    CameraManager* cameraManager = nullptr;  // kept at the first frame
    int32_t goldCount = 0;                   // bank coins collected in this run (the bank keeps it)
    bool IsFirst = true;                     // the first focus report is ignored
    int32_t offlineNetTime = 0;              // whole seconds since the start when focus was lost
    int32_t autoSaveSeconds = 60;            // the autosave period
    float autoSaveTime = 0;                  // seconds since the last autosave
    int32_t localSaveCount = 0;              // autosaves since the last upload, 0 to 3

    // ---- adverts
    std::shared_ptr<engine::RewardedAd> rewardedAd;  // none while adverts are switched off
    std::function<void()> adsCallback;               // the action of the advert being shown
    int32_t adsType = 0;                             // the type of the advert last shown
    bool isAdsRewardedOk = false;                    // the reward was earned

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // ---- steps and states
    int32_t GameState() const { return gameState; }
    void GameState(int32_t state) { SetGameState(state, nullptr); }
    // Sets the state and attaches its input mode; state 1 holds the building (or none).
    void SetGameState(int32_t state, Structure* args);
    bool IsNormalState() const { return gameState == GAMESTATE_NORMAL; }
    bool IsEditState() const { return gameState == GAMESTATE_EDIT; }
    int32_t GameStep() const { return gameStep; }
    void SetGameStep(int32_t gamestep);
    void SetGameStep2Guide() { SetGameStep(GAMESTEP_GUIDE); }
    // Buildings skip their production and delivery while the map is being spawned.
    bool IsSpawnMapsStep() const { return gameStep == GAMESTEP_SPAWNMAPSTRUCTURES; }
    // The login, then the normal input mode.
    void InitWorld();

    // ---- map
    // The map tile under a screen point: the inverse of the tile projection,
    // each coordinate rounded half to even. Never negative: a point beyond the
    // map's origin gives the mirrored tile.
    static engine::Vector2 MouseGridCoOrds(engine::Vector2 position);
    static engine::Vector2 MouseGridCoOrds(const engine::Gesture& gesture);
    // The same for a point of the scene.
    static engine::Vector2 WorldGridCoOrds(engine::Vector3 world);
    // Whether the interface takes the point (gestures over it are dropped).
    static bool IsPointerOverUIObject(engine::Vector2 screenPosition);
    // Moves the city camera in 1 s onto the tile, then runs the action.
    void MoveMap2ScreenCenter(int32_t mapx, int32_t mapy, std::function<void()> action = {});
    // The same with both coordinates truncated toward zero.
    void MoveMap2ScreenCenter(engine::Vector2 newPos, std::function<void()> action = {});
    static void ExitApp();

    // ---- rewarded adverts
    // Starts the advert service and loads the first advert.
    void InitAds();
    // A new advert for the configured unit, with the service's callbacks, loading.
    void CreateAndLoadRewardedAd();
    // An advert exists and has loaded.
    bool IsAdsReady() const;
    // Shows the loaded advert: `_act` runs when the reward is earned, and once
    // the advert has closed RewardedAdClosed carries the type. Not loaded: the toast
    // "adsnotreadyhint", and nothing is kept.
    void ShowAds(std::function<void()> _act, int32_t _adsType);
    // The main object's part of an advert's reward, by type (RewardedAdClosed).
    void AdsCallback(int32_t _adsType);
    // Seconds until a failed load is tried again (the next failure's wait).
    double AdsRetrySeconds() const { return adsRetrySeconds; }

    // ---- time away
    // The seconds since focus was lost (at `sinceStart` whole seconds since the start) that the
    // game did not step: 0 when it ran on in the background, all of them when it was held.
    int32_t SecondsNotStepped(int32_t sinceStart) const;

private:
    void AutoSave();
    void LoadNextAdvert();
    void ScheduleAdvertRetry();
    static void Hint(const std::string& text);

    bool awayFromFocus = false;     // focus is lost
    double lostFocusAt = 0;         // real seconds since the start when it was
    double secondsSteppedAway = 0;  // real seconds of the frames run since
    int32_t gameStep = GAMESTEP_SPAWNMAPSTRUCTURES;
    int32_t gameState = GAMESTATE_NORMAL;
    bool listensToAds = false;
    double adsRetrySeconds = kAdsRetryFirstSeconds;
    engine::RoutineId adsRetry;
    static inline engine::Handle<GameMain> instance_;
};

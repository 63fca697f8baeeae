/*
 * Start logs in through the spawning step, then sets up adverts if they are switched on. Update
 * advances the clock in each step, heroes once spawning is over, and buffs, boxes and autosave
 * only while the game runs. A loss of focus records times that the return turns into catch-up
 * seconds for buildings and stages. An advert passes from loading through ShowAds to its close,
 * which broadcasts the type that AdsCallback pays, then the next one loads. The advert callbacks
 * and the retry share one stored action, one type and one retry routine.
 */
#include "core/GameMain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "army/CombatSceneManager.h"
#include "city/BuildControl.h"
#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/PiaoFuXiangZiManager.h"
#include "city/RoadControl.h"
#include "core/AnalyticsEvents.h"
#include "core/Debugger.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/LocalDataManager.h"
#include "core/MathTools.h"
#include "core/NetworkManager.h"
#include "core/PlayerDataHooks.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"
#include "panels/heroes/UI_pve_guaji.h"

using engine::Log;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using EventType = EventCenter::EventType;

namespace {

// Truncates, so 59.9 seconds gives 59. The focus code compares values from this same clock.
int32_t WholeSecondsSinceStart() { return static_cast<int32_t>(Time::realtimeSinceStartupAsDouble()); }

}  // namespace

// An object already being destroyed counts as absent, so callers must handle null during a scene's
// teardown too.
GameMain* GameMain::Instance() {
    GameMain* main = instance_.Get();
    return main && !main->IsDestroying() ? main : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void GameMain::Awake() {
    Time::SetTargetFrameRate(100);
    Time::SetRunInBackground(true);
    instance_ = this;
    autoSaveSeconds = MathTools::GetRandom(60, 90);
}

void GameMain::Start() {
    cameraManager = &CameraManager::Instance();
    cameraManager->Init();
    // Runs the login inside this call, before adverts are set up and before the focus report
    // below.
    SetGameStep(GAMESTEP_SPAWNMAPSTRUCTURES);
    if (GameConfig::ShowAds) {
        InitAds();
        EventCenter::AddListener(EventType::RewardedAdClosed, this, &GameMain::AdsCallback);
        listensToAds = true;
    }
    // The platform reports the focus once as the game starts, and that first
    // report is the one ignored; this engine reports changes only, so the main
    // object hears the start-up report from itself.
    OnApplicationFocus(engine::Application::isFocused());
}

void GameMain::OnDestroy() {
    // Nothing new is saved at shut-down: the last change or autosave stands (a change
    // still waiting for the end of its frame is written as the engine shuts down).
    if (listensToAds) EventCenter::RemoveListener(EventType::RewardedAdClosed, this, &GameMain::AdsCallback);
    // Cleared with the listener so that the flag keeps matching the registration made in Start.
    listensToAds = false;
    if (rewardedAd) rewardedAd->Destroy();
    // Clears the handle only when it still points here, so another main object that has registered
    // itself stays reachable.
    if (instance_.Get() == this) instance_ = nullptr;
}

void GameMain::Update() {
    // Refreshed before any early return, so the clock also moves while the map is being spawned.
    NetworkManager::realTime = WholeSecondsSinceStart();
    // Adds up unscaled frame time while focus is away. SecondsNotStepped later subtracts it, so
    // time the game already played in the background is not paid twice.
    if (awayFromFocus) secondsSteppedAway += Time::unscaledDeltaTime();
    if (gameStep == GAMESTEP_SPAWNMAPSTRUCTURES) return;
    PlayerData* p = player.get();
    // Heroes are updated in the tutorial as well as in the running step; what follows the next
    // step check waits for the running step.
    if (p)
        for (const auto& hero : p->herosData)
            if (hero) hero->update();
    if (gameStep != GAMESTEP_GAMERUNNING) return;
    if (p)
        for (ProduceBuff& buff : p->produceBuffs) buff.UpdataBuff();
    PiaoFuXiangZiManager::UpdatePiaoFuBoxTime();
    AutoSave();
}

void GameMain::AutoSave() {
    autoSaveTime += Time::deltaTime();
    // The fraction is dropped before comparing: with a period of 75, 74.9 seconds still waits and
    // 75.0 saves.
    if (static_cast<int32_t>(autoSaveTime) < autoSaveSeconds) return;
    autoSaveTime = 0;
    // This call only marks the save as due; the flush after it writes at once instead of at the
    // end of the frame.
    GameDataManager::SavePlayerData();
    GameDataManager::FlushSave();
    // Every fourth autosave also goes to the game server.
    if (localSaveCount == 3) {
        localSaveCount = 0;
        GameDataManager::SaveGameData_Net();
    } else {
        // The count goes 0, 1, 2, 3 over three local saves; the next one finds 3, uploads and
        // starts again from 0.
        ++localSaveCount;
    }
}

void GameMain::OnApplicationFocus(bool hasFocus) {
    // No new save, but one a change asked for this frame is written now: the
    // platform may end a game in the background without another frame.
    if (!hasFocus) GameDataManager::FlushSave();
    // Start's own call uses up this flag, so later reports go on to the code below.
    if (IsFirst) {
        IsFirst = false;
        return;
    }
    if (!hasFocus) {
        // The buildings note when the game went away.
        offlineNetTime = WholeSecondsSinceStart();
        // The flag, the precise time and the stepped seconds are set together, because
        // SecondsNotStepped reads all of them on return.
        awayFromFocus = true;
        lostFocusAt = Time::realtimeSinceStartupAsDouble();
        secondsSteppedAway = 0;
        int32_t now = PlayerDataHooks::GetCurrentTime();
        for (const auto& b : GameDataManager::buildings())
            if (b) b->LogoutTime = now;
        return;
    }
    autoSaveSeconds += 100;
    int32_t sinceStart = WholeSecondsSinceStart();
    // Time away counted once: only the seconds the game did not step meanwhile are
    // caught up (none while it ran on in the background, all while the platform held it).
    const int32_t catchUp = SecondsNotStepped(sinceStart);
    awayFromFocus = false;
    for (const auto& b : GameDataManager::buildings()) {
        if (!b) continue;
        b->LoginTime = NetworkManager::GameStartTime + sinceStart;
        // The building catches up from LoginTime - LogoutTime: the seconds it did not step.
        b->LogoutTime = b->LoginTime - catchUp;
        b->ComputeOfflineGain();
    }
    if (player)
        for (const auto& stage : player->mapcopylevels)
            if (stage) stage->CheckOfflineTime(catchUp);
    EventCenter::Broadcast<int32_t>(EventType::OnhookFinish, 0);
}

// Gives whole seconds from 0 up to the whole seconds away. Lost at 100.9, back at 160.1 with 20
// seconds stepped: 60 whole seconds away, 39.2 not stepped, result 39.
int32_t GameMain::SecondsNotStepped(int32_t sinceStart) const {
    if (!awayFromFocus) return 0;
    const int64_t wholeSecondsAway = static_cast<int64_t>(sinceStart) - offlineNetTime;
    // Nothing stepped (the platform held the game): every whole second away.
    if (secondsSteppedAway < 0.5) return static_cast<int32_t>(std::max<int64_t>(wholeSecondsAway, 0));
    // Else the real seconds away less those stepped: none when it ran on throughout.
    const double notStepped = Time::realtimeSinceStartupAsDouble() - lostFocusAt - secondsSteppedAway;
    // Rounding and frame timing could push the result just below 0 or above the time away, hence
    // both bounds. The clamp needs sinceStart to be no earlier than offlineNetTime.
    return static_cast<int32_t>(std::clamp<int64_t>(std::llround(notStepped), 0, wholeSecondsAway));
}

// ---------------------------------------------------------------- steps and states

void GameMain::SetGameState(int32_t state, Structure* args) {
    // Stored before the input mode attaches, so code run by the attach already reads the new
    // state. An unknown state is stored too, but leaves the input mode as it was.
    gameState = state;
    switch (state) {
        case GAMESTATE_NORMAL:
            MapControl::Instance().Attach();
            break;
        case GAMESTATE_EDIT:
            BuildControl::Instance().Attach(args);
            break;
        case GAMESTATE_EDITROAD:
            RoadControl::Instance().Attach();
            break;
        default:
            break;
    }
}

// Can call itself: a tutorial that is switched off, already done or without its panel moves
// straight on to the running step. The step is stored first, so whatever runs from here sees the
// new value.
void GameMain::SetGameStep(int32_t gamestep) {
    gameStep = gamestep;
    if (gamestep == GAMESTEP_SPAWNMAPSTRUCTURES) {
        // Asked for before InitWorld, which does the login within this same call.
        if (UIManager* ui = UIManager::Instance()) ui->ShowLoadingWindow(1, nullptr);
        InitWorld();
        return;
    }
    if (gamestep == GAMESTEP_GAMERUNNING)
        if (UIManager* ui = UIManager::Instance()) ui->ShowNoviceGiftOffer();
    if (gamestep != GAMESTEP_GUIDE) return;
    if (!GameConfig::OpenGuide || (player && player->isGuided != 0)) {
        SetGameStep(GAMESTEP_GAMERUNNING);
        return;
    }
    // The panel is opened before its instance is fetched, so a null instance afterwards means that
    // opening it failed.
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UIManager::GUIDE_UI);
    UI_Guide* guide = UI_Guide::Instance();
    if (!guide) {
        // Without its panel the game runs without the tutorial rather than wait for it.
        Log::Error("tutorial: the panel " + UIManager::GUIDE_UI +
                   " could not be made; the game runs without it");
        SetGameStep(GAMESTEP_GAMERUNNING);
        return;
    }
    guide->guideProgress = LocalDataManager::GetGuideProgress();
    // Saved progress resumes the tutorial; without any, a new record starting at id 1 is stored on
    // the panel before StartGuide runs.
    if (guide->guideProgress) {
        guide->RestartGuide();
        return;
    }
    GuideProgress progress;
    progress.currentGuideId = 1;
    guide->guideProgress = progress;
    AnalyticsEvents::TrackBeginGuide(0);
    guide->StartGuide(1);
}

void GameMain::InitWorld() {
    GameDataManager::Login();
    // Attaches the map input directly, without going through SetGameState, so gameState keeps its
    // value.
    MapControl::Instance().Attach();
}

// ---------------------------------------------------------------- map

Vector2 GameMain::MouseGridCoOrds(Vector2 position) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the answer is {0, 0}, the same value as the origin tile.
    if (!cam) return {0, 0};
    return WorldGridCoOrds(cam->ScreenToWorldPoint({position.x, position.y, 0}));
}

Vector2 GameMain::WorldGridCoOrds(Vector3 world) {
    Vector3 root = MapBuildingManager::Instance().MapPosition();
    float dx = root.x - world.x, dy = root.y - world.y;
    // Undoes dx = (i - j) * half width and dy = (i + j) * half height. An offset of 2 half widths
    // and 4 half heights gives i = (2 + 4) / 2 = 3 and j = (4 - 2) / 2 = 1.
    float i = std::fabs((dx / GameConfig::TileWidthHalf + dy / GameConfig::TileHeightHalf) * 0.5f);
    float j = std::fabs((dy / GameConfig::TileHeightHalf - dx / GameConfig::TileWidthHalf) * 0.5f);
    return {MathTools::RoundHalfToEven(i), MathTools::RoundHalfToEven(j)};
}

Vector2 GameMain::MouseGridCoOrds(const engine::Gesture& gesture) {
    return MouseGridCoOrds(gesture.position);
}

bool GameMain::IsPointerOverUIObject(Vector2 screenPosition) {
    return engine::ui::EventSystem::IsPointerOverUI(screenPosition);
}

void GameMain::MoveMap2ScreenCenter(int32_t mapx, int32_t mapy, std::function<void()> action) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    map.IsDragMap = true;  // buildings follow their visibility while the view moves
    CameraControl* control = CameraControl::Instance();
    engine::GameObject* camera = control ? control->mTransform.Get() : nullptr;
    // Shared by both paths below: the action runs while IsDragMap is still set, and the flag is
    // cleared after it.
    auto done = [action = std::move(action)] {
        if (action) action();
        MapBuildingManager::Instance().IsDragMap = false;
    };
    // The action still runs, at once and without a move, so a caller waiting for it is not left
    // hanging.
    if (!camera) {
        Log::Warning("MoveMap2ScreenCenter: no city camera");
        done();
        return;
    }
    Vector3 target = map.GetWorldPosByMapXY(mapx, mapy);
    // Replaces the tile's own z, so the camera ends at this depth whichever tile it moves to.
    target.z = -10;
    engine::Tweens::Move(camera, target, 1)->OnComplete(std::move(done));
}

void GameMain::MoveMap2ScreenCenter(Vector2 newPos, std::function<void()> action) {
    MoveMap2ScreenCenter(static_cast<int32_t>(std::trunc(newPos.x)),
                         static_cast<int32_t>(std::trunc(newPos.y)), std::move(action));
}

void GameMain::ExitApp() { engine::Application::Quit(0); }

// ---------------------------------------------------------------- rewarded adverts

void GameMain::InitAds() {
    // The desktop service has no application to pause while an advert shows.
    engine::RewardedAds::Initialize(GameConfig::AdsAppId);
    CreateAndLoadRewardedAd();
}

void GameMain::CreateAndLoadRewardedAd() {
    // Stops a waiting retry, so it cannot fire later and replace the advert created here.
    if (adsRetry) engine::Routines::Stop(adsRetry);
    adsRetry = {};
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = engine::RewardedAd::Create(GameConfig::AdsUnitId);
    // The callbacks hold a handle instead of a plain pointer, because the service may report after
    // this object is gone; Get then gives null and they do nothing.
    engine::Handle<GameMain> self(this);
    rewardedAd->onLoaded = [self] {
        GameMain* main = self.Get();
        if (!main) return;
        main->isAdsRewardedOk = false;
        // A successful load resets the wait, so the next failure starts again from 2 seconds.
        main->adsRetrySeconds = kAdsRetryFirstSeconds;
        Log::Info("HandleRewardedAdLoaded event received");
        EventCenter::Broadcast<int32_t>(EventType::RewardAdsLoaded, 1);
    };
    rewardedAd->onFailedToLoad = [self](const std::string& message) {
        GameMain* main = self.Get();
        if (!main) return;
        main->adsCallback = nullptr;
        Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
        main->ScheduleAdvertRetry();
    };
    rewardedAd->onOpening = [] { Log::Info("HandleRewardedAdOpening event received"); };
    rewardedAd->onFailedToShow = [self](const std::string& message) {
        GameMain* main = self.Get();
        if (!main) return;
        main->adsCallback = nullptr;
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    };
    rewardedAd->onEarnedReward = [self](const engine::AdReward& reward) {
        GameMain* main = self.Get();
        if (!main) return;
        main->isAdsRewardedOk = true;
        Log::Info("HandleRewardedAdRewarded event received for " + textformat::ToText(reward.amount) + " " +
                  reward.type);
        // The caller's action runs at once, while the advert may still be on screen.
        auto action = std::move(main->adsCallback);
        // Emptied before the action runs, so an action that asks for another advert does not have
        // its new callback wiped afterwards.
        main->adsCallback = nullptr;
        if (action) action();
    };
    rewardedAd->onClosed = [self] {
        GameMain* main = self.Get();
        if (!main) return;
        main->LoadNextAdvert();
        // An advert closed before its reward was earned broadcasts nothing. An earned one reaches
        // AdsCallback through the listener added in Start.
        if (main->isAdsRewardedOk) {
            main->isAdsRewardedOk = false;
            EventCenter::Broadcast<int32_t>(EventType::RewardedAdClosed, main->adsType);
        }
        Log::Info("HandleRewardedAdClosed event received");
    };
    // Loading starts only after the callbacks are set, so an early report is not missed.
    rewardedAd->Load();
}

void GameMain::LoadNextAdvert() {
    // The closed advert is done with; the next one loads at once.
    CreateAndLoadRewardedAd();
}

void GameMain::ScheduleAdvertRetry() {
    // A service that keeps failing is asked again less and less often, never in a busy loop.
    double wait = adsRetrySeconds;
    // The wait is taken before doubling, so failures in a row wait 2, 4, 8, 16, 32 and then 60
    // seconds each time.
    adsRetrySeconds = std::min(adsRetrySeconds * 2, kAdsRetryLongestSeconds);
    Log::Info("adverts: next load in " + textformat::ToText(wait) + " s");
    if (adsRetry) engine::Routines::Stop(adsRetry);
    engine::Handle<GameMain> self(this);
    adsRetry = engine::Routines::Start(this, [self, wait]() -> engine::Routine {
        co_await engine::WaitSecondsRealtime(wait);
        if (GameMain* main = self.Get()) {
            // Cleared first because CreateAndLoadRewardedAd stops whatever adsRetry names, which
            // would be this very routine.
            main->adsRetry = {};
            main->CreateAndLoadRewardedAd();
        }
    });
}

bool GameMain::IsAdsReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void GameMain::ShowAds(std::function<void()> _act, int32_t _adsType) {
    if (!IsAdsReady()) {
        PlayerDataHooks::ShowRemind(TextConstant::adsnotreadyhint().value_or(""));
        return;
    }
    adsType = _adsType;
    // The type and action are stored before Show, since the advert's callbacks read them. There is
    // one slot for each, so they belong to a single advert at a time.
    adsCallback = std::move(_act);
    rewardedAd->Show();
}

void GameMain::Hint(const std::string& text) {
    if (UI_hint_common* hint = UI_hint_common::Instance())
        hint->Show(text, {}, {}, {});
    else
        Log::Info("hint: " + text);
}

void GameMain::AdsCallback(int32_t _adsType) {
    Debugger::Log("广告回调类型：》》》》》》》》》》= " + std::to_string(_adsType),
                  Debugger::DebuggerColor::Blue);
    // The kind passed on is the quest counter's number, not the advert type: types 1 to 3 count as
    // 0, 999 as 1 and 99 as 2.
    auto watched = [](int32_t kind) {
        if (QuestionManager* quests = QuestionManager::Instance()) quests->AddWatchAdsCount(kind, 1);
    };
    switch (_adsType) {
        case 1:
        case 2:
        case 3: {
            if (player) player->StartProduceBuff(_adsType);
            auto text = _adsType == 1   ? TextConstant::adshint_producehint()
                        : _adsType == 2 ? TextConstant::adshint_factoryhint()
                                        : TextConstant::adshint_bushint();
            Hint(text.value_or(""));
            watched(0);
            break;
        }
        case 1000:
        case 1001:
        case 1002: {
            if (player) player->StartProduceBuff(_adsType);
            // The second, third or fourth build-menu tab: resources, factories, shops.
            auto tabs = TextConstant::buildmenu_tabLabels();
            // Skips the first tab: 1000 gives index 1, 1001 gives 2 and 1002 gives 3. A label list
            // too short for the index yields an empty name instead of a read past its end.
            size_t tab = static_cast<size_t>(_adsType - 1000 + 1);
            Hint(FormatText(TextConstant::adshint_opencartimebuff().value_or(""),
                            tab < tabs.size() ? tabs[tab] : std::string()));
            break;
        }
        case 99:
            Hint(TextConstant::adshint_itemspeeduphint().value_or(""));
            watched(2);
            break;
        case 999:
            Hint(TextConstant::adshint_creatingspeeduphint().value_or(""));
            watched(1);
            break;
        case 397:
            Hint(TextConstant::adshint_battlerewardhint().value_or(""));
            // The battle is looked up only now, after the advert has closed, so it may no longer
            // exist; then only a warning is logged.
            if (CombatSceneManager* battle = CombatSceneManager::Instance())
                battle->SucceedShowABSAction();
            else
                Log::Warning("advert 397: no battle to reward");
            break;
        case 398:
            Hint(TextConstant::adshint_recoverystrengthhint().value_or(""));
            if (CombatSceneManager* battle = CombatSceneManager::Instance())
                battle->RecoverHeroStrength();
            else
                Log::Warning("advert 398: no battle to reward");
            break;
        case 399:
            Hint(TextConstant::adshint_onhookspeeduphint().value_or(""));
            if (UI_pve_guaji* view = UI_pve_guaji::Instance())
                view->AbsAction();
            else
                Log::Warning("advert 399: no idle-battle view to reward");
            break;
        case 777:
            Hint(TextConstant::adshint_onhookspeeduphint().value_or(""));
            GameConfig::DoubleCoinsTime(GameConfig::doubleCoinsTime);
            break;
        default:
            // 1099 (the top bar pays) and -1 (the idle list pays) have no part here.
            break;
    }
}

/*
 * Directs one stage battle on screen while StageBattle holds the rules. Opening builds both
 * armies' position grids, loads the lines over several frames and then starts the first round.
 * From there a chain of timed callbacks runs each fight: pick the soldier type, move the cameras,
 * play buffs, attack, wait for the figures to report, apply the result and ask the rules what
 * follows. The flag RoundEndWait makes the first end report of a fight count and later ones drop
 * out. Delayed callbacks hold a Handle to the view and do nothing once it is gone.
 */
#include "army/CombatSceneManager.h"

#include <algorithm>
#include <string>

#include "army/HeroData.h"
#include "army/battle/ArmyClazz.h"
#include "army/combat/CombatArt.h"
#include "army/combat/InstanceManager.h"
#include "army/combat/MyCameraControl.h"
#include "army/combat/SoliderScr.h"
#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/LocalizationManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/heroes/UI_pve_tuitu.h"

using namespace engine;

namespace {

// Lines per side. A line's index is also its soldier type, so the loops over kLines visit each
// type once.
constexpr int32_t kLines = 4;
// These are positions in the army lists, and kTypes in ShowResulsUI follows the same order; change
// one and the others must follow.
constexpr int32_t kInfantry = 0, kArcher = 1, kGunner = 2, kCavalry = 3;

// A missing text becomes an empty string, so formatting and labels need no check of their own.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

// ------------------------------------------------------------------ the view

CombatSceneManager* CombatSceneManager::CreateView(const ScreenParts& parts) {
    const int combat = GameConfig::Layer_Combat;
    // Stands before any component is added: Awake hides the three interface parts, which are
    // assigned only after AddComponent, so Awake must not run ahead of those assignments.
    AwakeBatch batch;
    GameObject* root = GameObject::Create("CombatScene");
    root->SetLayer(combat);
    auto* director = root->AddComponent<CombatSceneManager>();
    director->RoundTip = parts.RoundTip;
    director->ResultUI = parts.ResultUI;
    director->ScreenTwinkleUI = parts.ScreenTwinkleUI;

    // Makes a child of the root on the combat layer. The layer matters because the cameras below
    // draw no other one.
    auto node = [&](const char* name, Vector3 at) {
        GameObject* o = GameObject::Create(name, root);
        o->SetLayer(combat);
        o->SetLocalPosition(at);
        return o;
    };
    director->selfOrgPos = node("selfOrgPos", CombatArt::kSelfOrigin);
    director->enemyOrgPos = node("enemyOrgPos", CombatArt::kEnemyOrigin);
    director->MapParent = node("MapParent", {0, 0, 0});

    // The floor of 2 keeps the half-width targets of the side cameras at 1 pixel or more: a width
    // of 1 becomes 2, and 2 / 2 = 1.
    const int w = std::max(2, Screen::width()), h = std::max(2, Screen::height());
    // Builds one camera rig: a parent that carries the collider, body and control, with the hit
    // object and the camera beneath it. The camera draws into its own texture, which the given
    // picture shows in the interface.
    auto rig = [&](const char* name, MyCameraControl::CameraType type, const Handle<ui::RawImage>& picture,
                   int width) {
        GameObject* o = node(name, {0, CombatArt::kCameraY, CombatArt::kCameraZ});
        GameObject* hit = GameObject::Create("CameraHit", o);  // child 0
        hit->SetLayer(combat);
        hit->AddComponent<CameraHitScr>();
        GameObject* camObj = GameObject::Create("Camera", o);
        camObj->SetLayer(combat);
        auto* cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = CombatArt::kCameraSize;
        // One bit per layer: layer 5, for instance, would give the mask 32. Objects left on
        // another layer stay invisible to the battle cameras.
        cam->cullingMask = 1u << combat;
        cam->backgroundColor = CombatArt::kSkyColor;
        cam->depth = -10;
        cam->targetTexture = Texture::CreateRenderTarget(width, h);
        if (ui::RawImage* image = picture.Get()) image->texture = cam->targetTexture;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        // The orthographic size is half the visible height, so the box covers just what the camera
        // sees. With size 5 and a 960 x 640 target it is 10 high and 10 * 960 / 640 = 15 wide.
        const float halfHeight = CombatArt::kCameraSize;
        box->size = {2 * halfHeight * static_cast<float>(width) / static_cast<float>(h), 2 * halfHeight};
        auto* body = o->AddComponent<Rigidbody2D>();
        body->isKinematic = true;
        auto* control = o->AddComponent<MyCameraControl>();
        control->cameraType = type;
        control->MyCamera = cam;
        control->image = picture;
        return control;
    };
    // The two side cameras share the screen, own army left and enemy right, at half the width
    // each; the center camera takes the full width. CameraSate switches between the two
    // arrangements.
    director->cameraLeft = rig("cameraLeft", MyCameraControl::CameraType::LeftCamera, parts.leftImage, w / 2);
    director->cameraRight =
        rig("cameraRight", MyCameraControl::CameraType::RightCamera, parts.rightImage, w / 2);
    director->cameraCenter =
        rig("cameraCenter", MyCameraControl::CameraType::CenterCamera, parts.centerImage, w);
    return director;
}

void CombatSceneManager::Awake() {
    // A view that is already registered stays the instance; this one registers itself only when
    // there is none.
    if (!Instance()) instance_ = this;
    if (GameObject* o = ResultUI.Get()) o->SetActive(false);
    if (ui::Text* t = RoundTip.Get()) t->gameObject()->SetActive(false);
    if (GameObject* o = ScreenTwinkleUI.Get()) o->SetActive(false);
    WriteRoundText(1);
}

// closed_ keeps the cleanup from running a second time after an explicit CloseBatScene, and a view
// that never got a battle has nothing to return.
void CombatSceneManager::OnDestroy() {
    // Whatever is still out goes back: the next battle's view starts from nothing.
    if (!closed_ && battle) CloseBatScene();
}

// Reports progress to the log and to onStep. A normal battle gives open, start, then round, fight,
// ready, attack, animate and end as often as needed, and at last finish and close. A fight with
// nobody in it goes from fight straight to end.
void CombatSceneManager::Step(const std::string& step) {
    // The level is asked first so that the text is not put together when debug output is off.
    if (Log::IsEnabled(LogLevel::Debug)) Log::Debug("battle: " + step);
    if (onStep) onStep(step);
}

// Takes the round counted from 1 and writes it with the limit: round 2 of 5 would read "2/5"
// inside the localized text. Without a battle screen nothing is written.
void CombatSceneManager::WriteRoundText(int32_t round) const {
    UI_pve_tuitu* screen = UI_pve_tuitu::Instance();
    ui::Text* text = screen ? screen->TxtRound.Get() : nullptr;
    if (!text) return;
    text->SetText(FormatText(Key(TextConstant::combatroundtext()),
                             std::to_string(round) + "/" + std::to_string(Max_Round)));
}

// Precondition for both accessors: battle exists and type lies in 0 to 3. Neither is checked here,
// so callbacks that bring an index from outside must check it first.
ArmyClazz& CombatSceneManager::SelfLine(int32_t type) const { return *battle->SelfArmyDataList()[type]; }
ArmyClazz& CombatSceneManager::EnemyLine(int32_t type) const { return *battle->EnemyArmyDataList()[type]; }

// Works out the standing place for each cell of one side. The sides mirror each other along x: own
// columns run toward smaller x, enemy columns toward larger x.
ArmyPosGrid CombatSceneManager::InitArmyposInfo(bool isEnemy, Vector3 orgPos) {
    ArmyPosGrid grid{};
    for (int32_t row = 0; row < Max_Row; ++row)
        for (int32_t c = 0; c < Max_Line; ++c) {
            // With an origin at x = 4, enemy column 2 lands on 6; with an origin at -4, own column
            // 2 lands on -6. The row offset is added afterwards and is the same for both sides.
            float x = orgPos.x + (isEnemy ? 1.0f : -1.0f) * static_cast<float>(c);
            grid[row][c] = Vector3(x + kGridRowX[row], orgPos.y + kGridRowY[row], orgPos.z + kGridRowZ[row]);
        }
    return grid;
}

// ------------------------------------------------------------------ opening

bool CombatSceneManager::InitBatScene(const ArmyMap& selfArmy, const ArmyMap& enemyArmy,
                                      const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                                      const std::shared_ptr<LocalRoleInfo>& bossArmy) {
    // This overload takes the stage and the chosen heroes from the open battle screen, so it fails
    // when there is no screen or the screen has no stage.
    UI_pve_tuitu* screen = UI_pve_tuitu::Instance();
    if (!screen || !screen->PlayerLevelTemplate) {
        Log::Error("battle: no battle screen with a stage; the battle does not open");
        return false;
    }
    // Empty hero places are skipped, so the id list can be shorter than the screen's list.
    std::vector<int32_t> heroIds;
    for (const auto& hero : screen->PlayerHeroList)
        if (hero) heroIds.push_back(hero->instanceId);
    return InitBatScene(selfArmy, enemyArmy, heroArmy, bossArmy, *screen->PlayerLevelTemplate, heroIds);
}

// Opens a battle without the battle screen: both armies are built here from the player's data and
// the stage, then handed to the same opening as usual.
bool CombatSceneManager::OpenFromSave(const MapcopyLevelTemplate& stage, const std::vector<int32_t>& heroIds,
                                      const std::map<int32_t, int32_t>& soldiers) {
    if (!GameMain::player) return false;
    PlayerData& player = *GameMain::player;
    std::vector<std::shared_ptr<HeroData>> heroes;
    // An id the player does not own adds no hero here, though heroIds itself is passed on
    // unchanged.
    for (int32_t id : heroIds)
        if (auto hero = player.GetHero(id)) heroes.push_back(hero);
    ArmyMap own =
        BattleRecords::InitArmyLocalData(EnumValue(GameConfig::RoleType::Soldier), stage, player, soldiers);
    ArmyMap enemy =
        BattleRecords::InitArmyLocalData(EnumValue(GameConfig::RoleType::Monster), stage, player, {});
    return InitBatScene(own, enemy, BattleRecords::InitHeroLocalData(heroes),
                        BattleRecords::InitBossLocalData(stage), stage, heroIds);
}

// The opening that the other two end in. It returns true once loading has begun, not when the
// battle has started; the start comes later through ScenceStar.
bool CombatSceneManager::InitBatScene(const ArmyMap& selfArmy, const ArmyMap& enemyArmy,
                                      const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                                      const std::shared_ptr<LocalRoleInfo>& bossArmy,
                                      const MapcopyLevelTemplate& stage, std::vector<int32_t> heroIds) {
    // A view serves one battle. CloseBatScene leaves battle set, so a closed view is refused here
    // as well.
    if (battle || !GameMain::player) {
        Log::Error(battle ? "battle: this view has fought its battle; a battle needs a new view"
                          : "battle: no player; the battle does not open");
        return false;
    }
    gameObject()->SetActive(true);
    IsDoUpdate = false;
    battle = std::make_unique<StageBattle>(*GameMain::player);
    battle->fixedSeed = StageBattle::SeedSetting();
    // When the rules refuse the armies, battle is dropped again; otherwise the check above would
    // turn down the next attempt on this view.
    if (!battle->InitBatScene(selfArmy, enemyArmy, heroArmy, bossArmy, stage, std::move(heroIds))) {
        battle.reset();
        return false;
    }
    Step("open");
    // The loading window may call back after the view is destroyed; the handle then gives null and
    // nothing starts.
    Handle<CombatSceneManager> self(this);
    if (UIManager* ui = UIManager::Instance()) {
        // Set before LoadArmy is started, because that routine reads it at its end to decide
        // whether it must start the battle itself or leave that to the window.
        waitsForLoadingWindow_ = true;
        ui->ShowLoadingWindow(static_cast<float>(kLoadingSteps), [self] {
            if (CombatSceneManager* me = self.Get()) me->ScenceStar();
        });
    }
    // When an origin node is gone, the fixed position it was created with serves instead.
    const Vector3 self0 = selfOrgPos.Get() ? selfOrgPos.Get()->position() : CombatArt::kSelfOrigin;
    const Vector3 enemy0 = enemyOrgPos.Get() ? enemyOrgPos.Get()->position() : CombatArt::kEnemyOrigin;
    // Both grids must be filled before LoadArmy starts, since it places the figures from them.
    myArrayPos = InitArmyposInfo(false, self0);
    enemyArrayPos = InitArmyposInfo(true, enemy0);
    Routines::Start(this, LoadArmy());
    UpdatetAllFightPower();
    return true;
}

void CombatSceneManager::LoadingStep() {
    if (UIManager* ui = UIManager::Instance()) ui->UpdateLoadingWindow();
}

// Places one line per frame, own army first, then loads the ground. It reports nine loading steps:
// four lines for each side and one for the ground.
Routine CombatSceneManager::LoadArmy() {
    int32_t c = 0;
    for (int32_t i = 0; i < kLines; ++i) {
        // c passes from line to line: what one call returns is where the next begins, so the order
        // of the types decides how the army stands. The enemy starts again from 0.
        c = SelfLine(i).ArrangeSolider(myArrayPos, c);
        LoadingStep();
        // Giving up the rest of the frame spreads the work, so the loading window can redraw
        // between lines.
        co_await WaitFrames(1);
    }
    c = 0;
    for (int32_t i = 0; i < kLines; ++i) {
        c = EnemyLine(i).ArrangeSolider(enemyArrayPos, c);
        LoadingStep();
        co_await WaitFrames(1);
    }
    LoadMapDate();
    // Without the interface (tests, benchmarks) the battle starts when the loading is done.
    if (!waitsForLoadingWindow_) ScenceStar();
}

// Loads the ground and the sky color for the stage's chapter; without a stage, chapter 1 stands
// in.
void CombatSceneManager::LoadMapDate() {
    const MapcopyLevelTemplate* stage = battle->PlayerLevelTemplate();
    const std::string name = CombatArt::GroundName(stage ? stage->ChapterNumber : 1);
    GameObject* ground =
        Templates::Instantiate(GameConfig::ResoucePath + GameConfig::UIPath + name, MapParent.Get());
    // Done before the ground is checked, so the cameras have the chapter's color even when the
    // ground itself could not be loaded.
    for (auto* rig : {cameraLeft.Get(), cameraRight.Get(), cameraCenter.Get()})
        if (rig && rig->MyCamera.Get())
            rig->MyCamera.Get()->backgroundColor = CombatArt::GroundColor(stage ? stage->ChapterNumber : 1);
    if (ground) {
        ground->SetLocalPosition({0, 0, 0});
        // The cameras draw the combat layer alone; on its old layer the ground could stay unseen.
        ground->SetLayer(GameConfig::Layer_Combat, true);
    } else {
        // The battle is fought on bare ground rather than never starting.
        Log::Error("battle: no battle ground \"" + name + "\"; the battle is fought without one");
    }
    // Counted for a missing ground too, or the loading window would come up one step short.
    LoadingStep();
}

// ------------------------------------------------------------------ rounds and fights

void CombatSceneManager::ScenceStar() {
    // Starts the battle once. A second call, or one before the battle exists, does nothing.
    if (!battle || battle->IsStarted()) return;
    if (UI_pve_tuitu* screen = UI_pve_tuitu::Instance()) screen->InitAllSoliderHp();
    battle->ScenceStar();  // passives, cooldowns, the tally emptied, fight 0
    UpdateBuffUI();
    // No fight has been chosen yet, so -1 clears the fight marks.
    UpdateFightArmyUI(-1);
    // Figures come from the pool: a later battle makes only what the earlier ones did not.
    if (const InstanceManager* figures = InstanceManager::Instance())
        Log::Info("battle: the lines stand; soldier figures made so far: " + figures->FiguresListed());
    Step("start");
    StartCenterCamera();
    // From here on Update drives the lines; during loading they are left alone.
    IsDoUpdate = true;
}

void CombatSceneManager::UpdateBuffUI() {
    for (int32_t i = 0; i < kLines; ++i) {
        SelfLine(i).UpdateBuffByArmyUI();
        EnemyLine(i).UpdateBuffByArmyUI();
    }
}

// Marks the sides of the given soldier type that can fight. A negative index clears the marks and
// never reaches the line accessors, which would read outside the lists.
void CombatSceneManager::UpdateFightArmyUI(int32_t indx) {
    UI_pve_tuitu* screen = UI_pve_tuitu::Instance();
    if (!screen) return;
    if (indx < 0) {
        screen->SetFightMarkUIState(-1, false, false);
        return;
    }
    screen->SetFightMarkUIState(indx, SelfLine(indx).IsCanFight(), EnemyLine(indx).IsCanFight());
}

// Shows the battlefield from leftLimit to rightLimit and begins round one when the preview is
// over. With no center camera the round begins at once, so the battle does not hang on a missing
// picture.
void CombatSceneManager::StartCenterCamera() {
    MyCameraControl* center = cameraCenter.Get();
    CameraSate(true);
    Handle<CombatSceneManager> self(this);
    auto begin = [self] {
        if (CombatSceneManager* me = self.Get()) me->OnRoundStart(0);
    };
    if (!center) {
        begin();
        return;
    }
    center->SetHitColliderState(false);
    center->Preview(leftLimit, rightLimit, begin);
}

// roundIndex counts from 0 and the texts from 1: index 2 shows round 3. The first fight of the
// round waits until the round tip has been shown for kRoundTipSeconds.
void CombatSceneManager::OnRoundStart(int32_t roundIndex) {
    const int32_t round = roundIndex + 1;
    WriteRoundText(round);
    if (ui::Text* tip = RoundTip.Get()) {
        tip->SetText(FormatText(Key(TextConstant::combatroundtext()), std::to_string(round)));
        tip->gameObject()->SetActive(true);
    }
    SetAllCameraDelfaulPos(true);
    Step("round");
    Handle<CombatSceneManager> self(this);
    After(kRoundTipSeconds, [self] {
        CombatSceneManager* me = self.Get();
        if (!me) return;
        if (ui::Text* tip = me->RoundTip.Get()) tip->gameObject()->SetActive(false);
        me->FightSolider();
    });
}

// Asks the rules for the next fight and sends the cameras there. An empty fight is ended on the
// spot; FightEnd may call back into this method, and that goes on until a fight has somebody in
// it, the round changes or the battle finishes.
void CombatSceneManager::FightSolider() {
    StageBattle::Fight fight = battle->FightSolider();
    SetAllCameraDelfaulPos(true);
    Step("fight");
    if (fight.Empty()) {
        FightEnd();
        return;
    }
    MoveCameraToReady(SelfLine(fight.soldierType), EnemyLine(fight.soldierType));
    if (UI_pve_tuitu* screen = UI_pve_tuitu::Instance())
        screen->SetFightMarkUIState(fight.soldierType, fight.selfCanFight, fight.enemyCanFight);
}

// Brings the fighting lines into view and, after a short pause, leads on to AttackAnimation. The
// ready step must run exactly once, whichever cameras exist.
void CombatSceneManager::MoveCameraToReady(ArmyClazz& selfAc, ArmyClazz& enemyAc) {
    Handle<CombatSceneManager> self(this);
    auto ready = [self] {
        CombatSceneManager* me = self.Get();
        if (!me) return;
        me->Step("ready");
        me->After(kReadySeconds, [self] {
            if (CombatSceneManager* m = self.Get()) m->AttackAnimation();
        });
    };
    const bool own = selfAc.IsCanFight(), enemy = enemyAc.IsCanFight();
    MyCameraControl* left = cameraLeft.Get();
    MyCameraControl* right = cameraRight.Get();
    MyCameraControl* center = cameraCenter.Get();
    if (own && enemy) {
        CameraSate(false);
        // Only the right camera carries the ready callback. Given to both, it would fire twice and
        // start the same attack two times.
        if (left) left->SetPosXLerp(selfAc.GetCameraPos().x, nullptr);
        if (right)
            right->SetPosXLerp(enemyAc.GetCameraPos().x, ready);
        else
            ready();
        return;
    }
    // With one side able to fight, the center camera alone shows it at full width.
    CameraSate(true);
    const float x = (own ? selfAc : enemyAc).GetCameraPos().x;
    if (center)
        center->SetPosXLerp(x, ready);
    else
        ready();
}

// Plays the buffs of this round first and holds the attack back for kBuffSeconds only if one was
// really shown.
void CombatSceneManager::AttackAnimation() {
    Step("attack");
    if (AddBuffEffect()) {
        Handle<CombatSceneManager> self(this);
        After(kBuffSeconds, [self] {
            if (CombatSceneManager* me = self.Get()) me->DoAnimation();
        });
        return;
    }
    DoAnimation();
}

bool CombatSceneManager::AddBuffEffect() {
    const int32_t type = battle->CurrFightSoliderType();
    const int32_t round = battle->CurrFigfhtRound();
    // Both calls are made before the results are joined. Written as one || expression, an own
    // effect would keep the enemy's from playing.
    bool own = SelfLine(type).PlayBuffEffect(round);
    bool enemy = EnemyLine(type).PlayBuffEffect(round);
    return own || enemy;
}

// Sets the figures in motion, lets the rules calculate the fight and arms the watch for a missing
// end. Archers and gunners shoot from where they are; infantry and cavalry go to the enemy.
void CombatSceneManager::DoAnimation() {
    const int32_t type = battle->CurrFightSoliderType();
    Step("animate");
    if (type == kArcher || type == kGunner) {
        SetAllSoliderState(SoliderState::Wait);
        RemoteAttack();
    } else {
        SetAllSoliderState(type == kInfantry ? SoliderState::Stand : SoliderState::Wait);
        CloseCombat();
    }
    // Runs once for each fight that is shown; an empty one goes from FightSolider to FightEnd
    // without coming here.
    battle->CombatCalculate();
    // A fight that never reports its end is ended after a while, rather than hanging the battle.
    Handle<CombatSceneManager> self(this);
    // Remembered so that a watch left from an earlier fight does nothing: if fight 3 armed it and
    // fight 4 is running, the indexes differ. It also stands back when RoundEndWait says the end
    // is already on its way.
    const int32_t fightIndex = battle->CurrFigfhtIndex();
    noEndWatch_ = Routines::Start(
        this, ITimeAction(kNoEndSeconds, [self, fightIndex] {
            CombatSceneManager* me = self.Get();
            if (!me || !me->battle || me->battle->CurrFigfhtIndex() != fightIndex || me->RoundEndWait) return;
            Log::Warning("battle: fight " + std::to_string(fightIndex) + " reported no end after " +
                         std::to_string(static_cast<int>(kNoEndSeconds)) + " s; it ends now");
            // Set before the remaining deaths are settled, so that a report arriving during that
            // work cannot end the fight a second time.
            me->RoundEndWait = true;
            me->UpdateSoliderIns();
            me->FightEnd();
        }));
}

// Ranged attack of the current type. The first argument, a target x in close combat, is simply 0
// here; the second tells the line whether it attacks alone under the center camera.
void CombatSceneManager::RemoteAttack() {
    const int32_t type = battle->CurrFightSoliderType();
    ArmyClazz& own = SelfLine(type);
    ArmyClazz& enemy = EnemyLine(type);
    const bool a = own.IsCanFight(), b = enemy.IsCanFight();
    if (a && b) {
        CameraSate(false);
        own.PlayActionAttack(0, false);
        enemy.PlayActionAttack(0, false);
        return;
    }
    CameraSate(true);
    (a ? own : enemy).PlayActionAttack(0, true);
}

// Chooses the x the attackers run to. It depends on the type and on whether the opposing line of
// that type can still fight.
void CombatSceneManager::CloseCombat() {
    const int32_t type = battle->CurrFightSoliderType();
    ArmyClazz& own = SelfLine(type);
    ArmyClazz& enemy = EnemyLine(type);
    const bool a = own.IsCanFight(), b = enemy.IsCanFight();
    MyCameraControl* left = cameraLeft.Get();
    MyCameraControl* right = cameraRight.Get();
    MyCameraControl* center = cameraCenter.Get();
    // A missing camera counts as zero width, so the riders then stop right at the limit.
    auto half = [](MyCameraControl* rig) { return rig ? rig->cameraHalfWidth : 0.0f; };
    if (a && b) {
        CameraSate(false);
        float ownX, enemyX;
        // Cavalry rides through and out of the picture on the far side. With limits -10 and 10 and
        // a half width of 4, own riders go to 14 and enemy riders to -14.
        if (type == kCavalry) {
            ownX = rightLimit + half(right);
            enemyX = leftLimit - half(left);
        } else {
            // Infantry meets halfway: lines at -3 and 5 both run to 1.
            ownX = enemyX = (own.GetCameraPos().x + enemy.GetCameraPos().x) / 2;
        }
        own.PlayActionAttack(ownX, false);
        enemy.PlayActionAttack(enemyX, false);
        return;
    }
    CameraSate(true);
    // One side attacks alone. Its own kind is gone on the other side, so infantry heads for the
    // first opposing line that can still fight, while cavalry rides across the field as before.
    if (b) {
        float x =
            type == kCavalry ? leftLimit - half(center) : GetFightPos(battle->SelfArmyDataList(), false);
        enemy.PlayActionAttack(x, true);
    } else {
        float x =
            type == kCavalry ? rightLimit + half(center) : GetFightPos(battle->EnemyArmyDataList(), true);
        own.PlayActionAttack(x, true);
    }
}

// Takes the first line in list order that can fight and stops half a unit before it, on the
// attacker's side. An enemy line at x = 4 gives 3.5, an own line at -4 gives -3.5. When no line is
// left it logs an error and returns 0.
float CombatSceneManager::GetFightPos(ArmyList& LisClass, bool isEnemy) {
    for (auto& line : LisClass)
        if (line->IsCanFight()) return line->GetCameraPos().x + (isEnemy ? -0.5f : 0.5f);
    Log::Error("出现错误  目标无可作战单位，但是战斗未结束！");
    return 0;
}

// ------------------------------------------------------------------ the figures report

void CombatSceneManager::RemoteAttackFinishCallBack() {
    // Several figures may report the same end; the first one passes and sets RoundEndWait, the
    // rest return here until FightEnd clears it.
    if (RoundEndWait || !battle || battle->IsFinished()) return;
    RoundEndWait = true;
    // The remaining deaths are settled in one go, before the pause, so the fallen can be seen
    // before the next fight begins.
    UpdateSoliderIns();
    Handle<CombatSceneManager> self(this);
    After(kRemoteEndSeconds, [self] {
        if (CombatSceneManager* me = self.Get()) me->FightEnd();
    });
}

void CombatSceneManager::RiderFinishCallBack() {
    if (RoundEndWait || !battle || battle->IsFinished()) return;
    UpdateSoliderIns();
    // false leaves the cameras at their present x; shaking is stopped and they return to their
    // default state without a jump.
    SetAllCameraDelfaulPos(false);
    RoundEndWait = true;
    Handle<CombatSceneManager> self(this);
    After(kRiderEndSeconds, [self] {
        if (CombatSceneManager* me = self.Get()) me->FightEnd();
    });
}

// Handles one blow of the infantry. A report settles at most one death, so three open deaths need
// three reports. The fight ends with a report that finds none open once footmanmFightLimitTime has
// passed.
void CombatSceneManager::OnFootManAttackCallBack(FormationCell standPosIdx) {
    if (RoundEndWait || !battle || battle->IsFinished()) return;
    // Starts the clock that Update advances; time before the first blow, such as the run toward
    // the enemy, is not counted.
    footmanmFightEndBool = true;
    // The search goes by type and takes the own line before the enemy's; the first line with an
    // open death gets it at the reported cell.
    for (int32_t i = 0; i < kLines; ++i)
        for (ArmyClazz* line : {&SelfLine(i), &EnemyLine(i)})
            if (line->CheckHasDeath()) {
                line->SoliderInsDeath(standPosIdx);
                return;
            }
    if (footmanmFightTime >= footmanmFightLimitTime) SoliderDeathCallBack();
}

// Ends an infantry fight, but not while any line still has a death to show.
void CombatSceneManager::SoliderDeathCallBack() {
    if (RoundEndWait || AnyDeathPending()) return;
    RoundEndWait = true;
    SetAllCameraDelfaulPos(false);
    // Clock and flag go back together, so the next infantry fight again counts from its own first
    // blow.
    footmanmFightTime = 0;
    footmanmFightEndBool = false;
    SetAllSoliderState(SoliderState::Wait);
    Handle<CombatSceneManager> self(this);
    After(kFootEndSeconds, [self] {
        if (CombatSceneManager* me = self.Get()) me->FightEnd();
    });
}

// Looks at all lines of both sides, since an attack can strike a line of another type. Without a
// battle nothing is pending.
bool CombatSceneManager::AnyDeathPending() const {
    if (!battle) return false;
    for (int32_t i = 0; i < kLines; ++i)
        if (SelfLine(i).CheckHasDeath() || EnemyLine(i).CheckHasDeath()) return true;
    return false;
}

void CombatSceneManager::RiderAttackCallBack(int32_t TargerTypeIdx, FormationCell standPosIdx,
                                             bool TargetisEnemy) {
    // The index comes with the figure's report, so it is checked before the accessors use it: -1
    // or 4 is ignored. A hit settles a death in the struck line if one is open, and does not end
    // the fight; RiderFinishCallBack does that.
    if (!battle || TargerTypeIdx < 0 || TargerTypeIdx >= kLines) return;
    ArmyClazz& line = TargetisEnemy ? EnemyLine(TargerTypeIdx) : SelfLine(TargerTypeIdx);
    if (line.CheckHasDeath()) line.SoliderInsDeath(standPosIdx);
}

// Settles what the single blows left over, on both sides and for all types, and puts out the hero
// head effects.
void CombatSceneManager::UpdateSoliderIns() {
    if (!battle) return;
    for (int32_t i = 0; i < kLines; ++i)
        for (ArmyClazz* line : {&SelfLine(i), &EnemyLine(i)}) {
            line->SetSoliderInsDeath();
            line->CloseHeroHeadEffect();
        }
}

// ------------------------------------------------------------------ a fight's end

void CombatSceneManager::FightEnd() {
    // The point where all ways of ending a fight meet. It resets the state of the fight, shows the
    // result and then follows the rules' answer to the next fight, the next round or the end.
    if (!battle || battle->IsFinished()) return;
    // Opened again before anything else starts, or the end reports of the next fight would be
    // dropped and only the watch could end it.
    RoundEndWait = false;
    Routines::Stop(noEndWatch_);
    footmanmFightTime = 0;
    footmanmFightEndBool = false;
    // Shown before the rules move on below, so the display still belongs to the fight just ended.
    UpdateFightResult();
    Step("end");
    switch (battle->FightEnd()) {
        case StageBattle::Step::NextFight:
            FightSolider();
            break;
        case StageBattle::Step::NextRound:
            UpdateBuffUI();
            // The rules count rounds from 1 and OnRoundStart from 0: round 2 is passed as 1 and
            // shown as 2 again.
            OnRoundStart(battle->CurrFigfhtRound() - 1);
            break;
        case StageBattle::Step::Finished:
            UpdatetAllFightPower();
            OnFightFinish(battle->IsVictory());
            break;
    }
}

// The lines take over their new counts first; the screen, the fight power and the new arrangement
// are refreshed after that, in this order.
void CombatSceneManager::UpdateFightResult() {
    for (int32_t i = 0; i < kLines; ++i) {
        SelfLine(i).ChangeArmyCount();
        EnemyLine(i).ChangeArmyCount();
    }
    if (UI_pve_tuitu* screen = UI_pve_tuitu::Instance()) screen->UpdateWindow();
    UpdatetAllFightPower();
    UpdateArrangeSolider();
}

// Hands the column from line to line as LoadArmy does, counting each side from 0, so that both
// work with the same grids.
void CombatSceneManager::UpdateArrangeSolider() {
    int32_t c = 0;
    for (int32_t i = 0; i < kLines; ++i) c = SelfLine(i).UpdateArrangeSolider(myArrayPos, c);
    c = 0;
    for (int32_t i = 0; i < kLines; ++i) c = EnemyLine(i).UpdateArrangeSolider(enemyArrayPos, c);
}

// The rules recalculate both powers before the screen reads them.
void CombatSceneManager::UpdatetAllFightPower() {
    if (!battle) return;
    battle->UpdatetAllFightPower();
    if (UI_pve_tuitu* screen = UI_pve_tuitu::Instance())
        screen->UpdateAttackPowerUI(battle->SelfAttackPower(), battle->EnemyAttackPower());
}

// ------------------------------------------------------------------ cameras and timing

void CombatSceneManager::CameraSate(bool IsCenter) {
    // Either the center camera or the pair of side cameras is on, never both arrangements
    // together.
    if (MyCameraControl* c = cameraCenter.Get()) c->SetCameraEnable(IsCenter);
    if (MyCameraControl* c = cameraLeft.Get()) c->SetCameraEnable(!IsCenter);
    if (MyCameraControl* c = cameraRight.Get()) c->SetCameraEnable(!IsCenter);
}

void CombatSceneManager::ScreenShake(bool isShake) {
    for (auto* rig : {cameraCenter.Get(), cameraLeft.Get(), cameraRight.Get()})
        if (rig) rig->ScreenShake(isShake);
}

void CombatSceneManager::ScreenTwinkle(bool isHosw) {
    if (GameObject* flash = ScreenTwinkleUI.Get()) flash->SetActive(isHosw);
}

// Lets a camera follow a figure. With isAllCamera the center camera is used and isEnemy has no
// effect; otherwise the camera of the figure's side follows.
void CombatSceneManager::CameraMoveChange(GameObject* target, bool isAllCamera, bool isEnemy) {
    if (isAllCamera) {
        if (MyCameraControl* c = cameraCenter.Get()) c->SetAllCarmerFollow(target);
        return;
    }
    if (MyCameraControl* c = (isEnemy ? cameraRight : cameraLeft).Get()) c->SetFollowTarget(target);
}

// Picks where a shot lands: archers aim at the last line that can fight, other shooters at the
// first, each at a random soldier in it. With no battle or no such line the result is a default
// Vector3.
Vector3 CombatSceneManager::GetBulletTargetPos(bool targetIsEnemy, bool archer) {
    if (!battle) return {};
    std::vector<ArmyClazz*> lines =
        ArmyClazz::FightingLines(targetIsEnemy ? battle->EnemyArmyDataList() : battle->SelfArmyDataList());
    if (lines.empty()) return {};
    return (archer ? lines.back() : lines.front())->GetSoliderPosRandom();
}

// Stops the shaking and resets all cameras; with setPos it also puts them back to their starting
// places.
void CombatSceneManager::SetAllCameraDelfaulPos(bool setPos) {
    MyCameraControl* left = cameraLeft.Get();
    MyCameraControl* right = cameraRight.Get();
    MyCameraControl* center = cameraCenter.Get();
    ScreenShake(false);
    if (setPos) {
        const float a = selfOrgPos.Get() ? selfOrgPos.Get()->position().x : CombatArt::kSelfOrigin.x;
        const float b = enemyOrgPos.Get() ? enemyOrgPos.Get()->position().x : CombatArt::kEnemyOrigin.x;
        if (left) left->SetPosX(a, false);
        if (right) right->SetPosX(b, false);
        // The center camera goes halfway between the origins: -4 and 10 give 3.
        if (center) center->SetPosX((a + b) / 2, false);
    }
    for (auto* rig : {left, right, center})
        if (rig) rig->SetDefault();
}

void CombatSceneManager::SetAllSoliderState(SoliderState state) {
    for (int32_t i = 0; i < kLines; ++i) SelfLine(i).SetSoliderState(state);
    for (int32_t i = 0; i < kLines; ++i) EnemyLine(i).SetSoliderState(state);
}

// The x where riders have left the picture, by the same rule as in CloseCombat; isEnemy is the
// riders' side. With limits of -12 and 12 and a half width of 3, enemy riders end at -15 and own
// riders at 15.
float CombatSceneManager::GetRiderLastPos(bool isEnemy, float camerahalfWidth) const {
    return isEnemy ? leftLimit - camerahalfWidth : rightLimit + camerahalfWidth;
}

// The routine belongs to this view, so CloseBatScene stops it with the others. The id lets a
// caller stop it alone; After is for those who do not need that.
RoutineId CombatSceneManager::TimeStart(float time, std::function<void()> action) {
    return Routines::Start(this, ITimeAction(time, std::move(action)));
}

void CombatSceneManager::After(float seconds, std::function<void()> action) {
    TimeStart(seconds, std::move(action));
}

// The parameters are taken by value on purpose: the coroutine keeps its own copies, while
// references could dangle after the first wait.
Routine CombatSceneManager::ITimeAction(float time, std::function<void()> action) {
    co_await WaitSeconds(time);
    if (action) action();
}

void CombatSceneManager::Update() {
    if (!IsDoUpdate || !battle) return;
    for (int32_t i = 0; i < kLines; ++i) SelfLine(i).UpdateLogic();
    for (int32_t i = 0; i < kLines; ++i) EnemyLine(i).UpdateLogic();
    // Runs only between the first infantry blow and the end of the fight; OnFootManAttackCallBack
    // compares the sum with its limit.
    if (footmanmFightEndBool) footmanmFightTime += Time::deltaTime();
}

// ------------------------------------------------------------------ the result

void CombatSceneManager::OnFightFinish(bool isVictor) {
    // The result window comes first, then the lines' closing animation, and the advert offer last,
    // as its dialog belongs on top of a finished result.
    Step("finish");
    ShowResulsUI(isVictor);
    WinOrLoseAnimation(isVictor);
    if (GameConfig::ShowAds) AbsContrllor(isVictor);
}

void CombatSceneManager::ShowResulsUI(bool isWin) {
    GameObject* result = ResultUI.Get();
    if (result) {
        // Node names by soldier type. Type 1, for example, leads to "panel_win/gongbing_text" and
        // its loss to "panel_win/gongbing_text/num".
        static const char* const kTypes[kLines] = {"bubing", "gongbing", "qiangbing", "qibing"};
        std::vector<std::string> names = TextConstant::barracksinfo_soldiertypes();
        const std::string lost = Key(TextConstant::tuitu_lostlabel());
        for (int32_t i = 0; i < kLines; ++i) {
            const std::string base = std::string("panel_win/") + kTypes[i] + "_text";
            if (auto* t = result->Find(base))
                UIBase::SetText(t, i < static_cast<int32_t>(names.size()) ? names[i] : "");
            if (auto* t = result->Find(base + "/" + kTypes[i] + "_jiesuan_xingcun")) UIBase::SetText(t, lost);
            if (auto* t = result->Find(base + "/num"))
                UIBase::SetText(t, "- " + std::to_string(SelfLine(i).GetLoss()));
        }
        result->SetActive(true);
        if (GameObject* win = result->Find("panel_win/win")) win->SetActive(isWin);
        if (GameObject* lose = result->Find("panel_win/lose")) lose->SetActive(!isWin);
    }
    // All award slots are hidden first, so after a defeat, or with fewer rewards than slots, none
    // is left showing.
    GameObject* awards = result ? result->Find("panel_win/award_panel") : nullptr;
    if (awards)
        for (const auto& slot : awards->children()) slot->SetActive(false);
    AudioManager::StopPlayAudioBackGround();
    if (isWin) {
        AudioManager::PlayAudioEffectA(AudioManager::WIN);
        const MapcopyLevelTemplate* stage = battle->PlayerLevelTemplate();
        if (stage && awards) {
            const auto& rewards = stage->ProduceItems();
            // Bounded by both counts: five rewards with three slots show the first three, and two
            // rewards leave the third slot hidden.
            for (size_t i = 0; i < rewards.size() && static_cast<int>(i) < awards->childCount(); ++i) {
                GameObject* slot = awards->GetChild(static_cast<int>(i));
                slot->SetActive(true);
                SetItemInfo(slot, rewards[i]);
            }
        }
        // The rewards themselves went to the player when the rules ended the battle.
    } else {
        AudioManager::PlayAudioEffectA(AudioManager::LOSE);
    }
    if (UI_pve_tuitu* screen = UI_pve_tuitu::Instance()) screen->SetButtonSate(!isWin);
}

// Fills one award slot with icon, name and amount, a count of 3 reading "X3". The numbers passed
// along pick the places inside the slot, so its layout must keep that order.
void CombatSceneManager::SetItemInfo(GameObject* item, const MapCopyOwn& gameitem) {
    const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(gameitem.id);
    if (!t) {
        Log::Error("gameitem.id  ==" + std::to_string(gameitem.id));
        item->SetActive(false);  // a slot with nothing to show
        return;
    }
    UIBase::SetImage(item, 1, ResourcesManager::LoadIconSprite(t->icon));
    UIBase::SetText(item, 2, 0, t->name());
    UIBase::SetText(item, 2, 1, "X" + std::to_string(gameitem.count));
}

// Returns the camera place of the last line in list order that can fight, since the loop does not
// stop at the first as GetFightPos does. A side with nobody left gets its origin.
Vector3 CombatSceneManager::GetVactorCameraPos(ArmyList& armys, bool isEnemy) {
    GameObject* origin = (isEnemy ? enemyOrgPos : selfOrgPos).Get();
    Vector3 point =
        origin ? origin->position() : (isEnemy ? CombatArt::kEnemyOrigin : CombatArt::kSelfOrigin);
    for (auto& line : armys)
        if (line->IsCanFight()) point = line->GetCameraPos();
    return point;
}

// Shows both armies side by side. The two sides get opposite flags, so one celebrates while the
// other plays its defeat.
void CombatSceneManager::WinOrLoseAnimation(bool isVector) {
    const float own = GetVactorCameraPos(battle->SelfArmyDataList(), false).x;
    const float enemy = GetVactorCameraPos(battle->EnemyArmyDataList(), true).x;
    CameraSate(false);
    if (MyCameraControl* c = cameraLeft.Get()) c->SetPosX(own, false);
    if (MyCameraControl* c = cameraRight.Get()) c->SetPosX(enemy, false);
    for (int32_t i = 0; i < kLines; ++i) {
        SelfLine(i).PlayFightEndAnimation(isVector);
        EnemyLine(i).PlayFightEndAnimation(!isVector);
    }
}

// Offers an advert after the battle if the rules have something to give for it: the rewards again
// after a win, strength back after a loss. Declining has no callback.
void CombatSceneManager::AbsContrllor(bool isWin) {
    const int32_t offer = battle ? battle->AdvertOffer() : StageBattle::ADS_NONE;
    if (offer == StageBattle::ADS_NONE) return;
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!confirm) {
        Log::Warning("battle: no confirm dialog to offer the advert");
        return;
    }
    // The dialog can stay open longer than the view; confirming it then does nothing.
    Handle<CombatSceneManager> self(this);
    const std::string title = Key(TextConstant::commonTip());
    if (isWin)
        confirm->Init(
            [self] {
                if (CombatSceneManager* me = self.Get()) me->SucceedShowABS();
            },
            nullptr, title, Key(TextConstant::FightSucceedShowAbs()));
    else
        confirm->Init(
            [self] {
                if (CombatSceneManager* me = self.Get()) me->DefeatShowABS();
            },
            nullptr, title, Key(TextConstant::FightfailShowAbs()));
}

namespace {
// Starts the advert and notes it for the statistics; if none is ready, the player gets a reminder
// and nothing is counted. The reward itself is not given here but in SucceedShowABSAction or
// RecoverHeroStrength.
void ShowBattleAdvert(const StageBattle* battle, bool isWin) {
    GameMain* main = GameMain::Instance();
    if (!main || !main->IsAdsReady()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(CombatSceneManager::ADS_NOT_READY);
        return;
    }
    const MapcopyLevelTemplate* stage = battle ? battle->PlayerLevelTemplate() : nullptr;
    // Stage id 0 is reported when there is no battle or no stage.
    AnalyticsEvents::TrackFightWatchAds(stage ? stage->id : 0, isWin);
    main->ShowAds(nullptr, isWin ? StageBattle::ADS_REWARDS_AGAIN : StageBattle::ADS_STRENGTH_BACK);
}
}  // namespace

void CombatSceneManager::SucceedShowABS() { ShowBattleAdvert(battle.get(), true); }
void CombatSceneManager::DefeatShowABS() { ShowBattleAdvert(battle.get(), false); }

// Needs battle but not an open view, so it still works after CloseBatScene, which keeps the
// battle.
void CombatSceneManager::SucceedShowABSAction() {
    if (battle)
        battle->SucceedShowABSAction();
    else
        Log::Warning("battle: rewards again, but no battle is shown");
}

void CombatSceneManager::RecoverHeroStrength() {
    if (battle)
        battle->RecoverHeroStrength();
    else
        Log::Warning("battle: strength back, but no battle is shown");
}

// Ends the view's work and returns the figures to their pools. The battle object stays, with its
// lines emptied.
void CombatSceneManager::CloseBatScene() {
    // Must come first: a timed step running later would work on lines that have already been
    // cleared.
    Routines::StopAll(this);
    IsDoUpdate = false;
    // Tells OnDestroy that the cleanup is done.
    closed_ = true;
    // The lines let go of their figures before the pools take everything back.
    if (battle) {
        for (auto& line : battle->SelfArmyDataList()) line->ClearArmy();
        for (auto& line : battle->EnemyArmyDataList()) line->ClearArmy();
    }
    if (InstanceManager* pools = InstanceManager::Find()) pools->RecleAllItemObj();
    Step("close");
}

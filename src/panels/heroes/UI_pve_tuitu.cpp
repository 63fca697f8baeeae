/*
 * Shows a stage battle and connects its widgets with the combat director. Build creates the
 * layout, Awake binds the buttons and creates the battle view from the widgets the director
 * drives, and OnWindowOpen builds the battle records, ties them to rows and cards and passes them
 * to the director. The records are shared state: UpdateWindow and InitAllSoliderHp read hit points
 * from them, and the records in turn hold handles to their bars and marks. Leaving runs through
 * EndQuit, whether by retreat, by the result's button or on the way to a building.
 */
#include "panels/heroes/UI_pve_tuitu.h"

#include <algorithm>

#include "army/CombatSceneManager.h"
#include "army/HeroData.h"
#include "army/combat/SoliderHpTweenScr.h"
#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameConfig.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_Guide.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/heroes/StageCity.h"
#include "panels/heroes/UI_map.h"
#include "panels/heroes/UI_tuitu_SkillTipScr.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Takes no null, unlike a lookup helper: it is meant for widgets that have just been built.
GameObject* Obj(Component* c) { return c->gameObject(); }
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Stretches a place over a fraction of its parent. Span({0.5f, 0}, {1, 1}) covers the right half
// at full height.
Place Span(Vector2 min, Vector2 max) {
    Place p = Place::Fill();
    p.anchorMin = min;
    p.anchorMax = max;
    return p;
}

Text* Label(GameObject* parent, const std::string& name, const Place& place, float size,
            Anchor align = Anchor::Center, Color color = Theme::Get().textLight) {
    Text* t = MakeText(parent, name, place, "", size, color, align);
    AddOutline(t);
    return t;
}

// An army line's half of a row: "info" (name, level, icon, bar, buffs) and the fight mark "fight".
void BuildArmyHalf(GameObject* row, const char* name, bool enemy) {
    // The halves mirror each other. The side factor flips each horizontal offset along with the
    // edge it counts from, so the name sits 58 in from the left for the player and 58 in from the
    // right for the enemy.
    RectTransform* half = MakeNode(row, name, enemy ? Span({0.5f, 0}, {1, 1}) : Span({0, 0}, {0.5f, 1}));
    GameObject* h = Obj(half);
    RectTransform* info = MakeNode(h, "info", Place::Fill(40, 2, 40, 2));
    GameObject* in = Obj(info);
    const float side = enemy ? -1.0f : 1.0f;
    const Anchor edge = enemy ? Anchor::Right : Anchor::Left;
    MakeImage(in, "troops_act", Place::At(edge, 46, 46, side * 4), "ui_icon_unit")->raycastTarget = false;
    Label(in, "name_text", Place::At(edge, 230, 24, side * 58, 12), 20, edge);
    Label(in, "lv_text", Place::At(edge, 80, 22, side * 58, -12), 18, edge);
    RectTransform* bar = MakeNode(in, "hp_panel", Place::At(edge, 300, 30, side * 150));
    GameObject* b = Obj(bar);
    MakeImage(b, "bg", Place::Fill(), "ui_bar")->raycastTarget = false;
    // The back fill is made before the front fill so that it lies underneath it. Both start from
    // the row's outer edge, so a shrinking bar pulls back towards its own side of the screen.
    Image* back = MakeFill(b, "hp_back", Place::Fill(3), "ui_bar_fill_back", Image::FillMethod::Horizontal, 0,
                           enemy ? Image::kOriginRight : Image::kOriginLeft);
    Image* front = MakeFill(b, "hp_front", Place::Fill(3), "ui_bar_fill", Image::FillMethod::Horizontal, 0,
                            enemy ? Image::kOriginRight : Image::kOriginLeft);
    Text* now = Label(b, "hp_text", Place::Fill(0, 0, 150, 0), 18, Anchor::Right);
    Text* max = Label(b, "hp_max_text", Place::Fill(154, 0, 0, 0), 18, Anchor::Left);
    // The bar script works on these four widgets. SetArmyUIInfo later finds it through "hp_panel"
    // and stores it in the army record.
    auto* hp = b->AddComponent<SoliderHpTweenScr>();
    hp->hpImage = front;
    hp->hpImage_back = back;
    hp->Hptext = now;
    hp->MaxHptext = max;
    HorizontalLayoutGroup* buffs = MakeRow(in, "grid_buff", Place::At(edge, 140, 30, side * 460), 4);
    for (int k = 0; k < 4; ++k)
        MakeImage(Obj(buffs), "buff" + std::to_string(k), Place::Center(28, 28), "ui_icon_buff")
            ->raycastTarget = false;
    // The mark is a sibling of "info" and not its child, so SetArmyUIInfo can hide a line's
    // details while SetFightMarkUIState governs the mark by itself.
    MakeImage(h, "fight", Place::At(edge, 34, 34, side * 2), "ui_fight_mark")->raycastTarget = false;
}

// SetHeroUIInfo and UpdateWindow find the parts of a card by name or path, such as
// "hero_panel_1/hero_act" and "hp_panel/Image_fill". Renaming or moving a node here has to be
// followed there.
void BuildHeroCard(GameObject* grid, int i) {
    RectTransform* card = MakeNode(grid, "card" + std::to_string(i), Place::Center(84, 104));
    GameObject* c = Obj(card);
    MakeImage(c, "frame", Place::Fill(), "ui_slot")->raycastTarget = false;
    RectTransform* quality = MakeNode(c, "ui_level_Panel", Place::At(Anchor::Top, 76, 76, 0, -4));
    for (int q = 1; q <= 6; ++q)
        MakeImage(Obj(quality), "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    RectTransform* act = MakeNode(c, "hero_panel_1", Place::At(Anchor::Top, 66, 66, 0, -9));
    MakeImage(Obj(act), "hero_act", Place::Fill(), "ui_icon_hero")->raycastTarget = false;
    HorizontalLayoutGroup* stars =
        MakeRow(c, "ui_level_star_Panel", Place::At(Anchor::Top, 80, 14, 0, -70), 0);
    stars->childAlignment = Anchor::Center;
    for (int s = 0; s < 7; ++s)
        MakeImage(Obj(stars), "Star" + std::to_string(s), Place::Center(11, 11), "ui_star")->raycastTarget =
            false;
    RectTransform* hp = MakeNode(c, "hp_panel", Place::BottomStrip(12, 6, 4));
    MakeImage(Obj(hp), "bg", Place::Fill(), "ui_bar")->raycastTarget = false;
    MakeFill(Obj(hp), "Image_fill", Place::Fill(1), "ui_bar_fill", Image::FillMethod::Horizontal, 1);
    Image* mark = MakeImage(c, "ui_fight_effect_skill_hero", Place::Fill(-6), "ui_fight_skill_mark");
    mark->raycastTarget = false;
    // The skill mark starts hidden. SetHeroUIInfo hides it again and hands it to the hero's
    // record.
    Obj(mark)->SetActive(false);
}

void BuildTipSlot(GameObject* parent, const std::string& name, const Place& place) {
    Image* slot = MakeImage(parent, name, place, "ui_tip_ribbon");
    slot->raycastTarget = false;
    // The tip script gets both widgets here, at build time: the canvas group on the slot itself
    // and the label inside it.
    auto* tip = Obj(slot)->AddComponent<SkillTipScr>();
    tip->cgroup = AddCanvasGroup(Obj(slot));
    tip->text = Label(Obj(slot), "Text", Place::Fill(10), 30);
}

// One reward slot: child 0 its frame, 1 the icon, 2 the name (0) and the count (1).
void BuildRewardSlot(GameObject* panel, int i) {
    RectTransform* slot = MakeNode(panel, "slot" + std::to_string(i), Place::Center(120, 150));
    GameObject* s = Obj(slot);
    MakeImage(s, "frame", Place::At(Anchor::Top, 100, 100), "ui_slot")->raycastTarget = false;
    MakeImage(s, "icon", Place::At(Anchor::Top, 84, 84, 0, -8), "ui_icon_item")->raycastTarget = false;
    RectTransform* texts = MakeNode(s, "texts", Place::BottomStrip(50, 0, -6));
    Label(Obj(texts), "name", Place::TopStrip(24), 20);
    Label(Obj(texts), "count", Place::BottomStrip(24), 22);
}

void BuildResult(GameObject* root, UI_pve_tuitu* screen) {
    const Theme& th = Theme::Get();
    RectTransform* result = MakeNode(root, "ResultUI", Place::Fill());
    GameObject* r = Obj(result);
    MakeImage(r, "dim", Place::Fill(), Color(0, 0, 0, 0.55f));  // takes every tap beside the panel
    Image* panel = MakePanel(r, "panel_win", Place::Center(980, 760));
    GameObject* p = Obj(panel);
    // The winning and losing titles share one strip, so they are meant to be shown one at a time.
    RectTransform* win = MakeNode(p, "win", Place::TopStrip(110, 0, -20));
    screen->txtWin = Label(Obj(win), "txtWin", Place::Fill(), 64, Anchor::Center, th.brassLight);
    RectTransform* lose = MakeNode(p, "lose", Place::TopStrip(110, 0, -20));
    screen->txtLose =
        Label(Obj(lose), "txtLose", Place::Fill(), 64, Anchor::Center, Color::FromHex(0xD05040));
    screen->txtjiesuan = Label(p, "txtjiesuan", Place::At(Anchor::Top, 600, 40, 0, -140), 30);
    const char* kinds[4] = {"bubing", "gongbing", "qiangbing", "qibing"};
    // One line per soldier kind, 44 apart: the offsets are -190, -234, -278 and -322, which keeps
    // the last one above the reward label at -380. The two number labels are children of the
    // kind's label and move with it.
    for (int i = 0; i < 4; ++i) {
        const std::string base = kinds[i];
        Text* type = Label(p, base + "_text", Place::At(Anchor::Top, 400, 36, -120, -190 - 44.0f * i), 26,
                           Anchor::Left);
        Label(Obj(type), base + "_jiesuan_xingcun", Place::At(Anchor::Right, 120, 36, 130), 24, Anchor::Left);
        Label(Obj(type), "num", Place::At(Anchor::Right, 120, 36, 260), 26, Anchor::Left);
    }
    screen->txtrewardLabel = Label(p, "txtrewardLabel", Place::At(Anchor::Top, 600, 36, 0, -380), 28);
    HorizontalLayoutGroup* awards = MakeRow(p, "award_panel", Place::At(Anchor::Top, 700, 150, 0, -420), 16);
    awards->childAlignment = Anchor::Center;
    for (int i = 0; i < 5; ++i) BuildRewardSlot(Obj(awards), i);
    screen->BtnEndQuit = MakeButton(p, "BtnEndQuit", Place::At(Anchor::Bottom, 260, 76, 0, 30), "OK");
    RectTransform* buttons = MakeNode(p, "panel_Buttons", Place::BottomStrip(130, 30, 110));
    GameObject* b = Obj(buttons);
    screen->fight_tip_Text = Label(b, "fight_tip_Text", Place::TopStrip(34), 22);
    screen->Go_TieJiangTrans =
        MakeButton(b, "Go_TieJiangTrans", Place::At(Anchor::Bottom, 240, 70, -270, 0), "");
    screen->Go_BingYingTrans =
        MakeButton(b, "Go_BingYingTrans", Place::At(Anchor::Bottom, 240, 70, 0, 0), "");
    screen->Go_JiuGuanTrans =
        MakeButton(b, "Go_JiuGuanTrans", Place::At(Anchor::Bottom, 240, 70, 270, 0), "");
    screen->panel_Buttons = b;
    screen->ResultUI = r;
}

}  // namespace

UI_pve_tuitu* UI_pve_tuitu::Instance() { return SoleInstance<UI_pve_tuitu>::Get(); }

// Creation order is drawing order here: the camera pictures come first, then the flash, the status
// widgets, the army rows and the tips. The round title and the result panel come last, so that
// they lie over the rest.
void UI_pve_tuitu::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* screen = root.AddComponent<UI_pve_tuitu>();
    // The rigs' pictures, behind everything; they take the taps that miss the widgets.
    screen->CameraCenterImage = MakeRawImage(&root, "CameraCenterImage", Place::Fill(), nullptr);
    screen->CameraLeftImage = MakeRawImage(&root, "CameraLeftImage", Span({0, 0}, {0.5f, 1}), nullptr);
    screen->CameraRightImage = MakeRawImage(&root, "CameraRightImage", Span({0.5f, 0}, {1, 1}), nullptr);
    Image* flash = MakeImage(&root, "ScreenTwinkleUI", Place::Fill(), Color(1, 0.35f, 0.2f, 0.16f));
    // The flash covers the whole screen, so it must let taps through to what lies below.
    flash->raycastTarget = false;
    screen->ScreenTwinkleUI = Obj(flash);

    // The top: sides, round, balance, retreat, heroes and boss.
    screen->txtOwnName =
        Label(&root, "txtOwnName", Place::At(Anchor::TopLeft, 300, 40, 24, -12), 30, Anchor::Left);
    screen->txtEnemyName =
        Label(&root, "txtEnemyName", Place::At(Anchor::TopRight, 300, 40, -200, -12), 30, Anchor::Right);
    screen->TxtRound =
        Label(&root, "TxtRound", Place::At(Anchor::Top, 400, 44, 0, -8), 34, Anchor::Center, th.brassLight);
    Slider* balance =
        MakeSlider(&root, "attackPowerSlider", Place::At(Anchor::Top, 640, 26, 0, -60), 0, 1, 0.5f);
    // The slider is a display and not a control. It starts in the middle, which is also what
    // PowerBalance gives when neither side has any power.
    balance->interactable = false;
    screen->attackPowerSlider = balance;
    screen->BtnQuit = MakeButton(&root, "BtnQuit", Place::At(Anchor::TopRight, 170, 64, -16, -10), "");
    HorizontalLayoutGroup* heroes =
        MakeRow(&root, "heroGrid", Place::At(Anchor::TopLeft, 900, 108, 20, -58), 4);
    for (int i = 0; i < kHeroCards; ++i) BuildHeroCard(Obj(heroes), i);
    screen->heroGrid = Obj(heroes);
    RectTransform* boss = MakeNode(&root, "BossCard", Place::At(Anchor::TopRight, 260, 100, -20, -84));
    GameObject* bc = Obj(boss);
    screen->BossIconImage = MakeImage(bc, "BossIconImage", Place::At(Anchor::Right, 92, 92), "ui_icon_boss");
    screen->BossHpImageMask =
        MakeImage(bc, "BossHpImageMask", Place::At(Anchor::Left, 160, 24, 0, -20), "ui_bar");
    screen->BossHpImage = MakeFill(Obj(screen->BossHpImageMask.Get()), "BossHpImage", Place::Fill(2),
                                   "ui_bar_fill", Image::FillMethod::Horizontal, 1);
    screen->BossHpNum = Label(bc, "BossHpNum", Place::At(Anchor::Left, 160, 26, 0, 14), 20);

    // The bottom: an army row per soldier type, the player's on the left.
    VerticalLayoutGroup* rows = MakeColumn(&root, "ArmyGrid", Place::BottomStrip(196, 0, 4), 0);
    // The row's position is the soldier type. Row looks it up by child index, so nothing else may
    // be put into this column.
    for (int i = 0; i < kArmyRows; ++i) {
        RectTransform* row = MakeNode(Obj(rows), std::to_string(i), Place::Center(1920, 48));
        MakeImage(Obj(row), "bg", Place::Fill(), Color(0, 0, 0, 0.35f))->raycastTarget = false;
        BuildArmyHalf(Obj(row), "my_panel", false);
        BuildArmyHalf(Obj(row), "enemy_panel", true);
    }
    screen->ArmyGrid = Obj(rows);

    // Skill tips: three for the heroes on the left, one for the boss on the right.
    RectTransform* tips = MakeNode(&root, "UI_tuitu_SkillTipScr", Place::Fill());
    auto* tipScr = Obj(tips)->AddComponent<UI_tuitu_SkillTipScr>();
    RectTransform* heroTips = MakeNode(Obj(tips), "HeroTipParent", Place::At(Anchor::Left, 380, 260, 60, 60));
    for (int i = 0; i < 3; ++i)
        BuildTipSlot(Obj(heroTips), "tip" + std::to_string(i),
                     Place::At(Anchor::Top, 360, 72, 0, -86.0f * i));
    RectTransform* bossTips =
        MakeNode(Obj(tips), "BossTipParent", Place::At(Anchor::Right, 380, 90, -60, 60));
    BuildTipSlot(Obj(bossTips), "tip0", Place::Fill());
    // The tip script needs its two parents to reach the slots: three on the hero side, one on the
    // boss side.
    tipScr->HeroTipParent = Obj(heroTips);
    tipScr->BossTipParent = Obj(bossTips);

    screen->RoundTip =
        Label(&root, "RoundTip", Place::Center(900, 140, 0, 120), 90, Anchor::Center, th.brassLight);
    BuildResult(&root, screen);
}

// Has to run after Build, since it reads the handles that Build fills in. The battle view is
// created last, from a set of those same handles.
void UI_pve_tuitu::Awake() {
    SoleInstance<UI_pve_tuitu>::Claim(this);
    Handle<UI_pve_tuitu> self(this);
    // The bound call goes through a handle, so a tap delivered after the screen is destroyed is
    // dropped.
    auto bind = [self](Button* button, void (UI_pve_tuitu::*method)()) {
        SetButton(button, [self, method] {
            if (UI_pve_tuitu* p = self.Get()) (p->*method)();
        });
    };
    bind(BtnQuit.Get(), &UI_pve_tuitu::StopQuit);
    bind(BtnEndQuit.Get(), &UI_pve_tuitu::EndQuit);
    bind(Go_TieJiangTrans.Get(), &UI_pve_tuitu::OnClickGo_TieJiangBtn);
    bind(Go_BingYingTrans.Get(), &UI_pve_tuitu::OnClickGo_BingYingBtn);
    bind(Go_JiuGuanTrans.Get(), &UI_pve_tuitu::OnClickGo_JiuGuanBtn);
    if (Button* b = BtnQuit.Get()) SetText(LabelOf(b), Key(TextConstant::tuitu_go()));
    SetText(txtOwnName.Get(), Key(TextConstant::tuitu_ownname()));
    SetText(txtEnemyName.Get(), Key(TextConstant::tuitu_enemyname()));
    SetText(txtWin.Get(), Key(TextConstant::tuitu_wintext()));
    SetText(txtLose.Get(), Key(TextConstant::tuitu_losetext()));
    SetText(txtrewardLabel.Get(), Key(TextConstant::tuitu_rewardlabel()));
    SetText(txtjiesuan.Get(), Key(TextConstant::tuitu_resultlabel()));
    if (Button* b = Go_BingYingTrans.Get()) SetText(LabelOf(b), Key(TextConstant::fightTip_4()));
    if (Button* b = Go_JiuGuanTrans.Get()) SetText(LabelOf(b), Key(TextConstant::fightTip_3()));
    if (Button* b = Go_TieJiangTrans.Get()) SetText(LabelOf(b), Key(TextConstant::fightTip_2()));
    SetText(fight_tip_Text.Get(), Key(TextConstant::fightTip_1()));
    if (Button* b = BtnEndQuit.Get()) SetText(LabelOf(b), TextConstant::commonbtn_ok());

    CombatSceneManager::ScreenParts parts;
    parts.leftImage = CameraLeftImage;
    parts.rightImage = CameraRightImage;
    parts.centerImage = CameraCenterImage;
    parts.RoundTip = RoundTip;
    parts.ResultUI = ResultUI;
    parts.ScreenTwinkleUI = ScreenTwinkleUI;
    // When no director can be made, CombatView stays empty, Director returns null and OnWindowOpen
    // reports failure.
    if (CombatSceneManager* director = CombatSceneManager::CreateView(parts))
        CombatView = director->gameObject();
}

void UI_pve_tuitu::OnDestroy() {
    UIBase::OnDestroy();
    // The battle view goes with the screen: every battle gets a fresh one.
    if (GameObject* view = CombatView.Get()) GameObject::Destroy(view);
}

// The director is looked up through the view object on each call, so a destroyed view gives null
// and not a dangling pointer.
CombatSceneManager* UI_pve_tuitu::Director() const {
    GameObject* view = CombatView.Get();
    return view ? view->GetComponent<CombatSceneManager>() : nullptr;
}

GameObject* UI_pve_tuitu::Row(int32_t type) const {
    // The soldier type doubles as the child index. Callers check for null, which is what a missing
    // grid gives.
    GameObject* grid = ArmyGrid.Get();
    return grid ? grid->GetChild(type) : nullptr;
}

// ------------------------------------------------------------------ opening

bool UI_pve_tuitu::OnWindowOpen(const std::vector<std::shared_ptr<HeroData>>& heroInfos,
                                const MapcopyLevelTemplate& template_,
                                const std::map<int32_t, int32_t>& SoliderCost) {
    // The heroes and costs are kept as copies, but the template is kept by address, so it must
    // outlive its use by this screen.
    PlayerHeroList = heroInfos;
    PlayerLevelTemplate = &template_;
    SoliderCostDic = SoliderCost;
    PlayerData* player = GameMain::player.get();
    if (!player) return false;
    // The two sides come from the same function, told apart by the role type. The player's side is
    // built with the soldiers committed to this battle, the enemy's with an empty cost map.
    EenemyArmyDic =
        BattleRecords::InitArmyLocalData(EnumValue(GameConfig::RoleType::Monster), template_, *player, {});
    SelfArmyDic = BattleRecords::InitArmyLocalData(EnumValue(GameConfig::RoleType::Soldier), template_,
                                                   *player, SoliderCostDic);
    BossInfo = BattleRecords::InitBossLocalData(template_);
    heroInfoList = BattleRecords::InitHeroLocalData(PlayerHeroList);

    // Both maps must hold a line for every type from 0 to kArmyRows - 1, because at() throws on a
    // missing key. A row that is absent from the layout is skipped.
    for (int32_t i = 0; i < kArmyRows; ++i) {
        GameObject* row = Row(i);
        if (!row) continue;
        row->SetActive(true);
        if (GameObject* part = row->Find("enemy_panel/info")) SetArmyUIInfo(part, *EenemyArmyDic.at(i));
        if (GameObject* part = row->Find("my_panel/info")) SetArmyUIInfo(part, *SelfArmyDic.at(i));
    }
    if (GameObject* cards = heroGrid.Get()) {
        // Cards are hidden first and then shown per hero, so those beyond the team's size stay
        // hidden. A hero without a card still takes part, because the whole list goes to the
        // director.
        for (const auto& card : cards->children()) card->SetActive(false);
        for (size_t i = 0; i < heroInfoList.size(); ++i)
            if (GameObject* card = cards->GetChild(static_cast<int>(i)))
                SetHeroUIInfo(card, *heroInfoList[i]);
    }
    UpdateWindow();
    CombatSceneManager* director = Director();
    // This comes after the rows and cards are set up: by now the records carry their bars, buff
    // grids and skill marks. On failure neither the music nor the analytics event starts.
    if (!director || !director->InitBatScene(SelfArmyDic, EenemyArmyDic, heroInfoList, BossInfo)) {
        Log::Error("battle screen: the battle of stage " + std::to_string(template_.id) + " could not open");
        return false;
    }
    AudioManager::PlayBackground(AudioManager::FIGHT_BG);
    AnalyticsEvents::TrackBeginFight(template_.id);
    return true;
}

void UI_pve_tuitu::SetArmyUIInfo(GameObject* trans, ArmyInfoData& solider) {
    // A type without soldiers, or one kept out of this battle, has its details hidden. The early
    // return also leaves the record without a bar from this call.
    if (solider.templateId == 0 || solider.notBattle) {
        trans->SetActive(false);
        return;
    }
    trans->SetActive(true);
    SetText(trans->FindDeep("name_text"), solider.name);
    const bool enemy = solider.type == EnumValue(GameConfig::RoleType::Monster) ||
                       solider.type == EnumValue(GameConfig::RoleType::Boss);
    // Levels are shown for the player's lines; monsters and bosses get an empty text.
    SetText(trans->FindDeep("lv_text"),
            enemy ? "" : FormatText(Key(TextConstant::tuitu_xlevel()), solider.level));
    GameObject* act = trans->FindDeep("troops_act");
    auto* icon = act ? act->GetComponent<Image>() : nullptr;
    if (icon) icon->sprite = ResourcesManager::LoadIconSprite(solider.icon);
    if (GameObject* bar = trans->FindDeep("hp_panel"))
        if (auto* hp = bar->GetComponent<SoliderHpTweenScr>()) {
            // The link runs both ways: the bar receives the line's icon, and the record keeps the
            // bar so that InitAllSoliderHp can reach it later.
            hp->SetDelf(icon);
            solider.hpScr = hp;
        }
    solider.buffGrid = trans->FindDeep("grid_buff");
}

void UI_pve_tuitu::SetHeroUIInfo(GameObject* trans, LocalRoleInfo& heroInfo) {
    trans->SetActive(true);
    SetStars(trans->Find("ui_level_star_Panel"), heroInfo.stars);
    SetQuality(trans->Find("ui_level_Panel"), heroInfo.quality);
    auto* icon = FindIn<Image>(trans, "hero_panel_1/hero_act");
    if (icon) icon->sprite = ResourcesManager::LoadIconSprite(heroInfo.icon);
    // The casts matter, as integer division would give 0 for anything below full health. With 30
    // of 120 points the fill is 0.25; a maximum of 0 gives an empty bar instead of a division by
    // zero.
    if (auto* fill = FindIn<Image>(trans, "hp_panel/Image_fill"))
        fill->fillAmount =
            heroInfo.MaxHp > 0 ? static_cast<float>(heroInfo.Hp) / static_cast<float>(heroInfo.MaxHp) : 0;
    if (UIManager* ui = UIManager::Instance()) {
        // A fallen hero's portrait turns grey. The other branch is needed as well, to take the
        // grey off a card that showed a fallen hero before.
        if (heroInfo.Hp == 0)
            ui->SetImageGray(icon);
        else
            ui->SetImageNormal(icon);
    }
    GameObject* mark = trans->Find("ui_fight_effect_skill_hero");
    if (mark) mark->SetActive(false);
    heroInfo.HpHandEffectObj = mark;
}

// ------------------------------------------------------------------ the director's calls

void UI_pve_tuitu::UpdateWindow() {
    UIManager* ui = UIManager::Instance();
    GameObject* cards = heroGrid.Get();
    // Cards and heroes pair up by index, as OnWindowOpen laid them out. This refreshes portraits
    // and health from the current records; stars and quality don't change during a battle and are
    // left alone.
    for (size_t i = 0; cards && i < heroInfoList.size(); ++i) {
        GameObject* card = cards->GetChild(static_cast<int>(i));
        // Cards are indexed without gaps, so the first missing one means that none follow.
        if (!card) break;
        const LocalRoleInfo& hero = *heroInfoList[i];
        auto* icon = FindIn<Image>(card, "hero_panel_1/hero_act");
        if (ui) {
            if (hero.Hp == 0)
                ui->SetImageGray(icon);
            else
                ui->SetImageNormal(icon);
        }
        if (auto* fill = FindIn<Image>(card, "hp_panel/Image_fill"))
            fill->fillAmount =
                hero.MaxHp > 0 ? static_cast<float>(hero.Hp) / static_cast<float>(hero.MaxHp) : 0;
    }
    Image* icon = BossIconImage.Get();
    Image* fill = BossHpImage.Get();
    Image* mask = BossHpImageMask.Get();
    Text* num = BossHpNum.Get();
    // A template id of 0 stands for a stage without a boss, just like a missing record. With a
    // boss at 450 of 900 points the text reads "450/ 900" and the fill is 0.5.
    if (BossInfo && BossInfo->templateId != 0) {
        if (icon) icon->sprite = ResourcesManager::LoadIconSprite(BossInfo->icon);
        if (num) {
            num->gameObject()->SetActive(true);
            num->SetText(std::to_string(BossInfo->Hp) + "/ " + std::to_string(BossInfo->MaxHp));
        }
        if (ui) ui->SetImageNormal(mask);
        if (fill)
            fill->fillAmount = BossInfo->MaxHp > 0
                                   ? static_cast<float>(BossInfo->Hp) / static_cast<float>(BossInfo->MaxHp)
                                   : 0;
    } else {
        // Without a boss the card stays visible but looks idle: a substitute icon, no number, and
        // a full bar on a grey background.
        if (icon) icon->sprite = Resources::LoadSprite(GameConfig::UIPath + "ui_fight/" + NoBossIcon);
        if (num) num->gameObject()->SetActive(false);
        if (fill) fill->fillAmount = 1;
        if (ui) ui->SetImageGray(mask);
    }
}

void UI_pve_tuitu::SetFightMarkUIState(int32_t soliderType, bool bSelf, bool bEnemy) {
    for (int32_t i = 0; i < kArmyRows; ++i) {
        GameObject* row = Row(i);
        if (!row) continue;
        // Comparing every row with the type both sets the new marks and clears the old ones. A
        // type outside the rows, or two false flags, therefore puts out all the marks.
        if (GameObject* mark = row->Find("enemy_panel/fight")) mark->SetActive(i == soliderType && bEnemy);
        if (GameObject* mark = row->Find("my_panel/fight")) mark->SetActive(i == soliderType && bSelf);
    }
}

void UI_pve_tuitu::InitAllSoliderHp() {
    // Bars come from SetArmyUIInfo, so this has an effect after OnWindowOpen has filled the rows.
    // Lines without a bar are skipped.
    for (ArmyMap* side : {&EenemyArmyDic, &SelfArmyDic})
        for (auto& [type, line] : *side)
            if (SoliderHpTweenScr* bar = line->hpScr.Get()) bar->InitHp(line->Hp);
}

float UI_pve_tuitu::PowerBalance(float own, float enemy) {
    // The player's share of the combined power: 300 against 100 gives 0.75, which moves the slider
    // towards the far end. If the sum is 0 the result is an even 0.5, and the division is avoided.
    return own + enemy > 0 ? own / (own + enemy) : 0.5f;
}

void UI_pve_tuitu::UpdateAttackPowerUI(float selfAttackPower, float enemyAttackPower) {
    if (Slider* s = attackPowerSlider.Get())
        s->SetValueWithoutNotify(PowerBalance(selfAttackPower, enemyAttackPower));
}

void UI_pve_tuitu::SetButtonSate(bool state) {
    GameObject* panel = panel_Buttons.Get();
    if (!panel) return;
    // The state switches the whole panel. The three buttons inside are checked against the city on
    // every call, even when the panel is being hidden.
    panel->SetActive(state);
    // A way to a building the city does not have leads nowhere: no button for it.
    if (Button* b = Go_TieJiangTrans.Get()) b->gameObject()->SetActive(StageCity::Smithy() != nullptr);
    if (Button* b = Go_BingYingTrans.Get()) b->gameObject()->SetActive(StageCity::Barracks() != nullptr);
    if (Button* b = Go_JiuGuanTrans.Get()) b->gameObject()->SetActive(StageCity::Tavern() != nullptr);
}

// ------------------------------------------------------------------ leaving

void UI_pve_tuitu::StopQuit() {
    // While the guide is running the retreat button does nothing, so its steps can't be cut short
    // by leaving.
    if (UI_Guide* guide = UI_Guide::Instance(); guide && guide->isGuide) return;
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    Handle<UI_pve_tuitu> self(this);
    // One closure serves both the confirm dialog and the direct path below. The dialog may answer
    // much later, so the screen is looked up again through the handle.
    auto retreat = [self] {
        UI_pve_tuitu* screen = self.Get();
        if (!screen) return;
        // The losses of the fights since the last save stay lost after a quit.
        GameDataManager::SavePlayerData();
        screen->EndQuit();
    };
    if (!confirm) {
        Log::Warning("battle screen: no confirm dialog; the retreat is taken at once");
        retreat();
        return;
    }
    confirm->Init(retreat, nullptr, Key(TextConstant::tuitu_hinttitle()), Key(TextConstant::StopFightStr()));
}

void UI_pve_tuitu::EndQuit() {
    PlayerData* player = GameMain::player.get();
    // The hint appears when the last stage in the player's list has been passed. The checks run
    // from left to right, because back() on an empty list is undefined and the entry itself may be
    // null.
    if (player && !player->mapcopylevels.empty() && player->mapcopylevels.back() &&
        player->mapcopylevels.back()->lockState == MapcopyLevelInstance::LOCKSTATE_PASSLEVEL)
        if (UI_hint_common* hint = UI_hint_common::Instance())
            hint->Show2(Key(TextConstant::allmapcopycomplete()), {}, {}, {});
    AudioManager::StopPlayAudioBackGround();
    // Routines started for this screen are stopped before it closes, so none goes on working with
    // widgets that are about to disappear.
    Routines::StopAll(this);
    CombatSceneManager* director = Director();
    // The director is fetched before the screen closes, since OnDestroy also destroys the battle
    // view. The handle then tells whether it is still there for CloseBatScene.
    Handle<CombatSceneManager> keep(director);
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    // The map is reset once this screen has been told to close, and the interface hidden for the
    // battle is dealt with after that.
    if (UI_map* map = UI_map::Instance()) map->ResetFunc();
    if (UIManager* ui = UIManager::Instance()) ui->SetBattleNeedHideUI(true);
    if (CombatSceneManager* d = keep.Get()) d->CloseBatScene();
}

void UI_pve_tuitu::GoToBuilding(const std::string& panel) {
    // The battle is left in the ordinary way first, and that leads back to the map; the map is
    // then closed so that the building's panel opens without it. After this call the screen may be
    // on its way out, so the rest uses no members.
    EndQuit();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseUI(UI_map::UINAME);
    ui->OpenUI(panel);
}

// These three differ in the panel they open. SetButtonSate offers each button when its building
// exists, so the target isn't checked again here.
void UI_pve_tuitu::OnClickGo_TieJiangBtn() { GoToBuilding("UI_build_smithy"); }
void UI_pve_tuitu::OnClickGo_BingYingBtn() { GoToBuilding("UI_build_barracks"); }
void UI_pve_tuitu::OnClickGo_JiuGuanBtn() { GoToBuilding("UI_build_tavern"); }

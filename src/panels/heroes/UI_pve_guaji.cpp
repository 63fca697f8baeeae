/*
 * Shows one idle battle: its title, time, rewards so far, and a small scene of marching heroes and
 * charging monsters. Build lays the panel out, and Init then ties it to a stage's record, hangs
 * the backdrop and places the figures around the backdrop's two anchors. From then on Update ticks
 * about once a second, re-reading the record into the texts, buttons and reward row and moving the
 * emoji bubble along. The record is held weakly and fetched again through Record(), so a battle
 * that has gone leaves the handlers with nothing to do. Closing clears the backdrop and the
 * figures under it before the panel goes.
 */
#include "panels/heroes/UI_pve_guaji.h"

#include <cmath>

#include "army/ActorsManager.h"
#include "army/Bag.h"
#include "army/HeroData.h"
#include "army/MapCopyManager.h"
#include "army/MapcopyLevelInstance.h"
#include "army/SoldierData.h"
#include "core/GameMain.h"
#include "core/MathTools.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionManager.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/heroes/IdleScene.h"
#include "panels/heroes/StageItems.h"
#include "panels/heroes/UI_pve_guaji_Produce.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Passes null through, so a maker's result or a missing component can be turned into its object
// without a check at the call.
GameObject* Obj(Component* c) { return c ? c->gameObject() : nullptr; }
// A text that is missing from the table becomes an empty string, so labels go blank rather than
// reading an empty optional.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Entry 13 (the idle march) of an animation list, or "".
std::string MarchOf(const std::vector<std::string>& names) {
    // The bounds check matters because a model may list fewer animations than this index. Callers
    // skip Play on "", so such a figure stays as it was spawned.
    const size_t i = static_cast<size_t>(GameConfig::ActionType::OnhookWalk);
    return i < names.size() ? names[i] : "";
}

}  // namespace

UI_pve_guaji* UI_pve_guaji::Instance() { return SoleInstance<UI_pve_guaji>::Get(); }

// Creates the nodes and fills the view's handles. The other methods reach several parts by child
// index, so the order in which children are made here is part of the contract.
void UI_pve_guaji::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* view = root.AddComponent<UI_pve_guaji>();
    MakeImage(&root, "dim", Place::Fill(), "ui_dim");
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1700, 1000)));
    view->TxtTitle = MakeText(body, "TxtTitle", Place::TopStrip(70, 30, -10), "", th.titleSize);
    view->BtnClose =
        MakeButton(body, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    view->MapParent = Obj(MakeNode(body, "MapParent", Place::At(Anchor::Top, 1600, 560, 0, -90)));
    view->TxtOnhookTime = MakeText(body, "TxtOnhookTime", Place::At(Anchor::TopLeft, 600, 50, 60, -660), "",
                                   30, th.textLight, Anchor::Left);
    view->txtdroplabel = MakeText(body, "txtdroplabel", Place::At(Anchor::TopLeft, 400, 44, 60, -710), "", 26,
                                  th.brassLight, Anchor::Left);
    HorizontalLayoutGroup* rewards =
        MakeRow(body, "rewardsList", Place::At(Anchor::TopLeft, 1580, 150, 60, -760), 12);
    rewards->childAlignment = Anchor::Left;
    view->rewardsList = Obj(rewards);
    // The template row hangs on the body, not on rewardsList, so it is never counted among the
    // rows that RefreshOnhookItems indexes. The numbers at the line ends are the child indices
    // that method uses: 1 for the icon, 2 for the texts, and within the texts 0 for the name and 1
    // for the count.
    GameObject* item = Obj(MakeImage(body, "rewardItem", Place::Center(120, 150), "ui_slot"));
    MakeImage(item, "Frame", Place::Fill(), "ui_frame")->raycastTarget = false;      // 0
    MakeImage(item, "Icon", Place::At(Anchor::Top, 96, 96, 0, -6), "ui_icon_item");  // 1
    GameObject* texts = Obj(MakeNode(item, "Texts", Place::BottomStrip(46)));        // 2
    MakeText(texts, "Name", Place::TopStrip(22), "", 18, th.textLight);
    MakeText(texts, "Count", Place::BottomStrip(22), "", 20, th.brassLight);
    view->rewardItem = item;
    view->BtnShowDrop = MakeButton(body, "BtnShowDrop", Place::At(Anchor::BottomLeft, 260, 84, 60, 30), "");
    Button* skip =
        MakeButton(body, "AbsSpeedbtn", Place::At(Anchor::Bottom, 300, 84, 0, 30), "", "ui_button_green");
    // Kept as an object rather than a Button because countDownTimeShow switches the whole button
    // on and off; Start fetches the Button back from it.
    view->AbsSpeedbtn = Obj(skip);
    view->BtnStopOnhook =
        MakeButton(body, "BtnStopOnhook", Place::At(Anchor::BottomRight, 300, 84, -60, 30), "");
    view->TextStopOnhookReward = LabelOf(view->BtnStopOnhook.Get());
}

// Claims the slot that Instance() reads and hides the template row, which serves only as the
// source for copies.
void UI_pve_guaji::Awake() {
    SoleInstance<UI_pve_guaji>::Claim(this);
    SetActive(rewardItem.Get(), false);
}

void UI_pve_guaji::Start() {
    // The handlers capture a Handle instead of this and check it on each press, so a press that
    // outlives the view does nothing.
    Handle<UI_pve_guaji> self(this);
    auto bind = [self](Button* b, void (UI_pve_guaji::*handler)()) {
        SetButton(b, [self, handler] {
            if (UI_pve_guaji* v = self.Get()) (v->*handler)();
        });
    };
    bind(BtnClose.Get(), &UI_pve_guaji::ClickClose);
    bind(BtnStopOnhook.Get(), &UI_pve_guaji::ClickStopOnhook);
    bind(BtnShowDrop.Get(), &UI_pve_guaji::ClickShowDrop);
    bind(AbsSpeedbtn.Get() ? AbsSpeedbtn.Get()->GetComponent<Button>() : nullptr,
         &UI_pve_guaji::ClickAbsSpeedUpTime);
    // These three texts stay fixed for the panel's life. The time and the stop button's label
    // depend on the record and are set by countDownTimeShow instead.
    SetText(AbsSpeedbtn.Get(), 0, Key(TextConstant::common_speeduptext()));
    SetText(LabelOf(BtnShowDrop.Get()), Key(TextConstant::onhookmain_viewdropbtn()));
    SetText(txtdroplabel.Get(), Key(TextConstant::onhook_droplabel()));
}

// Gives a strong pointer for the length of one call, or null once the record has been dropped by
// its owner. Callers must test it each time and should not store it.
std::shared_ptr<MapcopyLevelInstance> UI_pve_guaji::Record() const { return ins.lock(); }

// Ties the view to a stage and builds its scene. An unknown stage leaves the record null: the
// title, time and rewards are not filled and no figures appear, but the backdrop is still hung.
// Each call adds another backdrop under MapParent; DestoryMapDate is what removes them.
void UI_pve_guaji::Init(int32_t _levelId, const std::string& mapRes) {
    levelId = _levelId;
    std::shared_ptr<MapcopyLevelInstance> record = MapCopyManager::GetMapcopy(_levelId);
    // Must be set before the calls below, since countDownTimeShow and FightAnimaStart take the
    // record from here and not as an argument.
    ins = record;
    const MapcopyLevelTemplate* t = record ? record->Template() : nullptr;
    if (t) SetText(TxtTitle.Get(), FormatText("{0}-{1} {2}", t->ChapterNumber, t->mapcopyNum, t->name()));
    countDownTimeShow();
    // Rows left from an earlier stage are hidden, not destroyed. RefreshOnhookItems switches on as
    // many as the new rewards need, so five old rows and two new rewards leave three hidden.
    if (GameObject* list = rewardsList.Get())
        for (const auto& row : list->children()) row->SetActive(false);
    if (record) RefreshOnhookItems(record->rewards);

    GameObject* holder = MapParent.Get();
    if (!holder) return;
    GameObject* backdrop = mapRes.empty() ? nullptr : Templates::Instantiate(mapRes, holder);
    if (!backdrop) {
        // No backdrop: the scene stands on a bare holder with both anchors, rather than not at all.
        Log::Warning("idle view: the backdrop \"" + mapRes + "\" did not load; the scene has no landscape");
        backdrop = Obj(MakeNode(holder, "backdrop", Place::Fill()));
        GameObject* parent = Obj(MakeNode(backdrop, "parent", Place::Fill()));
        MakeNode(parent, "monsterPos", Place::Center(10, 10, 250, -170));
        MakeNode(parent, "heroPos", Place::Center(10, 10, -150, -170));
    }
    backdrop->SetLocalPosition({0, 0, 0});
    // A backdrop template has to carry "parent" with "monsterPos" and "heroPos" in it. Without
    // "parent" no figure can be made and Update stops short of its refresh; without one of the
    // anchors only that side's figures are left out.
    ItemParent = backdrop->Find("parent");
    monstaerPos = ItemParent.Get() ? ItemParent.Get()->Find("monsterPos") : nullptr;
    heroPos = ItemParent.Get() ? ItemParent.Get()->Find("heroPos") : nullptr;
    FightAnimaStart();
}

// Turns frames into ticks of slightly over a second. The sum is reset to zero, not reduced by one:
// with frames of 0.4 s the tick comes at 1.2 s and the extra 0.2 s is dropped. This is harmless to
// the time shown, which comes from the record and not from this counter.
void UI_pve_guaji::Update() {
    countDownTime += Time::deltaTime();
    if (countDownTime <= 1) return;
    countDownTime = 0;
    // Nothing is refreshed until Init has hung a scene, or after that scene is gone.
    if (!MapParent.Get() || !ItemParent.Get()) return;
    countDownTimeShow();
    RandomShowEmoji();
    if (auto record = Record()) RefreshOnhookItems(record->rewards);
}

// Brings the time, the stop button's label and the advert button in line with the record. It is
// repeated each tick because the battle can finish, and an advert can become ready, while the
// panel is open.
void UI_pve_guaji::countDownTimeShow() {
    std::shared_ptr<MapcopyLevelInstance> record = Record();
    if (!record) return;
    SetText(TxtOnhookTime.Get(), Key(TextConstant::onhook_timelabel()) + GetTime(record->time));
    SetText(TextStopOnhookReward.Get(), Key(record->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING
                                                ? TextConstant::onhook_stoponhook()
                                                : TextConstant::onhook_reward()));
    GameMain* main = GameMain::Instance();
    SetActive(AbsSpeedbtn.Get(), GameConfig::ShowAds && main && main->IsAdsReady() && record->IsCanShowAbs());
}

// Writes grid k into row k, reusing rows that exist and copying the template for the rest. With
// three rows and five grids, rows 0 to 2 are rewritten and 3 and 4 are added. Rows past the end of
// the grids are not touched here; Init hides them before the first fill.
void UI_pve_guaji::RefreshOnhookItems(const std::vector<OnhookGrid>& grids) {
    GameObject* list = rewardsList.Get();
    GameObject* templateRow = rewardItem.Get();
    if (!list || !templateRow) return;
    for (size_t k = 0; k < grids.size(); ++k) {
        const int index = static_cast<int>(k);
        GameObject* row = index < list->childCount() ? list->GetChild(index) : nullptr;
        if (!row) {
            row = GameObject::Instantiate(templateRow, list);
            row->SetLocalScale({1, 1, 1});
            row->SetName(std::to_string(k));
        }
        // Needed for both kinds of row: a copy starts hidden like its template, and a reused one
        // may have been hidden by Init.
        row->SetActive(true);
        GameObject* texts = row->GetChild(2);
        StageItems::Fill(row->GetChild(1), texts ? texts->GetChild(0) : nullptr, grids[k].itemId);
        SetText(texts, 1, std::to_string(grids[k].count));
    }
}

// ---------------------------------------------------------------- buttons

void UI_pve_guaji::ClickClose() {
    DestoryMapDate();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

// Removes everything under MapParent. The figures, the effect and the emoji bubble are all
// parented inside the backdrop, so they go with it.
void UI_pve_guaji::DestoryMapDate() {
    if (GameObject* holder = MapParent.Get())
        for (const auto& child : holder->children()) GameObject::Destroy(child.get());
}

// A battle with no time left is collected at once. With time remaining the player is asked first,
// and the collecting runs from the dialog's confirm callback, possibly after this view has gone,
// hence the Handle.
void UI_pve_guaji::ClickStopOnhook() {
    std::shared_ptr<MapcopyLevelInstance> record = Record();
    if (!record) return;
    if (record->time <= 0) {
        EnterGetAllReward();
        return;
    }
    Handle<UI_pve_guaji> self(this);
    if (UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance())
        dialog->Init(
            [self] {
                if (UI_pve_guaji* v = self.Get()) v->EnterGetAllReward();
            },
            nullptr, Key(TextConstant::onhook_stop()), Key(TextConstant::OnookCancel()));
}

void UI_pve_guaji::EnterGetAllReward() {
    std::shared_ptr<MapcopyLevelInstance> record = Record();
    PlayerData* player = GameMain::player.get();
    if (!record || !player) return;
    // Go by the branch and not the name: false is the answer that refuses the collect. The battle
    // then keeps its rewards and the panel stays open, so the player can make room and press
    // again.
    if (!player->bag.CheckBagIsFull(record->rewards)) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(TextConstant::BagIsFull()));
        return;
    }
    // The rewards are handed over before the battle is stopped. The local record pointer keeps the
    // record alive across both calls, so templateId can still be read for the second.
    MapCopyManager::GetOnHookRewardToBag(record->templateId);
    MapCopyManager::StopOnhook(record->templateId);
    ClickClose();
}

void UI_pve_guaji::ClickAbsSpeedUpTime() {
    Handle<UI_pve_guaji> self(this);
    if (UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance())
        dialog->Init(
            [self] {
                if (UI_pve_guaji* v = self.Get()) v->EnterAbsSpeedUp();
            },
            nullptr, Key(TextConstant::commonTip()), Key(TextConstant::OnhookSucceedShowAbs()));
}

// Readiness is tested again because the confirm dialog may have been open for a while since the
// button was shown. This only starts the advert; the record's time is changed in AbsAction.
void UI_pve_guaji::EnterAbsSpeedUp() {
    GameMain* main = GameMain::Instance();
    if (main && main->IsAdsReady()) {
        main->ShowAds(nullptr, 399);
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind("广告准备中，请稍后再试！");
}

// Applies the speed-up to the record, then redraws time and rewards at once rather than leaving
// the old values up until the next tick.
void UI_pve_guaji::AbsAction() {
    std::shared_ptr<MapcopyLevelInstance> record = Record();
    if (!record) return;
    record->AbsSpeedUp(GameConfig::OnhookSpeedupTime);
    countDownTimeShow();
    RefreshOnhookItems(record->rewards);
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddWatchAdsCount(3, 1);
}

void UI_pve_guaji::ClickShowDrop() {
    std::shared_ptr<MapcopyLevelInstance> record = Record();
    const MapcopyLevelTemplate* t = record ? record->Template() : nullptr;
    if (!record) return;
    std::vector<int32_t> ids;
    if (t)
        for (const MapCopyOwn& drop : t->HangupProduceItems()) ids.push_back(drop.id);
    // The panel is opened first so that Instance() has something to return. A stage without a
    // template still opens it, with an empty list.
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UI_pve_guaji_Produce::UINAME);
    if (UI_pve_guaji_Produce* list = UI_pve_guaji_Produce::Instance())
        list->Init(UI_pve_guaji_Produce::TYPE_OK, ids);
}

// ---------------------------------------------------------------- the scene

void UI_pve_guaji::FightAnimaStart() {
    std::shared_ptr<MapcopyLevelInstance> record = Record();
    GameObject* anchor = heroPos.Get();
    if (record && anchor) {
        const Vector3 base = anchor->localPosition();
        for (size_t p = 0; p < record->heroIds.size() && p < static_cast<size_t>(ShowHeroNum); ++p) {
            std::shared_ptr<HeroData> hero = ActorsManager::GetHeroData(record->heroIds[p]);
            if (!hero) continue;
            GameObject* figure = CreateHeroModel(hero->roleModelId, 0.7f,
                                                 base + Vector3(-70.0f * static_cast<float>(p), 0, 0));
            if (!figure) continue;
            figure->SetName("hero" + std::to_string(p));
            if (p == 0) {
                // PlayEffect places its effect by this figure. If the first hero is missing it
                // stays unset, and the effect is placed from the origin of the scene's parent.
                firstHeroTrans = figure;
            } else {
                // 10 units along the up direction times (-1)^p: the second and fourth lower, the third
                // higher.
                Vector3 at = figure->localPosition();
                at.y += 10.0f * (p % 2 == 1 ? -1.0f : 1.0f);
                figure->SetLocalPosition(at);
            }
            heroTrans[p] = figure;
        }
    }
    UpdateMonster();
}

// Returns a figure parented to the scene, or null only when there is no scene to put it in. The
// position is local to ItemParent, the space the anchors' own positions are taken from.
GameObject* UI_pve_guaji::CreateHeroModel(int32_t roleModelId, float scale, Vector3 pos) {
    GameObject* parent = ItemParent.Get();
    if (!parent) return nullptr;
    GameObject* figure = nullptr;
    if (Skeleton* skeleton = ActorsManager::SpawnActorModel(roleModelId, true, nullptr)) {
        figure = skeleton->gameObject();
        figure->SetParent(parent, false);
        if (const CharacterModelTemplate* model = CharacterModelTemplateManager::GetTemplate(roleModelId))
            if (const std::string march = MarchOf(model->animationNames); !march.empty())
                skeleton->Play(march, Skeleton::kLoop);
    } else {
        // A model the runtime cannot build still marches, as its placeholder.
        figure = Obj(MakeImage(parent, "hero", Place::Center(90, 130), "ui_guaji_hero"));
    }
    // Multiplies the scale the figure came with, keeping the model's own proportions: 1 becomes
    // 0.7, and 2 becomes 1.4.
    Vector3 s = figure->localScale();
    figure->SetLocalScale({s.x * scale, s.y * scale, s.z * scale});
    figure->SetLocalPosition(pos);
    SetLayer(figure, GameConfig::Layer_UI);
    return figure;
}

// Lines the stage's monsters up to the right of monstaerPos, 150 apart, one figure for each entry
// whatever else the entry holds. The boss takes slot size + 1, leaving one slot free: three
// monsters stand at 0, 150 and 300, and the boss at 600.
void UI_pve_guaji::UpdateMonster() {
    std::shared_ptr<MapcopyLevelInstance> record = Record();
    const MapcopyLevelTemplate* t = record ? record->Template() : nullptr;
    GameObject* anchor = monstaerPos.Get();
    if (!t || !anchor) return;
    const Vector3 base = anchor->localPosition();
    const std::vector<MapCopyOwn>& lines = t->Monsters();
    for (size_t i = 0; i < lines.size(); ++i)
        if (GameObject* m = CreateSoliderModel(
                0.7f, 180, base + Vector3(150.0f * static_cast<float>(i), 0, 0), lines[i].id))
            m->SetName("monster" + std::to_string(i));
    if (t->bossid != 0 && SoldierUpgradeTemplateManager::GetGameItemTemplate(t->bossid))
        if (GameObject* boss = CreateSoliderModel(
                0.7f, 180, base + Vector3(150.0f * static_cast<float>(lines.size() + 1), 0, 0), t->bossid))
            boss->SetName("boss");
}

// Builds a monster or boss and starts its charge. An id without a template gives null, and the
// caller leaves that place empty; a template whose model cannot be made gives a placeholder image
// instead.
GameObject* UI_pve_guaji::CreateSoliderModel(float scale, float angle, Vector3 pos, int32_t soldierId) {
    GameObject* parent = ItemParent.Get();
    const GameSoldierUpgradeTemplate* soldierTemplate =
        SoldierUpgradeTemplateManager::GetGameItemTemplate(soldierId);
    if (!parent || !soldierTemplate) return nullptr;
    const SoldierData solider = soldierTemplate->GetSoldierData();
    GameObject* figure = ResourcesManager::CreateSoliderModle_UI(solider.model.value_or(""));
    if (figure) {
        figure->SetParent(parent, false);
        if (auto* skeleton = figure->GetComponent<Skeleton>())
            if (const std::string march = MarchOf(solider.actions); !march.empty())
                skeleton->Play(march, Skeleton::kLoop);
    } else {
        figure = Obj(MakeImage(parent, "monster", Place::Center(90, 120), "ui_guaji_monster"));
    }
    figure->SetLocalPosition(pos);
    // The angle turns the figure about its vertical axis, so the 180 passed by UpdateMonster
    // mirrors it left to right.
    figure->SetLocalEulerAngles({0, angle, 0});
    Vector3 s = figure->localScale();
    figure->SetLocalScale({s.x * scale, s.y * scale, s.z * scale});
    SetLayer(figure, GameConfig::Layer_UI);
    auto* charge = figure->AddComponent<SoliderHongScr>();
    Handle<UI_pve_guaji> self(this);
    // Set before the charge is started below, so the callback is in place from its first use. It
    // holds a Handle because the component sits on the figure and not on this view.
    charge->playEffect = [self](Vector3 at, bool on) {
        if (UI_pve_guaji* v = self.Get()) v->PlayEffect(at, on);
    };
    // The target lies 100 to the right of heroPos, so an anchor at x = -150 gives -50. The second
    // argument is the shared monster anchor, the same for every figure; the figure's own position
    // stands in only if that anchor is missing.
    const Vector3 target = (heroPos.Get() ? heroPos.Get()->localPosition() : Vector3()) + Vector3(100, 0, 0);
    charge->SetSolidrHongStart(target, monstaerPos.Get() ? monstaerPos.Get()->localPosition() : pos);
    return figure;
}

// Covers the object and its direct children. Anything deeper keeps the layer it had.
void UI_pve_guaji::SetLayer(GameObject* tran, int layer) {
    if (!tran) return;
    tran->SetLayer(layer);
    for (const auto& child : tran->children()) child->SetLayer(layer);
}

// One effect object serves all the charging figures, so the latest call decides whether it shows.
// The position passed in is not used: the effect is made on the first call, 55 above the first
// hero, and later calls only switch it. If its template does not load, the next call tries again.
void UI_pve_guaji::PlayEffect(Vector3, bool IsStart) {
    GameObject* parent = ItemParent.Get();
    if (!parent) return;
    if (!Effect.Get()) {
        GameObject* effect =
            Templates::Instantiate(GameConfig::ResoucePath + GameConfig::EffectPath + effectPath, parent);
        if (!effect) return;
        effect->SetName(effectPath);
        const Vector3 at = firstHeroTrans.Get() ? firstHeroTrans.Get()->localPosition() : Vector3();
        effect->SetLocalPosition(at + Vector3(0, 55, 0));
        Effect = effect;
    }
    if (Effect.Get()->activeSelf() != IsStart) Effect.Get()->SetActive(IsStart);
}

// Counts ticks of Update, not seconds or frames. Starting from 0 while hidden, the bubble appears
// on tick 4 and is hidden on tick 5, which also restarts the count.
void UI_pve_guaji::RandomShowEmoji() {
    EmojiTime += 1;
    if (EmojiTime > 3 && EmojiState == Emoji_Hide) {
        CreateEmoji();
    } else if (EmojiTime > 4 && EmojiState == Emoji_Show) {
        EmojiTime = 0;
        SetActive(EmojiObj.Get(), false);
        EmojiState = Emoji_Hide;
    }
}

// Shows the bubble over a randomly picked hero. Each early return leaves EmojiState at Emoji_Hide,
// so RandomShowEmoji tries again on the next tick; this happens when the picked slot has no
// figure, as with a team of one.
void UI_pve_guaji::CreateEmoji() {
    GameObject* parent = ItemParent.Get();
    if (!parent) return;
    if (!EmojiObj.Get()) {
        GameObject* bubble =
            Templates::Instantiate(GameConfig::ResoucePath + GameConfig::EffectPath + EmojiPath, parent);
        if (!bubble) return;
        bubble->SetName(EmojiPath);
        bubble->SetActive(false);
        EmojiObj = bubble;
    }
    GameObject* figure = heroTrans[static_cast<size_t>(MathTools::GetRandom(3))].Get();
    if (!figure) return;
    GameObject* bubble = EmojiObj.Get();
    // The bubble is a sibling of the figures, not a child, so it has to be placed anew each time
    // it is shown: 110 above the chosen hero.
    bubble->SetLocalPosition(figure->localPosition() + Vector3(1, 110, 0));
    bubble->SetActive(true);
    // The bubble's children are alternative faces. All are hidden first so that the last one does
    // not remain beside the new pick, which is drawn from the first three at most, or from fewer
    // if the bubble has fewer.
    for (const auto& child : bubble->children()) child->SetActive(false);
    if (bubble->childCount() > 0) {
        GameObject* face = bubble->GetChild(MathTools::GetRandom(std::min(3, bubble->childCount())));
        face->SetActive(true);
        if (auto* skeleton = face->GetComponent<Skeleton>()) skeleton->PlayDefault(false);
    }
    EmojiState = Emoji_Show;
}

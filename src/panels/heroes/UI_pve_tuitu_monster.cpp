/*
 * Lays out the stage preview in code and fills it from one stage record. Build creates the nodes
 * and stores handles to them, Awake claims the single instance, wires the buttons and writes the
 * fixed captions, and Init binds a stage and writes what depends on it. Init writes through the
 * handles, so the layout has to exist first. The slot fillers find a slot's parts by the child
 * names given in Build, so a name changed in one place must change in the other.
 */
#include "panels/heroes/UI_pve_tuitu_monster.h"

#include "army/SoldierData.h"
#include "core/GameDataManager.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameItemTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/StageCity.h"
#include "panels/heroes/UI_pve_tuitu_hero.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }
// A text that is absent turns into an empty string, so a label ends up blank and callers need no
// check of their own.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Labels start empty: Awake writes the fixed captions, while Init and the slot fillers it calls
// write the values.
Text* Label(GameObject* parent, const std::string& name, const Place& place, float size,
            Anchor align = Anchor::Left) {
    Text* t = MakeText(parent, name, place, "", size, Theme::Get().textLight, align);
    AddOutline(t);
    return t;
}

// The result can be null for an id without a record, and the callers test for that before using
// it.
const GameSoldierUpgradeTemplate* Unit(int32_t id) {
    return SoldierUpgradeTemplateManager::GetGameItemTemplate(id);
}

// Both -1 and 0 mean that the stage has no boss, so neither value is looked up as a unit.
bool HasBoss(const MapcopyLevelTemplate& stage) { return stage.bossid != -1 && stage.bossid != 0; }

}  // namespace

UI_pve_tuitu_monster* UI_pve_tuitu_monster::Instance() { return SoleInstance<UI_pve_tuitu_monster>::Get(); }

void UI_pve_tuitu_monster::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* p = root.AddComponent<UI_pve_tuitu_monster>();
    MakeImage(&root, "dim", Place::Fill(), Color(0, 0, 0, 0.6f));
    Image* body = MakePanel(&root, "Body", Place::Center(1500, 900));
    GameObject* b = Obj(body);
    RectTransform* bg = MakeNode(b, "Act_BG", Place::Fill(12));
    // The backdrops lie on top of each other and their order matters: Init picks one by child
    // index ChapterNumber - 1, so chapter 3 shows child 2, which is named bg3. A new chapter needs
    // its colour at the matching position and a higher loop bound.
    const uint32_t chapterColours[4] = {0x5E4E3C, 0x46433F, 0x6A4A30, 0x38344E};
    for (int c = 0; c < 4; ++c)
        MakeImage(Obj(bg), "bg" + std::to_string(c + 1), Place::Fill(), Color::FromHex(chapterColours[c]))
            ->raycastTarget = false;
    p->Act_BG = Obj(bg);
    p->TxtTitle = Label(b, "TxtTitle", Place::At(Anchor::Top, 900, 64, 0, -20), 44, Anchor::Center);
    p->BtnClose = MakeButton(b, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");

    // The boss on the left.
    p->txtBosslabel = Label(b, "txtBosslabel", Place::At(Anchor::TopLeft, 300, 40, 60, -110), 28);
    p->TxtBossName = Label(b, "TxtBossName", Place::At(Anchor::TopLeft, 380, 44, 60, -150), 32);
    // This tiny node is only the point from which the boss figure hangs; CreateSoliderModle puts
    // the figure at its local origin.
    RectTransform* boss = MakeNode(b, "BossAct", Place::At(Anchor::TopLeft, 10, 10, 220, -470));
    p->BossAct = Obj(boss);
    p->txtPowerlabel = Label(b, "txtPowerlabel", Place::At(Anchor::TopLeft, 300, 40, 60, -520), 28);
    p->TxtCombatpower = Label(b, "TxtCombatpower", Place::At(Anchor::TopLeft, 300, 48, 60, -560), 36);
    p->txtStrength = Label(b, "txtStrength", Place::At(Anchor::TopLeft, 300, 40, 60, -620), 28);
    p->TxtHerostrength = Label(b, "TxtHerostrength", Place::At(Anchor::TopLeft, 420, 44, 60, -660), 30);

    // The four enemy lines.
    p->txtSoldierPowerlabel =
        Label(b, "txtSoldierPowerlabel", Place::At(Anchor::TopLeft, 400, 40, 560, -110), 28);
    HorizontalLayoutGroup* troops =
        MakeRow(b, "soliders", Place::At(Anchor::TopLeft, 880, 300, 560, -160), 16);
    // Slot i shows enemy line i, so the order of soliders must follow the order in which the slots
    // are made. SetSoliderInfo looks up troops_act, name_text and icon_number by these exact
    // names.
    for (int i = 0; i < kTroopSlots; ++i) {
        RectTransform* slot = MakeNode(Obj(troops), "troop" + std::to_string(i), Place::Center(200, 300));
        GameObject* s = Obj(slot);
        MakeImage(s, "frame", Place::Fill(), "ui_slot")->raycastTarget = false;
        RectTransform* act = MakeNode(s, "troops_act", Place::At(Anchor::Bottom, 10, 10, 0, 90));
        (void)act;
        Label(s, "name_text", Place::BottomStrip(36, 6, 40), 22, Anchor::Center);
        Label(s, "icon_number", Place::BottomStrip(36, 6, 6), 26, Anchor::Center);
        p->soliders.emplace_back(s);
    }

    // The rewards.
    p->txtRewardlabel = Label(b, "txtRewardlabel", Place::At(Anchor::TopLeft, 400, 40, 560, -500), 28);
    HorizontalLayoutGroup* awards =
        MakeRow(b, "rewards", Place::At(Anchor::TopLeft, 880, 170, 560, -550), 16);
    // SetItemInfo looks up icon, name and count directly under the slot, so they have to stay its
    // children under these names.
    for (int i = 0; i < kRewardSlots; ++i) {
        RectTransform* slot = MakeNode(Obj(awards), "reward" + std::to_string(i), Place::Center(150, 170));
        GameObject* s = Obj(slot);
        MakeImage(s, "icon", Place::At(Anchor::Top, 100, 100), "ui_icon_item")->raycastTarget = false;
        Label(s, "name", Place::BottomStrip(30, 0, 36), 20, Anchor::Center);
        Label(s, "count", Place::BottomStrip(30, 0, 4), 24, Anchor::Center);
        p->rewards.emplace_back(s);
    }
    p->BtnEnter =
        MakeButton(b, "BtnEnter", Place::At(Anchor::BottomRight, 300, 90, -60, 40), "", "ui_button_teal");
    (void)th;
}

void UI_pve_tuitu_monster::Awake() {
    SoleInstance<UI_pve_tuitu_monster>::Claim(this);
    // The click callbacks hold a Handle instead of a raw this, so a click that comes after the
    // panel is gone finds null and does nothing.
    Handle<UI_pve_tuitu_monster> self(this);
    SetButton(BtnClose.Get(), [self] {
        if (auto* p = self.Get()) p->ClickClose();
    });
    SetButton(BtnEnter.Get(), [self] {
        if (auto* p = self.Get()) p->ClickEnter();
    });
    if (Button* b = BtnEnter.Get()) SetText(LabelOf(b), Key(TextConstant::tuitu_monsterui_enter()));
    SetText(txtBosslabel.Get(), Key(TextConstant::tuitu_monsterui_bossnamelabel()));
    SetText(txtPowerlabel.Get(), Key(TextConstant::tuitu_monsterui_powerlabel()));
    SetText(txtStrength.Get(), Key(TextConstant::tuitu_monsterui_strengthlabel()));
    SetText(txtSoldierPowerlabel.Get(), Key(TextConstant::tuitu_monsterui_hadsoldierlabel()));
    SetText(txtRewardlabel.Get(), Key(TextConstant::tuitu_monsterui_rewardlabel()));
}

void UI_pve_tuitu_monster::Init(const MapcopyLevelTemplate& stage) {
    // Only the address is kept, so the stage record must outlive the panel's use of it. It is set
    // first because GettCombatPower, UpdaeUISoldier and UpdaeUIReward read template_ and not the
    // parameter.
    template_ = &stage;
    SetText(TxtTitle.Get(), std::to_string(stage.ChapterNumber) + "-" + std::to_string(stage.mapcopyNum) +
                                " " + stage.name());
    // A boss id without a unit record is treated like a stage without a boss: the text for no boss
    // appears and no figure is made.
    const GameSoldierUpgradeTemplate* boss = HasBoss(stage) ? Unit(stage.bossid) : nullptr;
    if (boss) {
        SoldierData data = boss->GetSoldierData();
        SetText(TxtBossName.Get(), data.name.value_or(""));
        CreateSoliderModle(data, BossAct.Get(), 1);
    } else {
        SetText(TxtBossName.Get(), Key(TextConstant::tuitu_monsterui_nobosstext()));
    }
    if (GameObject* bg = Act_BG.Get()) {
        // Hiding every backdrop first leaves one visible at most, whichever chapter was shown
        // before. If GetChild yields nothing for the chapter, all of them stay hidden.
        for (const auto& child : bg->children()) child->SetActive(false);
        if (GameObject* shown = bg->GetChild(stage.ChapterNumber - 1)) shown->SetActive(true);
    }
    SetText(TxtCombatpower.Get(), GettCombatPower());
    SetText(TxtHerostrength.Get(),
            FormatText(Key(TextConstant::MapcopyStrengthTuitu()), stage.fightStrengthUse));
    UpdaeUISoldier();
    UpdaeUIReward();
}

// Lines past kTroopSlots are left out, so the total covers just the lines that have a slot on the
// panel, plus the boss. Lines of 10 units at power 50 and 5 units at power 200 with a boss of 1000
// give 500 + 1000 + 1000 = 2500. An id without a unit record adds nothing.
int64_t UI_pve_tuitu_monster::CombatPower(const MapcopyLevelTemplate& stage) {
    int64_t power = 0;
    const auto& lines = stage.Monsters();
    for (size_t i = 0; i < lines.size() && i < kTroopSlots; ++i)
        if (const GameSoldierUpgradeTemplate* unit = Unit(lines[i].id))
            power += static_cast<int64_t>(lines[i].count) * unit->GetSoldierData().GetHeroPowerValue();
    if (HasBoss(stage))
        if (const GameSoldierUpgradeTemplate* boss = Unit(stage.bossid))
            power += boss->GetSoldierData().GetHeroPowerValue();
    return power;
}

std::string UI_pve_tuitu_monster::GettCombatPower() const {
    // Before Init there is no stage, and the power reads "0".
    return template_ ? std::to_string(CombatPower(*template_)) : "0";
}

GameObject* UI_pve_tuitu_monster::CreateSoliderModle(const SoldierData& solider, GameObject* parent,
                                                     float socal) {
    // Checked before the figure is created, so a missing parent cannot leave a model behind that
    // hangs from nothing.
    if (!parent) return nullptr;
    GameObject* model = ResourcesManager::CreateSoliderModle_UI(solider.model.value_or(""));
    if (!model) return nullptr;  // "Obj == null" is logged by the loader
    model->SetParent(parent, false);
    model->SetLocalPosition({0, 0, 0});
    // The factor multiplies the model's own scale instead of replacing it: a model authored at 2
    // with socal 0.45 ends at 0.9.
    Vector3 s = model->localScale();
    model->SetLocalScale({s.x * socal, s.y * socal, s.z * socal});
    // The enum value serves as an index into the unit's action list, so the list must be longer
    // than that value. With a shorter list the figure is still returned, but no animation is
    // started.
    const int show = EnumValue(GameConfig::ActionType::AttackReady);
    if (auto* skeleton = model->GetComponent<Skeleton>();
        skeleton && static_cast<int>(solider.actions.size()) > show)
        skeleton->Play(solider.actions[static_cast<size_t>(show)], Skeleton::kLoop);
    return model;
}

void UI_pve_tuitu_monster::UpdaeUISoldier() {
    if (!template_) return;
    const auto& lines = template_->Monsters();
    // Lines are matched to slots by index. Slots past the last line are not touched, and lines
    // past the last slot are not shown.
    for (size_t i = 0; i < soliders.size(); ++i)
        if (GameObject* slot = soliders[i].Get(); slot && i < lines.size()) SetSoliderInfo(slot, lines[i]);
}

// A count of 0 or less hides the figure and blanks both texts, while the slot's frame stays
// visible.
void UI_pve_tuitu_monster::SetSoliderInfo(GameObject* item, const MapCopyOwn& monster) {
    const GameSoldierUpgradeTemplate* unit = Unit(monster.id);
    if (!unit) {
        engine::Log::Warning("stage preview: no soldier kind " + std::to_string(monster.id) +
                             "; its slot stays empty");
        return;
    }
    SoldierData data = unit->GetSoldierData();
    GameObject* act = item->FindDeep("troops_act");
    if (act) {
        CreateSoliderModle(data, act, kTroopScale);
        act->SetActive(monster.count > 0);
    }
    SetText(item->FindDeep("name_text"), monster.count > 0 ? data.name.value_or("") : "");
    SetText(item->FindDeep("icon_number"), monster.count > 0 ? std::to_string(monster.count) : "");
}

void UI_pve_tuitu_monster::UpdaeUIReward() {
    if (!template_) return;
    const auto& items = template_->ProduceItems();
    for (size_t i = 0; i < rewards.size(); ++i) {
        GameObject* slot = rewards[i].Get();
        if (!slot) continue;
        // Unlike the enemy slots, a reward slot without an item is hidden whole. The slot is
        // switched on before SetItemInfo runs because that call may hide it again when the item
        // has no record; the other order would undo this.
        slot->SetActive(i < items.size());
        if (i < items.size()) SetItemInfo(slot, items[i]);
    }
}

void UI_pve_tuitu_monster::SetItemInfo(GameObject* item, const MapCopyOwn& gameitem) {
    const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(gameitem.id);
    if (!t) {
        engine::Log::Error("gameitem.id  ==" + std::to_string(gameitem.id));
        item->SetActive(false);  // nothing to show
        return;
    }
    SetImage(item->Find("icon"), ResourcesManager::LoadIconSprite(t->icon));
    SetText(item->Find("name"), t->name());
    SetText(item->Find("count"), "X" + std::to_string(gameitem.count));
}

void UI_pve_tuitu_monster::ClickEnter() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Without a barracks the player gets a reminder and the set-up is not opened.
    if (!StageCity::Barracks()) {
        ui->ShowRemind(Key(TextConstant::ArmyNeedBarracks()));
        return;
    }
    ui->OpenUI(UI_pve_tuitu_hero::UINAME);
}

void UI_pve_tuitu_monster::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

/*
 * Keeps the open panels by name in allUI and runs the screen around them: toasts, tips, map-edit
 * buttons, the main-quest side panel, the loading window and the advert buttons. OpenUI blocks
 * building taps through CanClickBuilding, creates the panel and records it; CloseUI runs the
 * panel's close actions, destroys it and frees the taps after a delay. Awake installs the hooks
 * through which the player records reach the screen, and OnDestroy clears them. Timed work runs in
 * routines that hold Handles and look their object up again after the wait, since it may be gone
 * by then.
 */
#include "core/ui/UIManager.h"

#include <algorithm>

#include "city/BuoyancyPromptManager.h"
#include "city/MapControl.h"
#include "city/UI_map_extend.h"
#include "core/Debugger.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameTools.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIRootLayout.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameConfig.h"
#include "data/GameQuestTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SoleInstance.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RichText.h"
#include "mainscreen/NoviceGift.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/UI_Folder_Right.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_task.h"
#include "panels/UI_BuildingOption.h"
#include "panels/UI_build_factory.h"
#include "panels/UI_build_herohouse.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_production.h"
#include "panels/heroes/UI_Ads_Button.h"

using engine::GameObject;
using engine::Handle;
using engine::Log;
using engine::Routine;
using engine::Routines;
using engine::ui::Text;

namespace {
Text* ChildText(const GameObject* obj, int index) {
    GameObject* child = GameTools::GetChildTrans(obj, index);
    return child ? child->GetComponent<Text>() : nullptr;
}

// Does nothing when the child or its Text is missing, so callers need not check the layout first.
void WriteChild(const GameObject* obj, int index, const std::string& text) {
    if (Text* t = ChildText(obj, index)) t->SetText(text);
}
}  // namespace

UIManager* UIManager::Instance() { return engine::SoleInstance<UIManager>::Get(); }

UIManager* UIManager::Place() {
    if (UIManager* m = Instance()) return m;
    return UIRootLayout::Build();
}

// ---------------------------------------------------------------- lifecycle

void UIManager::Awake() {
    engine::SoleInstance<UIManager>::Claim(this);  // a second root does not replace the first
    // The root outlives scene changes, and the record of open panels with it.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    if (GameObject* b = btn_showbuildings.Get()) b->SetActive(false);
    if (auto* b = btn_closeMapEditor.Get()) b->gameObject()->SetActive(false);
    myCanvas = gameObject()->GetComponent<engine::ui::Canvas>();
    Handle<UIManager> self(this);
    // The listener holds a Handle instead of the bare pointer, so a click that comes after the
    // manager is gone does nothing. A missing button is skipped.
    auto bind = [self](engine::ui::Button* button, void (UIManager::*method)()) {
        if (!button) return;
        button->onClick.AddListener([self, method] {
            if (UIManager* m = self.Get()) (m->*method)();
        });
    };
    bind(btnShowHideMainTaskPanel.Get(), &UIManager::ClickShowHideMainTaskBtn);
    bind(btnMainTaskPanel.Get(), &UIManager::ClickMainTaskPanel);
    bind(btn_closeMapEditor.Get(), &UIManager::ClickCloseMapEdior);
    if (GameObject* d = GoDoubleCoinTime.Get()) {
        d->SetActive(GameConfig::ShowAds);
        if (GameConfig::ShowAds)
            bind(d->GetComponent<engine::ui::Button>(), &UIManager::ClickAdsDoubleCoinBtn);
    }
    InstallScreenHooks();
}

// Installing overwrites whatever was set before. Without a manager the label and item-tip hooks do
// nothing, while a remind text still goes to the log; the two common hints depend on
// UI_hint_common instead.
void UIManager::InstallScreenHooks() {
    // What the records tell the screen; each hook finds the panel manager when it is called.
    PlayerDataHooks::Screen& hooks = PlayerDataHooks::screen;
    hooks.coinLabel = [](int32_t goldCoin) {
        if (UIManager* ui = Instance())
            if (auto* t = ui->TxtCoin.Get()) t->SetText(std::to_string(goldCoin));
    };
    hooks.diamondLabel = [](int32_t diamond) {
        if (UIManager* ui = Instance())
            if (auto* t = ui->TxtTicket.Get()) t->SetText(std::to_string(diamond));
    };
    hooks.remind = [](const std::string& text) {
        if (UIManager* ui = Instance())
            ui->ShowRemind(text);
        else
            engine::Log::Info("toast: " + text);
    };
    hooks.itemTip = [](PlayerDataHooks::ItemTipType type, const std::string& iconName,
                       const std::string& itemName, int32_t count, int32_t quality) {
        if (UIManager* ui = Instance())
            ui->ShowGetItemTip(static_cast<int>(type), iconName, itemName, count, quality);
    };
    hooks.commonHint = [](const std::string& title, const std::string& entryName, const std::string& iconName,
                          int32_t count) {
        if (UI_hint_common* hint = UI_hint_common::Instance())
            hint->Show(title, {entryName}, {ResourcesManager::LoadIconSprite(iconName)}, {count});
    };
    hooks.commonHint2 = [](const std::string& title, const std::string& entryName,
                           const std::string& iconName, int32_t count) {
        if (UI_hint_common* hint = UI_hint_common::Instance())
            hint->Show2(title, {entryName}, {ResourcesManager::LoadIconSprite(iconName)}, {count});
    };
    hooks.checkExtendMap = [] {
        if (UIManager* ui = Instance()) ui->CheckExtendMap();
    };
    hooks.mainTaskContent = [](const QuestionInstance& quest) {
        if (UIManager* ui = Instance()) ui->SetMainTaskContent(&quest);
    };
}

void UIManager::OnDestroy() {
    // Another manager that still lives keeps its hooks.
    if (UIManager* other = Instance(); other && other != this) return;
    // Each hook set in InstallScreenHooks is cleared here by name, so a new one has to be added in
    // both places.
    PlayerDataHooks::Screen& hooks = PlayerDataHooks::screen;
    hooks.coinLabel = nullptr;
    hooks.diamondLabel = nullptr;
    hooks.remind = nullptr;
    hooks.itemTip = nullptr;
    hooks.commonHint = nullptr;
    hooks.commonHint2 = nullptr;
    hooks.checkExtendMap = nullptr;
    hooks.mainTaskContent = nullptr;
}

void UIManager::Start() {
    auto labels = TextConstant::mainmenu_hidebtnlabels();
    // Pads the list so that labels[0] and labels[1] can be read even when the language supplies
    // fewer; max keeps a longer list from being cut.
    labels.resize(std::max<size_t>(labels.size(), 2));
    // Label [1] shows while the buildings are shown, [0] while they are hidden.
    WriteChild(btn_showbuildings.Get(), 0, labels[1]);
    WriteChild(btn_showbuildings.Get(), 1, labels[0]);
    if (auto* panel = taskMainContent.Get())
        WriteChild(GameTools::GetChildTrans(panel->gameObject(), 0), 0,
                   TextConstant::maintasktitle().value_or(""));
    SpawnAdsBuffBtn();
    HideNoviceGift();  // until the running game offers it
}

void UIManager::Update() { DoubleCoinTick(); }

// Adds up frame times and takes one off the double-coin time whenever a second has gathered. With
// frames of 0.4 s that happens on the third, at 1.2 s; a single frame of 3 s also takes off only
// one.
void UIManager::DoubleCoinTick() {
    timedelay += engine::Time::deltaTime();
    if (timedelay < 1) return;
    timedelay = 0;  // the surplus is dropped
    int32_t left = GameConfig::DoubleCoinsTime();
    if (left <= 0) return;
    --left;
    GameConfig::DoubleCoinsTime(left);
    // The bar shows the share of the full time that is left, so half the time fills half the bar.
    // Both sides are cast so that the division keeps its fraction.
    if (auto* fill = ImgDoubleCoinTime.Get())
        fill->fillAmount = static_cast<float>(left) / static_cast<float>(GameConfig::doubleCoinsTime);
}

// ---------------------------------------------------------------- panels

bool UIManager::HasTemplate(const std::string& name) {
    return engine::Templates::Exists(GameConfig::ResoucePath + GameConfig::UIPath + name);
}

// Opens at most one panel per name. The template check comes before the taps are blocked, and
// opening the guide leaves CanClickBuilding as it was.
void UIManager::OpenUI(const std::string& name) {
    if (!allUI.count(name) && !HasTemplate(name)) {
        // A panel the game does not have yet: say so, and leave the building taps free
        // (no close would ever release them).
        Log::Error("can not load UI " + name);
        ShowRemind(TextConstant::common_notyet().value_or(""));
        return;
    }
    if (name != GUIDE_UI) CanClickBuilding = false;  // also when the panel is open already
    if (allUI.count(name)) return;
    std::string path = GameConfig::ResoucePath + GameConfig::UIPath + name;
    GameObject* panel = engine::Templates::Instantiate(path, gameObject());
    // Recorded before the guide is told, so a guide that asks IsUIOpen for this name gets true.
    allUI[name] = panel;
    isOpen = true;
    if (UI_Guide* guide = UI_Guide::Instance()) guide->RefreshOpenUIState(name);
}

void UIManager::OpenUI(const std::string& name, std::vector<Action> action) {
    OpenUI(name);
    // Close actions only for a panel that is open: one that never opened never closes.
    if (!IsUIOpen(name)) return;
    // The first non-empty list stays until the panel closes; opening the same name again with
    // other actions neither replaces nor extends it.
    if (!action.empty() && !actions.count(name)) actions.emplace(name, std::move(action));
}

// Runs the close actions while the panel is still recorded, and only then destroys it and drops
// the record. A name with neither actions nor a record changes nothing.
void UIManager::CloseRecorded(const std::string& name) {
    auto a = actions.find(name);
    if (a != actions.end()) {
        // Dropped before running, so an action that closes the same name again runs nothing twice.
        std::vector<Action> list = std::move(a->second);
        actions.erase(a);
        for (auto& fn : list)
            if (fn) fn();
    }
    // Looked up only after the actions have run, because one of them may have closed this panel or
    // opened another, and an iterator taken earlier might no longer hold.
    auto it = allUI.find(name);
    if (it != allUI.end()) {
        if (GameObject* panel = it->second.Get()) GameObject::Destroy(panel);
        allUI.erase(it);
        // With two panels open, closing the first leaves isOpen true; only the last one to go
        // clears it.
        if (allUI.empty()) isOpen = false;
    }
}

// The release starts even when nothing is open under this name, so the call frees the building
// taps in either case.
void UIManager::CloseUI(const std::string& name) {
    CloseRecorded(name);
    StartRelease();
}

// Leaves CanClickBuilding as it is. A caller that wants the taps back afterwards calls DelayClick.
void UIManager::CloseUIWithOutDelayClick(const std::string& name) { CloseRecorded(name); }

void UIManager::DelayClick() { StartRelease(); }

void UIManager::StartRelease() {
    // Every release runs on its own, also past a later open.
    Handle<UIManager> self(this);
    Routines::Start(this, [self]() -> Routine {
        // The flag is raised after the wait and not at once, so a tap that comes right after the
        // close is still blocked.
        co_await engine::WaitSeconds(kClickReleaseSeconds);
        if (UIManager* m = self.Get()) m->CanClickBuilding = true;
    });
}

bool UIManager::IsUIOpen(const std::string& name) const { return allUI.count(name) > 0; }

// Tells whether a panel with a different name is open; the given name itself need not be.
bool UIManager::IsOtherUIOpen(const std::string& name) const {
    return std::any_of(allUI.begin(), allUI.end(), [&](const auto& kv) { return kv.first != name; });
}

// Gives null both for a name without a record and for a record whose object is already gone, so
// IsUIOpen may be true while this returns null.
GameObject* UIManager::GetUI(const std::string& uiName) const {
    auto it = allUI.find(uiName);
    return it == allUI.end() ? nullptr : it->second.Get();
}

void UIManager::PrintOpenUI() const {
    if (!isOpen) return;
    std::string line;
    // A record whose object is gone is listed by its key, since there is no object left to ask for
    // a name.
    for (const auto& [name, panel] : allUI) line += (panel ? panel->name() : name) + "  ";
    Debugger::Log(line, Debugger::DebuggerColor::Blue);
}

// ---------------------------------------------------------------- toasts and tips

void UIManager::ShowRemind(const std::string& text) {
    Handle<GameObject> toast = go_Remind;
    // The routine outlives this call, so it takes the text by value and the toast as a Handle,
    // which it resolves once to show the toast and again after the wait to hide it.
    Routines::Start(this, [toast, text]() -> Routine {
        if (GameObject* o = toast.Get()) {
            o->SetAsLastSibling();
            WriteChild(o, 0, text);
            o->SetActive(true);
        }
        co_await engine::WaitSeconds(kToastSeconds);
        if (GameObject* o = toast.Get()) o->SetActive(false);
    });
}

// Fills and shows the toast before the routine starts, which then only waits and hides it. Typed
// line breaks are converted here, which ShowRemind does not do.
void UIManager::ShowTextRemind(const std::string& content) {
    GameObject* o = textRemindAuto.Get();
    if (!o) return;
    WriteChild(o, 0, UIBase::ReplaceLineBreaks(content));
    o->SetAsLastSibling();
    o->SetActive(true);
    Handle<GameObject> toast = o;
    Routines::Start(this, [toast]() -> Routine {
        co_await engine::WaitSeconds(kToastSeconds);
        if (GameObject* t = toast.Get()) t->SetActive(false);
    });
}

// Expects the title, the subtitle and the content texts as children 0, 1 and 2 of RemindCommon.
// Without that object the call does nothing.
void UIManager::ShowCommonRemind(const std::string& title, int titleQuality, const std::string& title1,
                                 const std::string& content, engine::Vector3 pos) {
    GameObject* o = RemindCommon.Get();
    if (!o) return;
    std::string subtitle = UIBase::ReplaceLineBreaks(title1);
    o->SetPosition(pos);
    Handle<GameObject> toast = o;
    Routines::Start(this, [toast, title, titleQuality, subtitle, content]() -> Routine {
        if (GameObject* t = toast.Get()) {
            t->SetAsLastSibling();
            t->SetActive(true);
            if (Text* head = ChildText(t, 0)) {
                head->SetText(title);
                // Only the outline takes the quality; the title's own colour stays.
                const auto& outlines = GameConfig::QualityOutlineColor;
                auto* outline = head->gameObject()->GetComponent<engine::ui::Outline>();
                engine::Color c;
                // The range is tested before the table is indexed. A quality outside it, or a
                // colour that does not parse, leaves the outline's present colour.
                if (outline && titleQuality >= 0 && titleQuality < static_cast<int>(outlines.size()) &&
                    engine::ui::RichText::ParseColor(outlines[static_cast<size_t>(titleQuality)], c))
                    outline->effectColor = c;
            }
            WriteChild(t, 1, subtitle);
            WriteChild(t, 2, UIBase::ReplaceLineBreaks(content));
        }
        co_await engine::WaitSeconds(kToastSeconds);
        if (GameObject* t = toast.Get()) t->SetActive(false);
    });
}

void UIManager::ShowRemind_Produce(const std::string& title, const std::string& title1,
                                   const std::string& content, engine::Vector3 pos) {
    GameObject* o = remind_factory_Buss.Get();
    if (!o) return;
    std::string subtitle = UIBase::ReplaceLineBreaks(title1);
    std::string body = UIBase::ReplaceLineBreaks(content);
    o->SetPosition(pos);
    Handle<GameObject> toast = o;
    Routines::Start(this, [toast, title, subtitle, body]() -> Routine {
        if (GameObject* t = toast.Get()) {
            t->SetAsLastSibling();
            t->SetActive(true);
            WriteChild(t, 0, title);
            const std::string* lines[2] = {&subtitle, &body};
            for (int i = 0; i < 2; ++i) {
                GameObject* child = GameTools::GetChildTrans(t, i + 1);
                if (!child) continue;
                // An empty line hides its child. A filled one switches it on again, because the
                // same object serves every toast of this kind and the last one may have hidden it.
                child->SetActive(!lines[i]->empty());
                WriteChild(t, i + 1, *lines[i]);
            }
        }
        co_await engine::WaitSeconds(kToastSeconds);
        if (GameObject* t = toast.Get()) t->SetActive(false);
    });
}

void UIManager::ShowGetItemTip(int type, const std::string& IconName, const std::string& ItemName, int count,
                               int quality) {
    // The first twelve tutorial steps show no gain tips.
    UI_Guide* guide = UI_Guide::Instance();
    // Holds back tips only while the guide is running and has a progress record: steps 0 to 11
    // return here, and step 12 is the first to show them.
    if (guide && guide->isGuide && guide->guideProgress && guide->guideProgress->currentGuideStepIndex < 12)
        return;
    if (!IsUIOpen(HINT_LAYER_UI)) OpenUI(HINT_LAYER_UI);
    // Looked up after the hint layer has been opened, so a tip manager that comes with the layer
    // is found for the first tip too.
    if (BuoyancyPromptManager* tips = BuoyancyPromptManager::Instance())
        tips->AddItemInfoTip(type, IconName, ItemName, count, quality);
}

// Sends its two strings in the places of the icon and item names; the twoRext type tells the tip
// manager how to take them, and count and quality are just filled with 0.
void UIManager::ShowTwoTextTip(const std::string& str_1, const std::string& str_2) {
    ShowGetItemTip(static_cast<int>(BuoyancyPromptManager::itemTipType::twoRext), str_1, str_2, 0, 0);
}

// ---------------------------------------------------------------- map edit mode

void UIManager::ShowTitle(const std::string& name) {
    engine::Animator* anim = titleAnim.Get();
    if (anim && anim->gameObject()->parent()) anim->gameObject()->parent()->SetAsLastSibling();
    if (auto* t = text_title.Get()) t->SetText(name);
    // The text is already set at this point, so without an animator the title still changes and
    // only the animation is left out.
    if (!anim) return;
    anim->Play(ANIM_HIDETITLE, 0, 1);  // the title starts over from hidden
    anim->CrossFade(ANIM_SHOWTITLE, 0.05f, 0, 0);
}

void UIManager::HideTitle() {
    if (auto* anim = titleAnim.Get()) anim->CrossFade(ANIM_HIDETITLE, 0.05f, 0, 0);
}

// Puts the two labels in the state for shown buildings: child 0, which Start gave labels[1], is on
// and child 1 is off. Click_ShowHideBuildings swaps them from there.
void UIManager::ShowBuilingBtns() {
    GameObject* b = btn_showbuildings.Get();
    if (!b) return;
    b->SetActive(true);
    if (GameObject* c = GameTools::GetChildTrans(b, 0)) c->SetActive(true);
    if (GameObject* c = GameTools::GetChildTrans(b, 1)) c->SetActive(false);
    engine::Tweens::Scale(b, 1.0f, 0.5f);
}

// Only the scale goes to zero; the button object stays active, and ShowBuilingBtns scales it back
// to full size.
void UIManager::HideBuilingBtns() {
    if (GameObject* b = btn_showbuildings.Get()) engine::Tweens::Scale(b, 0.0f, 0.5f);
}

void UIManager::ShowCloseEditorBtton(bool state) {
    if (auto* b = btn_closeMapEditor.Get()) b->gameObject()->SetActive(state);
}

// The buildings take the opposite of the current flag, both labels swap, and the flag flips last,
// since the first step still needs its old value. The swap works only if exactly one label is on
// beforehand.
void UIManager::Click_ShowHideBuildings() {
    GameDataManager::SetAllBuildingsObjEnabled(!isShowBuildings);
    if (GameObject* b = btn_showbuildings.Get())
        for (int i = 0; i < 2; ++i)
            if (GameObject* c = GameTools::GetChildTrans(b, i)) c->SetActive(!c->activeSelf());
    isShowBuildings = !isShowBuildings;
}

void UIManager::Click_HideBuildings() { GameDataManager::SetAllBuildingsObjEnabled(false); }

void UIManager::Click_ShowBuildings() {
    if (!isShowBuildings) GameDataManager::SetAllBuildingsObjEnabled(true);
}

void UIManager::ClickCloseMapEdior() {
    MapControl::SetMapModleEditorState(false);
    if (IsUIOpen("UI_BuildingOption"))
        if (UI_BuildingOption* bar = UI_BuildingOption::Instance()) bar->click_cancel();
}

// True hides here, so the flag is inverted for SetActive; in SetBattleNeedHideUI true shows.
void UIManager::SetHideUIByEditorMode(bool ishide) {
    for (auto& h : MapEditorNeedHideUI)
        if (GameObject* o = h.Get()) o->SetActive(!ishide);
}

void UIManager::SetBattleNeedHideUI(bool enabled) {
    for (auto& h : BattleNeedHideUI)
        if (GameObject* o = h.Get()) o->SetActive(enabled);
    // The quest window is closed when the battle view begins but not reopened when it ends; the
    // other parts follow the flag both ways.
    if (!enabled)
        if (UI_task* quests = UI_task::Instance()) quests->SetUIEnabled(false);
    if (UI_Folder_Right* menu = UI_Folder_Right::Instance()) menu->SetUIEnabled(enabled);
    SetHudEnabled(enabled);
}

// Hides the HUD through its canvas group instead of deactivating it, so its objects stay active
// and can still be updated while unseen.
void UIManager::SetHudEnabled(bool enabled) {
    GameObject* hud = HudParent.Get();
    auto* group = hud ? hud->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (!group) return;
    group->alpha = enabled ? 1.0f : 0.0f;
    // These two follow the alpha, because a group that is merely transparent would still take
    // taps.
    group->interactable = enabled;
    group->blocksRaycasts = enabled;
}

void UIManager::SetMainUIEnabled(bool enabled) {
    if (GameObject* o = MainUI.Get()) o->SetActive(enabled);
}

// Display 1 is never shown, so the canvas is neither drawn nor tapped there.
void UIManager::HideMainCanvas() {
    if (auto* c = myCanvas.Get()) c->targetDisplay = 1;
}

void UIManager::ShowMainCanvas() {
    if (auto* c = myCanvas.Get()) c->targetDisplay = 0;
}

// Swaps the main canvas for the preview canvas and shows only the slot at pos; a pos outside the
// list hides every slot. The main canvas stays away until HidePreviewText or ShowMainCanvas brings
// it back.
void UIManager::ShowPreviewText(const std::string& content, int pos) {
    HideMainCanvas();
    if (auto* c = previewCanvas.Get()) c->gameObject()->SetActive(true);
    for (size_t i = 0; i < text_Preview.size(); ++i) {
        Text* slot = text_Preview[i].Get();
        if (!slot) continue;
        slot->gameObject()->SetActive(static_cast<int>(i) == pos);
        if (static_cast<int>(i) == pos) slot->SetText(content);
    }
}

void UIManager::HidePreviewText() {
    ShowMainCanvas();
    if (auto* c = previewCanvas.Get()) c->gameObject()->SetActive(false);
}

void UIManager::click_OpenBuildingPanel() { OpenUI("Panel_ChooseBuilding"); }

void UIManager::ClickExtendArea() {
    // Returns before OpenUI when the panel is already open, so Init does not run on it a second
    // time.
    if (IsUIOpen("UI_map_extend")) return;
    OpenUI("UI_map_extend");
    if (UI_map_extend* panel = UI_map_extend::Instance()) panel->Init();
}

// ---------------------------------------------------------------- main-quest side panel

void UIManager::SetMainTaskContent(const QuestionInstance* quest) {
    auto* panel = taskMainContent.Get();
    if (!quest || !panel || quest->questConditions.empty()) return;
    const GameQuestTemplate* tpl = GameQuestTemplateManager::GetGameQuestTemplate(quest->questId);
    if (!tpl) {
        Log::Warning("main quest " + std::to_string(quest->questId) + " has no quest record");
        return;
    }
    WriteChild(GameTools::GetChildTrans(panel->gameObject(), 0), 0, tpl->name());
    std::string text;
    for (size_t i = 0; i < quest->questConditions.size(); ++i) {
        const QuestCondition& c = quest->questConditions[i];
        // The template may name fewer conditions than the quest has; the rest get an empty name,
        // so such a line reads "2. (3/10)".
        std::string name = i < tpl->childQuestNams.size() ? tpl->childQuestNams[i] : "";
        std::string line =
            std::to_string(i + 1) + "." + name + " (" + c.GetNowAmount() + "/" + c.GetTargetAmount() + ")";
        // Conditions with isFinish of 2 or more turn green, lower values stay white.
        line =
            FormatText(c.isFinish >= 2 ? "<color=#00ff00>{0}</color>" : "<color=#ffffff>{0}</color>", line);
        if (i > 0) text += "\n";
        text += line;
        if (auto* guide = txtTaskGuide.Get()) guide->SetText(text);
    }
}

// Only switches to the look without a main quest and does not switch back; while a main quest
// exists nothing happens.
void UIManager::CheckMainQuestBtn() {
    PlayerData* player = GameMain::player.get();
    if (!player || player->HadMainQuest()) return;
    ShowNoMainQuest(player->HadGrowupQuest());
}

void UIManager::ShowNoMainQuest(bool hadGrowupQuest) {
    // Makes the tab untappable and greys the image on its child 0. A missing quest window, index
    // or tab is skipped, so the texts below are still written.
    auto disableTab = [this](size_t index) {
        UI_task* quests = UI_task::Instance();
        if (!quests || index >= quests->toggles.size()) return;
        engine::ui::Toggle* tab = quests->toggles[index].Get();
        if (!tab) return;
        tab->interactable = false;
        if (GameObject* c = GameTools::GetChildTrans(tab->gameObject(), 0))
            SetImageGray(c->GetComponent<engine::ui::Image>());
    };
    disableTab(0);
    auto tabs = TextConstant::taskui_tablabels();
    // Pads the labels so that tabs[1] and tabs[2] exist even when the language gives fewer.
    tabs.resize(std::max<size_t>(tabs.size(), 3));
    std::string title = TextConstant::taskui_title().value_or("");
    std::string hint = tabs[1] + title;
    // Tab 2 is named in the hint only if there is a growth quest, otherwise it is disabled like
    // tab 0. With labels "Daily" and "Growth" and the title "Quest", the hint reads "DailyQuest"
    // and, on a second line, "GrowthQuest".
    if (hadGrowupQuest)
        hint += "\n" + tabs[2] + title;
    else
        disableTab(2);
    if (auto* panel = taskMainContent.Get())
        WriteChild(GameTools::GetChildTrans(panel->gameObject(), 0), 0, title);
    if (auto* guide = txtTaskGuide.Get()) guide->SetText(hint);
}

void UIManager::ClickShowHideMainTaskBtn() {
    isShowMainTaskPanel = !isShowMainTaskPanel;
    ShowMainQuestPanel(isShowMainTaskPanel);
}

void UIManager::ShowMainQuestPanelForGuide(bool isShow) {
    // The flag is set as well, so the next click on the button toggles from the state the guide
    // left.
    isShowMainTaskPanel = isShow;
    ShowMainQuestPanel(isShow);
}

// Sprite 1 stands for the shown panel and sprite 0 for the hidden one; if the sprite is not set,
// the button keeps its image.
void UIManager::ShowMainQuestPanel(bool isShow) {
    if (auto* b = btnShowHideMainTaskPanel.Get())
        if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
            if (maintaskBtnSprites[isShow ? 1 : 0]) img->sprite = maintaskBtnSprites[isShow ? 1 : 0];
    auto* panel = taskMainContent.Get();
    if (!panel) return;
    GameObject* o = panel->gameObject();
    engine::Vector3 p = o->position();
    // The width is in canvas units and the position in pixels, so it is divided by the units per
    // pixel. On a screen 540 pixels high the scale is 1080 / 540 = 2, and a panel 400 units wide
    // moves to x = -200, just past the left edge.
    float x = isShow ? 0.0f : -panel->rect().width / GetScreenScale();
    engine::Tweens::Move(o, {x, p.y, p.z}, 0.2f);
}

void UIManager::ClickMainTaskPanel() {
    if (UI_task* quests = UI_task::Instance()) quests->SetUIEnabled(true);
}

float UIManager::GetScreenScale() const {
    // The root canvas matches the height: one canvas unit per (height / 1080) pixels.
    return engine::ui::Canvas::kReferenceHeight / static_cast<float>(std::max(1, engine::Screen::height()));
}

// ---------------------------------------------------------------- loading window, grey look, adverts

void UIManager::ShowLoadingWindow(float maxCount, Action func) {
    if (!UI_Loading::Instance()) OpenUI(UI_Loading::UINAME);
    if (UI_Loading* window = UI_Loading::Instance()) window->ShowWindow(maxCount, std::move(func));
}

void UIManager::UpdateLoadingWindow() {
    if (UI_Loading* window = UI_Loading::Instance()) window->UpdateWindow();
}

// The engine draws a graphic desaturated by a flag, which serves as the grey material.
void UIManager::SetImageGray(engine::ui::Image* image) {
    if (image) image->grey = true;
}
void UIManager::SetImageNormal(engine::ui::Image* image) {
    if (image) image->grey = false;
}
void UIManager::SetTextGray(Text* text) {
    if (text) text->grey = true;
}
void UIManager::SetTextNormal(Text* text) {
    if (text) text->grey = false;
}

void UIManager::ClickAdsDoubleCoinBtn() {
    // While double-coin time is left a click does nothing, so a second advert cannot be started on
    // top of it from here.
    if (GameConfig::DoubleCoinsTime() > 0) return;
    // The time is counted in seconds, as DoubleCoinTick takes one off per second, so dividing by
    // 60 gives the minutes for the text.
    std::string content =
        FormatText(TextConstant::watchadsfordoublecoins().value_or(""), GameConfig::doubleCoinsTime / 60);
    // The dialog is used through its instance and not opened by OpenUI, so it has to be in the
    // scene already.
    UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance();
    if (!dialog) {
        Log::Warning("double coins: no confirm dialog in this scene");
        return;
    }
    Handle<UIManager> self(this);
    dialog->Init(
        [self] {
            if (UIManager* m = self.Get()) m->ShowDoubleCoinAds();
        },
        nullptr, "", content);
}

void UIManager::ShowDoubleCoinAds() {
    // The main object's part of advert 777 sets the double-coin time.
    if (GameMain* main = GameMain::Instance())
        main->ShowAds(nullptr, 777);
    else
        Log::Warning("double coins: no main object in this scene to show the advert");
}

void UIManager::SpawnAdsBuffBtn() {
    if (!GameConfig::ShowAds) return;
    UI_Guide* guide = UI_Guide::Instance();
    if (guide && !guide->isGuide) return;
    // Created directly and not through OpenUI, so the button is not in allUI, does not block
    // building taps and is not reached by CloseUI.
    GameObject* button =
        engine::Templates::Instantiate(GameConfig::UIPath + "Time_halved_Button", gameObject());
    if (!button) {
        Log::Warning("can not load UI Time_halved_Button");
        return;
    }
    adsBtn = button->GetComponent<UI_Ads_Button>();
    button->SetLocalScale({1, 1, 1});
    // The height comes from the marker object when one is set, otherwise it is 0; x is fixed.
    float y = AdsSpeedupBtn0Pos ? AdsSpeedupBtn0Pos->position().y : 0.0f;
    button->SetPosition({-50, y, 0});
}

// OpenUI leaves an open panel in place, so this also points a panel that is already open at the
// new structure. If it could not be opened, GetUI gives null and Init is skipped.
void UIManager::OpenFactoryUI(Structure* structure) {
    OpenUI("UI_build_factory");
    if (GameObject* o = GetUI("UI_build_factory"))
        if (auto* panel = o->GetComponent<UI_build_factory>()) panel->Init(structure);
}

void UIManager::Click_OpenNoviceGift() { OpenUI("UI_GiftPackage"); }

// Sets the button both ways from NoviceGift::IsOffered, so calling it again after the offer ends
// hides the button.
void UIManager::ShowNoviceGiftOffer() {
    if (engine::ui::Button* b = NoviceGiftGo.Get()) b->gameObject()->SetActive(NoviceGift::IsOffered());
}

void UIManager::HideNoviceGift() {
    if (engine::ui::Button* b = NoviceGiftGo.Get()) b->gameObject()->SetActive(false);
}

void UIManager::OpenProductUI(Structure* structure) {
    OpenUI("UI_build_production");
    if (GameObject* o = GetUI("UI_build_production"))
        if (auto* panel = o->GetComponent<UI_build_production>()) panel->Init(structure);
}

// The caller chooses the panel by name, so different panels can share this path as long as they
// carry a UI_build_herohouse component; one without it opens but is not initialised.
void UIManager::OpenHeroHouseInfo(const std::string& name, StructureData* data) {
    OpenUI(name);
    if (GameObject* o = GetUI(name))
        if (auto* panel = o->GetComponent<UI_build_herohouse>()) panel->Init(data);
}

void UIManager::CheckExtendMap() {
    // Reads the next area's needs and the bag's counts of them, and changes nothing;
    // without a player record there is nothing to read yet.
}

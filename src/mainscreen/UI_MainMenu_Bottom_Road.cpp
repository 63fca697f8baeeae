// The road half of the bottom bar: the road-kind menu, the create panel with
// its running price, the delete panel with the prosperity to be lost, and the
// confirm, cancel and return buttons. The road mode draws the tiles and picks
// the laid ones; this half pays for, registers and saves the result.
#include <algorithm>

#include "city/MapBuildingManager.h"
#include "city/RoadActions.h"
#include "city/RoadControl.h"
#include "city/RoadNode.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_HeadInfo.h"
#include "mainscreen/UI_MainMenu_Bottom.h"

using engine::GameObject;
using engine::Handle;
using engine::Routine;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;

namespace {

// Accepts a null object, so callers can pass parts that the layout may lack without testing them
// first.
void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
// The handle overloads resolve the handle at the moment of the call, so a part that no longer
// resolves is skipped. A component is shown or hidden through the game object that carries it.
template <class C>
void SetShown(const Handle<C>& c, bool shown) {
    if (C* p = c.Get()) p->gameObject()->SetActive(shown);
}
void SetShown(const Handle<GameObject>& obj, bool shown) { SetShown(obj.Get(), shown); }

void SetLabel(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

// The text of a child, or of its first text below it.
Text* ChildText(GameObject* parent, int child) {
    // An index past the last child gives null instead of a bad GetChild call, so a caller has to
    // test the result. The true passed below lets the search include inactive objects, so a label
    // on a hidden panel is found as well.
    if (!parent || child < 0 || child >= parent->childCount()) return nullptr;
    return parent->GetChild(child)->GetComponentInChildren<Text>(true);
}

// Looks for the image on the child itself, not further down as ChildText does.
Image* ChildImage(GameObject* parent, int child) {
    if (!parent || child < 0 || child >= parent->childCount()) return nullptr;
    return parent->GetChild(child)->GetComponent<Image>();
}

// With no guide instance this is false, so the normal flow applies.
bool GuideRunning() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}

void Toast(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(text);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void UI_MainMenu_Bottom::StartRoads() {
    // The map ties a button's object name to its road kind, and Click_RoadByIndex looks the kind
    // up by that name. The names must therefore differ between buttons: a repeated name would
    // leave the later index in the map and open the wrong kind.
    roadBtnName2Index.clear();
    // The listeners capture a handle instead of this, so a click that arrives after the bar is
    // gone does nothing.
    Handle<UI_MainMenu_Bottom> self(this);
    for (int32_t i = 0; i < kRoadKinds; ++i) {
        Button* b = roadBtnItem[static_cast<size_t>(i)].Get();
        if (!b) continue;
        roadBtnName2Index[b->gameObject()->name()] = i;
        Handle<GameObject> button = b->gameObject();
        b->onClick.AddListener([self, button] {
            if (UI_MainMenu_Bottom* bar = self.Get()) bar->Click_RoadByIndex(button.Get());
        });
    }
    // Bound by position: the loss figure must stay the fifth child of the delete panel or lie
    // below it. AddRoadNode and Click_ToDestroyRoad write to it and skip it when it was not found.
    txtDelPro = ChildText(deleteRoadPanel.Get(), 4);
    if (Button* b = btnRoad.Get()) {
        b->onClick.AddListener([self] {
            if (UI_MainMenu_Bottom* bar = self.Get()) bar->Click_EditRoad();
        });
        if (Text* label = ChildText(b->gameObject(), 0))
            label->SetText(TextConstant::bottom_btnname_road().value_or(""));
    }
    SetLabel(txtgoldprice, TextConstant::bottom_roadedit_pricetitle().value_or(""));
    // The first label of this list also titles the prosperity hint in Click_ConfirmBuildRoad. An
    // empty list gives an empty title, not a bad index.
    const std::vector<std::string> labels = TextConstant::townhall_infotypelabels();
    SetLabel(txtPropsLabel, labels.empty() ? "" : labels[0]);
    SetLabel(txtCreateroadDraghint, TextConstant::bottom_roadedit_createhint().value_or(""));
    SetLabel(txtDelRoadPropsSubTitle, TextConstant::bottom_roadedit_propsublabel().value_or(""));
    SetLabel(txtDelroadDraghint, TextConstant::bottom_roadedit_delhint().value_or(""));
}

// ---------------------------------------------------------------- the menu

float UI_MainMenu_Bottom::CrossFadeRoadMenu(const std::string& state) {
    engine::Animator* anim = animator_road.Get();
    // With no animator the length is 0, and the routines that wait half of it then wait zero
    // seconds, so the panels still change over.
    if (!anim) return 0;
    anim->CrossFade(state, 0);
    return anim->GetCurrentStateInfo().length;
}

// Enters the road mode: prices and greys the kind buttons, clears the normal bottom bar away and
// slides the road menu in. Click_RetureMainMenu is the way back and shows again what is hidden
// here.
void UI_MainMenu_Bottom::Click_EditRoad() {
    // The number of open kinds, counted from kind 0. With a value of 2, kinds 0 and 1 keep their
    // normal icon and kind 2 onward turns grey. Grey is only a look: the button still takes
    // clicks, and the refusal comes from CheckKind in Click_RoadByIndex.
    const int32_t open = GameDataManager::GetRoadLeve();
    UIManager* ui = UIManager::Instance();
    for (int32_t i = 0; i < kRoadKinds; ++i) {
        Button* b = roadBtnItem[static_cast<size_t>(i)].Get();
        if (!b) continue;
        if (Text* price = ChildText(b->gameObject(), 1))
            price->SetText(std::to_string(GameDataManager::RoadPrice(i)));
        if (Image* icon = ChildImage(b->gameObject(), 0); icon && ui) {
            if (i < open)
                ui->SetImageNormal(icon);
            else
                ui->SetImageGray(icon);
        }
    }
    SetShown(btn_choosetype, false);
    SetShown(btn_main, false);
    SetShown(btnExtendArea, false);
    SetShown(showBagBtn, false);
    // The bag group's toggle goes with them, folded in (it would show the edit-mode button).
    if (engine::ui::Toggle* t = bagToggle.Get()) {
        if (t->isOn()) {
            // The silent switch runs no listener, so OnBagBtnChange is called by hand to fold the
            // group. This has to happen before the toggle is hidden, so that it comes back in the
            // off state with its group closed.
            t->SetIsOnWithoutNotify(false);
            OnBagBtnChange(false);
        }
        t->gameObject()->SetActive(false);
    }
    SetShown(roadPanel, true);
    IsShowMenuChooseRoad = true;
    CrossFadeRoadMenu(showroadchoosemenu);
    if (ui) ui->ShowTitle(TextConstant::mainmenu_editmodelabel().value_or(""));
    if (GameMain* main = GameMain::Instance()) main->SetGameState(GameMain::GAMESTATE_EDITROAD, nullptr);
}

// Starts drawing a road of one kind. Nothing changes until both the name lookup and CheckKind have
// passed, so a refused click leaves the menu open with the reason shown.
void UI_MainMenu_Bottom::Click_RoadByIndex(GameObject* btn) {
    auto it = btn ? roadBtnName2Index.find(btn->name()) : roadBtnName2Index.end();
    if (it == roadBtnName2Index.end()) {
        engine::Log::Error("bottom bar: a road-kind button without a kind");
        return;
    }
    const int32_t kind = it->second;
    const RoadCheck check = RoadActions::CheckKind(kind);
    if (!check.ok()) {
        Toast(check.refusal);
        return;
    }
    RoadControl& control = RoadControl::Instance();
    // Set before any tile is priced, since GetCurRoadListPrice, RefreshCreateRoadPanel and the
    // confirm step all read the kind from here.
    control.CurrentRoadLevel = kind;
    // This flag decides whether confirm and cancel work on roadList or on roadNodes, so it must
    // change together with the panel shown and the control's own delete flag.
    isDeleteRoadState_ = false;
    SetShown(createRoadPanel, true);
    SetShown(deleteRoadPanel, false);
    IsShowMenuChooseRoad = false;
    // The argument is evaluated first, so the hide animation is already under way when the routine
    // begins to wait half its length before showing the confirm and cancel buttons.
    engine::Routines::Start(this, ShowRoadBuilPanel(CrossFadeRoadMenu(hideroadchoosemenu)));
    SetRoadInfo(kind);
    control.IsCreate(true);
    control.isDeleteRoad = false;
    if (!GuideRunning())
        if (UIManager* ui = UIManager::Instance()) ui->ShowBuilingBtns();
}

// Starts picking laid tiles for removal. The picks of an earlier round are dropped first, so the
// loss figure and the later removal cover just what is picked from here on.
void UI_MainMenu_Bottom::Click_ToDestroyRoad() {
    roadNodes.clear();
    RoadControl& control = RoadControl::Instance();
    control.isDeleteRoad = true;
    control.IsCreate(false);
    isDeleteRoadState_ = true;
    SetShown(createRoadPanel, false);
    SetShown(deleteRoadPanel, true);
    IsShowMenuChooseRoad = false;
    engine::Routines::Start(this, ShowRoadBuilPanel(CrossFadeRoadMenu(hideroadchoosemenu)));
    // Matches the list emptied above; AddRoadNode replaces it with the first pick.
    if (Text* t = txtDelPro.Get()) t->SetText("0");
}

void UI_MainMenu_Bottom::Click_RetureMainMenu() {
    // A road still being drawn or picked goes first, as its cancel would take it.
    if (!roadList.empty() || !roadNodes.empty()) Click_CancelBuildRoad();
    // This part has to follow the cancel, because cancelling ends in BackToRoadMenu, which sets
    // IsShowMenuChooseRoad and plays the show animation. The lines below turn both round again.
    if (UIManager* ui = UIManager::Instance()) ui->HideTitle();
    IsShowMenuChooseRoad = false;
    engine::Routines::Start(this, ShowMainMenu(CrossFadeRoadMenu(hideroadchoosemenu)));
    if (GameMain* main = GameMain::Instance()) main->SetGameState(GameMain::GAMESTATE_NORMAL, nullptr);
}

// ---------------------------------------------------------------- the panels

void UI_MainMenu_Bottom::SetRoadInfo(int32_t kind) {
    const std::vector<std::string> names = TextConstant::roadtypename();
    // A kind beyond the known names gives an empty name. The icon below is copied from the kind's
    // menu button, and stays as it was when there is no such button.
    SetLabel(roadTypeName,
             kind >= 0 && static_cast<size_t>(kind) < names.size() ? names[static_cast<size_t>(kind)] : "");
    if (Image* icon = roadIcon.Get()) {
        Button* b = kind >= 0 && kind < kRoadKinds ? roadBtnItem[static_cast<size_t>(kind)].Get() : nullptr;
        if (Image* from = b ? ChildImage(b->gameObject(), 0) : nullptr) icon->sprite = from->sprite;
    }
    SetLabel(txtGoldPerTile, std::to_string(GameDataManager::RoadPrice(kind)));
    SetLabel(txtProsperityPerTile, "+" + std::to_string(GameDataManager::RoadProsperity(kind)));
    // A new drawing starts from zero; RefreshCreateRoadPanel fills in the running totals.
    SetLabel(txtTotalGold, "0");
    SetLabel(txtTotalProsperity, "0");
}

int32_t UI_MainMenu_Bottom::GetCurRoadListPrice() const {
    // Tiles drawn times the price of the chosen kind: 6 tiles at 50 gold come to 300.
    return roadList.Count() * GameDataManager::RoadPrice(RoadControl::Instance().CurrentRoadLevel);
}

void UI_MainMenu_Bottom::RefreshCreateRoadPanel() {
    // The same check decides in Click_ConfirmBuildRoad, so the totals on the panel and the outcome
    // of a confirm rest on one rule. Gold turns red for a lack of coin alone; another refusal
    // leaves it plain and is told as a toast on confirm.
    const RoadCheck check = RoadActions::CheckLay(roadList, RoadControl::Instance().CurrentRoadLevel);
    const std::string gold = std::to_string(check.gold);
    SetLabel(txtTotalGold,
             check.refusalKey == "NotEnoughCoin" ? FormatText(GameConfig::RedColorStr, gold) : gold);
    SetLabel(txtTotalProsperity, "+" + std::to_string(check.prosperity));
}

void UI_MainMenu_Bottom::AddRoadNode(RoadNode* roadNode) {
    if (!roadNode) return;
    // A tile picked twice is kept once, so its prosperity is not counted double. The figure is
    // then worked out afresh from the whole list, not added up: a total loss of 12 reads "-12".
    if (std::none_of(roadNodes.begin(), roadNodes.end(), [&](const auto& h) { return h.Get() == roadNode; }))
        roadNodes.emplace_back(roadNode);
    if (Text* t = txtDelPro.Get()) t->SetText("-" + std::to_string(GetDelRoadValue()));
}

int32_t UI_MainMenu_Bottom::GetDelRoadValue() const { return RoadActions::CheckRemove(roadNodes).prosperity; }

// Serves both panels: ShowRoadBuilPanel calls it after a kind is chosen and after the delete mode
// is entered.
void UI_MainMenu_Bottom::ShowCreateRoadPanel() {
    SetShown(btn_createroad_cancel, true);
    SetShown(btn_createroad_ok, true);
    SetShown(createroad_hint, true);
}

void UI_MainMenu_Bottom::HideCreateRoadPanel() {
    SetShown(btn_createroad_cancel, false);
    SetShown(btn_createroad_ok, false);
    SetShown(createroad_hint, false);
}

// ---------------------------------------------------------------- confirm and cancel

void UI_MainMenu_Bottom::Click_ConfirmBuildRoad() {
    RoadControl& control = RoadControl::Instance();
    if (isDeleteRoadState_) {
        // The removal works from the picked tiles, so the list may be emptied only afterwards.
        RoadActions::ApplyRemove(roadNodes);
        roadNodes.clear();
    } else {
        const RoadCheck check = RoadActions::CheckLay(roadList, control.CurrentRoadLevel);
        // Confirming with nothing drawn is ignored without a message, and the drawing mode stays
        // on.
        if (check.refusalKey == RoadActions::NothingDrawn) return;
        if (!check.ok()) {
            Toast(check.refusal);  // the road stays to be cut back, lengthened or cancelled
            return;
        }
        // The check made above is handed over, so what is laid and the prosperity shown in the
        // hint come from one and the same result.
        RoadActions::ApplyLay(roadList, check);
        if (UI_hint_common* hint = UI_hint_common::Instance()) {
            const std::vector<std::string> labels = TextConstant::townhall_infotypelabels();
            const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(GameConfig::PROSPERITYID);
            hint->Show("", {labels.empty() ? "" : labels[0]},
                       {item ? ResourcesManager::LoadIconSprite(item->icon) : nullptr}, {check.prosperity});
        }
        // Forget the laid tiles without undoing them. Left in the list, they would be taken for an
        // unfinished road, and Click_RetureMainMenu would cancel them.
        roadList = RoadList{};
        GameDataManager::RefreshCarryTime();
        // Counts one laid road per confirm, however many tiles it has.
        if (QuestionManager* quests = QuestionManager::Instance()) quests->AddPutRoad(1);
    }
    BackToRoadMenu();
    // Both branches arrive here, after the tiles have been laid or removed and the list dropped,
    // so the save holds the finished change.
    GameDataManager::SavePlayerData();
    control.IsCreate(false);
    control.isDeleteRoad = false;
    if (UI_HeadInfo* head = UI_HeadInfo::Instance())
        head->SetPrpsperityValue(GameDataManager::ProsperityValue());
    // Listeners hear of the change a second later, not within this click.
    engine::Routines::Start(this, BroadCastRoadChange());
}

void UI_MainMenu_Bottom::Click_CancelBuildRoad() {
    if (isDeleteRoadState_) {
        // Picked tiles stay on the map and just lose their picked state. A handle whose tile is
        // gone is passed over.
        for (auto it = roadNodes.rbegin(); it != roadNodes.rend(); ++it)
            if (RoadNode* tile = it->Get()) tile->ClearState();
        roadNodes.clear();
    } else {
        // Takes the drawn road back from its last tile to its first. The count is read once at the
        // start, so the loop ends after that many steps at the latest, and a missing last tile
        // ends it early.
        for (int32_t n = roadList.Count(); n > 0; --n) {
            RoadNode* last = roadList.Last();
            if (!last) break;
            // The cell is read and its grid flag set back to 0 before Delete, since the tile
            // should not be asked for its position once it has been deleted.
            const engine::Vector3Int cell = last->MapPos();
            MapBuildingManager::Instance().SetMapGridFlag(
                {static_cast<float>(cell.x), static_cast<float>(cell.y)}, 0);
            roadList.Delete(last);
        }
    }
    BackToRoadMenu();
    RoadControl& control = RoadControl::Instance();
    control.IsCreate(false);
    control.isDeleteRoad = false;
}

// The common end of confirm and cancel: the buttons go and the choice of kinds returns. The game
// state is left alone, so the player stays in the road mode and can start another road.
void UI_MainMenu_Bottom::BackToRoadMenu() {
    HideCreateRoadPanel();
    SetShown(roadPanel, true);
    IsShowMenuChooseRoad = true;
    CrossFadeRoadMenu(showroadchoosemenu);
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideBuilingBtns();
        ui->Click_ShowBuildings();
    }
}

// ---------------------------------------------------------------- routines

Routine UI_MainMenu_Bottom::ShowRoadBuilPanel(float time) {
    co_await engine::WaitSeconds(time * 0.5);
    ShowCreateRoadPanel();
}

Routine UI_MainMenu_Bottom::ShowMainMenu(float time) {
    // Half the hide animation passes before the normal bar returns, so the two overlap for the
    // rest of it.
    co_await engine::WaitSeconds(time * 0.5);
    SetShown(btn_main, true);
    SetShown(btn_choosetype, true);
    SetShown(btn_showmenu, true);
    SetShown(showBagBtn, true);
    SetShown(btnExtendArea, true);
    // The bar comes back in one fixed state, with the show button visible and the hide button not,
    // whatever it was before.
    SetShown(btn_hidemenu, false);
    SetShown(bagToggle, true);
}

Routine UI_MainMenu_Bottom::BroadCastRoadChange() {
    co_await engine::WaitSeconds(1);
    EventCenter::Broadcast<bool>(EventCenter::EventType::RoadChange, false);
}

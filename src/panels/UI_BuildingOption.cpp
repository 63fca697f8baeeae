/*
 * Each button acts on the building in hand, which Held reads afresh from BuildControl at the
 * moment of the tap, so the bar keeps no copy of it. For a new building that object is just a
 * cursor: OK makes a separate real building on the same tile and may leave the cursor in hand for
 * another one. For a moved building the object itself is put down or sent back. OK, Cancel and a
 * confirmed Destroy finish by closing the bar and calling OnEnterBtn, which brings the main screen
 * back.
 */
#include "panels/UI_BuildingOption.h"

#include "city/Bank.h"
#include "city/BuildControl.h"
#include "city/BuildingActions.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_build_hh_submenu_warm.h"

using namespace engine;
using namespace engine::ui;

namespace {
bool GuideRuns() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}

// A text missing from the tables is shown as an empty reminder instead of failing on the empty
// optional.
void Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(text.value_or(""));
}
}  // namespace

UI_BuildingOption* UI_BuildingOption::Instance() { return SoleInstance<UI_BuildingOption>::Get(); }

// Button centres are 260 apart and the buttons 200 wide, which leaves gaps of 60. The labels stay
// empty here, because Start fills them in.
void UI_BuildingOption::Build(GameObject& root) {
    root.SetLayer(Layers::UI);
    // Along the bottom edge; between its buttons the map takes the taps.
    root.AddComponent<RectTransform>()->Apply(Place::BottomStrip(170));
    auto* bar = root.AddComponent<UI_BuildingOption>();
    bar->BtnDestroy =
        MakeButton(&root, "BtnDestroy", Place::At(Anchor::Bottom, 200, 110, -390, 30), "", "ui_button_red");
    bar->btn_rotate =
        MakeButton(&root, "btn_rotate", Place::At(Anchor::Bottom, 200, 110, -130, 30), "", "ui_button_teal");
    bar->btn_cancel =
        MakeButton(&root, "btn_cancel", Place::At(Anchor::Bottom, 200, 110, 130, 30), "", "ui_button_teal");
    bar->btn_ok = MakeButton(&root, "btn_ok", Place::At(Anchor::Bottom, 200, 110, 390, 30), "");
}

void UI_BuildingOption::Awake() {
    SoleInstance<UI_BuildingOption>::Claim(this);
    // The tutorial is left out here: while it runs, the bar does not call up the building buttons
    // itself.
    if (!GuideRuns())
        if (UIManager* ui = UIManager::Instance()) ui->ShowBuilingBtns();
}

void UI_BuildingOption::Start() {
    Handle<UI_BuildingOption> self(this);
    auto bind = [self](const Handle<Button>& button, void (UI_BuildingOption::*method)(),
                       const std::string& label) {
        Button* b = button.Get();
        if (!b) return;
        // The listener holds a handle and resolves it on each tap, so a tap that arrives after the
        // bar is gone does nothing.
        b->onClick.AddListener([self, method] {
            if (UI_BuildingOption* bar = self.Get()) (bar->*method)();
        });
        if (Text* t = LabelOf(b)) t->SetText(label);
    };
    bind(btn_ok, &UI_BuildingOption::click_ok, TextConstant::commonbtn_ok());
    bind(btn_cancel, &UI_BuildingOption::click_cancel, TextConstant::commonbtn_cancel());
    bind(btn_rotate, &UI_BuildingOption::click_rotate, "<>");
    bind(BtnDestroy, &UI_BuildingOption::ClickDestroyStructure, "X");
}

void UI_BuildingOption::Init(bool destroyBtnEnable) {
    if (Button* b = BtnDestroy.Get()) b->gameObject()->SetActive(destroyBtnEnable);
}

Structure* UI_BuildingOption::Held() { return BuildControl::Instance().CurrentSelBuild(); }

// This only works out the tile; CreateStructureInstance does the actual move.
Vector2Int UI_BuildingOption::FindFreeCellBeside(Structure& building) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    const int32_t x = building.Data().mapX, y = building.Data().mapY;
    Vector2Int chosen{x, y};
    // A building that already fits keeps its tile, and the search is skipped.
    if (building.CanDrop() || map.CanBuild({static_cast<float>(x), static_cast<float>(y)})) return chosen;
    for (int32_t column : {x - 1, x}) {
        for (int32_t row : {y - 1, y}) {
            if (column < 0 || row < 0) continue;
            if (!map.CanBuild({static_cast<float>(column), static_cast<float>(row)})) continue;
            chosen = {column, row};
            // The break leaves the row loop alone, so column x is still searched and overrides a
            // find in column x-1. From (5,5) with (4,4) and (5,4) both free, (4,4) is chosen first
            // and (5,4) is returned. From (0,0) the negative cells are skipped and the building
            // stays.
            break;
        }
    }
    return chosen;
}

void UI_BuildingOption::click_ok() {
    Structure* building = Held();
    if (!building) return;
    if (!building->CanPutDown()) {
        Toast(TextConstant::CanNotPutdown());
        return;
    }
    // The preview state marks the cursor of a new building; anything else in hand is an existing
    // building being moved.
    if (building->IsPreviewAnimState()) {
        const BuildingTemplate* t = building->Template();
        if (!t) return;
        const bool guide = GuideRuns();
        CityCheck check;
        // In the tutorial neither the check nor the payment takes place, so check.cost is left
        // unused there.
        if (!guide) {
            check = BuildingActions::CheckNewBuilding(*t);
            if (!check.ok()) {
                Toast(check.refusal);
                return;
            }
        }
        // The building is made first and paid for only once it stands.
        if (CreateStructureInstance(t->id) && !guide) BuildingActions::Pay(check.cost);
        // Below the town hall's limit the cursor stays in hand and the bar stays open, ready for
        // the next one. With a limit of 3, the second building returns here and the third goes on
        // to clear the cursor away. The tutorial goes on after one building.
        if (!guide && GameDataManager::GetStructureCount(*t) < BuildingActions::LimitAtTownHall(*t)) return;
        GameObject::Destroy(building->gameObject());
        if (Structure* last = lastStructure.Get()) last->SetFocus(false);
        // The selection is cleared along with the destroyed cursor, so that Held does not hand it
        // to a later tap.
        BuildControl::Instance().CurrentSelBuild(nullptr);
        MapControl::SetMapModleEditorState(false);
    } else {
        // A move costs nothing and is not measured against the building limit.
        building->PutDown();
        building->SetControlState_Normal();
        building->ProcessCarryTimeMax();
    }
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    OnEnterBtn();
}

// Turns the cursor into a real building: it copies the cursor's tile and direction, registers the
// data, puts the building down, gives it the focus and then steps the cursor aside. It takes no
// payment; click_ok does that when the result is not null.
Structure* UI_BuildingOption::CreateStructureInstance(int32_t templateId) {
    Structure* preview = Held();
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
    if (!preview || !t) return nullptr;
    Structure* s = Structure::CreateModel(t->sceneModel);
    if (!s) return nullptr;
    MapBuildingManager& map = MapBuildingManager::Instance();
    s->gameObject()->SetParent(map.GetMapParent());
    s->InitBuildData(templateId);
    StructureData& data = s->Data();
    // The player may have rotated the cursor, so its direction is carried over before the building
    // is placed.
    data.direction = preview->Data().direction;
    data.UpdateBuildingDirection();
    s->SetBuildingState(Structure::STATE_ANIM_PREVIEW);
    const int32_t x = preview->Data().mapX, y = preview->Data().mapY;
    Vector3 w = map.GetWorldPosByMapXY(x, y);
    s->gameObject()->SetPosition(w);
    data.SetStructureData({static_cast<float>(x), static_cast<float>(y)}, w, s->BuildingName());
    // A new bank's starting coins go to the bank that stays.
    if (t->smallType == EnumValue(GameConfig::SMALLTYPES::Bank)) Bank::AddTempCoin(data, 50000);
    GameDataManager::AddBuilding(s->structureData);
    s->SetControlState_Normal();
    s->PutDown();
    s->ProcessCarryTimeMax();

    s->SetFocus(true);
    // The focus passes from the building made before to this one, so a series of placements leaves
    // just the newest in focus.
    if (Structure* last = lastStructure.Get(); last && last != s) last->SetFocus(false);
    lastStructure = s;

    // The cursor now stands on taken tiles: it steps beside them, the camera stays.
    Vector2Int free = FindFreeCellBeside(*preview);
    if (free.x != preview->Data().mapX || free.y != preview->Data().mapY)
        preview->MoveToTile({static_cast<float>(free.x), static_cast<float>(free.y)});
    // Checked even when the cursor did not move, because the tile under it has just been taken and
    // click_ok relies on CanPutDown.
    preview->CheckCanPutState();
    if (UI_Guide* guide = UI_Guide::Instance(); guide && guide->isGuide) guide->curStructure = s;
    return s;
}

void UI_BuildingOption::click_cancel() {
    if (Structure* last = lastStructure.Get()) last->SetFocus(false);
    if (Structure* building = Held()) {
        // A cursor is thrown away, while a real building must survive a cancel and is handed to
        // CancelPutDown instead.
        if (building->IsPreviewAnimState()) {
            GameObject::Destroy(building->gameObject());
            BuildControl::Instance().CurrentSelBuild(nullptr);
        } else {
            building->CancelPutDown();
        }
    }
    MapControl::SetMapModleEditorState(false);
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    OnEnterBtn();
}

void UI_BuildingOption::click_rotate() {
    Structure* building = Held();
    if (!building) return;
    StructureData& data = building->Data();
    // Switches between 0 and 1: 0 becomes 1, 1 becomes 0, and any other value becomes 1.
    data.direction = data.direction == 1 ? 0 : 1;
    data.UpdateBuildingDirection();
    building->CheckCanPutState();
    building->RefreshBuildingStateHint(false);
}

void UI_BuildingOption::ClickDestroyStructure() {
    Structure* building = Held();
    if (!building) return;
    if (!building->CanDestroy()) {
        Toast(TextConstant::common_cannotdestroybuilding());
        return;
    }
    UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance();
    // Without the dialog nobody can confirm, so nothing is demolished.
    if (!dialog) {
        Log::Warning("destroy: no confirm dialog in this scene");
        return;
    }
    Handle<UI_BuildingOption> self(this);
    dialog->Init(
        [self] {
            if (UI_BuildingOption* bar = self.Get()) bar->DestroyStructure();
        },
        nullptr, TextConstant::common_destroybuildhinttitle().value_or(""),
        TextConstant::common_destroybuildhintcontext().value_or(""));
}

// Runs from the dialog's answer and asks for the held building again. If none is held by then, the
// bar merely closes.
void UI_BuildingOption::DestroyStructure() {
    if (Structure* building = Held()) {
        // The selection is let go first, so it does not point at a building that is being
        // destroyed.
        BuildControl::Instance().CurrentSelBuild(nullptr);
        GameDataManager::DestroyBuilding(building);
    }
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    OnEnterBtn();
}

void UI_BuildingOption::OnEnterBtn() {
    UIManager* ui = UIManager::Instance();
    // While the map is still in edit mode just the selection mark is cleared; the bottom menu and
    // building buttons are restored outside that mode.
    if (MapControl::IsMpaEdiorMode) {
        MapControl::Instance().IsHasSelect = false;
    } else {
        if (UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance()) bar->Show();
        if (ui) {
            ui->Click_ShowBuildings();
            ui->HideBuilingBtns();
            ui->HideTitle();
        }
    }
    if (GameMain* main = GameMain::Instance()) main->SetGameState(GameMain::GAMESTATE_NORMAL, nullptr);
    // isShowBuildings is read after Click_ShowBuildings has had its turn, so this second call is
    // made only if the flag is still false.
    if (ui && !ui->isShowBuildings) ui->Click_ShowHideBuildings();
}

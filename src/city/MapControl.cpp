/*
 * Turns taps, long presses and drags on the city map into selecting, opening and lifting
 * buildings. The object a gesture hit is resolved to the Structure it belongs to, and what follows
 * depends on the selected building, the edit-mode flag and IsHasSelect, which blocks a second
 * lift. A long press switches the edit mode on and then goes through the same lift as an edit-mode
 * tap. The lift ends by handing the building to GameMain in its edit state. Drags go straight to
 * the camera.
 */
#include "city/MapControl.h"

#include "panels/heroes/UI_Ads_Button.h"

#include "city/BuildingActions.h"
#include "city/CameraControl.h"
#include "city/ControlManager.h"
#include "city/Structure.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/GameObject.h"
#include "mainscreen/UI_Guide.h"
#include "panels/UI_BuildingOption.h"

using engine::Gesture;

namespace {
// A tap can hit a child object of a building, so the search goes up the parents; a null selection
// gives null.
Structure* BuildingOf(engine::GameObject* selection) {
    return selection ? selection->GetComponentInParent<Structure>() : nullptr;
}
}  // namespace

MapControl& MapControl::Instance() {
    auto& control = LoadedGame::Current().mapControl;
    if (!control) control = std::make_unique<MapControl>();
    return *control;
}

// A forgotten game takes its modes with it: the hub no longer holds this one.
MapControl::~MapControl() { ControlManager::Forget(this); }

Structure* MapControl::CurrentSelBuild() const { return currentSelectedBuilding.Get(); }
void MapControl::CurrentSelBuild(Structure* building) { currentSelectedBuilding = building; }

void MapControl::Attach() {
    if (ControlManager* hub = ControlManager::Instance()) hub->ControlAttach(this);
}

void MapControl::Detach() {
    // The focus is taken off while the selection still names the building; cleared first, nothing
    // here would know which one to unfocus.
    if (Structure* selected = CurrentSelBuild()) selected->SetFocus(false);
    CurrentSelBuild(nullptr);
}

void MapControl::OnTap(const Gesture& gesture) {
    engine::GameObject* selection = gesture.Selection();
    Structure* structure = BuildingOf(selection);
    // A map advert button takes its tap before any building or the tutorial sees it.
    for (engine::GameObject* o = selection; o; o = o->parent())
        if (auto* ads = o->GetComponent<AdsSpeedupBtn>()) {
            ads->OnTap();
            return;
        }
    engine::Vector2 tile = GameMain::MouseGridCoOrds(gesture);

    UI_Guide* guide = UI_Guide::Instance();
    if (guide && guide->isGuide) {
        // With a focus building set, a tap on bare ground or on another building is dropped; with
        // none, taps run on as usual.
        if (Structure* focus = guide->curStructure.Get()) {
            if (!structure || structure->Data().instanceId != focus->Data().instanceId) return;
        }
    }
    if (IsMpaEdiorMode) {
        if (selection) OnclickByAllEditorMode(selection);
        return;
    }
    if (Structure* selected = CurrentSelBuild()) {
        // While the selected building is being edited, a tap on ground moves it to that tile and a
        // tap on a building does nothing.
        if (selected->IsEditing()) {
            if (!structure) selected->MoveToTile(tile);
            return;
        }
        if (selected->Data().State_Control != Structure::STATE_CONTROL_NORMAL) return;
        // Tapping the selected building again takes this path too: its focus goes off, then on,
        // and its panel may open again.
        selected->SetFocus(false);
        if (!structure) {
            CurrentSelBuild(nullptr);
            return;
        }
        CurrentSelBuild(structure);
        // Asked before SetFocus, so the answer reflects the building's state ahead of the focus
        // change.
        bool open = structure->Data().CanOpenInfoUI();
        structure->SetFocus(true);
        if (open) structure->OpenUI();
        return;
    }
    if (!structure) return;
    bool open = structure->Data().CanOpenInfoUI();
    structure->SetFocus(true);
    if (open) structure->OpenUI();
    CurrentSelBuild(structure);
}

void MapControl::OnclickByAllEditorMode(engine::GameObject* selection) {
    Structure* structure = BuildingOf(selection);
    if (IsHasSelect || !structure) return;
    IsHasSelect = true;
    structure->SetControlState_Edit();
    if (Structure* previous = CurrentSelBuild(); previous && previous != structure) previous->SetFocus(false);
    CurrentSelBuild(structure);
    BuildingActions::Free(*structure);
    StructureData& data = structure->Data();
    structure->lastNormalPos = {static_cast<float>(data.mapX), static_cast<float>(data.mapY), 0};
    data.lastDirection = data.direction;
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenUI(UI_BuildingOption::UINAME);
        const BuildingTemplate* t = structure->Template();
        if (UI_BuildingOption* toolbar = UI_BuildingOption::Instance())
            toolbar->Init(!structure->IsCreatingAnimState() && t && t->canDestroy == 1);
    }
    if (GameMain* main = GameMain::Instance()) main->SetGameState(GameMain::GAMESTATE_EDIT, structure);
}

void MapControl::OnLongPress(const Gesture& gesture) {
    engine::GameObject* selection = gesture.Selection();
    if (!BuildingOf(selection) || IsMpaEdiorMode) return;
    SetMapModleEditorState(true);
    OnclickByAllEditorMode(selection);
}

void MapControl::OnDrag(const Gesture& gesture) {
    if (CameraControl* camera = CameraControl::Instance()) camera->OnMove(gesture);
}

void MapControl::SetMapModleEditorState(bool state) {
    UIManager* ui = UIManager::Instance();
    if (state) {
        IsMpaEdiorMode = true;
        if (!ui) return;
        ui->SetHideUIByEditorMode(true);
        ui->ShowTitle(TextConstant::mainmenu_editmodelabel().value_or(""));
        ui->ShowBuilingBtns();
        ui->ShowCloseEditorBtton(true);
        ui->isShowBuildings = true;
        return;
    }
    IsMpaEdiorMode = false;
    if (ui) {
        ui->SetHideUIByEditorMode(false);
        ui->ShowCloseEditorBtton(false);
        ui->HideTitle();
        ui->Click_ShowBuildings();
        ui->HideBuilingBtns();
    }
    // This function is static, hence Instance(). Left true, the flag would make
    // OnclickByAllEditorMode return early, and no building could be lifted the next time.
    Instance().IsHasSelect = false;
}

/*
 * Runs the floating box's salvage: an accepted tap starts a timed display on the HUD, and when the
 * time is up the box disappears and its manager is told. The display is created on first need,
 * then hidden and shown again for later rounds. UpdateLoading drives the countdown and has to run
 * each frame while isUpdate is set.
 */
#include "city/PiaoFuXiangZi.h"

#include <cmath>

#include "city/MapControl.h"
#include "city/PiaoFuXiangZiManager.h"
#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/input/GestureRecognizer.h"

using engine::GameObject;
using engine::Vector3;

void PiaoFuXiangZi::Awake() {
    selfTrans = gameObject();
    engine::GestureRecognizer::Get().AddListener(this);
}

void PiaoFuXiangZi::OnDestroy() {
    // Find can answer null, so a recognizer that is already gone is not a problem here.
    if (engine::GestureRecognizer* g = engine::GestureRecognizer::Find()) g->RemoveListener(this);
    // The display hangs under the HUD and not under the box, so it would outlive the box if it
    // were not destroyed here.
    if (GameObject* display = LoadingPre.Get()) GameObject::Destroy(display);
}

void PiaoFuXiangZi::OnTap(const engine::Gesture& gesture) {
    // The checks run from the tap's own target to the game's state: another object, UI on top,
    // edit mode and a missing or refused reward each end the tap before any display is made.
    if (gesture.Selection() != gameObject() || !gameObject()->activeInHierarchy()) return;
    if (GameMain::IsPointerOverUIObject(gesture.position)) return;
    if (GameMain* main = GameMain::Instance(); main && main->GameState() == GameMain::GAMESTATE_EDIT) return;
    if (MapControl::IsMpaEdiorMode) return;
    if (!PiaoFuXiangZiManager::CurrentLoot()) {
        engine::Log::Warning("floating boxes: no loot record for the current chapter; the tap does nothing");
        return;
    }
    if (!PiaoFuXiangZiManager::CheckIsCanGetReward()) return;
    if (!LoadingPre.Get()) CreatClickLoadingUI();
    SetLoadingState(true);
}

void PiaoFuXiangZi::OnInt(Vector3 position, GameObject* parent) {
    gameObject()->SetParent(parent, false);
    gameObject()->SetLocalPosition(position);
    SetLoadingState(false);
}

void PiaoFuXiangZi::ResetInit(Vector3 position) {
    // A finished salvage leaves the box inactive, so it has to be switched on again before reuse.
    gameObject()->SetActive(true);
    gameObject()->SetLocalPosition(position);
    SetLoadingState(false);
}

void PiaoFuXiangZi::CreatClickLoadingUI() {
    UIManager* ui = UIManager::Instance();
    GameObject* hud = ui ? ui->HudParent.Get() : nullptr;
    if (!hud) return;
    GameObject* display = engine::Templates::Instantiate(GameConfig::UIPath + DisplayTemplate, hud);
    if (!display) return;
    display->SetName(DisplayTemplate + "_" + gameObject()->name());
    LoadingPre = display;
    // The parts are found by their place among the template's children: 2 is the fill, 3 the time
    // and 4 the label. Reordering the template would break this.
    if (GameObject* fill = display->GetChild(2)) Loading_image = fill->GetComponent<engine::ui::Image>();
    if (GameObject* time = display->GetChild(3)) time_Text = time->GetComponent<engine::ui::Text>();
    if (GameObject* label = display->GetChild(4))
        if (auto* t = label->GetComponent<engine::ui::Text>())
            t->SetText(TextConstant::Text("Salvaging").value_or(""));
}

void PiaoFuXiangZi::SetLoadingState(bool on) {
    GameObject* display = LoadingPre.Get();
    // Without a display isUpdate stays unchanged, so a box whose display could not be made does
    // not start counting.
    if (!display) return;
    display->SetActive(on);
    isUpdate = on;
    textTime = Loading_Time_Lmit;
    // The cast drops the fraction and the fixed "00:0" leaves room for one digit: 3.0 shows as
    // "00:03".
    if (engine::ui::Text* t = time_Text.Get())
        t->SetText("00:0" + std::to_string(static_cast<int>(textTime)));
}

void PiaoFuXiangZi::UpdateLoading() {
    if (!isUpdate) return;
    if (GameObject* display = LoadingPre.Get())
        if (engine::Camera* cam = engine::Camera::main()) {
            // The box is in the scene and the display on the screen, so the position is converted
            // each frame to keep the display on the box while the camera moves.
            Vector3 s = cam->WorldToScreenPoint(gameObject()->position());
            display->SetPosition({s.x, s.y, 0});
        }
    const float dt = engine::Time::deltaTime();
    // Two clocks run side by side: currTime fills the bar up to the limit, and currTime2 starts
    // again after each second to lower the shown number.
    currTime += dt;
    currTime2 += dt;
    if (engine::ui::Image* fill = Loading_image.Get()) fill->fillAmount = currTime / Loading_Time_Lmit;
    if (currTime2 > 1) {
        currTime2 = 0;
        textTime -= 1;
        if (engine::ui::Text* t = time_Text.Get())
            t->SetText("00:0" + std::to_string(static_cast<int>(textTime)));
    }
    if (currTime > Loading_Time_Lmit) {
        currTime = 0;
        textTime = Loading_Time_Lmit;
        SetLoadingState(false);
        // The box is switched off before the manager is told, so this line cannot undo it if the
        // manager brings the box back at once.
        gameObject()->SetActive(false);
        PiaoFuXiangZiManager::OnClickBox();
    }
}

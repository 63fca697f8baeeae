/*
 * Runs the mode in which one held building follows the player's finger over the map. Attach
 * registers the mode with the hub and gives the building the focus; taps and drags then turn the
 * gesture into a grid tile and hand it to the building's MoveToTile. A drag also shifts the camera
 * by what EdgeScroll returns. The held building and the finger that began the drag are the state
 * kept between calls.
 */
#include "city/BuildControl.h"

#include "city/CameraControl.h"
#include "city/ControlManager.h"
#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using engine::Gesture;
using engine::GesturePhase;
using engine::Vector2;

BuildControl& BuildControl::Instance() {
    auto& control = LoadedGame::Current().buildControl;
    if (!control) control = std::make_unique<BuildControl>();
    return *control;
}

// A forgotten game takes its modes with it: the hub no longer holds this one.
BuildControl::~BuildControl() { ControlManager::Forget(this); }

Structure* BuildControl::CurrentSelBuild() const { return held.Get(); }
void BuildControl::CurrentSelBuild(Structure* building) { held = building; }

void BuildControl::Attach(Structure* building) {
    if (ControlManager* hub = ControlManager::Instance()) hub->ControlAttach(this);
    // The old building loses the focus before the new one gains it, so attaching the building
    // already held leaves it focused.
    if (Structure* before = CurrentSelBuild()) before->SetFocus(false);
    CurrentSelBuild(building);
    if (building) building->SetFocus(true);
}

// Takes the focus away but keeps the building in hand. Detach calls this first, while the handle
// still points at the building, and then lets go of it.
void BuildControl::Clear() {
    if (Structure* building = CurrentSelBuild()) building->SetFocus(false);
}

void BuildControl::Detach() {
    Clear();
    CurrentSelBuild(nullptr);
}

void BuildControl::OnTap(const Gesture& gesture) {
    Structure* building = CurrentSelBuild();
    if (!building) return;
    engine::GameObject* hit = gesture.Selection();
    // A tap that lands on a building, the held one included, moves nothing.
    if (hit && hit->GetComponentInParent<Structure>()) return;
    building->MoveToTile(GameMain::MouseGridCoOrds(gesture));
}

Vector2 BuildControl::EdgeScroll(Vector2 finger, float screenWidth, float screenHeight, float deltaTime) {
    const float marginX = kEdgeMarginX * screenWidth / 1920.0f;
    const float marginY = kEdgeMarginY * screenHeight / 1080.0f;
    const bool nearEdge = finger.x < marginX || finger.x > screenWidth - marginX || finger.y < marginY ||
                          finger.y > screenHeight - marginY;
    if (!nearEdge || screenWidth <= 0 || screenHeight <= 0) return {0, 0};
    // Once one edge is near, both axes glide by the finger's distance from the screen's centre. On
    // a 1920 x 1080 screen with the finger at (1920, 270) and 0.1 s passed, x gives 0.1 * 10 * 960
    // / 960 = 1 and y gives 0.1 * 10 * -270 / 540 = -0.5.
    const float halfW = screenWidth / 2, halfH = screenHeight / 2;
    return {deltaTime * kEdgeSpeed * (finger.x - halfW) / halfW,
            deltaTime * kEdgeSpeed * (finger.y - halfH) / halfH};
}

void BuildControl::OnDrag(const Gesture& gesture) {
    switch (gesture.phase) {
        case GesturePhase::Started:
            dragFingerIndex = gesture.fingerIndex();
            return;
        case GesturePhase::Ended:
            dragFingerIndex = -1;
            MapBuildingManager::Instance().IsDragMap = false;
            return;
        case GesturePhase::Updated:
            break;
        case GesturePhase::None:
            return;
    }
    Structure* building = CurrentSelBuild();
    // Updates from a finger other than the one that began the drag are ignored, and so is a
    // building that is not being edited.
    if (gesture.fingerIndex() != dragFingerIndex || !building || !building->IsEditing()) return;
    building->MoveToTile(GameMain::MouseGridCoOrds(gesture));

    CameraControl* camera = CameraControl::Instance();
    engine::GameObject* cam = camera ? camera->mTransform.Get() : nullptr;
    if (!cam) return;
    Vector2 glide = EdgeScroll(gesture.position, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()), engine::Time::deltaTime());
    engine::Vector3 p = cam->position();
    MapBuildingManager::Instance().IsDragMap = true;
    cam->SetPosition(camera->ClampToBorder({p.x + glide.x, p.y + glide.y, p.z}));
}

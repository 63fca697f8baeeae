/*
 * Builds the city's camera object and feeds it with gestures: the component joins the recogniser's
 * listeners when it wakes, hands drags to the camera control and pinch updates to the camera
 * manager, and leaves the listeners when it is destroyed.
 */
#include "city/CityCameraInput.h"

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

GameObject* CityCameraInput::CreateCityCamera() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->backgroundColor = Color::FromHex(0x1B252B);
    camObj->AddComponent<CameraControl>();
    camObj->AddComponent<CityCameraInput>();
    return camObj;
}

void CityCameraInput::Awake() { GestureRecognizer::Get().AddListener(this); }

void CityCameraInput::OnDestroy() {
    // Find may give null, so teardown copes with a recogniser that is already gone.
    if (GestureRecognizer* g = GestureRecognizer::Find()) g->RemoveListener(this);
}

void CityCameraInput::OnDrag(const Gesture& g) {
    // A drag that starts on a panel belongs to the panel.
    if (g.phase == GesturePhase::Started && ui::EventSystem::IsPointerOverUI(g.position)) return;
    if (CameraControl* control = CameraControl::Instance()) control->OnMove(g);
}

void CityCameraInput::OnPinch(const Gesture& g) {
    if (g.phase == GesturePhase::Updated) CameraManager::Instance().setCameraScale(g.pinchDelta);
}

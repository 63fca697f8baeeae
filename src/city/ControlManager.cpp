/*
 * Receives the recogniser's gestures and decides who gets them: the tutorial, the camera zoom or
 * the attached input mode. The instance is claimed in Awake, where listening also starts, and
 * Place makes one only when there is none. The hub borrows the mode's pointer and does not own it,
 * so a mode that goes away has to be cleared with Forget. Long press, drag and pinch leave flags
 * behind that steer the gestures after them.
 */
#include "city/ControlManager.h"

#include "city/CameraManager.h"
#include "core/GameMain.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SoleInstance.h"
#include "mainscreen/UI_Guide.h"

using engine::Gesture;
using engine::GesturePhase;

ControlManager* ControlManager::Instance() { return engine::SoleInstance<ControlManager>::Get(); }

ControlManager* ControlManager::Place() {
    if (ControlManager* hub = Instance()) return hub;
    engine::GameObject* obj = engine::GameObject::Create("ControlManager");
    engine::SceneManager::DontDestroyOnLoad(obj);
    return obj->AddComponent<ControlManager>();
}

void ControlManager::Awake() {
    engine::SoleInstance<ControlManager>::Claim(this);
    engine::GestureRecognizer::Get().AddListener(this);
}

void ControlManager::OnDestroy() {
    if (engine::GestureRecognizer* g = engine::GestureRecognizer::Find()) g->RemoveListener(this);
    currentControl = nullptr;
}

void ControlManager::Forget(const IControl* control) {
    // The pointer is only compared and never called through, so a mode can do this while it is
    // being destroyed. If another mode is attached by then, that one stays.
    if (ControlManager* hub = Instance(); hub && hub->currentControl == control)
        hub->currentControl = nullptr;
}

void ControlManager::ControlAttach(IControl* control) {
    // Detach runs before the pointer moves, so the old mode still counts as attached while it
    // cleans up. Attaching the same mode again does not detach it.
    if (currentControl && currentControl != control) currentControl->Detach();
    currentControl = control;
}

void ControlManager::ClearCurrentControl() {
    if (currentControl) currentControl->Detach();
    currentControl = nullptr;
}

bool ControlManager::IsGuideRunning() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}

void ControlManager::OnTap(const Gesture& g) {
    if (IsGuideRunning()) {
        UI_Guide::Instance()->OnTap(g);
        return;
    }
    if (GameMain::IsPointerOverUIObject(g.position)) return;
    if (isLongPress) {
        // The lift that ends a long press is no tap of its own.
        isLongPress = false;
        return;
    }
    if (currentControl) currentControl->OnTap(g);
}

void ControlManager::OnDoubleTap(const Gesture& g) {
    if (GameMain::IsPointerOverUIObject(g.position)) return;
    if (currentControl) currentControl->OnDoubleTap(g);
}

void ControlManager::OnLongPress(const Gesture& g) {
    if (GameMain::IsPointerOverUIObject(g.position)) return;
    // Set even when no mode is attached; OnTap clears it when it swallows the tap that follows.
    isLongPress = true;
    if (currentControl) currentControl->OnLongPress(g);
}

void ControlManager::OnDrag(const Gesture& g) {
    if (IsGuideRunning()) {
        UI_Guide::Instance()->OnDrag(g);
        return;
    }
    if (g.phase == GesturePhase::Started) dragOverUI = GameMain::IsPointerOverUIObject(g.startPosition);
    if (dragOverUI) return;
    if (currentControl) currentControl->OnDrag(g);
}

void ControlManager::OnPinch(const Gesture& g) {
    if (g.phase == GesturePhase::Started) pinchOverUI = GameMain::IsPointerOverUIObject(g.position);
    if (pinchOverUI) {
        if (g.phase == GesturePhase::Ended) pinchOverUI = false;
        return;
    }
    // Zooming needs a Started phase seen off the interface: updates without one change nothing,
    // and a phase other than Started or Updated closes the pinch.
    if (g.phase == GesturePhase::Started)
        pinching = true;
    else if (g.phase == GesturePhase::Updated && pinching)
        CameraManager::Instance().setCameraScale(g.pinchDelta);
    else if (g.phase != GesturePhase::Updated)
        pinching = false;
}

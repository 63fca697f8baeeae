#pragma once
// The city camera's drag: placed on the map's first building when it first
// becomes active, panned by a drag with the world point under the finger held
// fixed, kept inside the map's border while dragged.
//
//   camObj->AddComponent<engine::Camera>();
//   camObj->AddComponent<CameraControl>();               // after the map is loaded
//   CameraControl::Instance()->OnMove(gesture);          // from the map's drag handler
//
// The end of every drag tells the city that the view moved (MoveMap with 1).
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/Gesture.h"

class CameraControl : public engine::ComponentT<CameraControl> {
public:
    const char* TypeName() const override { return "CameraControl"; }
    // The first camera control made, while it lives.
    static CameraControl* Instance() { return instance_.Get(); }

    engine::Handle<engine::Camera> mCamera;
    engine::Handle<engine::GameObject> mTransform;

    // The city's "Main Camera": camera and camera control over a dark ground colour.
    static engine::GameObject* CreateCityCamera();

    void Awake() override;
    // Pans the camera by a drag gesture's phases.
    void OnMove(const engine::Gesture& gesture);
    // A camera position held inside the map's border for the view's size.
    engine::Vector3 ClampToBorder(engine::Vector3 target) const;
    bool IsDragging() const { return Drag; }

private:
    engine::Vector3 WorldUnder(engine::Vector2 screen) const;

    engine::Vector3 Origin;     // the world point under the finger when the drag started
    engine::Vector3 Diference;  // the world point under the finger minus the camera position
    bool Drag = false;
    int dragFingerIndex = -1;
    static inline engine::Handle<CameraControl> instance_;
};

#pragma once
// One camera rig of the battle view. The left rig follows the player's side
// and the right rig the opposing side (together the split view, each in its
// half of the screen); the centre rig shows the whole field (the single
// view). A rig follows what it is given while it stays within the field's
// ends, sweeps the field at the start, glides to a fight, shakes with a
// flash when figures are hit, and the side rigs merge into the single view
// when they meet.
//
//   rig->Preview(leftLimit, rightLimit, [] { ... });   // the opening sweep, 4 units a second
//   rig->SetPosXLerp(x, [] { ... });                    // 0.5 s
//   rig->SetFollowTarget(figure);                       // until it leaves the field
#include <cstdint>
#include <functional>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"

class MyCameraControl : public engine::Component {
public:
    const char* TypeName() const override { return "MyCameraControl"; }

    enum class CameraType : int32_t { LeftCamera = 0, RightCamera = 1, CenterCamera = 2 };
    static constexpr int32_t State_None = 0;
    static constexpr int32_t State_Follow = 1;
    static constexpr int32_t State_FollowAllCamera = 2;
    static constexpr int32_t State_PreviewAllCamera = 3;
    static constexpr float CameraMoveSpeed = 4.0f;
    static constexpr float kGlideSeconds = 0.5f;
    static constexpr float kShakeSeconds = 0.5f;

    CameraType cameraType = CameraType::CenterCamera;
    engine::Handle<engine::Camera> MyCamera;
    engine::Handle<engine::ui::RawImage> image;  // the rig's picture on the screen
    float cameraHalfWidth = 0;
    int32_t State = State_None;
    engine::Handle<engine::GameObject> targetTrans;
    engine::Handle<engine::GameObject> oldTrans;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void SetFollowTarget(engine::GameObject* target);
    void SetAllCarmerFollow(engine::GameObject* target);
    void SetDefault();
    float GetPosX() const;
    void SetPosX(float x, bool isLocal = false);
    void SetPosXLerp(float x, std::function<void()> actionEnd);
    void Preview(float startPosX, float endPosX, std::function<void()> actionEnd);
    void SetCameraEnable(bool isEnabled);
    void SetHitColliderState(bool state);
    void ScreenShake(bool shake);

    bool IsShaking() const { return isShake; }
    bool IsShown() const;
    float LimitLeft() const { return cameralimitL; }
    float LimitRight() const { return cameralimitR; }

private:
    void MeasureHalfWidth();
    void Follow(engine::GameObject* target, int32_t state);

    float cameralimitL = 0;
    float cameralimitR = 0;
    float targetX = 0;
    std::function<void()> EndCallBack;
    bool isShake = false;
    engine::TweenPtr glide;
};

// Marks a child of a rig; it remembers its rig and the rig's kind.
class CameraHitScr : public engine::Component {
public:
    const char* TypeName() const override { return "CameraHitScr"; }
    void Start() override;
    MyCameraControl* Rig() const { return controlScr.Get(); }

private:
    engine::Handle<MyCameraControl> controlScr;
    MyCameraControl::CameraType parentCameraType = MyCameraControl::CameraType::CenterCamera;
};

/*
 * Moves one rig along x under a single State that FixedUpdate reads each physics step: following a
 * figure, sweeping towards targetX, or standing still. A direct placement clears State and kills a
 * running glide first, so that two movers don't pull at the same object. When the side rigs'
 * triggers overlap they swap targets through oldTrans, and the right rig alone tells the director
 * to merge or split the view.
 */
#include "army/combat/MyCameraControl.h"

#include <cmath>

#include "army/CombatSceneManager.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"

using namespace engine;

void MyCameraControl::MeasureHalfWidth() {
    if (auto* box = gameObject()->GetComponent<BoxCollider2D>())
        cameraHalfWidth = box->size.x * std::abs(gameObject()->lossyScale().x) / 2;
}

void MyCameraControl::Awake() { MeasureHalfWidth(); }

// Picks up a scale changed since Awake. A follow or sweep requested before this runs is cancelled.
void MyCameraControl::Start() {
    MeasureHalfWidth();
    State = State_None;
}

// The limits are taken afresh for each follow and reach half a box past the field: ends at -10 and
// 10 with a half width of 3 allow -13 to 13.
void MyCameraControl::Follow(GameObject* target, int32_t state) {
    CombatSceneManager* director = CombatSceneManager::Instance();
    cameralimitR = (director ? director->rightLimit : 0) + cameraHalfWidth;
    cameralimitL = (director ? director->leftLimit : 0) - cameraHalfWidth;
    targetTrans = target;
    // Stays the rig's own figure after a meeting changes targetTrans, so the other rig can still
    // read it.
    oldTrans = target;
    State = state;
}

void MyCameraControl::SetFollowTarget(GameObject* target) {
    if (State == State_Follow || !target) return;
    Follow(target, State_Follow);
}

void MyCameraControl::SetAllCarmerFollow(GameObject* target) {
    if (State == State_FollowAllCamera || !target) return;
    Follow(target, State_FollowAllCamera);
}

void MyCameraControl::SetDefault() {
    State = State_None;
    isShake = false;
    targetTrans = nullptr;
    oldTrans = nullptr;
}

float MyCameraControl::GetPosX() const { return gameObject()->position().x; }

void MyCameraControl::SetPosX(float x, bool isLocal) {
    State = State_None;
    if (glide) glide->Kill();
    GameObject* obj = gameObject();
    if (isLocal) {
        Vector3 p = obj->localPosition();
        obj->SetLocalPosition({x, p.y, p.z});
    } else {
        Vector3 p = obj->position();
        obj->SetPosition({x, p.y, p.z});
    }
}

void MyCameraControl::SetPosXLerp(float x, std::function<void()> actionEnd) {
    State = State_None;
    if (glide) glide->Kill();
    Vector3 p = gameObject()->position();
    glide = Tweens::Move(gameObject(), {x, p.y, p.z}, kGlideSeconds)->SetEase(Ease::Linear);
    if (actionEnd) glide->OnComplete(std::move(actionEnd));
}

// SetPosX clears State, so the sweep state must be set after it. The sweep only runs rightwards:
// -12 to 12 takes 24 / 4 = 6 s, and a start at or past the end finishes on the next fixed step.
void MyCameraControl::Preview(float startPosX, float endPosX, std::function<void()> actionEnd) {
    SetPosX(startPosX, false);
    targetX = endPosX;
    EndCallBack = std::move(actionEnd);
    State = State_PreviewAllCamera;
}

void MyCameraControl::FixedUpdate() {
    GameObject* obj = gameObject();
    if (State == State_Follow || State == State_FollowAllCamera) {
        GameObject* target = targetTrans.Get();
        float x = target ? target->position().x : 0;
        // Tested before moving, so a figure that is gone or outside leaves the rig where it last
        // was instead of pulling it to 0 or past a limit.
        if (!target || x < cameralimitL || x > cameralimitR) {
            State = State_None;
            return;
        }
        Vector3 p = obj->position();
        obj->SetPosition({x, p.y, p.z});
    } else if (State == State_PreviewAllCamera) {
        Vector3 p = obj->position();
        if (p.x < targetX) {
            obj->SetPosition({p.x + CameraMoveSpeed * Time::fixedDeltaTime(), p.y, p.z});
            return;
        }
        State = State_None;
        // State and callback are cleared before the call, so a callback that starts another sweep
        // does not have its new state and callback wiped.
        if (auto done = std::move(EndCallBack)) {
            EndCallBack = nullptr;
            done();
        }
    }
}

// ------------------------------------------------------------------ the side rigs meet

void MyCameraControl::OnTriggerEnter2D(Collider2D* other) {
    MyCameraControl* rig = other ? other->gameObject()->GetComponent<MyCameraControl>() : nullptr;
    if (!rig) return;
    if (cameraType == CameraType::LeftCamera && rig->cameraType == CameraType::RightCamera) {
        // Reads oldTrans because the other rig's handler may already have swapped its targetTrans;
        // either order of the two calls gives the same exchange.
        if (State == State_Follow)
            if (GameObject* t = rig->oldTrans.Get()) targetTrans = t;
        return;
    }
    if (cameraType == CameraType::RightCamera && rig->cameraType == CameraType::LeftCamera) {
        CombatSceneManager* director = CombatSceneManager::Instance();
        // Only the right rig reports, so one meeting switches the view once.
        if (director) director->CameraSate(true);
        if (State != State_Follow) return;
        GameObject* t = rig->oldTrans.Get();
        if (!t) return;
        targetTrans = t;
        // The centre takes over midway: rigs at 2 and 6 put it at 4, and SetPosX ends whatever it
        // was following.
        if (director)
            if (MyCameraControl* center = director->cameraCenter.Get())
                center->SetPosX((GetPosX() + rig->GetPosX()) / 2, false);
    }
}

void MyCameraControl::OnTriggerExit2D(Collider2D* other) {
    MyCameraControl* rig = other ? other->gameObject()->GetComponent<MyCameraControl>() : nullptr;
    if (!rig || cameraType != CameraType::RightCamera || rig->cameraType != CameraType::LeftCamera) return;
    if (State != State_Follow) return;
    if (CombatSceneManager* director = CombatSceneManager::Instance()) director->CameraSate(false);
}

// ------------------------------------------------------------------ the picture

bool MyCameraControl::IsShown() const {
    ui::RawImage* picture = image.Get();
    return picture && picture->gameObject()->activeSelf();
}

void MyCameraControl::SetCameraEnable(bool isEnabled) {
    if (ui::RawImage* picture = image.Get()) picture->gameObject()->SetActive(isEnabled);
    // A hidden picture needs no drawing.
    if (Camera* cam = MyCamera.Get()) cam->SetEnabled(isEnabled);
}

void MyCameraControl::SetHitColliderState(bool state) {
    if (cameraType != CameraType::CenterCamera) return;
    if (GameObject* first = gameObject()->GetChild(0)) first->SetActive(state);
}

void MyCameraControl::ScreenShake(bool shake) {
    CombatSceneManager* director = CombatSceneManager::Instance();
    Camera* cam = MyCamera.Get();
    if (!shake) {
        if (director) director->ScreenTwinkle(false);
        if (cam) cam->gameObject()->SetLocalPosition({0, 0, 0});
        isShake = false;
        return;
    }
    if (isShake) return;
    isShake = true;
    if (director) director->ScreenTwinkle(true);
    if (!cam) return;
    // The rig may be destroyed before the tween ends, so the callback holds a handle, not this.
    Handle<MyCameraControl> self(this);
    Tweens::ShakeRotation(cam->gameObject(), kShakeSeconds, {0.5f, 0.2f, 0}, 10, 90)->OnComplete([self] {
        MyCameraControl* me = self.Get();
        if (!me) return;
        if (CombatSceneManager* d = CombatSceneManager::Instance()) d->ScreenTwinkle(false);
        me->isShake = false;
    });
}

void CameraHitScr::Start() {
    GameObject* parent = gameObject()->parent();
    // No rig on the parent leaves the kind at CenterCamera.
    controlScr = parent ? parent->GetComponent<MyCameraControl>() : nullptr;
    if (MyCameraControl* rig = controlScr.Get()) parentCameraType = rig->cameraType;
}

/*
 * Pans the city camera under a drag. Awake caches the camera and its object and puts them over a
 * starting building; from then on OnMove turns gesture phases into positions, with WorldUnder
 * mapping the finger to the map and ClampToBorder limiting the result. MapBuildingManager supplies
 * the border and learns through IsDragMap that a drag is moving the view.
 */
#include "city/CameraControl.h"

#include "city/MapBuildingManager.h"
#include "city/MapData.h"
#include "core/EventCenter.h"
#include "data/GameConfig.h"
#include "engine/Log.h"

using engine::Gesture;
using engine::GesturePhase;
using engine::Vector3;

engine::GameObject* CameraControl::CreateCityCamera() {
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromHex(0x1B252B);
    // Added after the camera, because Awake fetches the camera with GetComponent.
    camObj->AddComponent<CameraControl>();
    return camObj;
}

void CameraControl::Awake() {
    if (!instance_) instance_ = this;
    mCamera = gameObject()->GetComponent<engine::Camera>();
    mTransform = gameObject();
    // Start centred on the map's first building.
    MapBuildingManager& map = MapBuildingManager::Instance();
    // The cached handles are set before this point, so dragging still works when no building can
    // be parsed and the camera stays where it is.
    auto first = MapData::ParseBuildings(map.initBuildings);
    if (!first) {
        engine::Log::Warning("camera: the map has no first building to start on (\"" + map.initBuildings +
                             "\")");
        return;
    }
    Vector3 p = map.GetWorldPosByMapXY(first->x, first->y);
    gameObject()->SetPosition({p.x, p.y, -10});
}

Vector3 CameraControl::ClampToBorder(Vector3 target) const {
    engine::Camera* cam = mCamera.Get();
    engine::GameObject* self = mTransform.Get();
    if (!cam || !self) return target;
    Vector3 camPos = self->position();
    // The view's top right corner less its centre gives half the view's width and height, so the
    // limits follow the current zoom.
    Vector3 corner = cam->ScreenToWorldPoint(
        {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight()), 0});
    float hw = corner.x - camPos.x, hh = corner.y - camPos.y;
    const auto& border = MapBuildingManager::Instance().mapBorder;  // left, right, top, bottom
    const float halfW = GameConfig::TileWidthHalf, halfH = GameConfig::TileHeightHalf;
    // With a left border of -20, a half view of 8 and a half tile of 1, x is held at -13 or more.
    float x = target.x, y = target.y;
    // In this order: when the view is wider or taller than the map, the right and the bottom bound win.
    if (x < border[0] + hw - halfW) x = border[0] + hw - halfW;
    if (x > border[1] - hw - halfW) x = border[1] - hw - halfW;
    if (y > border[2] - hh + halfH) y = border[2] - hh + halfH;
    if (y < border[3] + hh + halfH) y = border[3] + hh + halfH;
    return {x, y, target.z};
}

Vector3 CameraControl::WorldUnder(engine::Vector2 screen) const {
    engine::Camera* cam = mCamera.Get();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{};
}

void CameraControl::OnMove(const Gesture& gesture) {
    engine::Camera* cam = mCamera.Get();
    engine::GameObject* self = mTransform.Get();
    if (!cam || !self) return;
    MapBuildingManager& map = MapBuildingManager::Instance();
    switch (gesture.phase) {
        case GesturePhase::Started:
            Drag = true;
            Origin = WorldUnder(gesture.position);
            dragFingerIndex = gesture.fingerIndex();
            break;
        case GesturePhase::Updated: {
            // Updates of a second finger are ignored, as they would make the view jump between two
            // points.
            if (gesture.fingerIndex() != dragFingerIndex || !Drag) break;
            map.IsDragMap = true;
            // The difference cancels the camera's own position. With Origin.x at 4, the camera at
            // 0 and the finger now over 6, the camera goes to 4 - 6 = -2, which puts 4 under the
            // finger again.
            Diference = WorldUnder(gesture.position) - self->position();
            self->SetPosition(ClampToBorder(Origin - Diference));
            break;
        }
        case GesturePhase::Ended:
            dragFingerIndex = -1;
            Drag = false;
            map.IsDragMap = false;
            EventCenter::Broadcast(EventCenter::EventType::MoveMap, int32_t{1});
            break;
        case GesturePhase::None:
            break;
    }
}

#pragma once
// The city camera's zoom: its orthographic size, changed by pinching and held
// between 5 (closest) and 18 (farthest).
//
//   CameraManager::Instance().Init();                     // when the city scene starts: size 18
//   CameraManager::Instance().setCameraScale(g.pinchDelta);  // centimetres, > 0 when the fingers part
#include "engine/Camera.h"

class CameraManager {
public:
    static CameraManager& Instance();

    static constexpr float cameraScale_Min = 18;  // the largest size: the view furthest out
    static constexpr float cameraScale_Max = 5;   // the smallest size: the view closest in

    void Init();
    // Spreading the fingers (speed > 0) brings the view closer: 2.7 sizes per centimetre.
    void setCameraScale(float speed);
    float currentZoom() const { return CurrentZoom; }

private:
    CameraManager() = default;
    // The city's camera: the camera control's, else the main camera.
    static engine::Camera* CityCamera();

    float CurrentZoom = cameraScale_Min;
    float ZoomZpeed = 2.7f;
};

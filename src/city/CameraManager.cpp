/*
 * Keeps the city's zoom as one number and writes it to the camera that CityCamera finds at each
 * change.
 */
#include "city/CameraManager.h"

#include "city/CameraControl.h"

CameraManager& CameraManager::Instance() {
    static CameraManager instance;
    return instance;
}

engine::Camera* CameraManager::CityCamera() {
    if (CameraControl* control = CameraControl::Instance())
        if (engine::Camera* cam = control->mCamera.Get()) return cam;
    return engine::Camera::main();
}

void CameraManager::Init() {
    CurrentZoom = cameraScale_Min;
    if (engine::Camera* cam = CityCamera()) cam->orthographicSize = CurrentZoom;
}

void CameraManager::setCameraScale(float speed) {
    // From 18, a spread of 1 gives 15.3; a spread of 5 gives 4.5, which is raised to 5.
    CurrentZoom -= ZoomZpeed * speed;
    if (CurrentZoom >= cameraScale_Min) CurrentZoom = cameraScale_Min;
    if (CurrentZoom <= cameraScale_Max) CurrentZoom = cameraScale_Max;
    if (engine::Camera* cam = CityCamera()) cam->orthographicSize = CurrentZoom;
}

#pragma once
// An orthographic camera: what it sees is `orthographicSize` world units above
// and below its position. Screen points are pixels from the bottom-left, y up.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class Camera : public ComponentT<Camera> {
public:
    enum class ClearFlags { SolidColor, Nothing };
    Camera();
    Camera(const Camera& other);
    ~Camera() override;
    const char* TypeName() const override { return "Camera"; }

    float orthographicSize = 5;
    float depth = 0;
    uint32_t cullingMask = ~0u;
    Color backgroundColor = Color::FromHex(0x1F2A30);
    ClearFlags clearFlags = ClearFlags::SolidColor;
    TexturePtr targetTexture;  // set: the camera draws into this image

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // `screen.z` is the distance in front of the camera; the world z is the camera's plus that.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The world rectangle the camera sees.
    Rect ViewRect() const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
};

}  // namespace engine

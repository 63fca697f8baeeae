#pragma once
// The input mode that places or moves one building (game state 1): a tap on
// free ground or a drag moves the held building tile by tile with live
// footprint hints, and a drag near the screen's edge glides the camera that way.
//
//   BuildControl::Instance().Attach(building);     // game state 1, holding the building
//   BuildControl::Instance().CurrentSelBuild();    // the building in hand
//
// One object a loaded game, made on first use.
#include <memory>

#include "city/IControl.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Structure;

class BuildControl : public IControl {
public:
    // The edge margins in pixels of the 1920 x 1080 reference screen: sideways, and at the bottom and top.
    static constexpr float kEdgeMarginX = 100;
    static constexpr float kEdgeMarginY = 200;
    // Scene units a second the camera glides at, on each axis, at the very edge.
    static constexpr float kEdgeSpeed = 10;

    // The loaded game's placing mode (`control`), made on first use.
    static BuildControl& Instance();
    BuildControl() = default;
    ~BuildControl() override;
    BuildControl(const BuildControl&) = delete;
    BuildControl& operator=(const BuildControl&) = delete;

    int dragFingerIndex = -1;
    engine::Vector2 dragStartPos, _prevPosition, startMousePosition;
    bool isDragBuilding = false;

    Structure* CurrentSelBuild() const;
    void CurrentSelBuild(Structure* building);

    // Attaches this mode holding `building` (focused), the building held so far unfocused.
    void Attach(Structure* building);
    void Clear();
    void Detach() override;
    void OnTap(const engine::Gesture& gesture) override;
    void OnDoubleTap(const engine::Gesture&) override {}
    void OnLongPress(const engine::Gesture&) override {}
    void OnDrag(const engine::Gesture& gesture) override;
    void OnPinch(const engine::Gesture&) override {}

    // The camera's glide for a finger at a screen point: zero away from the edges.
    static engine::Vector2 EdgeScroll(engine::Vector2 finger, float screenWidth, float screenHeight,
                                      float deltaTime);

private:
    engine::Handle<Structure> held;
};

#pragma once
// The map editor's camera: MapEditor_Camera keeps the size the camera started
// with; MapEditorView lets the developer look around (a middle-button drag pans,
// the wheel zooms) and sets the first view: "mapeditor.cell=X,Y" centres a
// cell, "mapeditor.zoom=S" sets the camera's size; without a cell the view
// starts on the middle of the map.
#include "engine/Component.h"
#include "engine/Math.h"

class MapEditor_Camera : public engine::Component {
public:
    const char* TypeName() const override { return "MapEditor_Camera"; }
    float initialSize = 0;
    void Start() override;
};

class MapEditorView : public engine::Component {
public:
    const char* TypeName() const override { return "MapEditorView"; }
    static constexpr float kMinSize = 2;
    static constexpr float kMaxSize = 400;
    static constexpr float kWheelStep = 1.15f;  // size factor per wheel step

    void LateUpdate() override;

private:
    bool placed_ = false;
    bool panning_ = false;
    engine::Vector2 lastMouse_;
};

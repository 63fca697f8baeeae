#pragma once
// The city's normal input mode (game state 0): a tap selects a building and
// opens its panel, a drag pans the camera, a long press on a building lifts it
// for moving. In the map edit mode a tap on a building lifts it instead.
//
//   MapControl::Instance().Attach();                        // game state 0
//   MapControl::SetMapModleEditorState(true);               // the bottom bar's edit button
//
// One object a loaded game, made on first use.
#include <memory>

#include "city/IControl.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Structure;
namespace engine {
class GameObject;
}

class MapControl : public IControl {
public:
    // The loaded game's map mode (`control`), made on first use.
    static MapControl& Instance();
    MapControl() = default;
    ~MapControl() override;
    MapControl(const MapControl&) = delete;
    MapControl& operator=(const MapControl&) = delete;

    // The map edit mode is on: taps on buildings lift them (the loaded game's).
    static bool& IsMpaEdiorMode;
    // A building was lifted in the edit mode and its toolbar is still open.
    bool IsHasSelect = false;
    int dragFingerIndex = -1;
    engine::Vector2 dragStartPos, _prevPosition, startMousePosition;

    Structure* CurrentSelBuild() const;
    void CurrentSelBuild(Structure* building);

    void Attach();
    void Detach() override;
    void OnTap(const engine::Gesture& gesture) override;
    // Lifts the tapped building in the map edit mode: its tiles freed, its cell and facing
    // remembered for a cancel, the placement toolbar opened, game state 1.
    void OnclickByAllEditorMode(engine::GameObject* selection);
    void OnDoubleTap(const engine::Gesture&) override {}
    void OnLongPress(const engine::Gesture& gesture) override;
    void OnDrag(const engine::Gesture& gesture) override;
    void OnPinch(const engine::Gesture&) override {}

    // The map edit mode on or off, with the interface that goes with it.
    static void SetMapModleEditorState(bool state);

private:
    engine::Handle<Structure> currentSelectedBuilding;
};

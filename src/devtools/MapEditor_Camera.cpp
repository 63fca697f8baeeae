/*
 * Sets the editor camera's first view and then moves it with the mouse. MapEditorView does its
 * work in LateUpdate: the first call that finds a camera places it, and each later one handles the
 * drag and the wheel.
 */
#include "devtools/MapEditor_Camera.h"

#include <algorithm>
#include <cmath>

#include "city/MapData.h"
#include "devtools/IsometricMapGenerator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"

using engine::Input;
using engine::Settings;
using engine::Vector2;
using engine::Vector3;

void MapEditor_Camera::Start() {
    if (auto* cam = gameObject()->GetComponent<engine::Camera>()) initialSize = cam->orthographicSize;
}

void MapEditorView::LateUpdate() {
    auto* cam = gameObject()->GetComponent<engine::Camera>();
    if (!cam) return;
    if (!placed_) {
        // After the editor's first frame, once a map opened at start is in.
        placed_ = true;
        IsometricMapGenerator* gen = IsometricMapGenerator::Instance();
        Vector3 at{0, 0, 0};
        // The setting holds two numbers and the parser wants a leading one, so "36,25" is read as
        // "0,36,25". The view is then centred at ((36 + 25) * 1.8, (36 - 25) * 0.9) = (109.8,
        // 9.9).
        if (auto cell = MapData::ParseBuildings("0," + Settings::GetString("mapeditor.cell"))) {
            at = IsometricMapGenerator::CellPosition(cell->x, cell->y);
        } else if (gen && !gen->basicMap.empty()) {
            const float rows = static_cast<float>(gen->basicMap.size());
            const float columns = static_cast<float>(gen->basicMap.front().size());
            // Halfway between the first and the last cell: 20 rows of 30 give (48 * 0.9, -10 *
            // 0.45) = (43.2, -4.5).
            at = {(rows + columns - 2) * 0.9f, (rows - columns) * 0.45f, 0};
        }
        gameObject()->SetPosition({at.x, at.y, -10});
        if (Settings::Find("mapeditor.zoom"))
            cam->orthographicSize =
                std::clamp(static_cast<float>(Settings::GetDouble("mapeditor.zoom", cam->orthographicSize)),
                           kMinSize, kMaxSize);
    }
    const Vector2 mouse = Input::mousePosition();
    // Starting from the current position makes the first movement zero, so the view does not jump.
    if (Input::GetMouseButtonDown(2)) {
        panning_ = true;
        lastMouse_ = mouse;
    }
    if (!Input::GetMouseButton(2)) panning_ = false;
    if (panning_) {
        Vector2 d = mouse - lastMouse_;
        lastMouse_ = mouse;
        Vector3 p = gameObject()->position();
        const float k = cam->UnitsPerPixel();
        // The camera moves against the mouse, so the map follows the pointer at any zoom.
        gameObject()->SetPosition({p.x - d.x * k, p.y - d.y * k, p.z});
    }
    const float wheel = Input::mouseScrollDelta();
    // A wheel turn over the controls is left to them. One step up divides the size by 1.15, 12 to
    // about 10.4.
    if (wheel != 0 && !engine::ui::EventSystem::IsPointerOverUI(mouse))
        cam->orthographicSize =
            std::clamp(cam->orthographicSize * std::pow(kWheelStep, -wheel), kMinSize, kMaxSize);
}

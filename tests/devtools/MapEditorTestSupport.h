#pragma once
// The map editor scene on a headless engine, with its data folder in the test's
// temporary folder, and helpers that point at cells and press keys.
#include <gtest/gtest.h>

#include <string>

#include "core/GameSetup.h"
#include "core/GameTools.h"
#include "devtools/DemoScenes.h"
#include "devtools/IsometricMapGenerator.h"
#include "devtools/WallEditor.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "support/HeadlessEngine.h"

namespace editortest {

class MapEditorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Settings::Set("mapeditor.dir", (engine_->dir() / "editor").string());
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        engine::SceneManager::LoadScene("mapeditor");
        Frames(2);
        gen = IsometricMapGenerator::Instance();
        walls = WallEditor::Instance();
        ASSERT_NE(gen, nullptr);
        ASSERT_NE(walls, nullptr);
    }
    void TearDown() override {
        engine::Settings::Set("mapeditor.dir", "");
        GameTools::mapdata = MapData{};
        EngineTest::TearDown();
    }

    // A new map with the camera on its middle, so every cell is clear of the controls.
    void NewMap(int rows, int columns) {
        gen->createMap(rows, columns);
        Frames(1);
        engine::Camera* cam = engine::Camera::main();
        float x = (rows + columns - 2) * 0.9f, y = (rows - columns) * 0.45f;
        cam->gameObject()->SetPosition({x, y, -10});
        cam->orthographicSize = 12;
    }
    static engine::Vector2 At(int i, int j) {
        engine::Vector3 p = IsometricMapGenerator::CellPosition(i, j);
        return {p.x, p.y};
    }
    void PaintAt(int i, int j, bool pressed = true) {
        gen->Hover(At(i, j), false);
        gen->PaintTiles(At(i, j), pressed);
    }
    void LayerAt(int i, int j) {
        gen->Hover(At(i, j), false);
        gen->PaintLayer(At(i, j));
    }
    // A key pressed and released through the real input path.
    void Release(const std::string& key) {
        engine::InputEvent down(engine::InputEventType::KeyDown);
        down.key = key;
        engine::InputQueue::Push(down);
        Frames(1);
        engine::InputEvent up(engine::InputEventType::KeyUp);
        up.key = key;
        engine::InputQueue::Push(up);
        Frames(1);
    }
    const TileInfo& Cell(int i, int j) const { return gen->basicMap[i][j]; }
    engine::SpriteRenderer* TileRenderer(int i, int j) const {
        return gen->GeneratedMap[i][j]->GetComponent<engine::SpriteRenderer>();
    }
    // Where a cell is on the screen.
    static engine::Vector2 Screen(int i, int j) {
        engine::Vector3 s =
            engine::Camera::main()->WorldToScreenPoint(IsometricMapGenerator::CellPosition(i, j));
        return {s.x, s.y};
    }

    IsometricMapGenerator* gen = nullptr;
    WallEditor* walls = nullptr;
};

}  // namespace editortest

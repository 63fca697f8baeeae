// The city map scene builds the shipped map under the city camera, which a
// mouse drag pans and the wheel zooms through the real input path.
#include <gtest/gtest.h>

#include "city/CameraControl.h"
#include "city/MapBuildingManager.h"
#include "core/GameSetup.h"
#include "core/ResourcesManager.h"
#include "devtools/DemoScenes.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class CityMapDemoTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        ResourcesManager::Clear();
        MapBuildingManager::ResetInstance();
        EngineTest::TearDown();
    }
};

TEST_F(CityMapDemoTest, DrawsTheShippedMapAndTheCameraPansAndZooms) {
    ResourcesManager::Clear();
    MapBuildingManager::ResetInstance();
    core::RegisterGame();
    devtools::RegisterDeveloperScenes();
    SceneManager::LoadScene("citymap");
    Frames(2);
    MapBuildingManager& map = MapBuildingManager::Instance();
    ASSERT_EQ(map.rowCount(), 60);
    ASSERT_NE(map.GeneratedMap[59][59].Get(), nullptr);
    CameraControl* control = CameraControl::Instance();
    ASSERT_NE(control, nullptr);
    Camera* cam = control->mCamera.Get();
    Vector3 start = cam->gameObject()->position();
    Vector3 hall = map.GetWorldPosByMapXY(30, 30);
    EXPECT_FLOAT_EQ(start.x, hall.x);
    EXPECT_FLOAT_EQ(start.y, hall.y);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 18);

    // A mouse drag to the left moves the view to the right.
    InputQueue::Push(InputEvent(InputEventType::PointerDown, {400, 180}));
    Frames(1);
    for (float x : {380.f, 340.f, 300.f}) {
        InputQueue::Push(InputEvent(InputEventType::PointerMove, {x, 180}));
        Frames(1);
    }
    InputQueue::Push(InputEvent(InputEventType::PointerUp, {300, 180}));
    Frames(1);
    EXPECT_GT(cam->gameObject()->position().x, start.x);
    EXPECT_FALSE(map.IsDragMap);

    // The wheel away from the user zooms in.
    InputEvent wheel(InputEventType::Wheel, {320, 180});
    wheel.wheel = {0, 1};
    InputQueue::Push(wheel);
    Frames(1);
    InputQueue::Push(wheel);
    Frames(1);
    EXPECT_LT(cam->orthographicSize, 18);
    EXPECT_GE(cam->orthographicSize, 5);
}

}  // namespace

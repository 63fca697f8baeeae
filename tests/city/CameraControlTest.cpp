// The city camera: its start on the first building, drags held inside the
// map's border, the drag's finger, the MoveMap report, and the zoom limits.
#include <gtest/gtest.h>

#include <vector>

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/CityMapTestSupport.h"
#include "core/EventCenter.h"
#include "engine/Camera.h"
#include "engine/Screen.h"

using engine::Gesture;
using engine::GesturePhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// Counts MoveMap reports while it lives.
struct MoveMapEar {
    // Keeps the reported values in order of arrival, so a test can check the value and the number
    // of reports together.
    std::vector<int32_t> heard;
    MoveMapEar() { EventCenter::AddListener(EventCenter::EventType::MoveMap, this, &MoveMapEar::On); }
    // Must name the same event, object and method as the constructor did, or the event centre
    // would keep calling a destroyed listener.
    ~MoveMapEar() { EventCenter::RemoveListener(EventCenter::EventType::MoveMap, this, &MoveMapEar::On); }
    void On(int32_t v) { heard.push_back(v); }
};

// One-finger drag event. The finger's id matters as much as the position, because the control
// follows only the finger that started the drag.
Gesture Drag(GesturePhase phase, Vector2 position, int finger = 0) {
    Gesture g;
    g.kind = engine::GestureKind::Drag;
    g.phase = phase;
    g.position = position;
    g.fingers = {engine::Finger(finger, position, position)};
    return g;
}

// Gestures are handed straight to OnMove, without the input queue or any frames, so the camera's
// position can be read right after each call.
class CameraControlTest : public testsupport::CityMapTest {
protected:
    // A map of R x C tiles and the city camera over it, at the zoom's start.
    void Build(int rows, int columns) {
        ASSERT_TRUE(BuildMap(SmallMap(rows, columns)));
        engine::GameObject* obj = engine::GameObject::Create("Main Camera");
        obj->SetTag("MainCamera");
        cam = obj->AddComponent<engine::Camera>();
        control = obj->AddComponent<CameraControl>();
        // The manager is a singleton, and Init puts the zoom back to 18, so a zoom left by an
        // earlier test does not carry over.
        CameraManager::Instance().Init();
    }
    Vector3 CamPos() const { return cam->gameObject()->position(); }
    // The orthographic size is half the view's height in world units: at 18 the view is 36 units
    // high, and the aspect ratio turns that into the width.
    float HalfWidth() const { return cam->orthographicSize * cam->aspect(); }
    float HalfHeight() const { return cam->orthographicSize; }
    // Drags one finger from the screen's centre by a pixel offset.
    void DragBy(Vector2 pixels, int finger = 0) {
        // Sends no Ended phase, so the drag is still open on return; a caller that wants the
        // closing report or a fresh drag ends it itself.
        Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        control->OnMove(Drag(GesturePhase::Started, centre, finger));
        control->OnMove(Drag(GesturePhase::Updated, centre + pixels, finger));
    }
    engine::Camera* cam = nullptr;
    CameraControl* control = nullptr;
};

TEST_F(CameraControlTest, StartsOnTheFirstBuildingsCellAtTheFarthestZoom) {
    Build(60, 60);
    ASSERT_EQ(CameraControl::Instance(), control);
    Vector3 cell = MapBuildingManager::Instance().GetWorldPosByMapXY(30, 30);
    EXPECT_FLOAT_EQ(CamPos().x, cell.x);
    EXPECT_FLOAT_EQ(CamPos().y, cell.y);
    EXPECT_FLOAT_EQ(CamPos().z, -10);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 18);
}

TEST_F(CameraControlTest, ADragKeepsTheWorldPointUnderTheFingerAndEndsWithMoveMap) {
    Build(60, 60);
    MoveMapEar ear;
    Vector3 start = CamPos();
    float upp = cam->UnitsPerPixel();
    DragBy({100, -40});
    EXPECT_TRUE(MapBuildingManager::Instance().IsDragMap);
    // The camera moves against the finger: 100 pixels right shifts it left, 40 pixels down shifts
    // it up.
    EXPECT_NEAR(CamPos().x, start.x - 100 * upp, 1e-3f);
    EXPECT_NEAR(CamPos().y, start.y + 40 * upp, 1e-3f);
    EXPECT_FLOAT_EQ(CamPos().z, -10);
    EXPECT_TRUE(ear.heard.empty());
    control->OnMove(Drag(GesturePhase::Ended, {0, 0}));
    EXPECT_FALSE(MapBuildingManager::Instance().IsDragMap);
    EXPECT_FALSE(control->IsDragging());
    EXPECT_EQ(ear.heard, std::vector<int32_t>{1});
    // A drag that did not move the camera reports too.
    control->OnMove(Drag(GesturePhase::Started, {10, 10}));
    control->OnMove(Drag(GesturePhase::Ended, {10, 10}));
    EXPECT_EQ(ear.heard, (std::vector<int32_t>{1, 1}));
}

TEST_F(CameraControlTest, DragsStopAtTheBorderOnEverySide) {
    Build(60, 60);
    // Order of the entries: left, right, top, bottom.
    const auto border = MapBuildingManager::Instance().mapBorder;
    struct Case {
        const char* what;
        Vector2 pixels;  // the finger's move; the view moves the other way
        bool checkX;
        float expected;
    };
    // The view's left edge stops 1.8 left of the border, its top 0.9 above it, and so on.
    const Case cases[] = {
        {"left", {1e6f, 0}, true, border[0] + HalfWidth() - 1.8f},
        {"right", {-1e6f, 0}, true, border[1] - HalfWidth() - 1.8f},
        {"top", {0, -1e6f}, false, border[2] - HalfHeight() + 0.9f},
        {"bottom", {0, 1e6f}, false, border[3] + HalfHeight() + 0.9f},
    };
    // The cases share one camera without a reset. A million pixels reaches the border from
    // wherever the previous case stopped, and only the dragged axis is compared.
    for (const Case& c : cases) {
        DragBy(c.pixels);
        EXPECT_NEAR(c.checkX ? CamPos().x : CamPos().y, c.expected, 1e-3f) << c.what;
        control->OnMove(Drag(GesturePhase::Ended, {0, 0}));
    }
}

TEST_F(CameraControlTest, OnAMapSmallerThanTheViewTheRightAndBottomBoundsWin) {
    Build(4, 4);
    const auto border = MapBuildingManager::Instance().mapBorder;
    // The view is wider and taller than the map, so the opposite limits cross and cannot both
    // hold. This drag pushes the camera right and down.
    DragBy({-300, 200});
    EXPECT_NEAR(CamPos().x, border[1] - HalfWidth() - 1.8f, 1e-3f);
    EXPECT_NEAR(CamPos().y, border[3] + HalfHeight() + 0.9f, 1e-3f);
}

TEST_F(CameraControlTest, AnotherFingerDoesNotMoveTheCamera) {
    Build(60, 60);
    Vector3 start = CamPos();
    Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    control->OnMove(Drag(GesturePhase::Started, centre, 1));
    // Finger 2 makes the same move that finger 1 makes below, so only the id can explain why the
    // camera stays.
    control->OnMove(Drag(GesturePhase::Updated, centre + Vector2{200, 0}, 2));
    EXPECT_EQ(CamPos(), start);
    control->OnMove(Drag(GesturePhase::Updated, centre + Vector2{200, 0}, 1));
    EXPECT_NE(CamPos(), start);
    // After the drag ended, updates without a new start are ignored.
    control->OnMove(Drag(GesturePhase::Ended, centre, 1));
    Vector3 after = CamPos();
    control->OnMove(Drag(GesturePhase::Updated, centre + Vector2{-300, 0}, 1));
    EXPECT_EQ(CamPos(), after);
}

TEST_F(CameraControlTest, PinchZoomIsHeldBetweenFiveAndEighteenAndDoesNotMoveTheCamera) {
    Build(60, 60);
    CameraManager& zoom = CameraManager::Instance();
    Vector3 start = CamPos();
    struct Step {
        float centimetres, size;
    };
    // Each step starts from the size the last one left, at 2.7 units per centimetre: 18, 15.3,
    // 16.65, then 43.65 held to 18, 12.6, and far below zero held to 5. The held value is what is
    // kept, so the final -1 gives 5 + 2.7 = 7.7.
    const Step steps[] = {
        {1, 18 - 2.7f}, {-0.5f, 18 - 2.7f + 1.35f}, {-10, 18}, {2, 18 - 5.4f}, {100, 5}, {0.1f, 5},
        {-1, 7.7f}};
    for (const Step& s : steps) {
        zoom.setCameraScale(s.centimetres);
        // The manager's zoom and the camera's own size have to agree after every step, including
        // the held ones.
        EXPECT_NEAR(zoom.currentZoom(), s.size, 1e-4f) << s.centimetres;
        EXPECT_NEAR(cam->orthographicSize, s.size, 1e-4f) << s.centimetres;
    }
    EXPECT_EQ(CamPos(), start);
    zoom.Init();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 18);
}

}  // namespace

// The city's pointer input played in-process: a press that begins on a panel
// button lying over the map belongs to the interface, so a map input mode
// (here a listener of the gesture recogniser, as every map mode is) sees
// neither the tap nor a drag begun there, and the camera stays; the bare map
// beside it still gets both.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

using engine::GestureKind;
using engine::InputEvent;
using engine::InputEventType;
using engine::Vector2;

class CityInputScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }
    void Push(InputEventType type, Vector2 at) { engine::InputQueue::Push(InputEvent(type, at, 1)); }
    void Tap(Vector2 at) {
        Push(InputEventType::PointerDown, at);
        game.Frames(1);
        Push(InputEventType::PointerUp, at);
        game.Frames(2);
    }
    void Drag(Vector2 from, Vector2 to) {
        Push(InputEventType::PointerDown, from);
        game.Frames(1);
        for (int i = 1; i <= 10; ++i) {
            Push(InputEventType::PointerMove, Vector2::Lerp(from, to, i / 10.0f));
            game.Frames(1);
        }
        Push(InputEventType::PointerUp, to);
        game.Frames(2);
    }
    static engine::Vector3 CameraAt() {
        engine::Camera* camera = engine::Camera::main();
        return camera ? camera->gameObject()->position() : engine::Vector3{};
    }

    testsupport::TempDir folder{"quorvane-input"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
};

TEST_F(CityInputScenarioTest, AButtonOverTheMapTakesItsTapAndDragAndTheMapModeSeesNothing) {
    ASSERT_TRUE(game.Start(&server, 1700000000));
    ASSERT_TRUE(game.RunUntilRunning());
    ASSERT_TRUE(game.RunUntil([] { return UI_Loading::Instance() == nullptr; }, 5));

    // A map input mode: it hears every gesture the recogniser makes.
    std::vector<GestureKind> heard;
    engine::GameObject* mode = engine::GameObject::Create("TestMapMode");
    engine::GestureRecognizer::Get().Subscribe([&](const engine::Gesture& g) { heard.push_back(g.kind); },
                                               mode);

    engine::ui::Button* button = UIManager::Instance()->btnShowHideMainTaskPanel.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());
    engine::Rect r;
    ASSERT_TRUE(engine::ui::RectTransform::Of(button->gameObject())->ScreenRect(r));
    const Vector2 onButton = r.center();
    ASSERT_TRUE(engine::ui::EventSystem::IsPointerOverUI(onButton));
    // Bare map: the point nearest the middle of the screen with nothing of the interface on it.
    Vector2 onMap{-1, -1};
    for (float d = 0; d < 200 && onMap.x < 0; d += 10)
        for (Vector2 p :
             {Vector2{320 + d, 180}, Vector2{320 - d, 180}, Vector2{320, 180 + d}, Vector2{320, 180 - d}})
            if (onMap.x < 0 && !engine::ui::EventSystem::IsPointerOverUI(p)) onMap = p;
    ASSERT_GE(onMap.x, 0) << "no bare map near the middle of the screen";
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // A drag begun on the button, then a tap (which folds the task panel the button belongs to).
    const engine::Vector3 camera = CameraAt();
    Drag(onButton, onButton + Vector2{-200, -120});
    EXPECT_TRUE(heard.empty()) << heard.size() << " gestures reached the map";
    EXPECT_EQ(CameraAt().x, camera.x);
    EXPECT_EQ(CameraAt().y, camera.y);
    EXPECT_EQ(clicks, 0);
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty()) << heard.size() << " gestures reached the map";
    game.Frames(30);
    EXPECT_TRUE(heard.empty()) << heard.size() << " gestures reached the map";

    // The bare map still hears its taps and drags, and the camera follows a drag there.
    Tap(onMap);
    game.Frames(30);  // past the double-tap wait
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), GestureKind::Tap);
    heard.clear();
    Drag(onMap, onMap + Vector2{-120, -60});
    EXPECT_NE(std::find(heard.begin(), heard.end(), GestureKind::Drag), heard.end());
    EXPECT_NE(CameraAt().x, camera.x);
    engine::GameObject::Destroy(mode);
    game.Stop();
}

}  // namespace

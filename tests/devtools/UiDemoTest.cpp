// The UI demo scene builds, copies its rows and answers taps.
#include <gtest/gtest.h>

#include "core/GameSetup.h"
#include "devtools/DemoScenes.h"
#include "engine/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using namespace engine::ui;

namespace {

using UiDemoTest = testsupport::EngineTest;

// Loads the UI demo scene and checks it from both sides: the object tree that was built, and what
// a pointer at a given screen point reaches. Taps are sent as engine events at the centre of a
// button's screen rectangle, so layout, hit testing and click handling all have to agree for the
// count to rise.
TEST_F(UiDemoTest, ShowsThirtyCopiedRowsThatAnswerTaps) {
    core::RegisterGame();
    devtools::RegisterDeveloperScenes();
    SceneManager::LoadScene("uidemo");
    Frames(3);
    GameObject* content = SceneManager::FindObject("UIRoot/Ledger/List/Content", true);
    ASSERT_NE(content, nullptr);
    // Thirty copies and the template they were made from, which stays in the list as an inactive
    // first child.
    ASSERT_EQ(content->childCount(), 31);
    EXPECT_FALSE(content->GetChild(0)->activeSelf());  // the template
    GameObject* row = content->Find("Row0");
    ASSERT_NE(row, nullptr);
    Button* go = row->Find("Go")->GetComponent<Button>();
    EXPECT_EQ(go->onClick.listenerCount(), 1);  // its own, not the template's as well
    std::string shown;
    row->Find("Value")->GetComponent<Text>()->DumpText(shown);
    EXPECT_EQ(shown, "-40");

    Rect r;
    ASSERT_TRUE(RectTransform::Of(go->gameObject())->ScreenRect(r));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(r.center()));
    int clicks = 0;
    go->onClick.AddListener([&] { ++clicks; });
    // A press and a release at the same point with the same pointer id make one click.
    Engine::DispatchEvent(InputEvent(InputEventType::PointerDown, r.center(), 1));
    Engine::DispatchEvent(InputEvent(InputEventType::PointerUp, r.center(), 1));
    EXPECT_EQ(clicks, 1);
    // The dimmed "Skip" sits under the guide's overlay; the lifted "Collect" does not.
    GameObject* skip = SceneManager::FindObject("UIRoot/Treasury/Skip");
    GameObject* collect = SceneManager::FindObject("UIRoot/Treasury/Collect");
    ASSERT_TRUE(skip && collect);
    RectTransform::Of(skip)->ScreenRect(r);
    EXPECT_EQ(EventSystem::Raycast(r.center())->name(), "Dim");
    RectTransform::Of(collect)->ScreenRect(r);
    EXPECT_EQ(EventSystem::Raycast(r.center()), collect);
}

}  // namespace

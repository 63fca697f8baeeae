/*
 * Draws developer windows through DevUI and feeds pointer events into the input queue, to check
 * who receives a press: an ImGui window or the game behind it. Callbacks run once a frame and
 * count their calls in locals of the test, while a gesture subscriber counts the taps that got
 * past the UI. Pointer positions have y up and ImGui's have y down, so the same spot has two
 * coordinates. Buttons made with DevUI::Button are also listed by label, which lets input scripts
 * press them.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PixelBuffer.h"
#include "engine/devui/DevUI.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/InputScript.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class DevUITest : public testsupport::EngineTest {
protected:
    // The press and the lift fall in different frames, so ImGui sees the button held for at least
    // one frame before it is let go. The move goes first so that the pointer is already over the
    // target when it goes down.
    static void Click(Vector2 p, int downFrames = 1) {
        InputQueue::Push(InputEvent(InputEventType::PointerMove, p));
        InputQueue::Push(InputEvent(InputEventType::PointerDown, p));
        Engine::RunFrames(downFrames);
        InputQueue::Push(InputEvent(InputEventType::PointerUp, p));
        Engine::RunFrames(1);
    }
};

TEST_F(DevUITest, WindowsDrawEachFrameUntilTheirOwnerGoes) {
    GameObject* owner = GameObject::Create("Tool");
    int frames = 0;
    int clicks = 0;
    DevUI::AddWindow(
        "工具 Tool",
        [&] {
            ++frames;
            ImGui::TextUnformatted("地图编辑器");
            if (ImGui::Button("Press me", ImVec2(200, 60))) ++clicks;
        },
        owner);
    // A window at a known place, drawn by a callback that makes its own.
    DevUI::AddCallback([] {
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        ImGui::SetNextWindowSize(ImVec2(200, 120));
        ImGui::Begin("Fixed", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::End();
    });
    Frames(3);
    EXPECT_EQ(frames, 3);

    PixelBuffer px;
    ASSERT_TRUE(Engine::device()->ReadPixels(px));
    // The fixed window covers x 20 to 220 and y 20 to 140, so (100, 80) falls in it and (400, 300)
    // well outside.
    Color inside = px.GetPixel(100, 80), outside = px.GetPixel(400, 300);
    EXPECT_NE(inside, outside) << "the fixed window is drawn over the scene";

    GameObject::Destroy(owner);
    // The destroy gets two frames to take effect before the count is read; from then on it must
    // stand still.
    Frames(2);
    int seen = frames;
    Frames(3);
    EXPECT_EQ(frames, seen);
    // The callback added without an owner is the one left.
    EXPECT_EQ(DevUI::Count(), 1u);
    (void)clicks;
}

TEST_F(DevUITest, PressesOnAWindowStayThereAndTheRestGoesOn) {
    int clicks = 0;
    DevUI::AddCallback([&] {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(220, 120));
        ImGui::Begin("Buttons", nullptr, ImGuiWindowFlags_NoDecoration);
        if (ImGui::Button("Go", ImVec2(200, 100))) ++clicks;
        ImGui::End();
    });
    int taps = 0;
    // Counts plain taps; other gestures add 0.
    GestureRecognizer::Get().Subscribe([&](const Gesture& g) { taps += g.kind == GestureKind::Tap; });
    Frames(2);
    // Screen y is up: ImGui's (100, 60) on a 360 high screen.
    Click({100, 300});
    EXPECT_EQ(clicks, 1) << "the button is pressed";
    EXPECT_EQ(taps, 0) << "and the game does not see the press";
    Frames(20);
    Click({500, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(clicks, 1);

    DevUI::SetVisible(false);
    Frames(20);
    // The same spot that pressed the button before: with the UI hidden the tap reaches the game
    // and the button count stays at 1.
    Click({100, 300});
    EXPECT_EQ(taps, 2) << "a hidden developer UI takes nothing";
    EXPECT_EQ(clicks, 1);
}

TEST_F(DevUITest, ScriptsPressButtonsByLabelAndFailWithoutThem) {
    int presses = 0;
    DevUI::AddWindow("Bar", [&] {
        if (DevUI::Button("接受任务Task1##first")) ++presses;
        DevUI::Button("Other");
    });
    Frames(2);
    auto buttons = DevUI::LastFrameButtons();
    // Two frames have run, yet each button is listed once: the list covers a single frame and does
    // not pile up.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].label, "接受任务Task1") << "the id after ## is not part of the label";
    EXPECT_GT(buttons[0].rect.width, 0);
    EXPECT_NE(InputScript::DumpScene().find("\"Other\""), std::string::npos) << "the dump lists them";

    InputScriptRunner* runner = InputScriptRunner::Install("tap-devui 接受任务Task1\nwait 3\n", "devui");
    ASSERT_NE(runner, nullptr);
    // Cleared before any frame runs, so that the finished script does not end the run while the
    // test still needs it.
    runner->quitWhenDone = false;
    Frames(8);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(runner->failed());

    runner = InputScriptRunner::Install("tap-devui Missing\n", "missing");
    runner->quitWhenDone = false;
    Frames(2);
    EXPECT_TRUE(runner->failed());
    EXPECT_NE(runner->error().find("Missing"), std::string::npos);
    // A failed script sets the exit code even though it was told not to quit.
    EXPECT_EQ(Application::exitCode(), 2);

    DevUI::SetVisible(false);
    Frames(2);
    EXPECT_TRUE(DevUI::LastFrameButtons().empty()) << "a hidden developer UI offers nothing to press";
}

}  // namespace

/*
 * Builds the "taskdemo" scene and runs its button window, which is redrawn every frame through a
 * developer-UI callback. Presses go out by three routes: accepting a task calls TaskManager, a
 * beaten enemy or a moved item becomes a MesManager message, and the last two buttons switch the
 * panel object on and off. The scene builder creates the managers, then the panel, then the
 * component that holds a handle to that panel.
 */
#include "devtools/TestTask.h"

#include <imgui.h>

#include <string>

#include "devtools/TaskManager.h"
#include "devtools/TaskPanel.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/devui/DevUI.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

void TestTask::Start() {
    // The callback holds a handle instead of a bare pointer, so a call made after this component
    // is destroyed finds null and draws nothing.
    Handle<TestTask> self(this);
    DevUI::AddCallback(
        [self] {
            TestTask* t = self.Get();
            if (!t) return;
            // A fixed place from the first frame, so the buttons stand still for scripts.
            ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_Always);
            // ImGui wants End for each Begin, even when Begin returns false for a collapsed
            // window, so only the buttons depend on the result.
            if (ImGui::Begin("任务演示 Tasks", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) t->OnGUI();
            ImGui::End();
        },
        this);
}

void TestTask::OnGUI() {
    TaskManager* tasks = TaskManager::Instance();
    MesManager* mes = MesManager::Instance();
    // Two buttons a row: the bar fits small screens.
    int inRow = 0;
    auto button = [&](const std::string& label) {
        // Odd positions join the line of the button before them: 0 starts a row, 1 sits beside it,
        // 2 starts the next. The count runs on across the groups, so Task3 shares a row with
        // Enemy1.
        if (inRow++ % 2) ImGui::SameLine();
        return DevUI::Button(label, 150, 0);
    };
    for (const char* id : {"Task1", "Task2", "Task3"})
        if (button(std::string("接受任务") + id)) tasks->GetTask(id);
    for (const char* id : {"Enemy1", "Enemy2"})
        if (button(std::string("打怪") + id)) mes->Check({"", id, 1});
    for (const char* id : {"Item1", "Item2"})
        if (button(std::string("获取物体") + id)) mes->Check({"", id, 1});
    // Dropping sends the same message as picking up, with -1 as the amount in place of 1.
    for (const char* id : {"Item1", "Item2"})
        if (button(std::string("丢弃物体") + id)) mes->Check({"", id, -1});
    if (button("打开任务面板"))
        if (GameObject* p = taskPanel.Get()) p->SetActive(true);
    if (button("关闭任务面板"))
        if (GameObject* p = taskPanel.Get()) p->SetActive(false);
}

namespace devtools {
namespace {

void BuildTaskDemo(Scene&) {
    RegisterTaskTemplates();
    SceneSingletonRoot::Place();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = Color::FromHex(0x1E2C30);
    // The managers first, so the panel and the log find them wired.
    TaskManager::Instance();
    Notification::Instance();

    Canvas* canvas = MakeCanvas("TaskDemoUI", 0);
    Image* panel = MakePanel(canvas->gameObject(), "TaskPanel", Place::At(Anchor::Right, 760, 900, -60, 0));
    MakeText(panel->gameObject(), "Title", Place::TopStrip(60, 0, -8), "任务 Tasks", 32);
    Image* area = MakeImage(panel->gameObject(), "Image", Place::Fill(20, 20, 20, 80), Color(0, 0, 0, 0.2f));
    AddRectMask(area->gameObject());
    // Stretched across the area's top edge with its pivot there, so the node is as wide as the
    // area and its 760 units hang downwards.
    Place top;
    top.anchorMin = {0, 1};
    top.anchorMax = {1, 1};
    top.pivot = {0.5f, 1};
    top.sizeDelta = {0, 760};
    MakeNode(area->gameObject(), "Content", top);
    panel->gameObject()->AddComponent<TaskPanel>();

    GameObject* bar = GameObject::Create("TestTask");
    bar->AddComponent<TestTask>()->taskPanel = panel->gameObject();
}

}  // namespace

void RegisterTaskDemo() { SceneManager::Register("taskdemo", BuildTaskDemo); }

}  // namespace devtools

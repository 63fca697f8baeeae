#pragma once
// The demo task scene, "taskdemo", which the game never opens: the task panel
// and a developer-UI bar of buttons that accept the three demo tasks, send the
// demo messages (enemies beaten, items picked up and dropped) and show or
// hide the panel. Every step is written to the log.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class TestTask : public engine::Component {
public:
    const char* TypeName() const override { return "TestTask"; }
    engine::Handle<engine::GameObject> taskPanel;
    void Start() override;
    // One frame of the bar: the buttons, each acting when pressed.
    void OnGUI();
};

namespace devtools {
void RegisterTaskDemo();
}  // namespace devtools

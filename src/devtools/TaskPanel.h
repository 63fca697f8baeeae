#pragma once
// The demo tasks' panel: one row per accepted task (its name, caption, a
// sub-row per condition and per reward, a collect and a cancel button), made
// from the packaged templates "Item", "Process" and "Reward" and stacked from
// the top of the list area "Image/Content".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devtools/TaskManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class TaskItemProcess : public engine::Component {
public:
    const char* TypeName() const override { return "TaskItemProcess"; }
    engine::Handle<engine::ui::Text> id, now, target;
};

class TaskItemReward : public engine::Component {
public:
    const char* TypeName() const override { return "TaskItemReward"; }
    engine::Handle<engine::ui::Text> id, amount;
};

class TaskItem : public engine::Component {
public:
    const char* TypeName() const override { return "TaskItem"; }
    static constexpr const char* kFinished = "完成了";
    static constexpr const char* kUnfinished = "未完成";
    static constexpr float kSubRowStep = 20;

    std::weak_ptr<Task> task;
    engine::Handle<engine::ui::Text> taskName, caption, buttonText;
    std::string process = "TestTask/Process", reward = "TestTask/Reward";
    engine::Vector2 processLocalPos, rewardLocalPos;
    std::vector<engine::Handle<TaskItemProcess>> processText;
    std::vector<engine::Handle<TaskItemReward>> rewardText;

    // Builds the row of the held task e.taskID.
    void Init(const TaskEventArgs& e);
    void Modify(const std::string& id, int32_t amount);
    void Finish(bool isFinish);
    void Reward();
    void Cancel();
};

class TaskPanel : public engine::Component {
public:
    const char* TypeName() const override { return "TaskPanel"; }
    static inline const std::string kItemTemplate = "TestTask/Item";
    static TaskPanel* Instance();

    std::vector<std::pair<std::string, engine::Handle<TaskItem>>> dictionary;
    engine::Handle<engine::GameObject> content;
    engine::Vector2 contentSize;
    float itemHeight = 0;
    engine::Vector2 itemLocalPos;

    void Awake() override;
    void AddItem(engine::Object* sender, const TaskEventArgs& e);
    void RemoveItem(engine::Object* sender, const TaskEventArgs& e);
    TaskItem* Row(const std::string& taskID) const;

private:
    void Place();
};

// The templates of the rows ("TestTask/Item", "TestTask/Process", "TestTask/Reward").
void RegisterTaskTemplates();

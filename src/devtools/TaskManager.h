#pragma once
// A small stand-alone task framework for the demo scene "taskdemo" (the game's
// own quests share nothing with it): tasks come from the packaged task file
// "TestTask/Task.xml", are accepted by id, advanced by messages of an id and an
// amount, collected or cancelled; every step raises an event.
//
//   TaskManager::Instance()->GetTask("Task1");                    // getEvent
//   MesManager::Instance()->Check({"", "Enemy1", 1});             // every task counts it
//   TaskManager::Instance()->GetReward({"Task1", "", 0});          // a rewardEvent per reward
//
// Under the file's root each task is an element named by its id holding
// "taskName", "caption" and pairs of "conditionID" / "conditionTargetAmount"
// and "rewardID" / "rewardAmount"; an element or a pair that is missing is
// skipped with a log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/Object.h"

class TaskItem;

struct TaskEventArgs {
    std::string taskID;
    std::string id;
    int32_t amount = 0;
};

struct TaskCondition {
    std::string id;
    int32_t nowAmount = 0;
    int32_t targetAmount = 0;
    bool isFinish = false;
};

struct TaskReward {
    std::string id;
    int32_t amount = 0;
};

// One accepted task.
class Task {
public:
    std::string taskID;
    std::string taskName;
    std::string caption;
    std::vector<TaskCondition> taskConditions;
    std::vector<TaskReward> taskRewards;
    engine::Handle<TaskItem> taskItem;  // its row, once the panel made one

    // A message: matching conditions count it (never below 0), the row follows, and
    // when every condition is met the task reports itself finished.
    void Check(TaskEventArgs e);
    bool IsFinished() const;
    void Reward();
    void Cancel();
};

// A list of handlers of (sender, argument), called in the order they were added.
class TaskEvent {
public:
    using Handler = std::function<void(engine::Object* sender, const TaskEventArgs& e)>;
    void Add(Handler h) { handlers_.push_back(std::move(h)); }
    void Raise(engine::Object* sender, const TaskEventArgs& e) const {
        for (const Handler& h : std::vector<Handler>(handlers_)) h(sender, e);
    }
    size_t count() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

class TaskManager : public SceneSingleton<TaskManager> {
public:
    const char* TypeName() const override { return "TaskManager"; }
    static constexpr const char* kTaskFile = "TestTask/Task.xml";

    // The accepted tasks, in the order they were accepted.
    std::vector<std::shared_ptr<Task>> dictionary;
    // The task file's text (the root element's children are the tasks).
    std::string rootElement;
    TaskEvent getEvent, finishEvent, rewardEvent, cancelEvent;
    // A task was collected (after its rewards): its row goes, also when it had no rewards.
    TaskEvent collectEvent;

    void Awake() override;
    // Reads the task file again (the scene reads it when it starts); false, logged, when unreadable.
    bool LoadTaskFile(const std::string& text);

    std::shared_ptr<Task> Find(const std::string& taskID) const;
    void GetTask(const std::string& taskID);
    void CheckTask(engine::Object* sender, const TaskEventArgs& e);
    void FinishTask(const TaskEventArgs& e);
    void GetReward(const TaskEventArgs& e);
    void CancelTask(const TaskEventArgs& e);

private:
    std::optional<Task> ReadTask(const std::string& taskID) const;
    void Drop(const std::string& taskID);
    bool wired_ = false;
};

class MesManager : public SceneSingleton<MesManager> {
public:
    const char* TypeName() const override { return "MesManager"; }
    TaskEvent checkEvent;
    void Check(const TaskEventArgs& e) { checkEvent.Raise(this, e); }
};

// Writes every task event to the log.
class Notification : public SceneSingleton<Notification> {
public:
    const char* TypeName() const override { return "Notification"; }
    void Awake() override;

private:
    bool wired_ = false;
};

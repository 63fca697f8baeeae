/*
 * Runs a small event-driven task system: tasks are read from XML by id, held while active,
 * advanced by messages and dropped when collected or cancelled. A message raised on MesManager
 * reaches TaskManager::CheckTask, which passes it to each held task; a task updates its counts and
 * its panel row, and reports back through FinishTask when all its conditions are met. The panel
 * and the log learn of each step only through the manager's events, so the order of raising an
 * event and changing the task list matters.
 */
#include "devtools/TaskManager.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "devtools/TaskPanel.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using engine::Log;

namespace {

// The whole text has to be one number that fits in 32 bits: "12" and "-3" pass, while "", "12x", "
// 12" and "+12" fail. On "12x" out has already been set to 12, so callers must look at the result
// first.
bool WholeNumber(const std::string& text, int32_t& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// The texts of every child element of that name, in file order.
std::vector<std::string> Children(const pugi::xml_node& task, const char* name) {
    std::vector<std::string> out;
    for (pugi::xml_node n = task.child(name); n; n = n.next_sibling(name)) out.emplace_back(n.text().get());
    return out;
}

}  // namespace

// ---------------------------------------------------------------- a task

bool Task::IsFinished() const {
    // A task without conditions counts as finished, because all_of is true for an empty range.
    return std::all_of(taskConditions.begin(), taskConditions.end(),
                       [](const TaskCondition& c) { return c.isFinish; });
}

// Takes its argument by value because the task writes its own id into it before reporting. Being
// finished is worked out anew from the counts on each message: with target 3, a count of 2 and a
// message of 1 finish the task, and a later message of -5 clamps the count to 0 and sets the row
// back to unfinished.
void Task::Check(TaskEventArgs e) {
    TaskItem* row = taskItem.Get();
    for (TaskCondition& c : taskConditions) {
        if (c.id != e.id) continue;
        c.nowAmount = std::max(0, c.nowAmount + e.amount);
        c.isFinish = c.nowAmount >= c.targetAmount;
        if (row) row->Modify(c.id, c.nowAmount);
    }
    if (!IsFinished()) {
        if (row) row->Finish(false);
        return;
    }
    if (row) row->Finish(true);
    e.taskID = taskID;
    if (TaskManager* m = TaskManager::Instance()) m->FinishTask(e);
}

void Task::Reward() {
    if (TaskManager* m = TaskManager::Instance()) m->GetReward({taskID, "", 0});
}

void Task::Cancel() {
    if (TaskManager* m = TaskManager::Instance()) m->CancelTask({taskID, "", 0});
}

// ---------------------------------------------------------------- the manager

void TaskManager::Awake() {
    // Events have no way to remove a handler, so wiring twice would make each message count twice.
    if (wired_) return;
    wired_ = true;
    if (auto text = engine::Resources::LoadText(kTaskFile))
        LoadTaskFile(*text);
    else
        Log::Error(std::string("tasks: no task file ") + kTaskFile);
    engine::Handle<TaskManager> self(this);
    MesManager::Instance()->checkEvent.Add([self](engine::Object* sender, const TaskEventArgs& e) {
        if (TaskManager* m = self.Get()) m->CheckTask(sender, e);
    });
}

// Parses the text only to prove that it is XML, then keeps the text; ReadTask parses it again for
// each task. On failure the kept text is cleared, so later reads find no task instead of old ones.
bool TaskManager::LoadTaskFile(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str()) || !doc.document_element()) {
        Log::Error(std::string("tasks: ") + kTaskFile + " is not an XML document");
        rootElement.clear();
        return false;
    }
    rootElement = text;
    return true;
}

std::shared_ptr<Task> TaskManager::Find(const std::string& taskID) const {
    for (const auto& t : dictionary)
        if (t->taskID == taskID) return t;
    return nullptr;
}

std::optional<Task> TaskManager::ReadTask(const std::string& taskID) const {
    pugi::xml_document doc;
    if (rootElement.empty() || !doc.load_string(rootElement.c_str())) return std::nullopt;
    pugi::xml_node node = doc.document_element().child(taskID.c_str());
    if (!node) {
        Log::Warning("tasks: the task file has no task " + taskID);
        return std::nullopt;
    }
    Task task;
    task.taskID = taskID;
    for (const char* field : {"taskName", "caption"})
        if (!node.child(field)) Log::Warning("tasks: " + taskID + " has no " + field);
    task.taskName = node.child("taskName").text().get();
    task.caption = node.child("caption").text().get();
    // Pairs the k-th id with the k-th amount purely by position among the task's children. Ids A
    // and B with the single amount 2 give A = 2, and B is skipped with a warning.
    auto pairs = [&](const char* idName, const char* amountName, auto add) {
        std::vector<std::string> ids = Children(node, idName), amounts = Children(node, amountName);
        for (size_t k = 0; k < ids.size(); ++k) {
            int32_t amount = 0;
            if (k >= amounts.size() || !WholeNumber(amounts[k], amount)) {
                Log::Warning("tasks: " + taskID + ": " + idName + " \"" + ids[k] + "\" has no whole " +
                             amountName + "; skipped");
                continue;
            }
            add(ids[k], amount);
        }
        if (amounts.size() > ids.size())
            Log::Warning("tasks: " + taskID + ": " + std::to_string(amounts.size() - ids.size()) + " " +
                         amountName + " without " + idName + "; skipped");
    };
    pairs("conditionID", "conditionTargetAmount", [&](const std::string& id, int32_t n) {
        task.taskConditions.push_back(TaskCondition{id, 0, n, false});
    });
    pairs("rewardID", "rewardAmount", [&](const std::string& id, int32_t n) {
        task.taskRewards.push_back(TaskReward{id, n});
    });
    return task;
}

void TaskManager::GetTask(const std::string& taskID) {
    if (Find(taskID)) return;
    std::optional<Task> task = ReadTask(taskID);
    if (!task) return;
    // Stored before the event is raised, because the panel's handler looks the task up with Find
    // to build its row.
    dictionary.push_back(std::make_shared<Task>(std::move(*task)));
    getEvent.Raise(this, {taskID, "", 0});
}

void TaskManager::CheckTask(engine::Object*, const TaskEventArgs& e) {
    // Loops over a copy of the list, since a handler may accept or drop a task meanwhile; the
    // copied pointers also keep each task alive until its Check returns.
    for (const auto& task : std::vector<std::shared_ptr<Task>>(dictionary)) task->Check(e);
}

void TaskManager::FinishTask(const TaskEventArgs& e) { finishEvent.Raise(this, e); }

void TaskManager::Drop(const std::string& taskID) {
    std::erase_if(dictionary, [&](const std::shared_ptr<Task>& t) { return t->taskID == taskID; });
}

// Does not ask whether the task is finished; TaskItem::Reward makes that test before calling. The
// task stays in the list during the reward events and is gone by collectEvent.
void TaskManager::GetReward(const TaskEventArgs& e) {
    std::shared_ptr<Task> task = Find(e.taskID);
    if (!task) return;
    for (const TaskReward& r : task->taskRewards) rewardEvent.Raise(this, {e.taskID, r.id, r.amount});
    Drop(e.taskID);
    collectEvent.Raise(this, {e.taskID, "", 0});
}

void TaskManager::CancelTask(const TaskEventArgs& e) {
    if (!Find(e.taskID)) return;
    // Raised before the drop, so handlers can still find the task.
    cancelEvent.Raise(this, e);
    Drop(e.taskID);
}

// ---------------------------------------------------------------- the log

void Notification::Awake() {
    if (wired_) return;
    wired_ = true;
    TaskManager* m = TaskManager::Instance();
    m->getEvent.Add([](engine::Object*, const TaskEventArgs& e) { Log::Info("接受任务" + e.taskID); });
    m->finishEvent.Add([](engine::Object*, const TaskEventArgs& e) { Log::Info("完成任务" + e.taskID); });
    m->rewardEvent.Add([](engine::Object*, const TaskEventArgs& e) {
        Log::Info("奖励物品" + e.id + "数量" + std::to_string(e.amount));
    });
    m->cancelEvent.Add([](engine::Object*, const TaskEventArgs& e) { Log::Info("取消任务" + e.taskID); });
}

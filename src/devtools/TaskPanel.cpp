/*
 * Shows the accepted tasks as stacked rows built from code-registered templates, and turns the row
 * buttons into task actions. TaskPanel listens to the manager's events to add and remove rows; a
 * new TaskItem fills itself from the held task and registers itself there, so that Task::Check can
 * update its numbers and button text directly. A button click goes from the row to the task to the
 * manager, whose event then removes the row. RegisterTaskTemplates has to run before the panel
 * wakes, because the panel measures a row template to learn its spacing.
 */
#include "devtools/TaskPanel.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"

using engine::Color;
using engine::GameObject;
using engine::Templates;
using engine::Vector2;
using namespace engine::ui;

namespace {

RectTransform* Rect(GameObject* o) { return o ? RectTransform::Of(o) : nullptr; }

Text* Label(GameObject* parent, const std::string& name, const Place& place, float size = 20) {
    return MakeText(parent, name, place, "", size, Theme::Get().textLight, Anchor::Left);
}

}  // namespace

void RegisterTaskTemplates() {
    // A row: name and caption at the top, the sub-rows below them, the two buttons on the right.
    Templates::Register("TestTask/Item", [](GameObject& root) {
        root.AddComponent<RectTransform>()->Apply(Place::At(Anchor::Top, 680, 170));
        MakeImage(&root, "Back", Place::Fill(2), Color(0.1f, 0.16f, 0.18f, 0.9f));
        auto* item = root.AddComponent<TaskItem>();
        item->taskName = Label(&root, "taskName", Place::At(Anchor::TopLeft, 300, 30, 12, -6), 24);
        item->caption = Label(&root, "caption", Place::At(Anchor::TopLeft, 470, 26, 12, -34), 16);
        Button* collect = MakeButton(&root, "btnReward", Place::At(Anchor::TopRight, 170, 56, -10, -10), "");
        item->buttonText = LabelOf(collect);
        // This label doubles as the row's state: TaskItem::Reward compares it with kFinished, so a
        // new row starts out uncollectable.
        item->buttonText->SetText(TaskItem::kUnfinished);
        Button* cancel =
            MakeButton(&root, "btnCancel", Place::At(Anchor::TopRight, 170, 56, -10, -76), "取消");
        // The listeners hold a handle instead of the pointer, so a click that arrives after the
        // row is destroyed does nothing.
        engine::Handle<TaskItem> self(item);
        collect->onClick.AddListener([self] {
            if (TaskItem* t = self.Get()) t->Reward();
        });
        cancel->onClick.AddListener([self] {
            if (TaskItem* t = self.Get()) t->Cancel();
        });
    });
    Templates::Register("TestTask/Process", [](GameObject& root) {
        root.AddComponent<RectTransform>()->Apply(Place::At(Anchor::TopLeft, 440, 20, 24, -62));
        auto* p = root.AddComponent<TaskItemProcess>();
        p->id = Label(&root, "id", Place::At(Anchor::Left, 200, 20), 16);
        p->now = Label(&root, "now", Place::At(Anchor::Left, 80, 20, 220), 16);
        p->target = Label(&root, "target", Place::At(Anchor::Left, 80, 20, 310), 16);
    });
    Templates::Register("TestTask/Reward", [](GameObject& root) {
        // The first reward line sits 60 below the first condition line at -62, which leaves room
        // for three condition lines at a step of 20.
        root.AddComponent<RectTransform>()->Apply(Place::At(Anchor::TopLeft, 440, 20, 24, -122));
        auto* r = root.AddComponent<TaskItemReward>();
        r->id = Label(&root, "id", Place::At(Anchor::Left, 200, 20), 16);
        r->amount = Label(&root, "amount", Place::At(Anchor::Left, 80, 20, 220), 16);
    });
}

// ---------------------------------------------------------------- a row

void TaskItem::Init(const TaskEventArgs& e) {
    TaskManager* manager = TaskManager::Instance();
    std::shared_ptr<Task> held = manager ? manager->Find(e.taskID) : nullptr;
    if (!held) return;
    // The row keeps only a weak pointer, so a task the manager has dropped is not kept alive by
    // its row. The link back in taskItem is what lets Task::Check reach this row.
    task = held;
    held->taskItem = this;
    if (Text* t = taskName.Get()) t->SetText(held->taskName);
    if (Text* t = caption.Get()) t->SetText(held->caption);
    for (const TaskCondition& c : held->taskConditions) {
        GameObject* row = Templates::Instantiate(process, gameObject());
        auto* p = row ? row->GetComponent<TaskItemProcess>() : nullptr;
        if (!p) continue;
        // The first line made supplies the base position from its template, and each further one
        // goes kSubRowStep lower: the third is 40 below the first. Counting the lines made, not
        // the conditions, leaves no gap when one could not be created.
        if (processText.empty()) processLocalPos = Rect(row)->anchoredPosition();
        Rect(row)->SetAnchoredPosition(processLocalPos - Vector2{0, kSubRowStep * processText.size()});
        p->id->SetText(c.id);
        p->now->SetText(std::to_string(c.nowAmount));
        p->target->SetText(std::to_string(c.targetAmount));
        processText.emplace_back(p);
    }
    for (const TaskReward& r : held->taskRewards) {
        GameObject* row = Templates::Instantiate(reward, gameObject());
        auto* w = row ? row->GetComponent<TaskItemReward>() : nullptr;
        if (!w) continue;
        if (rewardText.empty()) rewardLocalPos = Rect(row)->anchoredPosition();
        Rect(row)->SetAnchoredPosition(rewardLocalPos - Vector2{0, kSubRowStep * rewardText.size()});
        w->id->SetText(r.id);
        w->amount->SetText(std::to_string(r.amount));
        rewardText.emplace_back(w);
    }
}

void TaskItem::Modify(const std::string& id, int32_t amount) {
    // Matches on the id text shown in the line. Conditions that share an id are all updated, which
    // is right because they start at 0 and take the same messages, so their counts are equal.
    for (auto& h : processText)
        if (TaskItemProcess* p = h.Get(); p && p->id->text() == id) p->now->SetText(std::to_string(amount));
}

void TaskItem::Finish(bool isFinish) {
    if (Text* t = buttonText.Get()) t->SetText(isFinish ? kFinished : kUnfinished);
}

void TaskItem::Reward() {
    Text* t = buttonText.Get();
    // Until Finish(true) has changed the label, a click on the collect button is ignored.
    if (!t || t->text() != kFinished) return;
    // The locked pointer keeps the task alive through the call, in which the manager removes it
    // from its list.
    if (auto held = task.lock()) held->Reward();
}

void TaskItem::Cancel() {
    if (auto held = task.lock()) held->Cancel();
}

// ---------------------------------------------------------------- the panel

TaskPanel* TaskPanel::Instance() { return engine::SoleInstance<TaskPanel>::Get(); }

void TaskPanel::Awake() {
    engine::SoleInstance<TaskPanel>::Claim(this);
    content = gameObject()->Find("Image/Content");
    // The starting size is remembered as the smallest size the list area may shrink back to.
    if (RectTransform* r = Rect(content.Get())) contentSize = r->size();
    // The row template's height and place, read from a hidden model of it.
    if (GameObject* model = Templates::Instantiate(kItemTemplate, gameObject())) {
        model->SetName("ItemModel");
        // The model stays hidden under the panel and serves only for measuring; it never enters
        // the dictionary.
        model->SetActive(false);
        itemHeight = Rect(model)->size().y;
        itemLocalPos = Rect(model)->anchoredPosition();
    }
    engine::Handle<TaskPanel> self(this);
    TaskManager* m = TaskManager::Instance();
    m->getEvent.Add([self](engine::Object* s, const TaskEventArgs& e) {
        if (TaskPanel* p = self.Get()) p->AddItem(s, e);
    });
    // One handler serves three events. A task with two rewards raises rewardEvent twice and then
    // collectEvent: the first call removes the row, and the others find no entry and return.
    auto remove = [self](engine::Object* s, const TaskEventArgs& e) {
        if (TaskPanel* p = self.Get()) p->RemoveItem(s, e);
    };
    m->rewardEvent.Add(remove);
    m->cancelEvent.Add(remove);
    m->collectEvent.Add(remove);
}

TaskItem* TaskPanel::Row(const std::string& taskID) const {
    for (const auto& [id, row] : dictionary)
        if (id == taskID) return row.Get();
    return nullptr;
}

void TaskPanel::AddItem(engine::Object*, const TaskEventArgs& e) {
    GameObject* parent = content.Get();
    if (!parent || Row(e.taskID)) return;
    GameObject* row = Templates::Instantiate(kItemTemplate, parent);
    auto* item = row ? row->GetComponent<TaskItem>() : nullptr;
    if (!item) {
        engine::Log::Error("tasks: no row template " + kItemTemplate);
        return;
    }
    // Uses the row count before this row is added: with two rows of height 170 the new one goes
    // 340 below the first place.
    Rect(row)->SetAnchoredPosition(itemLocalPos - Vector2{0, itemHeight * dictionary.size()});
    // Entries keep the order of acceptance, and Place relies on an entry's index as its position
    // in the stack.
    dictionary.emplace_back(e.taskID, item);
    item->Init(e);
    if (RectTransform* area = Rect(parent); area && contentSize.y <= itemHeight * dictionary.size())
        area->SetSizeWithCurrentAnchors(1, itemHeight * dictionary.size());
}

void TaskPanel::RemoveItem(engine::Object*, const TaskEventArgs& e) {
    auto it = std::find_if(dictionary.begin(), dictionary.end(),
                           [&](const auto& p) { return p.first == e.taskID; });
    if (it == dictionary.end()) return;
    if (TaskItem* row = it->second.Get()) GameObject::Destroy(row->gameObject());
    // The entry is erased at once, so Place moves the remaining rows up without counting the
    // destroyed one.
    dictionary.erase(it);
    Place();
}

void TaskPanel::Place() {
    for (size_t k = 0; k < dictionary.size(); ++k)
        if (TaskItem* row = dictionary[k].second.Get())
            Rect(row->gameObject())->SetAnchoredPosition(itemLocalPos - Vector2{0, itemHeight * k});
    // The area follows the rows but never gets smaller than its starting size: with a row height
    // of 170 and a starting height of 400, three rows need 510, and two rows go back to 400.
    if (RectTransform* area = Rect(content.Get()))
        area->SetSizeWithCurrentAnchors(1, std::max(itemHeight * dictionary.size(), contentSize.y));
}

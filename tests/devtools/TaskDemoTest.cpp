// The demo task framework in its scene: accepting, counting messages,
// finishing, collecting and cancelling, the rows of the panel, a task file
// with missing pieces, and the debug bar pressed through an input script.
#include <gtest/gtest.h>

#include "core/GameSetup.h"
#include "devtools/DemoScenes.h"
#include "devtools/TaskManager.h"
#include "devtools/TaskPanel.h"
#include "engine/Scene.h"
#include "engine/input/InputScript.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using namespace engine;
using engine::ui::RectTransform;

namespace {

// Runs the demo task system in its own scene and compares three views of it: the tasks held by the
// manager, the rows of the panel and the lines in the log. A task is accepted by id, progress
// comes in as messages that carry a condition id and an amount, and the row's button text tells
// whether the task is finished. Reward and Cancel are called on the row itself, as its buttons
// would, and must clear the task from both the manager and the panel. The manager and panel
// pointers are looked up anew for each test, after the scene has loaded.
class TaskDemoTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        SceneManager::LoadScene("taskdemo");
        Frames(2);
        tasks = TaskManager::Instance();
        panel = TaskPanel::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use panel
        // without checking it.
        ASSERT_NE(panel, nullptr);
    }
    // Names a condition and an amount but no task, so one message can move several held tasks. A
    // negative amount takes progress back.
    static void Message(const char* id, int amount) { MesManager::Instance()->Check({"", id, amount}); }
    // A missing row gives a text that matches no button label, so the comparison fails with a
    // readable message instead of reading through null.
    std::string Button(const char* task) const {
        TaskItem* row = panel->Row(task);
        return row ? row->buttonText->text() : "(no row)";
    }
    TaskManager* tasks = nullptr;
    TaskPanel* panel = nullptr;
};

TEST_F(TaskDemoTest, AcceptingTwiceMakesOneRowAndOneLogLine) {
    testsupport::LogCapture log;
    tasks->GetTask("Task1");
    tasks->GetTask("Task1");
    EXPECT_EQ(log.Count("接受任务Task1"), 1);
    EXPECT_EQ(panel->dictionary.size(), 1u);
    TaskItem* row = panel->Row("Task1");
    ASSERT_NE(row, nullptr);
    // The sizes are asserted before indexing, so a wrong count ends the test rather than reading
    // past the vector.
    ASSERT_EQ(row->processText.size(), 1u);
    EXPECT_EQ(row->processText[0]->target->text(), "3");
    ASSERT_EQ(row->rewardText.size(), 2u);
    EXPECT_EQ(row->rewardText[1]->id->text(), "Exp");
    // Sub-rows stand 20 units apart.
    EXPECT_FLOAT_EQ(RectTransform::Of(row->rewardText[0]->gameObject())->anchoredPosition().y -
                        RectTransform::Of(row->rewardText[1]->gameObject())->anchoredPosition().y,
                    20);
}

TEST_F(TaskDemoTest, MessagesCountForEveryTaskNeverBelowZeroAndANegativeOneUndoesTheFinish) {
    tasks->GetTask("Task2");
    tasks->GetTask("Task3");
    // The count has to stop at 0: if it went to -1, the single Item2 below would only bring it
    // back to 0 and Task3 would not finish.
    Message("Item2", -1);  // dropped before ever picked up
    EXPECT_EQ(tasks->Find("Task3")->taskConditions[0].nowAmount, 0);
    testsupport::LogCapture log;
    Message("Item2", 1);
    EXPECT_EQ(Button("Task3"), TaskItem::kFinished);
    EXPECT_EQ(Button("Task2"), TaskItem::kUnfinished);
    Message("Item1", 1);  // the finished task hears every message and reports again
    // One report comes from the Item2 message that finishes the task, the second from the
    // unrelated Item1 message after it.
    EXPECT_EQ(log.Count("完成任务Task3"), 2);
    Message("Item2", -1);
    EXPECT_EQ(Button("Task3"), TaskItem::kUnfinished);
    EXPECT_EQ(panel->Row("Task3")->processText[0]->now->text(), "0");
}

TEST_F(TaskDemoTest, CollectingHandsOutEachRewardOnceAndRemovesTheRowAlsoWithoutRewards) {
    tasks->GetTask("Task1");
    tasks->GetTask("Task3");
    panel->Row("Task1")->Reward();  // not finished: the button does nothing
    EXPECT_TRUE(tasks->Find("Task1"));
    // Three messages of 1 reach the target of 3 that Task1's row shows; Task3 needs a single
    // Item2.
    for (int k = 0; k < 3; ++k) Message("Enemy1", 1);
    Message("Item2", 1);
    testsupport::LogCapture log;
    panel->Row("Task1")->Reward();
    EXPECT_TRUE(log.Contains("奖励物品Coin数量100"));
    EXPECT_TRUE(log.Contains("奖励物品Exp数量50"));
    EXPECT_FALSE(tasks->Find("Task1"));
    EXPECT_EQ(panel->Row("Task1"), nullptr);
    // Task3 pays nothing; collecting still drops its row, so accepting again makes only one.
    panel->Row("Task3")->Reward();
    EXPECT_FALSE(tasks->Find("Task3"));
    EXPECT_EQ(panel->Row("Task3"), nullptr);
    EXPECT_TRUE(panel->dictionary.empty());
    tasks->GetTask("Task3");
    EXPECT_EQ(panel->dictionary.size(), 1u);
    EXPECT_EQ(tasks->Find("Task3")->taskConditions[0].nowAmount, 0) << "accepted again, it starts from 0";
}

TEST_F(TaskDemoTest, CancellingDropsTheTaskAndItsRowAndTheOthersMoveUp) {
    for (const char* id : {"Task1", "Task2", "Task3"}) tasks->GetTask(id);
    testsupport::LogCapture log;
    panel->Row("Task1")->Cancel();
    EXPECT_TRUE(log.Contains("取消任务Task1"));
    EXPECT_FALSE(tasks->Find("Task1"));
    ASSERT_EQ(panel->dictionary.size(), 2u);
    // Task2 is now the first row, so it must stand at the panel's start position and not one slot
    // lower.
    EXPECT_FLOAT_EQ(RectTransform::Of(panel->Row("Task2")->gameObject())->anchoredPosition().y,
                    panel->itemLocalPos.y);
    tasks->CancelTask({"Task1", "", 0});  // not held any more: nothing
    EXPECT_EQ(log.Count("取消任务"), 1);
}

TEST_F(TaskDemoTest, ATaskFileWithMissingPiecesSkipsThemWithALogLine) {
    testsupport::LogCapture log;
    // Amounts pair with ids by position: A gets 2, B finds none left and is dropped, and R is
    // dropped because x is not a number. One condition and no reward remain.
    ASSERT_TRUE(
        tasks->LoadTaskFile("<Tasks><T1><conditionID>A</conditionID><conditionID>B</conditionID>"
                            "<conditionTargetAmount>2</conditionTargetAmount><rewardID>R</rewardID>"
                            "<rewardAmount>x</rewardAmount></T1></Tasks>"));
    tasks->GetTask("T1");
    tasks->GetTask("Nope");
    std::shared_ptr<Task> t = tasks->Find("T1");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->taskConditions.size(), 1u);
    EXPECT_EQ(t->taskConditions[0].id, "A");
    EXPECT_TRUE(t->taskRewards.empty());
    EXPECT_TRUE(log.Contains("has no taskName"));
    EXPECT_TRUE(log.Contains("\"B\" has no whole conditionTargetAmount"));
    EXPECT_TRUE(log.Contains("no task Nope"));
    EXPECT_FALSE(tasks->Find("Nope"));
    EXPECT_FALSE(tasks->LoadTaskFile("not <xml"));
    // A task that has no row (the panel gone) still counts, and no row is touched.
    GameObject::DestroyImmediate(panel->gameObject());
    // The panel pointer is dead from here on, so the rest of the test goes through tasks alone.
    tasks->LoadTaskFile(
        "<Tasks><T2><conditionID>A</conditionID><conditionTargetAmount>1</conditionTargetAmount>"
        "</T2></Tasks>");
    tasks->GetTask("T2");
    Message("A", 1);
    EXPECT_TRUE(tasks->Find("T2")->taskConditions[0].isFinish);
}

TEST_F(TaskDemoTest, TheDebugBarIsPressedByLabelAndShowsAndHidesThePanel) {
    testsupport::LogCapture log;
    InputScriptRunner* runner = InputScriptRunner::Install(
        "wait 2\ntap-devui 接受任务Task1\nwait 2\ntap-devui 打怪Enemy1\nwait 2\ntap-devui 关闭任务面板\nwait "
        "2\n",
        "bar");
    ASSERT_NE(runner, nullptr);
    // The test still has checks to make after the script's last line, so the runner must not end
    // the engine.
    runner->quitWhenDone = false;
    Frames(20);
    EXPECT_TRUE(runner->finished());
    EXPECT_FALSE(runner->failed()) << runner->error();
    EXPECT_TRUE(log.Contains("接受任务Task1"));
    EXPECT_EQ(tasks->Find("Task1")->taskConditions[0].nowAmount, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace

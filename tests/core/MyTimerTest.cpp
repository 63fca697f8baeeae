// The research countdown: one tick a second, the end step, and stopping it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "city/TechnologyInstance.h"
#include "core/EventCenter.h"
#include "core/MyTimer.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

using engine::GameObject;
using engine::Time;

namespace {

class MyTimerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventCenter::AddListener(EventCenter::EventType::ChangeStructureState, this, &MyTimerTest::OnState);
    }
    void TearDown() override {
        // The fixture object is destroyed after each test, so its listener must go first, or a
        // later broadcast would reach a dead object.
        EventCenter::RemoveListener(EventCenter::EventType::ChangeStructureState, this,
                                    &MyTimerTest::OnState);
        EngineTest::TearDown();
    }
    void OnState(const EventCenter::IntArray& v) { states.push_back(v); }

    // Builds a timer whose two actions note the time of each tick and of the end, measured from
    // start. The countdown itself is left to the test, which calls StartTechnologyTimer next.
    MyTimer* MakeTimer() {
        auto* timer = GameObject::Create("techupgrade_100011")->AddComponent<MyTimer>();
        timer->RegisterRunningAction(
            Delegate<>::Lambda([this] { ticks.push_back(Time::timeAsDouble() - start); }));
        timer->RegisterEndAction(
            Delegate<>::Lambda([this] { endedAt.push_back(Time::timeAsDouble() - start); }));
        // The lambdas read start when they run, so setting it after registering them is early
        // enough.
        start = Time::timeAsDouble();
        return timer;
    }

    // The timer is handed the address of this member, so it has to outlive the countdown; as part
    // of the fixture it does.
    TechnologyInstance tech = MakeTech();
    static TechnologyInstance MakeTech() {
        TechnologyInstance t;
        t.instanceId = t.templateId = 100011;
        t.upgradeSeconds = 3;
        return t;
    }
    double start = 0;
    std::vector<double> ticks;
    std::vector<double> endedAt;
    std::vector<EventCenter::IntArray> states;
};

TEST_F(MyTimerTest, TwoAndAHalfSecondsTickThreeTimesAndEndAtThree) {
    testsupport::QuestProbe research(22);
    MyTimer* timer = MakeTimer();
    // The last half second takes a full tick: after two ticks 0.5 s remain, and the third one ends
    // the countdown at 3 s, not at 2.5 s.
    timer->StartTechnologyTimer(2.5f, &tech);
    // Four seconds of frames go past the end, so a fourth tick or a second end step would show.
    Frames(4 * 60);
    ASSERT_EQ(ticks.size(), 3u);
    const double frame = 1.0 / 60;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ticks[i], i + 1, 1.5 * frame) << "tick " << i;
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_NEAR(endedAt[0], 3, 1.5 * frame);
    EXPECT_EQ(tech.upgradeSeconds, 0);
    EXPECT_EQ(states, (std::vector<EventCenter::IntArray>{{11, 1}}));
    EXPECT_EQ(research.heard(), 1);
    // The lists are emptied at the end.
    EXPECT_EQ(timer->runningActionCount(), 0u);
    EXPECT_EQ(timer->endActionCount(), 0u);
}

TEST_F(MyTimerTest, ZeroSecondsEndAtOnceWithoutATick) {
    MyTimer* timer = MakeTimer();
    timer->StartTechnologyTimer(0, &tech);
    // No frame has run yet, so the end step must have happened inside StartTechnologyTimer.
    EXPECT_TRUE(ticks.empty());
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_EQ(endedAt[0], 0);
    EXPECT_EQ(states.size(), 1u);
    // Ticks lower upgradeSeconds, not the end step, so without a tick it keeps its 3.
    EXPECT_EQ(tech.upgradeSeconds, 3);
}

TEST_F(MyTimerTest, StoppedRoutinesEndTheCountdownWithoutTheEndStep) {
    MyTimer* timer = MakeTimer();
    timer->StartTechnologyTimer(5, &tech);
    Frames(80);  // one tick
    ASSERT_EQ(ticks.size(), 1u);
    engine::Routines::StopAll(timer);
    // 80 + 360 frames make over 7 s, well past the 5 s at which the end step would have run.
    Frames(6 * 60);
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_TRUE(endedAt.empty());
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(tech.upgradeSeconds, 2);
}

// A panel that refreshes on every tick.
class Panel : public engine::Component {
public:
    int refreshed = 0;
    void Refresh() { ++refreshed; }
};

TEST_F(MyTimerTest, AnActionIsRegisteredOnceAndAGoneOwnersActionIsDropped) {
    MyTimer* timer = MakeTimer();
    GameObject* panelObj = GameObject::Create("UI_build_TechCenter");
    auto* panel = panelObj->AddComponent<Panel>();
    timer->RegisterRunningAction(panel, &Panel::Refresh);
    // Same owner and same method as the line before, so the second registration is ignored.
    timer->RegisterRunningAction(panel, &Panel::Refresh);
    EXPECT_EQ(timer->runningActionCount(), 2u);  // the lambda and the panel
    timer->StartTechnologyTimer(3, &tech);
    Frames(70);
    EXPECT_EQ(panel->refreshed, 1);
    GameObject::Destroy(panelObj);
    // 130 frames in all are about 2.2 s, so the second tick comes after the panel is gone and
    // drops its entry. The lambda has no owner and goes on ticking.
    Frames(60);
    EXPECT_EQ(timer->runningActionCount(), 1u);
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(MyTimerTest, TimersGatherUnderTheirParentObject) {
    MyTimer* a = MakeTimer();
    MyTimer* b = GameObject::Create("techupgrade_100030")->AddComponent<MyTimer>();
    ASSERT_NE(a->gameObject()->parent(), nullptr);
    EXPECT_EQ(a->gameObject()->parent()->name(), "TimerParent");
    // The parent is shared: the second timer joins the object that the first one got instead of
    // making another.
    EXPECT_EQ(b->gameObject()->parent(), a->gameObject()->parent());
    EXPECT_EQ(a->gameObject()->parent()->childCount(), 2);
}

}  // namespace

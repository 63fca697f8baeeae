// Scene singletons, the routine host, child helpers and coloured log lines.
#include <gtest/gtest.h>

#include "core/Debugger.h"
#include "core/EventCenter.h"
#include "core/GameTools.h"
#include "core/RoutineRunner.h"
#include "core/SceneSingleton.h"
#include "core/TextFormat.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// Exercises small shared helpers: singletons that live and die with a scene, a routine host that
// outlives it, child lookups, log colouring, the event bus and numbered text places. Registry and
// OtherRegistry are bare singleton types, and Registry's value lets a test tell an instance placed
// by a scene from one made on demand. The fixture registers an empty scene and one that brings its
// own root, and LoadScene switches between them. The text format test needs no engine and stands
// outside the fixture.
class Registry : public SceneSingleton<Registry> {
public:
    int value = 0;
};
class OtherRegistry : public SceneSingleton<OtherRegistry> {};

class CoreUtilitiesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("first", [](engine::Scene&) {});
        SceneManager::Register("withRoot", [](engine::Scene&) {
            // The object must bear rootName to be found as the root. 42 differs from the default 0
            // and from the 7 a test writes, so a wrong instance shows.
            GameObject::Create(SceneSingletonRoot::rootName)->AddComponent<Registry>()->value = 42;
        });
    }
    void LoadScene(const std::string& name) {
        SceneManager::LoadScene(name);
        // This frame also counts for routines that are already waiting.
        Frames(1);
    }
};

TEST_F(CoreUtilitiesTest, SceneSingletonLivesOnTheScenesRootAndIsRemadeAfterASceneChange) {
    LoadScene("first");
    testsupport::LogCapture log;
    // The empty scene has no root, so this first call creates one, adds the component and warns.
    Registry* first = Registry::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.Contains("please place it in the scene"));
    EXPECT_EQ(first->gameObject()->name(), SceneSingletonRoot::rootName);
    EXPECT_EQ(Registry::Instance(), first);
    // Every singleton type shares the one root.
    EXPECT_EQ(OtherRegistry::Instance()->gameObject(), first->gameObject());
    first->value = 7;

    LoadScene("withRoot");  // the old root went with its scene; this scene brings its own
    // Drops the warning from the first scene, which would otherwise fail the check below. From the
    // load on, the pointer in first is dead and must not be used.
    log.Clear();
    Registry* second = Registry::Instance();
    EXPECT_EQ(second->value, 42);
    EXPECT_FALSE(log.Contains("please place it in the scene"));
    EXPECT_EQ(second->gameObject(), SceneSingletonRoot::Find());
}

TEST_F(CoreUtilitiesTest, RoutineRunnerSurvivesSceneChangesAndItsRoutinesGoOn) {
    LoadScene("first");
    RoutineRunner* runner = RoutineRunner::Instance();
    EXPECT_EQ(RoutineRunner::Instance(), runner);
    int resumed = 0;
    engine::Routines::Start(runner, [&]() -> engine::Routine {
        co_await engine::WaitFrames(3);
        ++resumed;
    });
    LoadScene("withRoot");
    // With the frame inside LoadScene this makes four, enough for the wait of three, and the
    // routine must have resumed exactly once.
    Frames(3);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(RoutineRunner::Instance(), runner);
    EXPECT_EQ(runner->gameObject()->scene(), SceneManager::PersistentScene());
}

TEST_F(CoreUtilitiesTest, ChildHelpers) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b", parent);
    EXPECT_EQ(GameTools::GetChildTrans(parent, 1), b);
    EXPECT_EQ(GameTools::GetChildTrans(parent, 2), nullptr);  // index equal to the child count
    EXPECT_EQ(GameTools::GetChildTrans(parent, -1), nullptr);
    EXPECT_EQ(GameTools::GetAllChildrenObj(parent), (std::vector<GameObject*>{a, b}));
    // Sets each child's own flag and leaves the parent's alone, hence the checks on activeSelf,
    // which does not depend on the parent.
    GameTools::ActiveChildren(parent, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(parent->activeSelf());
    GameTools::ActiveChildren(nullptr, true);  // nothing to do
}

TEST_F(CoreUtilitiesTest, DebuggerColoursTheWholeText) {
    testsupport::LogCapture log;
    // The {0} must come out untouched: the text is wrapped in the colour tag, not treated as a
    // format.
    Debugger::Log("sel = English {0}", Debugger::DebuggerColor::Green);
    Debugger::Log("stop", Debugger::DebuggerColor::Red);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "<color=#00ff00>sel = English {0}</color>");
    EXPECT_EQ(log.lines()[1], "<color=#ff0000>stop</color>");
}

// A component listener: once its object is gone the bus no longer calls it.
class Listener : public engine::Component {
public:
    // Static so that the count can still be read after the component is destroyed; the test resets
    // it before use.
    static inline int heard = 0;
    void OnMove(int32_t) { ++heard; }
};

TEST_F(CoreUtilitiesTest, AListenerWhoseObjectIsDestroyedIsNotCalled) {
    GameObject* obj = GameObject::Create("building");
    auto callBack = EventCenter::CallBack<int32_t>::Member(obj->AddComponent<Listener>(), &Listener::OnMove);
    Listener::heard = 0;
    EventCenter::AddListener(EventCenter::EventType::MoveMap, callBack);
    EventCenter::Broadcast(EventCenter::EventType::MoveMap, 1);
    EXPECT_EQ(Listener::heard, 1);
    GameObject::Destroy(obj);
    Frames(1);
    // After Destroy and one frame the callback itself tests false, although it is still a valid
    // object to pass around.
    EXPECT_FALSE(callBack);
    EventCenter::Broadcast(EventCenter::EventType::MoveMap, 1);  // would touch a destroyed object
    EXPECT_EQ(Listener::heard, 1);
    // Removal must accept a callback whose target is gone and leave no listener behind.
    EventCenter::RemoveListener(EventCenter::EventType::MoveMap, callBack);
    EXPECT_EQ(EventCenter::ListenerCount(EventCenter::EventType::MoveMap), 0);
}

}  // namespace

namespace {

TEST(TextFormatTest, NumberedPlacesTakeTheirArguments) {
    EXPECT_EQ(FormatText("Requires Town Hall Lv{0}.", 7), "Requires Town Hall Lv7.");
    // Places may come in any order and repeat: {1} takes "2" both times and {0} takes "5".
    EXPECT_EQ(FormatText("{1}h {0}m {1}", "5", std::string("2")), "2h 5m 2");
    EXPECT_EQ(FormatText("{0} of {2}", -3), "-3 of {2}");  // a place without an argument stays
    // Only a closed pair of braces around a number is a place; a letter, an empty pair or an
    // unclosed brace stays as written.
    EXPECT_EQ(FormatText("{x} {} {0", 1), "{x} {} {0");
    EXPECT_EQ(FormatText(GameConfig::RedColorStr, 1.5), "<color=#ff0000>1.5</color>");
}

}  // namespace

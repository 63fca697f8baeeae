/*
 * Exercises the text-script input player from both ends: the parser on its own, and the installed
 * runner inside a headless engine. A script goes from text to a command list, then the runner
 * plays it over the frames as input, and the recorder rec collects the gestures that result. Tests
 * read the outcome from rec->seen, the exit code, the error log and the scene dump. The quit state
 * belongs to the whole application, so a test that runs several scripts resets it between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GestureRecorder.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/InputScript.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Text.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Log lines of errors, for the messages a failing script gives.
struct ErrorLog {
    // The sink keeps this object's address, so the object must stay in place until its destructor
    // clears the sink. Copying is deleted because a copy's destructor would also cut off the
    // original.
    ErrorLog() {
        Log::SetSink(
            [](LogLevel level, std::string_view text, void* user) {
                // The lambda captures nothing and gets its object back through the user pointer.
                // The text is only a view, so emplace_back builds an owned string that stays valid
                // after the call.
                if (level == LogLevel::Error) static_cast<ErrorLog*>(user)->lines.emplace_back(text);
            },
            this);
    }
    // Clears the sink and does not put an earlier one back, so the lifetimes of two ErrorLogs must
    // not overlap.
    ~ErrorLog() { Log::SetSink(nullptr, nullptr); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    std::string All() const {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;
};

class InputScriptTest : public testsupport::GestureEngineTest {
protected:
    // Runs frames until the script quits (or the limit).
    void RunToEnd(int limit = 2000) {
        // Quit is tested before each frame, so a quit that is already pending runs no frame at
        // all. Reaching the limit is no failure here; the checks after the call have to catch a
        // script that hangs.
        for (int i = 0; i < limit && !Application::quitRequested(); ++i) Frames(1);
    }
    // Orthographic size 5 shows 10 world units over the 360 pixels of screen height, so one unit
    // is 36 pixels and world (0, 0) lands at the screen centre (320, 180). The position and rect
    // checks below rely on this scale.
    GameObject* MakeCameraAndBox(const char* name, Vector3 at) {
        GameObject* camObj = GameObject::Create("Cam");
        camObj->SetTag("MainCamera");
        camObj->SetLocalPosition({0, 0, -10});
        camObj->AddComponent<Camera>()->orthographicSize = 5;
        GameObject* box = GameObject::Create(name);
        box->SetLocalPosition(at);
        box->AddComponent<BoxCollider2D>()->size = {1, 1};
        return box;
    }
};

TEST(InputScriptParse, ReadsEveryCommand) {
    const char* script = R"(# a comment line
wait 3
wait-seconds 0.5
wait-for Canvas/Main Panel/OK 120
wait-for Canvas/Panel
sleep 60
focus lost
focus gained
tap 960 540   # trailing comment
doubletap 100 200
longpress 10.5 20
rightclick 1 2
drag 0 0 100 100
drag 0 0 100 100 20
pinch 960 540 1.5
tap-object Canvas/Main Panel/OK
type 你好 # stays in the text
key F1
screenshot /tmp/a.png
dump-scene /tmp/a.json
quit
)";
    std::string error;
    auto commands = InputScript::Parse(script, error);
    ASSERT_TRUE(commands) << error;
    std::vector<std::string> names;
    for (auto& c : *commands) names.push_back(c.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "wait",       "wait-seconds", "wait-for",  "wait-for",   "sleep",      "focus", "focus",
                  "tap",        "doubletap",    "longpress", "rightclick", "drag",       "drag",  "pinch",
                  "tap-object", "type",         "key",       "screenshot", "dump-scene", "quit"}));
    const auto& c = *commands;
    EXPECT_EQ(c[0].line, 2);
    // Paths may contain spaces, so only a trailing number is split off as the limit: "Canvas/Main
    // Panel/OK 120" gives the path and {120}. Without a number, as in c[3], the list stays empty.
    EXPECT_EQ(c[2].text, "Canvas/Main Panel/OK");
    EXPECT_EQ(c[2].numbers, std::vector<float>{120});
    EXPECT_TRUE(c[3].numbers.empty());
    EXPECT_EQ(c[7].numbers, (std::vector<float>{960, 540}));
    // Four coordinates plus the optional fifth value, 20. The drag before it, c[11], leaves that
    // value out and must parse too.
    EXPECT_EQ(c[12].numbers.size(), 5u);
    EXPECT_EQ(c[14].text, "Canvas/Main Panel/OK");
    // The type command keeps the rest of its line literally, while the # after the tap in c[7]
    // starts a comment.
    EXPECT_EQ(c[15].text, "你好 # stays in the text");
    // Key names are folded to lower case, so a listener has to compare against "f1" or "escape".
    EXPECT_EQ(c[16].text, "f1");
}

TEST(InputScriptParse, RejectsBadLinesNamingTheLine) {
    // Several entries sit right on a limit: a pinch scale of 0, a wait of 0 frames, or a fraction
    // where a whole number is needed. The nan entry matters because common float conversions
    // accept that word as a number.
    const char* bad[] = {
        "frobnicate",
        "tap 10",
        "tap a b",
        "tap 1 2 3",
        "wait -1",
        "wait 1.5",
        "wait-seconds",
        "sleep -2",
        "focus sideways",
        "pinch 1 2 0",
        "drag 1 2 3 4 0",
        "drag 1 2 3 4 2.5",
        "wait-for",
        "wait-for Path 0",
        "wait-gone",
        "wait-gone Path 0",
        "tap-object",
        "type",
        "key",
        "screenshot a.jpg",
        "dump-scene a.txt",
        "quit now",
        "longpress 1 nan",
    };
    for (const char* line : bad) {
        std::string error;
        // The bad line comes third, after a valid command and a blank line, so the reported number
        // is right only if blank lines are counted. The valid commands around it do not save the
        // script.
        std::string script = "wait 1\n\n" + std::string(line) + "\ntap 1 1\n";
        EXPECT_FALSE(InputScript::Parse(script, error)) << line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << line << " -> " << error;
    }
}

TEST_F(InputScriptTest, ABadLineStopsTheRunWithExitCodeTwo) {
    ErrorLog log;
    EXPECT_EQ(InputScriptRunner::Install("wait 1\ntap 1\n", "bad.txt"), nullptr);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 2);
    EXPECT_NE(log.All().find("bad.txt: line 2"), std::string::npos) << log.All();
}

TEST_F(InputScriptTest, AScriptTapReachesTheGestureListener) {
    InputScriptRunner::Install("tap 960 540\nwait 5\ntap 1920 0\n");
    RunToEnd();
    EXPECT_EQ(Application::exitCode(), 0) << "a headless run quits when its script ends";
    ASSERT_EQ(rec->seen.size(), 2u);
    // Reference 1920x1080 onto 640x360: a third.
    EXPECT_EQ(rec->seen[0].kind, GestureKind::Tap);
    EXPECT_EQ(rec->seen[0].position, Vector2(320, 180));
    // Y is scaled like x and not flipped: script (1920, 0) becomes (640, 0).
    EXPECT_EQ(rec->seen[1].position, Vector2(640, 0));
    EXPECT_EQ(rec->seen[1].kind, GestureKind::Tap) << "5 frames apart but far: no double tap";
}

TEST_F(InputScriptTest, WaitForGivesUpWithExitCodeTwo) {
    ErrorLog log;
    InputScriptRunner::Install("wait-for Nowhere/Thing 5\ntap 1 1\n", "w.txt");
    RunToEnd(100);
    EXPECT_EQ(Application::exitCode(), 2);
    // Leaves a little slack over the 5 frames of the wait, yet still proves that the run ended
    // well before the limit of 100.
    EXPECT_LE(Time::frameCount(), 8);
    EXPECT_TRUE(rec->seen.empty()) << "nothing after the failed wait runs";
    EXPECT_NE(log.All().find("line 1"), std::string::npos) << log.All();
}

// A text that quotes a broken file's bytes, or an object named by one, never stops the dump:
// the bytes that are not UTF-8 come out as U+FFFD and the rest as it was.
TEST_F(InputScriptTest, SceneDumpsWriteBytesThatAreNotUtf8AsReplacementCharacters) {
    GameObject* label = GameObject::Create("Bad\xFFName");
    auto* text = label->AddComponent<ui::Text>();
    // C3 opens a two-byte sequence, but 28 is "(" and cannot continue it, so C3 alone is replaced
    // and the bracket survives. FE never occurs in UTF-8. The final C3 A9 is a proper é and must
    // come through unchanged.
    text->SetText("item.json: \"\xC3\x28\xFE\" h\xC3\xA9");
    std::string dump;
    // By default nlohmann::json throws when it serialises a string that is not valid UTF-8, which
    // is why the call is checked for exceptions.
    ASSERT_NO_THROW(dump = InputScript::DumpScene());
    nlohmann::json j = nlohmann::json::parse(dump);
    bool found = false;
    for (auto& o : j["objects"])
        if (o["path"] == "Bad\xEF\xBF\xBDName") {
            found = true;
            EXPECT_EQ(o["text"], "item.json: \"\xEF\xBF\xBD(\xEF\xBF\xBD\" h\xC3\xA9");
        }
    EXPECT_TRUE(found) << dump;
}

// An animator names its state in the dump; an object's own text comes first.
TEST_F(InputScriptTest, SceneDumpsNameAnAnimatorsStateAfterTheObjectsOwnText) {
    GameObject* lamp = GameObject::Create("Lamp");
    auto* anim = lamp->AddComponent<Animator>();
    AnimationClip glow("glow", true), dim("dim", true);
    glow.Track(ClipProperty::LocalScale, {{0, {1, 1, 1}}, {1, {2, 2, 2}}});
    dim.Track(ClipProperty::LocalScale, {{0, {1, 1, 1}}, {1, {0.5f, 0.5f, 1}}});
    anim->AddState(glow);
    // Layer 1 lets dim play beside glow on layer 0, so the dump has two states to list, in layer
    // order.
    anim->AddState(dim, 1);
    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<Animator>()->AddState(glow);
    sign->AddComponent<ui::Text>()->SetText("Open");
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<Animator>();
    Frames(1);
    anim->Play("dim");
    std::map<std::string, nlohmann::json> texts;
    const nlohmann::json dump = nlohmann::json::parse(InputScript::DumpScene());
    for (const auto& o : dump["objects"])
        if (o.contains("text")) texts[o["path"].get<std::string>()] = o["text"];
    EXPECT_EQ(texts["Lamp"], "animator: glow, dim");
    EXPECT_EQ(texts["Sign"], "Open");
    EXPECT_EQ(texts["Bare"], "animator: -");
}

TEST_F(InputScriptTest, WaitForGoesOnOnceTheObjectIsActive) {
    GameObject* late = GameObject::Create("Late");
    late->SetActive(false);
    // The limit of 50 is well above the 10 frames run while the object is inactive, so the wait is
    // still open when it turns active.
    auto* runner = InputScriptRunner::Install("wait-for Late 50\ntap 30 30\n");
    Frames(10);
    EXPECT_TRUE(rec->seen.empty()) << "an inactive object does not count";
    late->SetActive(true);
    RunToEnd();
    EXPECT_EQ(Application::exitCode(), 0);
    EXPECT_FALSE(runner->failed());
    EXPECT_EQ(rec->seen.size(), 1u);
}

TEST_F(InputScriptTest, WaitGoneGoesOnOnceTheObjectIsAwayAndGivesUpWithTwo) {
    // A window that closes (destroyed) and one that only hides: both count as gone.
    for (bool destroy : {true, false}) {
        // RunToEnd stops at once while a quit is pending, so the quit of the previous pass has to
        // be cleared before the next script can run.
        Application::ResetQuit();
        GameObject* window = GameObject::Create("Window");
        auto* runner = InputScriptRunner::Install("wait-gone Window 50\ntap 30 30\n");
        Frames(10);
        EXPECT_TRUE(rec->seen.empty()) << "the window is still up";
        if (destroy)
            GameObject::Destroy(window);
        else
            window->SetActive(false);
        RunToEnd();
        EXPECT_EQ(Application::exitCode(), 0) << destroy;
        EXPECT_FALSE(runner->failed()) << destroy;
        EXPECT_EQ(rec->seen.size(), 1u) << destroy;
        rec->seen.clear();
        // Takes the finished runner out so that the next pass works with its own. The checks on
        // runner come first because the pointer should not be used after this.
        Engine::RemoveSystem(runner);
    }
    Application::ResetQuit();
    ErrorLog log;
    // Uses a new name because the second pass leaves a hidden Window behind.
    GameObject::Create("Stays");
    InputScriptRunner::Install("wait-gone Stays 5\ntap 1 1\n", "g.txt");
    RunToEnd(100);
    EXPECT_EQ(Application::exitCode(), 2);
    EXPECT_TRUE(rec->seen.empty());
    EXPECT_NE(log.All().find("'Stays' was still there after 5 frames"), std::string::npos) << log.All();
}

TEST_F(InputScriptTest, TapObjectHitsTheObjectOrFailsWithoutIt) {
    GameObject* box = MakeCameraAndBox("Box", {2, 1, 0});
    InputScriptRunner::Install("tap-object Box\n");
    RunToEnd();
    EXPECT_EQ(Application::exitCode(), 0);
    ASSERT_EQ(rec->seen.size(), 1u);
    EXPECT_EQ(rec->seen[0].Selection(), box);
    // The box is at (2, 1) and a unit is 36 pixels: 2 * 36 = 72 to the right of the centre and 1 *
    // 36 = 36 along y.
    EXPECT_EQ(rec->seen[0].position, Vector2(320 + 72, 180 + 36));
}

TEST_F(InputScriptTest, TapObjectOnAMissingOrInactiveObjectExitsWithTwo) {
    for (const char* script : {"tap-object Missing\n", "tap-object Hidden\n"}) {
        Application::ResetQuit();
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->AddComponent<BoxCollider2D>();
        hidden->SetActive(false);
        ErrorLog log;
        auto* runner = InputScriptRunner::Install(script);
        RunToEnd(10);
        EXPECT_EQ(Application::exitCode(), 2) << script;
        EXPECT_TRUE(runner->failed());
        EXPECT_NE(runner->error().find("line 1"), std::string::npos) << runner->error();
        Engine::RemoveSystem(runner);
        // Removed immediately, so this Hidden is not still around when the next pass creates
        // another.
        GameObject::DestroyImmediate(hidden);
    }
}

TEST_F(InputScriptTest, EveryCommandActs) {
    GameObject* box = MakeCameraAndBox("Box", {0, 0, 0});
    std::string shot = (engine_->dir().path() / "shot.png").string();
    std::string dump = (engine_->dir().path() / "scene.json").string();
    // The double tap and the long press share a spot, so the half-second pause keeps them apart as
    // gestures. The tap after quit must not run: it would raise the Tap count below to 3.
    std::string script =
        "doubletap 300 300\n"
        "wait-seconds 0.5\n"
        "longpress 300 300\n"
        "wait 20\n"
        "rightclick 900 900\n"
        "drag 100 100 700 100 5\n"
        "pinch 960 540 2\n"
        "focus lost\n"
        "focus gained\n"
        "type héllo\n"
        "key Escape\n"
        "sleep 100\n"
        "screenshot " +
        shot + "\n" + "dump-scene " + dump +
        "\n"
        "quit\n"
        "tap 1 1\n";
    bool sawFocusLost = false;
    std::string typed;
    bool sawEscape = false;
    // Notes focus, text and key events, which the gesture counts do not show. Text is appended, so
    // a word that arrives in several events still adds up.
    struct Watch : EngineSystem {
        bool* lost;
        std::string* typed;
        bool* esc;
        const char* Name() const override { return "watch"; }
        bool OnInputEvent(const InputEvent& e) override {
            if (e.type == InputEventType::FocusLost) *lost = true;
            if (e.type == InputEventType::TextInput) *typed += e.text;
            if (e.type == InputEventType::KeyDown && e.key == "escape") *esc = true;
            return false;
        }
    };
    // AddSystem takes ownership, so the three pointers are filled in before the move leaves watch
    // empty.
    auto watch = std::make_unique<Watch>();
    watch->lost = &sawFocusLost;
    watch->typed = &typed;
    watch->esc = &sawEscape;
    Engine::AddSystem(std::move(watch), 999);

    InputScriptRunner::Install(script);
    RunToEnd();
    EXPECT_EQ(Application::exitCode(), 0);
    EXPECT_EQ(rec->Count(GestureKind::Tap), 2) << "one tap from the double tap, one ending the long press";
    EXPECT_EQ(rec->Count(GestureKind::DoubleTap), 1);
    EXPECT_EQ(rec->Count(GestureKind::LongPress), 1);
    EXPECT_EQ(rec->Count(GestureKind::RightClick), 1);
    EXPECT_GE(rec->Count(GestureKind::Drag), 3);
    EXPECT_GE(rec->Count(GestureKind::Pinch), 3);
    bool scaled = false;
    // Several pinch events arrive while the fingers spread, so it is enough that one of them
    // reports the full scale of 2.
    for (auto& g : rec->seen)
        if (g.kind == GestureKind::Pinch && std::fabs(g.pinchScale - 2) < 1e-3f) scaled = true;
    EXPECT_TRUE(scaled) << "the pinch spreads the fingers to twice their gap";
    EXPECT_TRUE(sawFocusLost);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(typed, "héllo");
    EXPECT_TRUE(sawEscape);
    EXPECT_GT(Time::realtimeSinceStartup(), 100) << "sleep moves the clocks on";
    // At 60 frames a second, 100 seconds would take 6000 frames, so staying under 200 shows that
    // the sleep skipped them.
    EXPECT_LT(Time::frameCount(), 200) << "without running frames";
    EXPECT_TRUE(std::filesystem::exists(shot));

    std::ifstream in(dump);
    ASSERT_TRUE(in) << dump;
    nlohmann::json j = nlohmann::json::parse(in);
    bool found = false;
    for (auto& o : j["objects"])
        if (o["path"] == "Box") {
            found = true;
            EXPECT_EQ(o["active"], true);
            ASSERT_TRUE(o["rect"].is_array());
            // The rect is in screen pixels: the one-unit box is 36 wide, so its left edge lies 18
            // left of the centre at 320.
            EXPECT_NEAR(o["rect"][0].get<float>(), 320 - 18, 1e-3);
            EXPECT_NEAR(o["rect"][2].get<float>(), 36, 1e-3);
        }
    EXPECT_TRUE(found) << j.dump();
    (void)box;
}

}  // namespace

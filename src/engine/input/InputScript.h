#pragma once
// The input script (--script FILE): one command a line, "#" starts a comment.
// It feeds the same input queue as the window, at the start of each frame
// (SystemOrder::InputScript), so the UI and the gestures see real presses.
// Coordinates are in the 1920x1080 reference resolution, y from the bottom.
//
//   wait N | wait-seconds S | wait-for PATH [MAX_FRAMES] | sleep S | focus lost|gained
//   tap X Y | doubletap X Y | longpress X Y | rightclick X Y | drag X1 Y1 X2 Y2 [FRAMES]
//   pinch X Y FACTOR | tap-object PATH | tap-devui LABEL | type TEXT | key NAME
//   screenshot FILE.png | dump-scene FILE.json | quit
//
// Each press goes down on one frame and up on a later one; two taps in a row at
// one place are a double tap (put a wait of 20 frames between them for two taps).
// tap-devui presses a developer-UI button drawn through DevUI::Button in the
// last frame, found by its label. A line it cannot read, a wait-for that runs
// out, a tap-object without its object and a tap-devui without its button end
// the run with exit code 2. A headless run quits when the script ends.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<float> numbers;  // the numeric arguments, in order
    std::string text;            // path, file name, key name or typed text
};

class InputScript {
public:
    // Every command of the script; on the first line it cannot read, nullopt and `error` says which and why.
    static std::optional<std::vector<ScriptCommand>> Parse(std::string_view script, std::string& error);
    // Reference coordinates (1920x1080, y up) to screen pixels.
    static Vector2 ToScreen(Vector2 reference);
    // Where an object is on the screen: a component's ScreenRect (UI rects), else
    // its renderer's or collider's bounds seen through the main camera.
    static bool ObjectScreenRect(const GameObject* obj, Rect& out);
    // Every active object with its path, screen rectangle and text, as JSON.
    static std::string DumpScene();
};

class InputScriptRunner final : public EngineSystem {
public:
    static constexpr int kDefaultWaitForFrames = 600;
    static constexpr float kPinchGapReference = 200;  // finger gap of a scripted pinch at its start
    static constexpr int kStepFrames = 10;            // frames of a scripted drag or pinch

    // Parses `script` and installs a runner. On a bad line: logged, Application::Quit(2), null.
    static InputScriptRunner* Install(std::string_view script, std::string source = "script");
    static InputScriptRunner* InstallFile(const std::string& path);

    InputScriptRunner(std::vector<ScriptCommand> commands, std::string source);
    const char* Name() const override { return "InputScript"; }
    void BeginFrame() override;

    bool finished() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // End the run (exit code 0) once the script is through; on by default when headless.
    bool quitWhenDone;

private:
    struct Step {
        std::vector<InputEvent> events;
        double notBefore = 0;  // real time before which the step waits
    };
    enum class Wait { None, Frames, Seconds, Object, Gone };

    // Runs one command; true when the rest of the frame belongs to it.
    bool Execute(const ScriptCommand& c);
    bool WaitDone(double now);
    void Fail(int line, const std::string& message);
    void Finish();
    void Queue(Step step) { steps_.push_back(std::move(step)); }
    void PushNow(const Step& step);
    void QueueTap(Vector2 screen, int button);

    std::vector<ScriptCommand> commands_;
    std::string source_;
    size_t next_ = 0;
    std::deque<Step> steps_;
    Wait wait_ = Wait::None;
    int64_t waitFrame_ = 0;
    double waitUntil_ = 0;
    std::string waitPath_;
    int waitLine_ = 0;
    int waitChecks_ = 0, waitMax_ = 0;
    bool done_ = false, failed_ = false;
    std::string error_;
};

}  // namespace engine

/*
 * Turns script text into checked commands and plays them into the input queue, frame by frame.
 * Parse reads the whole script before anything runs, so Execute can index a command's numbers
 * without checking how many there are. BeginFrame drives the run: it first sends the steps already
 * queued, one a frame, then holds while a wait is pending, then executes commands until one claims
 * the frame. Execute does not push input itself; it fills steps_ or sets the wait fields. Fail,
 * Finish and quit set done_, after which BeginFrame does nothing.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/RenderSystem.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/devui/DevUI.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/motion/Animator.h"

namespace engine {
namespace {
// Seconds of tolerance when the clock is compared with a deadline, so a rounding error does not
// cost another frame: a deadline of 1.0 is met at 0.9999995.
constexpr double kSlack = 1e-6;

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

// Drops a comment: a "#" that begins a word runs to the end of the line.
std::string StripComment(const std::string& s) {
    // A "#" inside a word is kept: "Panel#2" stays whole, while "Panel #2" becomes "Panel".
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1]))))
            return Trim(s.substr(0, i));
    return s;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Succeeds only if the whole string is one finite number: "12px", "inf" and an empty string fail
// and leave `out` untouched.
bool Number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow or underflow but does not clear it, so a value left by an
    // earlier call would look like a failure here.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// Goes by the spelling as well as the value: "30" passes, but "30.0" and "3e1" do not. `out` may
// be written even when the result is false.
bool WholeNumber(const std::string& s, float& out) {
    return Number(s, out) && out == std::floor(out) && s.find_first_of(".eE") == std::string::npos;
}

// One row per command, used to check its arguments and to word the error. For rows with `rest` set
// the two counts are not consulted; ReadLine picks out the frame limit of wait-for and wait-gone
// by command name.
struct Syntax {
    const char* name;
    int numbers;   // required numeric arguments
    int optional;  // optional whole-number arguments after them
    bool rest;     // takes the rest of the line as text
    const char* usage;
};

// A new command needs a row here and a branch in Execute. With the row alone it parses, then fails
// the run when it is reached.
constexpr Syntax kSyntaxes[] = {
    {"wait", 1, 0, false, "wait FRAMES"},
    {"wait-seconds", 1, 0, false, "wait-seconds SECONDS"},
    {"wait-for", 0, 1, true, "wait-for PATH [MAX_FRAMES]"},
    {"wait-gone", 0, 1, true, "wait-gone PATH [MAX_FRAMES]"},
    {"sleep", 1, 0, false, "sleep SECONDS"},
    {"focus", 0, 0, true, "focus lost|gained"},
    {"tap", 2, 0, false, "tap X Y"},
    {"doubletap", 2, 0, false, "doubletap X Y"},
    {"longpress", 2, 0, false, "longpress X Y"},
    {"rightclick", 2, 0, false, "rightclick X Y"},
    {"drag", 4, 1, false, "drag X1 Y1 X2 Y2 [FRAMES]"},
    {"pinch", 3, 0, false, "pinch X Y FACTOR"},
    {"tap-object", 0, 0, true, "tap-object PATH"},
    {"tap-devui", 0, 0, true, "tap-devui LABEL"},
    {"type", 0, 0, true, "type TEXT"},
    {"key", 0, 0, true, "key NAME"},
    {"screenshot", 0, 0, true, "screenshot FILE.png"},
    {"dump-scene", 0, 0, true, "dump-scene FILE.json"},
    {"quit", 0, 0, false, "quit"},
};

const Syntax* FindSyntax(const std::string& name) {
    for (const Syntax& s : kSyntaxes)
        if (name == s.name) return &s;
    return nullptr;
}

// Ignores case in `s` only, so `suffix` must be given in lower case: "Shot.PNG" ends with ".png".
bool EndsWith(const std::string& s, const char* suffix) {
    std::string x = suffix;
    if (s.size() < x.size()) return false;
    std::string tail = s.substr(s.size() - x.size());
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == x;
}

// Reads one command line; empty `error` on success.
ScriptCommand ReadLine(const std::string& raw, int lineNo, std::string& error) {
    ScriptCommand c;
    c.line = lineNo;
    std::string line = Trim(raw);
    size_t sp = line.find_first_of(" \t");
    c.name = line.substr(0, sp);
    const Syntax* syntax = FindSyntax(c.name);
    if (!syntax) {
        error = "unknown command '" + c.name + "'";
        return c;
    }
    // A name without arguments leaves `sp` at npos, which substr above takes as "the whole line"
    // but which would throw as a start position here.
    std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    if (c.name == "type") {
        // Typed text is taken as it stands, "#" included.
        if (rest.empty()) error = "type needs the text to type";
        c.text = rest;
        return c;
    }
    rest = StripComment(rest);
    auto usage = [&] { error = std::string("expected '") + syntax->usage + "'"; };

    if (syntax->rest) {
        if (c.name == "wait-for" || c.name == "wait-gone") {
            // The last word is the frame limit when it is a whole number and a path stands before it.
            std::vector<std::string> w = Words(rest);
            float max = 0;
            // "wait-for Root/Panel 30" gives the path "Root/Panel" and the limit 30. A path that
            // itself ends in a whole number needs an explicit limit after it: "wait-for Level 2"
            // waits for "Level" for 2 frames, "wait-for Level 2 600" for "Level 2".
            if (w.size() >= 2 && WholeNumber(w.back(), max)) {
                if (max < 1) {
                    error = c.name + " needs at least 1 frame";
                    return c;
                }
                c.numbers.push_back(max);
                // `rest` is trimmed, so the last match of the last word is the word at the very
                // end, even if the same digits also occur in the path. Cutting there keeps the
                // spacing inside the path.
                rest = Trim(rest.substr(0, rest.rfind(w.back())));
            }
        }
        if (rest.empty()) {
            usage();
            return c;
        }
        c.text = rest;
        if (c.name == "focus" && rest != "lost" && rest != "gained") usage();
        if (c.name == "screenshot" && !EndsWith(rest, ".png")) error = "screenshot needs a .png file name";
        if (c.name == "dump-scene" && !EndsWith(rest, ".json")) error = "dump-scene needs a .json file name";
        // Key names are lower-cased, so "Escape" and "escape" send the same key.
        if (c.name == "key")
            std::transform(c.text.begin(), c.text.end(), c.text.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return c;
    }

    std::vector<std::string> w = Words(rest);
    // drag takes 4 or 5 words. Extra words are an error rather than ignored, so "quit now" is
    // refused.
    if (static_cast<int>(w.size()) < syntax->numbers ||
        static_cast<int>(w.size()) > syntax->numbers + syntax->optional) {
        usage();
        return c;
    }
    for (size_t i = 0; i < w.size(); ++i) {
        float v = 0;
        bool optional = static_cast<int>(i) >= syntax->numbers;
        if (!(optional ? WholeNumber(w[i], v) : Number(w[i], v))) {
            error = "'" + w[i] + "' is not a number (" + syntax->usage + ")";
            return c;
        }
        c.numbers.push_back(v);
    }
    // Number lets fractions through, so wholeness is checked here by value: "wait 2.0" is
    // accepted, "wait 2.5" is not.
    if (c.name == "wait" && (c.numbers[0] < 0 || c.numbers[0] != std::floor(c.numbers[0])))
        error = "wait needs a whole number of frames";
    if ((c.name == "wait-seconds" || c.name == "sleep") && c.numbers[0] < 0)
        error = c.name + " needs seconds >= 0";
    if (c.name == "pinch" && !(c.numbers[2] > 0)) error = "pinch needs a factor above 0";
    if (c.name == "drag" && c.numbers.size() == 5 && c.numbers[4] < 1) error = "drag needs at least 1 frame";
    return c;
}

// Builds one pointer event marked as coming from the script. Pointer 0 is the mouse and 1 and up
// are touches, as GestureRecognizer counts them.
InputEvent Pointer(InputEventType type, Vector2 pos, int pointer, int button) {
    InputEvent e(type, pos, pointer);
    e.button = button;
    e.fromScript = true;
    return e;
}
}  // namespace

// ---------------------------------------------------------------- parsing and helpers

std::optional<std::vector<ScriptCommand>> InputScript::Parse(std::string_view script, std::string& error) {
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    size_t pos = 0;
    // The bound is `<=` so that a last line without a newline is read too; with no newline left,
    // `pos` goes one past the size and ends the loop. A script that ends in a newline gives one
    // more empty line, which is skipped, and an empty script gives an empty list, not an error.
    while (pos <= script.size()) {
        size_t nl = script.find('\n', pos);
        std::string raw(script.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
        pos = nl == std::string_view::npos ? script.size() + 1 : nl + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string why;
        ScriptCommand c = ReadLine(line, lineNo, why);
        // The first bad line rejects the whole script, so no command before it is run either.
        if (!why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": " + line;
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

Vector2 InputScript::ToScreen(Vector2 reference) {
    // Scales both axes by the height alone. On a 1280x720 screen k is 2/3, so (960, 540) becomes
    // (640, 360). On a screen that is not 16:9, x = 1920 is therefore not the right edge: at
    // 1440x1080 k is 1 and it lies beyond it.
    float k = static_cast<float>(Screen::height()) / 1080.0f;
    return reference * k;
}

bool InputScript::ObjectScreenRect(const GameObject* obj, Rect& out) {
    if (!obj) return false;
    for (auto& c : obj->components())
        if (c->ScreenRect(out)) return true;
    Camera* cam = Camera::main();
    if (!cam) return false;
    Rect world;
    bool have = false;
    // The first renderer that has bounds decides; bounds of several renderers are not joined. A
    // collider is asked only when no renderer gave any.
    for (auto* r : obj->GetComponents<RendererComponent>())
        if (r->WorldBounds(world)) {
            have = true;
            break;
        }
    if (!have)
        if (auto* col = obj->GetComponent<Collider2D>()) {
            world = col->WorldBounds();
            have = true;
        }
    if (!have) return false;
    Vector3 a = cam->WorldToScreenPoint({world.x, world.y, 0});
    Vector3 b = cam->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    // The minimum and the absolute differences keep the size from going negative when the camera
    // maps the two corners in the opposite order.
    out = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    return true;
}

std::string InputScript::DumpScene() {
    nlohmann::json objects = nlohmann::json::array();
    SceneManager::ForEachObject(
        [&](GameObject* o) {
            nlohmann::json j;
            j["path"] = o->Path();
            j["active"] = o->activeInHierarchy();
            Rect r;
            if (ObjectScreenRect(o, r))
                j["rect"] = {r.x, r.y, r.width, r.height};
            else
                j["rect"] = nullptr;
            // An object's own text wins over the state of its animator.
            std::string text, state;
            // An animator does not end the walk, because a component with text may follow it; only
            // the first state found is kept. The first text found ends the walk.
            for (auto& c : o->components()) {
                const bool animator = dynamic_cast<const Animator*>(c.get()) != nullptr;
                if (animator && state.empty() && c->DumpText(state)) continue;
                if (!animator && c->DumpText(text)) {
                    j["text"] = text;
                    break;
                }
            }
            if (!j.contains("text") && !state.empty()) j["text"] = state;
            objects.push_back(std::move(j));
        },
        false);
    // Developer-UI buttons have no scene object: they are listed by label.
    nlohmann::json buttons = nlohmann::json::array();
    for (const DevUI::ButtonPlace& b : DevUI::LastFrameButtons())
        buttons.push_back({{"label", b.label}, {"rect", {b.rect.x, b.rect.y, b.rect.width, b.rect.height}}});
    nlohmann::json root;
    root["frame"] = Time::frameCount();
    root["screen"] = {Screen::width(), Screen::height()};
    root["objects"] = std::move(objects);
    root["devui"] = std::move(buttons);
    // A text may quote a broken file's bytes: those that are not UTF-8 are written as U+FFFD.
    return root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---------------------------------------------------------------- the runner

InputScriptRunner* InputScriptRunner::Install(std::string_view script, std::string source) {
    std::string error;
    auto commands = InputScript::Parse(script, error);
    if (!commands) {
        Log::Error("script " + source + ": " + error);
        Application::Quit(2);
        return nullptr;
    }
    auto runner = std::make_unique<InputScriptRunner>(std::move(*commands), std::move(source));
    // Ownership goes to the engine with the unique_ptr; callers get a plain pointer that they must
    // not delete.
    return static_cast<InputScriptRunner*>(Engine::AddSystem(std::move(runner), SystemOrder::InputScript));
}

InputScriptRunner* InputScriptRunner::InstallFile(const std::string& path) {
    // Binary mode leaves line ends as they are in the file; Parse drops the "\r" of a "\r\n"
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("script: cannot read " + path);
        Application::Quit(2);
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Install(ss.str(), path);
}

InputScriptRunner::InputScriptRunner(std::vector<ScriptCommand> commands, std::string source)
    : quitWhenDone(Application::isHeadless()), commands_(std::move(commands)), source_(std::move(source)) {}

// Ends the run with exit code 2. Callers must still return at once; BeginFrame sees done_ and runs
// no further command.
void InputScriptRunner::Fail(int line, const std::string& message) {
    error_ = "script " + source_ + ": line " + std::to_string(line) + ": " + message;
    Log::Error(error_);
    failed_ = done_ = true;
    // Drops the steps not yet sent, so no more input from this script follows the failure.
    steps_.clear();
    Application::Quit(2);
}

void InputScriptRunner::Finish() {
    done_ = true;
    Log::Info("script " + source_ + ": done");
    // Without quitWhenDone the program runs on and the runner stays idle, with finished() true and
    // failed() false.
    if (quitWhenDone) Application::Quit(0);
}

void InputScriptRunner::PushNow(const Step& step) {
    for (const InputEvent& e : step.events) InputQueue::Push(e);
}

// Does at most one of these in a frame: sends one queued step, keeps waiting, or runs commands.
// For a tap run in frame 10, the press goes out in frame 10, the release in frame 11, and the next
// command runs in frame 12.
void InputScriptRunner::BeginFrame() {
    if (done_) return;
    const double now = Time::realtimeSinceStartupAsDouble();
    if (!steps_.empty()) {
        // A front step that is not yet due holds back those behind it, so events keep their order.
        if (now + kSlack < steps_.front().notBefore) return;
        PushNow(steps_.front());
        steps_.pop_front();
        return;
    }
    // Also false when the wait has just run out and failed, so no command runs after that.
    if (!WaitDone(now)) return;
    while (next_ < commands_.size()) {
        // next_ moves on before the command runs, so a command that waits is not executed again on
        // the next frame.
        const ScriptCommand& c = commands_[next_++];
        bool yield = Execute(c);
        if (done_) return;
        if (yield) {
            // A command's first step goes out with this frame.
            if (!steps_.empty()) {
                PushNow(steps_.front());
                steps_.pop_front();
            }
            return;
        }
    }
    // When the last command claimed its frame, this is reached only once its steps are sent and
    // its wait is over, so a closing "wait 60" keeps the program running for those frames.
    Finish();
}

// True when nothing holds the script back. A wait that is met is cleared, so it is not tested
// again.
bool InputScriptRunner::WaitDone(double now) {
    switch (wait_) {
        case Wait::None:
            return true;
        case Wait::Frames:
            // "wait 3" run in frame 10 sets waitFrame_ to 13, and the next command runs in frame
            // 13.
            if (Time::frameCount() < waitFrame_) return false;
            break;
        case Wait::Seconds:
            if (now + kSlack < waitUntil_) return false;
            break;
        case Wait::Object:
            if (!SceneManager::FindObject(waitPath_)) {
                // Execute makes the first check in the command's own frame, so a limit of N allows
                // N further frames. With a limit of 1 the first check counts 1 and passes, and the
                // second, a frame later, counts 2 and fails.
                if (++waitChecks_ > waitMax_) {
                    Fail(waitLine_,
                         "'" + waitPath_ + "' did not appear within " + std::to_string(waitMax_) + " frames");
                }
                return false;
            }
            break;
        case Wait::Gone:
            if (SceneManager::FindObject(waitPath_)) {
                if (++waitChecks_ > waitMax_) {
                    Fail(waitLine_,
                         "'" + waitPath_ + "' was still there after " + std::to_string(waitMax_) + " frames");
                }
                return false;
            }
            break;
    }
    wait_ = Wait::None;
    return true;
}

// Press and release are separate steps and so fall on different frames. The move shares the
// press's step, so the pointer is already in place when the button goes down.
void InputScriptRunner::QueueTap(Vector2 screen, int button) {
    Step down;
    down.events.push_back(Pointer(InputEventType::PointerMove, screen, 0, button));
    down.events.push_back(Pointer(InputEventType::PointerDown, screen, 0, button));
    Queue(down);
    Step up;
    up.events.push_back(Pointer(InputEventType::PointerUp, screen, 0, button));
    Queue(up);
}

bool InputScriptRunner::Execute(const ScriptCommand& c) {
    const std::string& n = c.name;
    const double now = Time::realtimeSinceStartupAsDouble();
    // Reads an X Y pair starting at number i. There is no bounds check; the counts enforced by
    // ReadLine guarantee the pair.
    auto at = [&](size_t i) { return InputScript::ToScreen({c.numbers[i], c.numbers[i + 1]}); };

    if (n == "wait") {
        waitFrame_ = Time::frameCount() + static_cast<int64_t>(c.numbers[0]);
        wait_ = Wait::Frames;
        // "wait 0" does not yield. The wait it leaves behind is already met, so it cannot hold up
        // a later frame.
        return c.numbers[0] > 0;
    }
    if (n == "wait-seconds") {
        waitUntil_ = now + c.numbers[0];
        wait_ = Wait::Seconds;
        return c.numbers[0] > 0;
    }
    if (n == "wait-for" || n == "wait-gone") {
        waitPath_ = c.text;
        waitLine_ = c.line;
        waitChecks_ = 0;
        waitMax_ = c.numbers.empty() ? kDefaultWaitForFrames : static_cast<int>(c.numbers[0]);
        wait_ = n == "wait-for" ? Wait::Object : Wait::Gone;
        // Looks at once: if the condition already holds, the next command runs in this same frame.
        return !WaitDone(now);
    }
    if (n == "sleep") {
        // The script does not pause here: the seconds go to Time::Jump and the next command
        // follows in the same frame. To let frames pass, use wait or wait-seconds.
        Time::Jump(c.numbers[0]);
        return false;
    }
    if (n == "focus") {
        Step s;
        InputEvent e(c.text == "lost" ? InputEventType::FocusLost : InputEventType::FocusGained);
        e.fromScript = true;
        s.events.push_back(e);
        Queue(s);
        return true;
    }
    if (n == "tap") {
        QueueTap(at(0), 1);
        return true;
    }
    if (n == "rightclick") {
        QueueTap(at(0), 3);
        return true;
    }
    if (n == "doubletap") {
        // Four steps: down, up, down, up. The two releases are two frames apart, about 0.033 s at
        // 60 frames a second, well inside the default doubleTapSeconds of 0.3.
        QueueTap(at(0), 1);
        QueueTap(at(0), 1);
        return true;
    }
    if (n == "longpress") {
        Vector2 p = at(0);
        GestureRecognizer* g = GestureRecognizer::Find();
        // Follows the recogniser's current setting, or the default if none is installed. The extra
        // 0.2 s lets the long press fire before the finger lifts: 0.8 + 0.2 holds for 1.0 s by
        // default.
        double hold = (g ? g->settings.longPressSeconds : GestureSettings{}.longPressSeconds) + 0.2;
        Step down;
        down.events.push_back(Pointer(InputEventType::PointerMove, p, 0, 1));
        down.events.push_back(Pointer(InputEventType::PointerDown, p, 0, 1));
        Queue(down);
        Step up;
        up.events.push_back(Pointer(InputEventType::PointerUp, p, 0, 1));
        // Counted from this frame, the one in which the press is sent.
        up.notBefore = now + hold;
        Queue(up);
        return true;
    }
    if (n == "drag") {
        Vector2 a = at(0), b = at(2);
        int frames = c.numbers.size() > 4 ? static_cast<int>(c.numbers[4]) : kStepFrames;
        Step down;
        down.events.push_back(Pointer(InputEventType::PointerMove, a, 0, 1));
        down.events.push_back(Pointer(InputEventType::PointerDown, a, 0, 1));
        Queue(down);
        // Starts at 1 because the press is already at `a`, and ends at exactly `b`. From x = 0 to
        // 100 in 10 frames the moves are 10, 20 and so on up to 100; with press and release the
        // drag takes 12 frames.
        for (int i = 1; i <= frames; ++i) {
            Step s;
            s.events.push_back(Pointer(InputEventType::PointerMove,
                                       Vector2::Lerp(a, b, static_cast<float>(i) / frames), 0, 1));
            Queue(s);
        }
        Step up;
        up.events.push_back(Pointer(InputEventType::PointerUp, b, 0, 1));
        Queue(up);
        return true;
    }
    if (n == "pinch") {
        Vector2 centre = at(0);
        // The gap is scaled like a coordinate: 200 becomes about 133 pixels on a 720-pixel-high
        // screen, and a factor of 2 then ends at about 267.
        float g0 = InputScript::ToScreen({kPinchGapReference, 0}).x;
        float g1 = g0 * c.numbers[2];
        // Both fingers go into one step, so they press, move and lift in the same frame, half the
        // gap to either side of the centre. They are pointers 1 and 2 because 0 is the mouse.
        auto fingers = [&](float gap, InputEventType type) {
            Step s;
            s.events.push_back(Pointer(type, centre - Vector2{gap / 2, 0}, 1, 1));
            s.events.push_back(Pointer(type, centre + Vector2{gap / 2, 0}, 2, 1));
            return s;
        };
        Queue(fingers(g0, InputEventType::PointerDown));
        for (int i = 1; i <= kStepFrames; ++i)
            Queue(fingers(mathf::Lerp(g0, g1, static_cast<float>(i) / kStepFrames),
                          InputEventType::PointerMove));
        Queue(fingers(g1, InputEventType::PointerUp));
        return true;
    }
    if (n == "tap-object") {
        // Looks once and does not wait, so an object that appears later needs a wait-for before
        // this command.
        GameObject* o = SceneManager::FindObject(c.text);
        if (!o) {
            // The second look also takes in inactive objects, only to tell the two messages apart.
            Fail(c.line, SceneManager::FindObject(c.text, true) ? "'" + c.text + "' is not active"
                                                                : "no object '" + c.text + "'");
            return true;
        }
        Rect r;
        if (!InputScript::ObjectScreenRect(o, r)) {
            Fail(c.line, "'" + c.text + "' has no place on the screen");
            return true;
        }
        // The place is fixed now: the release one frame later uses the same point even if the
        // object has moved.
        QueueTap(r.center(), 1);
        return true;
    }
    if (n == "tap-devui") {
        // Finds the button where the last frame drew it, so it must have been drawn before this
        // command runs.
        const DevUI::ButtonPlace* b = DevUI::FindButton(c.text);
        if (!b) {
            Fail(c.line, "no developer-UI button '" + c.text + "' in the last frame");
            return true;
        }
        QueueTap(b->rect.center(), 1);
        return true;
    }
    if (n == "type") {
        // The whole text travels in a single event, not one per character.
        Step s;
        InputEvent e(InputEventType::TextInput);
        e.text = c.text;
        e.fromScript = true;
        s.events.push_back(e);
        Queue(s);
        return true;
    }
    if (n == "key") {
        // Down and up are separate steps, so the key is held for one frame.
        for (InputEventType t : {InputEventType::KeyDown, InputEventType::KeyUp}) {
            Step s;
            InputEvent e(t);
            e.key = c.text;
            e.fromScript = true;
            s.events.push_back(e);
            Queue(s);
        }
        return true;
    }
    if (n == "screenshot") {
        Engine::RequestScreenshot(c.text);
        return false;
    }
    if (n == "dump-scene") {
        std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
        // The scene is built only if the file could be opened; a failed write ends the run in the
        // same way.
        if (!out || !(out << InputScript::DumpScene() << '\n')) {
            Fail(c.line, "cannot write " + c.text);
            return true;
        }
        Log::Info("script: scene written to " + c.text);
        return false;
    }
    if (n == "quit") {
        // Bypasses Finish, so the program ends with exit code 0 even when quitWhenDone is false,
        // and the commands after this one do not run.
        done_ = true;
        Application::Quit(0);
        return true;
    }
    // Reached by a command that has a syntax row but no branch above, or by one handed straight to
    // the public constructor without going through Parse.
    Fail(c.line, "unknown command '" + n + "'");
    return true;
}

}  // namespace engine

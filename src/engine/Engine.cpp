/*
 * Starts the engine, runs its frames and takes it down again. Init applies the options, opens SDL
 * and the graphics device and adds the platform's systems; Run then repeats RunFrame until a quit
 * or the frame limit. In a frame, window events become InputEvents in InputQueue, DispatchEvent
 * hands them to Input and the systems, and after the game's updates the picture is laid out, drawn
 * and presented. EngineState and the sorted Systems list are the state shared by these steps. The
 * list's order decides which system begins a frame first and which is asked first about an event.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/Application.h"
#include "engine/Font.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/RenderSystem.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/StaticLayerCache.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/net/HttpSystem.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {
// `device` is null until Init has made it and again after Shutdown, so the frame code tests it and
// can run without drawing.
struct EngineState {
    bool initialized = false;
    EngineOptions options;
    std::unique_ptr<GraphicsDevice> device;
    std::vector<std::string> screenshotRequests;
    uint64_t lastCounter = 0;
    // From SDL's finger id to the pointer id that finger keeps while it is down.
    std::map<int64_t, int> fingerIds;
    std::vector<std::pair<int, Engine::RawEventHook>> rawHooks;
    // Shutdown does not reset this, so an id kept from an earlier run cannot remove a later hook.
    int nextRawHook = 1;
    int drawEvery = 1;
    bool lastFrameDrawn = false;
    Engine::StartFailure failure;
};
EngineState& St() {
    static EngineState s;
    return s;
}

Vector2 WindowToScreen(float wx, float wy) {
    // Window coordinates (points, y down) to drawable pixels (y up).
    EngineState& s = St();
    int ww = 0, wh = 0;
    if (s.device && s.device->window()) SDL_GetWindowSize(s.device->window(), &ww, &wh);
    // With two pixels to a point, a 640x360 window has a 1280x720 screen: both scales are 2, and
    // the window point (100, 50) becomes (200, 720 - 100) = (200, 620). Without a window the scale
    // is 1.
    float sx = ww > 0 ? static_cast<float>(Screen::width()) / ww : 1;
    float sy = wh > 0 ? static_cast<float>(Screen::height()) / wh : 1;
    return {wx * sx, Screen::height() - wy * sy};
}

// Whether files can be made in `dir` (created when missing); the reason when not.
bool WritableFolder(const std::filesystem::path& dir, std::string& why) {
    namespace fs = std::filesystem;
    // With an error_code these calls report failure instead of throwing, so a bad path ends as a
    // message from Init.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        why = ec ? ec.message() : "not a folder";
        return false;
    }
    // Permissions say too little (a read-only mount, root): make and remove a file.
    fs::path probe = dir / (".write-test-" + std::to_string(getpid()));
    // The process id in the name keeps two runs that share a folder from removing each other's
    // probe.
    FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    std::fclose(f);
    fs::remove(probe, ec);
    return true;
}

// Whether a screenshot can be written to `file` (its folder is never made); the reason when not.
bool WritableFile(const std::filesystem::path& file, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A bare name such as "shot.png" has an empty parent path, which would not be found as a
    // folder, so the current folder is tested instead.
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (fs::is_directory(file, ec)) {
        why = "it is a folder";
    } else if (!fs::exists(dir, ec)) {
        why = "there is no folder " + dir.string();
    } else if (!fs::is_directory(dir, ec)) {
        why = dir.string() + " is not a folder";
    } else if (access((fs::exists(file, ec) ? file : dir).c_str(), W_OK) != 0) {
        // An existing file was asked itself, since it would be overwritten; for a new one the
        // folder must be writable, since the entry is made there.
        why = std::strerror(errno);
    } else {
        return true;
    }
    return false;
}

// Key names are given in lower case: SDL's "Return" becomes "return" and "A" becomes "a".
std::string KeyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}
}  // namespace

std::vector<Engine::Entry>& Engine::Systems() {
    static std::vector<Entry> systems;
    return systems;
}

bool Engine::initialized() { return St().initialized; }
const Engine::StartFailure& Engine::startFailure() { return St().failure; }
const EngineOptions& Engine::options() { return St().options; }
GraphicsDevice* Engine::device() { return St().device.get(); }

// The steps build on one another: the persistent folder is set before the default log and the
// key-value store, which live in it, and the device is opened before Screen takes its size. A
// failure returns at once with its reason in startFailure(), and `initialized` turns true only at
// the very end.
bool Engine::Init(const EngineOptions& o) {
    EngineState& s = St();
    // A second Init ends the running engine first, so two devices never exist side by side.
    if (s.initialized) Shutdown();
    s.options = o;
    s.failure = {};
    auto fail = [&s](int exitCode, const std::string& message) {
        s.failure = {exitCode, message};
        Log::Error(message);
        return false;
    };
    // A headless run stops on what it cannot write; a windowed one says so and plays on.
    auto warnOrFail = [&](const std::string& message) {
        if (o.headless) return fail(1, message);
        Log::Warning(message);
        return true;
    };
    Application::ResetQuit();
    Application::SetHeadless(o.headless);
    Application::SetFocused(true);
    const std::string persistent =
        o.persistentDir.empty() ? Application::DefaultPersistentDataPath() : o.persistentDir;
    std::string why;
    // Without its folder the game could keep no save: no run starts on it.
    if (!WritableFolder(persistent, why))
        return fail(1, "cannot use the persistent folder " + persistent + ": " + why);
    Application::SetPersistentDataPath(persistent);
    for (auto& [k, v] : o.settings) Settings::Set(k, v);
    // The server flags follow the --set pairs: with "--set fileServer=A --file-server B" the call
    // with B is the later one.
    if (!o.fileServer.empty()) Settings::Set("fileServer", o.fileServer);
    if (!o.gameServer.empty()) Settings::Set("gameServer", o.gameServer);
    Settings::LoadDefaults(Settings::DefaultsFile());
    const std::string defaultLog =
        (std::filesystem::path(Application::engineDataPath()) / "log.txt").string();
    if (!o.logFile.empty() && !Log::OpenFile(o.logFile, &why)) {
        if (!warnOrFail("cannot open the log file " + o.logFile + ": " + why)) return false;
        // Reached only with a window, after the warning: the log then goes to the default file.
        Log::OpenFile(defaultLog);
    } else if (o.logFile.empty()) {
        Log::OpenFile(defaultLog);
    }
    // Asked now although the picture is written at the end of Run, so a headless run need not play
    // to its end to learn that the path is bad.
    if (!o.screenshot.empty() && !WritableFile(o.screenshot, why) &&
        !warnOrFail("cannot write the screenshot " + o.screenshot + ": " + why))
        return false;
    if (o.seed)
        Random::Seed(*o.seed);
    else
        Random::Unseed();
    Time::Reset(o.dt);
    s.drawEvery = o.drawEvery;
    // The key-value store of this persistent folder, written at the end of each frame that changed it.
    KeyValueStore::Load(KeyValueStore::DefaultPath());

    if (o.headless) {
        // SDL_Init picks its video driver from the environment, so this has to come before it. The
        // 1 replaces a value that is already set.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Turns off the events SDL makes from the other device, in both directions. With them on, one
    // touch could arrive both as a finger and as a mouse press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const char* noDisplay =
        "no display: run with --headless (and --frames N or --script FILE), or where a window can open";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        // Exit code 2 means that a windowed run found no display; the other start failures give 1.
        if (!o.headless) return fail(2, std::string(noDisplay) + " (" + SDL_GetError() + ")");
        return fail(1, std::string("engine: SDL init failed: ") + SDL_GetError());
    }
    if (!o.headless) {
        // Without a display SDL falls back to drivers that show nothing: the game would run unseen.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
            SDL_Quit();
            return fail(2, noDisplay);
        }
    }
    s.device = std::make_unique<GraphicsDevice>();
    GraphicsDevice::Options go;
    go.width = o.width;
    go.height = o.height;
    go.headless = o.headless;
    go.vsync = !o.headless;
    if (!s.device->Init(go)) {
        // SDL is closed by hand here because Shutdown calls SDL_Quit only after an Init that
        // reached its end.
        s.device.reset();
        SDL_Quit();
        s.failure = {1, "the window could not open (see the log above)"};
        return false;
    }
    // The size is read back from the device rather than from the options. A headless run gets a
    // fixed dpi, so it does not depend on the machine's display.
    Screen::Set(s.device->width(), s.device->height(), o.headless ? 160.0f : s.device->dpi());
    if (!o.headless) SDL_StartTextInput();
    // The platform's own systems: requests, the key-value store, the stand-ins.
    AddSystem(std::make_unique<HttpSystem>(), SystemOrder::Platform);
    AddSystem(std::make_unique<KeyValueStoreSystem>(), SystemOrder::Platform);
    PlatformSystem::Install();
    // The clock starts after the slow work above; otherwise the first frame would count all the
    // time since the stored counter, which is 0 in a fresh process.
    s.lastCounter = SDL_GetPerformanceCounter();
    s.initialized = true;
    return true;
}

// Systems shut down from last to first while scenes and routines still exist. The list is emptied
// only after the pending destroys, so code that runs during them still finds the systems, already
// shut down. The device goes after the fonts and the layer cache, and SDL after the device.
void Engine::Shutdown() {
    EngineState& s = St();
    for (auto it = Systems().rbegin(); it != Systems().rend(); ++it) it->system->Shutdown();
    Routines::StopEverything();
    SceneManager::UnloadAll();
    ComponentLifecycle::ProcessDestroys();
    Systems().clear();
    Physics2D::Reset();
    InputQueue::Clear();
    Input::Reset();
    FontLibrary::Shutdown();
    StaticLayerCache::Reset();
    if (s.device) s.device->Shutdown();
    s.device.reset();
    if (s.initialized) SDL_Quit();
    s.initialized = false;
    s.screenshotRequests.clear();
    s.fingerIds.clear();
    s.rawHooks.clear();
    // A seeded run's single stream ends with it.
    Random::Unseed();
}

int Engine::AddRawEventHook(RawEventHook hook) {
    EngineState& s = St();
    int id = s.nextRawHook++;
    s.rawHooks.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveRawEventHook(int id) {
    std::erase_if(St().rawHooks, [id](const auto& h) { return h.first == id; });
}

// upper_bound finds the first entry with a larger order, so equals keep the sequence in which they
// were added: a new 10 in 5, 10, 20 goes between 10 and 20. The list owns the system, and the
// returned pointer is good until it is removed or the engine shuts down.
EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system, int order) {
    EngineSystem* raw = system.get();
    auto& v = Systems();
    auto it = std::upper_bound(v.begin(), v.end(), order, [](int o, const Entry& e) { return o < e.order; });
    v.insert(it, Entry{std::move(system), order});
    return raw;
}

// The entry owns the system, so erasing it destroys the system at once; its Shutdown is not called
// here.
void Engine::RemoveSystem(EngineSystem* system) {
    auto& v = Systems();
    v.erase(std::remove_if(v.begin(), v.end(), [system](const Entry& e) { return e.system.get() == system; }),
            v.end());
}

void Engine::DispatchEvent(const InputEvent& e) {
    Input::Record(e);
    switch (e.type) {
        case InputEventType::FocusLost:
            // Losing focus and minimising are one state: the game hears it once.
            if (Application::isFocused()) {
                Application::SetFocused(false);
                ComponentLifecycle::BroadcastFocus(false);
                ComponentLifecycle::BroadcastPause(true);
            }
            break;
        case InputEventType::FocusGained:
            if (!Application::isFocused()) {
                Application::SetFocused(true);
                // The mirror of losing focus: there focus goes first and then the pause begins,
                // here the pause ends before focus returns.
                ComponentLifecycle::BroadcastPause(false);
                ComponentLifecycle::BroadcastFocus(true);
            }
            break;
        case InputEventType::Quit:
            Application::Quit(0);
            break;
        default:
            break;
    }
    // The first system to return true keeps the event from those after it. Input and the focus or
    // quit handling above have seen it by then, so a system cannot hold those back.
    SystemsUntil([&e](EngineSystem& sys) { return sys.OnInputEvent(e); });
}

bool Engine::SystemsUntil(const std::function<bool(EngineSystem&)>& fn) {
    // A system can add or remove systems from inside its hook (the motion system
    // installs itself on the first tween): walk a snapshot, skipping the removed.
    std::vector<EngineSystem*> snapshot;
    snapshot.reserve(Systems().size());
    for (auto& entry : Systems()) snapshot.push_back(entry.system.get());
    for (EngineSystem* sys : snapshot) {
        // Only addresses are compared, so a pointer to a system that is already gone is not
        // followed. A system added during the walk is not in the snapshot and first takes part in
        // the next walk.
        bool alive = std::any_of(Systems().begin(), Systems().end(),
                                 [sys](const Entry& x) { return x.system.get() == sys; });
        if (alive && fn(*sys)) return true;
    }
    return false;
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& fn) {
    SystemsUntil([&fn](EngineSystem& sys) {
        fn(sys);
        // False keeps SystemsUntil going, so no system can end this walk early.
        return false;
    });
}

// Turns SDL's waiting events into InputEvents and queues them; the game hears them when RunFrame
// empties the queue. Raw hooks and size changes are the exceptions and act at once.
void Engine::PollWindow() {
    EngineState& s = St();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Walks a copy, so a hook can add or remove hooks while it runs. A hook added for this
        // event is first called with the next.
        for (auto& [id, hook] : std::vector(s.rawHooks)) hook(ev);
        InputEvent e;
        SDL_Keymod mod = SDL_GetModState();
        e.ctrl = (mod & KMOD_CTRL) != 0;
        e.shift = (mod & KMOD_SHIFT) != 0;
        e.alt = (mod & KMOD_ALT) != 0;
        switch (ev.type) {
            case SDL_QUIT:
                e.type = InputEventType::Quit;
                InputQueue::Push(e);
                break;
            case SDL_WINDOWEVENT:
                // Minimising can bring both of these events; DispatchEvent acts on the focus state
                // only for the first.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    e.type = InputEventType::FocusLost;
                    InputQueue::Push(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                    e.type = InputEventType::FocusGained;
                    InputQueue::Push(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Applied here and not through the queue, so later events in this same poll
                    // are scaled to the new size.
                    s.device->RefreshSize();
                    Screen::Set(s.device->width(), s.device->height(), Screen::dpi());
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID)
                    break;  // made from a touch: the touch itself counts
                e.type =
                    ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
                // The mouse is pointer 0, and fingers are numbered from 1, so the two never share
                // an id.
                e.pointerId = 0;
                // Right is 3, middle is 2, and any other button, side buttons included, counts as
                // 1.
                e.button = ev.button.button == SDL_BUTTON_RIGHT    ? 3
                           : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                   : 1;
                e.position = WindowToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                InputQueue::Push(e);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                e.type = InputEventType::PointerMove;
                e.pointerId = 0;
                // Only a held right button is told apart: a move reports 1 even with no button
                // down.
                e.button = (ev.motion.state & SDL_BUTTON_RMASK) ? 3 : 1;
                e.position = WindowToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                InputQueue::Push(e);
                break;
            case SDL_MOUSEWHEEL:
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                e.type = InputEventType::Wheel;
                e.wheel = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
                {
                    // The position is where the mouse is now, not one taken from the wheel event.
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    e.position = WindowToScreen(static_cast<float>(mx), static_cast<float>(my));
                }
                InputQueue::Push(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int64_t fid = ev.tfinger.fingerId;
                if (!s.fingerIds.count(fid)) {
                    int next = 1;
                    // One above the highest id in use: with 1 and 2 down the next finger is 3. If
                    // 2 lifts first, the next is 2 again; if 1 lifts first, it is still 3.
                    for (auto& [k, v] : s.fingerIds) next = std::max(next, v + 1);
                    s.fingerIds[fid] = next;
                }
                e.pointerId = s.fingerIds[fid];
                e.type = ev.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                         : ev.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                   : InputEventType::PointerMove;
                // SDL gives touches as fractions of the window with y down: (0.5, 0.25) on a
                // 1280x720 screen becomes (640, 720 - 180) = (640, 540).
                e.position = {ev.tfinger.x * Screen::width(),
                              Screen::height() - ev.tfinger.y * Screen::height()};
                InputQueue::Push(e);
                // Forgotten only after the event has its id, so a release carries the same pointer
                // id as its press.
                if (ev.type == SDL_FINGERUP) s.fingerIds.erase(fid);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key counts as one KeyDown, however long it is held.
                if (ev.key.repeat) break;
                e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                e.key = KeyName(ev.key.keysym.sym);
                InputQueue::Push(e);
                break;
            case SDL_TEXTINPUT:
                e.type = InputEventType::TextInput;
                e.text = ev.text.text;
                InputQueue::Push(e);
                break;
            default:
                break;
        }
    }
}

// Draws without presenting, so that RunFrame can save screenshots in between and TakeScreenshotNow
// can leave the window as it is.
void Engine::RenderAll() {
    EngineState& s = St();
    if (!s.device) return;
    s.device->ResetFrameStats();
    s.device->SetRenderTarget(nullptr);
    s.device->Clear(Color::FromHex(0x141A1E));
    RenderSystem::RenderCameras(*s.device);
    std::vector<EngineSystem*> overlays;
    for (auto& entry : Systems()) overlays.push_back(entry.system.get());
    // Systems draw over the cameras, the lowest RenderOrder first and so beneath the others. The
    // sort is stable, so equals keep their order in the Systems list.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->RenderOrder() < b->RenderOrder(); });
    for (EngineSystem* sys : overlays) sys->Render(*s.device);
    s.device->Flush();
}

// Runs one frame in a fixed order. Events are dispatched before any update, routines resume
// between Update and LateUpdate, and a pending scene change is handled after both. Layout comes
// after that change, so what is drawn has been laid out in the same frame. Pending destroys wait
// until the picture and the end-of-frame routines are done.
void Engine::RunFrame() {
    EngineState& s = St();
    uint64_t now = SDL_GetPerformanceCounter();
    double real =
        static_cast<double>(now - s.lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    s.lastCounter = now;
    Time::BeginFrame(real);
    Input::BeginFrame();
    Templates::CompletePending();
    ForEachSystem([](EngineSystem& sys) { sys.BeginFrame(); });
    if (s.device && !Application::isHeadless()) {
        PollWindow();
    } else {
        // Headless: the dummy window's own events mean nothing; only the input queue counts.
        // But SDL turns SIGINT and SIGTERM into a quit event: that one ends the run cleanly,
        // at the end of this frame, as a quit the user asked for.
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) {
            Log::Info("engine: asked to stop (SIGINT or SIGTERM); quitting at the end of the frame");
            InputEvent quit;
            quit.type = InputEventType::Quit;
            InputQueue::Push(quit);
        }
        // Empties SDL's queue, so the dummy window's events do not pile up and the same quit is
        // not found again in the next frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    InputEvent e;
    while (InputQueue::Pop(e)) DispatchEvent(e);
    ForEachSystem([](EngineSystem& sys) { sys.AfterInput(); });

    int fixedSteps = 0;
    // Runs the fixed steps that have fallen due: with a step of 0.02 s and fixedTime 0.05 s
    // behind, two run and 0.01 s is left for a later frame. The 1e-9 lets a step due exactly now
    // run despite rounding, and the limit of 20 bounds the work of one frame.
    while (Time::fixedTime() + Time::fixedDeltaTime() <= Time::timeAsDouble() + 1e-9 && fixedSteps < 20) {
        ComponentLifecycle::RunFixedUpdates();
        Physics2D::Step();
        Time::AdvanceFixed();
        ++fixedSteps;
    }
    if (fixedSteps == 20 && Time::fixedTime() + Time::fixedDeltaTime() <= Time::timeAsDouble()) {
        // Too far behind (a long stall): drop the backlog rather than spiral.
        while (Time::fixedTime() + Time::fixedDeltaTime() <= Time::timeAsDouble()) Time::AdvanceFixed();
    }

    ComponentLifecycle::RunStarts();
    ComponentLifecycle::RunUpdates();
    Routines::ResumeFrame();
    ForEachSystem([](EngineSystem& sys) { sys.AfterRoutines(); });
    ComponentLifecycle::RunLateUpdates();
    SceneManager::ProcessPending();

    ForEachSystem([](EngineSystem& sys) { sys.LayOut(); });
    // With drawEvery 10, frame 30 is drawn and frame 31 is not. The test for a value above 0 must
    // come first, or 0 would divide by zero. A requested screenshot forces a drawing either way.
    const bool draw =
        !s.screenshotRequests.empty() || (s.drawEvery > 0 && Time::frameCount() % s.drawEvery == 0);
    if (draw) RenderAll();
    for (auto& path : s.screenshotRequests)
        // A headless run exists for its pictures: one that cannot be written ends it.
        if (s.device && !s.device->SaveScreenshot(path) && Application::isHeadless()) Application::Quit(1);
    s.screenshotRequests.clear();
    Routines::ResumeEndOfFrame();
    ComponentLifecycle::ProcessDestroys();
    ForEachSystem([](EngineSystem& sys) { sys.EndFrame(); });
    if (s.device && draw) s.device->Present();
    // Run reads this to learn whether the last frame still has to be drawn.
    s.lastFrameDrawn = draw;

    // Without vsync (or headless with real time) keep to the target frame rate.
    if (!Application::isHeadless() && Time::targetFrameRate() > 0 && !Time::IsFixedStep()) {
        double frame = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
        double want = 1.0 / Time::targetFrameRate();
        // At a target of 60, `want` is about 0.0167 s: a frame that took 0.010 s leaves 6.67 ms,
        // cut to a delay of 6 whole milliseconds.
        if (frame < want) SDL_Delay(static_cast<Uint32>((want - frame) * 1000));
    }
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n && !Application::quitRequested(); ++i) RunFrame();
}

// True only when all of these hold. A run with a fixed step goes on without focus, so its frames
// do not depend on the window.
bool Engine::PausedInBackground() {
    return St().device && !Application::isHeadless() && !Time::IsFixedStep() && !Time::runInBackground() &&
           !Application::isFocused();
}

// Waits at most 100 ms, so Run gets back to its quit test even when nothing happens. The nullptr
// leaves the event in SDL's queue, where PollWindow finds it in the frame that follows.
bool Engine::WaitInBackground() {
    if (!SDL_WaitEventTimeout(nullptr, 100)) return false;
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        // The pointer passing over the window wakes nothing; every other event
        // (focus back, a resize, quit) is heard by a frame through the input queue.
        if (ev.type != SDL_MOUSEMOTION && ev.type != SDL_FINGERMOTION) return true;
        // Takes out the pointer event just looked at; without this the peek would return the same
        // one forever.
        SDL_PeepEvents(&ev, 1, SDL_GETEVENT, ev.type, ev.type);
    }
    return false;
}

int Engine::Run() {
    EngineState& s = St();
    while (!Application::quitRequested()) {
        // A game that does not run in the background stands still while its window is away.
        if (PausedInBackground() && !WaitInBackground()) continue;
        RunFrame();
        if (s.options.frames >= 0 && Time::frameCount() >= s.options.frames) break;
    }
    if (!s.options.screenshot.empty()) {
        // A picture that cannot be written turns an exit code of 0 into 1, while a nonzero code
        // already set by Quit is kept.
        if (!TakeScreenshotNow(s.options.screenshot) && Application::exitCode() == 0) return 1;
    } else if (!s.lastFrameDrawn && s.device) {
        // The last frame is always shown, however few were drawn before it.
        RenderAll();
        s.device->Present();
    }
    return Application::exitCode();
}

void Engine::RequestScreenshot(const std::string& path) { St().screenshotRequests.push_back(path); }

// A negative number becomes 0, which leaves only screenshots and the last frame to be drawn.
void Engine::SetDrawEvery(int n) { St().drawEvery = std::max(0, n); }
int Engine::drawEvery() { return St().drawEvery; }
// Turning drawing back on means every frame; an earlier interval is not remembered.
void Engine::SetDrawing(bool drawing) { SetDrawEvery(drawing ? 1 : 0); }
bool Engine::drawing() { return St().drawEvery > 0; }

bool Engine::TakeScreenshotNow(const std::string& path) {
    EngineState& s = St();
    if (!s.device) return false;
    // Draws the present state afresh instead of saving the last frame's picture, so it works while
    // drawing is switched off.
    RenderAll();
    return s.device->SaveScreenshot(path);
}

}  // namespace engine

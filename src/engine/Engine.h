#pragma once
// The frame loop. Each frame: clock -> window events and the input script ->
// input handlers (in order; the first that takes an event stops it) -> fixed
// steps -> Start / Update -> routines -> after-routine systems (tweens) ->
// LateUpdate -> scene change -> drawing (cameras, then overlays: UI, tools)
// -> end-of-frame routines -> deferred destruction -> end-of-frame systems ->
// present.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/GraphicsDevice.h"
#include "engine/Input.h"

union SDL_Event;

namespace engine {

// A piece of the engine that takes part in the frame (UI, gestures, tweens,
// the input script, developer UI). All hooks are optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* Name() const = 0;
    // Overlays draw in ascending render order after the world cameras (see SystemOrder).
    virtual int RenderOrder() const { return 500; }
    virtual void BeginFrame() {}
    virtual bool OnInputEvent(const InputEvent& /*e*/) { return false; }
    virtual void AfterInput() {}
    virtual void AfterRoutines() {}
    // Every frame, drawn or not, before the drawing: lays out what the frame shows, so
    // positions and hit tests never depend on whether a frame was drawn.
    virtual void LayOut() {}
    virtual void Render(GraphicsDevice& /*device*/) {}
    virtual void EndFrame() {}
    virtual void Shutdown() {}
};

// The usual places of the engine's systems. Input goes through systems in
// ascending AddSystem order; overlays draw in ascending RenderOrder.
namespace SystemOrder {
constexpr int DevUI = 100;        // developer UI takes input first while it wants it
constexpr int InputScript = 150;  // feeds the input queue at the start of the frame
constexpr int Overlays = 250;     // full-screen platform cards (advert, movie) take taps before the UI
constexpr int UI = 300;           // canvases and their event system
constexpr int Gestures = 400;     // tap, drag, pinch for the game's input hub
constexpr int Motion = 600;       // tweens and animators, after the routines
constexpr int Platform = 700;     // stand-ins (advert card, movie card), audio, stores
// Render orders
constexpr int RenderUI = 300;
constexpr int RenderPlatform = 800;
constexpr int RenderDevUI = 900;
}  // namespace SystemOrder

class Engine {
public:
    // Opens the window (or the headless one) and sets up clocks, settings, log and random numbers.
    // False when the run cannot start; startFailure() says why.
    static bool Init(const EngineOptions& options);
    // Why the last Init failed (already logged) and the exit code for it: 2 when there is no
    // display for a window, 1 when a folder or file the run needs cannot be written.
    struct StartFailure {
        int exitCode = 0;
        std::string message;
    };
    static const StartFailure& startFailure();
    static void Shutdown();
    static bool initialized();
    static const EngineOptions& options();

    // Systems run in ascending `order` in every phase.
    static EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system, int order);
    template <class T>
    static T* FindSystem() {
        for (auto& s : Systems())
            if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
        return nullptr;
    }
    static void RemoveSystem(EngineSystem* system);

    // Runs frames until Application::Quit or the frame limit; gives the exit code.
    static int Run();
    static void RunFrame();
    // Several frames at once (tests).
    static void RunFrames(int n);
    // Draws the current state and writes it to a PNG (after the frame's drawing).
    static void RequestScreenshot(const std::string& path);
    // Draws every Nth frame (1, the default at every Init: each frame; 0: only the frames a
    // screenshot asks for, and the last one of Run). Runs that play a long stretch for its
    // logic switch it to 0; game rules never depend on it.
    static void SetDrawEvery(int n);
    static int drawEvery();
    // SetDrawEvery(1) or SetDrawEvery(0).
    static void SetDrawing(bool drawing);
    static bool drawing();
    static bool TakeScreenshotNow(const std::string& path);
    static GraphicsDevice* device();
    // Feeds one event through the handlers now (tests; the script uses the queue).
    static void DispatchEvent(const InputEvent& e);
    // Sees every window event before it becomes an InputEvent (the developer UI's
    // platform layer). Headless runs have no window events.
    using RawEventHook = std::function<void(const SDL_Event&)>;
    static int AddRawEventHook(RawEventHook hook);
    static void RemoveRawEventHook(int id);

private:
    struct Entry {
        std::unique_ptr<EngineSystem> system;
        int order;
    };
    static std::vector<Entry>& Systems();
    // Calls every system in order; the bool form stops at the first that answers true.
    static bool SystemsUntil(const std::function<bool(EngineSystem&)>& fn);
    static void ForEachSystem(const std::function<void(EngineSystem&)>& fn);
    static void PollWindow();
    // True while the window is away and the game does not run in the background.
    static bool PausedInBackground();
    // Waits a little for the window's events; true when one of them needs a frame.
    static bool WaitInBackground();
    static void RenderAll();
};

}  // namespace engine

#pragma once
// The game's clocks. In fixed-step mode every clock (real time included)
// advances by the step each frame, so a run repeats frame for frame.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return S().deltaTime; }
    static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
    static float time() { return static_cast<float>(S().time); }
    static double timeAsDouble() { return S().time; }
    static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(S().realtime); }
    static double realtimeSinceStartupAsDouble() { return S().realtime; }
    static int64_t frameCount() { return S().frameCount; }
    static float fixedDeltaTime() { return S().fixedDeltaTime; }
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float s) { S().timeScale = s < 0 ? 0 : s; }
    static int targetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
    static bool runInBackground() { return S().runInBackground; }
    static void SetRunInBackground(bool b) { S().runInBackground = b; }
    // True while a fixed frame step drives every clock.
    static bool IsFixedStep() { return S().fixedStep > 0; }
    static double fixedStep() { return S().fixedStep; }

    // ---- driven by the engine's frame loop
    static void Reset(double fixedStep);
    // Starts a frame lasting `realSeconds` of wall time (ignored in fixed-step mode).
    static void BeginFrame(double realSeconds);
    // Every clock jumps by `seconds` with no frame run (the input script's sleep, tests).
    static void Jump(double seconds);
    // Time of the fixed-update clock; the loop runs fixed steps until it catches up with `time`.
    static double fixedTime() { return S().fixedTime; }
    static void AdvanceFixed() { S().fixedTime += S().fixedDeltaTime; }

private:
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0;
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        int64_t frameCount = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        int targetFrameRate = 60;
        bool runInBackground = false;
        double fixedStep = 0;
    };
    static State& S();
};

}  // namespace engine

#include "engine/Time.h"

#include <algorithm>

namespace engine {

Time::State& Time::S() {
    static State state;
    return state;
}

void Time::Reset(double fixedStep) {
    State fresh;
    fresh.fixedStep = fixedStep;
    fresh.targetFrameRate = S().targetFrameRate;
    fresh.runInBackground = S().runInBackground;
    S() = fresh;
}

void Time::BeginFrame(double realSeconds) {
    State& s = S();
    double dt = s.fixedStep > 0 ? s.fixedStep : std::clamp(realSeconds, 0.0, 0.25);
    if (s.frameCount == 0 && s.fixedStep <= 0) dt = 0;
    // Real time follows the wall clock (not capped) unless a fixed step drives it.
    s.realtime += s.fixedStep > 0 ? s.fixedStep : (s.frameCount == 0 ? 0 : realSeconds);
    s.unscaledDeltaTime = static_cast<float>(dt);
    s.deltaTime = static_cast<float>(dt * s.timeScale);
    s.unscaledTime += dt;
    s.time += dt * s.timeScale;
    ++s.frameCount;
}

void Time::Jump(double seconds) {
    if (seconds <= 0) return;
    State& s = S();
    s.realtime += seconds;
    s.unscaledTime += seconds;
    s.time += seconds * s.timeScale;
    // The fixed clock skips too: a jump runs no physics steps.
    s.fixedTime = s.time;
}

}  // namespace engine

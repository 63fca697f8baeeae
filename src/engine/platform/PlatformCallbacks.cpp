/*
 * Turns each posted call into a routine that waits one frame before anything else, so a zero delay
 * still means a later frame.
 */
#include "engine/platform/PlatformCallbacks.h"

#include "engine/Routine.h"

namespace engine {

void PlatformCallbacks::Post(std::function<void()> fn, double delaySeconds) {
    if (!fn) return;
    Routines::Start(nullptr, [fn = std::move(fn), delaySeconds]() -> Routine {
        co_await WaitFrames(1);
        if (delaySeconds > 0) co_await WaitSecondsRealtime(delaySeconds);
        fn();
    });
}

}  // namespace engine

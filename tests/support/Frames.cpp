/*
 * Steps the engine until a condition holds, testing it before the time limit, so one that already
 * holds succeeds without a frame, even with no time left.
 */
#include "support/Frames.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/net/Http.h"

namespace testsupport {

bool RunFramesUntil(const std::function<bool()>& done, double maxSeconds) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > maxSeconds)
            return false;
        engine::Http::Client().WaitForActivity(2);
        engine::Engine::RunFrame();
    }
    return true;
}

}  // namespace testsupport

#pragma once
// Hands a platform service's callback to the game the way a host SDK does: on
// the main thread, on a later frame (during the routine phase), never inside
// the call that caused it. Callbacks posted in one frame arrive in the order
// they were posted.
#include <functional>

namespace engine {

class PlatformCallbacks {
public:
    // Runs `fn` on the next frame, or once `delaySeconds` of real time have passed after it.
    static void Post(std::function<void()> fn, double delaySeconds = 0);
};

}  // namespace engine

#pragma once
// Routines: C++20 coroutines run on a host object and resumed by the frame loop.
//
//   Routine Load() { co_await WaitFrames(1); co_await WaitSeconds(2); co_await Child(); }
//   Routines::Start(host, Load());
//
// A routine runs at once until its first wait (as the game expects), then once
// per frame while its wait holds. It stops when its host is destroyed. Lambdas
// that are coroutines must be started with Routines::Start(host, lambda) so the
// lambda (and its captures) lives as long as the routine.
#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

struct RoutineWait {
    enum class Kind { RunNow, Frames, Seconds, RealSeconds, Until, EndOfFrame, Child };
    Kind kind = Kind::RunNow;
    int64_t frame = 0;
    double until = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // `co_await child;` runs the child routine to its end before going on.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Identifies a started routine, for stopping it.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the n-th next frame (n <= 0 behaves as 1, like a bare frame yield).
detail::WaitAwaiter WaitFrames(int n = 1);
// Resume once `seconds` of game time have passed.
detail::WaitAwaiter WaitSeconds(double seconds);
// Resume once `seconds` of real time have passed.
detail::WaitAwaiter WaitSecondsRealtime(double seconds);
// Resume on the first frame on which `predicate` is true (checked once per frame, not now).
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Resume after this frame has been drawn.
detail::WaitAwaiter WaitEndOfFrame();
// Resume once an operation reports it is done (anything with isDone()).
template <class Op>
detail::WaitAwaiter WaitDone(std::shared_ptr<Op> op) {
    return WaitUntil([op] { return !op || op->isDone(); });
}
// Resume once every operation of the list is done (parallel downloads).
template <class Op>
detail::WaitAwaiter WaitAllDone(std::vector<std::shared_ptr<Op>> ops) {
    return WaitUntil([ops = std::move(ops)] {
        return std::all_of(ops.begin(), ops.end(),
                           [](const std::shared_ptr<Op>& op) { return !op || op->isDone(); });
    });
}

class Routines {
public:
    // Starts a routine on `host` (an object or component) and runs it to its first wait.
    static RoutineId Start(const Object* host, Routine routine);
    // Starts a coroutine lambda, keeping the lambda alive while the routine runs.
    template <class F>
    requires std::is_invocable_r_v<Routine, F&>
    static RoutineId Start(const Object* host, F&& fn) {
        auto keep = std::make_shared<std::decay_t<F>>(std::forward<F>(fn));
        Routine r = (*keep)();
        return StartKeeping(host, std::move(r), keep);
    }
    static void Stop(RoutineId id);
    static void StopAll(const Object* host);
    static bool IsRunning(RoutineId id);
    static size_t RunningCount();

    // ---- frame loop
    static void ResumeFrame();       // frame, time and condition waits
    static void ResumeEndOfFrame();  // end-of-frame waits
    static void StopEverything();

private:
    friend class Routine;
    struct Entry {
        RoutineId id;
        ObjectId host;
        bool hasHost = false;
        std::vector<Routine::Handle> stack;  // outermost first
        std::shared_ptr<void> keepAlive;
        bool stopped = false;
        bool running = false;
    };
    static RoutineId StartKeeping(const Object* host, Routine routine, std::shared_ptr<void> keep);
    static bool Ready(const RoutineWait& w, bool endOfFrame);
    static void Step(Entry& e);
    static void Destroy(Entry& e);
    static void Sweep();
    struct State {
        std::vector<std::unique_ptr<Entry>> entries;
        uint64_t nextId = 1;
        Entry* current = nullptr;
        int iterating = 0;
    };
    static State& S();
};

}  // namespace engine

/*
 * Runs coroutines as entries, each holding a stack of handles with the innermost routine last. The
 * wait functions only describe a condition; co_await stores it in the suspended routine's promise,
 * and the frame passes step an entry once the condition of its innermost routine holds. Awaiting a
 * child pushes it on the running entry's stack, and when it ends its parent goes on within the
 * same step. Stopping marks an entry, and Sweep frees marked entries once no pass is walking the
 * list.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

Routines::State& Routines::S() {
    static State s;
    return s;
}

detail::WaitAwaiter WaitFrames(int n) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    // At frame 10, an n of 0 or 1 gives frame 11 and an n of 3 gives frame 13.
    w.frame = Time::frameCount() + std::max(1, n);
    return {std::move(w)};
}

detail::WaitAwaiter WaitSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = Time::timeAsDouble() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitSecondsRealtime(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = Time::realtimeSinceStartupAsDouble() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    // Without this bound, a wait begun before the frame's pass would be tested in that same frame.
    w.frame = Time::frameCount() + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

detail::WaitAwaiter WaitEndOfFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    return {std::move(w)};
}

// Moves ownership of the child from its Routine object to the entry, so that object's destructor
// no longer frees it. Control then returns to Step, which finds a new top of stack and resumes it.
// An empty child does not get here, because await_ready is already true for it.
void Routine::await_suspend(Handle parent) {
    Routines::Entry* e = Routines::S().current;
    if (!e) throw std::logic_error("a routine can only be awaited inside a running routine");
    parent.promise().wait.kind = RoutineWait::Kind::Child;
    Handle child = Release();
    child.promise().wait.kind = RoutineWait::Kind::RunNow;
    e->stack.push_back(child);
}

RoutineId Routines::Start(const Object* host, Routine routine) {
    return StartKeeping(host, std::move(routine), nullptr);
}

RoutineId Routines::StartKeeping(const Object* host, Routine routine, std::shared_ptr<void> keep) {
    // The empty id has value 0 and tests false; numbering starts at 1, so 0 stays free to mean
    // "not started".
    if (!routine.valid()) return {};
    State& s = S();
    auto e = std::make_unique<Entry>();
    e->id = RoutineId{s.nextId++};
    if (host) {
        // The id is kept instead of the pointer, so a destroyed host is noticed by lookup and no
        // dangling pointer is read.
        e->host = host->GetInstanceID();
        e->hasHost = true;
    }
    e->stack.push_back(routine.Release());
    e->keepAlive = std::move(keep);
    // The routine may start others and make the vector reallocate while it runs. The Entry itself
    // stays put behind its unique_ptr, so this pointer remains good.
    Entry* raw = e.get();
    RoutineId id = raw->id;
    s.entries.push_back(std::move(e));
    Step(*raw);  // run to the first wait now
    return id;
}

bool Routines::Ready(const RoutineWait& w, bool endOfFrame) {
    using K = RoutineWait::Kind;
    // The end-of-frame pass wakes this kind alone and the normal pass refuses it, so no wait
    // answers to both.
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::RunNow:
            return true;
        case K::Frames:
            return Time::frameCount() >= w.frame;
        case K::Seconds:
            // The small tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than
            // 1.0 and would otherwise cost one more frame.
            return Time::timeAsDouble() >= w.until - 1e-9;
        case K::RealSeconds:
            return Time::realtimeSinceStartupAsDouble() >= w.until - 1e-9;
        case K::Until:
            return Time::frameCount() >= w.frame && (!w.predicate || w.predicate());
        case K::EndOfFrame:
            return false;
        // A parent is resumed by Step when its child ends, not by polling.
        case K::Child:
            return false;
    }
    return false;
}

void Routines::Step(Entry& e) {
    State& s = S();
    // Steps nest when a routine calls Start. Restoring the outer entry lets its next co_await push
    // onto the right stack.
    Entry* saved = s.current;
    s.current = &e;
    e.running = true;
    // Resume the innermost routine; when it finishes, its parent goes on at once.
    while (!e.stopped && !e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        // Tested before each resume, since a routine run earlier in this loop may have destroyed
        // the host.
        if (e.hasHost && !ObjectRegistry::Lookup(e.host)) {
            e.stopped = true;
            break;
        }
        h.resume();
        // An error in a child ends the whole entry; it is not passed to the parent's own catch
        // blocks. The remaining frames are freed later by Destroy.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine stopped by an error: ") + ex.what());
            } catch (...) {
                Log::Error("routine stopped by an unknown error");
            }
            e.stopped = true;
            break;
        }
        if (h.done()) {
            // final_suspend keeps a finished coroutine's frame alive, which is what lets done() be
            // asked above, so the frame has to be freed by hand.
            h.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) break;
            e.stack.back().promise().wait.kind = RoutineWait::Kind::RunNow;
            continue;
        }
        // A new child was pushed: run it now; otherwise the routine waits.
        if (e.stack.back() != h) continue;
        break;
    }
    e.running = false;
    s.current = saved;
    if (e.stack.empty()) e.stopped = true;
}

void Routines::Destroy(Entry& e) {
    // Innermost first, because a child may refer to locals of its parent. The kept lambda goes
    // last, as destructors of a routine's locals can still use its captures.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
    e.keepAlive.reset();
}

void Routines::Sweep() {
    State& s = S();
    if (s.iterating > 0) return;  // the frame's pass sweeps when it is done
    auto& v = s.entries;
    for (auto& e : v)
        if (e->stopped && !e->running) Destroy(*e);
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& e) { return e->stopped && !e->running; }), v.end());
}

void Routines::ResumeFrame() {
    State& s = S();
    ++s.iterating;
    // Routines started during the pass have already run to their first wait, so they are left for
    // a later pass. Nothing is erased while iterating is above zero, which keeps the indexes
    // valid.
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *s.entries[i];
        if (e.stopped || e.running) continue;
        if (e.hasHost && !ObjectRegistry::Lookup(e.host)) {
            e.stopped = true;
            continue;
        }
        if (e.stack.empty()) {
            e.stopped = true;
            continue;
        }
        if (Ready(e.stack.back().promise().wait, false)) Step(e);
    }
    --s.iterating;
    Sweep();
}

void Routines::ResumeEndOfFrame() {
    State& s = S();
    ++s.iterating;
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *s.entries[i];
        if (e.stopped || e.running || e.stack.empty()) continue;
        if (e.hasHost && !ObjectRegistry::Lookup(e.host)) {
            e.stopped = true;
            continue;
        }
        if (Ready(e.stack.back().promise().wait, true)) Step(e);
    }
    --s.iterating;
    Sweep();
}

// IsRunning turns false at once. A routine that stops itself still runs on to its next suspension
// before Step leaves it.
void Routines::Stop(RoutineId id) {
    for (auto& e : S().entries)
        if (e->id == id) e->stopped = true;
    Sweep();
}

void Routines::StopAll(const Object* host) {
    // A null host stops nothing, not even the routines started without a host.
    if (!host) return;
    ObjectId hid = host->GetInstanceID();
    for (auto& e : S().entries)
        if (e->hasHost && e->host == hid) e->stopped = true;
    Sweep();
}

bool Routines::IsRunning(RoutineId id) {
    for (auto& e : S().entries)
        if (e->id == id) return !e->stopped;
    // An id whose entry has been swept is simply not found and counts as not running.
    return false;
}

size_t Routines::RunningCount() {
    size_t n = 0;
    for (auto& e : S().entries)
        if (!e->stopped) ++n;
    return n;
}

void Routines::StopEverything() {
    for (auto& e : S().entries) e->stopped = true;
    Sweep();
}

}  // namespace engine

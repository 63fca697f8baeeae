/*
 * Turns a position in seconds into a loop index and an eased progress, which goes to `Apply`.
 * `Advance` feeds in frame time and uses up the delay, `GotoFromParent` feeds in a sequence's
 * time, and both end in `GotoPosition`, which runs the callbacks and decides completion. A
 * sequence is itself a tween: its `Apply` turns progress back into time and positions its
 * children, which follow that time and not their own playing flag.
 */
#include "engine/motion/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {
// Frame times summed over a tween's life drift by a few ulps; within this the
// tween counts as being on a boundary (so a fixed-step run ends on its last frame).
double Slack(double duration) { return 1e-6 * std::max(1.0, duration); }
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Zero is raised to one run, and a negative count means endless.
    loops_ = loops < 0 ? kEndless : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return shared_from_this();
}
TweenPtr Tween::SetTimeScale(float scale) {
    // Zero freezes the tween; the clamp keeps `Advance` from running time backwards.
    timeScale_ = std::max(0.0f, scale);
    return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}
TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const Object* target) {
    // Holding the id instead of the pointer lets a failed lookup reveal a destroyed target. Null
    // unbinds the tween.
    targetId_ = target ? target->GetInstanceID() : ObjectId{};
    return shared_from_this();
}
TweenPtr Tween::OnStart(Callback fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}

const Object* Tween::target() const { return ObjectRegistry::Lookup(targetId_); }

bool Tween::TargetAlive() const { return !targetId_ || ObjectRegistry::Lookup(targetId_) != nullptr; }

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(duration_);
    if (loops_ == kEndless) return std::numeric_limits<float>::infinity();
    return static_cast<float>(duration_ * loops_);
}

bool Tween::Guarded(const Callback& fn) {
    // Run a copy: the callback may give the tween a new one while it runs.
    if (fn) {
        Callback copy = fn;
        copy();
    }
    return !killed_;
}

void Tween::Advance(double seconds) {
    if (killed_ || !playing_) return;
    if (!TargetAlive()) {
        killed_ = true;  // its object is gone: stop without a word
        return;
    }
    double dt = seconds * timeScale_;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_ - Slack(delay_)) return;
        // Time beyond the delay is carried into the motion: a 0.2 s delay stepped twice by 0.15
        // leaves 0.1 s. It can be slightly negative when the slack ends the delay early;
        // `GotoPosition` clamps negative positions to zero.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    GotoPosition(position_ + dt);
}

void Tween::GotoFromParent(double local) {
    if (killed_) return;
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    if (local < delay_) {
        if (!started_) return;  // not reached yet
        // A started child pulled back into its delay is held at its start values, so a sequence
        // running backwards restores them.
        local = delay_;
    }
    delayElapsed_ = delay_;
    GotoPosition(local - delay_);
}

void Tween::GotoPosition(double p) {
    if (killed_) return;
    // A callback may kill or restart the tween; either way this step is over.
    const uint64_t resets = resets_;
    auto call = [&](const Callback& fn) { return Guarded(fn) && resets == resets_; };
    if (!started_) {
        // Replays do not clear this flag, so start values are captured only once.
        started_ = true;
        Startup();
        if (!call(onStart_)) return;
    }
    p = std::max(0.0, p);
    const double d = duration_;
    const bool endless = loops_ == kEndless;
    const double total = endless ? std::numeric_limits<double>::infinity() : d * loops_;
    // A finite tween of no length is done on its first step.
    bool done = !endless && (d <= 0 || p >= total - Slack(total));
    int loopIndex = 0;
    double t = 1;
    if (done) {
        p = total;
        loopIndex = loops_ - 1;
    } else if (d <= 0) {
        loopIndex = 0;  // an endless tween of no length sits on its end
    } else {
        // With d = 0.5 and p = 1.1, n is 2 and local 0.1, so t = 0.2 in the third loop. With p =
        // 0.9999996 the slack lifts n to 2 and local falls just below zero, which the next step
        // turns into t = 0.
        double n = std::floor((p + Slack(d)) / d);
        loopIndex = static_cast<int>(n);
        double local = p - n * d;
        t = local < Slack(d) ? 0.0 : std::min(1.0, local / d);  // just past a boundary is on it
    }

    // Loops passed since the last update: finish each, then start the next.
    while (loopIndex > lastLoopIndex_) {
        bool backward = loopType_ == LoopType::Yoyo && (lastLoopIndex_ % 2 == 1);
        Apply(backward ? 0.0f : 1.0f, lastLoopIndex_);
        ++lastLoopIndex_;
        completedLoops_ = lastLoopIndex_;
        if (!call(onStepComplete_)) return;
        // A yoyo skips this because its next loop starts where this one ended; a sequence then
        // sees its time fall and runs its children backwards.
        if (loopType_ == LoopType::Restart) OnLoopRestart();
        if (killed_) return;
    }
    if (loopIndex < lastLoopIndex_) lastLoopIndex_ = loopIndex;  // a jump backwards (Goto)
    completedLoops_ = done ? loops_ : loopIndex;

    bool backward = loopType_ == LoopType::Yoyo && (loopIndex % 2 == 1);
    // Mirrored before easing, so a backward loop retraces the forward curve. A yoyo of two loops
    // finishes in loop 1 with t = 1, giving progress 0: back at the start.
    float progress = static_cast<float>(backward ? 1 - t : t);
    Apply(Easing::Evaluate(ease_, progress), loopIndex);
    position_ = p;
    if (!call(onUpdate_)) return;

    bool wasComplete = complete_;
    complete_ = done;
    // Only the step that enters the end reports it. The loop above has already reported the
    // earlier loops, so the last one's step callback is due here.
    if (done && !wasComplete) {
        // A child keeps its flag and is not auto-killed, since its sequence may move it back or
        // replay it.
        if (parent_ == nullptr) playing_ = false;
        if (!call(onStepComplete_)) return;
        if (!call(onComplete_)) return;
        if (autoKill_ && parent_ == nullptr && !playing_) killed_ = true;
    }
}

void Tween::ResetForReplay() {
    // A `GotoPosition` step still running sees the changed count after its callback and returns.
    ++resets_;
    position_ = 0;
    delayElapsed_ = 0;
    completedLoops_ = 0;
    lastLoopIndex_ = 0;
    complete_ = false;
}

void Tween::Play() {
    if (killed_) return;
    if (complete_) {
        Restart();
        return;
    }
    playing_ = true;
}

void Tween::Pause() { playing_ = false; }

void Tween::TogglePause() {
    if (playing_)
        Pause();
    else
        Play();
}

void Tween::Restart(bool includeDelay) {
    if (killed_) return;
    // Must precede the reset: a sequence past 0 still knows its last time here, so it takes its
    // children backwards to their start.
    if (started_) Apply(Easing::Evaluate(ease_, 0), 0);
    ResetForReplay();
    OnLoopRestart();
    if (!includeDelay) delayElapsed_ = delay_;
    playing_ = true;
}

void Tween::Rewind() {
    if (killed_) return;
    if (started_) GotoPosition(0);
    ResetForReplay();
    OnLoopRestart();
    playing_ = false;
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    delayElapsed_ = delay_;
    if (loops_ != kEndless) {
        GotoPosition(static_cast<double>(duration_) * loops_);
        return;
    }
    // An endless tween ends where its current loop ends.
    if (!started_) {
        started_ = true;
        Startup();
    }
    bool backward = loopType_ == LoopType::Yoyo && (lastLoopIndex_ % 2 == 1);
    Apply(backward ? 0.0f : 1.0f, lastLoopIndex_);
    complete_ = true;
    playing_ = false;
    if (!Guarded(onComplete_)) return;
    if (autoKill_ && parent_ == nullptr && complete_ && !playing_) killed_ = true;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // `Complete` ignores a killed tween, so it has to run before the flag is set.
    if (complete) Complete();
    killed_ = true;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (killed_) return;
    delayElapsed_ = delay_;
    GotoPosition(seconds);
    // A jump that lands on the end leaves the tween stopped even with `andPlay`.
    if (!killed_) playing_ = andPlay && !complete_;
}

// ---------------------------------------------------------------- Sequence

Sequence::Sequence() : Tween(0) { SetEaseRaw(Ease::Linear); }

// A `TweenPtr` held elsewhere can outlive the sequence; the killed flag makes that tween inert.
Sequence::~Sequence() {
    // The children live only inside their sequence.
    for (Child& c : children_) c.tween->killed_ = true;
}

SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

void Sequence::Grow(double end) {
    end_ = std::max(end_, end);
    SetDurationInternal(end_);
}

void Sequence::Place(TweenPtr tween, double at) {
    if (!tween || tween->killed_) return;
    if (tween.get() == this || tween->parent_) {
        Log::Warning("tween: a tween can sit in one sequence only");
        return;
    }
    if (tween->loops_ == kEndless) {
        Log::Warning("tween: an endless tween inside a sequence plays one loop");
        tween->loops_ = 1;
    }
    tween->parent_ = this;
    // A 0.2 s delay and two loops of 0.5 s take 1.2 s; placed at 1.0, they push the end to at
    // least 2.2.
    double span = tween->delay_ + static_cast<double>(tween->duration_) * tween->loops_;
    auto it = std::upper_bound(children_.begin(), children_.end(), at,
                               [](double a, const Child& c) { return a < c.start; });
    children_.insert(it, Child{std::move(tween), at});
    // `Insert` moves this too, so a following `Join` starts together with the inserted tween.
    lastStart_ = at;
    Grow(at + span);
}

SequencePtr Sequence::Append(TweenPtr tween) {
    Place(std::move(tween), end_);
    return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    Place(std::move(tween), lastStart_);
    return Self();
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
    Place(std::move(tween), std::max(0.0f, at));
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    // A `Join` after an interval starts where the interval began, not where it ends.
    lastStart_ = end_;
    Grow(end_ + std::max(0.0f, seconds));
    return Self();
}

SequencePtr Sequence::AppendCallback(Callback fn) { return InsertCallbackAt(end_, std::move(fn)); }

SequencePtr Sequence::InsertCallback(float at, Callback fn) {
    return InsertCallbackAt(std::max(0.0f, at), std::move(fn));
}

SequencePtr Sequence::InsertCallbackAt(double at, Callback fn) {
    // Cues at the same time stay in the order they were added.
    auto it =
        std::upper_bound(cues_.begin(), cues_.end(), at, [](double a, const Cue& c) { return a < c.at; });
    cues_.insert(it, Cue{at, std::move(fn)});
    Grow(at);
    return Self();
}

// An ease set on the sequence bends the timing of its children and cues; the constructor picks
// linear in place of the default curve to keep it even.
void Sequence::Apply(float eased, int /*loopIndex*/) { ApplyAt(static_cast<double>(eased) * end_); }

void Sequence::ApplyAt(double s) {
    const bool forward = s >= lastApplied_;
    if (forward) {
        for (size_t i = 0; i < children_.size(); ++i) {
            Tween& c = *children_[i].tween;
            double local = s - children_[i].start;
            if (!c.started_ && local < 0) continue;
            double span = c.delay_ + static_cast<double>(c.duration_) * c.loops_;
            // Finished children are left alone, so they do not overwrite what a later child does
            // to the same value.
            if (c.complete_ && local >= span) continue;
            c.GotoFromParent(local);
            if (!IsActive()) return;
        }
        double slack = 1e-6 * std::max(1.0, end_);
        for (size_t i = 0; i < cues_.size(); ++i) {
            double at = cues_[i].at;
            if (at > lastApplied_ && at <= s + slack) {
                if (cues_[i].fn) cues_[i].fn();
                if (!IsActive()) return;
            }
        }
    } else {
        // The latest child goes back first, so where several change one value the earliest has the
        // last word. Cues do not run in this direction.
        for (size_t i = children_.size(); i-- > 0;) {
            Tween& c = *children_[i].tween;
            if (!c.started_) continue;
            c.GotoFromParent(std::max(0.0, s - children_[i].start));
            if (!IsActive()) return;
        }
    }
    lastApplied_ = s;
}

void Sequence::OnLoopRestart() {
    for (Child& c : children_) c.tween->ResetForReplay();
    // Being below 0, this makes a restarted loop count as forward and lets a cue at 0 run.
    // Otherwise a 2 s sequence entering its next loop at 0.1 would seem to go back from 2.
    lastApplied_ = -1;
}

}  // namespace engine

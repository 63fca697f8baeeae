#pragma once
// A tween: something that changes over time with an easing curve, a delay,
// loops and callbacks. Made by the `Tweens` factory and advanced by the motion
// system after the frame's routines; configured by chaining:
//
//   Tweens::Move(obj, {0, 3, 0}, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.2f)->OnComplete([] { ... });
//
// A tween bound to an object (every object tween is) stops quietly once that
// object is destroyed. Holding a TweenPtr keeps the record, not the motion:
// a killed tween does nothing more.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/motion/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop starts again from the beginning
    Yoyo,     // every other loop runs backwards
};

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    static constexpr int kEndless = -1;

    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- configuration (each returns the tween for chaining)
    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // `loops` runs in all (1 plays once); kEndless never completes.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, independent of Time::timeScale.
    TweenPtr SetUnscaled(bool unscaled = true);
    TweenPtr SetTimeScale(float scale);
    // Off: the finished tween stays (paused at its end) so it can be restarted or rewound.
    TweenPtr SetAutoKill(bool autoKill);
    // The end value is taken as an offset from the start value.
    TweenPtr SetRelative(bool relative = true);
    // Binds the tween to an object: it dies with it, and Tweens::Kill(target) finds it.
    TweenPtr SetTarget(const Object* target);
    TweenPtr OnStart(Callback fn);
    TweenPtr OnUpdate(Callback fn);
    TweenPtr OnStepComplete(Callback fn);  // end of every loop
    TweenPtr OnComplete(Callback fn);      // end of the last loop

    // ---- control
    void Play();
    void Pause();
    void TogglePause();
    // From the beginning (after the delay again unless told otherwise), playing.
    void Restart(bool includeDelay = true);
    // Back to the start values and paused.
    void Rewind();
    // Straight to the end, with the completion callback (endless tweens end their current loop).
    void Complete();
    // Stops for good. The completion callback runs only when `complete` asks for it.
    void Kill(bool complete = false);
    // Jumps to a time (seconds after the delay) and applies it.
    void Goto(float seconds, bool andPlay = false);

    // ---- state
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_; }
    bool IsComplete() const { return complete_; }
    bool IsUnscaled() const { return unscaled_; }
    float timeScale() const { return timeScale_; }
    Ease ease() const { return ease_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    // One loop, or all loops (infinite for endless ones).
    float Duration(bool includeLoops = true) const;
    // Seconds run since the delay ended, over all loops.
    float Elapsed() const { return static_cast<float>(position_); }
    int CompletedLoops() const { return completedLoops_; }
    const Object* target() const;
    bool HasTarget() const { return static_cast<bool>(targetId_); }
    ObjectId targetId() const { return targetId_; }
    bool InSequence() const { return parent_ != nullptr; }

    // ---- engine: advancing (the motion system, or the sequence that holds it)
    void Advance(double seconds);

protected:
    friend class Sequence;
    // Called once, when the tween first runs after its delay: capture start values here.
    virtual void Startup() {}
    // Applies the eased progress (0..1, beyond for back and elastic) of loop `loopIndex`.
    virtual void Apply(float eased, int loopIndex) = 0;
    // A sequence resets its children when one of its restart loops begins.
    virtual void OnLoopRestart() {}
    bool TargetAlive() const;
    void SetDurationInternal(double seconds) { duration_ = seconds; }
    void SetEaseRaw(Ease ease) { ease_ = ease; }
    bool relative_ = false;

private:
    void GotoPosition(double position);
    // Position in a sequence: seconds since the tween's slot began there (its delay included).
    void GotoFromParent(double local);
    void ResetForReplay();
    bool Guarded(const Callback& fn);

    double duration_;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    float timeScale_ = 1;
    bool autoKill_ = true;
    ObjectId targetId_{};
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_;

    double delayElapsed_ = 0;
    double position_ = 0;
    int completedLoops_ = 0;
    int lastLoopIndex_ = 0;
    bool started_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    uint64_t resets_ = 0;  // counts restarts, so a step can tell that a callback restarted it
    Sequence* parent_ = nullptr;
};

// Tweens and callbacks laid out on one time line and run as one tween.
class Sequence final : public Tween {
public:
    Sequence();
    ~Sequence() override;
    // After everything so far.
    SequencePtr Append(TweenPtr tween);
    // At the start of the last appended (or joined) tween.
    SequencePtr Join(TweenPtr tween);
    // At a time from the sequence's start.
    SequencePtr Insert(float at, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(Callback fn);
    SequencePtr InsertCallback(float at, Callback fn);
    int childCount() const { return static_cast<int>(children_.size()); }

protected:
    void Apply(float eased, int loopIndex) override;
    void OnLoopRestart() override;

private:
    struct Child {
        TweenPtr tween;
        double start;
    };
    struct Cue {
        double at;
        Callback fn;
    };
    SequencePtr Self();
    SequencePtr InsertCallbackAt(double at, Callback fn);
    void Place(TweenPtr tween, double at);
    void Grow(double end);
    void ApplyAt(double s);

    std::vector<Child> children_;
    std::vector<Cue> cues_;
    double end_ = 0;
    double lastStart_ = 0;
    double lastApplied_ = -1;
};

}  // namespace engine

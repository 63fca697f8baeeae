#pragma once
// Runs every tween, animator and skeleton once per frame, after the routines
// (SystemOrder::Motion): the animated components first, then the tweens, so a
// tween can override what a clip set. Installed on first use.
#include <cstddef>
#include <vector>

#include "engine/Engine.h"
#include "engine/motion/Tween.h"

namespace engine {

class Component;

// A component the motion system advances each frame (animators, skeletons).
class MotionDriven {
public:
    virtual ~MotionDriven() = default;
    virtual void AdvanceMotion(float deltaTime, float unscaledDeltaTime) = 0;
};

class MotionSystem final : public EngineSystem {
public:
    // The running system, installed now if there is none.
    static MotionSystem& Get();
    // The running system or null (never installs).
    static MotionSystem* Find();

    const char* Name() const override { return "Motion"; }
    void AfterRoutines() override;
    void Shutdown() override;

    // Tweens start advancing with the next motion step (this frame's, when made before it).
    void Add(TweenPtr tween);
    // Every free-standing tween bound to `target`; returns how many were killed.
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    int SetPaused(const Object* target, bool paused);
    bool IsTweening(const Object* target) const;
    // Live, free-standing tweens (those inside sequences count with their sequence).
    size_t TweenCount() const;

    void Register(Component* component, MotionDriven* driven);
    void Unregister(Component* component);
    size_t DrivenCount() const;

    // One motion step by hand (tools and logic tests that run no frames).
    void Step(float deltaTime, float unscaledDeltaTime);

private:
    struct Driven {
        ObjectId id;
        MotionDriven* driven;
    };
    void Sweep();
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> incoming_;
    std::vector<Driven> driven_;
    bool stepping_ = false;
};

}  // namespace engine

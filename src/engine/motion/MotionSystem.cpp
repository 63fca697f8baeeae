/*
 * Holds the tweens and the driven components and moves them on by one step at a time. New tweens
 * gather in incoming_ and join tweens_ halfway through Step, after the components have run. Step
 * walks tweens_ by index, so while stepping_ is set the kill calls leave dead tweens in place, and
 * Sweep removes them at the end of the step.
 */
#include "engine/motion/MotionSystem.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Time.h"

namespace engine {

MotionSystem& MotionSystem::Get() {
    if (MotionSystem* s = Find()) return *s;
    return *static_cast<MotionSystem*>(
        Engine::AddSystem(std::make_unique<MotionSystem>(), SystemOrder::Motion));
}

MotionSystem* MotionSystem::Find() { return Engine::FindSystem<MotionSystem>(); }

void MotionSystem::AfterRoutines() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

void MotionSystem::Shutdown() {
    // Tweens are shared, so clearing the lists alone would leave one that is still held elsewhere
    // unkilled.
    for (auto& t : tweens_) t->Kill();
    for (auto& t : incoming_) t->Kill();
    tweens_.clear();
    incoming_.clear();
    driven_.clear();
}

void MotionSystem::Add(TweenPtr tween) {
    if (tween) incoming_.push_back(std::move(tween));
}

void MotionSystem::Step(float dt, float unscaledDt) {
    stepping_ = true;
    // Components may enable or disable others while they run: walk a copy.
    std::vector<Driven> driven = driven_;
    for (const Driven& d : driven) {
        // The component may have been destroyed or disabled since the copy was made. Looking up
        // its id tells so before the raw `driven` pointer is used.
        auto* c = static_cast<Component*>(ObjectRegistry::Lookup(d.id));
        if (!c || !c->isActiveAndEnabled()) continue;
        d.driven->AdvanceMotion(dt, unscaledDt);
    }

    // Merged after the components ran, so a tween that one of them has just made already advances
    // in this step.
    for (auto& t : incoming_) tweens_.push_back(std::move(t));
    incoming_.clear();
    // Tweens made by callbacks during this step wait in `incoming_` for the next one.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];  // a callback may kill anything, this one included
        if (!t->IsActive() || t->InSequence()) continue;
        t->Advance(t->IsUnscaled() ? unscaledDt : dt);
    }
    stepping_ = false;
    Sweep();
}

void MotionSystem::Sweep() {
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
    std::erase_if(incoming_, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
}

int MotionSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    ObjectId id = target->GetInstanceID();
    int n = 0;
    auto killIn = [&](std::vector<TweenPtr>& list) {
        // Completion callbacks may add tweens: walk a copy.
        std::vector<TweenPtr> copy = list;
        for (auto& t : copy)
            if (t->IsActive() && !t->InSequence() && t->targetId() == id) {
                t->Kill(complete);
                ++n;
            }
    };
    killIn(tweens_);
    // Done second, so a tween for the same target that a completion callback added during the
    // first pass is killed and counted as well.
    killIn(incoming_);
    if (!stepping_) Sweep();
    return n;
}

int MotionSystem::KillAll(bool complete) {
    int n = 0;
    for (auto* list : {&tweens_, &incoming_}) {
        std::vector<TweenPtr> copy = *list;
        for (auto& t : copy)
            if (t->IsActive() && !t->InSequence()) {
                t->Kill(complete);
                ++n;
            }
    }
    if (!stepping_) Sweep();
    return n;
}

int MotionSystem::SetPaused(const Object* target, bool paused) {
    if (!target) return 0;
    ObjectId id = target->GetInstanceID();
    int n = 0;
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list)
            if (t->IsActive() && !t->InSequence() && t->targetId() == id) {
                if (paused)
                    t->Pause();
                else
                    t->Play();
                ++n;
            }
    return n;
}

bool MotionSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    ObjectId id = target->GetInstanceID();
    // An active tween that is not playing counts in TweenCount but not here.
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list)
            if (t->IsActive() && !t->InSequence() && t->targetId() == id && t->IsPlaying()) return true;
    return false;
}

size_t MotionSystem::TweenCount() const {
    size_t n = 0;
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list)
            if (t->IsActive() && !t->InSequence()) ++n;
    return n;
}

void MotionSystem::Register(Component* component, MotionDriven* driven) {
    if (!component || !driven) return;
    ObjectId id = component->GetInstanceID();
    // A second registration of the same component is ignored; otherwise it would advance twice in
    // a step.
    for (const Driven& d : driven_)
        if (d.id == id) return;
    driven_.push_back(Driven{id, driven});
}

void MotionSystem::Unregister(Component* component) {
    if (!component) return;
    ObjectId id = component->GetInstanceID();
    std::erase_if(driven_, [id](const Driven& d) { return d.id == id; });
}

size_t MotionSystem::DrivenCount() const { return driven_.size(); }

}  // namespace engine

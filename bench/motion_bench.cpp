// One motion step of a battle's worth of movement: 2000 eased tweens, and 60
// skeleton figures of 7 slots walking, without drawing.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/motion/MotionSystem.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/Tweens.h"

using namespace engine;

namespace {

void StartEngine() { benchsupport::StartHeadless(); }

void BM_TweenStep(benchmark::State& state) {
    StartEngine();
    // Targets form a grid 50 wide and 40 high: i = 1234 moves to (34, 24). The endless yoyo
    // matters because a 2 s tween would otherwise end after 120 steps of 1/60 s, leaving later
    // iterations less to do.
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = GameObject::Create("t");
        Tweens::Move(o, {static_cast<float>(i % 50), static_cast<float>(i / 50), 0}, 2)
            ->SetEase(Ease::InOutCubic)
            ->SetLoops(Tween::kEndless, LoopType::Yoyo);
    }
    MotionSystem& motion = MotionSystem::Get();
    // Stepping the motion system directly, not through a whole engine frame, keeps other per-frame
    // work out of the timing.
    for (auto _ : state) motion.Step(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(motion.TweenCount());
    Engine::Shutdown();
}
BENCHMARK(BM_TweenStep);

void BM_SkeletonStep(benchmark::State& state) {
    StartEngine();
    auto data = std::make_shared<ArmatureData>("walker");
    const char* slots[] = {"leg_l", "leg_r", "arm_l", "torso", "arm_r", "head", "hat"};
    SkeletonAnimation walk("walk", 0.7f);
    for (const char* s : slots) {
        data->AddSlot({s, std::string("bench_") + s});
        // The first and last keys match, so the pose ends where it began; 0.7 s is 42 steps, with
        // the middle key at step 21.
        walk.Slot(s, {{0, {}, 20}, {0.35f, {0, 0.05f}, -20}, {0.7f, {}, 20}});
    }
    walk.Event(0.35f, "step");
    data->AddAnimation(walk);
    // Nothing below starts an animation by name, so this is set before the figures are created.
    data->defaultAnimation = "walk";
    for (int i = 0; i < 60; ++i) Skeleton::Create(data);
    MotionSystem& motion = MotionSystem::Get();
    for (auto _ : state) motion.Step(1.0f / 60, 1.0f / 60);
    state.counters["figures"] = 60;
    Engine::Shutdown();
}
BENCHMARK(BM_SkeletonStep);

}  // namespace

/*
 * Starts the engine in the constructor and shuts it down in the destructor; the temporary folder
 * is a member, so it outlives both calls.
 */
#include "support/HeadlessEngine.h"

#include "engine/Log.h"

namespace testsupport {

engine::EngineOptions HeadlessEngine::Options(const std::string& dir, int width, int height, uint64_t seed) {
    engine::EngineOptions o;
    o.headless = true;
    o.dt = 1.0 / 60.0;
    o.width = width;
    o.height = height;
    o.persistentDir = dir;
    o.seed = seed;
    return o;
}

HeadlessEngine::HeadlessEngine(int width, int height, uint64_t seed) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    bool ok = engine::Engine::Init(Options(dir_.str(), width, height, seed));
    // Only records the failure: a constructor cannot use ASSERT_TRUE, which returns.
    EXPECT_TRUE(ok) << "headless engine did not start";
}

HeadlessEngine::~HeadlessEngine() { engine::Engine::Shutdown(); }

}  // namespace testsupport

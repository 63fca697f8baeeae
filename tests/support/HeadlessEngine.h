#pragma once
// A headless engine for one test: dummy drivers, a fixed 1/60 s step, a
// temporary persistent folder, a seeded random stream. Shut down at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "support/TempDir.h"

namespace testsupport {

class HeadlessEngine {
public:
    explicit HeadlessEngine(int width = 640, int height = 360, uint64_t seed = 1234);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;
    void Frames(int n) { engine::Engine::RunFrames(n); }
    const TempDir& dir() const { return dir_; }
    static engine::EngineOptions Options(const std::string& persistentDir, int width, int height,
                                         uint64_t seed);

private:
    TempDir dir_;
};

// Test fixture that gives each test its own headless engine.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<HeadlessEngine>(); }
    void TearDown() override { engine_.reset(); }
    void Frames(int n) { engine_->Frames(n); }
    std::unique_ptr<HeadlessEngine> engine_;
};

}  // namespace testsupport

/*
 * Keeps gestures in the order they arrive, so a test can compare the whole sequence or pick out
 * one kind. The fixture starts the engine, registers a fresh recorder for each test, and lets it
 * go again before the engine shuts down.
 */
#pragma once
// Records every gesture the recognizer reports, for the gesture and input-script tests.
#include <memory>
#include <vector>

#include "engine/input/GestureRecognizer.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

struct GestureRecorder : engine::GestureListener {
    std::vector<engine::Gesture> seen;
    int backs = 0;
    void OnTap(const engine::Gesture& g) override { seen.push_back(g); }
    void OnDoubleTap(const engine::Gesture& g) override { seen.push_back(g); }
    void OnLongPress(const engine::Gesture& g) override { seen.push_back(g); }
    void OnDrag(const engine::Gesture& g) override { seen.push_back(g); }
    void OnSwipe(const engine::Gesture& g) override { seen.push_back(g); }
    void OnPinch(const engine::Gesture& g) override { seen.push_back(g); }
    void OnRightClick(const engine::Gesture& g) override { seen.push_back(g); }
    // Back carries no Gesture, so it is counted apart and does not show up in seen.
    void OnBack() override { ++backs; }
    std::vector<engine::GestureKind> Kinds() const {
        std::vector<engine::GestureKind> k;
        for (auto& g : seen) k.push_back(g.kind);
        return k;
    }
    // The pointers lead into seen: a further gesture may move the vector's storage and clear()
    // empties it, so call this again after running frames or clearing.
    std::vector<const engine::Gesture*> Of(engine::GestureKind kind) const {
        std::vector<const engine::Gesture*> out;
        for (auto& g : seen)
            if (g.kind == kind) out.push_back(&g);
        return out;
    }
    int Count(engine::GestureKind kind) const { return static_cast<int>(Of(kind).size()); }
};

// A headless engine with a recorder listening to the gesture recognizer.
class GestureEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rec = std::make_unique<GestureRecorder>();
        engine::GestureRecognizer::Get().AddListener(rec.get());
    }
    void TearDown() override {
        // Goes before the engine is torn down, since a listener takes itself off the recognizer
        // when it is destroyed.
        rec.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<GestureRecorder> rec;
};

}  // namespace testsupport

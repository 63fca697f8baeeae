#pragma once
// The tutorial panel's component ("UI_Guide"). Only what the panel manager,
// the gain tips, the input hub and the buildings read is here until the
// tutorial itself is built: whether a guide runs, its progress, the building
// the current step is about and whether it waits for a construction to end,
// and the calls made into it (log lines).
#include <cstdint>
#include <optional>
#include <string>

#include "core/PlayerDataHooks.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/input/Gesture.h"
#include "mainscreen/GuideProgress.h"

class Structure;

class UI_Guide : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Guide"; }
    // The tutorial panel while it exists; null otherwise.
    static UI_Guide* Instance() {
        UI_Guide* g = instance_.Get();
        return g && !g->IsDestroying() ? g : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
        // The records ask whether a guide runs.
        PlayerDataHooks::screen.guideRunning = [] {
            UI_Guide* guide = Instance();
            return guide && guide->isGuide;
        };
    }

    bool isGuide = false;                        // a guide is running
    std::optional<GuideProgress> guideProgress;  // none before a guide has started
    // The building the current step is about, the only one it lets taps reach; or none.
    engine::Handle<Structure> curStructure;
    // The current step waits for a building to complete: construction countdowns hold still.
    bool waitStructureComplate = false;

    // A panel was opened: a step waiting for it goes on.
    void RefreshOpenUIState(const std::string& uiname) {
        engine::Log::Info("tutorial: panel " + uiname + " opened (the tutorial steps are not built yet)");
    }

    // Starts the guide with that id from its first step.
    void StartGuide(int32_t guideIndex) {
        engine::Log::Info("tutorial: guide " + std::to_string(guideIndex) +
                          " asked to start (the tutorial steps are not built yet)");
    }
    // Resumes the tutorial from guideProgress.
    void RestartGuide() {
        engine::Log::Info("tutorial: asked to resume (the tutorial steps are not built yet)");
    }
    // Goes on to the running guide's next step.
    void runNextStep() {
        engine::Log::Info("tutorial: next step asked (the tutorial steps are not built yet)");
    }
    // Every tap and drag while a guide runs; the steps decide what reaches the map.
    void OnTap(const engine::Gesture&) {
        engine::Log::Info("tutorial: a tap, dropped (the tutorial steps are not built yet)");
    }
    void OnDrag(const engine::Gesture& g) {
        if (g.phase == engine::GesturePhase::Started)
            engine::Log::Info("tutorial: a drag, dropped (the tutorial steps are not built yet)");
    }

private:
    static inline engine::Handle<UI_Guide> instance_;
};

#pragma once
// The one-second countdown of a technology research. Each second it lowers
// the research's remaining seconds and runs the running actions; at the end
// the research's technology moves to its next level, the quests hear of it,
// ChangeStructureState [11, 1] is broadcast and the end actions run once.
//
//   auto* timer = obj->AddComponent<MyTimer>();      // the object moves under "TimerParent"
//   timer->StartTechnologyTimer(tech.upgradeSeconds, &tech);
//   timer->RegisterEndAction(this, &UI_build_TechCenter::RefreshUI);
//
// Stopping the component's routines ends the countdown without its end step.
// The research record must outlive the countdown (the technology centre keeps
// its records in its building's saved record).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Delegate.h"
#include "engine/Component.h"
#include "engine/Routine.h"

struct TechnologyInstance;

class MyTimer : public engine::Component {
public:
    const char* TypeName() const override { return "MyTimer"; }
    // The object under which every timer object is placed.
    std::string parentname = "TimerParent";

    void OnEnable() override;
    void StartTechnologyTimer(float time, TechnologyInstance* techIns);
    // The research of technology `techInsId` of the building `centreInsId`, found again by
    // those ids on every tick: a research whose building is gone (a game forgotten) ends
    // the countdown quietly.
    void StartTechnologyTimer(float time, int32_t centreInsId, int32_t techInsId);
    // A countdown is running now.
    bool IsCounting() const;
    // Adds an action unless it is already there.
    void RegisterRunningAction(const Delegate<>& action);
    void RegisterEndAction(const Delegate<>& action);
    template <class Owner>
    void RegisterRunningAction(Owner* owner, void (Owner::*method)()) {
        RegisterRunningAction(Delegate<>::Member(owner, method));
    }
    template <class Owner>
    void RegisterEndAction(Owner* owner, void (Owner::*method)()) {
        RegisterEndAction(Delegate<>::Member(owner, method));
    }
    void ClearAllActions();

    TechnologyInstance* techInstance() const;
    size_t runningActionCount() const { return actions.size(); }
    size_t endActionCount() const { return endActions.size(); }

private:
    engine::Routine Countdown(float time);
    void UpdateTechTime();
    void UpgradeEnd();
    // Calls every action of a copy of the list (an action may change the lists) and drops empty ones.
    static void Run(std::vector<Delegate<>>& list);

    TechnologyInstance* curTechIns = nullptr;
    int32_t centreInsId_ = -1, techInsId_ = -1;  // set when the research is found by ids
    engine::RoutineId countdown_;
    std::vector<Delegate<>> actions;
    std::vector<Delegate<>> endActions;
};

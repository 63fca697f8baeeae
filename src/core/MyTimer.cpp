/*
 * Counts a research down second by second and raises the technology's level at the end. A start
 * stores either a pointer or a pair of ids, and techInstance turns that into the technology at
 * each use. Countdown drives the rest: each tick lowers the remaining seconds before the running
 * actions are called, and the end applies the new level before the end actions.
 */
#include "core/MyTimer.h"

#include <algorithm>

#include "city/StructureData.h"
#include "city/TechnologyInstance.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "data/GameConfig.h"
#include "data/TechnologyTemplate.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "mainscreen/QuestionManager.h"

using engine::GameObject;

void MyTimer::OnEnable() {
    GameObject* parent = engine::SceneManager::FindObject(parentname, true);
    if (!parent) parent = GameObject::Create(parentname);
    // The first comparison keeps the object from becoming its own parent.
    if (parent != gameObject() && gameObject()->parent() != parent) gameObject()->SetParent(parent, false);
}

void MyTimer::StartTechnologyTimer(float time, TechnologyInstance* techIns) {
    curTechIns = techIns;
    // A centre id of -1 makes techInstance use the pointer.
    centreInsId_ = techInsId_ = -1;
    countdown_ = engine::Routines::Start(this, Countdown(time));
}

void MyTimer::StartTechnologyTimer(float time, int32_t centreInsId, int32_t techInsId) {
    curTechIns = nullptr;
    centreInsId_ = centreInsId;
    techInsId_ = techInsId;
    countdown_ = engine::Routines::Start(this, Countdown(time));
}

bool MyTimer::IsCounting() const { return engine::Routines::IsRunning(countdown_); }

// With ids the technology is searched for on each call, so no pointer into techList is held
// between ticks.
TechnologyInstance* MyTimer::techInstance() const {
    if (centreInsId_ < 0) return curTechIns;
    StructureData* centre = GameDataManager::GetStructureDataByInsId(centreInsId_);
    if (!centre) return nullptr;
    for (TechnologyInstance& tech : centre->techList)
        if (tech.instanceId == techInsId_) return &tech;
    return nullptr;
}

engine::Routine MyTimer::Countdown(float time) {
    // A fraction costs a whole tick: 2.5 takes three. Zero or less finishes without waiting.
    while (time > 0) {
        co_await engine::WaitSeconds(1);
        if (centreInsId_ >= 0 && !techInstance()) co_return;  // the research is gone with its game
        time -= 1;
        UpdateTechTime();
        Run(actions);
    }
    UpgradeEnd();
    Run(endActions);
    ClearAllActions();
}

void MyTimer::Run(std::vector<Delegate<>>& list) {
    std::erase_if(list, [](const Delegate<>& d) { return !d; });
    // Actions may register or clear others while running, which would invalidate a loop over the
    // list itself; the copy is unaffected.
    std::vector<Delegate<>> snapshot = list;
    for (const auto& action : snapshot) action();
}

void MyTimer::RegisterRunningAction(const Delegate<>& action) {
    // Registering an equal delegate again has no effect, so it runs once per tick.
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

void MyTimer::RegisterEndAction(const Delegate<>& action) {
    if (std::find(endActions.begin(), endActions.end(), action) == endActions.end())
        endActions.push_back(action);
}

void MyTimer::ClearAllActions() {
    actions.clear();
    endActions.clear();
}

void MyTimer::UpdateTechTime() {
    if (TechnologyInstance* tech = techInstance()) tech->upgradeSeconds -= 1;
}

void MyTimer::UpgradeEnd() {
    TechnologyInstance* tech = techInstance();
    if (centreInsId_ >= 0 && !tech) return;
    if (TechnologyInstance* curTechIns = tech) {
        auto current = TechnologyTemplateManager::GetGameItemTemplate(curTechIns->templateId);
        // Starts out null, so a missing current template ends in the warning too.
        decltype(current) next{};
        if (current) next = TechnologyTemplateManager::GetGameItemTemplate(current->nexttechid);
        if (next) {
            curTechIns->templateId = next->id;
            curTechIns->level = next->level;
        } else {
            // A last level (or a template missing from the tables) has nothing to move to.
            engine::Log::Warning("MyTimer: technology " + std::to_string(curTechIns->templateId) +
                                 " has no next level; it stays where it is");
        }
    }
    // The level reached is kept at once.
    if (centreInsId_ >= 0) GameDataManager::SavePlayerData();
    // Quests and listeners are told last, when the new level is already in place.
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddTech(1);
    EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState,
                           {EnumValue(GameConfig::SMALLTYPES::TechnologyCenter), 1});
}

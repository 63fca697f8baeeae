/*
 * Runs researches on the saved techList of a centre's record, where upgradeSeconds above 0 marks a
 * running one. StartUpgradeTech fills in those seconds and starts a countdown, kept in the loaded
 * game's timer map under the technology's instance id. A research ends here either through
 * FinishResearch or through CheckOffline, and both stop the countdown, clear the seconds and go up
 * a level through RaiseLevel. While the building object exists, updateOwn restarts any countdown
 * that is missing and refreshes the animation from the same seconds.
 */
#include "city/TechCenter.h"

#include <algorithm>

#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/LoadedGame.h"
#include "core/MyTimer.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/TechnologyTemplate.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/motion/Skeleton.h"
#include "mainscreen/QuestionManager.h"
#include "panels/UI_build_TechCenter.h"

using engine::GameObject;
using engine::Log;

namespace {

// The template that follows `t`, or null at the last level (or when the data lack it).
const TechnologyTemplate* Next(const TechnologyTemplate* t) {
    // A nexttechid of -1 ends the chain. Null passes straight through, so the result of a failed
    // lookup can be handed in directly.
    return t && t->nexttechid != -1 ? TechnologyTemplateManager::GetGameItemTemplate(t->nexttechid) : nullptr;
}

// Moves the technology one level up; false when there is no next level.
bool RaiseLevel(TechnologyInstance& tech) {
    const TechnologyTemplate* next = Next(TechnologyTemplateManager::GetGameItemTemplate(tech.templateId));
    if (!next) {
        Log::Warning("technology " + std::to_string(tech.instanceId) + ": template " +
                     std::to_string(tech.templateId) + " has no next level; it stays where it is");
        return false;
    }
    // templateId and level must change together, while instanceId stays, because the record lookup
    // and the timer map both go by it.
    tech.templateId = next->id;
    tech.level = next->level;
    return true;
}

std::map<int32_t, engine::Handle<MyTimer>>& Timers() { return LoadedGame::Current().techTimers; }

// The map entry is kept, so a later StartUpgradeTech can use the stopped timer again.
void StopTimer(int32_t techInsId) {
    if (MyTimer* timer = TechCenter::GetMyTimerByTechInsId(techInsId)) {
        engine::Routines::StopAll(timer);
        timer->ClearAllActions();
    }
}

}  // namespace

std::vector<TechnologyInstance> TechCenter::InitTechnologyInstances() {
    std::vector<TechnologyInstance> list;
    for (int32_t buildId : StructureTemplateIds)
        for (int32_t id : GetTechnologyInstances(buildId))
            if (id != -1) list.push_back(TechnologyInstance::Make(id));
    return list;
}

// The pointer leads into techList itself: changes through it reach the record, and it must not be
// kept across adding or removing entries.
TechnologyInstance* TechCenter::GetTechnologyInstance(StructureData& centre, int32_t techId) {
    for (TechnologyInstance& tech : centre.techList)
        if (tech.instanceId == techId) return &tech;
    return nullptr;
}

TechCenter::Row TechCenter::GetTechnologyInstances(int32_t buildId) {
    Row row;
    // Filling with -1 first makes an empty slot and a missing template read alike to the callers.
    row.fill(-1);
    if (const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(buildId))
        for (size_t k = 0; k < row.size(); ++k)
            if (t->techs[k]) row[k] = t->techs[k]->id;
    return row;
}

std::vector<TechCenter::Row> TechCenter::GetTechListForView() {
    std::vector<Row> rows;
    for (int32_t buildId : StructureTemplateIds) rows.push_back(GetTechnologyInstances(buildId));
    return rows;
}

// A missing template still adds an entry, so index i here and in GetTechListForView means the same
// building.
std::vector<int32_t> TechCenter::GetTechTypes() {
    std::vector<int32_t> types;
    for (int32_t buildId : StructureTemplateIds) {
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(buildId);
        types.push_back(t ? t->buildingType : 0);
    }
    return types;
}

// Finds the building row that holds the technology and refuses if anything in that row is
// researching, the technology itself included. With a row {10020, 10030, -1, -1} and 40 seconds
// left on 10030, 10020 has to wait. An id found in no row is allowed.
bool TechCenter::CanUpgrade(StructureData& centre, int32_t techInsId) {
    const std::vector<Row> rows = GetTechListForView();
    const Row* found = nullptr;
    for (const Row& row : rows)
        if (std::find(row.begin(), row.end(), techInsId) != row.end()) found = &row;  // the last one
    if (!found) return true;
    for (int32_t id : *found) {
        if (id == -1) continue;
        const TechnologyInstance* tech = GetTechnologyInstance(centre, id);
        if (tech && tech->upgradeSeconds > 0) return false;
    }
    return true;
}

void TechCenter::StartUpgradeTech(StructureData& centre, int32_t techInsId) {
    TechnologyInstance* tech = GetTechnologyInstance(centre, techInsId);
    if (!tech) return;
    MyTimer* timer = GetMyTimerByTechInsId(techInsId);
    if (!timer) {
        GameObject* obj = GameObject::Create("techupgrade_" + std::to_string(techInsId));
        timer = obj->AddComponent<MyTimer>();
        Timers()[techInsId] = timer;
    }
    // Seconds already above 0 are kept, which is how a research resumes. A new one at level 0
    // takes the mergetime of its current template, a higher one that of the template after it.
    if (tech->upgradeSeconds == 0) {
        const TechnologyTemplate* current = TechnologyTemplateManager::GetGameItemTemplate(tech->templateId);
        const TechnologyTemplate* source = tech->level == 0 ? current : Next(current);
        tech->upgradeSeconds = source ? source->mergetime : 0;
    }
    // A reused timer may still be running; stopping it first keeps two countdowns from working on
    // the same research.
    engine::Routines::StopAll(timer);
    timer->StartTechnologyTimer(static_cast<float>(tech->upgradeSeconds), centre.instanceId, techInsId);
}

MyTimer* TechCenter::GetMyTimerByTechInsId(int32_t techInsId) {
    auto& timers = Timers();
    auto it = timers.find(techInsId);
    if (it == timers.end()) return nullptr;
    MyTimer* timer = it->second.Get();
    // A timer about to be destroyed counts as absent, so StartUpgradeTech creates a new one and
    // overwrites the map entry.
    return timer && !timer->IsDestroying() ? timer : nullptr;
}

int32_t TechCenter::GetTechValue(StructureData& centre, int32_t techInsId) {
    const TechnologyInstance* tech = GetTechnologyInstance(centre, techInsId);
    if (!tech || tech->level == 0) return 0;
    const TechnologyTemplate* t = TechnologyTemplateManager::GetGameItemTemplate(tech->templateId);
    if (!t) return 0;
    // The order of the list decides: amounts of 0, 5, 0 and 3 give 5.
    for (int32_t value :
         {t->addcoinsproduce, t->subcarrytime, t->addbuildingproducecount, t->addcarrycapacity})
        if (value > 0) return value;
    return 0;
}

bool TechCenter::FinishResearch(StructureData& centre, int32_t techInsId) {
    TechnologyInstance* tech = GetTechnologyInstance(centre, techInsId);
    if (!tech || tech->upgradeSeconds <= 0) return false;
    // Checked before anything is changed, so a refusal at the last level leaves countdown and
    // seconds as they were, and RaiseLevel below can't fail.
    if (!Next(TechnologyTemplateManager::GetGameItemTemplate(tech->templateId))) return false;
    StopTimer(techInsId);
    RaiseLevel(*tech);
    tech->upgradeSeconds = 0;
    // A bought end counts as a finished research; it raises no sign (the panel is open).
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddTech(1);
    return true;
}

int32_t TechCenter::SpeedUpCost(int32_t secondsLeft) {
    // Integer division drops the started minute: at 60 seconds per diamond, 150 seconds cost 2,
    // and 59 give 0, which is raised to 1.
    return std::max(1, secondsLeft / GameConfig::TimetoDiamonCount);
}

void TechCenter::CheckWorkState() {
    const auto& list = Data().techList;
    const bool working = std::any_of(list.begin(), list.end(),
                                     [](const TechnologyInstance& t) { return t.upgradeSeconds > 0; });
    if (working)
        PlayWorkingAnimation();
    else
        PlayNormalAnimation();
}

void TechCenter::PlayNormalAnimation() {
    if (engine::Skeleton* fig = buildingArmature.Get()) fig->Play(animations[0]);
}

void TechCenter::PlayWorkingAnimation() {
    if (engine::Skeleton* fig = buildingArmature.Get()) fig->Play(animations[1]);
}

void TechCenter::CheckOffline(StructureData& centre, int32_t offlineTime) {
    for (size_t i = 0; i < centre.techList.size(); ++i) {
        TechnologyInstance& tech = centre.techList[i];
        if (tech.upgradeSeconds < 1) continue;
        // With 100 seconds left, 40 away leave 60 and exactly 100 end the research. Time beyond
        // the end is not carried into another level.
        if (tech.upgradeSeconds - offlineTime > 0) {
            tech.upgradeSeconds -= offlineTime;
            // The reduced seconds must be stored before this call, which reads them from the
            // record as the time to resume with.
            StartUpgradeTech(centre, tech.instanceId);
        } else {
            // Ended while away: one level up, without quest progress or a sign.
            StopTimer(tech.instanceId);
            tech.upgradeSeconds = 0;
            RaiseLevel(tech);
        }
    }
    // The record may have no building object on the map; the cast then gives null and only the
    // animation is skipped.
    if (auto* centreObj = dynamic_cast<TechCenter*>(centre.GetStructure())) centreObj->CheckWorkState();
}

void TechCenter::updateOwn() {
    checkAnimationStateTime += engine::Time::deltaTime();
    // The animation can lag behind a change by about a minute unless CheckWorkState is called
    // directly.
    if (checkAnimationStateTime > 60) {
        CheckWorkState();
        checkAnimationStateTime = 0;
    }
    // A research with seconds left always has its countdown, also for a centre that was
    // loaded while it was being upgraded (the catch-up passes such a centre by).
    for (TechnologyInstance& tech : Data().techList) {
        if (tech.upgradeSeconds <= 0) continue;
        MyTimer* timer = GetMyTimerByTechInsId(tech.instanceId);
        if (!timer || !timer->IsCounting()) StartUpgradeTech(Data(), tech.instanceId);
    }
}

void TechCenter::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The panel is fetched only after OpenUI, since opening is what should make its instance
    // available.
    ui->OpenUI(UI_build_TechCenter::UINAME);
    if (UI_build_TechCenter* panel = UI_build_TechCenter::Instance()) panel->Init(this);
}

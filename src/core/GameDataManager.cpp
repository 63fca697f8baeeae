/*
 * Ties the city record to the player, the scene objects and the save file. Building changes go
 * through AddBuilding and DestroyBuilding, which update the list, recheck the roads and mark the
 * save due; most queries walk the same list or pass on to GameData. SavePlayerData only sets a
 * flag. WriteDueSave or FlushSave later turns the records into text on the calling thread and
 * hands it to a background writer, whose outcomes CollectWrites brings back into the save state. A
 * failed write sets the flag again, so the next attempt writes the records as they are by then.
 */
#include "core/GameDataManager.h"

#include <algorithm>
#include <limits>

#include "city/BuildControl.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/Debugger.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/PlayerDataHooks.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Files.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_HeadInfo.h"

namespace {

using SmallType = GameConfig::SMALLTYPES;

bool IsSmallType(StructureData& building, SmallType kind) {
    const BuildingTemplate* t = building.GetBuildingTemplate();
    return t && t->smallType == EnumValue(kind);
}

// List order decides when several buildings share the kind, so the one that joined the city first
// is returned.
StructureData* FirstOfSmallType(SmallType kind) {
    for (const auto& b : GameDataManager::buildings())
        if (b && IsSmallType(*b, kind)) return b.get();
    return nullptr;
}

// The summed value of a template field over the records a filter keeps.
template <class Keep, class Value>
int64_t Sum(Keep keep, Value value) {
    // Adds in 64 bits so that many large values cannot overflow on the way; callers clamp the
    // result once at the end.
    int64_t total = 0;
    for (const auto& b : GameDataManager::buildings()) {
        if (!b) continue;
        const BuildingTemplate* t = b->GetBuildingTemplate();
        if (t && keep(*b, *t)) total += value(*t);
    }
    return total;
}

int32_t Clamp32(int64_t sum) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Points into the current player record, so it must not be kept after GameMain::player is
// replaced.
Bag* GameDataManager::bag() { return GameMain::player ? &GameMain::player->bag : nullptr; }

bool GameDataManager::HadTownHall() { return gameData.HadTownHall(); }

void GameDataManager::AddBuilding(const std::shared_ptr<StructureData>& building) {
    if (!building) return;
    auto& list = buildings();
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const auto& b) { return b && b->instanceId == building->instanceId; });
    // A record with a known instance id takes the old one's place, which keeps ids unique and the
    // list order unchanged; otherwise it joins at the end.
    if (same != list.end())
        *same = building;
    else
        list.push_back(building);
    CheckAllRoadsState();
    // A building joining the city shows whether the roads reach a warehouse.
    if (Structure* s = building->GetStructure()) s->RefreshProduceState(false);
    SavePlayerData();
}

void GameDataManager::DestroyBuilding(Structure* building) {
    if (building && building->structureData) {
        auto& list = buildings();
        auto it = std::find(list.begin(), list.end(), building->structureData);
        if (it != list.end()) {
            // Read before the erase, because the heroes are matched against this id while the
            // record leaves the list.
            const int32_t insId = building->structureData->instanceId;
            // Every hero tied to the building goes free, so an instance id handed out
            // again later brings no hero with it.
            if (GameMain::player)
                for (const auto& hero : GameMain::player->herosData) {
                    // A hero may live in one building and stay in another. Either tie is enough to
                    // reset the work and AI state, but only the ids that name this building are
                    // cleared.
                    if (!hero || (hero->heroHouseInsId != insId && hero->stayStructureInsId != insId))
                        continue;
                    if (hero->heroHouseInsId == insId) hero->heroHouseInsId = -1;
                    if (hero->stayStructureInsId == insId) hero->stayStructureInsId = -1;
                    hero->SetHeroState(GameConfig::HeroWorkState::NONE);
                    hero->SetAiState(0);
                }
            list.erase(it);
            // The record lets go of its scene object before that object is destroyed, so code
            // still holding the record finds null there.
            building->structureData->SetStructure(nullptr);
            engine::GameObject::Destroy(building->gameObject());
            if (QuestionManager* quests = QuestionManager::Instance()) quests->AddDestroyStructure(1);
        }
    }
    // From here on everything runs even when the building was null or not in the list. The head
    // display is refreshed last because its totals must be computed without the erased record.
    CheckAllRoadsState();
    SavePlayerData();
    if (UI_HeadInfo* head = UI_HeadInfo::Instance()) {
        head->SetPrpsperityValue(ProsperityValue());
        head->SetWaterMeter();
        head->SetSteamMeter();
    }
}

int32_t GameDataManager::GetStructureNewInstanceId() { return gameData.GetStructureNewInstanceId(); }

// Compares small types and not whole templates, so buildings of one kind count together whatever
// their level. Those under construction count too.
int32_t GameDataManager::GetStructureCount(const BuildingTemplate& buildingTemplate) {
    int32_t count = 0;
    for (const auto& b : buildings()) {
        const BuildingTemplate* t = b ? b->GetBuildingTemplate() : nullptr;
        if (t && t->smallType == buildingTemplate.smallType) ++count;
    }
    return count;
}

bool GameDataManager::IsSingleStructure(int32_t smallType) {
    using S = SmallType;
    // A fixed list: another kind limited to one building has to be added here. Each of these six
    // kinds also has a getter below that returns its first match.
    for (S kind : {S::TechnologyCenter, S::TownHall, S::Barrack, S::Bank, S::Tavern, S::Tiejiangpu})
        if (smallType == EnumValue(kind)) return true;
    return false;
}

Structure* GameDataManager::GetStructureByInsId(int32_t insId) {
    StructureData* record = GetStructureDataByInsId(insId);
    // Null has three causes: no record with the id, a record without a template, or a record with
    // no scene object at present.
    return record && record->GetBuildingTemplate() ? record->GetStructure() : nullptr;
}

StructureData* GameDataManager::GetStructureDataByInsId(int32_t insId) {
    for (const auto& b : buildings())
        if (b && b->instanceId == insId) return b.get();
    return nullptr;
}

Structure* GameDataManager::GetStructureBySmallType(int32_t smallType) {
    for (const auto& b : buildings()) {
        const BuildingTemplate* t = b ? b->GetBuildingTemplate() : nullptr;
        // The search ends at the first record of the kind, even if that record has no scene object
        // and the result is null.
        if (t && t->smallType == smallType) return b->GetStructure();
    }
    return nullptr;
}

std::vector<Structure*> GameDataManager::GetStructuresByeType(int32_t buildingType) {
    std::vector<Structure*> out;
    for (const auto& b : buildings()) {
        const BuildingTemplate* t = b ? b->GetBuildingTemplate() : nullptr;
        if (t && t->buildingType == buildingType)
            if (Structure* s = b->GetStructure()) out.push_back(s);
    }
    return out;
}

StructureData* GameDataManager::GetBuildingByMapXY(int32_t x, int32_t y) {
    for (const auto& b : buildings())
        if (b && b->mapX == x && b->mapY == y) return b.get();
    return nullptr;
}

std::vector<const BuildingTemplate*> GameDataManager::GetStructureOpenByCityTownLevel(int32_t level) {
    std::vector<const BuildingTemplate*> out;
    // Only level 1 templates qualify, so the result lists new buildings a town level opens and
    // leaves out upgrades. The pointers refer to elements of the template table itself and hold
    // only while that table is unchanged.
    for (const BuildingTemplate& t : StructureTemplateManager::buildingDatas)
        if (t.Level == 1 && t.needCitycenterLevel == level) out.push_back(&t);
    return out;
}

StructureData* GameDataManager::FindEmptyHeroHouse() { return gameData.FindEmptyHeroHouse(); }

StructureData* GameDataManager::GetHeroHouse(int32_t insId) { return gameData.GetHeroHouse(insId); }

bool GameDataManager::HaveHeroHouse() { return FirstOfSmallType(SmallType::HeroHouse) != nullptr; }

std::shared_ptr<HeroData> GameDataManager::FindNoHouseHero() {
    if (!GameMain::player) return nullptr;
    for (const auto& hero : GameMain::player->herosData)
        if (hero && hero->heroHouseInsId == -1) return hero;
    return nullptr;
}

void GameDataManager::CheckAllRoadsState() {
    // A record without its tile on the map has nothing to show.
    for (const auto& road : roadList()) {
        if (!road) continue;
        if (RoadNode* tile = road->GetRoadNode())
            tile->CheckOtherRoadTile();
        else
            engine::Log::Error("road record " + road->roadName + " has no tile on the map");
    }
}

int32_t GameDataManager::GetWareHouseLimitCout() { return gameData.GetWareHouseLimitCout(); }

int32_t GameDataManager::ProsperityValue() { return gameData.ProsperityValue(); }

int32_t GameDataManager::WaterValue() { return gameData.WaterValue(); }

int32_t GameDataManager::SteamValue() { return gameData.SteamValue(); }

int32_t GameDataManager::SoldiersCount() {
    int64_t total = 0;
    if (GameMain::player)
        for (const auto& soldier : GameMain::player->soldierUpgradeInstances) total += soldier.soldierCount;
    return Clamp32(total);
}

int32_t GameDataManager::GetSoldiersLimitCount() {
    return Clamp32(Sum(
        [](StructureData&, const BuildingTemplate& t) {
            // Houses are recognised by building type and barracks by small type. One condition
            // covers both, so a template that met both would still count once.
            return t.buildingType == EnumValue(GameConfig::BUILDINGTYPE::House) ||
                   t.smallType == EnumValue(SmallType::Barrack);
        },
        [](const BuildingTemplate& t) { return t.addSoldier; }));
}

int32_t GameDataManager::GetSoldiersLimitCount_House() {
    return Clamp32(Sum(
        [](StructureData&, const BuildingTemplate& t) {
            return t.buildingType == EnumValue(GameConfig::BUILDINGTYPE::House);
        },
        [](const BuildingTemplate& t) { return t.addSoldier; }));
}

void GameDataManager::ClearBusinessTempValue() {
    for (const auto& b : buildings()) {
        const BuildingTemplate* t = b ? b->GetBuildingTemplate() : nullptr;
        // Changes the records only and does not mark the save due.
        if (t && t->buildingType == EnumValue(GameConfig::BUILDINGTYPE::Business)) b->TempValue = 0;
    }
}

// Builds the city half of the save. The logout time is stamped on the live records and stays
// there, while the changes made for held buildings are undone before returning.
std::string GameDataManager::GetStructuresJson() {
    int32_t now = PlayerDataHooks::GetCurrentTime();
    for (const auto& building : buildings())
        if (building) building->LogoutTime = now;
    // A building held for a move is saved where it stood and facing as it did, so
    // that a save during the move never keeps the cell under the finger.
    struct Held {
        StructureData* record;
        int32_t mapX, mapY, direction;
    };
    std::vector<Held> held;
    for (const auto& b : buildings()) {
        if (!b || b->State_Control != StructureData::STATE_CONTROL_EDITING) continue;
        // The live values are kept before they are overwritten. A building moved from cell 10,5
        // and now held over 12,8 is written as 10,5 and afterwards stands at 12,8 again.
        held.push_back({b.get(), b->mapX, b->mapY, b->direction});
        // Without a scene object the last settled cell is unknown, so the record's own cell is
        // written; the direction is still put back.
        if (Structure* s = b->GetStructure()) {
            b->mapX = static_cast<int32_t>(s->lastNormalPos.x);
            b->mapY = static_cast<int32_t>(s->lastNormalPos.y);
        }
        b->direction = b->lastDirection;
        b->State_Control = StructureData::STATE_CONTROL_NORMAL;
    }
    // Must stay between the two loops: earlier it would write the cell under the finger, later the
    // same.
    std::string json = engine::RecordJson::Write(gameData);
    // The raw pointers remain valid because the building list does not change between the loops.
    // Only records in the editing state were collected, so that state is what each gets back.
    for (const Held& h : held) {
        h.record->mapX = h.mapX;
        h.record->mapY = h.mapY;
        h.record->direction = h.direction;
        h.record->State_Control = StructureData::STATE_CONTROL_EDITING;
    }
    return json;
}

void GameDataManager::SavePlayerData() {
    // Without a player record there is no whole save to write; an older save stays as it is.
    if (!GameMain::player) {
        engine::Log::Error("SavePlayerData: no player record yet, nothing written");
        return;
    }
    // Cheap enough to call after each change: several calls before the next write lead to a single
    // write.
    LoadedGame::Current().save.dirty = true;
}

namespace {

engine::BackgroundWriter& SaveWriter() {
    auto& writer = LoadedGame::Current().saveWriter;
    // Made on first use. CollectWrites and WaitForSaveWrite look at the pointer first, so polling
    // or waiting before the first save creates no writer.
    if (!writer) writer = std::make_unique<engine::BackgroundWriter>();
    return *writer;
}

// Makes the text of the whole save now (the records belong to this thread) and hands it
// to the writer, which puts it on disk off the frame.
void StartWrite(LoadedGame::SaveState& save, PlayerData& player) {
    Debugger::Log(">>>>>>>>>>>>>>>>>>>>>>>>>>>> SavePlayerData <<<<<<<<<<<<<<<<<<<<<<<<<<<",
                  Debugger::DebuggerColor::Red);
    player.lastSaveTime = PlayerDataHooks::GetCurrentTime();
    // The file holds the city JSON, then "|", then the player JSON. The save time is set
    // beforehand so that it is part of the text.
    std::string text = GameDataManager::GetStructuresJson();
    text += '|';
    engine::RecordJson::AppendTo(text, player);
    // The flag is cleared once the text exists. A change made while the writer is still busy sets
    // it again and gets a write of its own.
    save.dirty = false;
    save.writing = true;
    save.writeId = SaveWriter().Submit(engine::Files::PersistentPath(GameDataManager::GAMEDATAFILENAME),
                                       std::move(text));
}

// What the writer finished. The file is replaced in one step, so a failed write leaves the
// last good save whole; the save is then due again, for a retry after its wait.
void CollectWrites(LoadedGame::SaveState& save) {
    // Without a writer nothing has been submitted, so there is no outcome to collect.
    if (!LoadedGame::Current().saveWriter) return;
    for (const engine::BackgroundWriter::Outcome& done : SaveWriter().Poll()) {
        if (done.id != save.writeId) continue;  // an older text another one replaced
        save.writing = false;
        if (done.ok) {
            if (save.failures > 0)
                engine::Log::Info("the save is written again after " + std::to_string(save.failures) +
                                  " failed tries");
            save.failures = 0;
            continue;
        }
        save.dirty = true;
        ++save.failures;
        // The count is raised first, so the first failure passes 1 and waits 0 seconds, and the
        // second passes 2 and waits 0.25.
        const double wait = GameDataManager::SaveRetrySeconds(save.failures);
        save.retryAt = engine::Time::realtimeSinceStartupAsDouble() + wait;
        engine::Log::Error("the save could not be written (try " + std::to_string(save.failures) +
                           "); the last saved file stays; trying again in " + std::to_string(wait) + " s");
        // Once per run of failures: the player hears of it, the game goes on.
        if (save.failures == 1) PlayerDataHooks::ShowRemind(TextConstant::savefailedhint().value_or(""));
    }
}

}  // namespace

bool GameDataManager::IsSaveDue() {
    const LoadedGame::SaveState& save = LoadedGame::Current().save;
    // A write under way counts as due because it can still fail.
    return save.dirty || save.writing;
}

double GameDataManager::SaveRetrySeconds(int32_t failures) {
    if (failures <= 1) return 0;
    // Doubles from the second failure on: 2 gives 0.25 s, 3 gives 0.5, 4 gives 1, and 5 or more
    // give 2. The inner limit of 3 also keeps the shift small however long the failures go on.
    return std::min(0.25 * static_cast<double>(1 << std::min(failures - 2, 3)), 2.0);
}

void GameDataManager::WaitForSaveWrite() {
    if (!LoadedGame::Current().saveWriter) return;
    // Waiting alone would leave the save state stale; collecting afterwards is what clears the
    // writing flag or marks the save due again.
    SaveWriter().Wait();
    CollectWrites(LoadedGame::Current().save);
}

// Blocks until the save is on disk or has failed, ignoring any retry wait. The first wait settles
// an earlier write, whose failure makes the save due and so leads to one more try here. After the
// second wait a flag still set means that this try failed, which is reported as false.
bool GameDataManager::FlushSave() {
    LoadedGame::SaveState& save = LoadedGame::Current().save;
    WaitForSaveWrite();
    if (save.dirty) {
        PlayerData* player = GameMain::player.get();
        // With no player record there is nothing to write, so the request is dropped and counts as
        // done.
        if (!player) {
            save.dirty = false;
            return true;
        }
        StartWrite(save, *player);
        WaitForSaveWrite();
    }
    return !save.dirty;
}

void GameDataManager::WriteDueSave() {
    LoadedGame::SaveState& save = LoadedGame::Current().save;
    // Comes first so that a failure reported now sets the flag and the retry time before both are
    // tested below.
    CollectWrites(save);
    // A write still under way is no reason to wait: the writer drops its older text if it
    // has not begun it, so this frame's changes are on disk with the next write.
    if (!save.dirty) return;
    // The wait applies only after a failure. Changes made meanwhile go out with the retry, since
    // its text is made from the records at that moment.
    if (save.failures > 0 && engine::Time::realtimeSinceStartupAsDouble() < save.retryAt) return;
    PlayerData* player = GameMain::player.get();
    if (!player) {
        save.dirty = false;
        return;
    }
    StartWrite(save, *player);
}

StructureData* GameDataManager::GetBank() { return gameData.GetBank(); }
StructureData* GameDataManager::GetTownHall() { return gameData.GetTownHall(); }
StructureData* GameDataManager::GetJiuguan() { return gameData.GetJiuguan(); }
StructureData* GameDataManager::GetTechCenter() { return FirstOfSmallType(SmallType::TechnologyCenter); }
StructureData* GameDataManager::GetTiejiangpu() { return FirstOfSmallType(SmallType::Tiejiangpu); }
StructureData* GameDataManager::GetJunying() { return FirstOfSmallType(SmallType::Barrack); }

void GameDataManager::CheckProduceState() {
    for (const auto& b : buildings())
        if (Structure* s = b ? b->GetStructure() : nullptr) s->RefreshProduceState(false);
}

void GameDataManager::SetAllBuildingsObjEnabled(bool enabled) {
    // The building selected in BuildControl keeps its current visibility. When none is selected
    // the pointer is null, and every building with a scene object is switched.
    Structure* held = BuildControl::Instance().CurrentSelBuild();
    for (const auto& b : buildings()) {
        Structure* s = b ? b->GetStructure() : nullptr;
        if (s && s != held) s->SetBuildingObjActive(enabled);
    }
}

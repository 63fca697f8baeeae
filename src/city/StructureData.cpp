#include "city/StructureData.h"

#include <cmath>

#include "army/HeroData.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/CityStandIns.h"
#include "core/LoadedGame.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/Log.h"

void StructureData::InitBuildData(int32_t templateId) {
    instanceId = LoadedGame::Current().city.GetStructureNewInstanceId();
    id = templateId;
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
    if (!t) {
        engine::Log::Error("InitBuildData: no building template " + std::to_string(templateId));
        return;
    }
    SetBuildingTemplate(t);
    BuildingTime = t->upgradeTime;
    level = t->Level;
    if (t->canProduce == 1 && t->produceAllItemsBuildingLevelId > 0) {
        const BuildingTemplate* full =
            StructureTemplateManager::GetBuildingData(t->produceAllItemsBuildingLevelId);
        if (full && CurrentProduceItemIndex >= 0 &&
            static_cast<size_t>(CurrentProduceItemIndex) < full->produceTime.size())
            curItemProduceTimeMax = static_cast<float>(full->produceTime[CurrentProduceItemIndex]);
    }
    PlayerData* player = LoadedGame::Current().player.get();
    if (t->smallType == EnumValue(GameConfig::SMALLTYPES::Barrack) && player) {
        for (size_t i = 0; i < GameConfig::SoldierIds.size(); ++i)
            player->soldierUpgradeInstances.push_back(
                SoldierUpgradeInstance::Make(static_cast<int32_t>(i), GameConfig::SoldierIds[i]));
    }
}

void StructureData::InitStructure() {
    SetBuildingTemplate(GetBuildingTemplate());
    CityStandIns::MakeBuilding(*this);
    if (!LoadedGame::Current().grid.Occupy(CityStandIns::GetGridsMapPosition(*this)))
        engine::Log::Error("building " + std::to_string(instanceId) +
                           ": part of its footprint is outside the map");
}

void StructureData::ComputeOfflineGain() {
    engine::Log::Info("building " + std::to_string(instanceId) + " LoginTime " + std::to_string(LoginTime) +
                      " LogoutTime " + std::to_string(LogoutTime) + " state " +
                      std::to_string(State_Animation) +
                      ": catch-up not computed (the building component is not built yet)");
}

const BuildingTemplate* StructureData::GetBuildingTemplate() {
    // Looked up again when the id moved on (an upgrade) without a new template.
    if (!buildingTemplate || buildingTemplate->id != id)
        buildingTemplate = StructureTemplateManager::GetBuildingData(id);
    return buildingTemplate;
}

void StructureData::SetBuildingTemplate(const BuildingTemplate* t) {
    buildingTemplate = t;
    if (!t) return;
    depot.limitCapacity(t->stock);
    car.depot.limitCapacity(t->carVehicle);
}

void StructureData::SetStructureData(engine::Vector2 mapPos, engine::Vector3, std::string resname) {
    mapX = static_cast<int32_t>(std::trunc(mapPos.x));
    mapY = static_cast<int32_t>(std::trunc(mapPos.y));
    resourceName = std::move(resname);
}

void StructureData::SetHerohouseFinded(HeroData& hero) {
    EnterHeroInsId = hero.instanceId;
    hero.heroHouseInsId = instanceId;
    hero.SetHeroState(GameConfig::HeroWorkState::Rest);
}

void StructureData::AddDepot(int32_t itemId, int32_t count) {
    // The full sign above a producing building follows with the building component.
    depot.Add(itemId, count);
}

void StructureData::DeleteDepot(int32_t itemId, int32_t count) { depot.Delete(itemId, count); }

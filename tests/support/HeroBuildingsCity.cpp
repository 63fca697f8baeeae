/*
 * Builds the two halves of a save, the buildings and the player, from one table of placements and
 * a few fixed hero values. City and Player each make fresh records, and SaveText joins them as
 * JSON with the same clock in both. The building and role templates must be loaded first, because
 * levels, models and the hero's base values come from them.
 */
#include "support/HeroBuildingsCity.h"

#include <utility>
#include <vector>

#include "army/HeroData.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/StructureData.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/RolePropertyTemplate.h"
#include "engine/records/RecordJson.h"

namespace testsupport {

namespace {

struct Placed {
    int32_t instanceId, templateId, dx, dy;
};
// Offsets are in cells from the town hall. With the hall at (30, 30), kLodgeB stands at (36, 33).
// City, X and Y all read this table, so a building moved here moves in the save and in the lookups
// alike.
constexpr Placed kBuildings[] = {
    {HeroBuildingsCity::kHall, HeroBuildingsCity::kHallTemplate, 0, 0},
    {HeroBuildingsCity::kTavern, HeroBuildingsCity::kTavernTemplate, 3, 0},
    {HeroBuildingsCity::kLodgeA, HeroBuildingsCity::kLodgeTemplate, 6, 0},
    {HeroBuildingsCity::kLodgeB, HeroBuildingsCity::kLodgeTemplate, 6, 3},
    {HeroBuildingsCity::kFoodWorks, HeroBuildingsCity::kFoodWorksTemplate, 3, 3},
    {HeroBuildingsCity::kBarracks, HeroBuildingsCity::kBarracksTemplate, 0, 3},
    {HeroBuildingsCity::kSmithy, HeroBuildingsCity::kSmithyTemplate, 0, 6},
};

const Placed* Find(int32_t instanceId) {
    for (const Placed& p : kBuildings)
        if (p.instanceId == instanceId) return &p;
    return nullptr;
}

}  // namespace

HeroBuildingsCity::HeroBuildingsCity(int32_t x, int32_t y) : x_(x), y_(y) {}

// An id outside the table gives -1, and Y does the same.
int32_t HeroBuildingsCity::X(int32_t instanceId) const {
    const Placed* p = Find(instanceId);
    return p ? x_ + p->dx : -1;
}

int32_t HeroBuildingsCity::Y(int32_t instanceId) const {
    const Placed* p = Find(instanceId);
    return p ? y_ + p->dy : -1;
}

GameData HeroBuildingsCity::City(int32_t clock) const {
    GameData city;
    for (const Placed& p : kBuildings) {
        auto b = std::make_shared<StructureData>();
        b->id = p.templateId;
        b->instanceId = p.instanceId;
        b->mapX = x_ + p.dx;
        b->mapY = y_ + p.dy;
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(p.templateId);
        // A building without a template still gets a record, with level 1 and no model name.
        b->level = t ? t->Level : 1;
        b->LoginTime = clock;
        b->LogoutTime = clock;
        b->resourceName = t ? t->sceneModel : "";
        // One half of a link: Player sets the hero's heroHouseInsId to this lodge. Change both
        // together, or the lodge and the hero disagree.
        if (p.instanceId == kLodgeA) b->EnterHeroInsId = kHero;
        city.buildings.push_back(std::move(b));
    }
    return city;
}

PlayerData HeroBuildingsCity::Player(int32_t clock) const {
    PlayerData player;
    player.bag.InitBagGrids();
    player.lastSaveTime = clock;
    player.isGuided = 1;
    player.isFightGuided = 1;
    for (size_t i = 0; i < GameConfig::SoldierIds.size(); ++i)
        player.soldierUpgradeInstances.push_back(
            SoldierUpgradeInstance::Make(static_cast<int32_t>(i), GameConfig::SoldierIds[i]));
    // Unlike the buildings, the hero has no fallback: role template 1000 must exist. The lines
    // below replace some of its values, so the tests do not depend on the template for them.
    auto hero =
        std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
    hero->instanceId = kHero;
    hero->name = "Ada Brasswheel";
    hero->specialitySkill = kForeman;
    hero->state = EnumValue(GameConfig::HeroWorkState::Rest);
    hero->heroHouseInsId = kLodgeA;
    hero->strengthMax = 30;
    hero->strength = kHeroStrength;
    hero->recoverStrengthTime = 60;
    hero->recoverStrengthValue = 5;
    player.herosData.push_back(hero);
    return player;
}

std::string HeroBuildingsCity::SaveText(int32_t clock) const {
    return engine::RecordJson::Write(City(clock)) + "|" + engine::RecordJson::Write(Player(clock));
}

}  // namespace testsupport

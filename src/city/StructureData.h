#pragma once
// The saved record of one building on the city map: its cell, template and
// level, its states and countdowns, its production, store and delivery car,
// a technology centre's research, the tavern's offer, the resident hero and
// the daily advert counters. The city record keeps one per building.
//
// The building's component on the map is linked here but not saved.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/Car.h"
#include "city/JiuguanData.h"
#include "city/StructureDepot.h"
#include "city/TechnologyInstance.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class BuildingTemplate;
class HeroData;
class Structure;

class StructureData : public std::enable_shared_from_this<StructureData> {
public:
    // Control states.
    static constexpr int32_t STATE_CONTROL_NORMAL = 0;
    static constexpr int32_t STATE_CONTROL_EDITING = 1;  // being placed or moved
    // Building states.
    static constexpr int32_t STATE_ANIM_NORMAL = 0;
    static constexpr int32_t STATE_ANIM_PREVIEW = 1;
    static constexpr int32_t STATE_ANIM_CREATING = 2;
    static constexpr int32_t STATE_ANIM_UPGRADING = 3;

    int32_t mapX = 0;  // the anchor cell
    int32_t mapY = 0;
    int32_t instanceId = 0;                   // unique in the city
    std::optional<std::string> resourceName;  // the packaged object the building is made from
    std::string StructurName;                 // the city's name, on the town hall
    int32_t id = 0;                           // the BuildingTemplate of the current level
    int32_t level = 0;
    int32_t State_Control = STATE_CONTROL_NORMAL;
    int32_t State_Animation = STATE_ANIM_NORMAL;
    int32_t BuildingTime = 0;   // seconds left of the construction or upgrade
    int32_t direction = 0;      // 0 right-down, 1 left-down (mirrored)
    int32_t lastDirection = 0;  // facing before the current move
    float curItemProduceTime = 0;
    float curItemProduceTimeMax = 0;
    int32_t CurrentProduceItemIndex = 0;
    int32_t LoginTime = 0;   // game clock when the building was last loaded or the game regained focus
    int32_t LogoutTime = 0;  // game clock of the last save or loss of focus
    StructureDepot depot;
    Car car;
    int32_t produceState = 0;                  // PRODUCESTATE_STOP 0 .. PRODUCESTATE_NOROAD 4
    std::vector<TechnologyInstance> techList;  // a technology centre's research; empty elsewhere
    int32_t TempValue = 0;                     // a shop's items sold into the bank since it was emptied
    JiuguanData jiuguanData;
    int32_t EnterHeroInsId = -1;  // the resident or working hero; -1 for none
    int32_t AdsCanShowcountEveryDay = 0;
    int32_t AdsCanSpeedupCreateAndUpgrade = 0;

    // The record of a newly bought building of that template, as the
    // building's InitBuildData makes it: the next instance id of the city,
    // the template with its store and cargo capacities, the construction time
    // and level, the production time of the first product; a barracks also
    // gives the player the records of the soldier types the player lacks.
    void InitBuildData(int32_t templateId);

    // Re-creates a saved building on the map from its template's model: linked
    // both ways, at its cell under the map root, facing its direction, its
    // footprint in the occupancy grid, its car, walkers and production state.
    // A record whose template or model is missing stays as read, off the map
    // (logged); so does one whose footprint would cover another building. A record
    // saved while held for a move stands normally. A product index outside the
    // list makes the first product, an unknown production state is decided again
    // and a car in an unknown state parks (each logged).
    void InitStructure();
    // The building's catch-up on the time away (LoginTime - LogoutTime, never
    // below 0): a construction or upgrade is shortened by it, or finished at once
    // while the tutorial may still run; otherwise a producer's, factory's or
    // shop's cycle is shortened by it, left with 2 s when it would have ended,
    // so at most the cycle in production completes. The car does not move.
    void ComputeOfflineGain();

    // Checks the next level and pays for it: false with the first refusal's toast
    // (state, top level, gold, prosperity or town hall, items) and nothing paid.
    bool CanUpgrade();
    // Whether a tap opens the building's panel; a finished building without one
    // shows its bonus bubble instead.
    bool CanOpenInfoUI();
    // Shows the building facing `direction`.
    void UpdateBuildingDirection();
    // The full sign of a producer or factory follows its current product's count.
    void CheckCurrentProduceItemFull();
    engine::Vector2Int MapPosition() const { return {mapX, mapY}; }

    // The template of `id`, looked up on first use (null when the table lacks it).
    const BuildingTemplate* GetBuildingTemplate();
    const BuildingTemplate* GetBuildingTemplate() const;
    // Sets the template; the store takes its stock as capacity, the cargo its carVehicle.
    void SetBuildingTemplate(const BuildingTemplate* buildingTemplate);
    // The building's component on the map, or none.
    Structure* GetStructure() const;
    void SetStructure(Structure* structure);
    // The cell, truncated to whole numbers, and the model's name; the world position is not kept.
    void SetStructureData(engine::Vector2 mapPos, engine::Vector3 worldPos, std::string resname);
    // Makes the hero the resident of this hero house, resting there.
    void SetHerohouseFinded(HeroData& hero);
    // Adds to or removes from the building's store.
    void AddDepot(int32_t itemId, int32_t count);
    void DeleteDepot(int32_t itemId, int32_t count);
    // Seconds between the last logout and this login.
    int32_t GetOfflineTime() const { return LoginTime - LogoutTime; }
    bool IsCreatingAnimState() const { return State_Animation == STATE_ANIM_CREATING; }

    template <class V>
    void Visit(V& v) {
        v.Field("mapX", mapX);
        v.Field("mapY", mapY);
        v.Field("instanceId", instanceId);
        v.Field("resourceName", resourceName);
        v.Field("StructurName", StructurName);
        v.Field("id", id);
        v.Field("level", level);
        v.Field("State_Control", State_Control);
        v.Field("State_Animation", State_Animation);
        v.Field("BuildingTime", BuildingTime);
        v.Field("direction", direction);
        v.Field("lastDirection", lastDirection);
        v.Field("curItemProduceTime", curItemProduceTime);
        v.Field("curItemProduceTimeMax", curItemProduceTimeMax);
        v.Field("CurrentProduceItemIndex", CurrentProduceItemIndex);
        v.Field("LoginTime", LoginTime);
        v.Field("LogoutTime", LogoutTime);
        v.Field("depot", depot);
        v.Field("car", car);
        v.Field("produceState", produceState);
        v.Field("techList", techList);
        v.Field("TempValue", TempValue);
        v.Field("jiuguanData", jiuguanData);
        v.Field("EnterHeroInsId", EnterHeroInsId);
        v.Field("AdsCanShowcountEveryDay", AdsCanShowcountEveryDay);
        v.Field("AdsCanSpeedupCreateAndUpgrade", AdsCanSpeedupCreateAndUpgrade);
    }

private:
    // Whether the current product of a producer or factory on the map is at the store's capacity.
    bool FullSignApplies() const;

    engine::Handle<Structure> building;
    const BuildingTemplate* buildingTemplate = nullptr;
};

#pragma once
// The component of every building on the city map and the base of every
// building kind. It owns the building's saved record, runs its building state
// (normal, placement cursor, under construction, upgrading) with the
// one-second construction and upgrade countdown and its speed-ups, finishes a
// construction or an upgrade, answers a tap, lifts the building for placing or
// moving and puts it down again, tints its footprint markers, keeps its depth,
// its selection and celebration effects and the signs above it.
//
//   Structure* b = Structure::Create(templateId);       // a new building from its packaged model
//   b->SetControlState_Edit();                           // lifted: follows the finger
//   b->CheckCanPutState();                               // markers green where free, red where not
//   if (b->CanPutDown()) b->PutDown();                   // its cells written, construction begins
//
// Producers, factories and shops also run their production cycle into their
// store (or the bank), and their delivery car record carries the goods to the
// warehouse and the materials back, once a second; one decorative car drives
// the roads for the eye. The kinds' own behaviour hangs on the virtual
// operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/StructureData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"

class BuildingTemplate;
class Build_productionStates;
class GameItemTemplate;
class UI_building_time;

class Structure : public engine::Component {
public:
    const char* TypeName() const override { return "Structure"; }

    // Control states (StructureData.State_Control).
    static constexpr int32_t STATE_CONTROL_NORMAL = StructureData::STATE_CONTROL_NORMAL;
    static constexpr int32_t STATE_CONTROL_EDITING = StructureData::STATE_CONTROL_EDITING;
    // Building states (StructureData.State_Animation).
    static constexpr int32_t STATE_ANIM_NORMAL = StructureData::STATE_ANIM_NORMAL;
    static constexpr int32_t STATE_ANIM_PREVIEW = StructureData::STATE_ANIM_PREVIEW;
    static constexpr int32_t STATE_ANIM_CREATING = StructureData::STATE_ANIM_CREATING;
    static constexpr int32_t STATE_ANIM_UPGRADING = StructureData::STATE_ANIM_UPGRADING;
    // Facings (StructureData.direction); 1 is mirrored.
    static constexpr int32_t DIR_RIGHT_DOWN = 0;
    static constexpr int32_t DIR_LEFT_DOWN = 1;
    // How far the model, its construction object and its effects are lifted while held.
    static constexpr float EditState_OffsetY = 0.3f;
    // Production states.
    static constexpr int32_t PRODUCESTATE_STOP = 0;
    static constexpr int32_t PRODUCESTATE_RUN = 1;
    static constexpr int32_t PRODUCESTATE_GATHER = 2;
    static constexpr int32_t PRODUCESTATE_OVER = 3;
    static constexpr int32_t PRODUCESTATE_NOROAD = 4;
    // Seconds the fireworks and the walls stay up after a completion.
    static constexpr float kCelebrationSeconds = 2;
    // Seconds from an advert's close to its speed-up effect.
    static constexpr float kAdsEffectDelay = 1.2f;
    // Pixels beyond the screen's edge within which a point still counts as on screen.
    static constexpr float kOnScreenMargin = 200;

    // A new building object of the template's packaged model ("Building/" + sceneModel),
    // not yet bound to a record; null (logged) when the model is missing or carries no
    // building component, the object then destroyed.
    static Structure* CreateModel(const std::string& sceneModel);
    // The object of a saved or new record on the map (its model, place, facing, footprint,
    // car, walkers, look and road listening); null (logged) when the template or model is
    // missing, the record then staying as it is, off the map.
    static Structure* PlaceForRecord(StructureData& record);

    // ---- the saved record and the scene references of the packaged model
    std::shared_ptr<StructureData> structureData = std::make_shared<StructureData>();
    std::vector<engine::Handle<engine::GameObject>> okHints;  // one marker per footprint tile
    engine::Handle<engine::GameObject> door;                  // the marker on the door tile
    int32_t doorDirection = 0;                                // 4, 5 or another value (no door)
    std::vector<engine::Vector2> okHintPos;                   // the markers' positions as built
    std::vector<engine::Handle<engine::GameObject>> shadows;
    std::vector<engine::Handle<engine::GameObject>> hideFlag;  // shown instead of hidden buildings
    engine::Handle<engine::GameObject> buildingObject;         // the finished model
    engine::Handle<engine::GameObject> building_CreatingObj;   // the scaffolding
    engine::Handle<engine::Animator> animation;                // the bounce on selection and completion
    std::vector<engine::Handle<engine::GameObject>> effects_Building;
    std::vector<engine::Handle<engine::GameObject>> effects_Click;
    std::vector<engine::Handle<engine::GameObject>> walls;
    std::vector<engine::Handle<engine::GameObject>> Fireworks;
    engine::Vector3 lastNormalPos;                // (mapX, mapY, 0) where the building last stood
    engine::Handle<engine::GameObject> timerPos;  // anchor of the countdown bar and the sign
    engine::Handle<UI_building_time> timer;       // the countdown bar while shown
    std::vector<engine::Handle<engine::Skeleton>> buildingArmatures;
    engine::Handle<engine::Skeleton> buildingArmature;
    // The model is drawn by its skeleton alone, so a facing mirrors the skeleton; the
    // packaged models draw their body as a sprite with skeletal parts on it and turn whole.
    bool skeletalModel = false;
    engine::Handle<engine::GameObject> buildObjectParent;  // holder of the replaceable model
    engine::Handle<engine::GameObject> pivotTrans;         // depth pivot
    bool IsFocus = false;
    const BuildingTemplate* maxBuildTemp = nullptr;  // the level that lists every product
    std::vector<const GameItemTemplate*> gameItems;
    engine::Handle<engine::GameObject> structureState;
    float timeforProduce = 0;
    float timeforRefresh = 0;
    int32_t timeforGather = 0;
    engine::Handle<engine::GameObject> myCar;
    engine::Handle<engine::GameObject> speedUpProducePivot;
    engine::Handle<Build_productionStates> ui_ProductionStates;
    engine::Handle<engine::GameObject> mTransform;
    std::vector<engine::Handle<engine::SpriteRenderer>> outlines;
    std::vector<engine::Handle<engine::Animator>> wallsAnimations;
    engine::Handle<engine::GameObject> structureProduceSpeedUpBuffEffect;
    std::function<void()> updateUI;             // set by an open production panel
    std::function<void()> refreshProduceState;  // likewise
    int32_t buildingType = -1;                  // the template's, read once
    int32_t carryTimeMax = 0;
    int32_t roadnodecount = 0;
    int32_t useHeroStrengthTime = 0;
    engine::Vector3 lastPos;
    int32_t maxtime = 0;                    // full length of the running countdown
    bool isTimeUpdate = false;              // the countdown runs
    float totalTime = 0;                    // the part of a second counted so far
    std::function<void()> timerOverAction;  // CreatSucc or SetUpgradeSucc
    engine::Handle<engine::GameObject> UI_hintnew;

    // ---- lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- virtual operations of the kinds
    virtual void ShowStructrueObject();
    virtual void HideStructureObject();
    virtual void updateOwn() {}
    virtual void OpenStructureUI() {}
    virtual void CheckAnimagionStartProduceRun() {}
    virtual void UpdateProduceAnimation() {}
    virtual void PlayGatherAnimation() {}
    virtual void StopCurrentCropAnimation() {}
    virtual void SetStructureStopState() {}
    // The sign for a broadcast [key, flag] of event 9: keys 4, 5 and 11 by kind only.
    virtual void StateChange(const std::vector<int32_t>& args);

    // ---- properties
    StructureData& Data() const { return *structureData; }
    const BuildingTemplate* Template() const { return structureData->GetBuildingTemplate(); }
    int32_t BuildingType();
    bool IsProduceStructure() { return BuildingType() == 1; }
    bool IsFactoryStructure() { return BuildingType() == 2; }
    bool IsBusinessStructure() { return BuildingType() == 3; }
    int32_t WaterValue() const;
    int32_t SteamValue() const;
    int32_t ProsperityValue() const;
    // The object's name without "_UI" and "(Clone)".
    std::string BuildingName() const;
    int32_t produceState() const { return structureData->produceState; }
    int32_t CurrentProduceItemIndex() const { return structureData->CurrentProduceItemIndex; }
    void CurrentProduceItemIndex(int32_t index) { structureData->CurrentProduceItemIndex = index; }
    float curItemProduceTime() const { return structureData->curItemProduceTime; }
    float curItemProduceTimeMax() const { return structureData->curItemProduceTimeMax; }

    // ---- building states, countdown and completion
    // Binds a fresh building to a new record of that template: a new instance id,
    // template, construction seconds, level, products; a barracks gives the player its
    // soldier types; producers hear road changes.
    void InitBuildData(int32_t id);
    void SetBuildingState(int32_t state);
    // Re-enters a saved state after loading, the saved seconds left kept.
    void ResumeBuildingState(int32_t state);
    void SetAnimState_Preview();
    void SetAnimState_Creating();
    void SetAnimState_Normal();
    void StartUpgrade();
    // Finishes an upgrade: the next level's template, model and rewards. A building
    // without a next level stays as it is (logged).
    void SetUpgradeSucc();
    // Finishes a construction: completion look, popup, quests and the top bar.
    void CreatSucc();
    void SetCompleteState();
    // A decoration's completion: no popup, fireworks or walls.
    void CreateSuccWithoutEffect();
    // One frame of the countdown: a second counted once at least a second has gathered.
    void TimerForBuildOrUpdate(float deltaTime);
    // Opens the diamond pay dialog for the rest of the countdown.
    void SpeedUp();
    // The reward of a construction or upgrade advert: 60 s off, one more advert today.
    void SpeedupByAds();
    // Ends the countdown at once.
    void TimeOver();
    // The answer to a tap that selected the building.
    void OpenUI();

    bool IsNormalAnimState() const { return structureData->State_Animation == STATE_ANIM_NORMAL; }
    bool IsPreviewAnimState() const { return structureData->State_Animation == STATE_ANIM_PREVIEW; }
    bool IsCreatingAnimState() const { return structureData->State_Animation == STATE_ANIM_CREATING; }
    bool IsUpgradingAnimState() const { return structureData->State_Animation == STATE_ANIM_UPGRADING; }
    bool IsEditing() const { return structureData->State_Control == STATE_CONTROL_EDITING; }
    // The template has reached the last level of its kind.
    bool IsLimitLevel() const;
    bool CanDestroy() const;
    // The completion and level-up popup's rows for a template: its main bonus, then
    // (for producers, factories and shops) every product that level opens (value -1).
    void GetCurrentLevelOpenProduceItems(const BuildingTemplate& buildTemp, std::vector<std::string>& names,
                                         std::vector<std::string>& icons, std::vector<int>& values) const;
    // Whether an object's screen point lies on the screen or within 200 pixels of it.
    static bool IsInScreen(const engine::GameObject* obj);
    bool IsInScreen() const { return IsInScreen(gameObject()); }
    // The show/hide-buildings switch.
    void SetBuildingObjActive(bool on);
    // Once, when the building is rebuilt from the save: its look for the screen while the map moves.
    void CheckBuildingObject();

    // ---- depth, selection and effects
    float GetZorder() const;
    void UpdateZorder();
    void SetFocus(bool isfocus);
    void SetFireWorksEnable(bool on);
    void SetClickEffectEnable(bool on);
    void SetBuildingEffectEnable(bool on);
    void SetOutlineEnabled(bool on);
    // Shows the walls after `time` seconds (on), or plays their animations and hides them
    // after `time` (off); 0 s means the next frame.
    void PlayWallAnims(float time, bool on);
    // The advert-closed listener: a production buff of this building's family shows the
    // speed-up effect on it 1.2 s later, when it is on screen.
    void CheckAdsEvent(int32_t type);
    // The effect routines, run on the building (so they end with it or its completion).
    static engine::Routine CloseFireWorks(engine::Handle<Structure> self);
    static engine::Routine WallAnims(engine::Handle<Structure> self, float time, bool on);
    static engine::Routine PlayAdsBuffEffect(engine::Handle<Structure> self);
    void MoveMapProcess(int32_t value);

    // ---- placement and moving
    void SetControlState_Edit();
    void SetControlState_Normal();
    // Tints the markers green where the tile is free and red where not, sorted
    // at 2 when all are free and 10 when any is not.
    void CheckCanPutState();
    bool CanPutDown();
    bool CanDrop();
    // The footprint cells with their occupancy values (2, the door 4 or 5).
    std::vector<engine::Vector3Int> GetGridsMapPosition() const;
    // The door tile with its door value.
    engine::Vector3Int GetDoorGrid() const;
    // The road tile in front of the door.
    engine::Vector3Int GetDoorRoadMappos() const;
    // The map tile an object stands on.
    static engine::Vector2 GetGridPosition(const engine::GameObject* obj);
    // Writes the footprint into the occupancy grid; frees it.
    void UpdateGridFlag();
    void ClearGridFlag();
    void PutDown();
    void CancelPutDown();
    // The checks of a new building of this kind, in order, then its price paid; false
    // with the first refusal's toast and nothing paid.
    bool ProcessPrice();
    // Moves the building to a tile: its position, its record's cell and name, its markers.
    void MoveToTile(engine::Vector2 tile);
    // Shows the facing `direction` (mirrored exactly when 1).
    void ApplyDirection(int32_t direction);
    // A hero house's model for its level, taken from that level's packaged building.
    void SwapModel(const std::string& sceneModel);
    // A hero house with a resident shows its skeleton's second animation.
    void PlayOccupiedLook();

    // ---- signs and bubbles
    Build_productionStates* GetProductionStatesObj();
    // The information bubble of a building without a panel, over the building.
    void ShowInfoBubble();
    void RefreshBuildingStateHint(bool isRefreshPosition);
    void ShowMaterailsNeedHint();
    // Sign kinds: 0 full, 1 technology, 2 diamond.
    void ShowHintNew(int32_t hinttype);
    // The full sign of the building's own store (its current product at capacity, or not).
    void StoreFullChange(bool full);

    // ---- production (producers, factories and shops)
    // Sets the production state and runs its entry action (0 stop, 1 run, 3 output, 4 no road).
    void SetProduceState(int32_t state);
    void SetStopState();
    void SetRunState();
    // Grants one cycle's output: a shop's coins into the bank, else the batch into the store.
    void SetOverState();
    void SetNoRoadState();
    // The current product's full cycle begins.
    void StartProduce();
    // Re-decides the production state and its bubble (placed again when asked).
    void RefreshProduceState(bool isRefreshPosition);
    // A road edit was confirmed: the route again, then the production state.
    void RefreshProduceStateWithRoadchange(bool value);
    // After a completion or the car's return: a producer runs; a factory or shop goes
    // to no-road without a route, else runs or stops by its materials.
    void CheckProduceStructureState();
    // Records the products the current level opens.
    void CheckProducts();
    // One frame of production and delivery (a standing building, not while the map spawns):
    // the production tick, and once the frame times reach a whole second the car's step
    // (and a hero house's strength use).
    void ProduceFrame(float deltaTime);
    // The same rules for whole seconds at once, without a buff: a production tick and
    // a car step each second. Stepping 3600 s at once equals 3600 steps of 1 s.
    void AdvanceSeconds(int32_t seconds);
    // The once-a-second part: the car's step, a hero house's strength use.
    void SecondStep();
    // One frame of production: a tick once the frame times reach a second (less a running buff's share).
    void ProduceTick(float deltaTime);
    // One production tick of the current state.
    void ProduceStep();
    // A saved record's production as the game can run it: a product index outside the
    // list makes the first product, an unknown production state is decided again, a car
    // in an unknown state parks (each logged).
    void CheckProductionRecord();
    // The current product's materials are in the store (always, for a product without any).
    bool CanProduce() const;
    // The current product's (item id, count) pairs; null for a product without materials.
    const std::vector<int32_t>* GetMetarials() const;
    // The current product's index into the product list; an index outside the list counts as 0.
    int32_t ProductIndex() const;
    // The current product's item, or null (no product list).
    const GameItemTemplate* CurrentProduceItem() const;
    // Items a cycle makes: the product's count plus the technology bonus.
    int32_t GetItemProcudeCount() const;
    // Coins a shop's cycle pays: the product's coin price with the coin technology's percent.
    int32_t GetCoinCount() const;
    // A price with a bonus percent, in whole coins: price * (100 + bonus) / 100 in 64 bits
    // (floats make 398 of 380 at 5 %); a negative price is 0, and the result stops at INT32_MAX.
    static int32_t PriceWithBonus(int32_t price, int32_t bonusPercent);
    // The part of the cycle still to run; 1 when the cycle has no length.
    float GetProgressRate() const;
    std::string GetProgressRateTime() const;
    // "hh:mm:ss" of a span; whole days are dropped, a negative span reads 00:00:00.
    static std::string GetTime(int64_t seconds);
    bool CanOpenProduceItem(int32_t index) const;
    bool IsProduceRun() const { return structureData->produceState == PRODUCESTATE_RUN; }
    bool IsProduceStop() const { return structureData->produceState == PRODUCESTATE_STOP; }
    bool IsProcudeNoPath() const { return structureData->produceState == PRODUCESTATE_NOROAD; }
    // Technology bonuses of the kind (0 without a technology centre or a researched technology).
    int32_t GetTechValue_Coin() const;
    int32_t GetTechValue_ProduceCount() const;
    int32_t GetTechValue_CarryCapacity() const;
    bool isCoinAddition() const { return GetTechValue_Coin() > 0; }
    bool isProcudeCountAddition() const { return GetTechValue_ProduceCount() > 0; }
    // The working hero's speciality share of each run step (0 without one).
    float GetHeroSpeedShare() const;
    // A hero house's resident spends strength, once a second.
    void CheckEnteredHeroStrength();

    // ---- delivery (the car record stepped once a second) and the decorative car
    // The one-way trip to the nearest reachable warehouse in seconds; 0 without one.
    int32_t GetCarCarryTime();
    // carryTimeMax again, for producers, factories and shops.
    void ProcessCarryTimeMax();
    // One step of the car.
    void RunCar();
    // The most the car takes of one item: its cargo capacity plus the technology bonus.
    int32_t GetCarLimitCapacity() const;
    // Road tiles of the shortest road between the two buildings.
    static int32_t GetNearestCanReachDepotGrids(const Structure* start, const Structure* target);
    void CarLoading(int32_t carryTime);
    void CarReachDepot();
    // The trip back in seconds, never below 3.
    int32_t GetReturnTime();
    void CarReturn();
    // Puts the city's one decorative car on the roads for this building, or takes it back.
    void CheckCar();
    void HideMyCar();
    // A house on screen sends out the city's walker.
    void CheckNpcs();
    // Hears road changes (producers, factories and shops), or stops.
    void ListenRoadChange(bool on);

private:
    bool IsAllTileHintOK();
    void SetHintColors(bool ok, engine::GameObject* marker);
    void ShowMarkers(bool shown);
    void PlaceTimer();
    void SetEditLift(bool lifted);
    void CloseSpeedupBubble();
    void RefreshTopBar() const;
    // The bonus of the kind's technology of that type: the technology centre's research
    // of it, once researched; 0 otherwise.
    int32_t TechValue(int32_t techType) const;
    // The template's building type (1 producer, 2 factory, 3 shop); -1 without a template.
    int32_t TypeOfBuilding() const;
    // The product list's entry of the current product, or null.
    const BuildingTemplate* ProductTable() const;

    bool listensToRoadChange = false;
    bool listensToEvents = false;
    bool listensToStateChange = false;
    engine::RoutineId fireworksRoutine;
};

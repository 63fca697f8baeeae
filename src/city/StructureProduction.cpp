// Production on the building base: producers, factories and shops run a
// cycle of their current product on a production tick, gather for one tick,
// put the batch into their store (a shop's coins go to the bank) and begin
// again when they have what they need. Advert buffs shorten the tick and
// lengthen each step; a working hero's speciality lengthens the steps too;
// the technology centre adds to the batch, the coins and the car's load.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "army/HeroData.h"
#include "city/Bank.h"
#include "city/Build_productionStates.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TechnologyTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/Log.h"
#include "mainscreen/QuestionManager.h"

using SmallType = GameConfig::SMALLTYPES;

namespace {
constexpr int32_t kProducer = 1, kFactory = 2, kShop = 3;
}

// ---------------------------------------------------------------- the product table

int32_t Structure::TypeOfBuilding() const {
    // The -1 for a missing template falls outside 1 to 3, so the type tests below treat such a
    // building as one that does not produce.
    const BuildingTemplate* t = Template();
    return t ? t->buildingType : -1;
}

// A table with an empty list is never returned; ProductIndex can therefore fall back on 0 and
// CurrentProduceItem can index without another test.
const BuildingTemplate* Structure::ProductTable() const {
    if (!maxBuildTemp || maxBuildTemp->produceItems.empty()) return nullptr;
    return maxBuildTemp;
}

int32_t Structure::ProductIndex() const {
    const BuildingTemplate* table = ProductTable();
    const int32_t index = structureData->CurrentProduceItemIndex;
    if (!table || index < 0 || static_cast<size_t>(index) >= table->produceItems.size()) return 0;
    return index;
}

const GameItemTemplate* Structure::CurrentProduceItem() const {
    const BuildingTemplate* table = ProductTable();
    return table ? table->produceItems[static_cast<size_t>(ProductIndex())] : nullptr;
}

// The list runs in pairs of item id and count: {101, 2, 205, 5} asks for two of 101 and five of
// 205. Null means the product needs nothing. The pointer leads into the template and owns nothing.
const std::vector<int32_t>* Structure::GetMetarials() const {
    const BuildingTemplate* table = ProductTable();
    if (!table) return nullptr;
    const size_t index = static_cast<size_t>(ProductIndex());
    if (index >= table->metrails.size() || table->metrails[index].empty()) return nullptr;
    return &table->metrails[index];
}

// Compares with GetItemCount, which sees just the first slot of an item, the slot
// StructureDepot::Delete takes from. Items spread over a second slot do not count. An unpaired
// last number is ignored.
bool Structure::CanProduce() const {
    const std::vector<int32_t>* pairs = GetMetarials();
    if (!pairs) return true;
    for (size_t i = 0; i + 1 < pairs->size(); i += 2)
        if (structureData->depot.GetItemCount((*pairs)[i]) < (*pairs)[i + 1]) return false;
    return true;
}

// The technology adds pieces, not percent: a batch of 5 with a value of 2 gives 7.
int32_t Structure::GetItemProcudeCount() const {
    const BuildingTemplate* table = ProductTable();
    const size_t index = static_cast<size_t>(ProductIndex());
    const int32_t count = table && index < table->produceCount.size() ? table->produceCount[index] : 0;
    return count + GetTechValue_ProduceCount();
}

int32_t Structure::GetCoinCount() const {
    const GameItemTemplate* item = CurrentProduceItem();
    return item ? PriceWithBonus(item->price_Coin, GetTechValue_Coin()) : 0;
}

// 64 bits keep the product from overflowing before the division, and the division drops the
// fraction: 150 coins with 15 percent is 17250 / 100, so 172. A bonus under -100 ends at 0.
int32_t Structure::PriceWithBonus(int32_t price, int32_t bonusPercent) {
    if (price <= 0) return 0;
    const int64_t coins = static_cast<int64_t>(price) * (100 + static_cast<int64_t>(bonusPercent)) / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(coins, 0, INT32_MAX));
}

// The share of time still left, not the share done: 45 of 60 seconds gives 0.75. The last step may
// take the time below zero, and the rate with it; a product without a time gives 1.
float Structure::GetProgressRate() const {
    if (structureData->curItemProduceTimeMax <= 0) return 1;
    return structureData->curItemProduceTime / structureData->curItemProduceTimeMax;
}

std::string Structure::GetProgressRateTime() const {
    return GetTime(static_cast<int64_t>(structureData->curItemProduceTime));
}

// Whole days drop out, so 90061 seconds reads 01:01:01, and the hours keep to two digits.
std::string Structure::GetTime(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

bool Structure::CanOpenProduceItem(int32_t index) const {
    const BuildingTemplate* table = ProductTable();
    if (!table || index < 0 || static_cast<size_t>(index) >= table->openLevel.size()) return false;
    return structureData->level >= table->openLevel[static_cast<size_t>(index)];
}

void Structure::CheckProducts() {
    const BuildingTemplate* table = ProductTable();
    if (!table) return;
    for (size_t i = 0; i < table->produceItems.size() && i < table->openLevel.size(); ++i)
        if (table->produceItems[i] && table->openLevel[i] <= structureData->level)
            LocalDataManager::AddOpenProductItemId(table->produceItems[i]->id);
}

// Puts saved values that fall outside their ranges back in order. The product is settled before
// the production state, since deciding that state may start a run and take the materials of the
// current product.
void Structure::CheckProductionRecord() {
    StructureData& b = *structureData;
    const std::string named = "building " + std::to_string(b.instanceId) + " (" + std::to_string(b.id) + ")";
    const BuildingTemplate* t = Template();
    const int32_t type = TypeOfBuilding();
    if (type < kProducer || type > kShop || !t) return;
    if (t->canProduce == 1 && t->produceAllItemsBuildingLevelId > 0 && !ProductTable())
        engine::Log::Error(named + ": no product list " + std::to_string(t->produceAllItemsBuildingLevelId) +
                           "; it does not produce");
    const size_t products = ProductTable() ? ProductTable()->produceItems.size() : 0;
    if (products > 0 &&
        (b.CurrentProduceItemIndex < 0 || static_cast<size_t>(b.CurrentProduceItemIndex) >= products)) {
        engine::Log::Warning(named + ": product " + std::to_string(b.CurrentProduceItemIndex) +
                             " is not in its list of " + std::to_string(products) + "; it makes the first");
        b.CurrentProduceItemIndex = 0;
    }
    if (b.car.state < Car::STATE_STOP || b.car.state > Car::STATE_RETURN) {
        engine::Log::Warning(named + ": car state " + std::to_string(b.car.state) +
                             " is none; the car parks");
        b.car.SetStopState();
    }
    if (b.produceState < PRODUCESTATE_STOP || b.produceState > PRODUCESTATE_NOROAD) {
        engine::Log::Warning(named + ": production state " + std::to_string(b.produceState) +
                             " is none; it is decided again");
        CheckProduceStructureState();
    }
}

// ---------------------------------------------------------------- technologies and heroes

int32_t Structure::TechValue(int32_t techType) const {
    const BuildingTemplate* t = Template();
    const StructureData* centre = GameDataManager::GetTechCenter();
    if (!t || !centre) return 0;
    const int32_t techInsId = t->GetTechInsId(techType);
    if (techInsId < 0) return 0;
    for (const TechnologyInstance& tech : centre->techList) {
        if (tech.instanceId != techInsId) continue;
        if (tech.level <= 0) return 0;
        const TechnologyTemplate* level = TechnologyTemplateManager::GetGameItemTemplate(tech.templateId);
        if (!level) return 0;
        // techType only chose the technology; the value is the first positive one of these four,
        // in this order. With 0, 10, 0, 0 the result is 10, and a technology level filling two of
        // them would give just the first.
        for (int32_t value : {level->addcoinsproduce, level->subcarrytime, level->addbuildingproducecount,
                              level->addcarrycapacity})
            if (value > 0) return value;
        return 0;
    }
    return 0;
}

int32_t Structure::GetTechValue_Coin() const { return TechValue(GameConfig::TECHTYPE_COINCOUNT); }
int32_t Structure::GetTechValue_ProduceCount() const { return TechValue(GameConfig::TECHTYPE_PRODUCECOUNT); }
int32_t Structure::GetTechValue_CarryCapacity() const {
    return TechValue(GameConfig::TECHTYPE_CARRYCAPACITY);
}

// An extra share of each step's second: addPercent 20 gives 0.2, and ProduceStep then takes 1.2.
// Only a hero with strength left counts, and only when the speciality has triggerIndex 1 and lists
// this building's smallType.
float Structure::GetHeroSpeedShare() const {
    const BuildingTemplate* t = Template();
    PlayerData* player = GameMain::player.get();
    if (!t || !player || structureData->EnterHeroInsId < 0) return 0;
    std::shared_ptr<HeroData> hero = player->GetHero(structureData->EnterHeroInsId);
    if (!hero || hero->strength <= 0) return 0;
    const SpecialitySkillTemplate* speciality =
        TemplateDataManager::GetSpecialityTemplate(hero->specialitySkill);
    if (!speciality || speciality->triggerIndex != 1) return 0;
    const auto& types = speciality->effectBuildTypes;
    if (std::find(types.begin(), types.end(), t->smallType) == types.end()) return 0;
    return static_cast<float>(speciality->addPercent) / 100.0f;
}

// SecondStep calls this once a second for hero houses. The member counts calls up to the
// template's interval of the same name: with 60 and a value of 2, the hero loses 2 on the 60th
// call. At 0 strength the hero's speed share ends too.
void Structure::CheckEnteredHeroStrength() {
    const BuildingTemplate* t = Template();
    PlayerData* player = GameMain::player.get();
    if (!t || !player || t->canPutHero == 0 || structureData->EnterHeroInsId < 0) return;
    std::shared_ptr<HeroData> hero = player->GetHero(structureData->EnterHeroInsId);
    if (!hero || hero->strength <= 0) return;
    useHeroStrengthTime += 1;
    if (useHeroStrengthTime < t->useHeroStrengthTime) return;
    useHeroStrengthTime = 0;
    hero->strength = std::max(0, hero->strength - t->useHeroStrengthValue);
}

// ---------------------------------------------------------------- states

void Structure::SetProduceState(int32_t state) {
    // Entering a state runs its effects at once, also when it is the state already held: each
    // entry into run takes materials and restarts the clock. Gather has no effects here;
    // ProduceStep handles it.
    structureData->produceState = state;
    switch (state) {
        case PRODUCESTATE_STOP:
            SetStopState();
            break;
        case PRODUCESTATE_RUN:
            SetRunState();
            break;
        case PRODUCESTATE_OVER:
            SetOverState();
            break;
        case PRODUCESTATE_NOROAD:
            SetNoRoadState();
            break;
        default:
            break;
    }
}

void Structure::SetStopState() {
    const int32_t type = TypeOfBuilding();
    if (type == kFactory || type == kShop) ShowMaterailsNeedHint();
    SetStructureStopState();
    // Calls a copy, so the hook may replace or clear the member while it runs.
    if (auto hook = refreshProduceState) hook();
}

// Takes the materials without testing them; the callers here that start a factory or shop ask
// CanProduce first. The materials leave the store at the start of the cycle, not when the batch is
// done.
void Structure::SetRunState() {
    if (carryTimeMax != 0)
        if (Build_productionStates* bubble = ui_ProductionStates.Get()) bubble->Close();
    const int32_t type = TypeOfBuilding();
    if (type == kFactory || type == kShop)
        if (const std::vector<int32_t>* pairs = GetMetarials())
            for (size_t i = 0; i + 1 < pairs->size(); i += 2)
                structureData->DeleteDepot((*pairs)[i], (*pairs)[i + 1]);
    StartProduce();
    if (auto hook = updateUI) hook();
    if (auto hook = refreshProduceState) hook();
}

// The time counts down from its maximum. A product without a time gets 0, and the next step
// already ends its run.
void Structure::StartProduce() {
    const BuildingTemplate* table = ProductTable();
    const size_t index = static_cast<size_t>(ProductIndex());
    const float seconds =
        table && index < table->produceTime.size() ? static_cast<float>(table->produceTime[index]) : 0;
    structureData->curItemProduceTimeMax = seconds;
    structureData->curItemProduceTime = seconds;
    CheckAnimagionStartProduceRun();
}

// A shop stores no item: the bank gets GetCoinCount, which does not depend on the batch size, and
// TempValue grows by the batch unless the bank is full afterwards. Producers and factories store
// the batch with the technology's extra. Quests count the plain batch for a shop, the raised one
// otherwise.
void Structure::SetOverState() {
    const BuildingTemplate* table = ProductTable();
    const GameItemTemplate* item = CurrentProduceItem();
    if (!table || !item) return;
    const size_t index = static_cast<size_t>(ProductIndex());
    const int32_t batch = index < table->produceCount.size() ? table->produceCount[index] : 0;
    int32_t count = batch;
    if (TypeOfBuilding() == kShop) {
        if (StructureData* bank = GameDataManager::GetBank()) {
            Bank::AddTempCoin(*bank, GetCoinCount());
            if (!Bank::IsFull(*bank)) structureData->TempValue += batch;
        }
    } else {
        count = GetItemProcudeCount();
        structureData->AddDepot(item->id, count);
    }
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddProduceItem(item->id, count);
}

void Structure::SetNoRoadState() {
    if (Build_productionStates* bubble = GetProductionStatesObj()) {
        bubble->ShowStopState();
        RefreshBuildingStateHint(true);
    }
}

// ---------------------------------------------------------------- the tick

void Structure::ProduceTick(float deltaTime) {
    const int32_t type = TypeOfBuilding();
    if (type < kProducer || type > kShop || !ProductTable()) return;
    timeforProduce += deltaTime;
    PlayerData* player = GameMain::player.get();
    // With r = 0.25 a tick lasts 0.75 s, and ProduceStep takes 1.25 from the clock, so 60 seconds
    // of product run down in 48 ticks, about 36 s.
    const float r = player ? player->GetProduceBuffRatio(type) : 0;
    // Whole hundredths against whole hundredths: a second of 1/60 s frames takes 61 frames.
    if (static_cast<int32_t>(timeforProduce * 100) < static_cast<int32_t>((1 - r) * 100)) return;
    // What exceeds the tick is dropped, so one call never makes more than one step, however long
    // the frame.
    timeforProduce = 0;
    ProduceStep();
}

void Structure::ProduceFrame(float deltaTime) {
    ProduceTick(deltaTime);
    // Production and the whole-second work keep separate clocks, so a buff that shortens the tick
    // does not speed up the car or the hero's loss of strength.
    timeforRefresh += deltaTime;
    if (static_cast<int32_t>(timeforRefresh) < 1) return;
    timeforRefresh = 0;
    SecondStep();
}

void Structure::SecondStep() {
    const int32_t type = TypeOfBuilding();
    if (type >= kProducer && type <= kShop) RunCar();
    const BuildingTemplate* t = Template();
    if (t && t->smallType == EnumValue(SmallType::HeroHouse)) CheckEnteredHeroStrength();
}

// Each second makes one full step, without the shorter tick of a buff, though the buff still
// lengthens the step. Production comes before the car in each second, as in a frame. Zero or
// negative seconds do nothing.
void Structure::AdvanceSeconds(int32_t seconds) {
    const int32_t type = TypeOfBuilding();
    const bool produces = type >= kProducer && type <= kShop && ProductTable();
    for (int32_t i = 0; i < seconds; ++i) {
        if (produces) ProduceStep();
        SecondStep();
    }
}

// One state change at most per step. A product of 3 seconds without bonuses runs for steps 1 to 3,
// plays its gather animation on step 4, is stored on step 5 and starts again on step 6. The
// no-road state waits here; RefreshProduceState ends it.
void Structure::ProduceStep() {
    const int32_t type = TypeOfBuilding();
    const bool producer = type == kProducer;
    switch (structureData->produceState) {
        case PRODUCESTATE_STOP:
            if (producer || CanProduce()) SetProduceState(PRODUCESTATE_RUN);
            break;
        case PRODUCESTATE_RUN: {
            PlayerData* player = GameMain::player.get();
            const float r = player ? player->GetProduceBuffRatio(type) : 0;
            structureData->curItemProduceTime -= 1 + GetHeroSpeedShare() + r;
            UpdateProduceAnimation();
            if (structureData->curItemProduceTime <= 0) {
                // Zeroed here so the first gather step plays the animation and the second one ends
                // it.
                timeforGather = 0;
                SetProduceState(PRODUCESTATE_GATHER);
            }
            break;
        }
        case PRODUCESTATE_GATHER:
            if (timeforGather == 0)
                PlayGatherAnimation();
            else
                SetProduceState(PRODUCESTATE_OVER);
            timeforGather = 1;
            break;
        case PRODUCESTATE_OVER:
            SetProduceState(producer || CanProduce() ? PRODUCESTATE_RUN : PRODUCESTATE_STOP);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- deciding again

void Structure::CheckProduceStructureState() {
    const int32_t type = TypeOfBuilding();
    if (type == kProducer) {
        SetProduceState(PRODUCESTATE_RUN);
    } else if (type == kFactory || type == kShop) {
        // A carryTimeMax of 0 stands for no route. Factories and shops then wait, while a producer
        // runs regardless.
        if (carryTimeMax == 0)
            SetProduceState(PRODUCESTATE_NOROAD);
        else
            SetProduceState(CanProduce() ? PRODUCESTATE_RUN : PRODUCESTATE_STOP);
    }
}

// Brings the sign over the building into line with state and route. Just the no-road state is
// changed, and only once there is a route; a batch already running goes on without one, and its
// sign stays closed.
void Structure::RefreshProduceState(bool isRefreshPosition) {
    const int32_t type = TypeOfBuilding();
    auto stopSign = [this] {
        if (Build_productionStates* bubble = GetProductionStatesObj()) {
            bubble->ShowStopState();
            RefreshBuildingStateHint(true);
        }
    };
    auto away = [this] {
        if (Build_productionStates* bubble = ui_ProductionStates.Get()) bubble->Close();
    };
    if (type < kProducer || type > kShop) {
        RefreshBuildingStateHint(isRefreshPosition);
        return;
    }
    // A placement cursor and a construction site show no production sign.
    if (IsPreviewAnimState() || IsCreatingAnimState()) {
        away();
        return;
    }
    const bool route = carryTimeMax != 0;
    if (type == kProducer) {
        // A producer without a route keeps producing into its store.
        if (route)
            away();
        else
            stopSign();
        return;
    }
    switch (structureData->produceState) {
        case PRODUCESTATE_NOROAD:
            if (!route) {
                stopSign();
                return;
            }
            if (CanProduce()) {
                SetProduceState(PRODUCESTATE_RUN);
            } else {
                // Closed first, because entering the stop state calls ShowMaterailsNeedHint, and
                // closing afterwards could take that hint away.
                away();
                SetProduceState(PRODUCESTATE_STOP);
            }
            RefreshBuildingStateHint(isRefreshPosition);
            break;
        case PRODUCESTATE_RUN:
            away();
            break;
        case PRODUCESTATE_GATHER:
        case PRODUCESTATE_OVER:
            RefreshBuildingStateHint(isRefreshPosition);
            break;
        case PRODUCESTATE_STOP:
            if (route) {
                ShowMaterailsNeedHint();
                RefreshBuildingStateHint(isRefreshPosition);
            } else {
                stopSign();
            }
            break;
        default:
            break;
    }
}

void Structure::RefreshProduceStateWithRoadchange(bool value) {
    // Must come first: RefreshProduceState reads carryTimeMax to tell whether there is a route.
    ProcessCarryTimeMax();
    RefreshProduceState(value);
}

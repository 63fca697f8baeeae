// The building kinds: which component every shipped template's model carries,
// the producers' animations through the production cycle (the mine's and the
// factories' working and idle animations, the farm's and timber mill's growth
// stages and gathering, the ranch's herds, the worker driven by frame events,
// a product switch), and the effect routines on a building (fireworks, walls,
// the advert's speed-up effect).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "city/BuildingKinds.h"
#include "city/BuildingTestSupport.h"
#include "city/RoadTestSupport.h"
#include "core/EventCenter.h"
#include "core/ResourcesManager.h"
#include "data/BuildingTemplate.h"
#include "engine/Time.h"
#include "engine/motion/Skeleton.h"
#include "panels/UI_build_ViewInformation.h"
#include "panels/UI_build_factory.h"

namespace {

using engine::GameObject;
using engine::Skeleton;

class BuildingKindsTest : public testsupport::RoadTest {
protected:
    static constexpr int32_t kMine = 100050;
    static constexpr int32_t kSawmill = 100040;
    static constexpr int32_t kRanch = 100030;
    static constexpr int32_t kFoodWorks = 100070;
    static constexpr int32_t kSmeltery = 100060;
    static constexpr int32_t kTextileMill = 100080;

    template <class Kind>
    static Kind* Placed(int32_t templateId, int x = 6, int y = 5) {
        // Builds the template at the tile and casts the result to the wanted kind. A wrong kind
        // fails the test with the name of what was found and returns null, so callers still have
        // to assert before they use it.
        Structure* s = Building(templateId, x, y);
        EXPECT_NE(s, nullptr) << templateId;
        Kind* kind = dynamic_cast<Kind*>(s);
        EXPECT_NE(kind, nullptr) << templateId << " is a " << (s ? s->TypeName() : "nothing");
        return kind;
    }
    // A missing skeleton gives the text "(none)", so a comparison fails with a readable message
    // instead of reading through null.
    static std::string Playing(const engine::Handle<Skeleton>& s) {
        return s.Get() ? s->currentAnimation() : "(none)";
    }
    static std::string Playing(const Skeleton* s) { return s ? s->currentAnimation() : "(none)"; }
    // The first skeleton of a product's object.
    static Skeleton* FirstOf(const std::vector<engine::Handle<GameObject>>& objs, size_t index) {
        // Null for an index past the list or an object that is gone.
        if (index >= objs.size() || !objs[index].Get()) return nullptr;
        return objs[index]->GetChild(0)->GetComponent<Skeleton>();
    }
    // The product's remaining share of its time.
    static void SetRate(Structure* s, float rate) {
        // The second field holds the time left, not the time passed: a rate of 0.75 leaves 30 of
        // 40 seconds. Rates below 0 are allowed and stand for a batch that is overdue.
        s->Data().curItemProduceTimeMax = 40;
        s->Data().curItemProduceTime = 40 * rate;
    }
    // An object that is missing counts as hidden, so the result has one entry for each product and
    // can be compared as a whole.
    static std::vector<bool> Shown(const std::vector<engine::Handle<GameObject>>& objs) {
        std::vector<bool> shown;
        for (const auto& o : objs) shown.push_back(o.Get() && o->activeSelf());
        return shown;
    }
};

// ---------------------------------------------------------------- the kinds of the templates

TEST_F(BuildingKindsTest, EveryShippedTemplatesModelCarriesTheKindOfItsSmallType) {
    // Keyed by the template's small type. Several types can share one kind: 2, 38 and 39 all stand
    // for the steam building.
    const std::map<int32_t, std::string> kinds = {
        {0, "House"},          {34, "Gaojigongyu"},  {35, "Huayuanxiaoqu"}, {36, "Bieshu"},
        {37, "Haozhai"},       {1, "HeroHouse"},     {2, "SteamBuilding"},  {38, "SteamBuilding"},
        {39, "SteamBuilding"}, {3, "WaterBuilding"}, {40, "WaterBuilding"}, {41, "WaterBuilding"},
        {4, "WareHouse"},      {17, "Mine"},         {18, "Rangeland"},     {19, "Timbermill"},
        {20, "Farm"},          {8, "Smeltery"},      {9, "TextileMill"},    {7, "FoodFactory"},
        {21, "Zhongcanting"},  {22, "Xicanting"},    {23, "Riliaodian"},    {24, "Dangaodian"},
        {25, "Yaodian"},       {27, "Jiuzhuang"},    {28, "Wuqidian"},      {29, "Fangjudian"},
        {30, "Xiedian"},       {31, "Maozidian"},    {32, "Tianpindian"},   {16, "Jiuguan"},
        {14, "Junying"},       {26, "Tiejiangpu"},   {15, "Bank"},          {5, "Museum"},
        {13, "Shizhengting"},  {11, "TechCenter"},
    };
    const auto& table = StructureTemplateManager::buildingDatas;
    // The loop below would pass on an empty table, so the size is asserted first.
    ASSERT_GT(table.size(), 300u);
    // A model is created once and its kind remembered. The comparison still runs for every
    // template, so two templates sharing a model while asking for different kinds would fail.
    std::map<std::string, std::string> modelKinds;  // each model once
    for (size_t i = 0; i < table.size(); ++i) {
        const BuildingTemplate& t = table.At(i);
        auto expected = kinds.find(t.smallType);
        // The kinds without a class of their own stand on the base.
        const std::string want = expected == kinds.end() ? "Structure" : expected->second;
        auto seen = modelKinds.find(t.sceneModel);
        if (seen == modelKinds.end()) {
            Structure* s = Structure::CreateModel(t.sceneModel);
            ASSERT_NE(s, nullptr) << t.id << " " << t.sceneModel;
            seen = modelKinds.emplace(t.sceneModel, s->TypeName()).first;
            // Only the name of the kind is needed, so the model goes at once and does not pile up
            // over the table.
            GameObject::Destroy(s->gameObject());
        }
        EXPECT_EQ(seen->second, want)
            << "template " << t.id << " (" << t.sceneModel << ", small type " << t.smallType << ")";
    }
    // One frame lets the destroyed models really leave the scene.
    Frames(1);
}

TEST_F(BuildingKindsTest, ProducersCarryTheirSkeletonsWithEveryAnimationTheyName) {
    Mine* mine = Placed<Mine>(kMine, 2, 2);
    Farm* farm = Placed<Farm>(kFarm, 5, 2);
    Timbermill* mill = Placed<Timbermill>(kSawmill, 8, 2);
    Rangeland* ranch = Placed<Rangeland>(kRanch, 2, 8);
    ASSERT_TRUE(mine && farm && mill && ranch);
    for (const std::string& name : Mine::mineAnimations)
        EXPECT_TRUE(mine->buildingArmature->HasAnimation(name));
    ASSERT_NE(farm->farm.Get(), nullptr);
    // The building's general skeleton must be the farm's own and not one of the crops', which are
    // also below the same object.
    EXPECT_EQ(farm->buildingArmature.Get(), farm->farm.Get());  // the farm's own comes first
    for (const std::string& name : Farm::farmAnimationNames) EXPECT_TRUE(farm->farm->HasAnimation(name));
    EXPECT_EQ(farm->crops.size(), 8u);
    EXPECT_EQ(mill->woods.size(), 3u);
    EXPECT_EQ(ranch->animals.size(), 6u);
    ASSERT_NE(farm->farmer.Get(), nullptr);
    ASSERT_NE(mill->farmer.Get(), nullptr);
    // Crops and woods follow the same rules, so both lists go through one loop.
    for (const auto* objs : {&farm->crops, &mill->woods})
        for (size_t i = 0; i < objs->size(); ++i) {
            Skeleton* s = FirstOf(*objs, i);
            ASSERT_NE(s, nullptr);
            // The stage names are made from the skeleton itself. All five, 0 to 4, must exist, or
            // a crop would have nothing to play at that point of its growth.
            for (int stage = 0; stage <= 4; ++stage)
                EXPECT_TRUE(s->HasAnimation(NamedAnimations::StageAnimation(*s, stage))) << s->data()->name;
        }
}

TEST_F(BuildingKindsTest, AMirroredProducerTurnsWholeWithItsSkeletalParts) {
    int x = 2;
    for (int32_t id : {kMine, kFarm}) {
        Structure* s = Building(id, x, 4);
        x += 4;
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->buildingArmature.Get(), nullptr);
        // Mirrored first and then back, so that the turn is shown to be undone as well.
        for (int32_t direction : {1, 0}) {
            s->Data().direction = direction;
            s->Data().UpdateBuildingDirection();
            EXPECT_FLOAT_EQ(s->gameObject()->localEulerAngles().y, direction == 1 ? 180.0f : 0.0f) << id;
            // The skeleton turns with its parent and keeps a local angle of 0. A second half turn
            // of its own would bring it back to facing the old way.
            EXPECT_FLOAT_EQ(s->buildingArmature->gameObject()->localEulerAngles().y, 0) << id;
        }
    }
}

// ---------------------------------------------------------------- the building's own skeleton

TEST_F(BuildingKindsTest, AMineAndTheFactoriesPlayTheProductsWorkingAnimationAndTheIdleOneWhenStopped) {
    struct Case {
        int32_t templateId;
        int32_t product;
        std::string working, idle;
    };
    const std::vector<Case> cases = {
        {kMine, 2, "act_Build_mine_silver_working", "act_Build_mine_normal"},
        {kMine, 0, "act_Build_mine_copper_working", "act_Build_mine_normal"},
        {kSmeltery, 9, "act_B_smeltery_PM_part_rare_working", "act_B_smeltery_normal"},
        {kTextileMill, 4, "act_B_TM_curriery_leather_1_working", "act_B_TM_common_normal"},
        {kFoodWorks, 7, "act_Build_p_bacon_working", "act_Build_p_normal"},
    };
    int x = 1;
    for (const Case& c : cases) {
        Structure* s = Building(c.templateId, x, 2);
        x += 3;
        ASSERT_NE(s, nullptr);
        Skeleton* skeleton = s->buildingArmature.Get();
        ASSERT_NE(skeleton, nullptr);
        // A new building starts its idle animation only once a frame has passed.
        Frames(1);
        EXPECT_EQ(skeleton->currentAnimation(), c.idle) << "with nothing asked it idles";
        // The product is set before the production starts, because it decides which working
        // animation is played.
        s->CurrentProduceItemIndex(c.product);
        s->StartProduce();
        EXPECT_EQ(skeleton->currentAnimation(), c.working) << c.templateId << " product " << c.product;
        // Moves the animation away from its start, so that the restart by the next batch can be
        // seen.
        skeleton->Seek(0.5f);
        s->StartProduce();  // the next batch starts the animation again
        EXPECT_FLOAT_EQ(skeleton->currentTime(), 0);
        s->SetProduceState(Structure::PRODUCESTATE_STOP);
        EXPECT_EQ(skeleton->currentAnimation(), c.idle) << c.templateId;
    }
    // A product without a working animation leaves the skeleton as it is.
    Structure* mine = Building(kMine, 1, 8);
    // The mine has no working animation for product 5, so the start finds nothing to play and the
    // idle one goes on.
    mine->CurrentProduceItemIndex(5);
    mine->StartProduce();
    EXPECT_EQ(Playing(mine->buildingArmature), "act_Build_mine_normal");
}

// ---------------------------------------------------------------- growing crops and timber

TEST_F(BuildingKindsTest, GrowthStagesFollowTheShareOfTimeLeft) {
    // The share of time left is cut at the quarters, and a border belongs to the later stage: 0.75
    // is already stage 1, while 0.26 is still 2 and 0.25 is 3. Nothing left or less is stage 4,
    // and more than the whole time counts as stage 0.
    const std::vector<std::pair<float, int32_t>> stages = {{1.0f, 0},  {0.9f, 0},  {0.75f, 1}, {0.5f, 2},
                                                           {0.26f, 2}, {0.25f, 3}, {0.01f, 3}, {0.0f, 4},
                                                           {-0.5f, 4}, {1.5f, 0}};
    for (auto [rate, stage] : stages) EXPECT_EQ(NamedAnimations::GrowthStage(rate), stage) << rate;
    // The worker's animation is what remains of an event's text once the tag is removed. The tag
    // is dropped wherever it stands, twice in the last line, and a text without it is used as it
    // is.
    EXPECT_EQ(NamedAnimations::WorkerAnimation("播放动画farmer_sow"), "farmer_sow");
    EXPECT_EQ(NamedAnimations::WorkerAnimation("farmer_sow"), "farmer_sow");
    EXPECT_EQ(NamedAnimations::WorkerAnimation("播放动画a播放动画b"), "ab");
}

TEST_F(BuildingKindsTest, AFarmsCropGrowsInStagesCappedAtTheThirdAndIsGatheredAtTheFourth) {
    Farm* farm = Placed<Farm>(kFarm);
    ASSERT_NE(farm, nullptr);
    farm->CurrentProduceItemIndex(1);
    farm->StartProduce();
    EXPECT_EQ(Playing(farm->farm), "act_Build_farm_vegetable_working");
    EXPECT_EQ(Shown(farm->crops), std::vector<bool>({false, true, false, false, false, false, false, false}));
    // With no time left the growth rule gives 4, but the farm holds its crop at 3: stage 4 is kept
    // for the gathering, and the crop would look gathered too early.
    const std::vector<std::pair<float, int32_t>> rates = {
        {1.0f, 0}, {0.75f, 1}, {0.25f, 3}, {0.0f, 3}, {-1, 3}};
    for (auto [rate, stage] : rates) {
        SetRate(farm, rate);
        farm->UpdateProduceAnimation();
        // A crop is made of several plants, and each of them has to change, not just the first.
        for (const auto& child : farm->crops[1]->children())
            EXPECT_EQ(Playing(child->GetComponent<Skeleton>()),
                      "crop_vegetable_working_" + std::to_string(stage))
                << "rate " << rate;
    }
    // Gathering skips the cap and puts every plant of the current crop on stage 4.
    farm->PlayGatherAnimation();
    for (Skeleton* s : GrowingObjects::SkeletonsOf(farm->crops[1].Get()))
        EXPECT_EQ(Playing(s), "crop_vegetable_working_4");
    // Stopping leaves the farm as it was.
    farm->SetProduceState(Structure::PRODUCESTATE_STOP);
    // Unlike the mine and the factories, a stopped farm does not go back to an idle animation.
    EXPECT_EQ(Playing(farm->farm), "act_Build_farm_vegetable_working");
    EXPECT_EQ(Playing(FirstOf(farm->crops, 1)), "crop_vegetable_working_4");
}

TEST_F(BuildingKindsTest, ATimberMillKeepsItsLookOnceTheTimeIsUpAndGathersOnlyWhatItHas) {
    Timbermill* mill = Placed<Timbermill>(kSawmill);
    ASSERT_NE(mill, nullptr);
    mill->CurrentProduceItemIndex(2);
    mill->StartProduce();
    // Only the wood of product 2 is shown, the last of the three.
    EXPECT_EQ(Shown(mill->woods), std::vector<bool>({false, false, true}));
    Skeleton* tree = FirstOf(mill->woods, 2);
    EXPECT_EQ(Playing(tree), "timber_rubber_working_0");
    // A share of 0.4 lies between 0.25 and 0.5, which is stage 2.
    SetRate(mill, 0.4f);
    mill->UpdateProduceAnimation();
    EXPECT_EQ(Playing(tree), "timber_rubber_working_2");
    // Here the mill differs from the farm: when the time is up it does not move on to stage 3 but
    // keeps the look it had.
    SetRate(mill, 0);
    mill->UpdateProduceAnimation();
    EXPECT_EQ(Playing(tree), "timber_rubber_working_2");  // stage 4 changes nothing
    // The gathering plays stage 4 whatever stage the tree was left in.
    mill->PlayGatherAnimation();
    EXPECT_EQ(Playing(tree), "timber_rubber_working_4");
    mill->SetProduceState(Structure::PRODUCESTATE_STOP);
    EXPECT_EQ(Playing(tree), "timber_rubber_working_4");
}

TEST_F(BuildingKindsTest, AProductSwitchShowsTheNewCropStandingStillAndTheRanchItsHerd) {
    Farm* farm = Placed<Farm>(kFarm);
    Rangeland* ranch = Placed<Rangeland>(kRanch, 2, 9);
    ASSERT_TRUE(farm && ranch);
    farm->CurrentProduceItemIndex(0);
    farm->StartProduce();
    // Only the product changes here and no production is started, so the new crop must appear
    // without growing.
    farm->CurrentProduceItemIndex(3);
    farm->StopCurrentCropAnimation();
    EXPECT_EQ(Shown(farm->crops), std::vector<bool>({false, false, false, true, false, false, false, false}));
    // The new crop is visible but none of its plants moves yet.
    for (Skeleton* s : GrowingObjects::SkeletonsOf(farm->crops[3].Get())) EXPECT_FALSE(s->IsPlaying());
    farm->ProduceStep();  // the next tick starts its stages
    EXPECT_TRUE(FirstOf(farm->crops, 3)->IsPlaying());

    // Herd 4 and then herd 0, so the second round also shows that the herd before it is hidden
    // again.
    for (int32_t product : {4, 0}) {
        ranch->CurrentProduceItemIndex(product);
        ranch->StartProduce();
        std::vector<bool> want(6, false);
        want[static_cast<size_t>(product)] = true;
        EXPECT_EQ(Shown(ranch->animals), want);
    }
    // The ranch has six herds, 0 to 5. An index past them hides all of them and must not be used
    // to reach into the list.
    ranch->CurrentProduceItemIndex(9);  // no herd for it: none shows
    ranch->UpdateProduceAnimation();
    EXPECT_EQ(Shown(ranch->animals), std::vector<bool>(6, false));
}

TEST_F(BuildingKindsTest, TheCropsFrameEventsDriveTheWorkerWithoutRestartingItsAnimation) {
    Farm* farm = Placed<Farm>(kFarm);
    ASSERT_NE(farm, nullptr);
    Skeleton* worker = farm->farmer.Get();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->currentAnimation(), "farmer_idle");
    farm->CurrentProduceItemIndex(0);
    farm->StartProduce();  // stage 0 calls the sower
    // The worker is called by an event inside the crop's animation, so some frames have to pass
    // before it changes.
    Frames(10);
    EXPECT_EQ(worker->currentAnimation(), "farmer_sow");
    // The time must be past 0, or a restart by the next event could not be told from going on.
    const float into = worker->currentTime();
    EXPECT_GT(into, 0);
    // Sends the event by hand with the animation that is already playing. The crop repeats such
    // events, and a restart each time would make the worker stutter.
    farm->frame_event("crop_wheat_working_0", NamedAnimations::kWorkerEventTag + "farmer_sow");
    EXPECT_FLOAT_EQ(worker->currentTime(), into);  // already sowing: it goes on
    // Half the time left is stage 2, whose event calls for tending instead of sowing.
    SetRate(farm, 0.5f);
    farm->UpdateProduceAnimation();
    Frames(10);
    EXPECT_EQ(worker->currentAnimation(), "farmer_tend");
    farm->frame_event("x", "farmer_none");  // an animation the worker lacks: nothing
    EXPECT_EQ(worker->currentAnimation(), "farmer_tend");
}

// ---------------------------------------------------------------- effect routines

TEST_F(BuildingKindsTest, FireworksEndTwoSecondsAfterEachBuildingsOwnCompletion) {
    Structure* first = Building(kFarm, 2, 2);
    Structure* second = Building(kCottage, 6, 2);
    ASSERT_TRUE(first && second);
    // Reads the building's first firework, whose visibility stands for the whole set.
    auto shown = [](Structure* s) { return s->Fireworks.front()->activeSelf(); };
    first->SetFireWorksEnable(true);
    EXPECT_EQ(Playing(first->Fireworks.front()->GetComponent<Skeleton>()), "firework_burst");
    // The second building starts one second after the first, so the two waits overlap.
    Frames(60);
    second->SetFireWorksEnable(true);
    // The first has now run for 122 frames, just over two seconds, and the second for 62. If they
    // shared a timer, both would end together.
    Frames(62);
    EXPECT_FALSE(shown(first));
    EXPECT_TRUE(shown(second));
    // The second has reached 122 frames of its own.
    Frames(60);
    EXPECT_FALSE(shown(second));
}

TEST_F(BuildingKindsTest, WallsShowOnTheNextFrameAndHideAfterTheirWait) {
    Structure* s = Building(kFarm, 2, 2);
    ASSERT_NE(s, nullptr);
    auto shown = [s] { return s->walls.front()->activeSelf(); };
    // Showing with no wait and hiding after two seconds are asked for together, and both have to
    // be carried out, each at its own time.
    s->PlayWallAnims(0, true);
    s->PlayWallAnims(2, false);
    // Even a wait of 0 does not act within the call.
    EXPECT_FALSE(shown());
    Frames(1);
    EXPECT_TRUE(shown());
    // That makes 117 frames, still short of the two seconds.
    Frames(116);
    EXPECT_TRUE(shown());
    // At 123 frames the two seconds are over.
    Frames(6);
    EXPECT_FALSE(shown());
}

TEST_F(BuildingKindsTest, AProductionBuffShowsItsEffectOnTheFamilysBuildingsOnScreenOnly) {
    Structure* seen = Building(kFoodWorks, 3, 3);
    Structure* away = Building(kSmeltery, 7, 3);
    Structure* farm = Building(kFarm, 3, 8);
    ASSERT_TRUE(seen && away && farm);
    // The smeltery is moved away so that being on screen is the difference under test; the two
    // checks below make sure the setting is right before any advert is sent.
    away->gameObject()->SetPosition({5000, 5000, 0});  // far off the screen
    ASSERT_TRUE(seen->IsInScreen());
    ASSERT_FALSE(away->IsInScreen());
    // None of these types may bring the effect to the food works or the farm.
    for (int32_t type : {1002, 999, 777, 99, 3})
        EventCenter::Broadcast(EventCenter::EventType::RewardedAdClosed, type);
    // Waits longer than the effect's delay, so that one started by these types would have appeared
    // by now.
    Frames(80);
    EXPECT_EQ(seen->structureProduceSpeedUpBuffEffect.Get(), nullptr);
    EXPECT_EQ(farm->structureProduceSpeedUpBuffEffect.Get(), nullptr);

    EventCenter::Broadcast(EventCenter::EventType::RewardedAdClosed, 2);
    // The effect comes about 1.2 seconds after the advert closes: at 70 frames it is not there
    // yet, at 73 it is.
    Frames(70);  // 1.2 s
    EXPECT_EQ(seen->structureProduceSpeedUpBuffEffect.Get(), nullptr);
    Frames(3);
    GameObject* effect = seen->structureProduceSpeedUpBuffEffect.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(away->structureProduceSpeedUpBuffEffect.Get(), nullptr);
    // The farm is on the screen as well but does not belong to the family that type 2 speeds up.
    EXPECT_EQ(farm->structureProduceSpeedUpBuffEffect.Get(), nullptr);
    EXPECT_EQ(Playing(effect->GetComponent<Skeleton>()), "speedup");
    EXPECT_FLOAT_EQ(effect->position().x, seen->gameObject()->position().x);
    // Its one play over, it goes back to the pool for the next.
    Frames(65);
    EXPECT_EQ(seen->structureProduceSpeedUpBuffEffect.Get(), nullptr);
    // The object still exists and is only switched off, so the pointer taken earlier can be read.
    EXPECT_FALSE(effect->activeSelf());
    // The next effect asked for is this very object, which shows that it was returned to the pool
    // and not destroyed.
    EXPECT_EQ(ResourcesManager::SpawnEffect("effect_speedup"), effect);
}

// ---------------------------------------------------------------- taps

class BuildingKindTapTest : public testsupport::BuildingTest {};

TEST_F(BuildingKindTapTest, HomesAndWaterBuildingsOpenNoPanelButTheirBubbleAndAShopBindsItsPanel) {
    const std::vector<int32_t> homes = {100001, 100002, 100003, 100004, 100005, 100024};
    std::vector<std::shared_ptr<StructureData>> records;
    // The homes take the instance ids from 2 upwards, in the order of the list.
    int32_t id = 2;
    for (size_t i = 0; i < homes.size(); ++i)
        records.push_back(Record(homes[i], 2 + 3 * static_cast<int32_t>(i % 4), i < 4 ? 9 : 13, id++));
    // After six homes the id stands at 8. The homes of the second row use x = 2 and 5, so the last
    // column is free for the shop.
    records.push_back(Record(100090, 11, 13, id));  // a noodle house
    EnterCity(records);
    UIManager* ui = UIManager::Instance();
    for (size_t i = 0; i < homes.size(); ++i) {
        // The same rule as when the records were made: four to a row at x = 2, 5, 8 and 11, the
        // fifth and sixth on the row below.
        const int32_t x = 2 + 3 * static_cast<int32_t>(i % 4), y = i < 4 ? 9 : 13;
        Structure* home = GameDataManager::GetStructureByInsId(static_cast<int32_t>(i) + 2);
        ASSERT_NE(home, nullptr);
        // The names of the open panels are listed before and after the tap. Equal lists mean that
        // nothing was opened or closed.
        std::vector<std::string> before, after;
        for (const auto& [name, panel] : ui->allUI) before.push_back(name);
        TapCell(x, y);
        for (const auto& [name, panel] : ui->allUI) after.push_back(name);
        EXPECT_EQ(after, before) << home->TypeName() << " opened a panel";
        UI_build_ViewInformation* info = UI_build_ViewInformation::Instance();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsShown()) << home->TypeName();
        // Five seconds at 60 frames each and a few more, after which the bubble hides by itself.
        Frames(5 * 60 + 5);
        // The bubble is one shared object. If it were still up, the next home would pass without
        // having shown its own.
        ASSERT_FALSE(info->IsShown());
    }
    TapCell(11, 13);
    EXPECT_TRUE(ui->IsUIOpen(UI_build_business::UI_NAME));
    ASSERT_NE(UI_build_business::Instance(), nullptr);
    // The panel must point at the tapped shop itself, since it works on whichever building it is
    // bound to.
    EXPECT_EQ(UI_build_business::Instance()->curStructure.Get(), GameDataManager::GetStructureByInsId(id));
    EXPECT_STREQ(GameDataManager::GetStructureByInsId(id)->TypeName(), "Zhongcanting");
}

}  // namespace

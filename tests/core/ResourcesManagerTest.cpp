// Resources and pools: the launch tables, the cached loaders with their
// misses, the car classes and the order pools hand their objects back in.
#include <gtest/gtest.h>

#include "city/Build_productionStates.h"
#include "city/CarPathFinding.h"
#include "city/MapBuildingManager.h"
#include "core/PackagedResources.h"
#include "core/ResourcesManager.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "panels/UI_building_time.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using engine::GameObject;

namespace {

// These tests drive the static tables and pools of ResourcesManager with the templates that
// PackagedResources registers. Most of the pool checks take an object, hand it back and take one
// again, comparing pointers to tell a reused object from a new one. Misses show as null results,
// and LogCapture tells which of them also leave a line in the log. The tables outlive a single
// test, so the fixture empties them before and after each one and resets MapBuildingManager, whose
// name tables decide which trees, walls and roads are looked up.
class ResourcesManagerTest : public testsupport::EngineTest {
protected:
    // The base set-up comes first. The statics are emptied before Register, so each test starts
    // from the packaged templates and nothing an earlier test had cached.
    void SetUp() override {
        EngineTest::SetUp();
        ResourcesManager::Clear();
        MapBuildingManager::ResetInstance();
        PackagedResources::Register();
    }
    // The reverse order of SetUp: the tables let go of their engine objects before the base class
    // takes its own set-up down.
    void TearDown() override {
        ResourcesManager::Clear();
        MapBuildingManager::ResetInstance();
        EngineTest::TearDown();
    }
};

// The cases sit on both sides of each class edge: 3 is the last level of car1 and 4 the first of
// car2, 6 the last of car2 and 7 the first of car3. The levels -1 and 20 show that the outer
// classes are open-ended.
TEST_F(ResourcesManagerTest, CarsComeInThreeClassesByBuildingLevel) {
    struct Case {
        int32_t level;
        const char* car;
    };
    // The first element names its type because a list made of bare braces alone gives the loop no
    // type to deduce.
    for (Case c :
         {Case{-1, "car1"}, {0, "car1"}, {3, "car1"}, {4, "car2"}, {6, "car2"}, {7, "car3"}, {20, "car3"}}) {
        GameObject* car = ResourcesManager::SpawnCar(c.level);
        ASSERT_NE(car, nullptr) << c.level;
        EXPECT_EQ(car->name(), c.car) << c.level;
        EXPECT_TRUE(car->activeSelf());
        EXPECT_NE(car->GetComponent<CarPathFinding>(), nullptr);
    }
}

// Levels 4, 5 and 6 share one class, so the levels vary freely here without changing the pool.
// After the three hand-backs the pool holds a, then b, and the spawns take b first and a second.
TEST_F(ResourcesManagerTest, ACarHandedBackTwiceIsPooledOnceAndTheLastBackIsTheFirstOut) {
    GameObject* a = ResourcesManager::SpawnCar(5);
    GameObject* b = ResourcesManager::SpawnCar(4);
    ASSERT_NE(a, b);
    ResourcesManager::AddCar(a, 5);
    // The level differs from the first hand-back but lies in the same class, so a is recognised as
    // already pooled. A second entry would let two later spawns share one car.
    ResourcesManager::AddCar(a, 6);
    ResourcesManager::AddCar(b, 4);
    // The pools are keyed by class number, not by level: 4 to 6 all lead to key 2.
    EXPECT_EQ(ResourcesManager::allCars[2].size(), 2u);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(ResourcesManager::SpawnCar(6), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(ResourcesManager::SpawnCar(4), a);
    // The pool is empty again: a new car of the class is made.
    GameObject* c = ResourcesManager::SpawnCar(5);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // Another class's pool is its own.
    ResourcesManager::AddCar(c, 9);
    // The level passed to AddCar picks the pool, not the level the car was made for. c was spawned
    // at 5 but handed back at 9, so class 2 cannot find it and level 8, also in class 3, can.
    EXPECT_NE(ResourcesManager::SpawnCar(5), c);
    EXPECT_EQ(ResourcesManager::SpawnCar(8), c);
}

TEST_F(ResourcesManagerTest, EffectsAreMadeOnDemandNamedAfterTheEffectAndReturnLastInFirstOut) {
    GameObject* first = ResourcesManager::SpawnEffect("effect_speedup");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "effect_speedup");
    GameObject* second = ResourcesManager::SpawnEffect("effect_speedup");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // RecoverEffect gets the object without a name, so the caller need not remember which effect
    // it had asked for.
    ResourcesManager::RecoverEffect(first);
    ResourcesManager::RecoverEffect(second);
    EXPECT_EQ(ResourcesManager::SpawnEffect("effect_speedup"), second);
    EXPECT_EQ(ResourcesManager::SpawnEffect("effect_speedup"), first);

    testsupport::LogCapture log;
    EXPECT_EQ(ResourcesManager::SpawnEffect("effect_nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Can not find effect_nothing"));
    // Unlike a missing icon, a missing effect leaves no entry behind. The check uses count because
    // indexing the map would itself create the key.
    EXPECT_EQ(ResourcesManager::effectPool.count("effect_nothing"), 0u);
}

TEST_F(ResourcesManagerTest, IconsAreCachedAndSoAreMisses) {
    EXPECT_EQ(ResourcesManager::LoadIconSprite(""), nullptr);
    EXPECT_TRUE(ResourcesManager::iconSprites.empty()) << "an empty name leaves the cache alone";

    engine::SpritePtr icon = ResourcesManager::LoadIconSprite("item_101");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(ResourcesManager::LoadIconSprite("item_101"), icon);

    EXPECT_EQ(ResourcesManager::LoadIconSprite("no_such_icon"), nullptr);
    // The key is checked with count before the map is indexed: indexing an absent name inserts a
    // null, which would look just like a remembered miss.
    ASSERT_EQ(ResourcesManager::iconSprites.count("no_such_icon"), 1u) << "the miss is remembered";
    EXPECT_EQ(ResourcesManager::iconSprites["no_such_icon"], nullptr);
    // A remembered miss stays a miss, even when art for it turns up later.
    engine::Placeholders::AddRule("UI/no_such_icon",
                                  engine::MakeStyle(engine::PlaceholderShape::Icon, 16, 16));
    // The new rule covers this icon's path, but the null already cached under the name answers
    // first. Art added late is therefore not seen until the cache is cleared.
    EXPECT_EQ(ResourcesManager::LoadIconSprite("no_such_icon"), nullptr);
    EXPECT_EQ(ResourcesManager::LoadIconSprite("../item_101"), nullptr);
    // The three entries are item_101 and the two misses, no_such_icon and ../item_101. The empty
    // name and the repeated lookups added none.
    EXPECT_EQ(ResourcesManager::iconSprites.size(), 3u);
}

TEST_F(ResourcesManagerTest, BuildingTimersAndBubblesComeFromTheirPools) {
    UI_building_time* timer = ResourcesManager::GetBuildTimeUI();
    ASSERT_NE(timer, nullptr);
    ResourcesManager::AddBuildingTimeUI(timer);
    // Handing the same timer back again must not add a second entry, so the size below stays at 1.
    ResourcesManager::AddBuildingTimeUI(timer);
    EXPECT_EQ(ResourcesManager::buildingTimePool.size(), 1u);
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    EXPECT_EQ(ResourcesManager::GetBuildTimeUI(), timer);
    EXPECT_TRUE(timer->gameObject()->activeSelf());
    // The single pooled timer is out again, so this call has to make another. With a duplicate
    // entry it would return the same timer for two buildings.
    EXPECT_NE(ResourcesManager::GetBuildTimeUI(), timer);

    // Nothing hands bubbles back, so every call makes one.
    Build_productionStates* a = ResourcesManager::GetProduceStateUI();
    Build_productionStates* b = ResourcesManager::GetProduceStateUI();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
}

TEST_F(ResourcesManagerTest, TheLaunchTablesHoldTheMapsTilesTreesRoadsAndWalls) {
    ASSERT_TRUE(ResourcesManager::LoadResources());
    for (const std::string& name : PackagedResources::TileNames()) {
        // Asserted with count because the next line indexes the table and dereferences what it
        // finds.
        ASSERT_TRUE(ResourcesManager::tiles.count(name)) << name;
        EXPECT_NE(ResourcesManager::tiles[name]->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    }
    MapBuildingManager& map = MapBuildingManager::Instance();
    for (const auto& [code, name] : map.zsFlag2Name)
        EXPECT_NE(ResourcesManager::trees[name], nullptr) << name;
    EXPECT_NE(ResourcesManager::unlockMask, nullptr);
    // Indexing an absent wall inserts a null, so the null check is what reports the gap by name.
    // The size check further down runs after these lookups and would count such an entry too.
    for (const auto& [key, name] : map.wallFlag2Name)
        EXPECT_NE(ResourcesManager::walls[name], nullptr) << name;
    for (const auto* table : {&map.roadFlag2Name_1, &map.roadFlag2Name_2, &map.roadFlag2Name_3})
        for (const auto& [code, name] : *table) {
            GameObject* road = ResourcesManager::GetRoadSprite(name);
            ASSERT_NE(road, nullptr) << name;
            // The code 9999 belongs to the marker, which is not held to the five children of a
            // real road.
            if (code != "9999") {
                EXPECT_EQ(road->childCount(), 5) << "four arrows and the highlight: " << name;
            }
        }
    EXPECT_EQ(ResourcesManager::roads.size(), 49u);  // 16 codes at three levels and the marker
    EXPECT_EQ(ResourcesManager::walls.size(), 30u);
    // The tables hold the templates themselves: asking again gives the same object.
    GameObject* tile = ResourcesManager::tiles["map_tile_ground_1"].Get();
    // Loading the tiles again is allowed and must not replace an entry, or pointers taken from the
    // table earlier would no longer match it.
    ResourcesManager::LoadTiles();
    EXPECT_EQ(ResourcesManager::tiles["map_tile_ground_1"].Get(), tile);

    testsupport::LogCapture log;
    EXPECT_EQ(ResourcesManager::GetRoadSprite("road_nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Can not found sprite road_nowhere"));
}

// Two templates in different folders end in the same name, and the tile table is keyed by that
// last part alone, so they compete for one entry. The zz_a template comes first both in
// registration and in path order.
TEST_F(ResourcesManagerTest, TheFirstTemplateOfANameWins) {
    auto tileOf = [](const char* sprite) {
        // The inner function copies the pointer, since the parameter of the outer one is gone by
        // the time the template is built. The literals it points to last for the whole run.
        return [sprite](GameObject& t) {
            t.AddComponent<engine::SpriteRenderer>()->sprite = engine::Resources::LoadSprite(sprite);
        };
    };
    engine::Templates::Register("Tiles/zz_a/dup_tile", tileOf("test_tile_first"));
    engine::Templates::Register("Tiles/zz_b/dup_tile", tileOf("test_tile_second"));
    ResourcesManager::LoadTiles();
    ASSERT_TRUE(ResourcesManager::tiles["dup_tile"]);
    // The sprites are compared by name, so the check does not need LoadSprite to return the same
    // object twice.
    EXPECT_EQ(ResourcesManager::tiles["dup_tile"]->GetComponent<engine::SpriteRenderer>()->sprite->name,
              engine::Resources::LoadSprite("test_tile_first")->name);
}

TEST_F(ResourcesManagerTest, AMissingTreeStopsTheTreesAndNamesIt) {
    // The name table is changed before loading, because LoadResources takes the tree names from
    // it. The fixture's reset undoes the change for the next test.
    MapBuildingManager::Instance().zsFlag2Name[7] = "map_b_trees_missing";
    auto s = ResourcesManager::LoadResources();
    EXPECT_FALSE(s);
    // The error carries the full path, including the Building/ folder that is not part of the name
    // in the table.
    EXPECT_NE(s.error().find("Building/map_b_trees_missing"), std::string::npos) << s.error();
}

TEST_F(ResourcesManagerTest, LoadersCreateCopiesOrTheTemplateAndReportMissesAsThePartsSay) {
    engine::Templates::Register("Characters/test_knight", [](GameObject&) {});
    engine::Templates::Register("Characters/test_knight_UI", [](GameObject&) {});
    GameObject* knight = ResourcesManager::LoadCharactre("test_knight");
    ASSERT_NE(knight, nullptr);
    // Callers share this object, so a change made to it would reach whoever loads the character
    // next. The panel loader below returns a running object instead.
    EXPECT_EQ(ResourcesManager::LoadCharactre("test_knight"), knight) << "the template itself, not a copy";
    EXPECT_FALSE(knight->activeInHierarchy()) << "templates never run";
    GameObject* panelKnight = ResourcesManager::CreateSoliderModle_UI("test_knight");
    ASSERT_NE(panelKnight, nullptr);
    EXPECT_TRUE(panelKnight->activeInHierarchy());
    EXPECT_NE(ResourcesManager::LoadBuilding_Map("build_productionStates"),
              ResourcesManager::LoadBuilding_Map("build_productionStates"));

    testsupport::LogCapture log;
    EXPECT_EQ(ResourcesManager::LoadBuilding_Map("building_nowhere"), nullptr);
    EXPECT_EQ(ResourcesManager::LoadBuilding_Map("building_nowhere"), nullptr);
    // Two failed calls leave one line for a building but two for a UI, as checked below: only the
    // building loader keeps quiet about a miss it has already told.
    EXPECT_EQ(log.Count("====== not find path Building/building_nowhere"), 1)
        << "a missing building is told once";
    EXPECT_EQ(ResourcesManager::LoadUI("UI_nowhere"), nullptr);
    EXPECT_EQ(ResourcesManager::LoadUI("UI_nowhere"), nullptr);
    EXPECT_EQ(log.Count("====== not find path UI/UI_nowhere"), 2);
    EXPECT_EQ(ResourcesManager::CreateSoliderModle_UI("test_nobody"), nullptr);
    EXPECT_TRUE(log.Contains("Obj == null"));
    EXPECT_EQ(ResourcesManager::LoadCharactre("test_nobody"), nullptr);
    EXPECT_EQ(ResourcesManager::LoadBullet("test_nothing"), nullptr);
    EXPECT_EQ(ResourcesManager::LoadDamageUI("test_nothing"), nullptr);
    // The line count is taken just before the call, so the earlier misses in the same capture do
    // not disturb the comparison.
    size_t lines = log.lines().size();
    EXPECT_EQ(ResourcesManager::SpawnNpcModel("npc_nobody"), nullptr);
    EXPECT_EQ(log.lines().size(), lines) << "a missing walker is not logged";
    EXPECT_FALSE(ResourcesManager::LoadCharacterAsset("nobody"));
    EXPECT_TRUE(log.Contains("Can not LoadTextAsset  path = CharacterParts/nobody  TextAsset = "));
    EXPECT_FALSE(ResourcesManager::LoadText("no_such_text"));
    auto tips = ResourcesManager::LoadText("tips_en");  // the loading tips ship as "Data/tips_en"
    ASSERT_TRUE(tips);
    EXPECT_FALSE(tips->empty());
}

}  // namespace

// The building navigator: its tabs and row order, the numbering of a kind's
// buildings, the production and hero signs, and a row's tap moving the camera
// to the building it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/HeroData.h"
#include "city/BuildingTestSupport.h"
#include "city/MapControl.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "panels/UI_BuildingNav.h"
#include "support/LogCapture.h"

namespace {

// The farm ids are one kind at levels 2 and 5; the rows below show these levels.
constexpr int32_t kFarm2 = 10001102, kFarm5 = 10001105;
constexpr int32_t kBank = 100249, kWarehouse = 100225, kFoodWorks = 100070;

// Each test enters a city with chosen records, opens the navigator, switches tabs where needed and
// reads the rows by their child positions. allItems is a fixed set of rows refilled on a tab
// change, and rowInsIds gives the building a row currently stands for. That pairing is what a tap
// depends on, so the tests check it together with the visible text.
class BuildingNavTest : public testsupport::BuildingTest {
protected:
    UI_BuildingNav* Open() {
        UIManager::Instance()->OpenUI(UI_BuildingNav::UINAME);
        Frames(2);
        return UI_BuildingNav::Instance();
    }
    // Child 5 of a row is its name text.
    static std::string Name(UI_BuildingNav* nav, size_t i) {
        return nav->allItems[i].Get()->GetChild(5)->GetComponent<engine::ui::Text>()->text();
    }
    // Children 0 and 1 are the production signs; 2, 3 and 4 mean hero working, hero tired and no
    // hero.
    static bool Sign(UI_BuildingNav* nav, size_t i, int k) {
        return nav->allItems[i].Get()->GetChild(k)->activeSelf();
    }
    // Counts the rows switched on. Unused rows stay in allItems, so its size says nothing about
    // the buildings listed.
    static int Shown(UI_BuildingNav* nav) {
        int n = 0;
        for (auto& r : nav->allItems) n += r.Get()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(BuildingNavTest, AKindsBuildingsAreNumberedByLevelAndTheCivicTabStartsWithTheTownHall) {
    // The arguments of Record are the template, the map position and the instance id. The level 2
    // farm comes first on purpose, so keeping the record order would give the wrong numbering.
    EnterCity({Record(kFarm2, 9, 3, 2), Record(kFarm5, 12, 3, 3), Record(kFarm5, 9, 9, 4),
               Record(kWarehouse, 12, 12, 5), Record(kBank, 2, 12, 6)});
    UI_BuildingNav* nav = Open();
    ASSERT_NE(nav, nullptr);
    // Fifty rows exist although three are shown, because rows are made ahead and switched on as
    // needed.
    EXPECT_EQ(nav->allItems.size(), 50u);
    EXPECT_EQ(Shown(nav), 3);
    EXPECT_EQ(Name(nav, 0), "Farm(1) Lv5");
    EXPECT_EQ(Name(nav, 1), "Farm(2) Lv5");
    EXPECT_EQ(Name(nav, 2), "Farm(3) Lv2");
    // The lowest level takes the last number: instance 2 is Farm(3).
    EXPECT_EQ(nav->rowInsIds[2], 2);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(Sign(nav, i, 0), Sign(nav, i, 1));                 // running or stopped, never both
        for (int k = 2; k <= 4; ++k) EXPECT_FALSE(Sign(nav, i, k));  // producers have no hero signs
    }
    nav->toggles[3].Get()->SetIsOn(true);
    EXPECT_EQ(Shown(nav), 3);
    // rfind with start 0 matches at the beginning or nowhere, which makes it a prefix test that
    // leaves the level open. The warehouse was recorded before the bank, yet the bank is listed
    // first.
    EXPECT_EQ(Name(nav, 0).rfind("Town Hall(1) ", 0), 0u) << Name(nav, 0);
    EXPECT_EQ(Name(nav, 1).rfind("Bank(1) ", 0), 0u) << Name(nav, 1);
    EXPECT_EQ(Name(nav, 2).rfind("Warehouse(1) ", 0), 0u) << Name(nav, 2);
    for (int k = 0; k <= 4; ++k) EXPECT_FALSE(Sign(nav, 0, k));
}

TEST_F(BuildingNavTest, FactoriesShowWhetherTheirHeroIsMissingTiredOrWorking) {
    auto none = Record(kFoodWorks, 9, 3, 2);
    auto tired = Record(kFoodWorks, 12, 3, 3);
    auto working = Record(kFoodWorks, 9, 9, 4);
    // The link is the hero's instance id, so 1 and 2 must match the heroes created below.
    tired->EnterHeroInsId = 1;
    working->EnterHeroInsId = 2;
    EnterCity({none, tired, working}, [](PlayerData& p) {
        for (int32_t id : {1, 2}) {
            auto hero = std::make_shared<HeroData>();
            hero->instanceId = id;
            // Hero 1 has no strength left and counts as tired; hero 2 has 10 of 30 and can work.
            hero->strength = id == 1 ? 0 : 10;
            hero->strengthMax = 30;
            p.herosData.push_back(hero);
        }
    });
    UI_BuildingNav* nav = Open();
    nav->toggles[1].Get()->SetIsOn(true);
    ASSERT_EQ(Shown(nav), 3);
    for (size_t i = 0; i < 3; ++i) {
        // Reads which building the row holds instead of assuming an order among three factories of
        // equal level. Comparing each sign with one id also proves that the other two stay off.
        const int32_t id = nav->rowInsIds[i];
        EXPECT_EQ(Sign(nav, i, 4), id == 2) << id;  // no hero
        EXPECT_EQ(Sign(nav, i, 3), id == 3) << id;  // tired
        EXPECT_EQ(Sign(nav, i, 2), id == 4) << id;  // working
    }
}

TEST_F(BuildingNavTest, ARowReusedOnAnotherTabMovesTheCameraToItsOwnBuildingAndSelectsIt) {
    EnterCity({Record(kFarm2, 9, 3, 2), Record(kBank, 2, 12, 3)});
    UI_BuildingNav* nav = Open();
    nav->toggles[3].Get()->SetIsOn(true);  // row 1 now shows the bank, not the farm
    // The tap below is meaningful only if this row already stands for the bank.
    ASSERT_EQ(nav->rowInsIds[1], 3);
    TapButton(nav->allItems[1].Get()->GetComponent<engine::ui::Button>());
    Frames(2);
    // A tap closes the navigator by itself.
    EXPECT_EQ(UI_BuildingNav::Instance(), nullptr);
    Structure* bank = GameDataManager::GetStructureByInsId(3);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(MapControl::Instance().CurrentSelBuild(), bank);
    // IsDragMap is set while the camera travels and must be released at the end of the move.
    EXPECT_TRUE(MapBuildingManager::Instance().IsDragMap);
    Frames(70);  // the camera's move takes a second
    EXPECT_FALSE(MapBuildingManager::Instance().IsDragMap);
    // Projects the bank's tile to the screen: after the move it must lie within 60 pixels of the
    // horizontal middle.
    const engine::Vector3 at =
        engine::Camera::main()->WorldToScreenPoint(MapBuildingManager::Instance().GetWorldPosByMapXY(2, 12));
    EXPECT_NEAR(at.x, static_cast<float>(engine::Screen::width()) / 2, 60);

    // A building gone meanwhile: the row's tap closes with a log line.
    nav = Open();
    nav->rowInsIds[0] = 999;
    // Capturing starts after the navigator is open, so the line found comes from the click.
    testsupport::LogCapture log;
    nav->ClickStructure(999);
    Frames(2);
    EXPECT_TRUE(log.Contains("is gone"));
    EXPECT_EQ(UI_BuildingNav::Instance(), nullptr);
}

}  // namespace

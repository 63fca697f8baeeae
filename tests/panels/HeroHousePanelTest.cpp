// The hero house: an empty and a lodged house, the recovery countdown, the
// level backdrop, dismissal and demolition.
#include <gtest/gtest.h>

#include <string>

#include "army/HeroData.h"
#include "engine/motion/Skeleton.h"
#include "panels/HeroBuildingsTestSupport.h"
#include "panels/UI_build_herohouse.h"
#include "panels/UI_build_hh_submenu_warm.h"

using testsupport::QuestProbe;

namespace {

// Loads a prepared city from a save and checks the hero house panel against the live hero and
// building records. Each test calls EnterPrepared first, then OpenHouse, which binds the panel to
// the building's own data and runs one frame before handing back the instance. Clicks are made by
// calling the panel's handlers, and their results are read from toasts, the shared confirmation
// dialog, the save text and the map flags. Heroes and buildings are looked up again by instance id
// after a change, since a dismissal or demolition removes them.
class HeroHousePanelTest : public testsupport::HeroBuildingsTest {
protected:
    UI_build_herohouse* OpenHouse(int32_t id) {
        UIManager::Instance()->OpenHeroHouseInfo(UI_build_herohouse::UINAME, &Building(id)->Data());
        Frames(1);
        return UI_build_herohouse::Instance();
    }
    // Counts the children of heroPos, leaving out those already marked for destruction, so a
    // figure that is on its way out but still attached does not count.
    static int Figures(const UI_build_herohouse* panel) {
        int n = 0;
        for (const auto& c : panel->heroPos->children()) n += c->IsDestroying() ? 0 : 1;
        return n;
    }
};

TEST_F(HeroHousePanelTest, AnEmptyHouseShowsDashesAndRefusesADismissal) {
    EnterPrepared();
    UI_build_herohouse* panel = OpenHouse(City::kLodgeB);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hero, nullptr);
    EXPECT_EQ(Shown(panel->txt_strength.Get()), "--/--");
    EXPECT_EQ(Shown(panel->txt_Combatpower.Get()), "--");
    EXPECT_EQ(Shown(panel->txt_heroExp.Get()), "0/0");
    EXPECT_EQ(Shown(panel->txt_clazz.Get()), "");
    EXPECT_FLOAT_EQ(panel->img_exp->fillAmount, 0);
    EXPECT_EQ(Figures(panel), 0);
    EXPECT_TRUE(panel->txt_title_nohero->gameObject()->activeSelf());
    EXPECT_FALSE(panel->txt_title1->gameObject()->activeSelf());
    // Cleared first so that the toast read below can only come from this click.
    ClearToast();
    panel->Click_ExpelHero();
    EXPECT_EQ(ToastText(), Text("herohouse_noherodestroy"));
    // Only the first level's backdrop.
    for (size_t i = 0; i < panel->backGos.size(); ++i)
        EXPECT_EQ(panel->backGos[i]->activeSelf(), i == 0) << i;
}

TEST_F(HeroHousePanelTest, ALodgedHeroShowsItsFigureOnlyWhileResting) {
    EnterPrepared([](PlayerData& p) { p.herosData[0]->restTimer = 15; });
    // Strength and timer are set on the loaded hero, before the panel opens and reads them.
    HeroOf(City::kHero)->strength = 10;
    HeroOf(City::kHero)->restTimer = 15;
    UI_build_herohouse* panel = OpenHouse(City::kLodgeA);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->hero, HeroOf(City::kHero));
    EXPECT_EQ(Shown(panel->txt_strength.Get()), "10/30");
    EXPECT_EQ(Shown(panel->txt_Combatpower.Get()), std::to_string(panel->hero->power()));
    EXPECT_EQ(Shown(panel->txt_heroState.Get()), TextConstant::HeroWorkStateDesc()[1]);
    EXPECT_EQ(Figures(panel), 1);
    // 60 s x ((30 - 10) / 5) - 15 = 225 s.
    Frames(1);
    // The timer is put back to 15 after the frames, and Update is called directly, so the label is
    // worked out from exactly 15: 225 s reads as 3m45s.
    HeroOf(City::kHero)->restTimer = 15;
    panel->Update();
    EXPECT_EQ(Shown(panel->txt_strengthRevoveryTime.Get()), "3m45s");
    // The panel is closed and a frame run before the state changes, so the next OpenHouse shows
    // the house afresh; the pointer is taken again.
    UIManager::Instance()->CloseUI(UI_build_herohouse::UINAME);
    Frames(1);

    // At work in the Food Works: no figure, no dismissal, no demolition.
    HeroOf(City::kHero)->SetHeroState(GameConfig::HeroWorkState::Work);
    panel = OpenHouse(City::kLodgeA);
    EXPECT_EQ(Figures(panel), 0);
    EXPECT_EQ(Shown(panel->txt_heroState.Get()), TextConstant::HeroWorkStateDesc()[2]);
    ClearToast();
    panel->Click_ExpelHero();
    EXPECT_EQ(ToastText(), Text("herohouse_cannotdestroy"));
    ClearToast();
    panel->Click_Destroy();
    EXPECT_EQ(ToastText(), Text("common_cannotdestroybuilding"));
    EXPECT_NE(Building(City::kLodgeA), nullptr);
}

TEST_F(HeroHousePanelTest, ADismissalRemovesTheHeroSavesAndCountsOnce) {
    EnterPrepared();
    UI_build_herohouse* panel = OpenHouse(City::kLodgeA);
    // The dialog already exists, hidden, once the house panel is open; a click on dismiss or
    // demolish only shows it, and nothing happens until Click_Ok.
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    ASSERT_NE(confirm, nullptr);
    panel->Click_ExpelHero();
    ASSERT_TRUE(confirm->IsShown());
    QuestProbe dismissed(17);
    confirm->Click_Ok();
    EXPECT_EQ(GameMain::player->GetHero(City::kHero), nullptr);
    EXPECT_EQ(Building(City::kLodgeA)->Data().EnterHeroInsId, -1);
    EXPECT_EQ(dismissed.heard(), 1);
    EXPECT_EQ(Shown(panel->txt_strength.Get()), "--/--");
    // The hero's name is gone from the save text too, so the dismissal was written out and not
    // just made in memory.
    EXPECT_EQ(SaveText().find("Ada Brasswheel"), std::string::npos);

    // The empty house may now be demolished; its cells are free again.
    const int32_t x = Building(City::kLodgeA)->Data().mapX, y = Building(City::kLodgeA)->Data().mapY;
    EXPECT_NE(Flag(x, y), 0);
    panel->Click_Destroy();
    ASSERT_TRUE(confirm->IsShown());
    confirm->Click_Ok();
    Frames(2);
    EXPECT_EQ(GameDataManager::GetStructureDataByInsId(City::kLodgeA), nullptr);
    EXPECT_EQ(Flag(x, y), 0);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_herohouse::UINAME));
}

TEST_F(HeroHousePanelTest, AHouseOfLevelThreeShowsOnlyTheThirdBackdrop) {
    // The lodge is changed before the city is saved, so the panel meets level 3 as loaded data.
    // Id, level and resource name are changed together to keep the record consistent.
    EnterPrepared({}, [](GameData& city) {
        for (auto& b : city.buildings)
            if (b->instanceId == City::kLodgeB) {
                b->id = 10022703;
                b->level = 3;
                b->resourceName = "building_herohouse_3";
            }
    });
    UI_build_herohouse* panel = OpenHouse(City::kLodgeB);
    ASSERT_NE(panel, nullptr);
    for (size_t i = 0; i < panel->backGos.size(); ++i)
        EXPECT_EQ(panel->backGos[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(Shown(panel->txt_houseLevel.Get()), "3");
}

}  // namespace

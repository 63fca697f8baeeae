// The hero picker of factories and shops: who is offered, swapping and
// dismissing the working hero, the refill's price and checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/HeroData.h"
#include "army/HeroStrengthRefill.h"
#include "data/GameConfig.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/ui/Builder.h"
#include "panels/HeroBuildingsTestSupport.h"
#include "panels/UI_build_factory.h"
#include "panels/UI_build_select_hero.h"
#include "panels/UI_build_submenu_speedup.h"

using engine::ui::Button;
using engine::ui::FindIn;
using testsupport::LogCapture;
using testsupport::QuestProbe;

namespace {

// Opens the hero picker over a prepared city and calls its handlers directly, then compares the
// rows with the hero records, the building's record, the toasts and the save. A test lays out its
// heroes through EnterPrepared before it opens the picker, because the list is read from those
// records. Rows are reached by index, and index i of the row objects belongs to index i of the
// picker's hero list. An assignment is held on both sides, in the hero's state and stay id and in
// the building's EnterHeroInsId, so the checks read both. The strength cost rate and the
// speciality table are global and outlive a single picker.
class HeroPickerTest : public testsupport::HeroBuildingsTest {
protected:
    // Records a failure and returns null when the panel does not open, so callers assert on the
    // result or compare its list at once. The callback keeps the bare pointer, so a counter passed
    // in must live as long as the picker may call back.
    UI_build_select_hero* OpenPicker(int32_t buildingId, int* calls = nullptr) {
        ui()->OpenUI(UI_build_select_hero::UINAME);
        UI_build_select_hero* picker = UI_build_select_hero::Instance();
        EXPECT_NE(picker, nullptr);
        if (!picker) return nullptr;
        picker->Init(Building(buildingId), [calls] {
            if (calls) ++*calls;
        });
        Frames(1);
        return picker;
    }
    static UIManager* ui() { return UIManager::Instance(); }
    // Keeps the picker's own order, so comparing with a vector checks the sorting as well as who
    // is offered.
    static std::vector<int32_t> Listed(const UI_build_select_hero* picker) {
        std::vector<int32_t> ids;
        for (const auto& h : picker->heros) ids.push_back(h->instanceId);
        return ids;
    }
    // Null for an index past the last row; a caller that dereferences the result must check the
    // row count first.
    static engine::GameObject* Row(const UI_build_select_hero* picker, size_t i) {
        return i < picker->heroItems.size() ? picker->heroItems[i].Get() : nullptr;
    }
    static std::string StateCaption(const UI_build_select_hero* picker, size_t i) {
        engine::GameObject* row = Row(picker, i);
        return row ? Shown(engine::ui::LabelOf(FindIn<Button>(row, "BtnState"))) : "<none>";
    }
};

TEST_F(HeroPickerTest, OnlyRestingHeroesOfAFittingSpecialityAreOfferedTheResidentFirst) {
    // A speciality record for the smithy's small type only, and one that names no record.
    SpecialitySkillTemplate smithy = *TemplateDataManager::GetSpecialityTemplate(101);
    // Its own id, different from the 9902 of the swap test, so neither test depends on the other's
    // record in the shared table.
    smithy.id = 9901;
    smithy.effectBuildTypes = {26};
    TemplateDataManager::specialityTemplates.TryAdd(9901, std::move(smithy));
    EnterPrepared([](PlayerData& p) {
        struct H {
            int32_t id, speciality, state;
        };
        // 1 is the prepared foreman, resting: offered.
        for (const H& h : {H{2, -1, 1}, H{3, 111, 1}, H{4, 9901, 1}, H{5, 99999, 1}, H{6, 171, 0},
                           H{7, 171, 2}, H{8, 171, 3}, H{9, 101, 1}, H{10, 171, 1}})
            p.herosData.push_back(MakeHero(h.id, h.speciality, h.state));
    });
    // Must exist before the picker opens, as the missing record is reported while the list is
    // being made.
    LogCapture log;
    UI_build_select_hero* picker = OpenPicker(City::kFoodWorks);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Listed(picker), (std::vector<int32_t>{1, 9, 10}));
    EXPECT_EQ(log.Count("speciality 99999 has no record"), 1);
    ASSERT_EQ(picker->heroItems.size(), 3u);
    EXPECT_EQ(Row(picker, 0)->name(), "0");
    EXPECT_EQ(Row(picker, 2)->name(), "2");
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(Row(picker, 0), "TxtStrengthMax")), "/30");
    EXPECT_EQ(StateCaption(picker, 0), Text("herolist_statework"));

    // The hero working here comes first, whatever the list's order.
    ui()->CloseUI(UI_build_select_hero::UINAME);
    Frames(1);
    // Both records are needed: hero 7 is also in state 2 and stays out, because the building does
    // not name it. Hero 10 moves from the end of the list to its front, and 1 and 9 keep their
    // order.
    HeroOf(10)->state = 2;
    Building(City::kFoodWorks)->Data().EnterHeroInsId = 10;
    picker = OpenPicker(City::kFoodWorks);
    EXPECT_EQ(Listed(picker), (std::vector<int32_t>{10, 1, 9}));
    EXPECT_EQ(StateCaption(picker, 0), Text("herolist_statereset"));

    // No fitting hero: an empty list, and the refill asks for a row.
    ui()->CloseUI(UI_build_select_hero::UINAME);
    Frames(1);
    picker = OpenPicker(City::kTavern);
    EXPECT_TRUE(Listed(picker).empty());
    // Removes an older toast, so the text read below can only come from this press.
    ClearToast();
    picker->BtnAddStrengthFunc();
    EXPECT_EQ(ToastText(), Text("NeedSelectHero"));
}

TEST_F(HeroPickerTest, ASwapRestsTheResidentAndTheResidentsOwnButtonEmptiesTheBuilding) {
    struct Case {
        int32_t building, speciality;
        int32_t key;  // the quest step of a hero put to work; 0 for none
    };
    SpecialitySkillTemplate smithy = *TemplateDataManager::GetSpecialityTemplate(101);
    smithy.id = 9902;
    smithy.effectBuildTypes = {26};
    TemplateDataManager::specialityTemplates.TryAdd(9902, std::move(smithy));
    // Building 0 stands for the bakery added below, which gets instance id 20. The smithy case
    // expects neither quest step.
    for (const Case& c : {Case{City::kFoodWorks, 171, 3}, Case{0, 111, 4}, Case{City::kSmithy, 9902, 0}}) {
        SCOPED_TRACE(c.key);
        EnterPrepared(
            [&](PlayerData& p) {
                p.herosData[0]->specialitySkill = -1;  // the prepared hero stays out of it
                auto a = MakeHero(2, c.speciality, 2);
                p.herosData.push_back(a);
                p.herosData.push_back(MakeHero(3, c.speciality, 1));
            },
            [&](GameData& city) {
                if (c.building == 0) {
                    // A bakery (a shop) beside the town hall.
                    auto b = std::make_shared<StructureData>();
                    b->id = 100120;
                    b->instanceId = 20;
                    b->mapX = 12;
                    b->mapY = 12;
                    b->level = 1;
                    b->resourceName = "building_bakery";
                    city.buildings.push_back(b);
                }
            });
        const int32_t id = c.building == 0 ? 20 : c.building;
        StructureData& building = Building(id)->Data();
        // Together with state 2 from MakeHero and the stay id below, this makes hero 2 a complete
        // resident before the picker reads the records.
        building.EnterHeroInsId = 2;
        HeroOf(2)->stayStructureInsId = id;
        int calls = 0;
        UI_build_select_hero* picker = OpenPicker(id, &calls);
        ASSERT_EQ(Listed(picker), (std::vector<int32_t>{2, 3}));
        // Both steps are listened to in each case, so a step reported under the wrong key fails
        // too.
        QuestProbe factory(3), business(4);
        picker->ClickChangeState(Row(picker, 1));
        EXPECT_TRUE(HeroOf(2)->IsRestState());
        EXPECT_EQ(HeroOf(2)->stayStructureInsId, -1);
        EXPECT_TRUE(HeroOf(3)->IsWorkState());
        EXPECT_EQ(HeroOf(3)->stayStructureInsId, id);
        EXPECT_EQ(building.EnterHeroInsId, 3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(factory.heard(), c.key == 3 ? 1 : 0);
        EXPECT_EQ(business.heard(), c.key == 4 ? 1 : 0);
        // The rows keep their places after a swap: row 0 is still hero 2, now offered work, and
        // row 1 is the new resident. The resident moves to the front only when the picker is
        // opened again.
        EXPECT_EQ(StateCaption(picker, 0), Text("herolist_statework"));
        EXPECT_EQ(StateCaption(picker, 1), Text("herolist_statereset"));
        // Saved at once.
        EXPECT_NE(SaveText().find("\"EnterHeroInsId\":3"), std::string::npos);

        // The resident's own button: nobody works here, no step.
        const int32_t before = factory.heard() + business.heard();
        // The same row as before, but hero 3 now works here, so this press dismisses instead of
        // assigning.
        picker->ClickChangeState(Row(picker, 1));
        EXPECT_EQ(building.EnterHeroInsId, -1);
        EXPECT_TRUE(HeroOf(3)->IsRestState());
        EXPECT_EQ(HeroOf(3)->stayStructureInsId, -1);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(factory.heard() + business.heard(), before);
        ui()->CloseUI(UI_build_select_hero::UINAME);
        // Leaves the city and clears the records, so the next case's EnterPrepared does not meet
        // this case's heroes or building.
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
        ResetRecords();
    }
}

TEST_F(HeroPickerTest, TheRefillPriceCountsStartedTenSecondStepsAndOneStepAtLeast) {
    const float rate = GameConfig::StrengthCostRate;
    GameConfig::StrengthCostRate = 0.5f;
    struct Case {
        int32_t strength, restTimer;
        int32_t time, steps, price;
    };
    // First case: 20 points are missing, which is 4 recoveries of 5, so 4 x 60 - 15 = 225 s. That
    // starts 23 steps of ten seconds, and 23 x 0.5 = 11.5 is charged as 12. With 28 of 30 the
    // missing 2 points make no whole recovery, so the time is 0, yet one step is counted and 0.5
    // is charged as 1.
    for (const Case& c :
         {Case{10, 15, 225, 23, 12}, Case{28, 15, 0, 1, 1}, Case{29, 59, 0, 1, 1}, Case{0, 0, 360, 36, 18}}) {
        SCOPED_TRACE(c.strength);
        HeroData hero = *MakeHero(1, 171);
        hero.recoverStrengthTime = 60;
        hero.recoverStrengthValue = 5;
        hero.strengthMax = 30;
        hero.strength = c.strength;
        hero.restTimer = c.restTimer;
        // Clamped here because the elapsed timer can exceed the time of the whole recoveries, as
        // in 0 x 60 - 15.
        EXPECT_EQ(std::max(0, HeroStrengthRefill::RecoverTime(hero)), c.time);
        EXPECT_EQ(HeroStrengthRefill::Steps(hero), c.steps);
        EXPECT_EQ(HeroStrengthRefill::Price(hero), c.price);
    }
    // No recovery at all: one step.
    HeroData still = *MakeHero(1, 171);
    still.strengthMax = 30;
    still.strength = 10;
    // With nothing recovered there is no waiting time to work out, and the refill must still cost
    // a step.
    still.recoverStrengthValue = 0;
    EXPECT_EQ(HeroStrengthRefill::Steps(still), 1);
    // The rate is global, so later tests need the old value back.
    GameConfig::StrengthCostRate = rate;
}

TEST_F(HeroPickerTest, TheRefillActsOnTheChosenRowThroughThePayDialog) {
    const float rate = GameConfig::StrengthCostRate;
    GameConfig::StrengthCostRate = 0.5f;
    EnterPrepared([](PlayerData& p) {
        p.diamond = 100;
        auto full = MakeHero(2, 171);
        full->strengthMax = 30;
        full->strength = 30;
        p.herosData.push_back(full);
        // The same strength and timer as the first case of the price test, hence the cost of 12
        // below.
        p.herosData[0]->restTimer = 15;
        p.herosData[0]->strength = 10;
    });
    UI_build_select_hero* picker = OpenPicker(City::kFoodWorks);
    ASSERT_EQ(Listed(picker), (std::vector<int32_t>{1, 2}));
    // Full: refused without a dialog.
    picker->ClickChooseHero(Row(picker, 1));
    EXPECT_EQ(picker->curHero, HeroOf(2));
    ClearToast();
    picker->BtnAddStrengthFunc();
    EXPECT_EQ(ToastText(), Text("StrengthIsFull"));
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    ASSERT_NE(pay, nullptr);
    EXPECT_FALSE(pay->IsShown());

    // The chosen row, not the row whose state button was pressed last.
    picker->ClickChooseHero(Row(picker, 0));
    // Puts hero 2 to work but leaves hero 1 chosen. If this press moved the choice, the refill
    // would meet a full hero and open no dialog.
    picker->ClickChangeState(Row(picker, 1));
    picker->BtnAddStrengthFunc();
    EXPECT_TRUE(pay->IsShown());
    EXPECT_EQ(pay->Cost(), 12);
    pay->btnClick_Ok();
    Frames(1);
    // 100 diamonds less the 12 shown in the dialog.
    EXPECT_EQ(GameMain::player->diamond, 88);
    EXPECT_EQ(HeroOf(1)->strength, 30);
    EXPECT_EQ(HeroOf(2)->strength, 30);
    EXPECT_EQ(ToastText(), Text("StrengthIsFull"));

    // After the refill one tap changes the assignment once.
    int32_t before = Building(City::kFoodWorks)->Data().EnterHeroInsId;
    EXPECT_EQ(before, 2);
    picker->ClickChangeState(Row(picker, 0));
    // A change applied twice would end at -1, since the second press would dismiss hero 1 again.
    EXPECT_EQ(Building(City::kFoodWorks)->Data().EnterHeroInsId, 1);
    EXPECT_TRUE(HeroOf(2)->IsRestState());
    GameConfig::StrengthCostRate = rate;
}

TEST_F(HeroPickerTest, TheFactoryPanelsHeroButtonOpensThePicker) {
    EnterPrepared();
    // A layout built at the same town hall position gives the cell of the food works, so the panel
    // is reached by a real tap on the map.
    TapCell(City(kHallX, kHallY).X(City::kFoodWorks), City(kHallX, kHallY).Y(City::kFoodWorks));
    Frames(2);
    UI_build_factory* factory = UI_build_factory::Instance();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->curStructure.Get(), Building(City::kFoodWorks));
    factory->ClickAddHero();
    Frames(1);
    UI_build_select_hero* picker = UI_build_select_hero::Instance();
    ASSERT_NE(picker, nullptr);
    // Here the picker runs the callback the factory panel gave it, not the counter of OpenPicker.
    // Row 0 is the prepared hero.
    picker->ClickChangeState(Row(picker, 0));
    Frames(1);
    // The callback puts the working hero's figure on the food works' spot.
    EXPECT_EQ(factory->heroPosTrans[0]->childCount(), 1);
}

}  // namespace

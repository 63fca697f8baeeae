// The raw-material building's panel (products, the current batch, the car,
// switching, speed-ups, the upgrade button) and the building store panel
// (tabs by store kind, cells against the capacity, the name bubble).
#include <gtest/gtest.h>

#include "city/BuildingTestSupport.h"
#include "core/TextFormat.h"
#include "data/GameItemTemplate.h"
#include "engine/platform/RewardedAds.h"
#include "engine/ui/Builder.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_inventory_common.h"
#include "panels/UI_build_production.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/heroes/UI_Ads_Button.h"

namespace {

using engine::GameObject;
using engine::ui::FindIn;

// The expected names, times and capacities in these tests follow from the table rows behind these
// ids, so a change to the tables can break the tests without any change to the panels.
constexpr int32_t kFarm = 100011;
constexpr int32_t kTopFarm = 10001110;  // level 10, no next level (-1)
constexpr int32_t kWheat = 111, kVegetables = 112, kFlour = 221;

// Each test starts with OpenFarm, which sets farm_ and returns the production panel. Tests then
// change the farm's data directly or press the panel's buttons, and step time with Frames. farm_
// is null until OpenFarm has run, and the fixture does not own the building.
class ProductionPanelsTest : public testsupport::BuildingTest {
protected:
    // A standing farm (instance 2) in the city, its panel open on it.
    // Its first cycle has just begun.
    UI_build_production* OpenFarm(int32_t templateId = kFarm) {
        auto record = Record(templateId, 9, 9, 2);
        record->LogoutTime = kClock;  // saved just now
        EnterCity({record});
        farm_ = GameDataManager::GetStructureByInsId(2);
        EXPECT_NE(farm_, nullptr);
        // EXPECT_NE records the failure but carries on, and ASSERT_NE cannot be used in a function
        // that returns a value. The null return stops here, and the caller's own ASSERT_NE ends
        // the test.
        if (!farm_) return nullptr;
        UIManager::Instance()->OpenProductUI(farm_);
        Frames(1);
        // The state is forced to running and the tick timer set back to 0, so the single frame
        // after it does not complete a second and the tests find the batch at its full time.
        farm_->SetProduceState(Structure::PRODUCESTATE_RUN);
        farm_->timeforProduce = 0;
        Frames(1);
        return UI_build_production::Instance();
    }
    // A text under an inactive parent counts as hidden too, not only one switched off itself.
    // Tests that need the raw string with its colour tags call text() instead.
    static std::string Shown(const engine::ui::Text* t) {
        return t && t->gameObject()->activeInHierarchy() ? t->visibleText() : std::string("(hidden)");
    }
    // at() throws on an index past the end, so a missing row fails the test instead of reading
    // foreign memory.
    static GameObject* Row(UI_build_production* p, size_t i) { return p->produceItems.at(i).Get(); }
    // The button inside a row is named after the row's index, so row 2 holds a button called "2".
    static engine::ui::Button* Choose(UI_build_production* p, size_t i) {
        return FindIn<engine::ui::Button>(Row(p, i), std::to_string(i));
    }
    // Both dialogs are reached through Instance() even while hidden, so being shown is asked
    // separately from existing.
    static bool ConfirmShown() { return UI_build_hh_submenu_warm::Instance()->IsShown(); }
    static bool PayShown() { return UI_build_submenu_speedup::Instance()->IsShown(); }
    std::string ItemName(int32_t id) { return ItemTemplateManager::GetGameItemTemplate(id)->name(); }

    Structure* farm_ = nullptr;
};

TEST_F(ProductionPanelsTest, AFarmShowsItsProductsItsBatchCountingDownAndItsParkedCar) {
    UI_build_production* p = OpenFarm();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(farm_->IsProduceRun());
    EXPECT_EQ(p->text_title->text(), "Farm");
    EXPECT_EQ(p->text_AddProsperity->text(), "+" + std::to_string(farm_->Template()->addProsperity));
    ASSERT_EQ(p->produceItems.size(), 8u);
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(Row(p, 0), "text")), FormatText(Text("stockhint"), "Wheat", 0));
    EXPECT_FALSE(Row(p, 0)->Find("lock")->activeSelf());
    EXPECT_TRUE(Row(p, 0)->Find("current")->activeSelf());
    EXPECT_FALSE(Row(p, 1)->Find("current")->activeSelf());
    EXPECT_TRUE(Row(p, 2)->Find("lock")->activeSelf());  // opens at level 2
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(Row(p, 2), "text")), FormatText(Text("openHint"), "Farm", 2));
    EXPECT_EQ(p->text_name->visibleText(), "WheatX5");
    // The two state labels share one place in the panel's logic: index 0 is shown while producing
    // and index 1 while stopped, each with its own progress text.
    EXPECT_EQ(Shown(p->productState[0].Get()), Text("common_producing"));
    EXPECT_EQ(Shown(p->productState[1].Get()), "(hidden)");
    EXPECT_EQ(Shown(p->text_progress[0].Get()), "00:00:30");
    EXPECT_EQ(Shown(p->text_progress[1].Get()), "(hidden)");
    EXPECT_EQ(p->info_state->text(), Text("carhint_wait"));
    // An empty cargo slot still shows its count against the limit of 15, but no icon.
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(p->carryItems[0].Get(), "count")), "0/15");
    EXPECT_FALSE(p->carryItems[0]->Find("icon")->activeSelf());
    // Only the farm's background group, and in it the current product.
    EXPECT_TRUE(p->bgAnimations[0]->activeSelf());
    EXPECT_FALSE(p->bgAnimations[1]->activeSelf());
    EXPECT_TRUE(p->bgAnimations[0]->GetChild(0)->activeSelf());
    EXPECT_FALSE(p->bgAnimations[0]->GetChild(1)->activeSelf());
    // The countdown follows each frame.
    Frames(61 * 3);
    // 183 frames carry three one-second ticks, with a spare frame for each, so 30 seconds become
    // 27.
    EXPECT_EQ(Shown(p->text_progress[0].Get()), "00:00:27");
    // The bar shows the share of time left, so it shrinks as the batch goes on: 27 / 30 = 0.9.
    EXPECT_FLOAT_EQ(p->image_progress->fillAmount, 27.0f / 30.0f);
    // A full cargo slot is red; closing lets the building go.
    farm_->Data().car.AddDepot(kWheat, 15);
    // updateUI is a callback held by the building while the panel is open. Calling it makes the
    // panel show the cargo that was just put into the data directly.
    farm_->updateUI();
    EXPECT_EQ(FindIn<engine::ui::Text>(p->carryItems[0].Get(), "count")->text(),
              "<color=#ff0000>15/15</color>");
    EXPECT_TRUE(p->carryItems[0]->Find("icon")->activeSelf());
    p->Click_Close();
    Frames(1);
    // Both callbacks must be empty after closing, or the building would go on calling into a
    // closed panel.
    EXPECT_FALSE(farm_->updateUI);
    EXPECT_FALSE(farm_->refreshProduceState);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_production::UINAME));
}

TEST_F(ProductionPanelsTest, TheCurrentRowRemindsALockedRowTakesNoTapAndASwitchAsksFirst) {
    UI_build_production* p = OpenFarm();
    ASSERT_NE(p, nullptr);
    // The current product: the panel's own reminder, no dialog.
    p->Click_ChooseItem(Choose(p, 0));
    EXPECT_FALSE(ConfirmShown());
    EXPECT_TRUE(p->go_Remind->activeSelf());
    EXPECT_EQ(FindIn<engine::ui::Text>(p->go_Remind.Get(), "Text")->text(), Text("hint_producing"));
    // A little over a second of frames, after which the reminder has hidden itself.
    Frames(70);
    EXPECT_FALSE(p->go_Remind->activeSelf());
    // A locked row's cover takes the tap.
    TapButton(Choose(p, 2));
    // The tap has to go through TapButton here. Calling Click_ChooseItem directly, as above, would
    // pass by the cover and prove nothing.
    EXPECT_FALSE(ConfirmShown());
    // Cancel changes nothing.
    TapButton(Choose(p, 1));
    // An ASSERT, because the lines below read and press the dialog.
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(UI_build_hh_submenu_warm::Instance()->txt_content->text(),
              FormatText(Text("content"), ItemName(kVegetables), "Wheat"));
    UI_build_hh_submenu_warm::Instance()->Click_Cancel();
    // nextToggleIndex holds the row waiting for an answer. Cancel puts it back to the current row
    // 0, so the refused choice of row 1 does not linger.
    EXPECT_EQ(p->nextToggleIndex, 0);
    EXPECT_EQ(farm_->Data().CurrentProduceItemIndex, 0);
    EXPECT_TRUE(farm_->IsProduceRun());
    // OK switches: stopped until the next tick starts the new product in full, and saved.
    const std::string before = SaveText();
    p->Click_ChooseItem(Choose(p, 1));
    UI_build_hh_submenu_warm::Instance()->Click_Ok();
    EXPECT_EQ(farm_->Data().CurrentProduceItemIndex, 1);
    // OK only stops the old product and sets the new index. The new batch is started by the
    // building's next tick, so the panel shows the stopped label in between.
    EXPECT_TRUE(farm_->IsProduceStop());
    EXPECT_EQ(Shown(p->productState[0].Get()), "(hidden)");
    EXPECT_EQ(Shown(p->productState[1].Get()), Text("common_stopproduce"));
    EXPECT_TRUE(Row(p, 1)->Find("current")->activeSelf());
    EXPECT_TRUE(p->toggles[1]->isOn());
    // A changed text shows that something was saved, and the search below shows that the new index
    // is part of it.
    EXPECT_NE(SaveText(), before);
    EXPECT_NE(SaveText().find("\"CurrentProduceItemIndex\":1"), std::string::npos);
    // Enough frames for one tick. The vegetables start with their own full 40 seconds and take
    // over nothing from the wheat's remaining time.
    Frames(62);
    EXPECT_TRUE(farm_->IsProduceRun());
    EXPECT_FLOAT_EQ(farm_->Data().curItemProduceTime, 40);
}

TEST_F(ProductionPanelsTest, SpeedUpsOfferTheAdvertForTwentyADayThenOnlyDiamonds) {
    UI_build_production* p = OpenFarm();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(GameMain::Instance()->IsAdsReady());
    StructureData& data = farm_->Data();
    // Kept to show at the end that a bought batch leaves the running one alone.
    const float left = data.curItemProduceTime;
    struct Case {
        const char* name;
        int32_t speedUpsToday, diamonds, stored;
        bool confirm, pay;
        const char* toast;
    };
    // At 19 speed-ups the advert is still offered, even to a player with 200 diamonds. At 20 it is
    // gone and the pay dialog comes, unless the player has less than the price of 30. A full
    // store, 30 of 30, is refused although the third advert and the diamonds would both be
    // available.
    const std::vector<Case> cases = {
        {"19 today: the advert", 19, 200, 0, true, false, ""},
        {"20 today: the pay dialog", 20, 200, 0, false, true, ""},
        {"29 diamonds, no advert", 20, 29, 0, false, false, "NotEnoughDiamon"},
        {"a full store: nothing to buy", 3, 200, 30, false, false, "CannotSpeedUp"},
    };
    // The cases share one farm and one player, so each sets the count, the diamonds, the store and
    // the toast anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearToast();
        data.AdsCanShowcountEveryDay = c.speedUpsToday;
        GameMain::player->diamond = c.diamonds;
        data.depot.ClearDepot();
        if (c.stored) data.depot.Add(kWheat, c.stored);
        p->ClickSpeedup();
        EXPECT_EQ(ConfirmShown(), c.confirm);
        EXPECT_EQ(PayShown(), c.pay);
        EXPECT_EQ(ToastText(), *c.toast ? Text(c.toast) : "");
        // Asking for a speed-up must neither raise the count nor take diamonds. Only an accepted
        // dialog does that.
        EXPECT_EQ(data.AdsCanShowcountEveryDay, c.speedUpsToday);
        EXPECT_EQ(GameMain::player->diamond, c.diamonds);
        // Both dialogs are cancelled whichever was shown, so none is left open to spoil the next
        // case.
        UI_build_hh_submenu_warm::Instance()->Click_Cancel();
        UI_build_submenu_speedup::Instance()->btnClick_Cancel();
    }
    // Paid: 30 diamonds, one batch at once, the count raised, the cycle untouched.
    data.depot.ClearDepot();
    data.AdsCanShowcountEveryDay = 20;
    GameMain::player->diamond = 200;
    p->ClickSpeedup();
    // 200 - 30 = 170 diamonds, the count goes from 20 to 21 and the store gains one batch of 5
    // wheat. No frame runs between the press and the checks, so the time left can be compared with
    // its earlier value.
    UI_build_submenu_speedup::Instance()->btnClick_Ok();
    EXPECT_EQ(GameMain::player->diamond, 170);
    EXPECT_EQ(data.AdsCanShowcountEveryDay, 21);
    EXPECT_EQ(data.depot.GetItemCount(kWheat), 5);
    EXPECT_FLOAT_EQ(data.curItemProduceTime, left);
    EXPECT_TRUE(farm_->IsProduceRun());
}

TEST_F(ProductionPanelsTest, TheCarAdvertButtonShortensTheRawMaterialDeliveriesOnceWatched) {
    UI_build_production* p = OpenFarm();
    ASSERT_NE(p, nullptr);
    // With no advert ready the button would have nothing to play, so the test stops here instead
    // of failing further down for an unclear reason.
    ASSERT_TRUE(GameMain::Instance()->IsAdsReady());
    auto* advert = FindIn<UI_AdsSpeedupBtn>(p->gameObject(), "Plate/car/" + UI_AdsSpeedupBtn::UINAME);
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->structureType, GameConfig::ADSTYPE_CARTIME_PRODUCE);
    ASSERT_FALSE(GameMain::player->IsProduceBuffRun(GameConfig::ADSTYPE_CARTIME_PRODUCE));
    TapButton(advert->BtnSpeedup.Get());
    // The advert ends by itself after some frames. The limit of 600 keeps one that never ends from
    // hanging the test, and the check below then reports it.
    for (int i = 0; i < 600 && engine::RewardedAds::isShowing(); ++i) Frames(1);
    EXPECT_FALSE(engine::RewardedAds::isShowing());
    EXPECT_TRUE(GameMain::player->IsProduceBuffRun(GameConfig::ADSTYPE_CARTIME_PRODUCE));
    EXPECT_FALSE(GameMain::player->IsProduceBuffRun(1)) << "the production buff is another family button's";
    EXPECT_TRUE(UIManager::Instance()->IsUIOpen(UI_build_production::UINAME));
}

TEST_F(ProductionPanelsTest, ATopLevelBuildingsUpgradeButtonIsGreyAndTakesNoPress) {
    UI_build_production* p = OpenFarm(kTopFarm);
    ASSERT_NE(p, nullptr);
    // The case rests on this table row: a next level of 0 or less means there is nothing to
    // upgrade to.
    ASSERT_LE(farm_->Template()->nextLevelId, 0);
    EXPECT_FALSE(p->btn_Upgrade->interactable);
    ClearToast();
    // Pressed like a player would, so the button's interactable flag decides whether the handler
    // runs.
    TapButton(p->btn_Upgrade.Get());
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen("UI_build_hh_update"));
}

TEST_F(ProductionPanelsTest, TheStorePanelShowsTabsByKindAndOnlyTheCellsOfItsLatestOpening) {
    UI_build_production* p = OpenFarm();
    ASSERT_NE(p, nullptr);
    UI_build_inventory_common* store = UI_build_inventory_common::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsShown());
    StructureData& data = farm_->Data();
    data.depot.ClearDepot();
    data.depot.Add(kWheat, 30);
    data.depot.Add(kVegetables, 3);
    TapButton(p->btn_ViewDepot.Get());
    ASSERT_TRUE(store->IsShown());
    auto tabShown = [&](int i) { return store->tabs[static_cast<size_t>(i)]->activeSelf(); };
    // A raw-material building's store shows just the tab at index 2.
    EXPECT_FALSE(tabShown(0));
    EXPECT_FALSE(tabShown(1));
    EXPECT_TRUE(tabShown(2));
    GameObject* grid = store->grid.Get();
    // The template stays in the grid as child 0, so cells start at child 1 while their names start
    // at "0". Two kinds of item make two cells, whatever their amounts.
    ASSERT_EQ(grid->childCount(), 3);  // the template and two cells
    GameObject* wheat = grid->GetChild(1);
    EXPECT_EQ(wheat->name(), "0");
    // 30 wheat reach the capacity of 30, so countFull takes the place of count. The 3 vegetables
    // stay below it and keep the plain one.
    EXPECT_TRUE(wheat->Find("countFull")->activeSelf());
    EXPECT_FALSE(wheat->Find("count")->activeSelf());
    EXPECT_EQ(FindIn<engine::ui::Text>(wheat, "countFull")->text(), "30/30");
    EXPECT_TRUE(grid->GetChild(2)->Find("count")->activeSelf());
    EXPECT_EQ(store->capacityHint->text(), FormatText(Text("builddepot_capacityhint"), 30));
    // A tapped cell names its item for a second, 80 units below it.
    store->ClickItem(wheat);
    ASSERT_TRUE(store->nameHint->activeSelf());
    EXPECT_EQ(FindIn<engine::ui::Text>(store->nameHint.Get(), "Text")->text(), "Wheat");
    EXPECT_FLOAT_EQ(store->nameHint->position().y, wheat->position().y - 80);
    Frames(70);
    EXPECT_FALSE(store->nameHint->activeSelf());

    // OK removes the cells; a factory's store opens on all, filtered by the tabs.
    store->Click_OK();
    Frames(1);
    EXPECT_FALSE(store->IsShown());
    // Only the template is left. Cells that stayed behind would show up among those of the next
    // opening.
    EXPECT_EQ(grid->childCount(), 1);
    StructureDepot factory;
    factory.limitCapacity(40);
    factory.Add(kWheat, 3);
    factory.Add(kFlour, 2);
    factory.Add(269, 1);  // neither a material nor a processed good
    store->Init(UI_build_inventory_common::FACTORY, &factory);
    // The template and three cells, numbered in the order the items were added: wheat 0, flour 1,
    // item 269 2.
    ASSERT_EQ(grid->childCount(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tabShown(i));
    // Joins the names of the active cells, so "012" means all three are shown. It starts at 1 to
    // leave out the template.
    auto visible = [&] {
        std::string out;
        for (int i = 1; i < grid->childCount(); ++i)
            if (grid->GetChild(i)->activeSelf()) out += grid->GetChild(i)->name();
        return out;
    };
    EXPECT_EQ(visible(), "012");
    // Tab 1 keeps the raw material (wheat), tab 2 the processed good (flour) and tab 0 everything.
    // Item 269 fits neither kind, so it appears under tab 0 alone.
    store->tabs[1]->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    EXPECT_EQ(visible(), "0");
    store->tabs[2]->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    EXPECT_EQ(visible(), "1");
    store->tabs[0]->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    EXPECT_EQ(visible(), "012");
    // A shop's store: the single tab 1, every cell whatever the tab.
    store->Click_OK();
    Frames(1);
    // The same store is opened again as another kind, so the different tabs come from the kind
    // passed to Init and not from the contents.
    store->Init(UI_build_inventory_common::BUSINESS, &factory);
    EXPECT_FALSE(tabShown(0));
    EXPECT_TRUE(tabShown(1));
    EXPECT_FALSE(tabShown(2));
    EXPECT_EQ(visible(), "012");
    // Closes the panel while factory, a local that was handed over by pointer, still exists.
    store->Click_OK();
    Frames(1);
}

}  // namespace

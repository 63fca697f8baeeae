// The factory and shop panels: recipes against the store, locked products,
// switching (state by materials, the returning car's cargo kept), speed-ups,
// the working hero, the shop's prices, sales and counter, the car block's
// delivery advert of each family, and the panels' ties to their buildings.
#include <gtest/gtest.h>

#include <climits>

#include "army/HeroData.h"
#include "city/Bank.h"
#include "city/BuildingTestSupport.h"
#include "city/MapControl.h"
#include "core/TextFormat.h"
#include "data/BuildingTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/platform/RewardedAds.h"
#include "engine/ui/Builder.h"
#include "panels/UI_build_factory.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/heroes/UI_Ads_Button.h"

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::FindIn;
using UiText = engine::ui::Text;

// The two food works ids stand for one works at two levels, so a test picks its level by template.
// Cream is locked at level 1 and open at level 2.
constexpr int32_t kFoodWorks = 100070, kFoodWorks2 = 10007002;  // levels 1 and 2 (stock 40, 55)
constexpr int32_t kBakery = 100120, kBank = 100249, kWarehouse = 100225, kFarm = 100011;
constexpr int32_t kWheat = 111, kMilk = 121, kFlour = 221, kCream = 222;
// Instance ids, given to Record and used again to find the building in the entered city. They have
// to differ within one city. The advert test reuses kWorksId for each of its three buildings,
// since each gets a city of its own.
constexpr int32_t kWorksId = 2, kBakeryId = 3, kBankId = 4, kWarehouseId = 5;

// Each test builds records, enters the city with them, then opens a panel with OpenWorks or
// OpenBakery, which also set works_ or bakery_. Tests then change the building's data directly and
// either run frames or call the panel's own callbacks to see the result.
class FactoryPanelsTest : public testsupport::BuildingTest {
protected:
    // The city with these buildings (saved just now), and the panel of `id` open.
    void Enter(std::vector<std::shared_ptr<StructureData>> records,
               const std::function<void(PlayerData&)>& shape = {}) {
        // The vector is a copy but the records are shared, so the caller's own records get this
        // time as well.
        for (auto& r : records) r->LogoutTime = kClock;
        EnterCity(records, shape);
    }
    // Level 2 by default, because the switching tests need Cream unlocked.
    static std::shared_ptr<StructureData> Works(int32_t templateId = kFoodWorks2) {
        return Record(templateId, 9, 9, kWorksId);
    }
    // Returns null after a recorded failure, because gtest's ASSERT macros can't be used in a
    // function that returns a value. Callers therefore check the result with ASSERT_NE before they
    // use it.
    UI_build_factory* OpenWorks() {
        works_ = GameDataManager::GetStructureByInsId(kWorksId);
        EXPECT_NE(works_, nullptr);
        if (!works_) return nullptr;
        UIManager::Instance()->OpenFactoryUI(works_);
        Frames(2);
        return UI_build_factory::Instance();
    }
    // Unlike OpenWorks, this opens the panel by name and then binds the building with Init.
    // Without that Init the panel would have no shop to show.
    UI_build_business* OpenBakery() {
        bakery_ = GameDataManager::GetStructureByInsId(kBakeryId);
        EXPECT_NE(bakery_, nullptr);
        if (!bakery_) return nullptr;
        UIManager::Instance()->OpenUI(UI_build_business::UI_NAME);
        UI_build_business* p = UI_build_business::Instance();
        if (p) p->Init(bakery_);
        Frames(2);
        return p;
    }
    // A text that is inactive, or sits under an inactive parent, gives "(hidden)", so a test can
    // tell it from a text that is shown but empty. A missing text gives the same result.
    static std::string Shown(const UiText* t) {
        return t && t->gameObject()->activeInHierarchy() ? t->visibleText() : std::string("(hidden)");
    }
    static GameObject* Row(UI_build_production* p, size_t i) { return p->produceItems.at(i).Get(); }
    // The button of a row is named after the row's index, so the index serves both to pick the row
    // and to find the button in it.
    static Button* Choose(UI_build_production* p, size_t i) {
        return FindIn<Button>(Row(p, i), std::to_string(i));
    }
    // Material slots are children named "0", "1" and so on under "materials". A slot that doesn't
    // exist gives null, which the four-slot test relies on.
    static GameObject* Slot(UI_build_production* p, size_t i, int k) {
        return Row(p, i)->Find("materials/" + std::to_string(k));
    }
    static bool ConfirmShown() { return UI_build_hh_submenu_warm::Instance()->IsShown(); }
    static void ConfirmOk() { UI_build_hh_submenu_warm::Instance()->Click_Ok(); }
    // The text of the automatic reminder, or an empty string when the reminder is missing, has no
    // child or is inactive. A reminder that has gone away therefore can't pass for a current one.
    static std::string TextRemind() {
        GameObject* r = UIManager::Instance()->textRemindAuto.Get();
        UiText* t = r && r->childCount() > 0 ? r->GetChild(0)->GetComponent<UiText>() : nullptr;
        return t && r->activeSelf() ? t->text() : "";
    }

    // Both pointers belong to the city entered last. Loading another scene or destroying the
    // building leaves them stale until the matching Open method sets them again.
    Structure* works_ = nullptr;
    Structure* bakery_ = nullptr;
};

TEST_F(FactoryPanelsTest, TheFactoryListsItsRecipesAgainstItsStoreAndLocksWhatItsLevelHasNotReached) {
    Enter({Works(kFoodWorks)});
    UI_build_factory* p = OpenWorks();
    ASSERT_NE(p, nullptr);
    works_->Data().AddDepot(kWheat, 2);
    // Changing the depot doesn't redraw the rows, so the callback that the panel hung on the
    // building is called by hand.
    works_->updateUI();  // rows are filled again after each car step
    ASSERT_EQ(p->produceItems.size(), 8u);
    EXPECT_EQ(p->text_title->text(), "Food Works");
    EXPECT_EQ(p->text_name->visibleText(), "FlourX2");
    // Flour: one material, 2 held against 3 needed.
    EXPECT_EQ(Shown(FindIn<UiText>(Row(p, 0), "materials/label")), Text("onhookmain_needexpendlabel"));
    // The slot shows the held amount in one of two texts, "short" or "enough", with the need
    // beside it. With 2 held of 3 it reads 2 and "/3", and "enough" stays hidden.
    EXPECT_EQ(Shown(FindIn<UiText>(Slot(p, 0, 0), "need")), "/3");
    EXPECT_EQ(Shown(FindIn<UiText>(Slot(p, 0, 0), "short")), "2");
    EXPECT_EQ(Shown(FindIn<UiText>(Slot(p, 0, 0), "enough")), "(hidden)");
    EXPECT_FALSE(Slot(p, 0, 1)->activeSelf());
    works_->Data().AddDepot(kWheat, 1);
    // One more wheat makes 3 of 3. Holding exactly the need already counts as enough.
    works_->updateUI();
    EXPECT_EQ(Shown(FindIn<UiText>(Slot(p, 0, 0), "enough")), "3");
    // Cream opens at level 2: the lock and its text, no materials.
    EXPECT_TRUE(Row(p, 1)->Find("lock")->activeSelf());
    EXPECT_EQ(Shown(FindIn<UiText>(Row(p, 1), "lock/text")), "Unlocks at Food Works Lv2");
    EXPECT_FALSE(Row(p, 1)->Find("materials")->activeSelf());
    // The food works' background and hero buttons only.
    EXPECT_TRUE(p->productionTypes[0]->activeSelf());
    EXPECT_FALSE(p->productionTypes[1]->activeSelf());
    EXPECT_TRUE(p->BtnAddHeroModel[0]->gameObject()->activeSelf());
    EXPECT_FALSE(p->btn_explain[2]->gameObject()->activeSelf());
    EXPECT_TRUE(p->packinghouse_Anims[0]->activeSelf());
    EXPECT_FALSE(p->packinghouse_Anims[1]->activeSelf());
    // Tapping a locked product (its cover lets the tap through) and the current one: toasts.
    TapButton(Choose(p, 1));
    EXPECT_EQ(ToastText(), Text("ItemProduceNotOpen"));
    EXPECT_FALSE(ConfirmShown());
    ClearToast();
    // The handler is called directly here. Choosing the recipe in production must give its toast
    // without opening the confirmation.
    p->Click_ChooseItem(Choose(p, 0));
    EXPECT_EQ(ToastText(), Text("ItemIsProducing"));
    EXPECT_FALSE(ConfirmShown());
}

TEST_F(FactoryPanelsTest, ASwitchRunsOrStopsByTheMaterialsAtHand) {
    struct Case {
        // The milk put in store, the state expected after the switch, and the milk left then. With
        // 3 the batch starts and takes them all, 3 - 3 = 0. With 2 it can't start, and the 2 stay
        // in store.
        int32_t milk, state, milkLeft;
        float seconds;
    };
    // Food works level 2, from Flour to Cream (3 milk, 60 s).
    for (const Case& c :
         {Case{3, Structure::PRODUCESTATE_RUN, 0, 60}, Case{2, Structure::PRODUCESTATE_STOP, 2, 0}}) {
        SCOPED_TRACE(c.milk);
        Enter({Works()});
        UI_build_factory* p = OpenWorks();
        ASSERT_NE(p, nullptr);
        // Wheat belongs to the old recipe. It is stocked so that the check below can show the
        // switch neither spends nor drops it.
        works_->Data().AddDepot(kWheat, 6);
        works_->Data().AddDepot(kMilk, c.milk);
        TapButton(Choose(p, 1));
        ASSERT_TRUE(ConfirmShown());
        ConfirmOk();
        EXPECT_EQ(works_->Data().CurrentProduceItemIndex, 1);
        EXPECT_EQ(works_->Data().produceState, c.state);
        EXPECT_EQ(works_->Data().depot.GetItemCount(kMilk), c.milkLeft);
        EXPECT_EQ(works_->Data().depot.GetItemCount(kWheat), 6);
        if (c.state == Structure::PRODUCESTATE_RUN) {
            // The full time can be compared exactly because no frame runs between the confirmation
            // and this check.
            EXPECT_FLOAT_EQ(works_->Data().curItemProduceTime, c.seconds);
            EXPECT_EQ(Shown(p->productState[0].Get()), Text("common_producing"));
        } else {
            // Stopped: an empty bar and no time.
            EXPECT_FLOAT_EQ(p->image_progress->fillAmount, 0);
            EXPECT_EQ(Shown(p->text_progress[0].Get()), "00:00:00");
        }
        EXPECT_TRUE(GameDataManager::IsSaveDue());
        // Leaves the city so that the next case starts from a fresh one. The pointer in works_ is
        // set again by the next OpenWorks.
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
    }
}

TEST_F(FactoryPanelsTest, ASwitchWhileTheCarReturnsUnloadsItsCargoAtTheWarehouseThenFetchesTheNewRecipe) {
    Enter({Works(), Record(kWarehouse, 12, 12, kWarehouseId)});
    PlayerData& player = *GameMain::player;
    player.wareHouseDepot.Add(kWheat, 10);
    player.wareHouseDepot.Add(kMilk, 80);
    // The sums below start from 80 milk, so the test stops here if the warehouse did not take them
    // all.
    ASSERT_EQ(player.wareHouseDepot.GetItemCount(kMilk), 80);
    UI_build_factory* p = OpenWorks();
    ASSERT_NE(p, nullptr);
    Car& car = works_->Data().car;
    // Emptied first, so that the 20 wheat are the whole cargo and the warehouse total can be
    // worked out.
    car.depot.ClearDepot();
    car.AddDepot(kWheat, 20);
    car.SetReturnState();
    car.transportTime = 5;
    p->nextToggleIndex = 1;  // Cream, which takes milk
    TapButton(Choose(p, 1));
    ConfirmOk();
    // The switch turns the returning car to unloading but leaves the wheat aboard. The goods move
    // in the car's next step.
    EXPECT_TRUE(car.IsUnloadState());
    EXPECT_EQ(car.depot.GetItemCount(kWheat), 20);
    // This one step does both halves of the job: it unloads the 20 wheat, 10 + 20 = 30 in the
    // warehouse, then loads milk and sends the car back.
    works_->RunCar();
    EXPECT_EQ(player.wareHouseDepot.GetItemCount(kWheat), 30);
    // The milk: what the warehouse holds, the car carries and the store still takes.
    const int32_t room = works_->Data().depot.limitCapacity() - works_->Data().depot.GetItemCount(kMilk);
    // The smallest of the three limits decides the load. The level 2 store holds 55, so even with
    // no milk in it the room is below the 80 in the warehouse, and some milk has to stay behind.
    const int32_t expected = std::min({80, works_->GetCarLimitCapacity(), room});
    EXPECT_EQ(car.depot.GetItemCount(kMilk), expected);
    // What the car took is exactly what the warehouse lost, so no milk is made or lost in loading.
    EXPECT_EQ(player.wareHouseDepot.GetItemCount(kMilk), 80 - expected);
    EXPECT_TRUE(car.IsReturnState());
}

TEST_F(FactoryPanelsTest, ASpeedUpDeliversABatchEvenWhenStoppedAndNotIntoAFullStore) {
    Enter({Works()});
    UI_build_factory* p = OpenWorks();
    ASSERT_NE(p, nullptr);
    works_->SetProduceState(Structure::PRODUCESTATE_STOP);
    // Called directly, as if the speed-up had been granted, which leaves the submenu out of this
    // part. One batch of Flour is 2, and the works stays stopped afterwards.
    p->SpeedUpOK();
    EXPECT_EQ(works_->Data().depot.GetItemCount(kFlour), 2);
    EXPECT_EQ(works_->Data().AdsCanShowcountEveryDay, 1);
    EXPECT_TRUE(works_->IsProduceStop());
    works_->Data().AddDepot(kFlour, 100);  // capped at 55
    ASSERT_EQ(works_->Data().depot.GetItemCount(kFlour), 55);
    // Here the button's own handler runs. With the store full it must refuse before any dialog
    // opens, and the day's count must stay at the 1 from the speed-up above.
    p->ClickSpeedup();
    EXPECT_EQ(ToastText(), Text("CannotSpeedUp"));
    EXPECT_FALSE(ConfirmShown());
    EXPECT_FALSE(UI_build_submenu_speedup::Instance()->IsShown());
    EXPECT_EQ(works_->Data().AdsCanShowcountEveryDay, 1);
}

TEST_F(FactoryPanelsTest, TheHeroButtonTellsWhoWorksHereAndTheirSpeciality) {
    Enter({Works()});
    UI_build_factory* p = OpenWorks();
    ASSERT_NE(p, nullptr);
    // With no hero in the works, the button answers with the plain text reminder instead of the
    // factory one.
    p->ClickCurrentHeroInfo();
    Frames(1);
    EXPECT_EQ(TextRemind(), Text("common_noheroenterhint"));
    auto hero = SampleHero();
    hero->specialitySkill = 102;
    GameMain::player->AddHero(hero);
    works_->Data().EnterHeroInsId = hero->instanceId;
    // The hero's id was written straight into the building's data, so the panel has to be told to
    // read it again before the button is pressed.
    p->SetHeroModel();
    p->ClickCurrentHeroInfo();
    Frames(2);
    GameObject* remind = UIManager::Instance()->remind_factory_Buss.Get();
    ASSERT_NE(remind, nullptr);
    EXPECT_TRUE(remind->activeSelf());
    const SpecialitySkillTemplate* speciality = TemplateDataManager::GetSpecialityTemplate(102);
    ASSERT_NE(speciality, nullptr);
    // The third child of the reminder holds the speciality's description.
    const std::string content = remind->GetChild(2)->GetComponent<UiText>()->text();
    EXPECT_EQ(content, FormatText(speciality->description(), speciality->addPercent));
    // The check above builds its expected text from the same template, so this one pins the real
    // wording and the percentage filled in. A result of 0 from rfind means the text starts with
    // these words.
    EXPECT_EQ(content.rfind("Works 15% faster", 0), 0u) << content;
}

TEST_F(FactoryPanelsTest, KindsPickTheirBackgroundAndARecipeShowsAtMostFourMaterials) {
    struct Case {
        int32_t smallType, index;
    };
    // KindOf turns a building's small type into the index of its background and hero button. Type
    // 26 shares index 0 with type 7.
    for (const Case& c : {Case{7, 0}, Case{9, 1}, Case{8, 2}, Case{26, 0}})
        EXPECT_EQ(UI_build_factory::KindOf(c.smallType), c.index) << c.smallType;
    EXPECT_EQ(UI_build_business::KindOf(24), 0);
    // For shops, type 25 has an index of its own, 10, while the other two types tried here give 0.
    EXPECT_EQ(UI_build_business::KindOf(25), 10);
    EXPECT_EQ(UI_build_business::KindOf(7), 0);
    // Five materials for Flour: four slots.
    auto* table = const_cast<BuildingTemplate*>(StructureTemplateManager::GetBuildingData(
        StructureTemplateManager::GetBuildingData(kFoodWorks2)->produceAllItemsBuildingLevelId));
    // The list holds pairs of item and count, so ten numbers make five materials. Index 0 is
    // Flour. The change has to come before the panel opens, because the rows are filled from this
    // table.
    table->metrails[0] = {kWheat, 1, kMilk, 1, 112, 1, 113, 1, 114, 1};
    Enter({Works()});
    UI_build_factory* p = OpenWorks();
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < HeroWorkPanel::kMaterialSlots; ++k) EXPECT_TRUE(Slot(p, 0, k)->activeSelf()) << k;
    // The fifth slot must not exist at all, which is stricter than being hidden.
    EXPECT_EQ(Row(p, 0)->Find("materials/4"), nullptr);
}

TEST_F(FactoryPanelsTest, APanelLetsGoOfItsBuildingHoweverItGoesAndABuildingGoneClosesIt) {
    Enter({Works()});
    UI_build_factory* p = OpenWorks();
    ASSERT_NE(p, nullptr);
    // An open panel hangs its callbacks on the building. The checks after closing look for the
    // same callbacks to be empty, since otherwise the building would call into a panel that is
    // gone.
    EXPECT_TRUE(works_->updateUI);
    UIManager::Instance()->CloseUI(UI_build_factory::UI_NAME);  // not through its own close
    Frames(2);
    EXPECT_FALSE(works_->updateUI);
    EXPECT_FALSE(works_->refreshProduceState);
    p = OpenWorks();
    ASSERT_NE(p, nullptr);
    // The building's grid marks are cleared while it still exists. After DestroyBuilding the
    // pointer in works_ must not be used.
    works_->ClearGridFlag();
    GameDataManager::DestroyBuilding(works_);
    Frames(3);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_factory::UI_NAME));
    // Filled before any building was bound: nothing.
    UIManager::Instance()->OpenUI(UI_build_factory::UI_NAME);
    UI_build_factory* empty = UI_build_factory::Instance();
    ASSERT_NE(empty, nullptr);
    // Init gets a template but no building has been bound, so the panel must leave its rows empty
    // rather than reach for building data.
    empty->Init(StructureTemplateManager::GetBuildingData(kFoodWorks2));
    Frames(2);
    EXPECT_TRUE(empty->produceItems.empty());
}

// ---------------------------------------------------------------- the shop

TEST(ShopPrice, ThePriceWithTheCoinBonusIsOneWholeNumber) {
    struct Case {
        int32_t price, bonus, shown;
    };
    // The bonus is a percentage and the result drops its fraction: 15 at 10% is 16.5, shown as 16,
    // and 380 at 5% is exactly 399. A negative price gives 0, and a price whose bonus would
    // overflow stays at INT32_MAX.
    for (const Case& c : {Case{15, 10, 16}, Case{380, 5, 399}, Case{100, 15, 115}, Case{95, 0, 95},
                          Case{-5, 10, 0}, Case{INT32_MAX, 30, INT32_MAX}})
        EXPECT_EQ(Structure::PriceWithBonus(c.price, c.bonus), c.shown) << c.price << " at " << c.bonus;
}

TEST_F(FactoryPanelsTest, TheBakeryShowsItsGoodsPricesAndSalesAndPaysEachSaleIntoTheBank) {
    auto bakery = Record(kBakery, 9, 9, kBakeryId);
    // For a shop, TempValue is the number of goods sold, which the panel shows behind its label.
    bakery->TempValue = 7;
    Enter({bakery, Record(kBank, 12, 12, kBankId)});
    UI_build_business* p = OpenBakery();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text_currentProductItemCount->text(), Text("common_sellcountlable") + "7");
    const GameItemTemplate* bread = ItemTemplateManager::GetGameItemTemplate(310);
    EXPECT_EQ(p->text_name->visibleText(), bread->name() + "X1");
    EXPECT_EQ(Shown(FindIn<UiText>(Row(p, 0), "price")), std::to_string(bread->price_Coin));
    // Pins the price itself, because the bank check below counts on 95 coins for a sale.
    EXPECT_EQ(bread->price_Coin, 95);
    EXPECT_TRUE(p->ProductionBackImgs[0]->activeSelf());
    EXPECT_TRUE(p->BtnAddHeroModel[0]->gameObject()->activeSelf());
    bakery_->Data().car.SetGoDepotState();
    bakery_->updateUI();
    EXPECT_EQ(p->info_state->text(), Text("carhint_bussiness_getting"));
    // A sale: 95 coins into the bank, one more sold; the counter keeps its text until filled again.
    StructureData& bank = *GameDataManager::GetBank();
    const int32_t coins = Bank::TempCoinCount(bank);
    // Entering the over state completes a sale: the price goes to the bank and TempValue rises
    // from 7 to 8.
    bakery_->SetOverState();
    EXPECT_EQ(Bank::TempCoinCount(bank), coins + 95);
    EXPECT_EQ(bakery_->Data().TempValue, 8);
    EXPECT_EQ(p->text_currentProductItemCount->text(), Text("common_sellcountlable") + "7");
    p->Init(bakery_->Template());
    EXPECT_EQ(p->text_currentProductItemCount->text(), Text("common_sellcountlable") + "8");
    // A full bank still takes the coins, and the count stays.
    bank.depot.Grids().clear();
    // The grids were emptied just before, so adding exactly the limit fills the bank whatever it
    // held earlier.
    bank.AddDepot(600, bank.depot.limitCapacity());
    ASSERT_TRUE(Bank::IsFull(bank));
    bakery_->SetOverState();
    EXPECT_EQ(bakery_->Data().TempValue, 8);
    // A speed-up with the bank full: refused, nothing charged or counted.
    const int32_t diamonds = GameMain::player->diamond;
    p->ClickSpeedup();
    EXPECT_EQ(ToastText(), Text("CannotSpeedUp"));
    EXPECT_EQ(GameMain::player->diamond, diamonds);
    EXPECT_EQ(bakery_->Data().AdsCanShowcountEveryDay, 0);
    // The current good: the panel's own reminder. A switch: the count to 0, the text kept.
    p->Click_ChooseItem(Choose(p, 0));
    EXPECT_EQ(FindIn<UiText>(p->go_Remind.Get(), "Text")->text(), Text("ItemIsProducing"));
    EXPECT_FALSE(ConfirmShown());
    p->nextToggleIndex = 1;
    p->Click_ChooseItem(Choose(p, 1));
    ASSERT_TRUE(ConfirmShown());
    ConfirmOk();
    // The data and the text part here: the count is 0 at once, while the label still reads 8
    // because the panel has not been filled again.
    EXPECT_EQ(bakery_->Data().TempValue, 0);
    EXPECT_EQ(p->text_currentProductItemCount->text(), Text("common_sellcountlable") + "8");
}

TEST_F(FactoryPanelsTest, AShopWithoutABankCannotBeSpedUpAndItsBarMovesInWholeSeconds) {
    // No bank is entered, and the player gets 200 diamonds so that any charge would show in the
    // balance.
    Enter({Record(kBakery, 9, 9, kBakeryId)}, [](PlayerData& player) { player.diamond = 200; });
    UI_build_business* p = OpenBakery();
    ASSERT_NE(p, nullptr);
    p->ClickSpeedup();
    EXPECT_EQ(ToastText(), Text("CannotSpeedUp"));
    EXPECT_EQ(GameMain::player->diamond, 200);
    EXPECT_EQ(bakery_->Data().AdsCanShowcountEveryDay, 0);
    EXPECT_FALSE(UI_build_submenu_speedup::Instance()->IsShown());
    // The bar: written once a second, not every frame.
    bakery_->Data().AddDepot(kFlour, 10);
    bakery_->SetProduceState(Structure::PRODUCESTATE_RUN);
    Frames(62);
    // Restarts the panel's count towards its next write, so that the five frames below can't
    // happen to include one.
    p->refreshProduceSeconds = 0;
    const float first = p->image_progress->fillAmount;
    const std::string time = p->text_progress[0]->text();
    // Moves the remaining time by two seconds behind the panel's back. If the bar were written
    // each frame, the next five frames would show it.
    bakery_->Data().curItemProduceTime -= 2;
    Frames(5);
    EXPECT_FLOAT_EQ(p->image_progress->fillAmount, first);
    EXPECT_EQ(p->text_progress[0]->text(), time);
    Frames(62);
    // By now the panel has written again. The bar follows the remaining time, so less time means a
    // lower fill.
    EXPECT_LT(p->image_progress->fillAmount, first);
}

// ---------------------------------------------------------------- the delivery adverts

TEST_F(FactoryPanelsTest, EachPanelsCarAdvertShortensOnlyItsOwnFamilysDeliveriesAndOnlyWhileAdvertsAreOn) {
    struct Case {
        const char* panel;
        int32_t templateId, advert;
    };
    const Case cases[] = {
        {"UI_build_factory", kFoodWorks2, GameConfig::ADSTYPE_CARTIME_FACTORY},
        {"UI_build_business", kBakery, GameConfig::ADSTYPE_CARTIME_BUSSINESS},
        {"UI_build_production", kFarm, GameConfig::ADSTYPE_CARTIME_PRODUCE},
    };
    // Kept so that the setting can be put back after the part that runs with adverts off.
    const bool adsWereOn = GameConfig::ShowAds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Enter({Record(c.templateId, 9, 9, kWorksId)});
        Structure* building = GameDataManager::GetStructureByInsId(kWorksId);
        ASSERT_NE(building, nullptr);
        UIManager& ui = *UIManager::Instance();
        // Opens the panel through the building itself, so the building decides which panel comes
        // up. The count check before the lookup keeps operator[] from adding an empty entry to
        // allUI, whose size is compared later.
        auto open = [&]() -> UI_AdsSpeedupBtn* {
            building->OpenStructureUI();
            Frames(2);
            EXPECT_TRUE(ui.IsUIOpen(c.panel));
            GameObject* panel = ui.allUI.count(c.panel) ? ui.allUI[c.panel].Get() : nullptr;
            return panel ? FindIn<UI_AdsSpeedupBtn>(panel, "Plate/car/" + UI_AdsSpeedupBtn::UINAME) : nullptr;
        };

        // Adverts off: no button.
        GameConfig::ShowAds = false;
        UI_AdsSpeedupBtn* hidden = open();
        // Put back before the ASSERT below, which would leave the test on failure and keep adverts
        // off for the tests after it.
        GameConfig::ShowAds = adsWereOn;
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());
        // The panel is closed and opened again so that the button is set up anew with adverts on.
        ui.CloseUI(c.panel);
        Frames(2);

        // Adverts on: the button of the panel's family, tapped.
        ASSERT_TRUE(GameConfig::ShowAds);
        UI_AdsSpeedupBtn* advert = open();
        ASSERT_NE(advert, nullptr);
        EXPECT_TRUE(advert->gameObject()->activeInHierarchy());
        EXPECT_EQ(advert->structureType, c.advert);
        // An advert may need some frames to load, so this waits up to 60 of them and then requires
        // it to be ready.
        for (int i = 0; i < 60 && !GameMain::Instance()->IsAdsReady(); ++i) Frames(1);
        ASSERT_TRUE(GameMain::Instance()->IsAdsReady());
        // The trip without a buff, as a baseline: 40 asked for, 40 set.
        building->CarLoading(40);
        EXPECT_EQ(building->Data().car.transportTimeMax, 40);
        const size_t panelsOpen = ui.allUI.size();
        TapButton(advert->BtnSpeedup.Get());
        EXPECT_TRUE(engine::RewardedAds::isShowing());
        for (int i = 0; i < 600 && engine::RewardedAds::isShowing(); ++i) Frames(1);
        ASSERT_FALSE(engine::RewardedAds::isShowing());

        // That family's delivery buff alone: half the trip for two minutes.
        PlayerData& player = *GameMain::player;
        // Goes through all the advert slots, so a buff that reached another family, or missed its
        // own, fails with the type printed.
        for (int32_t type : UI_Ads_Button::kSlotTypes)
            EXPECT_EQ(player.IsProduceBuffRun(type), type == c.advert) << type;
        EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(c.advert), 0.5f);
        // Time has been running since the reward, so the remaining time is checked as a range:
        // above 110 and no more than the full length.
        EXPECT_GT(player.GetProcudeBuffTime(c.advert), 110);
        EXPECT_LE(player.GetProcudeBuffTime(c.advert), GameConfig::ADSSPEEDUP_TIME);
        // The trip's length is set at loading, so the same trip is loaded again to see the buff:
        // 40 x 0.5 = 20.
        building->CarLoading(40);
        EXPECT_EQ(building->Data().car.transportTimeMax, 20);
        // The tap stayed on the panel: nothing selected on the map, nothing else opened.
        EXPECT_EQ(MapControl::Instance().CurrentSelBuild(), nullptr);
        EXPECT_TRUE(ui.IsUIOpen(c.panel));
        EXPECT_EQ(ui.allUI.size(), panelsOpen);
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
    }
}

}  // namespace

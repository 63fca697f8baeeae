// The bag panel: its tabs and orders, its rows and capacity line, the
// extension offer paid through the pay dialog, and closing, which clears the
// "new" marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_BuyorSell_other.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_build_submenu_speedup.h"
#include "support/LogCapture.h"

using namespace engine;
using BagType = UI_bag::BagType;

namespace {

class UI_bagTest : public testsupport::MainScreenTest {
protected:
    // The template ids of a tab's slots in the order the panel lists them.
    static std::vector<int32_t> Listed(BagType type) {
        std::vector<int32_t> ids;
        for (int32_t i : UI_bag::GetNewGridListBySort(PlayerBag(), type))
            ids.push_back(PlayerBag().grids[static_cast<size_t>(i)].item->templateId);
        return ids;
    }
    static int ActiveRows(const UI_bag* bag) {
        int n = 0;
        for (auto& row : bag->GoList->children()) n += row->activeSelf() ? 1 : 0;
        return n;
    }
    static GameObject* SlotOfRow(const UI_bag* bag, int row) {
        return bag->GoList->GetChild(row)->GetChild(0);
    }
    // The capacity line that shows, and which of the two it is.
    static std::pair<int, std::string> Capacity(const UI_bag* bag) {
        for (int i = 0; i < 2; ++i)
            if (bag->TxtCapacity[static_cast<size_t>(i)]->gameObject()->activeSelf())
                return {i, TextOf(bag->TxtCapacity[static_cast<size_t>(i)].Get())};
        return {-1, ""};
    }
    static void SelectTab(UI_bag* bag, BagType type) {
        bag->Toggles[static_cast<size_t>(type)]->SetIsOn(true);
    }
};

TEST_F(UI_bagTest, OrdersByQualityKindAndIdWithNewArrivalsFirst) {
    // quality 1 item, quality 1 material, quality 1 hat, quality 1 weapon, quality 3 item
    Put(0, 401, 5);
    Put(1, 421, 10);
    Put(2, 2201, 1);
    Put(3, 2001, 1);
    Put(4, 403, 2);
    EXPECT_EQ(Listed(BagType::ALL), (std::vector<int32_t>{403, 2001, 2201, 421, 401}));
    EXPECT_EQ(UI_bag::LawKey(*PlayerBag().grids[3].item), 150002001);

    // Marked slots come first by arrival, whatever their quality; equal marks keep slot order.
    PlayerBag().grids[0].timeMark = 100;
    PlayerBag().grids[1].timeMark = 50;
    EXPECT_EQ(Listed(BagType::ALL), (std::vector<int32_t>{421, 401, 403, 2001, 2201}));
    PlayerBag().grids[0].timeMark = 50;
    EXPECT_EQ(Listed(BagType::ALL), (std::vector<int32_t>{401, 421, 403, 2001, 2201}));

    Put(5, 111, 20);  // Wheat, a raw material: neither material nor item
    struct Tab {
        BagType type;
        std::vector<int32_t> ids;
    };
    for (const Tab& tab : {Tab{BagType::Equip, {2001, 2201}}, Tab{BagType::Material, {421}},
                           Tab{BagType::Item, {401, 403}}, Tab{BagType::Other, {111}}}) {
        SCOPED_TRACE(static_cast<int>(tab.type));
        EXPECT_EQ(Listed(tab.type), tab.ids);
    }
}

TEST_F(UI_bagTest, ASlotWhoseTemplateIsGoneSortsLastAndDrawsWithoutAnIcon) {
    Put(0, 987654, 7);  // no such template: a data update dropped it
    Put(1, 401, 5);
    Put(2, 2001, 1, 10);
    EXPECT_EQ(Listed(BagType::ALL), (std::vector<int32_t>{2001, 401, 987654}));
    for (BagType type : {BagType::Equip, BagType::Material, BagType::Item, BagType::Other})
        for (int32_t id : Listed(type)) EXPECT_NE(id, 987654);
    UI_bag* bag = OpenBag();
    ASSERT_NE(bag, nullptr);
    GameObject* slot = SlotOfRow(bag, 2);
    EXPECT_FALSE(slot->GetChild(UI_bag::kSlotIcon)->activeSelf());
    EXPECT_FALSE(slot->GetChild(UI_bag::kSlotQuality)->activeSelf());
    EXPECT_TRUE(slot->GetChild(UI_bag::kSlotCount)->activeSelf());
    EXPECT_EQ(TextOf(slot->GetChild(UI_bag::kSlotCount)), "X7");
    // The first row is the marked weapon: icon, frame and mark, no stars.
    GameObject* first = SlotOfRow(bag, 0);
    EXPECT_TRUE(first->GetChild(UI_bag::kSlotIcon)->activeSelf());
    EXPECT_TRUE(first->GetChild(UI_bag::kSlotNew)->activeSelf());
    EXPECT_TRUE(first->GetChild(UI_bag::kSlotQuality)->GetChild(0)->activeSelf());  // quality 1
    EXPECT_FALSE(first->GetChild(UI_bag::kSlotStars)->activeSelf());
    EXPECT_FALSE(SlotOfRow(bag, 1)->GetChild(UI_bag::kSlotNew)->activeSelf());
}

TEST_F(UI_bagTest, AllShowsARowPerSlotTheKindTabsOnlyTheirItemsAndTheCapacityLine) {
    UI_bag* bag = OpenBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->CurrBagType(), BagType::ALL);
    EXPECT_TRUE(bag->Toggles[0]->isOn());
    EXPECT_EQ(ActiveRows(bag), 40);
    EXPECT_EQ(Capacity(bag), (std::pair<int, std::string>{0, "Capacity: 0/40"}));
    for (BagType type : {BagType::Equip, BagType::Material, BagType::Item, BagType::Other}) {
        SelectTab(bag, type);
        EXPECT_EQ(bag->CurrBagType(), type);
        EXPECT_EQ(ActiveRows(bag), 0);
        EXPECT_FALSE(bag->BtnAddGrid->gameObject()->activeSelf());  // the offer is under All only
    }
    // The tabs are named by their index and labelled from "bagtapnames".
    EXPECT_EQ(bag->Toggles[2]->gameObject()->name(), "2");
    EXPECT_EQ(TextOf(bag->Toggles[2]->gameObject()->Find("Label")), "Materials");

    for (size_t i = 0; i < 39; ++i) Put(i, 421, 1);
    SelectTab(bag, BagType::ALL);
    EXPECT_EQ(Capacity(bag), (std::pair<int, std::string>{0, "Capacity: 39/40"}));
    Put(39, 2001, 1);
    bag->RefreshUI();
    EXPECT_EQ(Capacity(bag), (std::pair<int, std::string>{1, "Capacity: 40/40"}));
    SelectTab(bag, BagType::Equip);
    EXPECT_EQ(ActiveRows(bag), 1);
}

TEST_F(UI_bagTest, TheExtensionIsPaidInDiamondsThroughThePayDialog) {
    UI_bag* bag = OpenBag();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->BtnAddGrid->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(bag->BtnAddGrid->gameObject()->GetChild(1)), "50");
    bag->ClickAddGrid();
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    ASSERT_TRUE(pay->IsShown());
    EXPECT_EQ(TextOf(pay->TxtHint.Get()), "Spend diamonds to add 10 bag slots?");
    EXPECT_EQ(pay->CostItemId(), GameConfig::DIAMONDID);
    pay->btnClick_Ok();
    EXPECT_FALSE(pay->IsShown());
    EXPECT_EQ(GameMain::player->diamond, 150);
    EXPECT_EQ(PlayerBag().extendsCount, 1);
    EXPECT_EQ(PlayerBag().grids.size(), 50u);
    EXPECT_EQ(ActiveRows(bag), 50);
    EXPECT_EQ(Capacity(bag).second, "Capacity: 0/50");
    EXPECT_EQ(TextOf(bag->BtnAddGrid->gameObject()->GetChild(1)), "100");
    EXPECT_NE(SaveText().find("\"extendsCount\":1"), std::string::npos);

    // At the last level the offer is gone.
    while (PlayerBag().extendsCount < 5) PlayerBag().UpgradeBag();
    bag->RefreshUI();
    EXPECT_FALSE(bag->BtnAddGrid->gameObject()->activeSelf());
    bag->ClickAddGrid();
    EXPECT_FALSE(pay->IsShown());
    EXPECT_EQ(PlayerBag().grids.size(), 100u);
}

TEST_F(UI_bagTest, TooFewDiamondsChangeNothing) {
    GameMain::player->diamond = 49;
    UI_bag* bag = OpenBag();
    bag->ClickAddGrid();
    EXPECT_EQ(Toast(), "Not enough diamonds.");
    EXPECT_FALSE(UI_build_submenu_speedup::Instance()->IsShown());
    EXPECT_EQ(GameMain::player->diamond, 49);
    EXPECT_EQ(PlayerBag().grids.size(), 40u);
    EXPECT_EQ(PlayerBag().extendsCount, 0);
}

TEST_F(UI_bagTest, APaidExtensionReachesTheBagWithThePanelGone) {
    UI_bag* bag = OpenBag();
    bag->ClickAddGrid();
    bag->ClickClose();
    Frames(2);
    ASSERT_EQ(UI_bag::Instance(), nullptr);
    UI_build_submenu_speedup::Instance()->btnClick_Ok();
    EXPECT_EQ(GameMain::player->diamond, 150);
    EXPECT_EQ(PlayerBag().grids.size(), 50u);
}

TEST_F(UI_bagTest, ClosingClearsEveryMarkHidesTheRedTipAndSaves) {
    UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance();
    PlayerBag().AddGameEquip(2001, 2, false);
    EXPECT_TRUE(bar->bagRedTip());
    PlayerBag().grids[5].timeMark = 7;  // a mark left on an emptied slot counts too
    UI_bag* bag = OpenBag();
    EXPECT_EQ(ui->GetUI(UI_bag::UINAME)->Path(), "UIRoot/UI_bag");
    EXPECT_EQ(TextOf(ui->text_title.Get()), "Bag");
    SaveExists();  // what is due is written first
    RemoveSave();
    bag->ClickClose();
    EXPECT_FALSE(ui->IsUIOpen(UI_bag::UINAME));
    EXPECT_FALSE(bar->bagRedTip());
    for (const BagGrid& grid : PlayerBag().grids) EXPECT_EQ(grid.timeMark, 0);
    ASSERT_TRUE(SaveExists());
    EXPECT_EQ(SaveText().find("\"timeMark\":1"), std::string::npos);
    // Opened again, no row shows a mark.
    bag = OpenBag();
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(SlotOfRow(bag, row)->GetChild(UI_bag::kSlotNew)->activeSelf());
    PlayerBag().CheckBagIsHasNewEquip();
    EXPECT_FALSE(bar->bagRedTip());
}

TEST_F(UI_bagTest, ARowTappedAfterItsSlotChangedOpensNothing) {
    Put(0, 401, 5);
    UI_bag* bag = OpenBag();
    Put(0, 421, 3);  // the slot now holds something else than the row shows
    bag->GoList->GetChild(0)->GetChild(0)->GetComponent<ui::Button>()->onClick.Invoke();
    EXPECT_FALSE(ui->IsUIOpen(UI_BuyorSell_other::UINAME));
    EXPECT_EQ(TextOf(SlotOfRow(bag, 0)->GetChild(UI_bag::kSlotCount)), "X3");  // drawn again
    // An empty row opens nothing either.
    bag->GoList->GetChild(1)->GetChild(0)->GetComponent<ui::Button>()->onClick.Invoke();
    EXPECT_FALSE(ui->IsUIOpen(UI_BuyorSell_other::UINAME));
    // The row of the slot as it is now opens the dialog, which redraws the bag when it closes.
    bag->GoList->GetChild(0)->GetChild(0)->GetComponent<ui::Button>()->onClick.Invoke();
    ASSERT_TRUE(ui->IsUIOpen(UI_BuyorSell_other::UINAME));
    UI_BuyorSell_other::Instance()->ClickAddMax();
    UI_BuyorSell_other::Instance()->ClickOK();
    EXPECT_FALSE(ui->IsUIOpen(UI_BuyorSell_other::UINAME));
    EXPECT_FALSE(SlotOfRow(bag, 0)->GetChild(UI_bag::kSlotCount)->activeSelf());
    EXPECT_EQ(Capacity(bag).second, "Capacity: 0/40");
}

}  // namespace

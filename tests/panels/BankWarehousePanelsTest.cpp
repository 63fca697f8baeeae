// The bank's panel (coins against the limit, Collect, the upgrade button) and
// the warehouse's (rows of the store, red counts at the limit, the tabs, the
// sell dialog of a row and the list it leaves behind).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/Bank.h"
#include "city/BuildingTestSupport.h"
#include "core/TextFormat.h"
#include "data/GameItemTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "mainscreen/UI_BuyorSell_other.h"
#include "panels/UI_build_bank.h"
#include "panels/UI_build_warehouse.h"
#include "support/LogCapture.h"

namespace {

// Tests built on this fixture enter a city with one building record, let the building open its own
// panel, and compare the widgets with template and player data. Opening goes through the structure
// rather than the UI manager, so the panel is bound to that building. The city, the player and the
// panels' Instance() pointers are shared state, which is why a test enters the city before it
// touches a panel and checks the returned pointer before reading widgets.
class BankWarehousePanelsTest : public testsupport::BuildingTest {
protected:
    // kTopBank is the bank level whose template has no next level. kGear has a template only in
    // fixtures that register one, as WarehousePanelTest does in SetUp.
    static constexpr int32_t kBank = 100249, kTopBank = 10024910, kWarehouse = 100225;
    static constexpr int32_t kWheat = 101, kFlour = 201, kBadge = 411, kGear = 990001;

    // Returns null when the city has no bank record or its structure is not a Bank, so callers
    // assert on the result before using it.
    Bank* EnterWithBank(int32_t templateId = kBank) {
        EnterCity({Record(templateId, 9, 9, 2)});
        StructureData* record = GameDataManager::GetBank();
        return record ? dynamic_cast<Bank*>(record->GetStructure()) : nullptr;
    }
    // Sets an absolute amount: the depot is emptied first, so calls in a loop do not add up, and
    // the limit is set before the coins go in. Zero skips Add and leaves the depot empty.
    static void Hold(Bank& bank, int32_t coins) {
        bank.Data().depot.ClearDepot();
        bank.Data().depot.limitCapacity(bank.Template()->stock);
        if (coins > 0) bank.Data().depot.Add(GameConfig::TEMPCOINID, coins);
    }
    UI_build_bank* OpenBank(Bank* bank) {
        bank->OpenStructureUI();
        Frames(1);
        return UI_build_bank::Instance();
    }
    static std::string Shown(const engine::ui::Text* t) { return t ? t->text() : "<none>"; }
    // Looks at the whole parent chain: an object switched on under a hidden parent counts as not
    // shown.
    static bool Active(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(BankWarehousePanelsTest, TheBankShowsItsCoinsAgainstTheLimitWithOneOfTwoLimitTexts) {
    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    // The limit comes from the template, so the cases below follow the data tables instead of a
    // copied number.
    const int32_t limit = bank->Template()->stock;
    UI_build_bank* panel = OpenBank(bank);
    ASSERT_NE(panel, nullptr);
    struct Case {
        int32_t coins;
        bool full;
        float fill;
    };
    // The full state starts exactly at the limit, so one coin less must already show the other
    // text and a bar just under 1. The cast to float matters: in integers (limit - 1) / limit
    // would be 0.
    for (const Case& c : {Case{limit, true, 1}, Case{limit - 1, false, static_cast<float>(limit - 1) / limit},
                          Case{0, false, 0}}) {
        SCOPED_TRACE(c.coins);
        Hold(*bank, c.coins);
        // The depot was changed behind the open panel, so Init runs again to make it read the new
        // amount.
        panel->Init(bank);
        EXPECT_EQ(Shown(panel->TxtMoney.Get()), std::to_string(c.coins));
        EXPECT_EQ(Active(panel->LimitCount[1]->gameObject()), c.full);
        EXPECT_EQ(Active(panel->LimitCount[0]->gameObject()), !c.full);
        // Both texts carry the same limit, so the one expected to be visible is the one read.
        EXPECT_EQ(Shown(panel->LimitCount[c.full ? 1 : 0].Get()), std::to_string(limit));
        EXPECT_FLOAT_EQ(panel->LimitImage->fillAmount, c.fill);
    }
    EXPECT_EQ(Shown(panel->TxtLevel.Get()), "1");
    EXPECT_EQ(Shown(panel->txtProsp.Get()), "+" + std::to_string(bank->Template()->addProsperity));
    EXPECT_EQ(Shown(panel->txtTackout.Get()), Text("banktakeout"));
    EXPECT_TRUE(panel->BtnUpgrade->interactable);
    // Pressability and the grey look are separate states on two components, so both are checked.
    EXPECT_FALSE(panel->BtnUpgrade->gameObject()->GetComponent<engine::ui::Image>()->grey);
}

TEST_F(BankWarehousePanelsTest, CollectPaysOutAndShowsNothingHeldASecondCollectChangesNothing) {
    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    // The coins go in before the panel opens, so its first display already has to show them.
    Hold(*bank, 50000);
    UI_build_bank* panel = OpenBank(bank);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->TxtMoney.Get()), "50000");
    const int32_t gold = GameMain::player->goldCoin;
    TapButton(panel->BtnTackout.Get());
    EXPECT_EQ(GameMain::player->goldCoin, gold + 50000);
    EXPECT_EQ(Shown(panel->TxtMoney.Get()), "0");
    EXPECT_TRUE(Active(panel->LimitCount[0]->gameObject()));
    // The first collect changed the player's data. Flushing here clears a pending save, so the
    // last check speaks for the second collect alone.
    GameDataManager::FlushSave();
    // Calls the handler directly, so the empty case is reached whatever state the button is in.
    panel->ClickTakeout();
    EXPECT_EQ(GameMain::player->goldCoin, gold + 50000);
    EXPECT_FALSE(GameDataManager::IsSaveDue());
}

TEST_F(BankWarehousePanelsTest, ABankWithoutANextLevelHasAGreyUpgradeThatCannotBePressed) {
    // Guards the premise: if the data tables gave this level a successor, the checks below would
    // be testing an ordinary bank.
    ASSERT_EQ(StructureTemplateManager::GetBuildingData(kTopBank)->nextLevelId, -1);
    Bank* bank = EnterWithBank(kTopBank);
    ASSERT_NE(bank, nullptr);
    UI_build_bank* panel = OpenBank(bank);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->BtnUpgrade->interactable);
    EXPECT_TRUE(panel->BtnUpgrade->gameObject()->GetComponent<engine::ui::Image>()->grey);
    // The button is disabled, so the handler is called directly to show that it refuses by itself
    // and explains why with a toast.
    panel->ClickUpgrade();
    EXPECT_EQ(ToastText(), Text("StructureLimitLevel"));
}

// Adds a stocked warehouse to the bank fixture and reuses its text and visibility helpers. SetUp
// registers the gear template, Open fills the store and opens the panel, and Button and Visible
// read the rows by their index in itemObjs. That index follows the store's order and does not
// shift when a tab hides rows.
class WarehousePanelTest : public BankWarehousePanelsTest {
protected:
    void SetUp() override {
        BankWarehousePanelsTest::SetUp();
        // A piece of equipment kept as an item record (type 1), with stars.
        GameItemTemplate gear;
        gear.id = kGear;
        gear.itemType = EnumValue(GameConfig::ItemTypes::Equip);
        gear.quality = 3;
        gear.stars = 2;
        gear.icon = "ui_icon_item";
        // The key must equal gear.id set above. The template is moved from here, so the local must
        // not be read afterwards.
        ItemTemplateManager::gameItems.TryAdd(kGear, std::move(gear));
    }
    UI_build_warehouse* Open() {
        EnterCity({Record(kWarehouse, 9, 9, 2)}, [](PlayerData& p) {
            // Slots in store order: wheat at the limit (100), flour, a badge, the gear, an unknown item.
            for (auto [id, count] :
                 {std::pair{kWheat, 100}, {kFlour, 99}, {kBadge, 3}, {kGear, 1}, {424242, 5}}) {
                StructureDepotGrid slot;
                slot.id = id;
                slot.count = count;
                // Slots are written straight into the grid list, which keeps the order and counts
                // exactly as listed.
                p.wareHouseDepot.Grids().push_back(slot);
            }
        });
        // 2 is the instance id given as the last argument of Record above; the two must stay
        // equal, because the result is dereferenced unchecked.
        GameDataManager::GetStructureByInsId(2)->OpenStructureUI();
        Frames(1);
        return UI_build_warehouse::Instance();
    }
    // A row's first child is its button, and the parts named by the kRow constants are children of
    // that button, not of the row.
    static engine::GameObject* Button(UI_build_warehouse* p, size_t row) {
        return p->itemObjs[row]->GetChild(0);
    }
    static std::vector<bool> Visible(UI_build_warehouse* p) {
        std::vector<bool> v;
        for (auto& row : p->itemObjs) v.push_back(Active(row.Get()));
        return v;
    }
};

TEST_F(WarehousePanelTest, RowsFollowTheStoreWithFramesStarsAndRedCountsAtTheLimit) {
    testsupport::LogCapture log;
    UI_build_warehouse* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.Contains("item 424242 (5 held) has no record"));
    // Five slots give four rows, because the unknown item is logged and skipped. The assertion
    // also protects the row indexes used below.
    ASSERT_EQ(panel->itemObjs.size(), 4u);
    const int32_t limit = GameDataManager::GetWareHouseLimitCout();
    ASSERT_EQ(limit, 100);
    EXPECT_EQ(Shown(panel->TxtHint.Get()), FormatText(Text("depot_capacitylabel"), limit));
    auto count = [&](size_t row) {
        return Shown(
            Button(panel, row)->GetChild(UI_build_warehouse::kRowCount)->GetComponent<engine::ui::Text>());
    };
    // Red starts at the limit itself: 100 of 100 is coloured, while 99 stays plain.
    EXPECT_EQ(count(0), "<color=#ff0000>x100</color>");
    EXPECT_EQ(count(1), "x99");
    for (size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Button(panel, row)->name(), std::to_string(row));
        // items runs parallel to itemObjs, so one index gives both a row and its template.
        const GameItemTemplate& item = *panel->items[row];
        EXPECT_EQ(Active(Button(panel, row)->GetChild(UI_build_warehouse::kRowQuality)),
                  item.CanShowQuality());
        EXPECT_EQ(Active(Button(panel, row)->GetChild(UI_build_warehouse::kRowStars)), item.CanShowStars());
        // The first row is the selected one when the panel opens.
        EXPECT_EQ(Active(Button(panel, row)->GetChild(UI_build_warehouse::kRowMark)), row == 0);
    }
    // The gear: its quality frame (child quality - 1) and two stars.
    engine::GameObject* frame = Button(panel, 3)->GetChild(UI_build_warehouse::kRowQuality);
    // Quality 3 selects child 2, so the neighbouring frame, child 1, must stay off.
    EXPECT_TRUE(frame->GetChild(2)->activeSelf());
    EXPECT_FALSE(frame->GetChild(1)->activeSelf());
    engine::GameObject* stars = Button(panel, 3)->GetChild(UI_build_warehouse::kRowStars);
    EXPECT_TRUE(stars->GetChild(1)->activeSelf());
    EXPECT_FALSE(stars->GetChild(2)->activeSelf());
}

TEST_F(WarehousePanelTest, TabsFilterRawMaterialsAndGoodsTheRestShowOnlyOnTheFirst) {
    UI_build_warehouse* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Visible(panel), (std::vector<bool>{true, true, true, true}));
    struct Case {
        int tab;
        std::vector<bool> shown;
    };
    // Tab 0 comes last to prove that rows hidden by a filter return. The badge and the gear belong
    // to neither filter, so they appear under tab 0 alone.
    for (const Case& c : {Case{1, {true, false, false, false}}, Case{2, {false, true, false, false}},
                          Case{0, {true, true, true, true}}}) {
        SCOPED_TRACE(c.tab);
        panel->Toggles[static_cast<size_t>(c.tab)]->SetIsOn(true);
        EXPECT_EQ(Visible(panel), c.shown);
        EXPECT_EQ(panel->currentTab, c.tab);
        // A tab change must leave the list scrolled to its top.
        EXPECT_FLOAT_EQ(panel->scrollView->content->anchoredPosition().y, 0);
    }
    std::vector<std::string> labels = TextConstant::depot_tablabels();
    std::vector<engine::ui::Text*> texts;
    panel->Toggles[2]->gameObject()->GetComponentsInChildren<engine::ui::Text>(texts, true);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->text(), labels[2]);
}

TEST_F(WarehousePanelTest, ARowOpensTheSellDialogAndTheRebuiltListKeepsTheTabAndTheMark) {
    UI_build_warehouse* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->Toggles[2]->SetIsOn(true);  // processed goods: the flour only
    Frames(1);                         // laid out again
    ASSERT_TRUE(UIManager::HasTemplate(UI_BuyorSell_other::UINAME));
    // Row 1 is the flour's place among all four rows, although it is the one row visible on this
    // tab.
    TapButton(Button(panel, 1)->GetComponent<engine::ui::Button>());
    ASSERT_EQ(panel->currentSelectIndex, 1);
    ASSERT_TRUE(UIManager::Instance()->IsUIOpen(UI_BuyorSell_other::UINAME));
    UI_BuyorSell_other* sell = UI_BuyorSell_other::Instance();
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->CurItemId(), kFlour);
    EXPECT_EQ(sell->SourceType(), UI_BuyorSell_other::SOURCE_WAREHOUSE);
    EXPECT_EQ(panel->currentSelectIndex, 1);
    // 99 - 9 leaves 90. The store changes while the dialog is open, so the "x90" below shows that
    // closing the dialog made the panel read the store again.
    GameMain::player->wareHouseDepot.Delete(kFlour, 9);  // as a sale would leave it
    sell->ClickClose();
    Frames(1);
    ASSERT_EQ(panel->itemObjs.size(), 4u);
    EXPECT_EQ(Visible(panel), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(
        Shown(Button(panel, 1)->GetChild(UI_build_warehouse::kRowCount)->GetComponent<engine::ui::Text>()),
        "x90");
    EXPECT_TRUE(Active(Button(panel, 1)->GetChild(UI_build_warehouse::kRowMark)));
    // Row 0 is hidden by the tab, so a check through the parents would pass even with its mark on.
    // activeSelf looks at the mark itself.
    EXPECT_FALSE(Button(panel, 0)->GetChild(UI_build_warehouse::kRowMark)->activeSelf());
}

TEST_F(WarehousePanelTest, AnEmptyWarehouseShowsNoRowsAndTheCapacityLine) {
    // Enters the city directly instead of through Open, which would fill the store.
    EnterCity({Record(kWarehouse, 9, 9, 2)});
    GameDataManager::GetStructureByInsId(2)->OpenStructureUI();
    Frames(1);
    UI_build_warehouse* panel = UI_build_warehouse::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->itemObjs.empty());
    EXPECT_EQ(Shown(panel->TxtHint.Get()), FormatText(Text("depot_capacitylabel"), 100));
    EXPECT_EQ(Shown(panel->TxtLevel.Get()), "1");
    EXPECT_FALSE(Active(panel->RemindUpgrade.Get()));
}

}  // namespace

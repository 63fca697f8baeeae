// The prosperity gift panel: opened from the top bar's marker on the lowest
// claimable gift, its need and contents, the claim, a full bag, and gifts the
// configuration or the item table do not explain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_HeadInfo.h"
#include "mainscreen/UI_prosperity_award.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The player starts with 50000 gold and 200 diamonds. propGiftState holds a number per gift: 0 not
// reached, 1 claimable, 2 claimed. The tests set it directly instead of raising the city's
// prosperity.
class UI_prosperity_awardTest : public testsupport::MainScreenTest {
protected:
    static PlayerData& Player() { return *GameMain::player; }
    static UI_prosperity_award* gift() { return UI_prosperity_award::Instance(); }
    bool Open() const { return ui->IsUIOpen(UI_prosperity_award::UINAME); }
    // The marker tapped as the player taps it.
    void TapMarker() {
        // The hint is hidden before the tap, so whatever Remind() returns afterwards was shown by
        // this tap or a later step.
        ui->textRemindAuto->SetActive(false);
        UI_HeadInfo::Instance()->ClickPropGift();
        Frames(1);
    }
    static std::vector<GameObject*> Rows() {
        std::vector<GameObject*> rows;
        GameObject* grid = gift()->grid.Get();
        for (int i = 0; i < grid->childCount(); ++i)
            if (grid->GetChild(i)->activeSelf()) rows.push_back(grid->GetChild(i));
        return rows;
    }
    // The texts of a row sit under its second child: part 1 is the name, 2 the description, 3 the
    // count.
    static std::string Part(GameObject* row, int part) { return TextOf(row->GetChild(1)->GetChild(part)); }
    std::string Remind() const {
        GameObject* r = ui->textRemindAuto.Get();
        return r->activeSelf() ? TextOf(r->GetChild(0)) : "";
    }
    // One piece of equipment in each slot leaves no room for an item that needs a slot.
    void FillBag() {
        for (size_t i = 0; i < PlayerBag().grids.size(); ++i) Put(i, 2001, 1);
    }
    // A gift of the test's own in the first place of the list.
    static void FirstGiftIs(const std::vector<int32_t>& contents) {
        // The contents are a flat list read in threes, with the item id second and the count
        // third: 0, 269, 100 is 100 gold. Both the item table and the configured list must know
        // the id before the panel can show the gift.
        GameItemTemplate item;
        item.id = 990531;
        item.itemType = 11;
        item.nameen = item.namecn = item.namect = "Test gift";
        item.descriptionen = item.descriptioncn = item.descriptionct = "Test gift at";
        item.price_Coin = 10;
        item.useValues = contents;
        ItemTemplateManager::gameItems.TryAdd(item.id, std::move(item));
        GameConfig::propsGift[0] = 990531;
    }
};

TEST_F(UI_prosperity_awardTest, TheMarkerOpensTheGiftWhoseContentsAClaimPaysOut) {
    Player().propGiftState[0] = 1;
    TapMarker();
    ASSERT_TRUE(Open());
    EXPECT_EQ(gift()->CurrentGiftIndex(), 0);
    EXPECT_EQ(TextOf(gift()->txtTitle.Get()), "Prosperity Rewards");
    EXPECT_EQ(TextOf(gift()->txtItemName.Get()), "Unlocks at prosperity 200");
    EXPECT_EQ(TextOf(gift()->txtGetBtnName.Get()), "Claim");
    std::vector<GameObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->name(), "0");
    EXPECT_EQ(Part(rows[0], 1), "Gold");
    EXPECT_EQ(Part(rows[0], 3), "x5000");
    EXPECT_EQ(Part(rows[1], 1), "Apprentice Manual");
    EXPECT_EQ(Part(rows[1], 3), "x3");

    // The claim pays 5000 gold and 3 manuals, moves the state from 1 to 2, closes the panel and
    // saves.
    gift()->ClickGetReward();
    Frames(1);
    EXPECT_EQ(Player().goldCoin, 55000);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(401), 3);
    EXPECT_EQ(Player().propGiftState[0], 2);
    EXPECT_FALSE(Open());
    EXPECT_NE(SaveText().find("\"propGiftState\":[2,0,0"), std::string::npos);
    EXPECT_EQ(UI_HeadInfo::Instance()->propGiftAnimator->GetCurrentStateInfo().name,
              UI_HeadInfo::PROPGIFTANIM_NORMAL);
    // Nothing claimable: the marker tells what the next gift needs.
    TapMarker();
    // With no gift in state 1 the panel stays shut, and the hint names the need of the second
    // gift, as the first is already claimed.
    EXPECT_FALSE(Open());
    EXPECT_EQ(Remind(), "Unlocks at prosperity 500");
}

TEST_F(UI_prosperity_awardTest, AFullBagKeepsTheGiftClaimableAndThePanelOpen) {
    // This gift holds gold as well as manuals. The manuals find no slot, so the gold is held back
    // too and the state stays 1 for another try.
    Player().propGiftState[0] = 1;
    FillBag();
    TapMarker();
    gift()->ClickGetReward();
    Frames(1);
    EXPECT_EQ(Remind(), "Your bag is full.");
    EXPECT_EQ(Player().propGiftState[0], 1);
    EXPECT_EQ(Player().goldCoin, 50000);
    EXPECT_TRUE(Open());
}

TEST_F(UI_prosperity_awardTest, TwoClaimableGiftsComeLowestFirstAndTheMarkerStaysOpen) {
    Player().propGiftState[0] = Player().propGiftState[1] = 1;
    TapMarker();
    EXPECT_EQ(gift()->CurrentGiftIndex(), 0);
    gift()->ClickGetReward();
    Frames(1);
    // The second gift is still claimable, so the marker must not fall back to its normal animation
    // after the first claim.
    EXPECT_EQ(UI_HeadInfo::Instance()->propGiftAnimator->GetCurrentStateInfo().name,
              UI_HeadInfo::PROPGIFTANIM_OPEN);
    TapMarker();
    ASSERT_TRUE(Open());
    EXPECT_EQ(gift()->CurrentGiftIndex(), 1);
    EXPECT_EQ(TextOf(gift()->txtItemName.Get()), "Unlocks at prosperity 500");
    EXPECT_EQ(Part(Rows()[0], 3), "x20");
}

TEST_F(UI_prosperity_awardTest, EquipmentInAGiftIsShownFromTheEquipmentTable) {
    ui->OpenUI(UI_prosperity_award::UINAME);
    // Init shows a gift by its index whatever its state, so no claimable gift is needed here. 14
    // is the last valid index.
    gift()->Init(14);  // gift 545: 300 diamonds, 2 engine cores, a head icon and equipment 2105
    std::vector<GameObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const GameEquipTemplate* equip = GameEquipTemplateManager::GetGameEquipTemplate(2105);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(Part(rows[3], 1), equip->GetName());
    EXPECT_EQ(Part(rows[3], 2), equip->GetDesc());
    EXPECT_EQ(Part(rows[3], 3), "x1");
}

TEST_F(UI_prosperity_awardTest, AGiftTheListOrTheItemTableDoNotHoldClosesThePanel) {
    testsupport::LogCapture log;
    // These are the nearest indexes outside the valid range of 0 to 14, one on each side.
    for (int32_t index : {-1, 15}) {
        SCOPED_TRACE(index);
        ui->OpenUI(UI_prosperity_award::UINAME);
        gift()->Init(index);
        EXPECT_FALSE(Open());
        Frames(1);
    }
    EXPECT_EQ(log.Count("no such gift in the configured list"), 2);
    // Here the index is valid but the configured id has no item record, which closes the panel
    // with a different log line.
    GameConfig::propsGift[0] = 999999;
    ui->OpenUI(UI_prosperity_award::UINAME);
    gift()->Init(0);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(log.Contains("item 999999 has no record"));
}

TEST_F(UI_prosperity_awardTest, GoldDiamondsAndHeadIconsNeedNoRoomAndAnIncompleteTripleIsLeftOut) {
    testsupport::LogCapture log;
    // Eleven values make three whole triples, and the trailing 0 and 401 are dropped with a log
    // line. Item 401 is the one that would need a slot, so what remains can be paid out with a
    // full bag.
    FirstGiftIs({0, 269, 100, 0, 270, 5, 0, 703, 1, 0, 401});
    Player().propGiftState[0] = 1;
    FillBag();
    TapMarker();
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_TRUE(log.Contains("prosperity gift 990531: its last 2 content value(s) make no whole triple"));
    gift()->ClickGetReward();
    Frames(1);
    // 50000 plus 100 gold and 200 plus 5 diamonds: the leftover values did not stop the whole
    // triples from being paid.
    EXPECT_EQ(Player().goldCoin, 50100);
    EXPECT_EQ(Player().diamond, 205);
    EXPECT_EQ(Player().propGiftState[0], 2);
    EXPECT_FALSE(Open());
}

TEST_F(UI_prosperity_awardTest, OnlyAClaimableGiftIsHandedOver) {
    testsupport::LogCapture log;
    ui->OpenUI(UI_prosperity_award::UINAME);
    gift()->Init(0);  // shown, but the city has not reached it
    // The state is checked at the claim, not when the gift is shown. In state 0 the press pays
    // nothing, writes a log line and leaves the panel open.
    gift()->ClickGetReward();
    EXPECT_EQ(Player().goldCoin, 50000);
    EXPECT_EQ(Player().propGiftState[0], 0);
    EXPECT_TRUE(log.Contains("prosperity gift 0 is not claimable now"));
    EXPECT_TRUE(Open());
}

}  // namespace

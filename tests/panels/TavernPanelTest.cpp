// The tavern: the offer and its countdown, the refresh prices and their
// questions, buying a hero into an empty lodge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "army/HeroData.h"
#include "city/BuildingKinds.h"
#include "data/RolePropertyTemplate.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_Guide.h"
#include "panels/HeroBuildingsTestSupport.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/UI_build_tavern.h"

using engine::ui::Button;
using engine::ui::FindIn;
using testsupport::LogCapture;
using testsupport::QuestProbe;

namespace {

// The tavern's offer lives in the building's own data, and the fixture, the panel and the Jiuguan
// functions all work on that one copy. A test enters the city, shapes the offer, the countdown or
// the day's refresh count, then opens the panel or calls Jiuguan directly and reads the data back.
// Rolled heroes get ids that follow the player's largest one, while OfferKinds numbers its heroes
// from 101. Comparing the ids with 101, 102, 103 therefore tells whether a new offer was rolled.
class TavernPanelTest : public testsupport::HeroBuildingsTest {
protected:
    // Opening can itself change the offer: an empty one is rolled, and during the tutorial a
    // filled one too. A test that needs known heroes outside the tutorial puts them in place
    // beforehand or after this returns. Null comes back if the panel did not open.
    UI_build_tavern* OpenTavern() {
        UIManager::Instance()->OpenUI(UI_build_tavern::UINAME);
        UI_build_tavern* panel = UI_build_tavern::Instance();
        EXPECT_NE(panel, nullptr);
        if (panel) panel->Init(Building(City::kTavern));
        Frames(1);
        return panel;
    }
    // A reference into the live building, so writes take effect for the panel too. The city must
    // have been entered first.
    static JiuguanData& Offer() { return Building(City::kTavern)->Data().jiuguanData; }
    static std::vector<int32_t> OfferIds() {
        std::vector<int32_t> ids;
        for (const auto& h : Offer().heros) ids.push_back(h->instanceId);
        return ids;
    }
    // The offer made of heroes of those kinds (by their role templates' qualities), ids 101.. on.
    static void OfferKinds(const std::vector<int32_t>& kinds) {
        // Replaces the whole offer, so that the ids start at 101 again whatever was there before.
        Offer().ClearHeros();
        int32_t id = 101;
        for (int32_t kind : kinds) {
            auto hero = std::make_shared<HeroData>(
                RolePropertyTemplateManager::GetRoleInfoTemplate(kind)->GetRoleData());
            hero->instanceId = id++;
            Offer().AddHero(hero);
        }
    }
    // An object that was not found counts as inactive.
    static bool Active(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static constexpr int32_t kPurple = 1000, kOrange = 20040, kRed = 20050;
};

TEST_F(TavernPanelTest, AnEmptyOfferIsRolledOnOpeningWithIdsAfterThePlayersHeroes) {
    EnterPrepared([](PlayerData& p) {
        p.herosData.clear();
        // The largest id, 4, is neither the last in the list nor the number of heroes, so the
        // expected 5, 6, 7 can come from the maximum alone.
        for (int32_t id : {1, 4, 2}) p.herosData.push_back(MakeHero(id, 171));
    });
    Offer().ClearHeros();
    UI_build_tavern* panel = OpenTavern();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(OfferIds(), (std::vector<int32_t>{5, 6, 7}));
    // A roll on opening also starts the full countdown of 1200 seconds, shown as 20m further down.
    EXPECT_EQ(Offer().currentTime, 1200);
    engine::GameObject* cards = panel->heroItems[0]->parent();
    for (int32_t id : {5, 6, 7}) {
        engine::GameObject* card = cards->Find(std::to_string(id));
        ASSERT_NE(card, nullptr) << id;
        const HeroData& hero = *Offer().GetHeroData(id);
        // Indexed by the hero's quality at tavern level 1; the check below keeps the index inside
        // the array. A hero of quality 2 must show 3000.
        const int32_t prices[] = {0, 1000, 3000, 8000};
        ASSERT_LE(hero.quality, 3);  // a level-1 tavern offers White to Purple
        EXPECT_EQ(Shown(FindIn<engine::ui::Text>(card, "BtnBuy/TxtPrice")),
                  std::to_string(prices[hero.quality]));
    }
    EXPECT_EQ(Shown(panel->txtTimer.Get()), "20m");
    EXPECT_EQ(Shown(panel->txtLevel.Get()), "1");
    // No refresh has been made today, so the button shows its free label in place of a price.
    EXPECT_TRUE(Active(panel->BtnRefresh->gameObject()->Find("TxtFree")));
    EXPECT_FALSE(Active(panel->BtnRefresh->gameObject()->Find("PriceGroup")));
}

TEST_F(TavernPanelTest, RefreshPricesFollowTheDaysCountTheLastRowForEveryLaterOne) {
    EnterPrepared();
    struct Case {
        int32_t count, item, price;
    };
    // The count of refreshes already made picks the row: 0 is free and has no item (-1), 1 costs
    // 2000 gold, and 2, 3 and 4 cost 10, 20 and 30 diamonds. A count of 7 lies past the last row
    // and stays at 30.
    for (const Case& c : {Case{0, -1, 0}, Case{1, 269, 2000}, Case{2, 270, 10}, Case{3, 270, 20},
                          Case{4, 270, 30}, Case{7, 270, 30}}) {
        SCOPED_TRACE(c.count);
        Offer().refreshCount = c.count;
        EXPECT_EQ(Offer().RefreshItemId(), c.item);
        EXPECT_EQ(Offer().GetRefreshPrice(), c.price);
    }
    // Set before opening, so the panel draws its button for the third refresh of the day.
    Offer().refreshCount = 2;
    UI_build_tavern* panel = OpenTavern();
    engine::GameObject* group = panel->BtnRefresh->gameObject()->Find("PriceGroup");
    EXPECT_TRUE(Active(group));
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(group, "TxtPrice")), "10");
}

TEST_F(TavernPanelTest, RefreshesAskAndChargeOnceByTheirPath) {
    // Enough for the whole sequence: one gold refresh leaves 5000 - 2000 = 3000, and two diamond
    // refreshes leave 100 - 10 - 20 = 70.
    EnterPrepared([](PlayerData& p) {
        p.goldCoin = 5000;
        p.diamond = 100;
    });
    UI_build_tavern* panel = OpenTavern();
    // Both dialogs exist before they are shown, so IsShown, not a null check, tells which one a
    // refresh brought up.
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(pay, nullptr);
    QuestProbe refreshes(1);

    // The day's first refresh asks nothing, an Orange on offer or not.
    OfferKinds({kOrange, kPurple, kPurple});
    // The count rises even though nothing is paid, which is what makes the next refresh cost gold.
    panel->Click_Refresh();
    EXPECT_FALSE(confirm->IsShown());
    EXPECT_FALSE(pay->IsShown());
    EXPECT_EQ(Offer().refreshCount, 1);
    EXPECT_EQ(refreshes.heard(), 1);
    EXPECT_EQ(OfferIds().size(), 3u);
    EXPECT_EQ(GameMain::player->goldCoin, 5000);

    // Gold with a Red on offer: the warning; Cancel changes nothing.
    OfferKinds({kPurple, kRed, kPurple});
    panel->Click_Refresh();
    EXPECT_TRUE(confirm->IsShown());
    confirm->Click_Cancel();
    EXPECT_EQ(GameMain::player->goldCoin, 5000);
    EXPECT_EQ(Offer().refreshCount, 1);
    EXPECT_EQ(OfferIds(), (std::vector<int32_t>{101, 102, 103}));
    // OK takes 2000 once and rolls.
    panel->Click_Refresh();
    confirm->Click_Ok();
    EXPECT_EQ(GameMain::player->goldCoin, 3000);
    EXPECT_EQ(Offer().refreshCount, 2);
    EXPECT_EQ(refreshes.heard(), 2);
    // The roll replaced the numbered heroes; after Cancel above they were still there.
    EXPECT_NE(OfferIds(), (std::vector<int32_t>{101, 102, 103}));

    // Diamonds while the pay dialog asks, an Orange on offer: only the pay dialog, 10 taken once.
    OfferKinds({kOrange, kPurple, kPurple});
    // Two refreshes are behind us, so this one costs 10 diamonds. The pay dialog already gives the
    // player a chance to back out, so the warning about the Orange is not shown on top of it.
    panel->Click_Refresh();
    EXPECT_FALSE(confirm->IsShown());
    ASSERT_TRUE(pay->IsShown());
    EXPECT_EQ(pay->Cost(), 10);
    pay->btnClick_Ok();
    EXPECT_EQ(GameMain::player->diamond, 90);
    EXPECT_EQ(Offer().refreshCount, 3);
    EXPECT_EQ(refreshes.heard(), 3);

    // With "do not ask again" ticked, an Orange brings the warning, and the refresh charges once.
    pay->toggleClick(true);
    OfferKinds({kOrange, kPurple, kPurple});
    // With the pay dialog silenced the warning becomes the one question left. The price for count
    // 3 is 20, so 90 falls to 70; a double charge would show here as 50.
    panel->Click_Refresh();
    ASSERT_TRUE(confirm->IsShown());
    EXPECT_FALSE(pay->IsShown());
    confirm->Click_Ok();
    EXPECT_EQ(GameMain::player->diamond, 70);
    EXPECT_EQ(Offer().refreshCount, 4);
    // Unticked again, so that the setting does not outlast the steps that need it.
    pay->toggleClick(false);

    // Short of diamonds: refused, nothing changes.
    GameMain::player->diamond = 5;
    // No Orange or Red, so the warning cannot get in the way of the refusal for diamonds: 5 are
    // held and the price for count 4 is 30.
    OfferKinds({kPurple, kPurple, kPurple});
    ClearToast();
    panel->Click_Refresh();
    // The refusal may come before the pay dialog or on its OK; the test accepts either, as long as
    // nothing changes.
    if (pay->IsShown()) pay->btnClick_Ok();
    EXPECT_EQ(ToastText(), Text("NotEnoughDiamon"));
    EXPECT_EQ(Offer().refreshCount, 4);
    EXPECT_EQ(OfferIds(), (std::vector<int32_t>{101, 102, 103}));
}

TEST_F(TavernPanelTest, BuyingTakesThePriceAndLodgesTheHeroInTheEmptyLodge) {
    EnterPrepared();
    OfferKinds({kPurple, kPurple, kPurple});  // quality 3: 8000 gold at level 1
    UI_build_tavern* panel = OpenTavern();
    engine::GameObject* cards = panel->heroItems[0]->parent();
    engine::GameObject* card = cards->Find("101");
    ASSERT_NE(card, nullptr);

    // One coin below the price, to pin the boundary: a refusal leaves the offer, the gold and the
    // player's single hero as they were.
    GameMain::player->goldCoin = 7999;
    ClearToast();
    panel->Click_BuyHero(card);
    EXPECT_EQ(ToastText(), Text("NotEnoughCoin"));
    EXPECT_EQ(OfferIds().size(), 3u);
    EXPECT_EQ(GameMain::player->herosData.size(), 1u);

    GameMain::player->goldCoin = 8000;
    // The exact price is enough and leaves 0 gold.
    panel->Click_BuyHero(card);
    EXPECT_EQ(GameMain::player->goldCoin, 0);
    EXPECT_EQ(OfferIds(), (std::vector<int32_t>{102, 103}));
    ASSERT_EQ(GameMain::player->herosData.size(), 2u);
    const HeroData& bought = *GameMain::player->herosData.back();
    // The hero drops its offer id 101 on purchase and is numbered among the player's own heroes.
    EXPECT_EQ(bought.instanceId, 2);  // the player's largest id plus 1
    EXPECT_EQ(bought.heroHouseInsId, City::kLodgeB);
    EXPECT_TRUE(bought.IsRestState());
    EXPECT_EQ(bought.recoverStrengthTime, 60);
    EXPECT_EQ(bought.recoverStrengthValue, 5);
    // The link is kept on both sides: the hero holds the lodge's id and the lodge holds the
    // hero's. A change to one needs the other.
    EXPECT_EQ(Building(City::kLodgeB)->Data().EnterHeroInsId, 2);
    // The card is hidden, not destroyed, so that a later offer can use it again.
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(panel->heroInfoPopup->activeSelf());
    // A card whose hero has left does nothing.
    panel->Click_BuyHero(card);
    EXPECT_EQ(GameMain::player->herosData.size(), 2u);

    // The countdown runs out while the panel is open: a new offer, the bought card back.
    Offer().currentTime = 1;
    // Ninety frames must cover the tick that ends the countdown, but not a further one, since the
    // time is expected to read a full 1200 afterwards.
    for (int i = 0; i < 90; ++i) Frames(1);
    EXPECT_EQ(OfferIds().size(), 3u);
    EXPECT_EQ(Offer().currentTime, 1200);
    int shown = 0;
    for (const auto& c : panel->heroItems) shown += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
}

TEST_F(TavernPanelTest, TheCountdownAdvancesAsOneRuleOnlineAndOffline) {
    EnterPrepared();
    StructureData& tavern = Building(City::kTavern)->Data();
    struct Case {
        int32_t left, seconds, after;
        bool rolls;
    };
    // Time past zero is taken from the next period of 1200. From 100 left, 500 seconds overshoot
    // by 400 and leave 800; 1500 overshoot by 1400, one whole period and 200, and leave 1000; 3700
    // overshoot by exactly three periods and leave 1200. Hitting zero exactly counts as a roll, so
    // the countdown restarts at 1200 and does not rest at 0.
    for (const Case& c : {Case{500, 100, 400, false}, Case{100, 100, 1200, true}, Case{100, 500, 800, true},
                          Case{100, 1500, 1000, true}, Case{100, 3700, 1200, true}}) {
        SCOPED_TRACE(c.seconds);
        tavern.jiuguanData.currentTime = c.left;
        // Numbered afresh for each case, or the roll of the case before would already make the ids
        // differ.
        OfferKinds({kPurple, kPurple, kPurple});
        Jiuguan::CheckOffline(tavern, c.seconds);
        EXPECT_EQ(tavern.jiuguanData.currentTime, c.after);
        EXPECT_EQ(OfferIds() != (std::vector<int32_t>{101, 102, 103}), c.rolls);
    }
    // One step of 3600 s leaves the countdown where 3600 steps of 1 s do.
    tavern.jiuguanData.currentTime = 700;
    // 3600 seconds are three whole periods, so the countdown comes round to 700 again after
    // passing zero.
    Jiuguan::Advance(tavern, 3600);
    const int32_t once = tavern.jiuguanData.currentTime;
    tavern.jiuguanData.currentTime = 700;
    for (int i = 0; i < 3600; ++i) Jiuguan::Advance(tavern, 1);
    EXPECT_EQ(tavern.jiuguanData.currentTime, once);

    // A new day: no refreshes made, a fresh countdown and offer.
    tavern.jiuguanData.refreshCount = 3;
    tavern.jiuguanData.currentTime = 17;
    OfferKinds({kPurple, kPurple, kPurple});
    // The day change restarts the countdown whatever was left of it, here 17 seconds.
    Jiuguan::ChangeDayProcess(tavern);
    EXPECT_EQ(tavern.jiuguanData.refreshCount, 0);
    EXPECT_EQ(tavern.jiuguanData.currentTime, 1200);
    EXPECT_NE(OfferIds(), (std::vector<int32_t>{101, 102, 103}));
}

TEST_F(TavernPanelTest, DuringTheTutorialEveryOpeningRollsAndHeroesAreFree) {
    EnterPrepared([](PlayerData& p) { p.goldCoin = 0; });
    // The guide must be in place before the panel opens, because the opening is what consults it.
    engine::GameObject* host = engine::GameObject::Create("guide");
    host->AddComponent<UI_Guide>()->isGuide = true;
    OfferKinds({kPurple, kPurple, kPurple});
    UI_build_tavern* panel = OpenTavern();
    ASSERT_NE(panel, nullptr);
    // The offer was not empty, so outside the tutorial it would have been kept.
    EXPECT_NE(OfferIds(), (std::vector<int32_t>{101, 102, 103}));
    // Noted before the purchase, which takes this hero out of the offer.
    const int32_t first = OfferIds().front();
    panel->Click_BuyHero(panel->heroItems[0].Get());
    EXPECT_EQ(GameMain::player->herosData.size(), 2u);
    EXPECT_EQ(GameMain::player->goldCoin, 0);
    EXPECT_EQ(Offer().GetHeroData(first), nullptr);
    // Removes the guide, so the tutorial state does not reach the next test.
    engine::GameObject::Destroy(host);
    Frames(1);
}

TEST_F(TavernPanelTest, BadTavernDataIsLoggedAndRefused) {
    EnterPrepared();
    // Created before the roll, since the message is logged during it.
    LogCapture log;
    // A tavern level beyond the table's rows takes the last row.
    Building(City::kTavern)->Data().level = 9;
    Jiuguan::RandomHeros(Building(City::kTavern)->Data());
    EXPECT_EQ(OfferIds().size(), 3u);
    // One message for the whole roll, not one for each of its three heroes.
    EXPECT_EQ(log.Count("no hero qualities for level 9"), 1);
    // A quality outside the price row refuses the purchase.
    UI_build_tavern* panel = OpenTavern();
    // Changed after opening, so the card keeps its old price until SetHeroInfos draws it again.
    Offer().heros[0]->quality = 12;
    panel->SetHeroInfos();
    engine::GameObject* card = panel->heroItems[0].Get();
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(card, "BtnBuy/TxtPrice")), "--");
    const int32_t gold = GameMain::player->goldCoin;
    // Without a price there is no purchase: the hero is refused, not given away for 0.
    panel->Click_BuyHero(card);
    EXPECT_EQ(GameMain::player->goldCoin, gold);
    EXPECT_EQ(GameMain::player->herosData.size(), 1u);
    // A go-to without a tavern closes the panel.
    panel->Init(nullptr);
    // The panel is checked as closed after a frame has run.
    Frames(1);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_tavern::UINAME));
}

}  // namespace

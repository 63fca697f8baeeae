// The advert offer button: its shown and hidden periods, the next offer
// between the production and delivery families, the dialog's text, and the
// family buttons' refusal without an advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "panels/heroes/UI_Ads_Button.h"

using namespace engine;

namespace {

class UI_Ads_ButtonTest : public testsupport::MainScreenTest {
protected:
    UI_Ads_Button* Offer() {
        GameObject* o = Templates::Instantiate(GameConfig::UIPath + "Time_halved_Button", ui->gameObject());
        return o ? o->GetComponent<UI_Ads_Button>() : nullptr;
    }
    static void Run(std::initializer_list<int32_t> types) {
        for (int32_t t : types) GameMain::player->StartProduceBuff(t);
    }
};

TEST_F(UI_Ads_ButtonTest, TheFirstOfferIsSlotZeroAtOnceThenTheDeliveryBuffTwentySecondsOn) {
    Run({1});  // even while it runs
    UI_Ads_Button* offer = Offer();
    ASSERT_NE(offer, nullptr);
    Frames(1);
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_SHOW);
    EXPECT_EQ(offer->adsBuildingType, 0);
    EXPECT_EQ(offer->animator.Get()->GetCurrentStateInfo().name, UI_Ads_Button::animname);
    Frames(70);  // the slide takes a second
    EXPECT_EQ(offer->animator.Get()->GetCurrentStateInfo().name, "stop");
    Frames(10 * 60);
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_HIDE);
    EXPECT_NEAR(offer->btn.Get()->position().x, -50, 0.01);
    Frames(10 * 60);
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_SHOW);
    EXPECT_EQ(offer->adsBuildingType, 3);
}

TEST_F(UI_Ads_ButtonTest, TheNextOfferAlternatesFamiliesAndFallsBackToTheFirstFreeSlot) {
    struct Case {
        int32_t last;
        std::vector<int32_t> running;
        int32_t next;
    };
    const Case cases[] = {
        {4, {1, 2}, 2},                    // after a delivery offer: production from slot 0 on
        {0, {1, 3, 1000, 1001, 1002}, 1},  // no delivery buff free: the first free slot
        {2, {}, 3},
        {-1, {}, 0},
        {0, {1, 2, 3, 1000, 1001, 1002}, -1},  // all six run: hidden
    };
    UI_Ads_Button* offer = Offer();
    for (const Case& c : cases) {
        for (ProduceBuff& b : GameMain::player->produceBuffs) b = ProduceBuff{};
        std::vector<int32_t> types = c.running;
        for (int32_t t : types) GameMain::player->StartProduceBuff(t);
        offer->lastIndex = c.last;
        EXPECT_EQ(offer->NextOffer(), c.next) << c.last;
    }
    // All running: the hidden state looks again in 10 s.
    offer->state = UI_Ads_Button::STATE_HIDE;
    offer->updateState();
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_HIDE);
    EXPECT_FLOAT_EQ(offer->showTime, 10);
}

TEST_F(UI_Ads_ButtonTest, TheOfferTextNamesTheFamilyPercentAndWholeMinutes) {
    GameConfig::adsSpeedup[0] = 30;
    GameConfig::adsSpeedup[1] = 1800;
    EXPECT_EQ(UI_Ads_Button::OfferText(0), "Resources output +30% for 30 min");
    GameConfig::adsSpeedup[1] = 1799;
    EXPECT_EQ(UI_Ads_Button::OfferText(0), "Resources output +30% for 29 min");
    EXPECT_EQ(UI_Ads_Button::OfferText(5), "Shops delivery time halved for 2 min");
}

TEST_F(UI_Ads_ButtonTest, WithoutAnAdvertTheOfferRemindsAndAFamilyButtonToasts) {
    UI_Ads_Button* offer = Offer();
    Frames(1);
    offer->Click_ShowAds();
    EXPECT_TRUE(offer->isshow);  // the period runs on
    UI_AdsSpeedupBtn::ShowFamilyAdvert(1);
    EXPECT_EQ(Toast(), "广告准备中，请稍后再试！");
    EXPECT_FALSE(GameMain::player->IsProduceBuffRun(1));
    // The reward starts a buff that is not running, and leaves a running one.
    UI_AdsSpeedupBtn::StartFamilyBuff(1);
    EXPECT_TRUE(GameMain::player->IsProduceBuffRun(1));
    UI_AdsSpeedupBtn::StartFamilyBuff(-1);
    // Answering the dialog puts the button away at once; the next offer comes 20 s on.
    offer->ShowAdsClickCancel();
    EXPECT_NEAR(offer->btn.Get()->position().x, -50, 0.01);
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_SHOW);
    EXPECT_FLOAT_EQ(offer->showTime, 10);
}

}  // namespace

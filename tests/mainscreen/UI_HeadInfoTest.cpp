// The top bar: the prosperity count, its bar toward the next town-hall level
// with the arrow and the gift marker, the gauges, the daily diamond advert,
// and its life with the city scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ResourcesManager.h"
#include "core/ui/UI_hint_common.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_Folder_Right.h"
#include "mainscreen/UI_HeadInfo.h"
#include "mainscreen/UI_prosperity_award.h"
#include "panels/UI_build_hh_update.h"
#include "panels/UI_build_townhall.h"
#include "support/LogCapture.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

class UI_HeadInfoTest : public testsupport::MainScreenTest {
protected:
    UI_HeadInfo* head() const { return UI_HeadInfo::Instance(); }
    bool Arrow() const { return head()->ProsperityChangeArrow->gameObject()->activeSelf(); }
    float Fill() const { return head()->prosperityProgress->fillAmount; }
    float MarkerX() const { return head()->goPropGift->localPosition().x; }
    // Where the marker rides for a share of the bar.
    float MarkerAt(float fill) const {
        GameObject* bar = head()->prosperityProgress->gameObject();
        return fill * ui::RectTransform::Of(bar)->rect().width + bar->localPosition().x + giftX;
    }
    void SetUp() override {
        MainScreenTest::SetUp();
        giftX = head()->goPropGift->localPosition().x;  // where the marker stood when the bar was made
    }
    // A growing quest of the player's that counts the totals reported under `key`.
    static QuestCondition& Hears(int32_t key) {
        auto quest = std::make_shared<QuestionInstance>();
        quest->questId = 990000 + key;
        quest->questType = 2;
        QuestCondition c;
        c.id = key;
        c.targetAmount = 1000000;
        c.isFinish = 1;
        quest->questConditions.push_back(c);
        GameMain::player->AddQuestion(quest);
        return quest->questConditions[0];
    }
    float giftX = 0;
};

TEST_F(UI_HeadInfoTest, TheBarFillsTowardTheNextTownHallLevelAndTheArrowShowsOnceItIsMet) {
    QuestCondition& heard = Hears(43);
    int32_t largest = 0;
    struct Case {
        int32_t value;
        float fill;
        bool arrow;
    };
    // Town-hall level 2 needs 200.
    for (const Case& c : {Case{162, 0.81f, false}, Case{199, 0.995f, false}, Case{200, 1, true},
                          Case{250, 1, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.value);
        head()->SetPrpsperityValue(c.value);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        EXPECT_EQ(Arrow(), c.arrow);
        EXPECT_FLOAT_EQ(MarkerX(), MarkerAt(c.fill));
        EXPECT_EQ(head()->lastProsperityValue, c.value);
        largest = std::max(largest, c.value);
        EXPECT_EQ(heard.nowAmount, largest);  // the quests keep the largest total heard
    }

    // At the top level the arrow hides and bar and marker stay; the quests still hear the value.
    head()->SetPrpsperityValue(100);
    townHall->id = 10021015;
    head()->SetPrpsperityValue(60000);
    EXPECT_FALSE(Arrow());
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_FLOAT_EQ(MarkerX(), MarkerAt(0.5f));
    EXPECT_TRUE(head()->goPropGift->activeSelf());
    EXPECT_EQ(heard.nowAmount, 60000);
}

TEST_F(UI_HeadInfoTest, ANeedOfNothingIsMetAndADamagedCityKeepsTheBar) {
    EXPECT_FLOAT_EQ(UI_HeadInfo::ProsperityFill(0, 0), 1);
    EXPECT_FLOAT_EQ(UI_HeadInfo::ProsperityFill(5, -3), 1);
    EXPECT_FLOAT_EQ(UI_HeadInfo::ProsperityFill(300, 200), 1);

    head()->SetPrpsperityValue(100);
    LogCapture log;
    for (int32_t damage : {0, 1}) {
        SCOPED_TRACE(damage);
        if (damage == 0)
            townHall->id = 999;  // its level record is gone
        else
            GameDataManager::buildings().clear();  // no town hall at all
        head()->SetPrpsperityValue(250);
        EXPECT_FALSE(Arrow());
        EXPECT_FLOAT_EQ(Fill(), 0.5f);
        EXPECT_TRUE(log.Contains("top bar:"));
        // The upgrade shortcut is inert.
        head()->ClickOpenCenterUpgradeUI();
        EXPECT_FALSE(ui->IsUIOpen("UI_build_hh_update"));
        EXPECT_EQ(Toast(), "");
        EXPECT_TRUE(ui->CanClickBuilding);
    }
}

TEST_F(UI_HeadInfoTest, TheNumberCountsUpFromTheValueShownLast) {
    head()->SetPrpsperityValue(162);
    EXPECT_EQ(head()->OldScore(), 162);
    Frames(12);  // 0.2 s into the 0.4 s count
    int shown = std::stoi(TextOf(head()->prosperityValue.Get()));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 162);
    Frames(14);
    EXPECT_EQ(TextOf(head()->prosperityValue.Get()), "162");
    // The next count starts where this one ended.
    head()->SetPrpsperityValue(200);
    Frames(12);
    shown = std::stoi(TextOf(head()->prosperityValue.Get()));
    EXPECT_GE(shown, 162);
    EXPECT_LT(shown, 200);
    Frames(14);
    EXPECT_EQ(TextOf(head()->prosperityValue.Get()), "200");
}

TEST_F(UI_HeadInfoTest, TheGaugesShowWaterAndSteamAndTheirNeedlesStandAtRandomInTheirSwing) {
    QuestCondition& water = Hears(44);
    QuestCondition& steam = Hears(45);
    Build(100024);  // a water tower: 30 water
    Build(100021);  // a steam pump: 30 steam
    for (int round = 0; round < 5; ++round) {
        head()->SetWaterMeter();
        head()->SetSteamMeter();
        Frames(32);  // past the needles' 0.5 s
        for (GameObject* needle : {head()->waterPointer.Get(), head()->steamPointer.Get()}) {
            float z = needle->localEulerAngles().z;
            EXPECT_LE(z, 0.01f);
            EXPECT_GE(z, -147.01f);
        }
    }
    EXPECT_EQ(TextOf(head()->goWaterPanel->GetChild(0)), "30");
    EXPECT_EQ(TextOf(head()->goSteamPanel->GetChild(0)), "30");
    EXPECT_EQ(water.nowAmount, 30);
    EXPECT_EQ(steam.nowAmount, 30);
    EXPECT_FLOAT_EQ(UI_HeadInfo::NeedleAngle(0.5f), 0);
    EXPECT_FLOAT_EQ(UI_HeadInfo::NeedleAngle(1), -147);
}

TEST_F(UI_HeadInfoTest, TheDailyAdvertPaysDiamondsTwentyTimesADayThenGold) {
    PlayerData& player = *GameMain::player;
    struct Case {
        int32_t countBefore;
        int32_t diamonds, gold, countAfter;
        bool popup;
    };
    for (const Case& c : {Case{0, 210, 50000, 1, true}, Case{19, 210, 50000, 20, true},
                          Case{20, 200, 51000, 20, false}, Case{25, 200, 51000, 25, false}}) {
        SCOPED_TRACE(c.countBefore);
        player.diamond = 200;
        player.goldCoin = 50000;
        player.adsGetDiamonCount = c.countBefore;
        head()->RewardedAds();
        EXPECT_EQ(player.diamond, c.diamonds);
        EXPECT_EQ(player.goldCoin, c.gold);
        EXPECT_EQ(player.adsGetDiamonCount, c.countAfter);
        if (c.popup)
            EXPECT_EQ(TextOf(ui->TxtTicket.Get()), std::to_string(c.diamonds));
        else
            EXPECT_EQ(TextOf(ui->TxtCoin.Get()), std::to_string(c.gold));
        // When the advert closes, a diamond reward says so.
        UI_hint_common* hint = UI_hint_common::Instance();
        hint->gameObject()->SetActive(false);
        head()->RewardAdsClose(UI_HeadInfo::kDiamondAdsType);
        EXPECT_EQ(hint->gameObject()->activeSelf(), c.popup);
        if (c.popup) {
            EXPECT_EQ(TextOf(hint->leveUpText.Get()), "获得钻石10");
        }
    }
}

TEST_F(UI_HeadInfoTest, TheDayFlagBlinksWhileAnAdvertWaitsAndIsBoundOnlyWithAdvertsOn) {
    head()->RewardAdsLoaded(1);
    EXPECT_TRUE(head()->IsBlinking());
    Frames(10);
    float alpha = head()->dayFlag->GetComponent<ui::Image>()->color.a;
    EXPECT_GE(alpha, 0.8f);
    EXPECT_LE(alpha, 1.0f);
    head()->RewardAdsClose(398);  // any advert's close stops it
    EXPECT_FALSE(head()->IsBlinking());
    head()->RewardAdsLoaded(1);
    head()->ClickAdsReward();  // the stand-in always has an advert; a tap stops the blink too
    EXPECT_FALSE(head()->IsBlinking());

    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        GameConfig::ShowAds = on;
        UI_HeadInfo* other = UI_HeadInfo::Build(ui->MainUI.Get());
        Frames(1);
        EXPECT_EQ(other->dayFlag->GetComponent<ui::Button>()->onClick.listenerCount(), on ? 1 : 0);
        GameObject::Destroy(other->gameObject());
        Frames(1);
    }
}

TEST_F(UI_HeadInfoTest, TheGiftMarker) {
    PlayerData& player = *GameMain::player;
    // None reached: a tap tells what the next gift needs.
    head()->SetPrpsperityValue(150);
    EXPECT_EQ(head()->propGiftAnimator->GetCurrentStateInfo().name, UI_HeadInfo::PROPGIFTANIM_NORMAL);
    head()->ClickPropGift();
    ASSERT_TRUE(ui->textRemindAuto->activeSelf());
    EXPECT_EQ(TextOf(ui->textRemindAuto->GetChild(0)), "Unlocks at prosperity 200");
    // Reached (the city's prosperity decides that): a tap opens the gift panel on it.
    player.propGiftState[0] = 1;
    head()->SetPrpsperityValue(210);
    EXPECT_EQ(head()->propGiftAnimator->GetCurrentStateInfo().name, UI_HeadInfo::PROPGIFTANIM_OPEN);
    head()->ClickPropGift();
    ASSERT_TRUE(ui->IsUIOpen("UI_prosperity_award"));
    EXPECT_EQ(UI_prosperity_award::Instance()->CurrentGiftIndex(), 0);
    ui->CloseUI("UI_prosperity_award");
    // All claimed: the marker goes; without a next gift a tap says nothing.
    std::fill(player.propGiftState.begin(), player.propGiftState.end(), 2);
    head()->SetPrpsperityValue(220);
    EXPECT_FALSE(head()->goPropGift->activeSelf());
    ui->textRemindAuto->SetActive(false);
    head()->ClickPropGift();
    EXPECT_FALSE(ui->textRemindAuto->activeSelf());
}

TEST_F(UI_HeadInfoTest, TheHeadShowsTheSavedPictureAndTheShortcutsOpenByName) {
    GameMain::player->playerHeadIcon = "item_702";
    head()->CheckCurrentHead();
    ASSERT_NE(head()->headImg->sprite, nullptr);
    EXPECT_EQ(head()->headImg->sprite, ResourcesManager::LoadIconSprite("item_702"));
    GameMain::player->playerHeadIcon = "no_such_picture";
    head()->CheckCurrentHead();
    EXPECT_EQ(head()->headImg->sprite, ResourcesManager::LoadIconSprite("item_702"));

    // The head opens the head chooser bound to the bar's head; the gauges the town hall's panel.
    head()->BtnHead->onClick.Invoke();
    ASSERT_TRUE(ui->IsUIOpen(UI_build_townhall_head::UINAME));
    UI_build_townhall_head* chooser = UI_build_townhall_head::Instance();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(chooser->ActionOK);
    const engine::SpritePtr picked = ResourcesManager::LoadIconSprite("item_701");
    chooser->ActionOK(picked);
    EXPECT_EQ(head()->headImg->sprite, picked);
    ui->CloseUI(UI_build_townhall_head::UINAME);
    head()->btnWater->onClick.Invoke();
    EXPECT_TRUE(ui->IsUIOpen(UI_build_townhall::UINAME));
    ui->CloseUI(UI_build_townhall::UINAME);
    // The town-hall shortcut opens the upgrade panel on the town hall's record.
    ui->go_Remind->SetActive(false);
    head()->btnGotoCenterUpgrade->onClick.Invoke();
    UI_build_hh_update* upgrade = UI_build_hh_update::Instance();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->gameObject()->activeInHierarchy());
    EXPECT_EQ(TextOf(upgrade->currentLevel.Get()), "Lv1");
    EXPECT_EQ(TextOf(upgrade->nextLevel.Get()), "Lv2");
    EXPECT_EQ(Toast(), "");
    ui->CloseUI(UI_build_hh_update::UINAME);
    townHall->id = 10021015;  // at its limit level
    head()->ClickOpenCenterUpgradeUI();
    EXPECT_EQ(TextOf(ui->textRemindAuto->GetChild(0)), "The Town Hall is already at max level.");
}

TEST_F(UI_HeadInfoTest, TheTownViewIsMadeAndDroppedWithTheCityScene) {
    EXPECT_EQ(head()->gameObject()->Path(), "UIRoot/MainUI/UI_HeadInfo");
    EXPECT_EQ(UI_Folder_Right::Instance()->gameObject()->Path(), "UIRoot/MainUI/UI_Folder_Right");
    // Hidden in battle, with the menu.
    ui->SetBattleNeedHideUI(false);
    EXPECT_FALSE(head()->gameObject()->activeSelf());
    EXPECT_EQ(UI_Folder_Right::Instance()->canvasGroup->alpha, 0);
    ui->SetBattleNeedHideUI(true);
    EXPECT_TRUE(head()->gameObject()->activeSelf());
    // Below the panels: a panel opened now draws over it.
    UI_bag* bag = OpenBag();
    EXPECT_GT(bag->gameObject()->GetSiblingIndex(), ui->MainUI->GetSiblingIndex());

    SceneManager::Register("Elsewhere", [](Scene&) {});
    SceneManager::LoadScene("Elsewhere");
    Frames(2);
    EXPECT_EQ(UI_HeadInfo::Instance(), nullptr);
    EXPECT_EQ(UI_Folder_Right::Instance(), nullptr);
    EXPECT_EQ(UI_MainMenu_Bottom::Instance(), nullptr);
    ASSERT_EQ(UIManager::Instance(), ui);
    EXPECT_EQ(ui->MainUI->Find("UI_HeadInfo"), nullptr);
    EXPECT_EQ(ui->gameObject()->Find("UI_build_submenu_speedup"), nullptr);
    EXPECT_NE(ui->MainUI->Find("GoldCounter/Value"), nullptr);
}

}  // namespace

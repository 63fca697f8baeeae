// The stage panels driven directly: the chapter map's stage list, the stage
// preview, the set-up with its sliders and automatic pick, the hero choice,
// the battle screen's cards, marks and balance, its leaving and retreat, and
// the skill tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "army/combat/CombatTestSupport.h"
#include "core/EventCenter.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameItemTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/heroes/UI_map.h"
#include "panels/heroes/UI_pve_tuitu.h"
#include "panels/heroes/UI_pve_tuitu_hero.h"
#include "panels/heroes/UI_pve_tuitu_hero_select.h"
#include "panels/heroes/UI_pve_tuitu_monster.h"
#include "panels/heroes/UI_tuitu_SkillTipScr.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Slider;
using engine::ui::Text;

// A null object or one without a Text reads as "", so a wrong path shows up as a mismatch against
// the expected words instead of stopping the run with a crash.
std::string TextOf(const GameObject* obj) {
    auto* t = obj ? obj->GetComponent<Text>() : nullptr;
    return t ? t->text() : "";
}
std::string TextOf(const Text* t) { return t ? t->text() : ""; }

class StagePanelsTest : public combattest::CombatTest {
protected:
    static constexpr int32_t kBarracks = 100027;  // level 1: 50 soldier places

    void SetUp() override {
        CombatTest::SetUp();
        // The checks read objects and component values, not pixels, so the frames these tests run
        // need no drawing.
        engine::Engine::SetDrawing(false);
    }
    // Gives "" while the reminder is switched off or has no child, so comparing it with a message
    // also proves that the toast is showing.
    std::string Toast() const {
        GameObject* toast = ui->go_Remind.Get();
        return toast && toast->activeSelf() && toast->childCount() > 0 ? TextOf(toast->GetChild(0)) : "";
    }
    // A soldier kind of the test's own whose power is its hit points.
    static void AddUnit(int32_t id, int32_t hp, int32_t clazz) {
        // The new kind starts as a copy of kind 1, so the fields a test does not care about keep
        // usable values. The other fighting values are zeroed because they would add to the power:
        // ten soldiers with 30 hit points must come to exactly 300.
        GameSoldierUpgradeTemplate t = *SoldierUpgradeTemplateManager::GetGameItemTemplate(1);
        t.id = id;
        t.hp = hp;
        t.attack = t.defense = t.crit = t.critsub = 0;
        t.clazz = clazz;
        SoldierUpgradeTemplateManager::soldierupgrades.TryAdd(id, std::move(t));
    }
    // A stage of the test's own, named as stage 1.
    static const MapcopyLevelTemplate* AddStage(int32_t id, const std::string& monsters, int32_t boss,
                                                const std::string& produces, int32_t chapter = 1) {
        // Init runs once every field is set and before the stage is moved into the table, so
        // whatever it prepares travels with the stage. After the move t must not be read; callers
        // use the pointer TryAdd gives back.
        MapcopyLevelTemplate t;
        t.id = id;
        t.nameEn = Stage(1)->nameEn;
        t.mapcopyNum = 1;
        t.fightStrengthUse = 6;
        t.monstersStr = monsters;
        t.bossid = boss;
        t.producesStr = produces;
        t.ChapterNumber = chapter;
        EXPECT_TRUE(t.Init());
        return MapcopyLevelTemplateManager::mapcopyLevels.TryAdd(id, std::move(t));
    }
    // Opening goes by name and carries no stage, so Init has to follow before anything on the
    // panel is read. A missing panel is reported without ending the test, and the caller then gets
    // null.
    UI_pve_tuitu_monster* OpenPreview(const MapcopyLevelTemplate& stage) {
        ui->OpenUI(UI_pve_tuitu_monster::UINAME);
        UI_pve_tuitu_monster* p = UI_pve_tuitu_monster::Instance();
        EXPECT_NE(p, nullptr);
        if (p) p->Init(stage);
        return p;
    }
    // The set-up is not handed a stage here. The preview is opened with it first and stays
    // underneath, which is the same state the player reaches through ClickEnter.
    UI_pve_tuitu_hero* OpenSetup(const MapcopyLevelTemplate& stage) {
        OpenPreview(stage);
        ui->OpenUI(UI_pve_tuitu_hero::UINAME);
        return UI_pve_tuitu_hero::Instance();
    }
    // The soldier type is also the index of its row in the grid: 0 is the infantry, 1 the archers.
    Slider* SliderOf(UI_pve_tuitu_hero* setup, int32_t type) {
        return engine::ui::FindIn<Slider>(setup->soldierItemsGrid.Get()->GetChild(type), "Slider");
    }
    // A resting hero of that class and power (hp), strength 20.
    std::shared_ptr<HeroData> Hero(int32_t id, int32_t clazz, int32_t power, int32_t strength = 20) {
        // The result is shared with the player's list, so a test can change the strength or state
        // afterwards and the panels see it. The defaults make the hero fit to be chosen: resting,
        // with more strength than the 6 a test stage costs.
        auto h = AddHero(id, clazz, {power, 0, 0, 0, 0});
        h->strength = strength;
        h->state = EnumValue(GameConfig::HeroWorkState::Rest);
        return h;
    }
};

// ------------------------------------------------------------------ the preview

TEST_F(StagePanelsTest, ThePreviewShowsTheStageTheEnemyItsPowerTheCostAndTheRewards) {
    // Stage 1 has no boss, two rewards and no archers, so one preview shows both filled and empty
    // places. An unused reward slot is hidden whole, while the row of a missing troop only loses
    // its figure and has its name and number blanked.
    UI_pve_tuitu_monster* p = OpenPreview(*Stage(1));
    EXPECT_EQ(TextOf(p->TxtTitle.Get()), "1-1 Scrapyard Gate");
    EXPECT_EQ(TextOf(p->TxtBossName.Get()), "None");
    EXPECT_EQ(p->BossAct.Get()->childCount(), 0);
    EXPECT_EQ(TextOf(p->TxtCombatpower.Get()), "504");
    EXPECT_EQ(TextOf(p->TxtHerostrength.Get()), "6 strength per hero");
    ASSERT_TRUE(p->rewards[1].Get()->activeSelf());
    EXPECT_EQ(TextOf(p->rewards[0].Get()->Find("count")), "X500");
    EXPECT_EQ(TextOf(p->rewards[1].Get()->Find("count")), "X1");
    EXPECT_FALSE(p->rewards[2].Get()->activeSelf());
    GameObject* troop = p->soliders[0].Get();
    EXPECT_EQ(TextOf(troop->FindDeep("icon_number")), "8");
    EXPECT_EQ(troop->FindDeep("troops_act")->childCount(), 1) << "the bandits' figure";
    GameObject* none = p->soliders[1].Get();  // no archers
    EXPECT_FALSE(none->FindDeep("troops_act")->activeSelf());
    EXPECT_EQ(TextOf(none->FindDeep("name_text")), "");
    EXPECT_EQ(TextOf(none->FindDeep("icon_number")), "");
}

TEST_F(StagePanelsTest, EnemyPowerIsEachLineTimesItsSoldiersAndTheBossOnce) {
    // The lines come to 10 x 30 + 5 x 12 = 360, and the two lines with no soldiers add nothing.
    // Boss 9003 adds its 500 once, giving 860. The ids 0, -1 and 9099 have no unit behind them, so
    // the power stays at 360 and the name reads "None".
    AddUnit(9001, 30, 0);
    AddUnit(9002, 12, 1);
    AddUnit(9003, 500, 0);
    struct Case {
        int32_t boss;
        int64_t power;
    };
    for (const Case& c : {Case{9003, 860}, Case{0, 360}, Case{-1, 360}, Case{9099, 360}}) {
        SCOPED_TRACE(c.boss);
        // Each case needs a stage id of its own, as the stages stay in the table between turns:
        // 9003 gives 903, 0 gives 900 and 9099 gives 999. The negative boss is handled apart
        // because -1 % 100 is -1 in C++, which would lead to 899.
        const MapcopyLevelTemplate* stage = AddStage(900 + (c.boss < 0 ? 1 : c.boss % 100),
                                                     "9001,10|9002,5|9001,0|9002,0", c.boss, "269,5,100", 2);
        UI_pve_tuitu_monster* p = OpenPreview(*stage);
        EXPECT_EQ(TextOf(p->TxtCombatpower.Get()), std::to_string(c.power));
        EXPECT_EQ(TextOf(p->TxtBossName.Get()) == "None", c.boss != 9003);
        int shown = 0;
        // Adds one for each backdrop that is switched on, so the check catches a leftover backdrop
        // as well as a missing one.
        for (const auto& child : p->Act_BG.Get()->children()) shown += child->activeSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(p->Act_BG.Get()->GetChild(1)->activeSelf()) << "chapter 2's backdrop";
        // The frame lets the closing finish before the next case opens the same panel again.
        ui->CloseUI(UI_pve_tuitu_monster::UINAME);
        Frames(1);
    }
}

TEST_F(StagePanelsTest, EnterWithoutABarracksOnlySaysSo) {
    // One preview is clicked before and after the barracks is built. It must let the player in the
    // second time without being reopened, so the building is looked for at the click.
    UI_pve_tuitu_monster* p = OpenPreview(*Stage(1));
    p->ClickEnter();
    EXPECT_EQ(Toast(), "Build the Barracks first.");
    EXPECT_FALSE(ui->IsUIOpen(UI_pve_tuitu_hero::UINAME));
    Build(kBarracks);
    p->ClickEnter();
    EXPECT_TRUE(ui->IsUIOpen(UI_pve_tuitu_hero::UINAME));
    EXPECT_TRUE(ui->IsUIOpen(UI_pve_tuitu_monster::UINAME)) << "the preview stays underneath";
}

// ------------------------------------------------------------------ the set-up

TEST_F(StagePanelsTest, SlidersKeepTheArmyWithinTheCap) {
    // A cap of 100 against 80 + 50 + 3 = 133 owned soldiers makes the cap the tighter limit. With
    // the ordinary barracks and few soldiers, the owned counts alone would hold the sliders back.
    AddBuildingTemplate(999014, EnumValue(GameConfig::SMALLTYPES::Barrack))->addSoldier = 100;
    Build(999014);
    Soldiers({80, 50, 0, 3});
    UI_pve_tuitu_hero* setup = OpenSetup(*Stage(1));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Max_Cost_Solider_Count, 100);
    EXPECT_EQ(setup->SoliderCostDic.size(), 4u) << "every type has its entry";
    EXPECT_FLOAT_EQ(SliderOf(setup, 2)->maxValue, 0) << "none owned";
    SliderOf(setup, 0)->SetValue(70);
    EXPECT_EQ(setup->SoliderCostDic[0], 70);
    // With 70 infantry chosen the cap leaves 100 - 70 = 30, so asking for 45 archers ends at 30.
    // The stored count and the slider itself must both be corrected, or the row would show a
    // number that is not sent.
    SliderOf(setup, 1)->SetValue(45);
    EXPECT_EQ(setup->SoliderCostDic[1], 30);
    EXPECT_FLOAT_EQ(SliderOf(setup, 1)->value(), 30) << "pushed back to what the cap leaves";
    EXPECT_EQ(setup->TotalChosen(), 100);
    EXPECT_EQ(TextOf(setup->allSoliderCountText.Get()), "Soldiers: 100/100");
    GameObject* row = setup->soldierItemsGrid.Get()->GetChild(1);
    // The second number is what the player owns, 50, and not the 30 that the cap still allowed.
    EXPECT_EQ(TextOf(row->Find("count_text")), "Deploy30 / 50");
}

TEST_F(StagePanelsTest, TheInfantrySliderAtTheOwnedCountTellsTheTutorialEachTime) {
    Build(kBarracks);
    Soldiers({10, 0, 0, 0});
    // Counts only the message with the values 0 and 1, so other messages on the same event do not
    // disturb the totals.
    struct Listener {
        int told = 0;
        void On(const EventCenter::IntArray& a) {
            if (a == EventCenter::IntArray{0, 1}) ++told;
        }
    } listener;
    int& told = listener.told;
    EventCenter::AddListener(EventCenter::EventType::ChooseSoldierForGuide, &listener, &Listener::On);
    UI_pve_tuitu_hero* setup = OpenSetup(*Stage(1));
    // Nine of ten must stay silent and ten must tell once. Moving down to 4 and back to 10 tells
    // again, so the message belongs to each arrival at the owned count and not just to the first.
    SliderOf(setup, 0)->SetValue(9);
    EXPECT_EQ(told, 0);
    SliderOf(setup, 0)->SetValue(10);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(TextOf(setup->soldierItemsGrid.Get()->GetChild(0)->Find("count_text")), "Deploy10 / 10");
    EXPECT_EQ(TextOf(setup->allSoliderCountText.Get()), "Soldiers: 10/50");
    SliderOf(setup, 0)->SetValue(4);
    SliderOf(setup, 0)->SetValue(10);
    EXPECT_EQ(told, 2);
    // The listener is a local of this test. It has to be taken off before the test ends, or the
    // event centre would keep the address of an object that is gone.
    EventCenter::RemoveListener(EventCenter::EventType::ChooseSoldierForGuide, &listener, &Listener::On);
}

TEST_F(StagePanelsTest, TheAutomaticPickTakesTheStrongestFiveOfAKindAndTenInAll) {
    Build(kBarracks);
    Soldiers({10, 0, 0, 0});
    // Heroes 10 to 16 have powers 100 to 160 and alternate between classes 0 and 1, which count as
    // one kind. The best five are therefore 16 down to 12, and 11 and 10 stay at home although ten
    // places are not yet filled.
    for (int32_t i = 0; i < 7; ++i) Hero(10 + i, i % 2, 100 + i * 10);     // warriors of classes 0 and 1
    // Archers 30 to 34 have powers 50 to 54. Hero 42, added later with 51, makes six of the kind,
    // so the weakest, 30, falls out.
    for (int32_t i = 0; i < 5; ++i) Hero(30 + i, 2, 50 + i);               // archers
    // Both 40 and 41 are stronger than all the others, so a pick that overlooked strength or state
    // would put them at the front. Strength 5 is one short of the stage's 6.
    Hero(40, 0, 999, 5);                                                   // too tired
    Hero(41, 0, 998)->state = EnumValue(GameConfig::HeroWorkState::Work);  // at work
    Hero(42, 2, 51);  // ties with archer 31: kept behind it
    UI_pve_tuitu_hero* setup = OpenSetup(*Stage(1));
    setup->ClickAutoGethero();
    ASSERT_EQ(setup->selectHeroList.size(), 10u);
    std::vector<int32_t> ids;
    for (const auto& h : setup->selectHeroList) ids.push_back(h->instanceId);
    // Five warriors come first because even the weakest chosen, at 120, beats the best archer at
    // 54. Archers 31 and 42 both have 51 and keep the order in which they were added.
    EXPECT_EQ(ids, (std::vector<int32_t>{16, 15, 14, 13, 12, 34, 33, 32, 31, 42}));
    // Hero 40 was added after twelve others and is not picked, yet it now stands first. Code that
    // holds an index into the player's heroes across the automatic pick would find another hero
    // there.
    EXPECT_EQ(Player().herosData[0]->instanceId, 40) << "the player's list is sorted by power itself";
    EXPECT_EQ(TextOf(setup->heroItemsCount_text.Get()), "Heroes: 10/10");
}

TEST_F(StagePanelsTest, AHeroWithExactlyTheCostMayGoAndIsLeftWithNone) {
    Build(kBarracks);
    Soldiers({10, 0, 0, 0});
    auto ada = AddAda();
    // The stage costs 6 per hero, so this is the lowest strength that passes: 6 - 6 = 0. A test
    // for strictly more than the cost would leave the team empty.
    ada->strength = 6;
    UI_pve_tuitu_hero* setup = OpenSetup(*Stage(1));
    setup->ClickAutoGethero();
    ASSERT_EQ(setup->selectHeroList.size(), 1u);
    SliderOf(setup, 0)->SetValue(10);
    setup->ClickStartCombat();
    EXPECT_EQ(ada->strength, 0);
    EXPECT_TRUE(ui->IsUIOpen(UI_pve_tuitu::UINAME));
    // The battle screen is open straight after the click, but the set-up and the preview are only
    // expected to be gone after a frame.
    Frames(1);
    EXPECT_FALSE(ui->IsUIOpen(UI_pve_tuitu_hero::UINAME));
    EXPECT_FALSE(ui->IsUIOpen(UI_pve_tuitu_monster::UINAME));
    EXPECT_TRUE(SaveExists());
}

TEST_F(StagePanelsTest, AStartWithoutATeamOrWithASixthOfOneKindIsRefused) {
    Build(kBarracks);
    Soldiers({10, 0, 0, 0});
    for (int32_t i = 0; i < 6; ++i) Hero(10 + i, 0, 100 + i);
    UI_pve_tuitu_hero* setup = OpenSetup(*Stage(1));
    // Neither heroes nor soldiers are chosen yet, so this start stops at the first demand.
    setup->ClickStartCombat();
    EXPECT_EQ(Toast(), "Send out heroes and soldiers first.");
    // The list is filled directly and accepts all six, which the automatic pick would have cut to
    // five. The limit therefore has to be checked again at the start, and before any strength is
    // paid: the hero still has 20.
    setup->AddSelectHeroListDate(Player().herosData);  // six swordsmen, by hand
    SliderOf(setup, 0)->SetValue(10);
    setup->ClickStartCombat();
    EXPECT_EQ(Toast(), "At most five heroes can lead one kind of soldier in a battle.");
    EXPECT_FALSE(ui->IsUIOpen(UI_pve_tuitu::UINAME));
    EXPECT_EQ(Player().herosData[0]->strength, 20) << "nothing was paid";
}

// ------------------------------------------------------------------ the hero choice

TEST_F(StagePanelsTest, TheChoiceListsRestingHeroesWithTheStrengthAndKeepsTicksAcrossTabs) {
    Build(kBarracks);
    // By power the heroes stand 1 (300), 3 (250), 5 (240), 4 (220). Hero 2 lacks one point of
    // strength and hero 6 is not resting, so neither may appear in any tab.
    Hero(1, 0, 300, 6);
    Hero(2, 0, 200, 5);
    Hero(3, 1, 250);
    Hero(4, 4, 220);
    Hero(5, 3, 240);
    Hero(6, 2, 100)->state = EnumValue(GameConfig::HeroWorkState::Onhook);
    ui->OpenUI(UI_pve_tuitu_hero_select::UINAME);
    UI_pve_tuitu_hero_select* d = UI_pve_tuitu_hero_select::Instance();
    d->OnOpenWindow({}, GameConfig::SelectHeroUIType::GuaJi);
    EXPECT_EQ(d->strengtCost, 6);
    // Reads the list anew at each call, so the same helper shows what the tab chosen last
    // contains.
    auto ids = [d] {
        std::vector<int32_t> out;
        for (const auto& h : d->TabList()) out.push_back(h->instanceId);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 3, 5, 4}))
        << "strength 6 is enough, 5 is not; idle heroes never";
    d->OnValueChangeTab(1);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 3})) << "warriors: classes 0 and 1";
    // The tick is made in the warriors' tab and looked for after a visit to the gunners, where
    // hero 1 is not listed. The choice must therefore be kept apart from the list of the current
    // tab.
    d->OnValueChangeHeroSelected(true, Player().GetHero(1), nullptr);
    d->OnValueChangeTab(2);
    EXPECT_EQ(ids(), (std::vector<int32_t>{5, 4})) << "gunners: classes 3 and 4, by power";
    d->OnValueChangeTab(0);
    EXPECT_TRUE(d->IsTicked(1));
    EXPECT_EQ(TextOf(d->TxtHeroCount.Get()), "1/10");
}

TEST_F(StagePanelsTest, TheChoiceHoldsTenASixthOfOneKindForAStageAndCancelKeepsTheTeam) {
    Build(kBarracks);
    Soldiers({10, 0, 0, 0});
    for (int32_t i = 0; i < 6; ++i) Hero(10 + i, 1, 100 + i);
    for (int32_t i = 0; i < 6; ++i) Hero(20 + i, 2, 50 + i);
    UI_pve_tuitu_hero* setup = OpenSetup(*Stage(1));
    // The team already holds archer 20, and opening the choice must show that hero ticked. It
    // takes up one of the ten places and one of the archers' five.
    setup->AddSelectHeroListDate({Player().GetHero(20)});
    setup->ClickAddHero();
    UI_pve_tuitu_hero_select* d = UI_pve_tuitu_hero_select::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsTicked(20));
    // Heroes 10 to 14 fill the five places of their kind, and 15 is refused as the sixth. With
    // archer 20 the choice now holds six.
    for (int32_t i = 0; i < 6; ++i) d->OnValueChangeHeroSelected(true, Player().GetHero(10 + i), nullptr);
    EXPECT_EQ(Toast(), "At most five heroes can lead one kind of soldier in a battle.");
    EXPECT_FALSE(d->IsTicked(15));
    for (int32_t i = 1; i < 5; ++i) d->OnValueChangeHeroSelected(true, Player().GetHero(20 + i), nullptr);
    EXPECT_EQ(d->selectHeroDic.size(), 10u);
    // The four archers before this brought the choice to 1 + 5 + 4 = 10. Hero 25 would be both the
    // eleventh hero and the sixth archer, and the message shows that the size of the team is
    // judged first.
    d->OnValueChangeHeroSelected(true, Player().GetHero(25), nullptr);
    EXPECT_EQ(Toast(), "Your team is full.");
    EXPECT_EQ(d->selectHeroDic.size(), 10u);
    d->ClickCancel();
    Frames(1);
    EXPECT_EQ(setup->selectHeroList.size(), 1u) << "cancel keeps the team";
    setup->ClickAddHero();
    // The choice was closed and opened again, so its pointer is fetched anew; the one from before
    // belongs to the closed panel. The nine ticks below join hero 20, since cancelling left the
    // team as it was.
    d = UI_pve_tuitu_hero_select::Instance();
    for (int32_t i = 0; i < 5; ++i) d->OnValueChangeHeroSelected(true, Player().GetHero(10 + i), nullptr);
    for (int32_t i = 1; i < 5; ++i) d->OnValueChangeHeroSelected(true, Player().GetHero(20 + i), nullptr);
    d->ClickOK();
    Frames(1);
    EXPECT_EQ(setup->selectHeroList.size(), 10u);
    // Hero 14 has power 104, the highest of those taken. It was ticked fifth, after hero 20 was
    // already in, so the order comes from sorting and not from the ticks.
    EXPECT_EQ(setup->selectHeroList.front()->instanceId, 14) << "strongest first";
}

// ------------------------------------------------------------------ the battle screen

TEST_F(StagePanelsTest, TheScreenShowsCardsMarksTheBalanceAndAnEmptyBossCard) {
    Soldiers({10, 0, 0, 0});
    AddAda();
    auto tired = Hero(2, 0, 300);
    // Two heroes go out with ten soldiers of type 0, so the third card and the archers' row have
    // nothing to show.
    UI_pve_tuitu* screen = OpenScreen(1, {1, 2}, {{0, 10}});
    ASSERT_NE(screen, nullptr);
    // The second hero is brought down by hand; UpdateWindow then has to carry the change to the
    // card as a grey picture and an empty bar, leaving the first card untouched.
    screen->heroInfoList[1]->Hp = 0;
    screen->UpdateWindow();
    GameObject* cards = screen->heroGrid.Get();
    EXPECT_TRUE(cards->GetChild(0)->activeSelf());
    EXPECT_TRUE(cards->GetChild(1)->activeSelf());
    EXPECT_FALSE(cards->GetChild(2)->activeSelf());
    EXPECT_TRUE(engine::ui::FindIn<Image>(cards->GetChild(1), "hero_panel_1/hero_act")->grey);
    EXPECT_FLOAT_EQ(engine::ui::FindIn<Image>(cards->GetChild(1), "hp_panel/Image_fill")->fillAmount, 0);
    EXPECT_FALSE(engine::ui::FindIn<Image>(cards->GetChild(0), "hero_panel_1/hero_act")->grey);
    // No boss: its picture, no number, a full bar under a grey mask.
    EXPECT_EQ(screen->BossIconImage.Get()->sprite->name, "UI/ui_fight/ui_fight_image_noboss");
    EXPECT_FALSE(screen->BossHpNum.Get()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->BossHpImage.Get()->fillAmount, 1);
    EXPECT_TRUE(screen->BossHpImageMask.Get()->grey);
    // Rows: the own archers have no soldiers, the enemy's neither.
    GameObject* archers = screen->ArmyGrid.Get()->GetChild(1);
    EXPECT_FALSE(archers->Find("my_panel/info")->activeSelf());
    EXPECT_FALSE(archers->Find("enemy_panel/info")->activeSelf());
    EXPECT_TRUE(screen->ArmyGrid.Get()->GetChild(0)->Find("my_panel/info")->activeSelf());
    // The first argument picks the row, the other two the own and the enemy's mark.
    screen->SetFightMarkUIState(0, true, false);
    EXPECT_TRUE(screen->ArmyGrid.Get()->GetChild(0)->Find("my_panel/fight")->activeSelf());
    EXPECT_FALSE(screen->ArmyGrid.Get()->GetChild(0)->Find("enemy_panel/fight")->activeSelf());
    // A row of -1 matches none, so marks set earlier go out everywhere even though both flags are
    // true.
    screen->SetFightMarkUIState(-1, true, true);
    for (int32_t i = 0; i < 4; ++i)
        for (const char* mark : {"my_panel/fight", "enemy_panel/fight"})
            EXPECT_FALSE(screen->ArmyGrid.Get()->GetChild(i)->Find(mark)->activeSelf());
    struct Case {
        float own, enemy, value;
    };
    // The balance is the own share of both powers: 300 / (300 + 100) = 0.75. With 0 and 0 there is
    // nothing to divide by, so the slider stands in the middle at 0.5, while 0 against 50 gives 0.
    for (const Case& c : {Case{300, 100, 0.75f}, Case{0, 0, 0.5f}, Case{0, 50, 0}}) {
        screen->UpdateAttackPowerUI(c.own, c.enemy);
        EXPECT_FLOAT_EQ(screen->attackPowerSlider.Get()->value(), c.value);
    }
    (void)tired;
}

TEST_F(StagePanelsTest, AfterADefeatOnlyTheWaysToBuildingsTheCityHasShow) {
    Soldiers({10, 0, 0, 0});
    AddAda();
    UI_pve_tuitu* screen = OpenScreen(1, {1}, {{0, 10}});
    screen->SetButtonSate(true);
    EXPECT_TRUE(screen->panel_Buttons.Get()->activeSelf());
    EXPECT_FALSE(screen->Go_BingYingTrans.Get()->gameObject()->activeSelf()) << "no barracks";
    Build(kBarracks);
    // Asked again after the barracks is built, so the ways are chosen by the city as it now
    // stands. The other two buildings are still missing and their buttons stay hidden.
    screen->SetButtonSate(true);
    EXPECT_TRUE(screen->Go_BingYingTrans.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(screen->Go_TieJiangTrans.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(screen->Go_JiuGuanTrans.Get()->gameObject()->activeSelf());
    screen->SetButtonSate(false);
    EXPECT_FALSE(screen->panel_Buttons.Get()->activeSelf());
}

TEST_F(StagePanelsTest, ARewardWithoutAnItemLeavesItsSlotHidden) {
    Soldiers({10, 0, 0, 0});
    AddAda();
    UI_pve_tuitu* screen = OpenScreen(1, {1}, {{0, 10}});
    GameObject* slot = screen->ResultUI.Get()->Find("panel_win/award_panel")->GetChild(0);
    testsupport::LogCapture log;
    // The slot is switched on first, so finding it hidden afterwards proves that SetItemInfo did
    // it. The id 77777 has no item, which must leave a line in the log and no half-filled slot.
    slot->SetActive(true);
    screen->Director()->SetItemInfo(slot, MapCopyOwn{77777, 3});
    EXPECT_FALSE(slot->activeSelf());
    EXPECT_TRUE(log.Contains("gameitem.id  ==77777"));
    slot->SetActive(true);
    screen->Director()->SetItemInfo(slot, MapCopyOwn{269, 500});
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(TextOf(slot->GetChild(2)->GetChild(1)), "X500");
}

TEST_F(StagePanelsTest, LeavingAfterTheLastStageSaysEveryStageIsCleared) {
    struct Case {
        int32_t lastLock;
        bool hint;
    };
    // Only the state of the last stage differs between the cases: 1 leaves quietly, 2 brings the
    // hint.
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.lastLock);
        Soldiers({10, 0, 0, 0});
        // The heroes of the turn before are cleared, or AddAda would put the same hero into the
        // list a second time.
        Player().herosData.clear();
        AddAda();
        Player().mapcopylevels.back()->lockState = c.lastLock;
        ui->OpenUI(UI_map::UINAME);
        UI_pve_tuitu* screen = OpenScreen(1, {1}, {{0, 10}});
        ASSERT_TRUE(RunUntilStep("start"));
        screen->EndQuit();
        UI_hint_common* hint = c.hint ? UI_hint_common::Instance() : nullptr;
        EXPECT_EQ(ui->IsUIOpen(UI_hint_common::UINAME), c.hint);
        if (hint) {
            EXPECT_NE(hint->gameObject(), nullptr);
        }
        Frames(2);
        EXPECT_FALSE(ui->IsUIOpen(UI_pve_tuitu::UINAME));
        EXPECT_EQ(CombatSceneManager::Instance(), nullptr) << "the battle view goes with the screen";
        // The hint and the map are closed so the next case, which asks whether the hint is open,
        // starts without windows from this one.
        ui->CloseUI(UI_hint_common::UINAME);
        ui->CloseUI(UI_map::UINAME);
        Frames(1);
    }
}

TEST_F(StagePanelsTest, ARetreatSavesTheLossesSoFar) {
    Soldiers({10, 0, 0, 0});
    AddAda();
    UI_pve_tuitu* screen = OpenScreen(2, {1}, {{0, 10}});
    ASSERT_TRUE(RunUntilStep("end"));  // the archer fight: the bandits' archers shoot
    // Read from the player's record while the battle is still open. The save written by the
    // retreat must hold this same number, so the losses count at once and not only when a battle
    // is finished.
    const int32_t left = Player().soldierUpgradeInstances[0].soldierCount;
    RemoveSave();
    GameDataManager::FlushSave();
    screen->StopQuit();  // no confirm dialog in this city: the retreat goes at once
    EXPECT_TRUE(SaveExists());
    EXPECT_NE(SaveText().find("\"soldierCount\":" + std::to_string(left)), std::string::npos);
    Frames(1);
    EXPECT_FALSE(ui->IsUIOpen(UI_pve_tuitu::UINAME));
}

// ------------------------------------------------------------------ skill tips and the stage list

TEST_F(StagePanelsTest, ASkillTipLivesAboutOneAndAHalfSecondsAndFullSlotsDropTips) {
    Soldiers({10, 0, 0, 0});
    AddAda();
    OpenScreen(1, {1}, {{0, 10}});
    UI_tuitu_SkillTipScr* tips = UI_tuitu_SkillTipScr::Instance();
    ASSERT_NE(tips, nullptr);
    GameObject* boss = tips->BossTipParent.Get()->GetChild(0);
    tips->SetSkillTipShow("Rust Storm", true);
    EXPECT_TRUE(boss->activeSelf());
    EXPECT_EQ(TextOf(boss->GetComponent<SkillTipScr>()->text.Get()), "Rust Storm");
    // The boss has a single place in use, and a tip that arrives meanwhile neither replaces the
    // text nor waits for its turn.
    tips->SetSkillTipShow("Second", true);
    EXPECT_EQ(TextOf(boss->GetComponent<SkillTipScr>()->text.Get()), "Rust Storm")
        << "a second boss tip is dropped";
    for (const char* name : {"a", "b", "c", "d"}) tips->SetSkillTipShow(name, false);
    int shown = 0;
    for (const auto& slot : tips->HeroTipParent.Get()->children()) shown += slot->activeSelf();
    EXPECT_EQ(shown, 3) << "a fourth hero tip finds no slot";
    int frames = 0;
    // The counter goes up each time the condition is tried, and dividing by 60 turns it into
    // seconds. The four stretches add up to 1.63 s; the check below accepts 93 to 105 counts,
    // which leaves room for the extra frames.
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return !boss->activeSelf();
        },
        600));
    // Growing 0.13 s, settling 0.05 s, standing 1 s and fading 0.45 s, a frame more at each turn.
    EXPECT_NEAR(frames / 60.0, 1.65, 0.1);
}

TEST_F(StagePanelsTest, AnUnlockedStageOfTheChapterMapOpensItsPreview) {
    // The list counts from 0 and the stage ids from 1, so index 1 is the stage clicked below as 2.
    // It is unlocked before the map opens, so the map finds it open from the start.
    Player().mapcopylevels[1]->lockState = 1;
    ui->OpenUI(UI_map::UINAME);
    Frames(1);
    UI_map* map = UI_map::Instance();
    ASSERT_NE(map, nullptr);
    map->OpenLevels(1);
    map->ClickLevelInstance(2);
    ASSERT_NE(UI_pve_tuitu_monster::Instance(), nullptr);
    EXPECT_EQ(UI_pve_tuitu_monster::Instance()->template_->id, 2);
}

}  // namespace

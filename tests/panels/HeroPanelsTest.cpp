// The hero panels: the list with its class tabs, order, rows and badges; the
// detail with its header, locked tabs, strength refill, quick-equip, rest and
// dismissal; the equipment picker with its order, filter and comparison; and
// level-up and break-through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/HeroData.h"
#include "army/HeroStrengthRefill.h"
#include "core/LocalDataManager.h"
#include "core/MathTools.h"
#include "data/GameItemTemplate.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Builder.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_Guide.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/heroes/UI_hero_equip_select.h"
#include "panels/heroes/UI_hero_individual.h"
#include "panels/heroes/UI_hero_mainmenu.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

using namespace engine;
using engine::ui::FindIn;
using engine::ui::Text;
using testsupport::LogCapture;

namespace {

// Drives the hero list, the hero detail and the equipment picker through their own buttons and
// handlers, and checks both the labels and the player data behind them. Tests hire heroes straight
// into the player's list, fill bag slots by number and add template records of their own, then
// open the panels on top. The detail is reached through the list and the picker through the
// detail, so OpenDetail opens the list when none is open. Player, bag, templates and GameConfig
// values are shared with the panels: a change made behind an open panel shows once that panel is
// bound or refreshed again. Quest probes are set up just before the action they count.
class HeroPanelsTest : public testsupport::MainScreenTest {
protected:
    // A hero of kind 1000 (a quality-3 human swordsman, power 759) with that instance id, hired.
    std::shared_ptr<HeroData> Hire(int32_t id, int32_t clazz = 0) {
        // Each call makes a HeroData of its own, so a test can change hp, level or class without
        // touching another hired hero. With no house assigned, the panels call such a hero
        // homeless.
        auto hero =
            std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
        hero->instanceId = id;
        hero->name = "Ada Brasswheel";
        hero->clazz = clazz;
        GameMain::player->herosData.push_back(hero);
        return hero;
    }
    // A resting hero in a new hero lodge.
    std::shared_ptr<HeroData> HireResting(int32_t id, int32_t clazz = 0) {
        auto hero = Hire(id, clazz);
        // The column depends on the id, so lodges do not overlap: hero 1 gets x = 13, hero 2 would
        // get x = 16.
        auto house = Build(100227, 10 + 3 * id, 10);
        house->SetHerohouseFinded(*hero);
        return hero;
    }
    // Puts one item in the slot and returns the very object the bag holds, so a test can compare
    // by identity or put that same piece on a hero.
    std::shared_ptr<GameItem> Piece(size_t slot, int32_t templateId) {
        Put(slot, templateId, 1);
        return PlayerBag().grids.at(slot).item;
    }
    // A piece of the test's own: one equipment record with an attack bonus and a power.
    static int32_t EquipOf(int32_t id, int32_t equipType, int32_t clazz, int32_t quality, int32_t attack,
                           int32_t power = 5) {
        // Starts from a copy of record 2001, so the fields not set here keep valid values. In
        // Properties, index 0 is the hp bonus and index 1 the attack bonus, the same order as the
        // picker's attribute lines.
        GameEquipTemplate t = *GameEquipTemplateManager::GetGameEquipTemplate(2001);
        t.id = id;
        t.equipType = equipType;
        t.clazz = clazz;
        t.quality = quality;
        t.Properties = {0, attack, 0, 0, 0};
        t.skillId = -1;
        t.equipPower = power;
        GameEquipTemplateManager::equiptemplates.TryAdd(id, std::move(t));
        return id;
    }
    // An experience item of the test's own.
    static int32_t ExpItemOf(int32_t id, int32_t exp) {
        // Copies item 401 and changes only its id and experience. Two tests ask for id 491, both
        // with 100, so it makes no difference whether the earlier record is still there.
        GameItemTemplate t = *ItemTemplateManager::GetGameItemTemplate(401);
        t.id = id;
        t.useValues = {exp};
        ItemTemplateManager::gameItems.TryAdd(id, std::move(t));
        return id;
    }
    UI_hero_mainmenu* OpenList() {
        ui->OpenUI(UI_hero_mainmenu::UINAME);
        Frames(1);
        return UI_hero_mainmenu::Instance();
    }
    UI_hero_individual* OpenDetail(const std::shared_ptr<HeroData>& hero) {
        // An open list is reused; otherwise one is opened. The detail is then bound through the
        // list's own handler, as a tap on a row would do.
        UI_hero_mainmenu* list = UI_hero_mainmenu::Instance() ? UI_hero_mainmenu::Instance() : OpenList();
        list->ClickOpenHeroInfo(hero);
        Frames(1);
        return UI_hero_individual::Instance();
    }
    static std::string Shown(const GameObject* root, const std::string& path) {
        Text* t = FindIn<Text>(root, path);
        return t ? t->visibleText() : "<none>";
    }
    static std::string Shown(const Handle<Text>& t) { return t ? t->visibleText() : "<none>"; }
    static int ActiveRows(const UI_hero_mainmenu* list) {
        int n = 0;
        // Only active rows count, because the list keeps surplus rows hidden instead of removing
        // them.
        for (auto& row : list->GoList->children()) n += row->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HeroPanelsTest, TheListShowsATabsHeroesByPowerWithTheirNumber) {
    // Seven heroes, two of them knights; power grows with the id.
    const int32_t classes[] = {0, 5, 2, 3, 5, 1, 4};
    // Ten more hp per id makes every power different, so the order is fully determined: hero 7 is
    // the strongest and hero 1 the weakest.
    for (int32_t id = 1; id <= 7; ++id) Hire(id, classes[id - 1])->hp += id * 10;
    UI_hero_mainmenu* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ActiveRows(list), 7);
    EXPECT_EQ(Shown(list->TxtHeroCount), "Heroes: 7");
    EXPECT_EQ(Shown(list->GoList.Get(), "0/TxtLevel"), "1");
    EXPECT_TRUE(list->GoList->GetChild(0)->GetComponent<engine::ui::Button>() != nullptr);

    struct Tab {
        int tab;
        std::vector<int32_t> ids;  // highest power first
    };
    // Tab 4 holds class 5 (heroes 2 and 5), tab 1 classes 0 and 1 (heroes 1 and 6), tab 2 classes
    // 3 and 4 (heroes 4 and 7), tab 3 class 2 (hero 3), and tab 0 everyone.
    for (const Tab& t :
         {Tab{4, {5, 2}}, Tab{1, {6, 1}}, Tab{2, {7, 4}}, Tab{3, {3}}, Tab{0, {7, 6, 5, 4, 3, 2, 1}}}) {
        SCOPED_TRACE(t.tab);
        list->Toggles[static_cast<size_t>(t.tab)]->SetIsOn(true);
        EXPECT_EQ(list->CurrentTabIndex, t.tab);
        EXPECT_EQ(ActiveRows(list), static_cast<int>(t.ids.size()));
        EXPECT_EQ(Shown(list->TxtHeroCount), "Heroes: " + std::to_string(t.ids.size()));
        std::vector<int32_t> order;
        // SortHerolList gets all the heroes and both filters and sorts them by the tab in force,
        // so the toggle has to be switched before this call.
        for (const auto& h : list->SortHerolList(GameMain::player->herosData)) order.push_back(h->instanceId);
        EXPECT_EQ(order, t.ids);
        // Rows from the last larger tab stay, hidden, and come back.
        EXPECT_EQ(list->GoList->childCount(), 7);
    }
    // An index past the last tab shows no one, even for a valid class.
    EXPECT_FALSE(UI_hero_mainmenu::TabShows(5, 0));
}

TEST_F(HeroPanelsTest, ARowShowsTheHeroAndItsBadgeUntilTheListCloses) {
    auto hero = Hire(1);
    auto other = Hire(2);
    // With hp 1 the second hero is surely weaker, which fixes the rows: hero 1 is row 0 and this
    // one row 1.
    other->hp = 1;
    other->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 40, 2003);
    // The badge comes from this stored list of new ids and not from the hiring itself: hero 2 was
    // hired as well, but is not listed and gets no badge.
    LocalDataManager::AddHeroInsId(1);
    UI_hero_mainmenu* list = OpenList();
    const GameObject* row = list->GoList->GetChild(0);
    EXPECT_EQ(Shown(row, "TxtName"), "Ada Brasswheel");
    EXPECT_EQ(Shown(row, "TxtState"), "Homeless");
    EXPECT_EQ(Shown(row, "TxtStrength"), "140/140");
    EXPECT_EQ(Shown(row, "TxtPower"), "Power:759");
    EXPECT_EQ(Shown(row, "TxtLevel"), "1");
    EXPECT_EQ(Shown(row, "TxtClazz"), "Swordsman");
    EXPECT_EQ(Shown(row, "TxtSpecial"), "Foreman (Adept)");
    EXPECT_TRUE(row->Find("New")->activeSelf());
    EXPECT_TRUE(row->Find("Quality/q3")->activeSelf());
    EXPECT_TRUE(row->Find("Stars/Star0")->activeSelf());
    EXPECT_FALSE(row->Find("Stars/Star1")->activeSelf());
    const GameObject* second = list->GoList->GetChild(1);
    EXPECT_FALSE(second->Find("New")->activeSelf());
    EXPECT_TRUE(second->Find("Equips/2/q3")->activeSelf());  // the worn sword's quality
    EXPECT_FALSE(second->Find("Equips/1/q1")->activeSelf());

    // Closing is what empties the list of new ids. The old row pointers belong to the closed
    // panel, so the list is opened and read again.
    list->ClickCloseUI();
    Frames(1);
    EXPECT_EQ(UI_hero_mainmenu::Instance(), nullptr);
    EXPECT_TRUE(LocalDataManager::AddHeroInsIds().empty());
    list = OpenList();
    EXPECT_FALSE(list->GoList->GetChild(0)->Find("New")->activeSelf());
}

TEST_F(HeroPanelsTest, TheDetailOfAHomelessHeroLocksAllButTheInformationTab) {
    auto hero = Hire(1);
    UI_hero_individual* detail = OpenDetail(hero);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->curTglIdx, 0);
    EXPECT_EQ(Shown(detail->TxtExp), "0/900");
    // Attributes and power read as base plus equipment bonus; with nothing worn the second part is
    // 0.
    EXPECT_EQ(Shown(detail->TxtAttackPower), "759+0");
    EXPECT_EQ(Shown(detail->TxtState), "Homeless");
    const char* attributes[] = {"609+0", "49+0", "32+0", "14+0", "12+0"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Shown(detail->TxtAttribs[i]), attributes[i]);
    // While the hero is homeless this cover is active and takes the press meant for the locked
    // tabs, answering with the hint instead of switching.
    EXPECT_TRUE(detail->toggle_mak->gameObject()->activeSelf());
    EXPECT_TRUE(detail->Tabs[1]->gameObject()->GetChild(0)->GetComponent<engine::ui::Image>()->grey);
    EXPECT_TRUE(detail->Tabs[2]->gameObject()->GetChild(2)->GetComponent<Text>()->grey);
    EXPECT_FALSE(detail->Tabs[0]->gameObject()->GetChild(2)->GetComponent<Text>()->grey);
    detail->toggle_mak->Press();
    EXPECT_EQ(Toast(), "House this hero in a Hero House first.");
    // The figure under its holder, playing its ninth animation.
    ASSERT_EQ(detail->HeroPos->childCount(), 1);
    auto* figure = detail->HeroPos->GetChild(0)->GetComponent<engine::Skeleton>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->currentAnimation(), hero->animationsName()[8]);
    EXPECT_FALSE(detail->BtnRest->gameObject()->activeSelf());
    // Skills: the buff and the debuff; no weapon skill.
    EXPECT_TRUE(detail->SkillIcons[0]->Find("skill_icon")->activeSelf());
    EXPECT_FALSE(detail->SkillIcons[2]->Find("skill_icon")->activeSelf());
    // Only the presence of a percentage in the description is checked, so the skill's numbers can
    // change without breaking the test.
    EXPECT_NE(
        Shown(detail->SkillIcons[0].Get(), "skill_info_panel/info_panel/presenttitle/present_lv_describe")
            .find('%'),
        std::string::npos);
    EXPECT_EQ(Shown(detail->TxtSpecialSkillName), "Foreman (Adept)");
}

TEST_F(HeroPanelsTest, TheRefillPriceAndTimeFollowTheMissingSteps) {
    GameConfig::StrengthCostRate = 0.5f;
    struct Case {
        const char* what;
        int32_t strength, strengthMax, time, value, rest;
        int32_t shown, steps, price;
    };
    const Case cases[] = {
        {"two steps missing, 13 s into one", 30, 40, 60, 5, 13, 107, 11, 6},
        {"exactly 100 s", 30, 40, 50, 5, 0, 100, 10, 5},
        {"less than a step missing: the running step shown, one step paid", 38, 40, 60, 5, 13, 47, 1, 1},
        {"the running step ran over", 38, 40, 60, 5, 70, 0, 1, 1},
        {"a recovery of nothing: one step paid", 30, 40, 60, 0, 10, 50, 1, 1},
        {"full", 40, 40, 60, 5, 13, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroData hero;
        hero.strength = c.strength;
        hero.strengthMax = c.strengthMax;
        hero.recoverStrengthTime = c.time;
        hero.recoverStrengthValue = c.value;
        hero.restTimer = c.rest;
        EXPECT_EQ(HeroStrengthRefill::TimeToFull(hero), c.shown);
        EXPECT_EQ(HeroStrengthRefill::Steps(hero), c.steps);
        EXPECT_EQ(HeroStrengthRefill::Price(hero), c.price);
    }
    // Worked out in double precision, the single-precision 0.1 times 10 lies slightly above 1, and
    // rounding up would then charge 2.
    GameConfig::StrengthCostRate = 0.1f;  // single precision: 0.1 x 10 is 1
    HeroData hero;
    hero.strength = 30;
    hero.strengthMax = 40;
    hero.recoverStrengthTime = 50;
    hero.recoverStrengthValue = 5;
    EXPECT_EQ(HeroStrengthRefill::Price(hero), 1);
    // A negative rate gives a price of 0 and not -20, so a refill can never hand out diamonds.
    GameConfig::StrengthCostRate = -2;
    EXPECT_EQ(HeroStrengthRefill::Price(hero), 0);
}

TEST_F(HeroPanelsTest, TheRefillIsPaidInDiamondsThroughThePayDialog) {
    // The rate is a shared static value, so it is set here instead of relying on what another test
    // left in it.
    GameConfig::StrengthCostRate = 0.5f;
    auto hero = HireResting(1);
    hero->strength = 30;
    hero->strengthMax = 40;
    // Two steps of 60 s less 13 s leave 107 s, that is 11 blocks and a price of 6, as in the first
    // case of the price test.
    hero->restTimer = 13;
    UI_hero_individual* detail = OpenDetail(hero);
    EXPECT_EQ(Shown(detail->TxtTime), UIBase::GetTime2(107));
    detail->BtnFullStrength->Press();
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    ASSERT_TRUE(pay->IsShown());
    EXPECT_EQ(pay->Cost(), 6);
    EXPECT_EQ(pay->CostItemId(), GameConfig::DIAMONDID);
    // Set up after the dialog opens and before it is confirmed, so the one event heard belongs to
    // the payment.
    testsupport::QuestProbe refills(13);
    pay->btnClick_Ok();
    EXPECT_EQ(hero->strength, 40);
    EXPECT_EQ(GameMain::player->diamond, 200 - 6);
    EXPECT_EQ(refills.heard(), 1);
    EXPECT_EQ(Shown(detail->TxtTime), "Strength full");
    // A full hero is refused with a toast and the diamonds stay at 194.
    detail->BtnFullStrength->Press();
    EXPECT_EQ(Toast(), "Strength is full.");
    EXPECT_EQ(GameMain::player->diamond, 194);
}

TEST_F(HeroPanelsTest, QuickEquipWearsTheStrongestFitAndKeepsAnOffHandFromSwordsmen) {
    auto hero = HireResting(1);  // a swordsman: no off hand
    auto shield = Piece(0, 2061);
    ASSERT_TRUE(hero->SetEquipOn(3, shield));  // worn from elsewhere
    // Equip power alone decides: the second piece has better quality and attack than the first but
    // the same power 20. The last one has by far the highest power, 99, but its class 3 does not
    // fit the swordsman, so it must never be chosen.
    const int32_t weak = EquipOf(2901, 0, 0, 1, 5, 20), equal = EquipOf(2902, 0, 0, 2, 6, 20),
                  strong = EquipOf(2903, 0, 6, 1, 7, 30), alien = EquipOf(2904, 0, 3, 5, 99, 99);
    auto first = Piece(1, weak);
    Piece(2, equal);
    Piece(3, alien);
    Piece(4, 2301);  // boots
    UI_hero_individual* detail = OpenDetail(hero);
    EXPECT_EQ(detail->GetTheBestEquip(2), first);  // equal power: the earlier slot
    // Added only now, so that the check above sees the tie between the two weaker pieces.
    Piece(5, strong);
    detail->ClickQuickEquip();
    EXPECT_EQ(hero->GetEquipByPos(2)->templateId, strong);  // any class, strictly stronger
    EXPECT_EQ(hero->GetEquipByPos(3), nullptr);             // taken off, not put back
    EXPECT_EQ(hero->GetEquipByPos(4)->templateId, 2301);
    EXPECT_TRUE(detail->equips[4]->gameObject()->Find("hasEquip")->activeSelf());
    EXPECT_FALSE(detail->equips[3]->gameObject()->Find("hasEquip")->activeSelf());
    // The off-hand slot is refused before a picker is created, which is why there is no instance
    // afterwards.
    detail->ClickEquip(3);
    EXPECT_EQ(Toast(), "This class fights two-handed and can't use an off-hand.");
    EXPECT_EQ(UI_hero_equip_select::Instance(), nullptr);
}

TEST_F(HeroPanelsTest, ThePickerListsTheWornPieceThenFittingBagPiecesBestQualityFirst) {
    auto hero = HireResting(1, 1);  // a warrior
    // The first two differ in quality and attack in opposite directions, so sorting by attack
    // would give another order. The other two are each left out of the main-hand list for one
    // reason: one is for another slot, the other for another class.
    const int32_t q3 = EquipOf(2911, 1, 1, 3, 30), q4 = EquipOf(2912, 1, 1, 4, 20),
                  any = EquipOf(2913, 6, 6, 5, 1), alien = EquipOf(2914, 1, 2, 5, 1);
    auto& bag = PlayerBag();
    // Writes the grid directly to choose the instance id, which is the only thing that tells the
    // two pieces of the same template apart.
    auto place = [&bag](size_t slot, int32_t id, int32_t insId) {
        bag.grids[slot] = BagGrid{std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, insId, id), 1, 0};
    };
    place(0, q3, 40);
    place(1, q3, 7);
    place(2, q4, 2);
    place(3, alien, 60);
    place(4, any, 61);  // an off-hand piece: another slot
    UI_hero_individual* detail = OpenDetail(hero);
    detail->ClickEquip(2);
    Frames(1);
    UI_hero_equip_select* picker = UI_hero_equip_select::Instance();
    ASSERT_NE(picker, nullptr);
    std::vector<std::pair<int32_t, int32_t>> shown;  // quality, instance id
    for (const auto& p : picker->bagList) shown.emplace_back(p->GetEquipTemplate()->quality, p->InstanceId);
    // Quality comes first, although the quality-4 piece has less attack and a later slot. Of the
    // two equal ones, instance 40 stands before 7.
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {3, 40}, {3, 7}}));
    EXPECT_FALSE(picker->EquipList->Find(UI_hero_equip_select::kWornRowName)->activeSelf());
    // Rows are named after their index in bagList, so three pieces give the rows 0 to 2; the worn
    // piece has a row of its own, hidden while nothing is worn.
    EXPECT_TRUE(picker->EquipList->Find("2")->activeSelf());
    EXPECT_EQ(picker->curSelectEuiqpIns, picker->bagList[0]);  // nothing worn: the first bag row
    EXPECT_EQ(Shown(picker->TxtTitle_Part), "Main Hand");
    EXPECT_EQ(UI_hero_equip_select::FittingPieces(3, 1).size(), 1u);  // class 6 fits every class

    // Wear the quality-4 piece (attack 20), then compare the 30-attack piece against it.
    picker->BtnOk->Press();
    EXPECT_EQ(hero->GetEquipByPos(2)->InstanceId, 2);
    EXPECT_TRUE(picker->EquipList->Find(UI_hero_equip_select::kWornRowName)->activeSelf());
    EXPECT_EQ(picker->curSelectEuiqpIns->InstanceId, 2);  // the worn row is selected
    EXPECT_EQ(Shown(picker->BtnOk->gameObject(), "Label"), "Unequip");
    // The row and the piece must belong together. With the quality-4 piece gone to the hero, index
    // 0 is now a 30-attack one, and 30 - 20 gives a rise of 10.
    picker->ClickSelectEquip(picker->EquipList->Find("0"), picker->bagList[0]);
    EXPECT_EQ(Shown(picker->BtnOk->gameObject(), "Label"), "Equip");
    GameObject* attack = picker->BasicAttriPanel->GetChild(1);
    EXPECT_TRUE(attack->activeSelf());
    EXPECT_FALSE(picker->BasicAttriPanel->GetChild(0)->activeSelf());  // no hp bonus: no line
    EXPECT_EQ(Shown(attack, "title_number_1"), "+30");
    EXPECT_TRUE(attack->Find("title_number_1/Rise")->activeSelf());
    EXPECT_EQ(Shown(attack, "title_number_1/RiseNumber"), "10");
    EXPECT_FALSE(attack->Find("title_number_1/Fall")->activeSelf());
    // The 45-attack one worn, the 30 one shown: a fall of 15.
    const int32_t q5 = EquipOf(2915, 1, 1, 5, 45);
    place(6, q5, 90);
    hero->SetEquipOn(2, bag.grids[6].item);
    // The hero was changed without the picker, so its rows have to be rebuilt. The replaced
    // quality-4 piece is back in the bag at index 0, which moves the 30-attack piece to index 1;
    // 30 - 45 is the fall of 15.
    picker->ShowTargetEquipList(2, hero);
    picker->ClickSelectEquip(picker->EquipList->Find("1"), picker->bagList[1]);
    ASSERT_EQ(picker->bagList[1]->templateId, q3);
    EXPECT_EQ(Shown(attack, "title_number_1"), "+30");
    EXPECT_TRUE(attack->Find("title_number_1/Fall")->activeSelf());
    EXPECT_EQ(Shown(attack, "title_number_1/FallNumber"), "15");
    EXPECT_FALSE(attack->Find("title_number_1/Rise")->activeSelf());

    // Taking the worn piece off puts it among the bag rows.
    picker->ShowTargetEquipList(2, hero);
    picker->BtnOk->Press();
    EXPECT_EQ(hero->GetEquipByPos(2), nullptr);
    // The 45-attack piece, the quality-4 one and the two of quality 3; the off-hand and the other
    // class's piece still do not count.
    EXPECT_EQ(picker->bagList.size(), 4u);
    EXPECT_EQ(Shown(picker->BtnOk->gameObject(), "Label"), "Equip");
    // The detail underneath follows the change as well: without the piece its bonus is back to 0.
    EXPECT_EQ(Shown(detail->TxtAttackPower), "759+0");
    picker->ClickCancel();
    Frames(1);
    EXPECT_EQ(UI_hero_equip_select::Instance(), nullptr);
}

TEST_F(HeroPanelsTest, AnEmptySlotAndAnEmptyBagShowNothingToPick) {
    auto hero = HireResting(1);
    OpenDetail(hero)->ClickEquip(0);
    UI_hero_equip_select* picker = UI_hero_equip_select::Instance();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->bagList.empty());
    EXPECT_EQ(picker->curSelectEuiqpIns, nullptr);
    EXPECT_EQ(Shown(picker->CurSelectEquipName), "No equipment");
    // With no piece selected there is nothing to compare, so every attribute line is hidden.
    for (auto& line : picker->BasicAttriPanel->children()) EXPECT_FALSE(line->activeSelf());
    picker->BtnOk->Press();  // nothing selected: nothing happens
    EXPECT_EQ(hero->GetEquipByPos(0), nullptr);
}

// Experience goes to a resting hero; a hero away on an idle battle takes it only while the
// tutorial runs (its hero is fed right after its first idle battle starts); a working one never.
TEST_F(HeroPanelsTest, AHeroAwayOnAnIdleBattleTakesExperienceOnlyInTheTutorial) {
    using State = GameConfig::HeroWorkState;
    const int32_t a = ExpItemOf(491, 100);
    GameConfig::heroExpItems = {a};
    auto hero = HireResting(1);
    UI_hero_individual* detail = OpenDetail(hero);
    ASSERT_NE(detail, nullptr);
    const struct {
        State state;
        bool tutorial, fed;
    } cases[] = {
        {State::Rest, false, true}, {State::Onhook, false, false}, {State::Work, false, false},
        {State::Rest, true, true},  {State::Onhook, true, true},   {State::Work, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("state " + std::to_string(EnumValue(c.state)) + (c.tutorial ? " in the tutorial" : ""));
        // An open guide panel is what counts as the running tutorial here; it is closed again at
        // the end of the case.
        if (c.tutorial) ui->OpenUI(UI_Guide::UINAME);
        hero->state = EnumValue(c.state);
        Put(0, a, 1);
        // Experience builds up over the cases, so each one compares with its own start. Three
        // feedings make 300, below the 900 of the first level, so no level-up disturbs the
        // difference.
        const int32_t before = hero->exp;
        detail->ClickUpgradeHeroOne(0);
        EXPECT_EQ(hero->exp, before + (c.fed ? 100 : 0));
        EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(a), c.fed ? 0 : 1);
        if (!c.fed) {
            EXPECT_EQ(Toast(), "This hero is busy.");
        }
        // A refused case leaves its item behind; the slot is emptied so that the next case starts
        // with exactly one.
        PlayerBag().grids[0] = BagGrid{};
        if (c.tutorial) ui->CloseUI(UI_Guide::UINAME);
        Frames(1);
    }
}

TEST_F(HeroPanelsTest, AutomaticFeedingUsesItemsInOrderUntilTheNeedIsCovered) {
    const int32_t a = ExpItemOf(491, 100), b = ExpItemOf(492, 500);
    // The order in this list is both the order of the item rows and the order of feeding: the
    // small item is used up before the large one is touched.
    GameConfig::heroExpItems = {a, b};
    auto hero = HireResting(1);
    hero->quality = 1;
    hero->exp = 0;
    hero->level = 2;  // needs 330
    // The two small items bring 200 of the 350, so 150 are still missing and one large item must
    // follow; what it gives beyond the need is kept for the next level.
    hero->exp = -20;  // 350 missing
    Put(0, a, 2);
    Put(1, b, 1);
    UI_hero_individual* detail = OpenDetail(hero);
    detail->Tabs[1]->SetIsOn(true);
    EXPECT_EQ(detail->curTglIdx, 1);
    EXPECT_EQ(Shown(detail->GoUpgradeItems.Get(), "0/Exp"), "EXP +100");
    EXPECT_EQ(Shown(detail->GoUpgradeItems.Get(), "1/Count"), "X1");
    EXPECT_FALSE(detail->GoUpgradeItems->GetChild(2)->activeSelf());  // only two configured
    // The trigger is joined with the item's id, so each kind of item has its own count, raised
    // once per item used.
    testsupport::QuestProbe usedA(MathTools::GetInt(37, a)), usedB(MathTools::GetInt(37, b));
    detail->BtnUpgrade->Press();
    EXPECT_EQ(usedA.heard(), 2);  // both A: 200
    EXPECT_EQ(usedB.heard(), 1);  // then one B: 500
    EXPECT_EQ(hero->level, 3);    // -20 + 200 + 500 = 680: 330 for level 3, 350 left of 360
    EXPECT_EQ(hero->exp, 350);
    EXPECT_EQ(detail->expState, UI_hero_individual::ExpChangeState::state_1);
    // A second tap waits for the bar; a tap on a single item does not.
    Put(0, a, 3);
    detail->BtnUpgrade->Press();
    EXPECT_EQ(Toast(), "Please wait...");
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(a), 3);
    detail->ClickUpgradeHeroOne(0);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(a), 2);
    // 350 + 100 = 450, of which 360 pay for level 4 and 90 remain.
    EXPECT_EQ(hero->level, 4);
    EXPECT_EQ(hero->exp, 90);
    Frames(90);  // the bar runs up to full in a second, then to the new share
    EXPECT_EQ(detail->expState, UI_hero_individual::ExpChangeState::None);
    // The bar ends at the share of the new level's need, not at the level where the feeding began.
    EXPECT_NEAR(detail->ImgExpProgress->fillAmount, 90.0f / hero->expMax(), 1e-4);
    // Nothing to feed.
    PlayerBag().grids[0] = BagGrid{};
    PlayerBag().grids[1] = BagGrid{};
    detail->BtnUpgrade->Press();
    EXPECT_EQ(Toast(), "You have no EXP items left.");
}

TEST_F(HeroPanelsTest, NineApprenticeManualsTakeTheTutorialsHeroToLevelTwo) {
    auto hero = HireResting(1);
    // The first level needs 900 and nine items cover it exactly, 100 each. Feeding stops there, so
    // 3 of the 12 remain and no experience is left over.
    Put(0, 401, 12);
    UI_hero_individual* detail = OpenDetail(hero);
    detail->Tabs[1]->SetIsOn(true);
    detail->BtnUpgrade->Press();
    EXPECT_EQ(hero->level, 2);
    EXPECT_EQ(hero->exp, 0);
    EXPECT_EQ(hero->hp, 653);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(401), 3);
    EXPECT_EQ(Shown(detail->TxtAttribs[0]), "653+0");
    // The upgrade tab has its own attribute labels, so both sets have to follow the new level's
    // hp.
    EXPECT_EQ(Shown(detail->TxtUpgradeAttribs[0]), "653+0");
}

TEST_F(HeroPanelsTest, LevelingAndBreakingAreRefusedForBusyOrCappedHeroes) {
    auto hero = HireResting(1);
    hero->level = 35;
    // One point below full at level 35, the cap for this hero: a single item is enough to fill the
    // bar, and the surplus is dropped instead of raising the level.
    hero->exp = hero->expMax() - 1;
    Put(0, 401, 5);
    UI_hero_individual* detail = OpenDetail(hero);
    detail->ClickUpgradeHeroOne(0);  // at the cap: one item fills the bar, no level
    EXPECT_EQ(hero->level, 35);
    EXPECT_TRUE(hero->IsAtCapAndFull());
    detail->ClickUpgradeHeroOne(0);
    EXPECT_EQ(Toast(), "Level cap reached. Star up to go further.");
    hero->state = EnumValue(GameConfig::HeroWorkState::Work);
    // The bar is emptied so that the cap no longer applies and being busy is the reason for the
    // refusals below.
    hero->exp = 0;
    for (auto act : {&UI_hero_individual::ClickUpgradeHero, &UI_hero_individual::ClickBreak}) {
        // Clears the message so that each handler has to show its own.
        ui->ShowRemind("");
        (detail->*act)();
        EXPECT_EQ(Toast(), "This hero is busy.");
    }
    detail->ClickUpgradeHeroOne(0);
    EXPECT_EQ(Toast(), "This hero is busy.");
    // Of the five items only the one that filled the bar was used; the refused calls took none.
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(401), 4);
}

TEST_F(HeroPanelsTest, TheBreakThroughReadsItsStarsTripleAndPaysOnlyWhenItCan) {
    using Cost = UI_hero_individual::BreakCost;
    struct Case {
        int32_t stars;
        bool has;
        Cost cost;
    };
    // Stars without an entry, here 0, 7 and 8, give no cost at all instead of a free one.
    for (const Case& c : {Case{0, false, {}}, Case{1, true, {411, 2, 5000}}, Case{2, true, {411, 4, 12000}},
                          Case{6, true, {413, 8, 200000}}, Case{7, false, {}}, Case{8, false, {}}}) {
        SCOPED_TRACE(c.stars);
        auto cost = UI_hero_individual::BreakCostOfStars(c.stars);
        // Has to stop the test on a mismatch, because the lines below read through the optional.
        ASSERT_EQ(cost.has_value(), c.has);
        if (!c.has) continue;
        EXPECT_EQ(cost->itemId, c.cost.itemId);
        EXPECT_EQ(cost->count, c.cost.count);
        EXPECT_EQ(cost->gold, c.cost.gold);
    }

    auto hero = HireResting(1);
    Put(0, 411, 1);
    UI_hero_individual* detail = OpenDetail(hero);
    detail->Tabs[2]->SetIsOn(true);
    // The raw text is compared because the colour is part of it: the owned count is red while 1 is
    // less than the 2 needed.
    EXPECT_EQ(detail->GoBreakItem->GetChild(1)->GetComponent<Text>()->text(), "<color=#ff0000>1</color>/2");
    EXPECT_EQ(Shown(detail->TxtBreakPrice), "5000");
    EXPECT_FALSE(detail->BtnBreak->interactable);  // not at the cap
    // Called past the disabled button, so the handler itself has to refuse a hero below the cap.
    detail->ClickBreak();
    EXPECT_EQ(GameMain::player->goldCoin, 50000);  // nothing paid for nothing
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(411), 1);

    hero->level = 35;
    hero->exp = hero->expMax();
    // Level and experience were changed directly on the hero, so the tab is refreshed to enable
    // the button.
    detail->InitBreakTab();
    EXPECT_TRUE(detail->BtnBreak->interactable);
    detail->BtnBreak->Press();
    EXPECT_EQ(Toast(), "Not enough materials.");
    Put(0, 411, 2);
    // One coin short, now that the materials are there: the material check passes and the gold
    // check refuses.
    GameMain::player->goldCoin = 4999;
    detail->BtnBreak->Press();
    EXPECT_EQ(Toast(), "Not enough gold.");
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(411), 2);  // kept until both checks pass
    // Exactly the price is enough and leaves 0.
    GameMain::player->goldCoin = 5000;
    testsupport::QuestProbe breaks(23);
    detail->BtnBreak->Press();
    EXPECT_EQ(hero->stars, 2);
    EXPECT_EQ(hero->level, 36);
    EXPECT_EQ(GameMain::player->goldCoin, 0);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(411), 0);
    EXPECT_EQ(breaks.heard(), 1);
    EXPECT_TRUE(detail->AnimUpgrade->gameObject()->activeSelf());  // the star effect on this tab
    // The tab already asks for the next break: two stars cost 4 of the item, and none are left.
    EXPECT_EQ(detail->GoBreakItem->GetChild(1)->GetComponent<Text>()->text(), "<color=#ff0000>0</color>/4");
    Frames(70);
    EXPECT_FALSE(detail->AnimItem->gameObject()->activeSelf());  // hidden after 1 s
    EXPECT_TRUE(detail->AnimUpgrade->gameObject()->activeSelf());

    // One above the limit, so the refusal has to hold beyond the limit and not just at it.
    hero->stars = hero->starsLimit + 1;
    detail->BtnBreak->interactable = true;
    detail->ClickBreak();
    EXPECT_EQ(Toast(), "Max stars reached.");
}

TEST_F(HeroPanelsTest, RestSavesAndADismissalLeavesTheListRebuilt) {
    auto hero = HireResting(1);
    auto factory = Build(100249, 20, 20);
    hero->SetHeroState(GameConfig::HeroWorkState::Work);
    // A working hero is linked from both sides, the hero to the factory and the factory to the
    // hero. Both are set here because resting has to undo both.
    hero->stayStructureInsId = factory->instanceId;
    factory->EnterHeroInsId = 1;
    Hire(2);
    UI_hero_individual* detail = OpenDetail(hero);
    EXPECT_TRUE(detail->BtnRest->gameObject()->activeSelf());
    detail->ClickTakeout();
    EXPECT_EQ(Toast(), "This hero is busy.");
    // Writes out any pending save first, so that a save being due afterwards can only come from
    // the rest.
    GameDataManager::FlushSave();
    detail->BtnRest->Press();
    EXPECT_TRUE(hero->IsRestState());
    EXPECT_EQ(hero->stayStructureInsId, -1);
    EXPECT_EQ(factory->EnterHeroInsId, -1);
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_FALSE(detail->BtnRest->gameObject()->activeSelf());

    // Read before the dismissal, so the lodge can still be found and checked for being empty.
    const int32_t houseId = hero->heroHouseInsId;
    testsupport::QuestProbe dismissals(17);
    // Dismisses directly, without a dialog. The hero is resting by now; while it worked,
    // ClickTakeout above was refused.
    detail->Takeouthero();
    Frames(1);
    EXPECT_EQ(GameMain::player->GetHero(1), nullptr);
    EXPECT_EQ(GameDataManager::GetHeroHouse(houseId)->EnterHeroInsId, -1);
    EXPECT_EQ(dismissals.heard(), 1);
    EXPECT_EQ(UI_hero_individual::Instance(), nullptr);
    // The list was open behind the detail and must drop the row itself, leaving hero 2.
    EXPECT_EQ(ActiveRows(UI_hero_mainmenu::Instance()), 1);
    EXPECT_EQ(Shown(UI_hero_mainmenu::Instance()->TxtHeroCount), "Heroes: 1");
}

TEST_F(HeroPanelsTest, AHiddenDetailBoundToAnotherHeroShowsItsPageAtOnce) {
    auto first = HireResting(1);
    auto second = Hire(2);  // homeless
    second->equipIds[0] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 50, 2201);
    // The piece was written straight into the slot, so the equipment bonuses have to be worked out
    // again before the detail can show them.
    second->InitHeroEquipAttr();
    UI_hero_individual* detail = OpenDetail(first);
    detail->Tabs[1]->SetIsOn(true);
    // Returning only hides the page: the same instance stays, still on its second tab, and is
    // bound to the next hero.
    detail->ClickReturn();
    EXPECT_FALSE(detail->IsMainShown());
    UI_hero_mainmenu::Instance()->ClickOpenHeroInfo(second);
    // No frame is run after the tap, so the binding itself must have shown the page, reset the tab
    // and filled the slots.
    EXPECT_TRUE(detail->IsMainShown());
    EXPECT_EQ(detail->curTglIdx, 0);  // the homeless hero has only its information page
    EXPECT_TRUE(detail->equips[0]->gameObject()->Find("hasEquip")->activeSelf());
    EXPECT_EQ(Shown(detail->TxtAttribs[0]),
              "609+" + std::to_string(second->GetMaxHp(GameConfig::AttrType::AddValue)));
    // A hero of no quality shows a full bar.
    second->quality = 0;
    // The quality was changed after the page was filled, so the hero has to be bound once more.
    detail->Init(second);
    EXPECT_FLOAT_EQ(detail->ImgExpProgress->fillAmount, 1.0f);
    detail->ClickClose();
    Frames(1);
    EXPECT_EQ(UI_hero_individual::Instance(), nullptr);
}

}  // namespace

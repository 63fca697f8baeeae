// The quest panel on the town view: the main quest beside the map and in the
// main tab, goals claimed or gone to, daily and growing rows, tabs and red
// points, rows made and reused, and the quests a damaged save holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameTools.h"
#include "data/LocalizationManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/QuestUIItem.h"
#include "mainscreen/QuestUIItemMain.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Folder_Right.h"
#include "mainscreen/UI_task.h"
#include "panels/UI_BuildingList.h"
#include "panels/UI_build_hh_update.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The quest cases feed progress into QuestionManager or write it straight into a QuestionInstance,
// then tap the panel's buttons and compare rows, toasts, red points and the player's gold and bag.
// Player and manager share each quest object given to them, so a claim made through the panel can
// be read back from the same pointer. Goals and quests carry a state in isFinish: 1 is in
// progress, 2 is ready to claim and 3 is claimed. A quest must be in the player's list and
// registered before its rows can be looked up, which StartQuests and Give take care of.
constexpr int32_t kStateBtn = 4;  // a goal row's state button
// These are child positions under the state button, used through Label; reordering the button's
// children would make the checks read the wrong label.
constexpr int32_t kGotoLabel = 0, kClaimLabel = 1, kStateText = 2;

class UI_taskTest : public testsupport::MainScreenTest {
protected:
    static PlayerData& Player() { return *GameMain::player; }
    static UI_task* panel() { return UI_task::Instance(); }
    static QuestUIItemMain* mainItem() { return panel()->QuestionItemMain.Get(); }
    static QuestionManager& Quests() { return *QuestionManager::Instance(); }

    // The login's quest steps: the first quests, their registration, the tabs.
    void StartQuests() {
        // InitQuest fills the list that the next call registers, so the order of these two cannot
        // be swapped.
        Player().InitQuest();
        Quests().InitQuests(Player().questions);
        ui->CheckMainQuestBtn();
    }
    // The quest of that template, in the player's list and registered.
    static std::shared_ptr<QuestionInstance> Give(int32_t id) {
        // One shared pointer goes to both the player and the manager, and it is also returned, so
        // a test can set a goal's state directly and have the panel see it.
        auto quest = std::make_shared<QuestionInstance>(id);
        Player().AddQuestion(quest);
        Quests().GetQeust(quest);
        return quest;
    }
    // Access is checked: asking for a row that has not been made throws instead of reading past
    // the end.
    static GameObject* GoalRow(size_t i) { return mainItem()->Rows().at(i).Get(); }
    static std::string GoalText(size_t i, int child) { return TextOf(GoalRow(i)->GetChild(child)); }
    static ui::Button* StateButton(size_t i) { return mainItem()->StateButton(static_cast<int32_t>(i)); }
    static GameObject* Label(size_t i, int which) { return StateButton(i)->gameObject()->GetChild(which); }
    static bool Shows(const GameObject* o) { return o && o->activeSelf(); }
    // A missing object or one without a text counts as not grey, so a check for false does not
    // prove that the label exists.
    static bool Grey(const GameObject* o) {
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t && t->grey;
    }
    std::string SideTitle() const {
        return TextOf(ui->taskMainContent->gameObject()->GetChild(0)->GetChild(0));
    }
    std::string SideText() const { return TextOf(ui->txtTaskGuide.Get()); }
    // A tap, with the toast cleared first.
    void Tap(ui::Button* button) {
        // Hiding the old toast means that what Toast reads after a tap comes from that tap. A null
        // button ends this helper but not the test that called it.
        ui->go_Remind->SetActive(false);
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    static bool TabOn(int i) { return panel()->toggles[static_cast<size_t>(i)]->isOn(); }
    static bool RedPoint(int i) { return panel()->tabRedPoints[static_cast<size_t>(i)]->activeSelf(); }
    static bool TaskRedPoint() {
        return UI_Folder_Right::RedPointOf(UI_Folder_Right::Instance()->Btn_Task.Get())->activeSelf();
    }
    void FillBag() {
        // Each slot gets one piece of item 2001, which leaves no slot free for a reward of another
        // kind.
        for (size_t i = 0; i < PlayerBag().grids.size(); ++i) Put(i, 2001, 1);
    }
};

// The side panel wraps each goal line in a colour of its own: white while it is in progress, green
// once its count is reached.
std::string White(const std::string& line) { return "<color=#ffffff>" + line + "</color>"; }
std::string Green(const std::string& line) { return "<color=#00ff00>" + line + "</color>"; }

TEST_F(UI_taskTest, ANewCityShowsItsFirstQuestBesideTheMapAndInTheMainTab) {
    StartQuests();
    EXPECT_EQ(SideTitle(), "First Steps in Steam");
    EXPECT_EQ(SideText(), White("1.Build a Farm (0/1)") + "\n" + White("2.Lay a stretch of road (0/1)") +
                              "\n" + White("3.Harvest 10 wheat at the farm (0/10)"));
    EXPECT_FALSE(panel()->IsShown());

    UI_Folder_Right::Instance()->Click_Task();
    ASSERT_TRUE(panel()->IsShown());
    EXPECT_TRUE(TabOn(0));
    EXPECT_TRUE(mainItem()->gameObject()->activeSelf());
    EXPECT_FALSE(panel()->OtherQuestionParent->activeSelf());
    EXPECT_EQ(TextOf(mainItem()->questName_Main.Get()), "First Steps in Steam");
    EXPECT_EQ(TextOf(panel()->txtDesc.Get()), "Complete main quests to help your city thrive.");
    ASSERT_EQ(mainItem()->Rows().size(), 3u);
    struct Goal {
        std::string name, reward;
        bool goTo;
    };
    // The last field tells which label a goal in progress shows: the farm goal has a place to go,
    // while the road and harvest goals get the grey "Claim".
    const Goal goals[] = {{"1.Build a Farm", "x1000", true},
                          {"2.Lay a stretch of road", "x500", false},
                          {"3.Harvest 10 wheat at the farm", "x2", false}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GoalRow(i)->name(), std::to_string(i));
        EXPECT_EQ(StateButton(i)->gameObject()->name(), "btnMain" + std::to_string(i));
        EXPECT_EQ(GoalText(i, 0), goals[i].name);
        EXPECT_EQ(GoalText(i, 1), i == 2 ? "(0/10)" : "(0/1)");
        EXPECT_EQ(GoalText(i, 2), "Goal");
        EXPECT_EQ(TextOf(GoalRow(i)->GetChild(3)->GetChild(1)), goals[i].reward);
        // In progress: "Go" where the goal has a place to go, else a grey "Claim".
        EXPECT_EQ(Shows(Label(i, kGotoLabel)), goals[i].goTo);
        EXPECT_EQ(Shows(Label(i, kClaimLabel)), !goals[i].goTo);
        EXPECT_EQ(Grey(Label(i, kClaimLabel)), !goals[i].goTo);
        EXPECT_FALSE(Shows(Label(i, kStateText)));
    }
    EXPECT_EQ(TextOf(Label(0, kGotoLabel)), "Go");
    EXPECT_EQ(TextOf(Label(1, kClaimLabel)), "Claim");
    // These are the rewards of the whole quest, apart from those of its goals. It has two, so the
    // third slot is hidden.
    EXPECT_EQ(TextOf(mainItem()->rewardBtns_Main[0]->gameObject()->GetChild(1)), "x3000");
    EXPECT_EQ(TextOf(mainItem()->rewardBtns_Main[1]->gameObject()->GetChild(1)), "x20");
    EXPECT_FALSE(mainItem()->rewardBtns_Main[2]->gameObject()->activeSelf());

    // A goal in progress without a place to go is not finished yet.
    Tap(StateButton(1));
    EXPECT_EQ(Toast(), "Quest not completed yet.");
    // The farm's goal goes to the build menu, on the tab that lists the farm; the panel closes.
    Tap(StateButton(0));
    ASSERT_TRUE(ui->IsUIOpen(UI_BuildingList::uiname));
    UI_BuildingList* menu = UI_BuildingList::Instance();
    ASSERT_NE(menu, nullptr);
    // The build menu is asked which tab lists building 20, so the tab checks below rest on the
    // menu's own answer.
    EXPECT_EQ(menu->GetTypeById(20), 1);
    EXPECT_TRUE(menu->tabs[1]->isOn());
    EXPECT_EQ(menu->buildingType, 1);
    EXPECT_FALSE(panel()->IsShown());
}

TEST_F(UI_taskTest, AnUpgradeGoalGoesToTheUpgradePanelOfItsBuilding) {
    Give(4);  // the first goal raises the town hall to level 2
    // The panel is shown directly here, without going through the right menu's button.
    panel()->SetUIEnabled(true);
    EXPECT_TRUE(Shows(Label(0, kGotoLabel)));
    Tap(StateButton(0));
    ASSERT_TRUE(ui->IsUIOpen(UI_build_hh_update::UINAME));
    UI_build_hh_update* upgrade = UI_build_hh_update::Instance();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(TextOf(upgrade->currentLevel.Get()), "Lv1");
    EXPECT_EQ(TextOf(upgrade->nextLevel.Get()), "Lv2");
    EXPECT_FALSE(panel()->IsShown());
}

TEST_F(UI_taskTest, GoalsAndTheQuestAreClaimedAndTheNextQuestTakesOver) {
    StartQuests();
    std::shared_ptr<QuestionInstance> first = Player().GetQuestion(1);
    UI_Folder_Right::Instance()->Click_Task();
    // Progress is reported to the manager, and both the goal row and the side panel follow at
    // once, with no frame run in between.
    Quests().AddCreateStructure(20, 1);
    EXPECT_EQ(GoalText(0, 1), "(1/1)");
    EXPECT_EQ(SideText().substr(0, SideText().find('\n')), Green("1.Build a Farm (1/1)"));
    EXPECT_EQ(TextOf(Label(0, kClaimLabel)), "Claim");
    EXPECT_FALSE(Grey(Label(0, kClaimLabel)));
    Tap(StateButton(0));
    // The city starts with 50000 gold, and the first goal pays 1000.
    EXPECT_EQ(Player().goldCoin, 51000);
    EXPECT_EQ(first->questConditions[0].isFinish, 3);
    EXPECT_TRUE(Shows(Label(0, kStateText)));
    EXPECT_EQ(TextOf(Label(0, kStateText)), "Claimed");
    Tap(StateButton(0));  // claimed: nothing more
    EXPECT_EQ(Player().goldCoin, 51000);

    // The claim-all button waits for every goal.
    Tap(mainItem()->btnGetMain.Get());
    EXPECT_EQ(Toast(), "Quest not completed yet.");
    // The remaining goals need one stretch of road and ten of item 111, so both become ready and
    // can be claimed one after the other.
    Quests().AddPutRoad(1);
    Quests().AddProduceItem(111, 10);
    Tap(StateButton(1));
    Tap(StateButton(2));
    // Only the road goal pays gold, 500 on top of 51000; the harvest goal pays two of item 401
    // into the bag.
    EXPECT_EQ(Player().goldCoin, 51500);
    EXPECT_EQ(Player().bag.GetItemCountByTemplateId(401), 2);
    // Once its last goal is claimed the quest itself becomes ready, and the claim-all button loses
    // its grey.
    EXPECT_EQ(first->isFinish, 2);
    EXPECT_FALSE(mainItem()->btnGetMain->gameObject()->GetComponent<ui::Image>()->grey);

    Tap(mainItem()->btnGetMain.Get());
    // The quest reward of 3000 gold comes on top of 51500. Claiming also closes the panel, removes
    // quest 1 and puts quest 2 in its place.
    EXPECT_EQ(Player().goldCoin, 54500);
    EXPECT_EQ(Player().diamond, 220);
    EXPECT_FALSE(panel()->IsShown());
    EXPECT_EQ(Player().GetQuestion(1), nullptr);
    ASSERT_NE(Player().GetQuestion(2), nullptr);
    EXPECT_EQ(SideTitle(), "Water and Steam");
    EXPECT_EQ(TextOf(mainItem()->questName_Main.Get()), "Water and Steam");
    EXPECT_EQ(GoalText(0, 0), "1.Build a Water Tower");
    EXPECT_FALSE(RedPoint(0));
}

TEST_F(UI_taskTest, DailyAndGrowingRowsCountClaimAndKeepTheirPlace) {
    StartQuests();
    GameObject* list = panel()->List.Get();
    QuestUIItem* checkIn = panel()->RowOf(101);
    ASSERT_NE(checkIn, nullptr);
    EXPECT_EQ(checkIn->gameObject()->parent(), list);
    EXPECT_EQ(checkIn->gameObject()->name(), "101");
    EXPECT_EQ(TextOf(checkIn->questName.Get()), "Daily Check-in 0/1");
    Quests().AddUserLogin(1);
    EXPECT_EQ(TextOf(checkIn->questName.Get()), "Daily Check-in 1/1");
    // A row that can be claimed moves to the front of the list.
    EXPECT_EQ(checkIn->gameObject()->GetSiblingIndex(), 0);
    EXPECT_TRUE(RedPoint(1));
    EXPECT_FALSE(RedPoint(2));
    // The red point on the right menu's button goes on with the daily tab's and off again when
    // nothing is left to claim.
    EXPECT_TRUE(TaskRedPoint());

    panel()->SetUIEnabled(true);
    panel()->toggles[1]->SetIsOn(true);
    EXPECT_FALSE(mainItem()->gameObject()->activeSelf());
    EXPECT_TRUE(panel()->OtherQuestionParent->activeSelf());
    EXPECT_EQ(TextOf(panel()->txtDesc.Get()), "Daily quests reset at midnight (UTC+8).");
    EXPECT_TRUE(checkIn->gameObject()->activeSelf());
    // Daily and growing rows share one list, and the chosen tab decides which are active.
    EXPECT_FALSE(panel()->RowOf(201)->gameObject()->activeSelf());

    // A full bag does not stop a reward of gold alone.
    FillBag();
    Tap(checkIn->btnGet.Get());
    EXPECT_EQ(Player().goldCoin, 52000);
    EXPECT_EQ(Player().GetQuestion(101)->isFinish, 3);
    EXPECT_TRUE(checkIn->awarded->activeSelf());
    EXPECT_EQ(TextOf(checkIn->awarded.Get()), "Claimed");
    // The claimed button is made fully transparent, but its click still answers, as the next tap
    // shows.
    EXPECT_FLOAT_EQ(checkIn->btnGet->gameObject()->GetComponent<ui::Image>()->color.a, 0);
    EXPECT_FALSE(RedPoint(1));
    EXPECT_FALSE(TaskRedPoint());
    Tap(checkIn->btnGet.Get());
    EXPECT_EQ(Toast(), "Reward already claimed.");
    EXPECT_EQ(Player().goldCoin, 52000);

    // The growing tab: claimable rows first, claimed ones last; a claimed one-off row goes.
    QuestUIItem* homes = panel()->RowOf(211);
    // Row 211 is hidden while the daily tab is chosen; its button is invoked directly, so it still
    // replies.
    Tap(homes->btnGet.Get());
    EXPECT_EQ(Toast(), "Quest not completed yet.");
    Quests().AddProsperty(1000);  // 201 reached
    panel()->toggles[2]->SetIsOn(true);
    EXPECT_EQ(TextOf(panel()->txtDesc.Get()), "");
    EXPECT_TRUE(homes->gameObject()->activeSelf());
    EXPECT_FALSE(checkIn->gameObject()->activeSelf());
    QuestUIItem* road = panel()->RowOf(201);
    // Claimable row 201 leads the shared list and claimed row 101 ends it, although the daily row
    // is hidden on this tab.
    EXPECT_EQ(road->gameObject()->GetSiblingIndex(), 0);
    EXPECT_EQ(checkIn->gameObject()->GetSiblingIndex(), list->childCount() - 1);
    Tap(road->btnGet.Get());
    EXPECT_EQ(Player().goldCoin, 57000);
    // The row is looked for after a frame, once the claimed one has left the list.
    Frames(1);
    EXPECT_EQ(panel()->RowOf(201), nullptr);
    EXPECT_EQ(list->Find("201"), nullptr);
    // Claiming 201 brings in 202 as the next growing quest.
    ASSERT_NE(panel()->RowOf(202), nullptr);
    EXPECT_NE(panel()->RowOf(101), nullptr);  // the daily row stays
}

TEST_F(UI_taskTest, AGrowingRewardThatDoesNotFitChangesNothing) {
    StartQuests();
    QuestUIItem* row = panel()->RowOf(221);  // three heroes: 5 manuals
    ASSERT_NE(row, nullptr);
    std::shared_ptr<QuestionInstance> quest = Player().GetQuestion(221);
    quest->questConditions[0].nowAmount = 3;
    // Goal and quest are both set to ready by hand, since the quest's own state is what the claim
    // must leave at 2 when the bag has no room.
    quest->questConditions[0].isFinish = quest->isFinish = 2;
    FillBag();
    Tap(row->btnGet.Get());
    EXPECT_EQ(Toast(), "Your bag is full.");
    EXPECT_EQ(quest->isFinish, 2);
    EXPECT_FALSE(row->awarded->activeSelf());
}

TEST_F(UI_taskTest, LockedAndPlacelessGoalsSayWhy) {
    Give(7);  // goal 1: win stage 1-3, which has no place to go
    UI_task* p = panel();
    p->SetUIEnabled(true);
    EXPECT_EQ(TextOf(mainItem()->questName_Main.Get()), "First Victories");
    GameObject* image = StateButton(0)->gameObject();
    EXPECT_TRUE(image->GetComponent<ui::Image>()->grey);
    EXPECT_TRUE(Grey(Label(0, kClaimLabel)));
    Tap(StateButton(0));
    EXPECT_EQ(Toast(), "Quest not completed yet.");

    // Quest 7 is taken out first, so that the main tab has just quest 5 to show.
    Quests().RemoveQuestionInstance(7);
    Give(5);  // the Tavern, then a Hero Lodge, then a hero
    EXPECT_EQ(TextOf(mainItem()->questName_Main.Get()), "Heroes Wanted");
    // A goal that waits for an earlier one shows the reason in place of a button: the state text
    // is on, "Go" is off and the button's image is disabled. Tapping it repeats the reason as a
    // toast.
    EXPECT_TRUE(Shows(Label(2, kStateText)));
    EXPECT_EQ(TextOf(Label(2, kStateText)), "Finish goal 2 first");
    EXPECT_FALSE(Shows(Label(2, kGotoLabel)));
    EXPECT_FALSE(StateButton(2)->gameObject()->GetComponent<ui::Image>()->enabled());
    Tap(StateButton(2));
    EXPECT_EQ(Toast(), "Finish goal 2 first.");
}

TEST_F(UI_taskTest, AGoToWaitsForRoomForItsRewardAndForItsBuilding) {
    Give(6);  // the third goal trains infantry (3 manuals) after the barracks
    std::shared_ptr<QuestionInstance> quest = Player().GetQuestion(6);
    // The third goal is put in progress by hand, although the barracks goal before it is not done,
    // and its row is drawn again from that state. This gives a goal that offers "Go" with no
    // building to go to.
    quest->questConditions[2].isFinish = 1;
    mainItem()->SetChildItemState(2);
    panel()->SetUIEnabled(true);
    EXPECT_TRUE(Shows(Label(2, kGotoLabel)));
    // Room for the reward is checked before the building is looked up: the full bag gives its own
    // toast, and the missing building shows up only after the slots are emptied.
    FillBag();
    Tap(StateButton(2));
    EXPECT_EQ(Toast(), "Your bag is full.");
    EXPECT_TRUE(panel()->IsShown());

    // Room enough, but the city has no barracks to go to: nothing opens.
    testsupport::LogCapture log;
    for (BagGrid& slot : PlayerBag().grids) slot = BagGrid{};
    Tap(StateButton(2));
    EXPECT_EQ(Toast(), "Quest not completed yet.");
    EXPECT_TRUE(log.Contains("the city has no building of kind 14"));
    // A failed search leaves the quest panel open, unlike a "Go" that reaches its target.
    EXPECT_FALSE(ui->isOpen);
    EXPECT_TRUE(panel()->IsShown());
}

TEST_F(UI_taskTest, AmountsShortenPastTenThousandInTheLanguagesUnit) {
    struct Case {
        int32_t amount;
        const char* english;
        const char* chinese;
    };
    // Shortening starts above 10000, not at it, and rounds down. English divides by 1000 and
    // Chinese by 10000, so 1999999 becomes 1999K or 199万, and 15000 becomes 15K or 1万.
    const Case cases[] = {{9999, "9999", "9999"},
                          {10000, "10000", "10000"},
                          {15000, "15K", "1万"},
                          {25000, "25K", "2万"},
                          {1999999, "1999K", "199万"}};
    for (const Case& c : cases) EXPECT_EQ(QuestCondition::AmountText(c.amount), c.english) << c.amount;
    KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::Chinese);
    LocalizationManager::ResetInstance();
    for (const Case& c : cases) EXPECT_EQ(QuestCondition::AmountText(c.amount), c.chinese) << c.amount;
    // English is put back and the instance dropped, so the Chinese setting does not outlast this
    // case.
    KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
    LocalizationManager::ResetInstance();
}

TEST_F(UI_taskTest, GoalRowsAreMadeOnceAndReused) {
    Give(3);  // four goals
    ASSERT_EQ(mainItem()->Rows().size(), 4u);
    // The pointer is kept to show later that the very same object is reused, not an equal one made
    // anew.
    GameObject* fourth = GoalRow(3);
    Quests().RemoveQuestionInstance(3);
    Give(4);  // three goals
    ASSERT_EQ(mainItem()->Rows().size(), 4u);
    EXPECT_EQ(GoalRow(3), fourth);
    // Going from four goals to three hides the spare row instead of removing it, so Rows().size()
    // is the number of rows made, not the number of goals shown.
    EXPECT_FALSE(fourth->activeSelf());
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(GoalRow(i)->activeSelf());
    EXPECT_EQ(GoalText(0, 0), "1.Raise the Town Hall to level 2");
    // The grid holds the hidden template and the rows.
    EXPECT_EQ(mainItem()->childQuestGrid->childCount(), 5);
}

TEST_F(UI_taskTest, AfterTheLastMainQuestTheDailyTabLeads) {
    std::shared_ptr<QuestionInstance> last = Give(13);
    Give(101);
    Give(201);
    // All goals count as claimed and the quest as ready, which is what the claim-all button asks
    // for. With no main quest to follow, this claim is the one that closes the main tab.
    for (auto& c : last->questConditions) c.isFinish = 3;
    last->isFinish = 2;
    panel()->SetUIEnabled(true);
    EXPECT_TRUE(TabOn(0));
    Tap(mainItem()->btnGetMain.Get());
    EXPECT_FALSE(Player().HadMainQuest());
    EXPECT_FALSE(panel()->IsShown());
    // The main tab is closed; the side panel points to the others.
    EXPECT_FALSE(panel()->toggles[0]->interactable);
    EXPECT_TRUE(panel()->toggles[2]->interactable);
    EXPECT_EQ(SideTitle(), "Quests");
    EXPECT_EQ(SideText(), "Daily Quests\nGrowth Quests");
    // The first opening landed on the main tab; this one must choose the daily tab by itself,
    // because tab 0 can no longer be used.
    panel()->SetUIEnabled(true);
    EXPECT_TRUE(TabOn(1));
    EXPECT_FALSE(TabOn(0));
}

TEST_F(UI_taskTest, TheFirstQuestsHideTheRowsAndCountTheRedPointsAgain) {
    StartQuests();
    Quests().AddUserLogin(1);
    panel()->SetUIEnabled(true);
    panel()->toggles[1]->SetIsOn(true);
    ASSERT_TRUE(panel()->RowOf(101)->gameObject()->activeSelf());
    // No growing quest is ready, so this point goes off only if InitQuest counts again. The daily
    // point has to stay on, as the check-in is still unclaimed.
    panel()->tabRedPoints[2]->SetActive(true);  // stale
    Player().InitQuest();                       // as the developer console runs it
    EXPECT_EQ(Player().questions.size(), 22u);
    for (auto& [id, row] : panel()->dictionary) EXPECT_FALSE(row->gameObject()->activeSelf()) << id;
    EXPECT_TRUE(RedPoint(1));
    EXPECT_FALSE(RedPoint(2));
}

TEST_F(UI_taskTest, AQuestWithoutItsTemplateIsShownFromItsRecord) {
    testsupport::LogCapture log;
    // The quest is built without a template id and filled in by hand, as a record from a save
    // would be; 990300 matches no template.
    auto orphan = std::make_shared<QuestionInstance>();
    orphan->questId = 990300;
    orphan->questName = "Old quest";
    orphan->questType = 0;
    QuestCondition c;
    c.id = 16;
    c.targetAmount = 2;
    c.isFinish = 1;
    c.reward = QuestReward{269, 10};
    orphan->questConditions.push_back(c);
    Player().AddQuestion(orphan);
    Quests().InitQuests(Player().questions);
    EXPECT_TRUE(log.Contains("saved quest 990300 has no quest template"));
    EXPECT_EQ(TextOf(mainItem()->questName_Main.Get()), "Old quest");
    // The name of the quest comes from its record, but the goal has no text to show beyond its
    // number.
    EXPECT_EQ(GoalText(0, 0), "1.");
    EXPECT_TRUE(Grey(Label(0, kClaimLabel)));  // no place to go
    Tap(StateButton(0));
    EXPECT_EQ(Toast(), "Quest not completed yet.");
    // Counting works without the template: two stretches of road meet the target of 2 in one call,
    // the claim pays 10 gold on top of 50000, and the quest becomes ready as its single goal is
    // claimed.
    Quests().AddPutRoad(2);
    Tap(StateButton(0));
    EXPECT_EQ(Player().goldCoin, 50010);
    EXPECT_EQ(orphan->isFinish, 2);
}

}  // namespace

// Road editing through the bottom bar's road half: the kinds the town hall
// opens, the price of a drawn road, what a confirm pays, registers, saves and
// broadcasts, what a cancel undoes, and removing laid tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/RoadActions.h"
#include "city/RoadTestSupport.h"
#include "core/EventCenter.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

using engine::Vector2Int;

namespace {

// Drives road editing through the bottom bar: a case draws new tiles or picks laid ones, then
// confirms or cancels, and checks gold, prosperity, registered roads, cell state and the save
// mark. Drawn tiles gather in the bar's roadList and tiles picked for removal in its roadNodes,
// while one pair of confirm and cancel clicks serves both modes. Nothing is paid or registered
// until the confirm. Cases that look at IsSaveDue call FlushSave just before the click, so a save
// still due from the setup can't be mistaken for one the click caused.
class RoadEditingTest : public testsupport::RoadTest {
protected:
    // Draws a road of that kind over the cells and gives the bar.
    UI_MainMenu_Bottom& Draw(int kind, const std::vector<Vector2Int>& cells) {
        // The kind has to be chosen first: the dragged cells join the road already being drawn.
        StartDrawing(kind);
        DragOver(cells);
        return *Bar();
    }
    // Both ends are included, so Row(2, 5, 4) gives the four cells x = 2 to 5; a fromX above toX
    // gives none.
    static std::vector<Vector2Int> Row(int fromX, int toX, int y) {
        std::vector<Vector2Int> cells;
        for (int x = fromX; x <= toX; ++x) cells.push_back({x, y});
        return cells;
    }
};

TEST_F(RoadEditingTest, TheTownHallsLevelOpensTheRoadKinds) {
    PlaceUI();
    testsupport::LogCapture log;
    // With no town hall placed the count falls back to one kind and the log says why, so this has
    // to run before the hall is built.
    EXPECT_EQ(GameDataManager::GetRoadLeve(), 1);
    EXPECT_TRUE(log.Contains("the city has no town hall"));
    Structure* hall = Building(kTownHall, 12, 9);
    ASSERT_NE(hall, nullptr);
    struct Case {
        int32_t level, kinds;
    };
    // The levels sit on both sides of each threshold: 6 and 7 around the second kind, 9 and 10
    // around the third.
    for (Case c : {Case{6, 1}, Case{7, 2}, Case{9, 2}, Case{10, 3}, Case{14, 3}}) {
        hall->Data().level = c.level;
        EXPECT_EQ(GameDataManager::GetRoadLeve(), c.kinds) << c.level;
    }
    hall->Data().level = 6;
    // CheckKind takes an index from 0 while GetRoadLeve gives a count: at level 6 the count is 1,
    // so only kind 0 is open and kinds 1 and 2 each name the level they need.
    EXPECT_EQ(RoadActions::CheckKind(1).refusal, "Requires Town Hall Lv7.");
    EXPECT_EQ(RoadActions::CheckKind(2).refusal, "Requires Town Hall Lv10.");
    hall->Data().level = 7;
    EXPECT_TRUE(RoadActions::CheckKind(1).ok());
    EXPECT_EQ(RoadActions::CheckKind(2).refusal, "Requires Town Hall Lv10.");

    // A locked kind's button shows the toast and changes nothing.
    UI_MainMenu_Bottom& bar = *Bar();
    engine::GameObject* button = engine::GameObject::Create("roadbtn_2", bar.gameObject());
    bar.roadBtnItem[2] = button->AddComponent<engine::ui::Button>();
    bar.Start();
    // -1 matches no kind, so finding it unchanged after the click proves the refused kind was not
    // selected. The hall is still at level 7 here, which keeps kind 2 locked.
    control().CurrentRoadLevel = -1;
    bar.Click_RoadByIndex(button);
    EXPECT_EQ(Toast(), "Requires Town Hall Lv10.");
    EXPECT_EQ(control().CurrentRoadLevel, -1);
    EXPECT_FALSE(control().isCreatingRoad());
}

TEST_F(RoadEditingTest, ARoadCostsItsTilesTimesTheKindsPriceAndAddsTheirProsperity) {
    const int32_t before = GameDataManager::ProsperityValue();
    UI_MainMenu_Bottom& bar = Draw(1, Row(2, 5, 4));
    ASSERT_EQ(bar.roadList.Count(), 4);
    // The check only prices the road: 4 tiles at 150 gold make 600, and at 5 prosperity each make
    // 20. The gold leaves the purse at the confirm, once.
    const RoadCheck check = RoadActions::CheckLay(bar.roadList, 1);
    EXPECT_TRUE(check.ok());
    EXPECT_EQ(check.gold, 600);
    EXPECT_EQ(check.prosperity, 20);
    EXPECT_EQ(bar.GetCurRoadListPrice(), 600);

    GameDataManager::FlushSave();
    bar.Click_ConfirmBuildRoad();
    EXPECT_EQ(GameMain::player->goldCoin, 50000 - 600);
    EXPECT_EQ(GameDataManager::ProsperityValue(), before + 20);
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_TRUE(bar.roadList.empty());
    // The tiles are registered in drawing order, their markers gone, their cells open.
    const auto& roads = GameDataManager::roadList();
    ASSERT_EQ(roads.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& road = roads[static_cast<size_t>(i)];
        EXPECT_EQ(road->mapX, 2 + i);
        EXPECT_EQ(road->roadName, "road_" + std::to_string(2 + i) + "_4");
        EXPECT_EQ(road->level, 1);
        // 0 is an open cell and 1 a closed one; a confirmed road must open its cells for the route
        // search.
        EXPECT_EQ(Path(2 + i, 4), 0);
        EXPECT_FALSE(road->GetRoadNode()->HighlightShown());
    }
    // The first tile has a neighbour on one side only and gets an end piece; the second lies
    // between two tiles and gets the straight one.
    EXPECT_EQ(roads[0]->resourceName, "roadflag_RT");
    EXPECT_EQ(roads[1]->resourceName, "road_normal_bl2tr");
}

TEST_F(RoadEditingTest, AConfirmWithoutTheGoldRefusesAndKeepsTheRoadDrawn) {
    PlaceUI();
    GameMain::player->goldCoin = 120;
    UI_MainMenu_Bottom& bar = Draw(0, Row(2, 7, 6));
    // The fourth cell finds 150 already owed against 120 gold, so the drag stops adding tiles. The
    // three drawn ones also cost 150, which leaves the confirm 30 short.
    ASSERT_EQ(bar.roadList.Count(), 3);  // 0, 50 and 100 were covered
    GameDataManager::FlushSave();
    testsupport::QuestProbe roads(16);
    bar.Click_ConfirmBuildRoad();
    EXPECT_EQ(Toast(), "Not enough gold.");
    EXPECT_EQ(GameMain::player->goldCoin, 120);
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_TRUE(GameDataManager::roadList().empty());
    EXPECT_EQ(bar.roadList.Count(), 3);
    EXPECT_TRUE(control().isCreatingRoad());
    EXPECT_EQ(roads.heard(), 0);
    // An empty road is nothing to confirm.
    bar.Click_CancelBuildRoad();
    bar.Click_ConfirmBuildRoad();
    EXPECT_FALSE(GameDataManager::IsSaveDue());
}

TEST_F(RoadEditingTest, EachConfirmedRoadCountsOnceForTheRoadQuestAndBroadcastsARoadChangeASecondLater) {
    std::vector<bool> changes;
    struct Listener {
        std::vector<bool>* seen;
        void On(bool v) { seen->push_back(v); }
    } listener{&changes};
    // The listener lives on this test's stack, so it must be removed before the test returns or
    // the event centre would keep a dangling pointer.
    EventCenter::AddListener(EventCenter::EventType::RoadChange, &listener, &Listener::On);
    testsupport::QuestProbe roads(16);
    Draw(0, Row(2, 6, 3)).Click_ConfirmBuildRoad();
    EXPECT_EQ(roads.heard(), 1);  // one report of 1, whatever the road's length
    // At 60 frames a second, 59 frames fall just short of the delay and two more pass it. The
    // single entry shows one broadcast for all five tiles.
    Frames(59);
    EXPECT_TRUE(changes.empty());
    Frames(2);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EventCenter::RemoveListener(EventCenter::EventType::RoadChange, &listener, &Listener::On);
}

TEST_F(RoadEditingTest, CancellingTakesUpTheDrawnRoadAndSavesNothing) {
    UI_MainMenu_Bottom& bar = Draw(0, Row(3, 6, 5));
    ASSERT_EQ(bar.roadList.Count(), 4);
    GameDataManager::FlushSave();
    bar.Click_CancelBuildRoad();
    EXPECT_TRUE(bar.roadList.empty());
    for (int x = 3; x <= 6; ++x) EXPECT_EQ(Flag(x, 5), 0) << x;
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_EQ(control().roadFlag(), nullptr);
}

TEST_F(RoadEditingTest, RemovingPicksCountsEachTileOnceAndConfirmingGivesNoGoldBack) {
    RegisteredRow(2, 6, 8);
    const int32_t before = GameDataManager::ProsperityValue();
    UI_MainMenu_Bottom& bar = *Bar();
    bar.Click_ToDestroyRoad();
    EXPECT_EQ(control().isDeleteRoad, true);
    RoadNode* third = GameDataManager::GetRoadNode(4, 8);
    RoadNode* fourth = GameDataManager::GetRoadNode(5, 8);
    bar.AddRoadNode(third);
    bar.AddRoadNode(third);  // touched twice, counted once
    EXPECT_EQ(bar.roadNodes.size(), 1u);
    EXPECT_EQ(bar.GetDelRoadValue(), 2);
    bar.AddRoadNode(fourth);
    EXPECT_EQ(bar.GetDelRoadValue(), 4);

    GameDataManager::FlushSave();
    // Removal mode is on, so this click takes up the picked tiles instead of laying a road. From
    // here on tiles are looked up by cell, not through the two pointers taken above.
    bar.Click_ConfirmBuildRoad();
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
    EXPECT_EQ(GameDataManager::ProsperityValue(), before - 4);
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_EQ(GameDataManager::roadList().size(), 3u);
    EXPECT_EQ(Flag(4, 8), 0);
    EXPECT_EQ(Path(4, 8), 1);
    EXPECT_EQ(Path(5, 8), 1);
    EXPECT_EQ(GameDataManager::GetRoadNode(4, 8), nullptr);
    // The neighbours end where the road was cut.
    EXPECT_EQ(SpriteAt(3, 8), "roadflag_LB_1");
    // The tile at x = 6 lost its only neighbour and takes the lone tile's sprite, while the one at
    // x = 3 still joins x = 2 and becomes an end piece.
    EXPECT_EQ(SpriteAt(6, 8), "roadstart1");
    EXPECT_FALSE(control().isDeleteRoad);
}

TEST_F(RoadEditingTest, CancellingRemovalClearsThePicksAndKeepsTheTiles) {
    RegisteredRow(2, 4, 9);
    UI_MainMenu_Bottom& bar = *Bar();
    bar.Click_ToDestroyRoad();
    // In removal mode the same drag picks laid tiles instead of drawing new ones.
    DragOver(Row(2, 4, 9));
    ASSERT_EQ(bar.roadNodes.size(), 3u);
    bar.Click_CancelBuildRoad();
    EXPECT_TRUE(bar.roadNodes.empty());
    EXPECT_EQ(GameDataManager::roadList().size(), 3u);
    for (int x = 2; x <= 4; ++x) EXPECT_FALSE(GameDataManager::GetRoadNode(x, 9)->HighlightShown());
}

TEST_F(RoadEditingTest, TheRoadMenuPricesTheKindsAndItsPanelsCountTheRoad) {
    UI_MainMenu_Bottom* bar = PlaceBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(Building(kTownHall, 12, 9), nullptr);  // level 1: the first kind only
    // An unset label reads as "(none)", so a missing one fails its comparison instead of crashing
    // the test.
    auto text = [](const engine::Handle<engine::ui::Text>& t) {
        return t ? t->text() : std::string("(none)");
    };
    // On a kind's button, child 0 is the image that greys when the kind is locked and child 1 the
    // price text.
    auto child = [](const engine::Handle<engine::ui::Button>& b, int i) {
        return b->gameObject()->GetChild(i);
    };

    bar->Click_EditRoad();
    const std::vector<std::string> prices = {"50", "150", "400"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(child(bar->roadBtnItem[i], 1)->GetComponent<engine::ui::Text>()->text(), prices[i]);
        EXPECT_EQ(child(bar->roadBtnItem[i], 0)->GetComponent<engine::ui::Image>()->grey, i > 0);
    }
    EXPECT_FALSE(bar->btn_main->activeSelf());
    EXPECT_FALSE(bar->showBagBtn->gameObject()->activeSelf());
    EXPECT_FALSE(bar->bagToggle->gameObject()->activeSelf());
    EXPECT_TRUE(bar->roadPanel->activeSelf());
    EXPECT_EQ(bar->animator_road->GetCurrentStateInfo().name, UI_MainMenu_Bottom::showroadchoosemenu);
    EXPECT_EQ(UIManager::Instance()->text_title->text(), "Edit Mode");

    bar->Click_RoadByIndex(bar->roadBtnItem[0]->gameObject());
    EXPECT_EQ(control().CurrentRoadLevel, 0);
    EXPECT_TRUE(control().isCreatingRoad());
    EXPECT_TRUE(bar->createRoadPanel->activeSelf());
    EXPECT_FALSE(bar->deleteRoadPanel->activeSelf());
    EXPECT_EQ(text(bar->roadTypeName), "Dirt Road");
    EXPECT_EQ(text(bar->txtGoldPerTile), "50");
    EXPECT_EQ(text(bar->txtProsperityPerTile), "+2");
    EXPECT_EQ(text(bar->txtTotalGold), "0");
    // The confirm and cancel buttons wait half the menu's animation.
    EXPECT_FALSE(bar->btn_createroad_ok->gameObject()->activeSelf());
    // After 4 frames the buttons are still hidden; after 12 in all, 0.2 s, they must be shown.
    Frames(4);
    EXPECT_FALSE(bar->btn_createroad_ok->gameObject()->activeSelf());
    Frames(8);
    EXPECT_TRUE(bar->btn_createroad_ok->gameObject()->activeSelf());
    EXPECT_TRUE(bar->createroad_hint->activeSelf());

    DragOver(Row(2, 4, 3));
    EXPECT_EQ(text(bar->txtTotalGold), "150");
    EXPECT_EQ(text(bar->txtTotalProsperity), "+6");
    GameMain::player->goldCoin = 120;
    // The purse was changed directly, so the panel is refreshed by hand; a total of 150 above the
    // 120 held turns red.
    bar->RefreshCreateRoadPanel();
    EXPECT_EQ(text(bar->txtTotalGold), "<color=#ff0000>150</color>");
    bar->Click_CancelBuildRoad();
    EXPECT_FALSE(bar->btn_createroad_ok->gameObject()->activeSelf());
    // Cancelling goes back to the choice of kinds, not to the normal bar, which needs its own
    // click further down.
    EXPECT_EQ(bar->animator_road->GetCurrentStateInfo().name, UI_MainMenu_Bottom::showroadchoosemenu);

    // Removing: the prosperity to lose, each tile once.
    RegisteredRow(6, 7, 6);
    bar->Click_ToDestroyRoad();
    EXPECT_TRUE(bar->deleteRoadPanel->activeSelf());
    EXPECT_FALSE(bar->createRoadPanel->activeSelf());
    EXPECT_EQ(bar->DelProText()->text(), "0");
    // One drag over the same cell twice still loses 2, not 4; the next drag adds its tile to the
    // picks already made.
    DragOver({{6, 6}, {6, 6}});
    EXPECT_EQ(bar->DelProText()->text(), "-2");
    DragOver({{7, 6}});
    EXPECT_EQ(bar->DelProText()->text(), "-4");
    bar->Click_CancelBuildRoad();

    // Back to the normal bar after half the menu's animation.
    bar->Click_RetureMainMenu();
    EXPECT_EQ(bar->animator_road->GetCurrentStateInfo().name, UI_MainMenu_Bottom::hideroadchoosemenu);
    Frames(12);
    EXPECT_TRUE(bar->btn_main->activeSelf());
    EXPECT_TRUE(bar->showBagBtn->gameObject()->activeSelf());
    EXPECT_TRUE(bar->bagToggle->gameObject()->activeSelf());
    EXPECT_FALSE(bar->btn_hidemenu->gameObject()->activeSelf());
}

}  // namespace

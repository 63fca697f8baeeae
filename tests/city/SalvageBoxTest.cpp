// The floating salvage boxes: their spots on the map border, the daily limit
// of rewards as the rule counts it, the five-second salvage and its display,
// two salvages side by side, and the day's count after midnight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "city/BuildingTestSupport.h"
#include "city/MapBuildingManager.h"
#include "city/PiaoFuXiangZi.h"
#include "city/PiaoFuXiangZiManager.h"
#include "city/TileMovement.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

namespace {

using Manager = PiaoFuXiangZiManager;

class SalvageBoxTest : public testsupport::BuildingTest {
protected:
    // The current chapter's loot: gold 269 x 10 or diamonds 270 x 1, with the day's limit.
    static void Loot(int32_t limit) {
        PiaoFuBoxRandomTemplate loot;
        loot.id = GameMain::player->GetPlayerCurrChapterID();
        loot.itemarrayList = {269, 270, 441};
        loot.weightarrayLst = {1, 1};  // the item list is longer: only the first two are drawn
        loot.erveryitemcountLst = {10, 1, 5};
        loot.limitarray = limit;
        auto& table = PiaoFuBoxRandomTemplateManager::PiaoFuBoxConfig;
        table.Clear();
        table.TryAdd(loot.id, std::move(loot));
    }
    static PiaoFuXiangZi* Box(size_t i) { return Manager::PiaoFuBoxScr()[i].Get(); }
    static void TapBox(PiaoFuXiangZi* box) {
        engine::Gesture g;
        g.position = {static_cast<float>(engine::Screen::width()) / 2,
                      static_cast<float>(engine::Screen::height()) / 2};
        g.selection = box->gameObject();
        box->OnTap(g);
    }
    static std::string Shown(PiaoFuXiangZi* box) {
        return box->time_Text.Get() ? box->time_Text.Get()->text() : "";
    }
    static int32_t Wealth() { return GameMain::player->goldCoin / 10 + GameMain::player->diamond; }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // The city, with the boxes a launch places once the map is built.
    void EnterBoxCity() {
        EnterCity();
        Manager::UpdatePiaoFuBoxList();
        Frames(1);
    }
};

TEST_F(SalvageBoxTest, TenBoxesFloatOnBorderTilesInListOrder) {
    EnterBoxCity();
    const int32_t rows = MapBuildingManager::Instance().rowCount();
    EXPECT_EQ(Manager::AllBoxPosData().size(), static_cast<size_t>(4 * rows - 4));
    ASSERT_EQ(Manager::PiaoFuBoxScr().size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        PiaoFuXiangZi* box = Box(i);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->gameObject()->name(), "PiaoFuBox" + std::to_string(i));
        // Tile (x, y) stands at ((x + y) * 1.8, (x - y) * 0.9): x and y come back from the point.
        const engine::Vector3 p = box->gameObject()->localPosition();
        const int32_t sum = static_cast<int32_t>(std::lround(p.x / 1.8f));
        const int32_t diff = static_cast<int32_t>(std::lround(p.y / 0.9f));
        const int32_t x = (sum + diff) / 2, y = (sum - diff) / 2;
        EXPECT_TRUE(x == 0 || y == 0 || x == rows - 1 || y == rows - 1) << x << "," << y;
    }
    for (int n = 0; n < 50; ++n) {
        auto spots = Manager::GetRandomData();
        ASSERT_EQ(spots.size(), 10u);
        for (size_t i = 0; i < spots.size(); ++i)
            for (size_t j = i + 1; j < spots.size(); ++j)
                EXPECT_FALSE(spots[i].x == spots[j].x && spots[i].y == spots[j].y);
    }
    // A border of fewer spots gives as many boxes, and the regeneration keeps them.
    Manager::AllBoxPosData().resize(4);
    Manager::UpdatePiaoFuBoxList();
    Frames(1);
    EXPECT_EQ(Manager::PiaoFuBoxScr().size(), 4u);
    Manager::UpdatePiaoFuBoxList();
    EXPECT_EQ(Manager::PiaoFuBoxScr().size(), 4u);
}

TEST_F(SalvageBoxTest, TheDailyLimitLetsARewardThroughWhileTheCountBeforeItIsAtMostTheLimit) {
    EnterBoxCity();
    struct Case {
        int32_t limit, countBefore, paid;
    };
    for (const Case c : {Case{3, 0, 3}, Case{3, 3, 1}, Case{3, 4, 0}, Case{2, 2, 1}, Case{0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.limit) + " a day, " + std::to_string(c.countBefore) + " taken");
        Loot(c.limit);
        LocalDataManager::PiaoFuBoxTodayGetNum(c.countBefore);
        testsupport::QuestProbe boxes(47);
        const int32_t before = LocalDataManager::PiaoFuBoxTodayGetNum();
        Manager::OnClickBox();
        EXPECT_EQ(LocalDataManager::PiaoFuBoxTodayGetNum() - before, c.paid);
        EXPECT_EQ(boxes.heard(), c.paid > 0 ? 1 : 0);
    }
    // The first box of limit 3 pays 3, the second 1, a third tap is refused.
    Loot(3);
    LocalDataManager::PiaoFuBoxTodayGetNum(0);
    Manager::OnClickBox();
    Manager::OnClickBox();
    EXPECT_EQ(LocalDataManager::PiaoFuBoxTodayGetNum(), 4);
    EXPECT_FALSE(Manager::CheckIsCanGetReward());
    TapBox(Box(0));
    EXPECT_FALSE(Box(0)->isUpdate);
}

TEST_F(SalvageBoxTest, ASalvageEndsInTheFirstFramePastFiveSecondsAndATapMidwayDoesNotRestartIt) {
    EnterBoxCity();
    Loot(10);
    LocalDataManager::PiaoFuBoxTodayGetNum(0);
    PiaoFuXiangZi* a = Box(0);
    PiaoFuXiangZi* b = Box(1);
    const int32_t wealth = Wealth();
    TapBox(a);
    ASSERT_NE(a->LoadingPre.Get(), nullptr);
    EXPECT_TRUE(a->LoadingPre.Get()->activeSelf());
    EXPECT_EQ(Shown(a), "00:05");
    Seconds(2.5);
    TapBox(a);  // again: the display says 00:05, the salvage goes on
    EXPECT_EQ(Shown(a), "00:05");
    TapBox(b);  // a second box salvages beside the first, on its own time
    std::vector<std::string> seen{Shown(b)};
    int frames = 150;
    while (a->gameObject()->activeSelf() && frames < 600) {
        Frames(1);
        ++frames;
        if (b->isUpdate && Shown(b) != seen.back()) seen.push_back(Shown(b));
    }
    // Five seconds of sixtieths: the end comes in the first frame past 5 s, not at 2.5 + 5.
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 302);
    EXPECT_FALSE(a->LoadingPre.Get()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_TRUE(b->isUpdate);
    EXPECT_EQ(LocalDataManager::PiaoFuBoxTodayGetNum(), 3);
    EXPECT_GT(Wealth(), wealth);
    int more = 0;
    while (b->gameObject()->activeSelf() && more < 600) {
        Frames(1);
        ++more;
        if (b->isUpdate && Shown(b) != seen.back()) seen.push_back(Shown(b));
    }
    EXPECT_NEAR(more, 150, 1);  // b ends five seconds after its own tap
    EXPECT_EQ(LocalDataManager::PiaoFuBoxTodayGetNum(), 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01"}));
}

TEST_F(SalvageBoxTest, WithoutLootForTheChapterATapDoesNothing) {
    EnterBoxCity();
    PiaoFuBoxRandomTemplateManager::PiaoFuBoxConfig.Clear();
    testsupport::LogCapture log;
    TapBox(Box(0));
    EXPECT_FALSE(Box(0)->isUpdate);
    EXPECT_TRUE(log.Contains("no loot record"));
}

TEST_F(SalvageBoxTest, ARegenerationOnANewDayClearsYesterdaysCount) {
    EnterBoxCity();
    LocalDataManager::PiaoFuBoxTodayGetNum(4);
    GameMain::player->lastSaveTime = kClock;  // the same day: the count stays
    Manager::GeneratePiaoFuBoxInstance();
    EXPECT_EQ(LocalDataManager::PiaoFuBoxTodayGetNum(), 4);
    GameMain::player->lastSaveTime = kClock - 2 * 24 * 3600;  // saved two days ago
    Manager::GeneratePiaoFuBoxInstance();
    EXPECT_EQ(LocalDataManager::PiaoFuBoxTodayGetNum(), 0);
}

TEST_F(SalvageBoxTest, ATileIsOnScreenWithin200PixelsAroundItAndHoversUpAndFallsBack) {
    EnterBoxCity();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::GameObject* obj = engine::GameObject::Create("probe");
    auto* tile = obj->AddComponent<TileMovement>();
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    struct Case {
        float x, y;
        bool in;
    };
    for (const Case c : {Case{-200, 100, true}, Case{-201, 100, false}, Case{w + 200, 100, true},
                         Case{w + 201, 100, false}, Case{100, -200, true}, Case{100, h + 201, false}}) {
        obj->SetPosition(cam->ScreenToWorldPoint({c.x, c.y, 0}));
        EXPECT_EQ(TileMovement::IsInScreen(obj), c.in) << c.x << "," << c.y;
    }
    // Hovering rises to the hover height and rests there; falling comes back to the resting point.
    obj->SetLocalPosition({0, 0, 0});
    tile->gridPosition = {0, 0, 0};
    for (int i = 0; i < 60; ++i) {
        tile->Hover();
        Frames(1);
    }
    EXPECT_FLOAT_EQ(obj->localPosition().y, tile->hoverHeight);
    for (int i = 0; i < 60; ++i) {
        tile->Fall();
        Frames(1);
    }
    EXPECT_FLOAT_EQ(obj->localPosition().y, 0);
    engine::GameObject::Destroy(obj);
}

}  // namespace

// The city's own changes reach the cached map layers: a building placed, moved
// and removed, a road drawn and confirmed in the road mode, and laid tiles
// removed; each shows as the view drawn whole shows it, drawing again only the
// chunks about it, while a city standing still draws none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/BuildingActions.h"
#include "city/CameraManager.h"
#include "city/RoadTestSupport.h"
#include "engine/Engine.h"
#include "engine/RenderSystem.h"
#include "engine/Settings.h"
#include "engine/StaticLayerCache.h"
#include "support/Pictures.h"

using namespace engine;

namespace {

constexpr int kTolerance = 4;

class CityChangesPictureTest : public testsupport::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Settings::Set("render.cacheMap", "true");
        view_ = camera_->GetComponent<Camera>();
        ASSERT_NE(view_, nullptr);
        // Close in over the middle of the map: a few cells fill the view, in many chunks.
        view_->orthographicSize = CameraManager::cameraScale_Max;
        Vector3 middle = map().GetWorldPosCenterByMapXY({7, 6, 0});
        camera_->SetPosition({middle.x, middle.y, camera_->position().z});
    }
    void TearDown() override {
        Settings::Set("render.cacheMap", "true");
        RoadTest::TearDown();
    }
    static std::vector<Vector2Int> Row(int fromX, int toX, int y) {
        std::vector<Vector2Int> cells;
        for (int x = fromX; x <= toX; ++x) cells.push_back({x, y});
        return cells;
    }
    Camera* view_ = nullptr;
};

TEST_F(CityChangesPictureTest, EachChangeShowsAsTheViewDrawnWholeDrawingOnlyTheChunksAboutIt) {
    Structure* farm = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a farm placed",
         [&] {
             farm = Building(kFarm, 6, 5);
             ASSERT_NE(farm, nullptr);
         }},
        {"the farm moved",
         [&] {
             farm->ClearGridFlag();
             farm->MoveToTile({9, 7});
             farm->UpdateGridFlag();
         }},
        {"a road drawn and confirmed",
         [&] {
             StartDrawing(0);
             DragOver(Row(4, 8, 8));
             Bar()->Click_ConfirmBuildRoad();
             ASSERT_NE(GameDataManager::GetRoadNode(6, 8), nullptr);
         }},
        {"two of its tiles removed",
         [&] {
             UI_MainMenu_Bottom& bar = *Bar();
             bar.Click_ToDestroyRoad();
             bar.AddRoadNode(GameDataManager::GetRoadNode(6, 8));
             bar.AddRoadNode(GameDataManager::GetRoadNode(7, 8));
             bar.Click_ConfirmBuildRoad();
             ASSERT_EQ(GameDataManager::GetRoadNode(6, 8), nullptr);
         }},
        {"the farm removed",
         [&] {
             farm->ClearGridFlag();
             GameDataManager::DestroyBuilding(farm);
             farm = nullptr;
         }},
    };
    for (const Step& step : steps) {
        // What the last change set going settles (a building's landing bounce, its ring).
        for (int i = 0, still = 0; i < 120 && still < 2; ++i) {
            Frames(1);
            const auto& stats = StaticLayerCache::lastFrame();
            still = stats.chunksDrawn == 0 && stats.chunksDirect == 0 ? still + 1 : 0;
        }
        ASSERT_EQ(StaticLayerCache::lastFrame().chunksDrawn, 0)
            << step.what << ": the view is all in the cache";
        ASSERT_EQ(StaticLayerCache::lastFrame().chunksDirect, 0)
            << step.what << ": nothing moves among the map any more";
        const int shown = StaticLayerCache::lastFrame().chunksShown;
        ASSERT_GT(shown, 4) << step.what;
        RenderSystem::RenderCameras(*Engine::device());
        const PixelBuffer before = testsupport::ReadWindow();

        step.change();
        // Each frame as the view drawn whole shows it; a removed building's object goes at
        // the end of the frame it was removed in, so two frames are looked at.
        testsupport::WholeView whole(*view_);
        int drawn = 0;
        PixelBuffer next;
        for (int frame = 1; frame <= 2; ++frame) {
            Frames(1);
            next = testsupport::ReadWindow();
            auto d = testsupport::ComparePictures(next, whole.Read(), kTolerance);
            EXPECT_EQ(d.beyondTolerance, 0) << step.what << ", frame " << frame << ": " << d;
            EXPECT_LT(StaticLayerCache::lastFrame().chunksDrawn, shown) << step.what << ": only about it";
            drawn += StaticLayerCache::lastFrame().chunksDrawn;
        }
        EXPECT_GT(drawn, 0) << step.what;
        EXPECT_GT(testsupport::ComparePictures(before, next, kTolerance).beyondTolerance, 50)
            << step.what << ": the change shows";
    }
}

}  // namespace

// The city drawn through the cached map layers is the city drawn whole each
// frame: a new player's city (the real game, through its login) and a full city
// of 300 placeholder buildings and 2000 road tiles, at the closest, a middle and
// the farthest zoom (the city's default); and a road tile laid into a chunk
// already cached shows in the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/CityMapTestSupport.h"
#include "city/RoadNode.h"
#include "devtools/FullCity.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RenderSystem.h"
#include "engine/Settings.h"
#include "engine/StaticLayerCache.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Per channel: the software blender rounds a step differently by where a pixel falls in its row.
constexpr int kTolerance = 4;
const float kZooms[] = {CameraManager::cameraScale_Max, 11.5f, CameraManager::cameraScale_Min};

// The cached view against the same view drawn whole (cameras only), then what the player
// sees (interface included) drawn with the cache off and on, the game held still between.
void ExpectTheSamePictures(Camera& camera, const std::string& what) {
    testsupport::TempDir shots;
    auto frame = [&] { Engine::TakeScreenshotNow((shots / "frame.png").string()); };
    {
        testsupport::WholeView whole(camera);
        RenderSystem::RenderCameras(*Engine::device());
        auto d = testsupport::ComparePictures(testsupport::ReadWindow(), whole.Read(), kTolerance);
        EXPECT_EQ(d.beyondTolerance, 0) << what << ", drawn whole: " << d;
        EXPECT_GT(StaticLayerCache::lastFrame().chunksShown, 0) << what;
    }
    Settings::Set("render.cacheMap", "false");
    frame();
    PixelBuffer off = testsupport::ReadWindow();
    Settings::Set("render.cacheMap", "true");
    frame();
    PixelBuffer on = testsupport::ReadWindow();
    // Drawn each frame, the pieces the window's edges cut are sampled a texel apart.
    auto d = testsupport::ComparePictures(on, off, kTolerance);
    EXPECT_EQ(d.unexplained, 0) << what << ", screenshots: " << d;
    EXPECT_LT(d.differing, d.pixels / 50) << what << ", screenshots: " << d;
}

class FullCityPictureTest : public testsupport::CityMapTest {
protected:
    void SetUp() override {
        CityMapTest::SetUp();
        Settings::Set("render.cacheMap", "true");
        CopyContentFile("map.xml");
        CopyContentFile("areaextend.json");
        ASSERT_TRUE(AreaExtendTemplateManager::LoadAreaExtendData());
        ASSERT_TRUE(LoadMapSteps());
        MapBuildingManager::Instance().GenerateArea(devtools::EveryAreaOpen());
        city_ = devtools::LayFullCity();
        ASSERT_EQ(city_.buildings.size(), 300u);
        ASSERT_EQ(city_.roads.size(), 2000u);
        CameraControl::CreateCityCamera();
        CameraManager::Instance().Init();
        camera_ = CameraControl::Instance()->mCamera.Get();
        ASSERT_NE(camera_, nullptr);
    }
    void TearDown() override {
        Settings::Set("render.cacheMap", "true");
        city_ = {};
        CityMapTest::TearDown();
    }
    // The index of the building nearest to the middle of the view.
    size_t NearestBuilding() const {
        const Vector2 middle = camera_->gameObject()->position().xy();
        auto distance = [&](size_t i) {
            return Vector2::Distance(city_.buildingObjects[i]->position().xy(), middle);
        };
        size_t nearest = 0;
        for (size_t i = 1; i < city_.buildingObjects.size(); ++i)
            if (distance(i) < distance(nearest)) nearest = i;
        return nearest;
    }
    devtools::FullCity city_;
    Camera* camera_ = nullptr;
};

TEST_F(FullCityPictureTest, IsTheSameAtEveryZoom) {
    for (float zoom : kZooms) {
        camera_->orthographicSize = zoom;
        Frames(2);
        ExpectTheSamePictures(*camera_, "zoom " + std::to_string(zoom));
    }
}

TEST_F(FullCityPictureTest, ARoadTileLaidIntoACachedChunkShowsInTheNextFrame) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    camera_->orthographicSize = 11.5f;
    // Room in the middle of the view: the building nearest to it goes.
    const size_t i = NearestBuilding();
    StructureData& building = *city_.buildings[i];
    const int bx = building.mapX, by = building.mapY;
    GameObject::DestroyImmediate(city_.buildingObjects[i].Get());
    map.SetBuildingGridFlag(devtools::Footprint(building), 0);
    Frames(2);
    ASSERT_EQ(StaticLayerCache::lastFrame().chunksDrawn, 0) << "the view is all in the cache";
    PixelBuffer before = testsupport::ReadWindow();

    auto road = std::make_shared<RoadNodeSerialize>(
        RoadNodeSerialize::Make(bx, by, 0, map.GetRoadSpriteName(0, "0000")));
    RoadNode* tile = RoadNode::Create(road->resourceName, road);
    ASSERT_NE(tile, nullptr);
    tile->CheckOtherRoadTile();
    for (const auto& other : city_.roads)
        if (std::abs(other->mapX - bx) + std::abs(other->mapY - by) == 1)
            if (RoadNode* near = other->GetRoadNode()) near->CheckOtherRoadTile();
    city_.roads.push_back(road);
    // The next frame: as the view drawn whole shows it, its chunks and no others drawn again.
    testsupport::WholeView whole(*camera_);
    Frames(1);
    PixelBuffer next = testsupport::ReadWindow();
    auto d = testsupport::ComparePictures(next, whole.Read(), kTolerance);
    EXPECT_EQ(d.beyondTolerance, 0) << d;
    EXPECT_GT(StaticLayerCache::lastFrame().chunksDrawn, 0);
    EXPECT_LT(StaticLayerCache::lastFrame().chunksDrawn, StaticLayerCache::lastFrame().chunksShown);
    // Between the buildings in front of the cell, the tile shows.
    auto shown = testsupport::ComparePictures(before, next, kTolerance);
    EXPECT_GT(shown.beyondTolerance, 20) << shown;
}

TEST_F(FullCityPictureTest, RemovingABuildingDrawsOnlyTheChunksAboutIt) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    camera_->orthographicSize = CameraManager::cameraScale_Max;
    Frames(2);
    const int shown = StaticLayerCache::lastFrame().chunksShown;
    // The building nearest the middle of the view, taken off the map and out of the grid.
    const size_t i = NearestBuilding();
    GameObject::DestroyImmediate(city_.buildingObjects[i].Get());
    map.SetBuildingGridFlag(devtools::Footprint(*city_.buildings[i]), 0);
    ExpectTheSamePictures(*camera_, "without the building");
    map.SetBuildingGridFlag(devtools::Footprint(*city_.buildings[i]), 1);
    Frames(1);
    EXPECT_GT(StaticLayerCache::lastFrame().chunksDrawn, 0) << "the cells were written";
    EXPECT_LT(StaticLayerCache::lastFrame().chunksDrawn, shown) << "only about them";
}

// The real game: the launch's loads, the login of a new player, the city rebuilt.
TEST(NewPlayerCityPictureTest, IsTheSameAtEveryZoom) {
    testsupport::TempDir folder{"quorvane-city-picture"};
    testsupport::LocalServer server;
    ASSERT_TRUE(server.running());
    testsupport::CityGame game(folder.path());
    ASSERT_TRUE(game.Start(&server, 1700000000));
    ASSERT_TRUE(game.RunUntilRunning());
    Settings::Set("render.cacheMap", "true");
    Camera* camera = CameraControl::Instance() ? CameraControl::Instance()->mCamera.Get() : nullptr;
    ASSERT_NE(camera, nullptr);
    for (float zoom : kZooms) {
        camera->orthographicSize = zoom;
        game.Frames(2);
        ExpectTheSamePictures(*camera, "zoom " + std::to_string(zoom));
    }
    game.Stop();
}

}  // namespace

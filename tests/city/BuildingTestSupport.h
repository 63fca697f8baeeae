#pragma once
// The city scene on a small open map for the building tests: the shipped data
// tables, a 16 x 16 map of grass with its first building at (5, 5), a saved
// city of that town hall (and whatever a test adds), the city scene entered
// and running, the interface's permanent panels in place. No game server is
// asked: the local save wins.
//
//   class StructureTest : public testsupport::BuildingTest {};
//   TEST_F(StructureTest, ...) {
//       EnterCity();
//       Structure* farm = PlaceBuilding(100011, 9, 9);
//       ...
//   }
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/BuildingActions.h"
#include "city/BuoyancyPromptManager.h"
#include "city/MapBuildingManager.h"
#include "city/MapData.h"
#include "city/Structure.h"
#include "core/CityScene.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/GameTools.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/records/RecordJson.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/SaveRecordsTest.h"

namespace testsupport {

class BuildingTest : public SaveRecordsTest {
protected:
    static constexpr int kMapSize = 16;
    static constexpr int32_t kHallX = 5, kHallY = 5;
    static inline const std::string kEmptyScene = "building_tests_empty";

    void SetUp() override {
        SaveRecordsTest::SetUp();
        settings_.emplace_back("gameServer", engine::Settings::GetString("gameServer"));
        engine::Settings::Set("gameServer", "http://127.0.0.1:9");  // the server is never asked here
        engine::Settings::Set("adsSeconds", "0.2");
        engine::Settings::Set("adsAutoCloseSeconds", "0.2");
        core::RegisterGame();
        // An empty scene to leave the city by, between the cases of a table.
        engine::SceneManager::Register(kEmptyScene, [](engine::Scene&) {});
        ResourcesManager::Clear();
        AreaExtendTemplateManager::areaextends.Clear();
        WriteFile(engine_->dir() / "map.xml", SmallMapXml());
        ASSERT_TRUE(ResourcesManager::LoadResources());
        ASSERT_TRUE(ResourcesManager::LoadMapInitData());
        MapBuildingManager& map = MapBuildingManager::Instance();
        map.CreateMapParent();
        ASSERT_TRUE(map.LoadMapEditorData());
        ASSERT_TRUE(map.GenerateTileMap());
        NetworkManager::GameStartTime = kClock;
    }
    void TearDown() override {
        for (auto& [key, value] : settings_) engine::Settings::Set(key, value);
        engine::Settings::Set("adsMode", "ready");
        GameConfig::OpenGuide = false;
        ResourcesManager::Clear();
        NetworkManager::GameStartTime = 0;
        SaveRecordsTest::TearDown();
    }

    static std::string SmallMapXml() {
        MapData m;
        auto grid = [&](int32_t v) {
            return MapData::Grid<int32_t>(kMapSize, std::vector<int32_t>(kMapSize, v));
        };
        m.map = MapData::Grid<TileInfo>(kMapSize,
                                        std::vector<TileInfo>(kMapSize, TileInfo("map_tile_ground_1", 0)));
        m.areaData = grid(0);
        m.wallsData = std::vector<MapData::Grid<int32_t>>(1, grid(-1));
        m.colliders = grid(0);
        m.buildings = "100210," + std::to_string(kHallX) + "," + std::to_string(kHallY);
        m.zhuangshi = grid(-1);
        return m.Write();
    }

    // A saved city of the town hall at (5, 5) and the `more` records, a player the
    // test may shape, then the city scene until it runs.
    void EnterCity(std::vector<std::shared_ptr<StructureData>> more = {},
                   const std::function<void(PlayerData&)>& shape = {}) {
        auto hall = std::make_shared<StructureData>();
        hall->InitBuildData(100210);
        hall->mapX = kHallX;
        hall->mapY = kHallY;
        hall->resourceName = "building_townhall";
        GameData city;
        city.buildings.push_back(hall);
        for (auto& b : more) city.buildings.push_back(b);
        PlayerData player;
        player.bag.InitBagGrids();
        player.lastSaveTime = kClock;
        // A player who has done the tutorial, unless the test says otherwise.
        player.isGuided = 1;
        player.isFightGuided = 1;
        if (shape) shape(player);
        // A write the last city left on the writer would land over the prepared save.
        GameDataManager::WaitForSaveWrite();
        LocalDataManager::SaveFile(engine::RecordJson::Write(city) + "|" + engine::RecordJson::Write(player),
                                   GameDataManager::GAMEDATAFILENAME);
        engine::SceneManager::LoadScene(CityScene::NAME);
        for (int i = 0; i < 120 && !(GameMain::Instance() &&
                                     GameMain::Instance()->GameStep() == GameMain::GAMESTEP_GAMERUNNING);
             ++i)
            Frames(1);
        ASSERT_EQ(GameMain::Instance()->GameStep(), GameMain::GAMESTEP_GAMERUNNING);
        for (int i = 0; i < 300 && UI_Loading::Instance(); ++i) Frames(1);
        ASSERT_EQ(UI_Loading::Instance(), nullptr);
        // Taps reach buildings 0.3 s after the loading window has closed.
        for (int i = 0; i < 60 && !UIManager::Instance()->CanClickBuilding; ++i) Frames(1);
        ASSERT_TRUE(UIManager::Instance()->CanClickBuilding);
    }
    // A saved record of a building of that template at a cell (for EnterCity).
    static std::shared_ptr<StructureData> Record(int32_t templateId, int32_t x, int32_t y,
                                                 int32_t instanceId) {
        auto b = std::make_shared<StructureData>();
        b->id = templateId;
        b->instanceId = instanceId;
        b->mapX = x;
        b->mapY = y;
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
        b->level = t ? t->Level : 1;
        b->resourceName = t ? t->sceneModel : "";
        return b;
    }

    // A building joined to the running city at the cell, standing in that state.
    Structure* PlaceBuilding(int32_t templateId, int32_t x, int32_t y,
                             int32_t state = Structure::STATE_ANIM_NORMAL) {
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
        EXPECT_NE(t, nullptr) << templateId;
        if (!t) return nullptr;
        Structure* s = Structure::CreateModel(t->sceneModel);
        EXPECT_NE(s, nullptr) << t->sceneModel;
        if (!s) return nullptr;
        s->InitBuildData(templateId);
        MapBuildingManager& map = MapBuildingManager::Instance();
        s->gameObject()->SetParent(map.GetMapParent());
        s->MoveToTile({static_cast<float>(x), static_cast<float>(y)});
        s->SetBuildingState(state);
        s->UpdateGridFlag();
        GameDataManager::AddBuilding(s->structureData);
        return s;
    }
    static Structure* TownHall() {
        StructureData* hall = GameDataManager::GetTownHall();
        return hall ? hall->GetStructure() : nullptr;
    }
    static int32_t Flag(int32_t x, int32_t y) { return GameDataManager::Grid().Flag(x, y); }

    // ---- input through the real path
    // The screen point of a cell's centre.
    static engine::Vector2 CellOnScreen(int32_t x, int32_t y) {
        engine::Vector3 w = MapBuildingManager::Instance().GetWorldPosCenterByMapXY({x, y, 0});
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    void Press(engine::Vector2 at, double holdSeconds) {
        engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerMove, at, 1));
        engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerDown, at, 1));
        Frames(1);
        const int frames = static_cast<int>(holdSeconds * 60) + 1;
        for (int i = 0; i < frames; ++i) Frames(1);
        engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerUp, at, 1));
        Frames(2);
    }
    void Tap(engine::Vector2 at) { Press(at, 0); }
    void TapCell(int32_t x, int32_t y) { Tap(CellOnScreen(x, y)); }
    void TapButton(const engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::Rect r;
        ASSERT_TRUE(button->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect(r));
        Tap(r.center());
    }

    // ---- what the interface shows
    static std::string ToastText() {
        engine::GameObject* toast = UIManager::Instance()->go_Remind.Get();
        engine::GameObject* text = toast ? GameTools::GetChildTrans(toast, 0) : nullptr;
        auto* t = text ? text->GetComponent<engine::ui::Text>() : nullptr;
        return t && toast->activeSelf() ? t->text() : std::string();
    }
    static void ClearToast() {
        if (engine::GameObject* toast = UIManager::Instance()->go_Remind.Get()) toast->SetActive(false);
    }
    static std::string Text(const std::string& key) { return TextConstant::Text(key).value_or("?" + key); }

    std::vector<std::pair<std::string, std::string>> settings_;
};

}  // namespace testsupport

#pragma once
// A small city for the road tests: a headless engine with the game's content
// (records, configuration text, English texts) and packaged resources, a
// grass map of 16 x 12 tiles with no building, a new player, the city camera
// and, when asked for, a bare bottom bar (the road half needs no layout).
// Roads and buildings are laid the way the game lays them; every record and
// table is emptied again afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/CameraControl.h"
#include "city/CityMapTestSupport.h"
#include "city/MapBuildingManager.h"
#include "city/RoadControl.h"
#include "city/RoadList.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/input/Gesture.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "mainscreen/MainScreenHud.h"
#include "mainscreen/UI_MainMenu_Bottom.h"

namespace testsupport {

class RoadTest : public CityMapTest {
protected:
    static constexpr int kRows = 16;
    static constexpr int kColumns = 12;
    // Building templates of the shipped content.
    static constexpr int32_t kFarm = 100011;       // a producer (type 1), 2 x 2
    static constexpr int32_t kWarehouse = 100225;  // small type 4, 2 x 2
    static constexpr int32_t kCottage = 100001;    // a house (small type 0), 2 x 2
    static constexpr int32_t kTownHall = 100210;

    void SetUp() override {
        CityMapTest::SetUp();
        SceneSingletonRoot::Place();
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, DataFolder().string());
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
        LocalizationManager::ResetInstance();
        TemplateDataManager::ClearAllTemplateData();
        auto data = TemplateDataManager::LoadAllTemplateData();
        ASSERT_TRUE(data) << data.error();
        auto config = GameConfig::LoadConfig();
        ASSERT_TRUE(config) << config.error();
        LoadedGame::Forget();
        PlayerDataHooks::HoldClock(1700000000);
        ASSERT_TRUE(BuildMap(SmallMap(kRows, kColumns, 5)));  // a wall layer for each shipped area
        GameDataManager::Grid().CloseAllPaths();              // as the login does
        GameMain::player = std::make_unique<PlayerData>();
        camera_ = CameraControl::CreateCityCamera();
    }
    void TearDown() override {
        LoadedGame::Forget();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        CityMapTest::TearDown();
    }

    static MapBuildingManager& map() { return MapBuildingManager::Instance(); }
    static OccupancyGrid& grid() { return GameDataManager::Grid(); }
    static RoadControl& control() { return RoadControl::Instance(); }
    static int32_t Flag(int x, int y) { return grid().Flag(x, y); }
    static int32_t Path(int x, int y) { return grid().Path(x, y); }

    // The UI root with the game's panels registered (toasts, the common hint).
    UIManager* PlaceUI() {
        core::RegisterGame();
        UIManager* ui = UIManager::Place();
        Frames(1);
        return ui;
    }
    // The town view's interface with its bottom bar, as the city scene lays it out.
    UI_MainMenu_Bottom* PlaceBar() {
        UIManager* ui = PlaceUI();
        MainScreenHud::Place(ui);
        Frames(2);
        return UI_MainMenu_Bottom::Instance();
    }
    // The latest toast's text ("" when none shows).
    static std::string Toast() {
        UIManager* ui = UIManager::Instance();
        engine::GameObject* toast = ui ? ui->go_Remind.Get() : nullptr;
        if (!toast || !toast->activeSelf() || toast->childCount() == 0) return "";
        auto* t = toast->GetChild(0)->GetComponent<engine::ui::Text>();
        return t ? t->text() : "";
    }

    // The bottom bar, made bare the first time.
    UI_MainMenu_Bottom* Bar() {
        if (UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance()) return bar;
        return engine::GameObject::Create("UI_MainMenu_Bottom")->AddComponent<UI_MainMenu_Bottom>();
    }
    RoadList& Chain() { return Bar()->roadList; }

    // A registered road tile of that level, its sprite chosen, as a confirmed drawing leaves it.
    static RoadNode* Registered(int x, int y, int level = 0) {
        auto record = std::make_shared<RoadNodeSerialize>(
            RoadNodeSerialize::Make(x, y, level, map().GetRoadSpriteName(level, "0000")));
        RoadNode* tile = record->InitRoadNode();
        if (!tile) return nullptr;
        GameDataManager::AddRoadNode(record);
        GameDataManager::CheckAllRoadsState();
        return tile;
    }
    static void RegisteredRow(int fromX, int toX, int y, int level = 0) {
        for (int x = fromX; x <= toX; ++x) Registered(x, y, level);
    }
    // The sprite name a tile shows.
    static std::string Sprite(const RoadNode* tile) { return tile ? tile->Record().resourceName : "(none)"; }
    static std::string SpriteAt(int x, int y) { return Sprite(GameDataManager::GetRoadNode(x, y)); }

    // A standing building of the template anchored at the cell, in the city, its footprint in the grid.
    static Structure* Building(int32_t templateId, int x, int y, int direction = 0) {
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
        if (!t) return nullptr;
        Structure* s = Structure::CreateModel(t->sceneModel);
        if (!s) return nullptr;
        s->InitBuildData(t->id);
        engine::Vector3 p = map().GetWorldPosByMapXY(x, y);
        s->gameObject()->SetParent(map().GetMapParent());
        s->gameObject()->SetPosition(p);
        s->SetControlState_Normal();
        s->SetBuildingState(StructureData::STATE_ANIM_NORMAL);
        s->Data().SetStructureData({static_cast<float>(x), static_cast<float>(y)}, p, s->BuildingName());
        s->Data().direction = direction;
        s->UpdateGridFlag();
        GameDataManager::buildings().push_back(s->structureData);
        return s;
    }

    // ---- gestures at a map cell, through the city camera
    static engine::Vector2 ScreenAt(engine::Vector2Int cell) {
        engine::Vector3 world = map().GetWorldPosCenterByMapXY({cell.x, cell.y, 0});
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::Gesture TapAt(engine::Vector2Int cell) {
        engine::Gesture g;
        g.kind = engine::GestureKind::Tap;
        g.position = g.startPosition = ScreenAt(cell);
        g.fingers.emplace_back(0, g.position, g.position);
        return g;
    }
    static engine::Gesture DragAtScreen(engine::GesturePhase phase, engine::Vector2 screen, int finger = 0) {
        engine::Gesture g;
        g.kind = engine::GestureKind::Drag;
        g.phase = phase;
        g.position = screen;
        g.fingers.emplace_back(finger, screen, screen);
        return g;
    }
    static engine::Gesture DragAt(engine::GesturePhase phase, engine::Vector2Int cell, int finger = 0) {
        return DragAtScreen(phase, ScreenAt(cell), finger);
    }
    // A whole drag over the cells, one step a cell.
    static void DragOver(const std::vector<engine::Vector2Int>& cells, int finger = 0) {
        using P = engine::GesturePhase;
        for (size_t i = 0; i < cells.size(); ++i)
            control().OnDrag(DragAt(i == 0 ? P::Started : P::Updated, cells[i], finger));
        control().OnDrag(DragAt(P::Ended, cells.back(), finger));
    }
    // Drawing road of a level, as the bar's kind button starts it.
    void StartDrawing(int level) {
        Bar();
        control().Attach();
        control().CurrentRoadLevel = level;
        control().IsCreate(true);
    }

    engine::GameObject* camera_ = nullptr;
};

}  // namespace testsupport

#pragma once
// A game start for the save-record tests: a headless engine whose persistent
// folder holds the game's content, every data table and the configuration
// text loaded, the language English, the game clock held still, and no
// player or city yet. Everything is emptied again afterwards.
//
//   class PlayerDataTest : public testsupport::SaveRecordsTest {};
//   TEST_F(PlayerDataTest, ...) { NewPlayer(); ...; EXPECT_TRUE(SaveExists()); }
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "army/HeroData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/RolePropertyTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

class SaveRecordsTest : public EngineTest {
protected:
    static constexpr int32_t kClock = 1700000000;  // 2023-11-14 22:13:20 UTC

    void SetUp() override {
        EngineTest::SetUp();
        SceneSingletonRoot::Place();
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, engine_->dir().path().string());
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
        LocalizationManager::ResetInstance();
        TemplateDataManager::ClearAllTemplateData();
        auto data = TemplateDataManager::LoadAllTemplateData();
        ASSERT_TRUE(data) << data.error();
        auto config = GameConfig::LoadConfig();
        ASSERT_TRUE(config) << config.error();
        ResetRecords();
        PlayerDataHooks::HoldClock(kClock);
    }
    void TearDown() override {
        ResetRecords();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        EngineTest::TearDown();
    }
    static void ResetRecords() { LoadedGame::Forget(); }

    // A new player record, as the login makes one, with its first bag slots.
    PlayerData& NewPlayer() {
        GameMain::player = std::make_unique<PlayerData>();
        GameMain::player->bag.InitBagGrids();
        return *GameMain::player;
    }
    // Hero 1 of role 1000 with a Chinese and Latin name and equipment in slot 2, not yet hired.
    static std::shared_ptr<HeroData> SampleHero() {
        auto hero =
            std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
        hero->instanceId = 1;
        hero->name = "阿达·Lovelace";
        hero->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 3, 2003);
        hero->InitHeroEquipAttr();
        return hero;
    }
    // A building of that template joined to the city (which saves).
    std::shared_ptr<StructureData> Build(int32_t templateId, int32_t x = 0, int32_t y = 0) {
        auto building = std::make_shared<StructureData>();
        building->InitBuildData(templateId);
        building->mapX = x;
        building->mapY = y;
        if (const BuildingTemplate* t = building->GetBuildingTemplate())
            building->resourceName = t->sceneModel;
        GameDataManager::AddBuilding(building);
        return building;
    }
    // A building template of the test's own, filed under a fresh id.
    static BuildingTemplate* AddBuildingTemplate(int32_t id, int32_t smallType, int32_t stock = 0) {
        BuildingTemplate t;
        t.id = id;
        t.smallType = smallType;
        t.Level = 1;
        t.nextLevelId = -1;
        t.stock = stock;
        return StructureTemplateManager::buildingDatas.TryAdd(id, std::move(t));
    }

    std::string SavePath() const { return (engine_->dir() / "playerdata").string(); }
    // The save as the end of the frame leaves it: a change made since is written first.
    bool SaveExists() const {
        GameDataManager::FlushSave();
        return std::filesystem::exists(SavePath());
    }
    std::string SaveText() const {
        GameDataManager::FlushSave();
        return ReadFile(SavePath());
    }
    void RemoveSave() const { std::filesystem::remove(SavePath()); }
};

}  // namespace testsupport

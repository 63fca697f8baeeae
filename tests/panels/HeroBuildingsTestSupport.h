#pragma once
// The prepared hero-building city (tests/support/HeroBuildingsCity) on the
// building tests' small map, entered and running: a town hall of level 4, the
// tavern, two hero lodges (the first with a resting hero), the Food Works,
// the barracks and the smithy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "army/HeroData.h"
#include "city/BuildingTestSupport.h"
#include "core/CityScene.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/MathTools.h"
#include "core/PlayerData.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "data/RolePropertyTemplate.h"
#include "engine/Scene.h"
#include "engine/records/RecordJson.h"
#include "support/HeroBuildingsCity.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

namespace testsupport {

class HeroBuildingsTest : public BuildingTest {
protected:
    using City = HeroBuildingsCity;

    // The prepared city with the town hall at (5, 5); `shape` may change the player first.
    void EnterPrepared(const std::function<void(PlayerData&)>& shape = {},
                       const std::function<void(GameData&)>& shapeCity = {}) {
        HeroBuildingsCity prepared(kHallX, kHallY);
        GameData city = prepared.City(kClock);
        PlayerData player = prepared.Player(kClock);
        if (shape) shape(player);
        if (shapeCity) shapeCity(city);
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
        for (int i = 0; i < 60 && !UIManager::Instance()->CanClickBuilding; ++i) Frames(1);
        ASSERT_TRUE(UIManager::Instance()->CanClickBuilding);
    }

    static Structure* Building(int32_t instanceId) {
        return GameDataManager::GetStructureByInsId(instanceId);
    }
    static std::shared_ptr<HeroData> HeroOf(int32_t instanceId) {
        return GameMain::player->GetHero(instanceId);
    }
    // A hero of kind 1000 for the prepared player: resting (state 1) unless told, with a speciality.
    static std::shared_ptr<HeroData> MakeHero(int32_t instanceId, int32_t speciality, int32_t state = 1) {
        auto hero =
            std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
        hero->instanceId = instanceId;
        hero->name = "Hero " + std::to_string(instanceId);
        hero->specialitySkill = speciality;
        hero->state = state;
        return hero;
    }
    static int32_t Key(int32_t trigger, int32_t parameter) { return MathTools::GetInt(trigger, parameter); }
    static std::string Shown(const engine::ui::Text* t) { return t ? t->text() : "<none>"; }
};

}  // namespace testsupport

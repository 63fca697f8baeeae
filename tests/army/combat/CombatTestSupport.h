#pragma once
// The battle on screen for the presentation tests: every data table, the
// game's templates and the UI root (no city, no login), a new player with a
// barracks' four soldier records, and helpers that open a battle through the
// battle screen or only its view, step frames at 1/60 s and record when the
// director reaches each step.
//
//   class MyTest : public combattest::CombatTest {};
//   TEST_F(MyTest, ...) {
//       Soldiers({10, 0, 0, 0});
//       AddAda();
//       UI_pve_tuitu* screen = OpenScreen(1, {1}, {{0, 10}});
//       ASSERT_TRUE(RunUntilFinished());
//   }
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "army/BattleTestSupport.h"
#include "army/CombatSceneManager.h"
#include "army/HeroData.h"
#include "army/combat/InstanceManager.h"
#include "core/GameSetup.h"
#include "core/ui/UIManager.h"
#include "data/RolePropertyTemplate.h"
#include "engine/Time.h"
#include "panels/heroes/UI_pve_tuitu.h"

namespace combattest {

// The action names of the soldier records.
inline std::vector<std::string> Actions() {
    return {"stand",       "walk_lu", "walk_ru", "walk_ld", "walk_rd", "attack_standby",
            "take_weapon", "buff",    "show",    "run",     "attack",  "hit",
            "dead",        "march",   "win",     "lose",    "idle"};
}

class CombatTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        core::RegisterGame();
        ui = UIManager::Place();
        ASSERT_NE(ui, nullptr);
        StageRecords();
        Frames(1);
    }

    // Ada, the tutorial's hero (kind 1000): class 0, her passives Shield Wall and its partner.
    std::shared_ptr<HeroData> AddAda(int32_t instanceId = 1) {
        auto ada =
            std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
        ada->instanceId = instanceId;
        ada->name = "Ada";
        ada->skill1 = 3001;
        ada->skill2 = 3102;
        ada->SetHeroState(GameConfig::HeroWorkState::Rest);
        Player().herosData.push_back(ada);
        return ada;
    }

    // The battle screen opened as the set-up opens it; null (test failed) when it could not.
    UI_pve_tuitu* OpenScreen(int32_t stageId, const std::vector<int32_t>& heroIds,
                             const std::map<int32_t, int32_t>& soldiers) {
        ui->OpenUI(UI_pve_tuitu::UINAME);
        UI_pve_tuitu* screen = UI_pve_tuitu::Instance();
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        std::vector<std::shared_ptr<HeroData>> heroes;
        for (int32_t id : heroIds) heroes.push_back(Player().GetHero(id));
        Watch(screen->Director());
        EXPECT_TRUE(screen->OnWindowOpen(heroes, *Stage(stageId), soldiers));
        return screen;
    }

    // The battle view alone, without the screen (its pictures are drawn nowhere).
    CombatSceneManager* OpenView(int32_t stageId, const std::vector<int32_t>& heroIds,
                                 const std::map<int32_t, int32_t>& soldiers) {
        CombatSceneManager* director = CombatSceneManager::CreateView({});
        Watch(director);
        EXPECT_TRUE(director->OpenFromSave(*Stage(stageId), heroIds, soldiers));
        return director;
    }

    // Records the game time of every step the director reaches.
    void Watch(CombatSceneManager* director) {
        if (!director) return;
        director->onStep = [this](const std::string& step) {
            steps.push_back({step, engine::Time::timeAsDouble(), engine::Time::frameCount()});
        };
    }

    // Frames until the condition holds; false when `maxFrames` ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool RunUntilStep(const std::string& step, int maxFrames = 60 * 120) {
        size_t from = steps.size();
        return RunUntil(
            [this, from, step] {
                for (size_t i = from; i < steps.size(); ++i)
                    if (steps[i].name == step) return true;
                return false;
            },
            maxFrames);
    }
    bool RunUntilFinished(int maxFrames = 60 * 300) { return RunUntilStep("finish", maxFrames); }

    struct StepTime {
        std::string name;
        double time;
        int64_t frame;
    };
    // The steps of one name, in order.
    std::vector<StepTime> Steps(const std::string& name) const {
        std::vector<StepTime> out;
        for (const auto& s : steps)
            if (s.name == name) out.push_back(s);
        return out;
    }

    UIManager* ui = nullptr;
    std::vector<StepTime> steps;
};

}  // namespace combattest

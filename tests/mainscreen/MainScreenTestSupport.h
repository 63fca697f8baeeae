#pragma once
// The town view's interface on a headless engine with the game's own data:
// the UI root, the top bar, the right menu, the bottom bar and the pay dialog
// as the city scene lays them out, a new player with the starting bag, and a
// town hall of level 1. Nothing logs in: the tests drive the panels directly.
//
//   class UI_bagTest : public testsupport::MainScreenTest {};
//   TEST_F(UI_bagTest, ...) { Put(0, 401, 5); OpenBag(); ... }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "army/Bag.h"
#include "core/GameSetup.h"
#include "core/ui/UIManager.h"
#include "data/GameEquipTemplate.h"
#include "devtools/DemoScenes.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "mainscreen/MainScreenHud.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "mainscreen/UI_bag.h"
#include "support/SaveRecordsTest.h"

namespace testsupport {

class MainScreenTest : public SaveRecordsTest {
protected:
    static constexpr int32_t kTownHall = 100210;  // level 1; level 2 needs 200 prosperity

    void SetUp() override {
        SaveRecordsTest::SetUp();
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        NewPlayer();
        townHall = Build(kTownHall);
        ui = UIManager::Place();
        ASSERT_NE(ui, nullptr);
        hud = MainScreenHud::Place(ui);
        ASSERT_NE(hud, nullptr);
        Frames(2);
    }

    // Puts `count` of a template into slot `slot` of the player's bag (equipment when the id is one).
    GameItem& Put(size_t slot, int32_t templateId, int32_t count, float timeMark = 0) {
        Bag& bag = GameMain::player->bag;
        const bool equip = GameEquipTemplateManager::GetGameEquipTemplate(templateId) != nullptr;
        auto item = std::make_shared<GameItem>(equip ? GameConfig::ITEMTYPE_EQUIP : GameConfig::ITEMTYPE_ITEM,
                                               bag.GetItemNewInstanceId(), templateId);
        bag.grids.at(slot) = BagGrid{item, count, timeMark};
        return *item;
    }
    static Bag& PlayerBag() { return GameMain::player->bag; }

    // The bag opened as the bottom bar opens it.
    UI_bag* OpenBag() {
        UI_MainMenu_Bottom::Instance()->ClickBag();
        return UI_bag::Instance();
    }

    static std::string TextOf(const engine::GameObject* obj) {
        auto* t = obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "";
    }
    static std::string TextOf(const engine::ui::Text* t) { return t ? t->text() : ""; }
    // The toast's text while it shows, "" otherwise.
    std::string Toast() const {
        engine::GameObject* toast = ui->go_Remind.Get();
        return toast && toast->activeSelf() && toast->childCount() > 0 ? TextOf(toast->GetChild(0)) : "";
    }

    UIManager* ui = nullptr;
    MainScreenHud* hud = nullptr;
    std::shared_ptr<StructureData> townHall;
};

}  // namespace testsupport

// A new city led through the shipped tutorial in-process, by the real input
// path: each wait the tutorial reports is answered as a player would answer it
// (the lit control, the board, the marked cells, the focused building, a choice).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "city/ControlManager.h"
#include "city/MapBuildingManager.h"
#include "city/RoadControl.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/PlayerData.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_hint_common.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_build_townhall.h"
#include "support/CityGame.h"
#include "support/GuideWalker.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Vector2;

class GuideWalkScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        engine::Settings::Set("movieSeconds", "0.2");
        game.SetTutorial(true);
        game.SetDrawing(false);  // checked by its logic: frames go undrawn
    }
    void TearDown() override {
        game.Stop();
        engine::Settings::Set("movieSeconds", "");
    }

    // The answering lives in the shared walker; these keep the test's own words short.
    void Tap(Vector2 at) { walker.Tap(at); }
    void Drag(Vector2 from, Vector2 to) { walker.Drag(from, to); }
    static bool CentreOf(const engine::GameObject* obj, Vector2& at) {
        return testsupport::GuideWalker::CentreOf(obj, at);
    }
    static Vector2 CellOnScreen(int x, int y) { return testsupport::GuideWalker::CellOnScreen(x, y); }
    static std::string Wait() { return testsupport::GuideWalker::Wait(); }
    static std::pair<int, int> Place() { return testsupport::GuideWalker::Place(); }

    struct SavedGame {
        GameData city;
        PlayerData player;
    };
    // The save on disk once its write has landed, read back by the records' own reader.
    SavedGame Saved() const {
        SavedGame out;
        const std::string text = game.SaveText();
        const size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
        EXPECT_NE(bar, std::string::npos) << "no save";
        if (bar == std::string::npos) return out;
        const engine::RecordStatus city =
            engine::RecordJson::ReadInto(std::string_view(text).substr(0, bar), out.city);
        const engine::RecordStatus player =
            engine::RecordJson::ReadInto(std::string_view(text).substr(bar + 1), out.player);
        EXPECT_TRUE(city.ok()) << city.error();
        EXPECT_TRUE(player.ok()) << player.error();
        return out;
    }

    // A lit text field gets the town's name, typed and ended by Return.
    bool Answer(bool cancelChoice = false) {
        walker.typed = townName;
        return walker.Answer(cancelChoice);
    }

    std::string townName = "Brassford";
    testsupport::LocalServer server;
    testsupport::TempDir folder{"quorvane-guidewalk"};
    testsupport::CityGame game{folder.path()};
    testsupport::GuideWalker walker{game};
};

TEST_F(GuideWalkScenarioTest, ANewCityIsLedThroughTheMainTutorialToItsEndAndARestartResumesAfterTheFarm) {
    ASSERT_TRUE(game.Start(&server, 1700000000));
    ASSERT_TRUE(game.RunUntil([] { return UI_Guide::Instance() && UI_Guide::Instance()->isGuide; }, 20));
    EXPECT_EQ(GameMain::Instance()->GameStep(), GameMain::GAMESTEP_GUIDE);

    // Guides 1 and 2: the opening, then the farm built on (42, 30) and finished free.
    std::set<int> seen;
    for (int i = 0; i < 400 && Place().first <= 2; ++i) {
        seen.insert(Place().first);
        ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    }
    EXPECT_TRUE(seen.count(1) && seen.count(2));
    ASSERT_EQ(Place().first, 3) << Wait();
    StructureData* farm = GameDataManager::GetBuildingByMapXY(42, 30);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->id, 100011);
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
    EXPECT_EQ(GameMain::player->diamond, 200);

    // Roads tapped elsewhere than the lit button do nothing; guide 3 lays (41..43, 31).
    const size_t roads = GameDataManager::roadList().size();
    for (int i = 0; i < 60 && Place().first == 3; ++i) ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    EXPECT_EQ(Place().first, 4) << Wait();
    EXPECT_EQ(GameDataManager::roadList().size(), roads + 3);
    EXPECT_EQ(GameMain::player->goldCoin, 49850);

    // A quit in guide 4 before its OK: the next start begins guide 4 again.
    const std::pair<int, int> beforeOk = Place();
    for (int i = 0; i < 20 && Place() < std::pair{4, 5}; ++i) ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    game.Stop();
    ASSERT_TRUE(game.Start(&server, 1700000100));
    ASSERT_TRUE(game.RunUntil([] { return UI_Guide::Instance() && UI_Guide::Instance()->isGuide; }, 20));
    EXPECT_EQ(Place().first, 4);
    EXPECT_LT(Place().second, 3);
    EXPECT_LT(beforeOk.second, 17);

    // Guides 4, 5 and 6: the hero lodge and the tavern built and finished, the top bar shown.
    for (int i = 0; i < 300 && Place().first >= 4 && Place().first <= 6; ++i)
        ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    ASSERT_EQ(Place().first, 7) << Wait();
    StructureData* lodge = GameDataManager::GetBuildingByMapXY(34, 35);
    StructureData* tavern = GameDataManager::GetBuildingByMapXY(37, 35);
    ASSERT_TRUE(lodge && tavern);
    EXPECT_EQ(lodge->id, 100227);
    EXPECT_EQ(tavern->id, 100259);

    // Guide 7: the town hall tapped, its rename button, the name typed and ended by Return, OK.
    // The rename keeps its price (five diamonds), paid without asking while the tutorial runs.
    const int32_t diamonds = GameMain::player->diamond;
    for (int i = 0; i < 40 && Place().first == 7 && Wait().find("/BtnOK") == std::string::npos; ++i)
        ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    ASSERT_NE(Wait().find("lit UIRoot/UI_build_townhall_rename/"), std::string::npos) << Wait();
    StructureData* hall = GameDataManager::GetTownHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->StructurName, "");  // typing alone names nothing
    GameDataManager::WaitForSaveWrite();
    const uint64_t writes = LoadedGame::Current().save.writeId;
    ASSERT_TRUE(Answer());
    EXPECT_EQ(hall->StructurName, townName);
    EXPECT_EQ(GameMain::player->diamond, diamonds - UI_build_townhall_rename::kRenamePrice);
    EXPECT_EQ(LoadedGame::Current().save.writeId, writes + 1) << "the rename and its price in one write";
    EXPECT_EQ(UI_build_townhall_rename::Instance(), nullptr);
    EXPECT_EQ(Saved().city.GetTownHall()->StructurName, townName);
    for (int i = 0; i < 20 && Place().first == 7; ++i) ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    EXPECT_EQ(Place().first, 8) << Wait();

    // Guide 8: the barracks built on (40, 35) and finished free.
    const int32_t gold = GameMain::player->goldCoin;
    for (int i = 0; i < 100 && Place().first == 8; ++i) ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    EXPECT_EQ(Place().first, 9) << Wait();
    StructureData* barracks = GameDataManager::GetBuildingByMapXY(40, 35);
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(barracks->id, 100027);
    EXPECT_EQ(barracks->State_Animation, StructureData::STATE_ANIM_NORMAL);
    EXPECT_EQ(GameMain::player->goldCoin, gold);

    // Guide 9: the right menu's pairs, then the end of the main tutorial.
    for (int i = 0; i < 60 && UI_Guide::Instance(); ++i) ASSERT_TRUE(Answer()) << "stuck at " << Wait();
    EXPECT_EQ(UI_Guide::Instance(), nullptr);
    EXPECT_EQ(GameMain::Instance()->GameStep(), GameMain::GAMESTEP_GAMERUNNING);
    EXPECT_EQ(GameMain::player->isGuided, 1);
    EXPECT_EQ(GameMain::player->isFightGuided, 0);  // the battle tutorial starts at the map button
    EXPECT_EQ(engine::KeyValueStore::GetString(LocalDataManager::guidesaveflag, "unset"), "");
    UI_hint_common* hint = UI_hint_common::Instance();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->leveUpText.Get(), nullptr);
    EXPECT_EQ(hint->leveUpText->text(), TextConstant::guide_welcomehint().value_or("-"));
    EXPECT_TRUE(hint->gameObject()->activeInHierarchy());

    // The save on disk holds every change the tutorial made.
    SavedGame saved = Saved();
    EXPECT_EQ(saved.player.isGuided, 1);
    EXPECT_EQ(saved.player.diamond, GameMain::player->diamond);
    const struct {
        int32_t id, x, y;
    } built[] = {{100011, 42, 30}, {100227, 34, 35}, {100259, 37, 35}, {100027, 40, 35}};
    for (const auto& b : built) {
        SCOPED_TRACE(b.id);
        const StructureData* found = nullptr;
        for (const auto& record : saved.city.buildings)
            if (record->mapX == b.x && record->mapY == b.y) found = record.get();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->id, b.id);
        EXPECT_EQ(found->State_Animation, StructureData::STATE_ANIM_NORMAL);
    }
    for (int x = 41; x <= 43; ++x)
        EXPECT_TRUE(std::any_of(saved.city.roadList.begin(), saved.city.roadList.end(), [&](const auto& r) {
            return r->mapX == x && r->mapY == 31;
        })) << x;
    EXPECT_EQ(saved.city.roadList.size(), GameDataManager::roadList().size());
    EXPECT_EQ(saved.city.GetTownHall()->StructurName, townName);

    // The next start opens no tutorial: the city runs as the save left it.
    game.Stop();
    ASSERT_TRUE(game.Start(&server, 1700000200));
    ASSERT_TRUE(game.RunUntilRunning());
    EXPECT_EQ(UI_Guide::Instance(), nullptr);
    EXPECT_EQ(GameMain::player->isGuided, 1);
    EXPECT_EQ(GameDataManager::GetTownHall()->StructurName, townName);
    EXPECT_EQ(GameDataManager::buildings().size(), saved.city.buildings.size());
}

}  // namespace

// The local save in play: a save that cannot be written mid-play (the disk
// full for this process) shows the toast, leaves the last save whole and the
// game running, and is written as soon as there is room again.
#include <gtest/gtest.h>

#include <string>

#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameTools.h"
#include "core/ui/UIManager.h"
#include "data/TextConstant.h"
#include "engine/GameObject.h"
#include "engine/records/RecordJson.h"
#include "engine/ui/Text.h"
#include "support/CityGame.h"
#include "support/FileSizeLimit.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t kClock = 1700000000;

class SaveScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }
    // The toast's text while it shows, or "".
    static std::string ShownToast() {
        UIManager* ui = UIManager::Instance();
        engine::GameObject* toast = ui ? ui->go_Remind.Get() : nullptr;
        if (!toast || !toast->activeInHierarchy()) return "";
        engine::GameObject* text = GameTools::GetChildTrans(toast, 0);
        auto* t = text ? text->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : std::string();
    }

    testsupport::TempDir folder{"quorvane-save"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
};

TEST_F(SaveScenarioTest, ASaveThatCannotBeWrittenMidPlayShowsTheToastAndIsWrittenOnceThereIsRoom) {
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    // The farm stands idle: its batch counts on while a write is under way, and the save
    // written is compared with the records as they are afterwards.
    if (StructureData* farm = GameDataManager::GetStructureDataByInsId(4))
        if (Structure* s = farm->GetStructure()) s->maxBuildTemp = nullptr;
    game.Frames(2);
    const std::string before = game.SaveText();
    ASSERT_NE(before.find("\"goldCoin\":50000"), std::string::npos);

    testsupport::FileSizeLimit full(512);
    ASSERT_TRUE(full.active());
    GameMain::player->AddGoldCoin(250, false, false);
    // The write runs beside the frames; its failure reaches the player within a few.
    const std::string toast = TextConstant::savefailedhint().value_or("?");
    EXPECT_TRUE(game.RunUntil([&] { return ShownToast() == toast; }, 2));
    game.Frames(60 * 3);  // play goes on while the save waits
    ASSERT_NE(GameMain::Instance(), nullptr);
    EXPECT_EQ(GameMain::Instance()->GameStep(), GameMain::GAMESTEP_GAMERUNNING);
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_EQ(game.SaveText(), before);  // the last good save, whole

    full.Lift();
    // The state as the write ends: a production tick a frame later would change it again.
    std::string expected;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (GameDataManager::IsSaveDue()) return false;
            expected =
                GameDataManager::GetStructuresJson() + "|" + engine::RecordJson::Write(*GameMain::player);
            return true;
        },
        3));
    const std::string after = game.SaveText();
    EXPECT_NE(after.find("\"goldCoin\":50250"), std::string::npos);
    EXPECT_EQ(after, expected);
    game.Stop();
}

}  // namespace

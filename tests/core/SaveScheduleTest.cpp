// The local save written once a frame: the changes of a frame write it once
// as the frame ends, a flush writes it at once, and a write that fails keeps
// it due, keeps the last good file, tells the player once and tries again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSaveSystem.h"
#include "data/TextConstant.h"
#include "engine/records/RecordJson.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

constexpr const char* kWriteLine = "SavePlayerData <<<";

class SaveScheduleTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        GameSaveSystem::Install();
    }
    // One frame, and the writer's work of it finished (the disk work runs beside the frames).
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            GameDataManager::WaitForSaveWrite();
        }
    }
    // The file as it is on disk now, without flushing anything.
    bool OnDisk() const { return std::filesystem::exists(SavePath()); }
    std::string DiskText() const { return testsupport::ReadFile(SavePath()); }
    static std::string TodaysBytes() {
        return GameDataManager::GetStructuresJson() + "|" + engine::RecordJson::Write(*GameMain::player);
    }
};

TEST_F(SaveScheduleTest, ThreeChangesInAFrameWriteTheSaveOnceAsTheFrameEnds) {
    PlayerData& player = NewPlayer();
    Frame(1);
    testsupport::LogCapture log;
    // A purchase: gold spent, the bag filled, a building added; each asks for the save.
    player.AddGoldCoin(-100, false, false);
    player.bag.AddGameItem(101, 2, false);
    Build(100249);
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_FALSE(OnDisk());
    EXPECT_EQ(log.Count(kWriteLine), 0);

    Frame(1);  // the text is made as the frame ends, the writer puts it on disk beside the next
    EXPECT_EQ(log.Count(kWriteLine), 1);
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(DiskText(), TodaysBytes());
    Frame(5);  // nothing changed: nothing written
    EXPECT_EQ(log.Count(kWriteLine), 1);

    // A flush writes a due save at once, and only a due one.
    player.AddDiamond(5, false, false);
    EXPECT_TRUE(GameDataManager::FlushSave());
    EXPECT_EQ(log.Count(kWriteLine), 2);
    EXPECT_EQ(DiskText(), TodaysBytes());
    EXPECT_TRUE(GameDataManager::FlushSave());
    Frame(1);
    EXPECT_EQ(log.Count(kWriteLine), 2);

    // Without a player record nothing is asked for and nothing is written.
    LoadedGame::Forget();
    GameDataManager::SavePlayerData();
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_TRUE(log.Contains("no player record yet"));
}

TEST_F(SaveScheduleTest, AFailedWriteKeepsTheLastGoodFileTellsThePlayerOnceAndTriesAgainLater) {
    PlayerData& player = NewPlayer();
    GameDataManager::SavePlayerData();
    Frame(1);
    const std::string good = DiskText();
    ASSERT_FALSE(good.empty());

    testsupport::LogCapture log;
    testsupport::FileSizeLimit full(256);
    ASSERT_TRUE(full.active());
    player.AddGoldCoin(1234, false, false);
    Frame(1);  // the first try fails
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_EQ(DiskText(), good);
    EXPECT_EQ(log.Count("the save could not be written (try 1)"), 1);
    const std::string toast = "toast: " + TextConstant::savefailedhint().value_or("?");
    EXPECT_EQ(log.Count(toast), 1);
    Frame(1);  // tried again the next frame
    EXPECT_EQ(log.Count("(try 2)"), 1);
    // Then a quarter of a second later, then half a second, ... never more than 2 s apart.
    Frame(14);
    EXPECT_EQ(log.Count("(try 3)"), 0);
    Frame(2);
    EXPECT_EQ(log.Count("(try 3)"), 1);
    player.AddGoldCoin(1, false, false);  // another change waits with it
    Frame(60 * 4);
    EXPECT_EQ(log.Count("(try 5)"), 1);
    EXPECT_EQ(log.Count("(try 6)"), 1);
    EXPECT_EQ(log.Count(toast), 1);  // the player is told once
    EXPECT_EQ(DiskText(), good);
    EXPECT_EQ(GameDataManager::SaveRetrySeconds(1), 0);
    EXPECT_EQ(GameDataManager::SaveRetrySeconds(3), 0.5);
    EXPECT_EQ(GameDataManager::SaveRetrySeconds(40), 2);

    // Room again: the next try writes the newest records; the run of failures is over.
    full.Lift();
    Frame(60 * 2 + 1);
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_EQ(DiskText(), TodaysBytes());
    EXPECT_NE(DiskText().find("\"goldCoin\":51235"), std::string::npos);
    EXPECT_TRUE(log.Contains("written again after"));
}

}  // namespace

// The save and the server's copy against garbage, played in-process against
// the local server: login answers that are no save, and local saves that are
// cut short, wrongly typed or hold what the game never writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ui/UI_loginretry.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/LogCapture.h"
#include "support/SaveHalves.h"
#include "support/TempDir.h"

using testsupport::CityGame;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int32_t kClock = 1700000000;

struct Halves {
    std::string city, player;
};

Halves Split(const std::string& save) {
    auto [city, player] = testsupport::SaveHalves(save);
    return {city, player};
}

// The files of a folder whose names start with `prefix`, sorted.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

class HostileSaveScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        // A real save of this game: a first start, then the records as a quit leaves them.
        testsupport::TempDir first{"quorvane-city"};
        CityGame game{first.path()};
        ASSERT_TRUE(game.Start(&server, kClock));
        ASSERT_TRUE(game.RunUntilRunning());
        save = game.SaveText();
        game.Stop();
        ASSERT_TRUE(server.Reset());
    }
    static void Tap(CityGame& game, engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::Rect r;
        ASSERT_TRUE(button->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect(r));
        engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerDown, r.center(), 1));
        engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerUp, r.center(), 1));
        game.Frames(2);
    }

    testsupport::LocalServer server;
    std::string save;
};

// A standard web server, a proxy or a captive portal in the way: answers that are no save
// never make a new player; the player gets the retry dialog and the server's copy stays as it was.
TEST_F(HostileSaveScenarioTest, LoginAnswersThatAreNoSaveGiveTheRetryDialogAndUploadNothing) {
    // The stored city is not a new player's: more gold and a building of level 7.
    Json city = Json::parse(Split(save).city);
    Json player = Json::parse(Split(save).player);
    player["goldCoin"] = 777777;
    city["buildings"][3]["level"] = 7;
    ASSERT_EQ(server.Post("/postdata?id=" + std::string(CityGame::kPlayerId), city.dump()).status, 200);
    ASSERT_EQ(server.Post("/postplayer?id=" + std::string(CityGame::kPlayerId), player.dump()).status, 200);
    const std::string storedCity = CityGame::ServerCity(server);
    const std::string storedPlayer = CityGame::ServerPlayer(server);

    for (const char* mode : {"empty", "html", "truncate"}) {
        SCOPED_TRACE(mode);
        testsupport::TempDir folder{"quorvane-city"};
        CityGame game{folder.path()};
        ASSERT_TRUE(server.Reset());
        ASSERT_TRUE(server.SetMode("login", mode));
        ASSERT_TRUE(game.Start(&server, kClock + 60));
        ASSERT_TRUE(game.RunUntil([] { return UI_loginretry::Instance() != nullptr; }));
        game.Frames(30);
        EXPECT_EQ(CityGame::Main()->GameStep(), GameMain::GAMESTEP_SPAWNMAPSTRUCTURES);
        EXPECT_EQ(GameMain::player, nullptr);
        EXPECT_FALSE(game.SaveExists());
        EXPECT_EQ(server.Count("postdata"), 0);
        EXPECT_EQ(server.Count("postplayer"), 0);
        EXPECT_EQ(CityGame::ServerCity(server), storedCity);
        EXPECT_EQ(CityGame::ServerPlayer(server), storedPlayer);

        if (std::string(mode) == "truncate") {
            // Once the server answers whole again, Retry brings the stored city back.
            ASSERT_TRUE(server.SetMode("login", "normal"));
            Tap(game, UI_loginretry::Instance()->btnRetry.Get());
            ASSERT_TRUE(game.RunUntilRunning());
            EXPECT_EQ(GameMain::player->goldCoin, 777777);
            ASSERT_EQ(GameDataManager::buildings().size(), 5u);
            EXPECT_EQ(GameDataManager::buildings()[3]->level, 7);
        }
        game.Stop();
    }

    // Only "fail" says the server has no player: a new one is made.
    fs::remove(server.storeDir() / (std::string(CityGame::kPlayerId) + ".city.json"));
    fs::remove(server.storeDir() / (std::string(CityGame::kPlayerId) + ".player.json"));
    testsupport::TempDir folder{"quorvane-city"};
    CityGame game{folder.path()};
    ASSERT_TRUE(server.Reset());
    ASSERT_TRUE(game.Start(&server, kClock + 120));
    ASSERT_TRUE(game.RunUntilRunning());
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
    EXPECT_EQ(Split(game.SaveText()).player, CityGame::ServerPlayer(server));
}

// Local saves the game did not write as they are. Each starts; a save that is no save is
// kept aside whole and the server's copy used; one read only by repairing it is kept aside
// as read, with one error line naming each member, and the game goes on from the repair.
TEST_F(HostileSaveScenarioTest, DamagedLocalSavesStartTheGameAndKeepWhatWasRead) {
    const Halves halves = Split(save);
    auto player = [&](auto&& edit) {
        Json p = Json::parse(halves.player);
        edit(p);
        return halves.city + "|" + p.dump();
    };
    auto city = [&](auto&& edit) {
        Json c = Json::parse(halves.city);
        edit(c);
        return c.dump() + "|" + halves.player;
    };
    enum class Then { AsSaved, Unreadable, Repaired };
    struct Case {
        const char* what;
        std::string text;
        Then then;
        std::vector<std::string> named;  // in the error line
        int32_t gold;
        size_t buildings;
    };
    const std::vector<Case> cases = {
        {"the game's own save", save, Then::AsSaved, {}, 50000, 5},
        {"cut right after the bar", halves.city + "|", Then::Unreadable, {}, 50000, 5},
        {"nothing but the bar", "|", Then::Unreadable, {}, 50000, 5},
        {"no city, a stored player",
         "|" + player([](Json& p) { p["goldCoin"] = 777; }).substr(halves.city.size() + 1),
         Then::AsSaved,
         {},
         777,
         5},
        {"a bag that is a list",
         player([](Json& p) { p["bag"] = Json::array(); }),
         Then::Repaired,
         {"PlayerData.bag: expected an object, found array"},
         50000,
         5},
        {"buildings that are an object",
         city([](Json& c) { c["buildings"] = Json::object(); }),
         Then::Repaired,
         {"GameData.buildings: expected an array, found object"},
         50000,
         5},
        {"a road list that is an object",
         city([](Json& c) { c["roadList"] = Json::object(); }),
         Then::Repaired,
         {"GameData.roadList: expected an array, found object"},
         50000,
         5},
        {"a member the player does not have",
         player([](Json& p) { p["wallet"] = 5; }),
         Then::Repaired,
         {"PlayerData.wallet: a member the record does not have, ignored"},
         50000,
         5},
        {"negative gold and diamonds",
         player([](Json& p) {
             p["goldCoin"] = -5;
             p["diamond"] = -1;
         }),
         Then::Repaired,
         {"PlayerData.goldCoin: -5, read as 0", "PlayerData.diamond: -1, read as 0"},
         0,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder{"quorvane-city"};
        // Older copies kept aside before: only the last five stay.
        for (int i = 1; i <= 5; ++i)
            testsupport::WriteFile(folder / ("playerdata.repaired-2000010" + std::to_string(i) + "-000000"),
                                   "old");
        testsupport::WriteFile(folder / "playerdata", c.text);
        CityGame game{folder.path()};
        ASSERT_TRUE(server.Reset());
        testsupport::LogCapture log;
        ASSERT_TRUE(game.Start(&server, kClock + 60));
        ASSERT_TRUE(game.RunUntilRunning());
        EXPECT_EQ(GameMain::player->goldCoin, c.gold);
        EXPECT_EQ(GameDataManager::buildings().size(), c.buildings);

        auto unreadable = FilesStartingWith(folder.path(), "playerdata.unreadable-");
        auto repaired = FilesStartingWith(folder.path(), "playerdata.repaired-");
        ASSERT_EQ(unreadable.size(), c.then == Then::Unreadable ? 1u : 0u);
        if (c.then == Then::Unreadable) {
            EXPECT_EQ(testsupport::ReadFile(unreadable[0]), c.text);
        }
        if (c.then == Then::Repaired) {
            ASSERT_EQ(repaired.size(), 5u);
            EXPECT_EQ(repaired[0].filename(), "playerdata.repaired-20000102-000000");  // the oldest went
            EXPECT_EQ(testsupport::ReadFile(repaired.back()), c.text);                 // the bytes as read
            ASSERT_EQ(log.Count("was read only by repairing it"), 1);
            for (const std::string& line : log.lines())
                if (line.find("was read only by repairing it") != std::string::npos) {
                    EXPECT_NE(line.find(repaired.back().string()), std::string::npos) << line;
                    for (const std::string& member : c.named)
                        EXPECT_NE(line.find(member), std::string::npos) << line;
                }
        } else {
            EXPECT_EQ(repaired.size(), 5u);  // only the old ones
            EXPECT_EQ(log.Count("was read only by repairing it"), 0);
        }
        // The game goes on from what it read: its next save is its own again.
        EXPECT_NE(game.SaveText(), c.then == Then::AsSaved ? "" : c.text);
        EXPECT_TRUE(nlohmann::json::accept(Split(game.SaveText()).player));
        game.Stop();
    }
}

}  // namespace

// The quests played through the program itself, headless, against the local
// server: a new city's first main quest beside the map, the quest panel from
// the right menu and the side panel, the farm built from the build menu its
// goal goes to and the goal claimed, the daily check-in claimed, a restart
// and a day later, the first quest's goals and the quest claimed from a
// prepared save, and a prosperity gift of a city whose town hall stands at
// level 3. The screen, the save and the server's copy agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/LaunchTestSupport.h"
#include "support/GameProgram.h"
#include "support/LocalServer.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& args,
            const fs::path& log) {
    std::string command = testsupport::GameProgram() + " --headless --size 640x360 --persistent-dir " +
                          data.string() + " --file-server " + server.baseUrl() + " --game-server " +
                          server.baseUrl() + " " + args + " > " + log.string() + " 2>&1";
    return std::system(command.c_str());
}

// The texts of a scene dump by path, and the paths of its active objects.
// A missing text names its path, so a failed check says which one.
struct Dump : testsupport::SceneDump {
    using SceneDump::SceneDump;
    std::string Text(const std::string& path) const {
        auto t = texts.find(path);
        return t == texts.end() ? "<none: " + path + ">" : t->second;
    }
};

// The save's two halves.
struct Save {
    std::string city;
    json player;
    explicit Save(const fs::path& file) {
        const std::string text = testsupport::ReadFile(file);
        const size_t bar = text.find('|');
        city = text.substr(0, bar);
        player = json::parse(text.substr(bar + 1));
    }
    void Write(const fs::path& file) const { testsupport::WriteFile(file, city + "|" + player.dump()); }
    json* Quest(int id) {
        for (auto& q : player["questions"])
            if (q["questId"] == id) return &q;
        return nullptr;
    }
    int Count(int templateId) const {
        int n = 0;
        for (const auto& g : player["bag"]["grids"])
            if (!g["item"].is_null() && g["item"]["templateId"] == templateId) n += g["count"].get<int>();
        return n;
    }
};

const std::string kPanel = "UIRoot/UI_task/";
const std::string kMain = kPanel + "Body/QuestionItemMain/";
const std::string kGoals = kMain + "childQuestGrid/";
const std::string kList = kPanel + "Body/OtherQuestionParent/Scroll/List/";
const std::string kSide = "UIRoot/MainUI/MainTaskPanel/";
const std::string kMenu = "UIRoot/MainUI/UI_Folder_Right/";
const std::string kGold = "UIRoot/MainUI/GoldCounter/Value";
const std::string kMarker = "UIRoot/MainUI/UI_HeadInfo/ProsperityPanel/goPropGift";
const std::string kGift = "UIRoot/UI_prosperity_award/Body/";
const std::string kBuild = "UIRoot/UI_BuildingList/";

// The cell the build menu's cursor steps to, where the camera then stands.
constexpr int kCursorX = 29, kCursorY = 29;

// The reference-screen point (y up) of a cell's centre with the camera on the standing point of
// (cx, cy) at the city's zoom: 54 x 27 pixels a half tile.
std::string CellPoint(int x, int y, int cx, int cy) {
    const int px = 960 + 54 * ((x + y) - (cx + cy));
    const int py = 540 + 27 * ((x - y) - (cx - cy)) + 27;
    return std::to_string(px) + " " + std::to_string(py);
}

// Into the city, past its loading window (the launch waits on the servers' answers, which
// fast frames may outrun: the bounds are wide).
const std::string kEnter =
    "wait-for GameMain 100000\n"
    "wait-for UIRoot/UI_Loading 100000\n"
    "wait-gone UIRoot/UI_Loading 100000\n"
    "wait 30\n";
const std::string kFirstEnter =
    "wait-for GameInit/RetryConfirm/BtnRetry 100000\n"
    "tap-object GameInit/RetryConfirm/BtnRetry\n" +
    kEnter;

class QuestScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { launchtest::CopyContent(server.contentDir()); }
    std::string DumpTo(const char* name) const { return "dump-scene " + (dir / name).string() + "\n"; }
    // One run of the program with a script; the run must end well.
    void Play(const fs::path& data, const std::string& name, const std::string& script) {
        testsupport::WriteFile(dir / (name + ".script"), script);
        ASSERT_EQ(
            RunGame(server, data, "--script " + (dir / (name + ".script")).string(), dir / (name + ".log")),
            0)
            << testsupport::ReadFile(dir / (name + ".log"));
    }
    // A start into the city that gives the launch's uploads a moment to be answered.
    void Restart(const fs::path& data, const std::string& name) {
        Play(data, name, kEnter + "sleep 1\nwait 30\n");
    }
    json ServerPlayer(const fs::path& data) const {
        const std::string id = testsupport::ReadFile(data / "username");
        return json::parse(testsupport::ReadFile(server.storeDir() / (id + ".player.json")));
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
};

TEST_F(QuestScenarioTest, TheFirstQuestTheDailyCheckInAndANewDay) {
    const fs::path data = dir / "data";
    // A first start: the first quest beside the map; the right menu's Task opens the panel; the
    // farm's goal goes to the build menu, where the farm is placed, paid and waited for; its goal
    // and the check-in are claimed.
    const std::string farmCell = CellPoint(26, 28, kCursorX, kCursorY);
    Play(data, "first",
         kFirstEnter + DumpTo("first.json") + "tap-object " + kMenu + "Back/BtnShowOrHide\nwait 30\n" +
             DumpTo("menu.json") + "tap-object " + kMenu + "Grid/Btn_Task\nwait 2\n" + DumpTo("task.json") +
             "tap-object " + kGoals + "0/btnMain0\nwait 5\n" + DumpTo("go.json") + "tap-object " + kBuild +
             "BtnCreate\nwait 80\ntap " + farmCell +
             "\nwait 5\ntap-object UIRoot/UI_BuildingOption/btn_ok\n" + "wait 20\n" + DumpTo("paid.json") +
             "wait-for UIRoot/UI_hint_common/Ribbon/Title 1500\nwait 150\n" + DumpTo("built.json") +
             "tap-object " + kSide + "Body\nwait 2\n" + DumpTo("ready.json") + "tap-object " + kGoals +
             "0/btnMain0\nwait 5\n" + DumpTo("goal.json") + "tap-object " + kPanel + "Body/Tabs/1\nwait 2\n" +
             DumpTo("daily.json") + "tap-object " + kList + "101/btnGet\nwait 5\n" + DumpTo("claimed.json"));
    {
        SCOPED_TRACE("the first quest beside the map");
        Dump d(dir / "first.json");
        EXPECT_EQ(d.Text(kSide + "Header/Title"), "First Steps in Steam");
        // (the dump shows the text as drawn: the colours of reached goals are not in it)
        EXPECT_EQ(
            d.Text(kSide + "Body/Conditions"),
            "1.Build a Farm (0/1)\n2.Lay a stretch of road (0/1)\n3.Harvest 10 wheat at the farm (0/10)");
        EXPECT_EQ(d.Text("UIRoot/UI_task"), "hidden");
        EXPECT_EQ(d.Text(kGold), "50000");
    }
    {
        SCOPED_TRACE("the check-in waits: red points on Task and the daily tab");
        Dump d(dir / "menu.json");
        EXPECT_TRUE(d.Shows(kMenu + "Grid/Btn_Task/RedPoint"));
        EXPECT_TRUE(d.Shows(kPanel + "Body/Tabs/1/RedPoint"));
        EXPECT_FALSE(d.Shows(kPanel + "Body/Tabs/0/RedPoint"));
    }
    {
        SCOPED_TRACE("the main tab");
        Dump d(dir / "task.json");
        EXPECT_EQ(d.Text("UIRoot/UI_task"), "shown");
        EXPECT_TRUE(d.Shows(kMain + "questName_Main"));
        EXPECT_EQ(d.Text(kMain + "questName_Main"), "First Steps in Steam");
        EXPECT_EQ(d.Text(kGoals + "0/Name"), "1.Build a Farm");
        EXPECT_EQ(d.Text(kGoals + "0/RewardBtn/Count"), "x1000");
        EXPECT_EQ(d.Text(kGoals + "1/RewardBtn/Count"), "x500");
        EXPECT_EQ(d.Text(kGoals + "2/RewardBtn/Count"), "x2");
        EXPECT_EQ(d.Text(kGoals + "0/btnMain0/GotoLabel"), "Go");
        EXPECT_TRUE(d.Shows(kGoals + "0/btnMain0/GotoLabel"));
        EXPECT_EQ(d.Text(kMain + "AwardPanel/0/Count"), "x3000");
        EXPECT_EQ(d.Text(kMain + "AwardPanel/1/Count"), "x20");
        EXPECT_FALSE(d.Shows(kMain + "AwardPanel/2"));
    }
    {
        SCOPED_TRACE("Go: the build menu on the farm's tab, the quest panel closed");
        Dump d(dir / "go.json");
        EXPECT_EQ(d.Text("UIRoot/UI_task"), "hidden");
        EXPECT_TRUE(d.Shows("UIRoot/UI_BuildingList"));
        EXPECT_EQ(d.Text(kBuild + "List/Content/0/title_name"), "Farm");
        EXPECT_EQ(d.Text(kBuild + "List/Content/0/title_count"), "1/2");
    }
    {
        SCOPED_TRACE("the farm placed and paid, then built");
        EXPECT_EQ(Dump(dir / "paid.json").Text(kGold), "48500");
        Dump d(dir / "built.json");
        EXPECT_EQ(
            d.Text(kSide + "Body/Conditions"),
            "1.Build a Farm (1/1)\n2.Lay a stretch of road (0/1)\n3.Harvest 10 wheat at the farm (0/10)");
    }
    {
        SCOPED_TRACE("the farm's goal to claim, then claimed");
        Dump ready(dir / "ready.json");
        EXPECT_EQ(ready.Text("UIRoot/UI_task"), "shown");
        EXPECT_EQ(ready.Text(kGoals + "0/Amount"), "(1/1)");
        EXPECT_TRUE(ready.Shows(kGoals + "0/btnMain0/ClaimLabel"));
        EXPECT_EQ(ready.Text(kGoals + "0/btnMain0/ClaimLabel"), "Claim");
        Dump d(dir / "goal.json");
        EXPECT_EQ(d.Text(kGoals + "0/btnMain0/StateText"), "Claimed");
        EXPECT_EQ(d.Text(kGold), "49500");
    }
    {
        SCOPED_TRACE("the daily tab");
        Dump d(dir / "daily.json");
        EXPECT_FALSE(d.Shows(kMain + "questName_Main"));
        EXPECT_TRUE(d.Shows(kList + "101"));
        EXPECT_EQ(d.Text(kList + "101/questName"), "Daily Check-in 1/1");
        EXPECT_FALSE(d.Shows(kList + "201"));
    }
    {
        SCOPED_TRACE("claimed");
        Dump d(dir / "claimed.json");
        EXPECT_TRUE(d.Shows(kList + "101/btnGet/ClaimedLabel"));
        EXPECT_EQ(d.Text(kList + "101/btnGet/ClaimedLabel"), "Claimed");
        EXPECT_FALSE(d.Shows(kList + "101/btnGet/ClaimLabel"));
        EXPECT_EQ(d.Text(kGold), "51500");
        EXPECT_FALSE(d.Shows(kPanel + "Body/Tabs/1/RedPoint"));
    }
    Save first(data / "playerdata");
    EXPECT_EQ(first.player["goldCoin"], 51500);
    ASSERT_NE(first.Quest(101), nullptr);
    EXPECT_EQ((*first.Quest(101))["isFinish"], 3);
    ASSERT_NE(first.Quest(1), nullptr);
    EXPECT_EQ((*first.Quest(1))["questConditions"][0]["isFinish"], 3);
    EXPECT_EQ((*first.Quest(1))["questConditions"][0]["nowAmount"], 1);
    int farms = 0;
    const json firstCity = json::parse(first.city);
    for (const auto& b : firstCity["buildings"]) farms += b["resourceName"] == "building_farm" ? 1 : 0;
    EXPECT_EQ(farms, 2);  // the starting farm and the new one

    // A restart the same day: still claimed, and so listed last (the list is dragged to its end).
    Play(data, "again",
         kEnter + "tap-object " + kSide + "Body\nwait 2\ntap-object " + kPanel + "Body/Tabs/1\nwait 2\n" +
             "drag 960 200 960 700 20\nwait 60\n" + "tap-object " + kList + "101/btnGet\nwait 2\n" +
             DumpTo("again.json"));
    {
        Dump d(dir / "again.json");
        EXPECT_EQ(d.Text("UIRoot/Remind/Text"), "Reward already claimed.");
        EXPECT_EQ(d.Text(kList + "101/questName"), "Daily Check-in 1/1");
    }
    Save again(data / "playerdata");
    EXPECT_EQ((*again.Quest(101))["isFinish"], 3);
    EXPECT_EQ(again.player["goldCoin"], 51500);

    // A day later the check-in starts over, and the login counts it at once.
    ASSERT_TRUE(server.SetClockOffset(86400));
    Restart(data, "nextday");
    Save next(data / "playerdata");
    EXPECT_EQ((*next.Quest(101))["isFinish"], 2);
    EXPECT_EQ((*next.Quest(101))["questConditions"][0]["nowAmount"], 1);
}

TEST_F(QuestScenarioTest, TheFirstQuestsGoalsAndTheQuestAreClaimedAndTheServerKeepsIt) {
    const fs::path data = dir / "data";
    Play(data, "first", kFirstEnter);
    // Prepared: the farm's goal claimed, the road laid, the wheat harvested.
    Save prepared(data / "playerdata");
    json& goals = (*prepared.Quest(1))["questConditions"];
    goals[0]["nowAmount"] = 1;
    goals[0]["isFinish"] = 3;
    goals[1]["nowAmount"] = 1;
    goals[1]["isFinish"] = 2;
    goals[2]["nowAmount"] = 10;
    goals[2]["isFinish"] = 2;
    const int gold = prepared.player["goldCoin"];
    const int diamonds = prepared.player["diamond"];
    const int manuals = prepared.Count(401);
    prepared.Write(data / "playerdata");

    Play(data, "claims",
         kEnter + "tap-object " + kSide + "Body\nwait 2\n" + DumpTo("ready.json") + "tap-object " + kGoals +
             "1/btnMain1\nwait 2\ntap-object " + kGoals + "2/btnMain2\nwait 2\n" + DumpTo("goals.json") +
             "tap-object " + kMain + "AwardPanel/btnGetMain\nwait 5\n" + DumpTo("claimed.json"));
    {
        SCOPED_TRACE("two goals to claim");
        Dump d(dir / "ready.json");
        EXPECT_EQ(d.Text(kGoals + "0/btnMain0/StateText"), "Claimed");
        EXPECT_EQ(d.Text(kGoals + "1/btnMain1/ClaimLabel"), "Claim");
        EXPECT_EQ(
            d.Text(kSide + "Body/Conditions"),
            "1.Build a Farm (1/1)\n2.Lay a stretch of road (1/1)\n3.Harvest 10 wheat at the farm (10/10)");
    }
    {
        SCOPED_TRACE("the goals claimed");
        Dump d(dir / "goals.json");
        EXPECT_EQ(d.Text(kGoals + "2/btnMain2/StateText"), "Claimed");
        EXPECT_EQ(d.Text(kGold), std::to_string(gold + 500));
    }
    {
        SCOPED_TRACE("the quest claimed: the panel closes, the next quest takes the side panel");
        Dump d(dir / "claimed.json");
        EXPECT_EQ(d.Text("UIRoot/UI_task"), "hidden");
        EXPECT_EQ(d.Text(kSide + "Header/Title"), "Water and Steam");
        EXPECT_EQ(d.Text(kMain + "questName_Main"), "Water and Steam");
        EXPECT_EQ(d.Text(kGold), std::to_string(gold + 3500));
    }
    auto expectClaimed = [&](const json& player, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(player["goldCoin"], gold + 3500);
        EXPECT_EQ(player["diamond"], diamonds + 20);
        bool first = false, second = false;
        for (const auto& q : player["questions"]) {
            first = first || q["questId"] == 1;
            second = second || q["questId"] == 2;
        }
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
    };
    Save claimed(data / "playerdata");
    expectClaimed(claimed.player, "the local save");
    EXPECT_EQ(claimed.Count(401), manuals + 2);

    // A restart uploads what it read: the server's copy agrees.
    ASSERT_TRUE(server.Reset());
    Restart(data, "restart");
    expectClaimed(ServerPlayer(data), "the server's copy");
}

TEST_F(QuestScenarioTest, ACityWithItsTownHallAtLevelThreeClaimsTheFirstProsperityGift) {
    const fs::path data = dir / "data";
    Play(data, "first", kFirstEnter);
    // The town hall raised to level 3: prosperity 222 with the starting buildings (the first gift
    // needs 200).
    Save raised(data / "playerdata");
    json city = json::parse(raised.city);
    bool hall = false;
    for (auto& b : city["buildings"])
        if (b["id"] == 100210) {
            b["id"] = 10021003;
            b["level"] = 3;
            hall = true;
        }
    ASSERT_TRUE(hall);
    raised.city = city.dump();
    const int gold = raised.player["goldCoin"];
    const int manuals = raised.Count(401);
    raised.Write(data / "playerdata");

    Play(data, "gift",
         kEnter + DumpTo("city.json") + "tap-object " + kMarker + "\nwait 5\n" + DumpTo("gift.json") +
             "tap-object " + kGift + "btnGet\nwait 5\ntap-object " + kMarker + "\nwait 2\n" +
             DumpTo("after.json"));
    {
        Dump d(dir / "city.json");
        EXPECT_EQ(d.Text("UIRoot/MainUI/UI_HeadInfo/ProsperityPanel/prosperityValue"), "222");
    }
    {
        SCOPED_TRACE("the gift");
        Dump d(dir / "gift.json");
        EXPECT_TRUE(d.Shows("UIRoot/UI_prosperity_award"));
        EXPECT_EQ(d.Text(kGift + "txtItemName"), "Unlocks at prosperity 200");
        EXPECT_EQ(d.Text(kGift + "grid/0/Info/Name"), "Gold");
        EXPECT_EQ(d.Text(kGift + "grid/0/Info/Count"), "x5000");
        EXPECT_EQ(d.Text(kGift + "grid/1/Info/Name"), "Apprentice Manual");
        EXPECT_EQ(d.Text(kGift + "grid/1/Info/Count"), "x3");
    }
    {
        SCOPED_TRACE("claimed: the next gift's need");
        Dump d(dir / "after.json");
        EXPECT_FALSE(d.Shows("UIRoot/UI_prosperity_award"));
        EXPECT_EQ(d.Text(kGold), std::to_string(gold + 5000));
        EXPECT_TRUE(d.Shows("UIRoot/TextRemindAuto"));
        EXPECT_EQ(d.Text("UIRoot/TextRemindAuto/Text"), "Unlocks at prosperity 500");
    }
    Save claimed(data / "playerdata");
    EXPECT_EQ(claimed.player["goldCoin"], gold + 5000);
    EXPECT_EQ(claimed.Count(401), manuals + 3);
    const json& gifts = claimed.player["propGiftState"];
    ASSERT_EQ(gifts.size(), 15u);
    EXPECT_EQ(gifts[0], 2);
    for (size_t i = 1; i < gifts.size(); ++i) EXPECT_EQ(gifts[i], 0) << i;
}

}  // namespace

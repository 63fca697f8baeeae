/*
 * Calls the analytics functions and then reads the log file back from disk, so the checks cover
 * what was really written. The file holds one JSON object per line, and its lines are compared
 * with the calls in the order they were made. Reset stands for a restart of the game between
 * calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Analytics.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class AnalyticsTest : public testsupport::EngineTest {
protected:
    // Parsing runs without exceptions: a broken line fails the test but still goes into the
    // result, so line numbers keep matching the calls. ordered_json keeps members in file order,
    // which the check on the pairs needs.
    static std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(Analytics::LogPath());
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::ordered_json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
            out.push_back(j);
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EveryCallAppendsOneJsonLineWithItsKindNameAndPairs) {
    Analytics::Start("secret-app-key", "TapTap");
    Analytics::SetUserId("device-42");
    Analytics::Event("GetServerTime");
    Analytics::BeginEvent("MainTask", {{"questid", "3"}, {"questname", "建造仓库"}});
    Analytics::EndEvent("MainTask", {{"questid", "3"}, {"questname", "建造仓库"}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["channel"], "TapTap");
    EXPECT_EQ(lines[1]["kind"], "user");
    EXPECT_EQ(lines[2]["kind"], "event");
    EXPECT_EQ(lines[2]["name"], "GetServerTime");
    EXPECT_TRUE(lines[2]["pairs"].empty());
    EXPECT_EQ(lines[3]["kind"], "begin");
    EXPECT_EQ(lines[4]["kind"], "end");
    // User and channel were each given once, and every later event line repeats them.
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(lines[i]["user"], "device-42");
        EXPECT_EQ(lines[i]["channel"], "TapTap");
        EXPECT_TRUE(lines[i]["time"].is_string());
    }
    // Pairs keep the order they were given in.
    auto pairs = lines[3]["pairs"];
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.begin().key(), "questid");
    EXPECT_EQ(pairs["questname"], "建造仓库");
    // The application key is not written out.
    std::ifstream in(Analytics::LogPath());
    // The raw text is searched rather than parsed members, so the key would be found wherever it
    // stood.
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str().find("secret-app-key"), std::string::npos);
}

TEST_F(AnalyticsTest, OddTextsAreEscapedAndLaterRunsAppend) {
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so they cannot go into JSON as they are.
    Analytics::Event("Guide", {{"quote\"and\\slash", "line\nbreak\ttab"},
                               {"ctrl", std::string("\x01\x1f", 2)},
                               {"bad utf8", "ab\xff\xfe"},
                               {"", ""}});
    Analytics::Reset();  // a later run of the game
    Analytics::Event("ExitGame");

    auto lines = Lines();
    // A line break written unescaped would split the first record and raise this count.
    ASSERT_EQ(lines.size(), 2u);
    auto pairs = lines[0]["pairs"];
    EXPECT_EQ(pairs["quote\"and\\slash"], "line\nbreak\ttab");
    EXPECT_EQ(pairs["ctrl"], std::string("\x01\x1f", 2));
    // Only the valid start is compared; what takes the place of the bad bytes is left open.
    EXPECT_EQ(pairs["bad utf8"].get<std::string>().substr(0, 2), "ab");
    EXPECT_EQ(pairs[""], "");
    EXPECT_EQ(lines[1]["name"], "ExitGame");
}

TEST_F(AnalyticsTest, TheDeviceIdentifierIsMadeOnceAndKept) {
    std::string id = Analytics::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    Analytics::Reset();
    EXPECT_EQ(Analytics::DeviceId(), id);
}

}  // namespace

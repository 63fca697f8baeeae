// The analytics catalogue: names, keys and values as the reports expect them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/AnalyticsEvents.h"
#include "engine/platform/Analytics.h"
#include "support/HeadlessEngine.h"

using AE = AnalyticsEvents;
using nlohmann::ordered_json;

namespace {

// Calls the AnalyticsEvents functions and reads back what they wrote to the engine's log file,
// comparing whole records. Sent parses the log from its first line on every call, and Line builds
// the expected record in the same three-field shape, so == can compare the two. Nothing clears the
// log within a test, so records pile up in call order and a test must look at the last one or at
// the whole list. The order of the pairs counts too, because ordered_json objects are equal only
// when their keys come in the same order.
class AnalyticsEventsTest : public testsupport::EngineTest {
protected:
    // kind, name and pairs of every line sent so far.
    static std::vector<ordered_json> Sent() {
        // A log that cannot be opened gives an empty list, while a line that is not valid JSON
        // throws and fails the test.
        std::vector<ordered_json> out;
        std::ifstream in(engine::Analytics::LogPath());
        for (std::string line; std::getline(in, line);) {
            auto j = ordered_json::parse(line);
            // Other fields of the line are dropped here. A missing one of these three reads as
            // null, which then fails the comparison.
            out.push_back({{"kind", j["kind"]}, {"name", j["name"]}, {"pairs", j["pairs"]}});
        }
        return out;
    }
    // Without pairs the default is an empty object, not null, so an event such as ExitGame must
    // still be logged with "pairs": {}.
    static ordered_json Line(const char* kind, const std::string& name,
                             ordered_json pairs = ordered_json::object()) {
        return {{"kind", kind}, {"name", name}, {"pairs", std::move(pairs)}};
    }
};

TEST_F(AnalyticsEventsTest, EveryOperationSendsItsEvent) {
    struct Case {
        // Held as a function so that the call happens inside the loop; made while the table is
        // built, all records would be in the log before the first check.
        std::function<void()> send;
        ordered_json expected;
    };
    const ordered_json stage5 = {{"levelid", "5"}, {"levelname", ""}};  // no stage records: an empty name
    // Shared by four quest calls, which differ only in kind and name.
    const ordered_json quest3 = {{"questid", "3"}, {"questname", ""}};
    // Numbers are expected as text, and some values are derived: level 9 gives nextlevel "10",
    // guide index 0 gives the name BeginGuide1, and hero quality 4 gives 紫 while 9 has no name and
    // gives an empty one.
    std::vector<Case> cases = {
        {[] { AE::TrackBeginCityTownLevel(4); }, Line("begin", "CityTownLevel_4", {{"currentlevel", "4"}})},
        {[] { AE::TrackEndCityTownLevel(4); }, Line("end", "CityTownLevel_4", {{"currentlevel", "4"}})},
        {[] { AE::TrackCityTownUpgrade_Diamond(4, AE::SPEEDUPTYPE::DIAMOND); },
         Line("event", "CityTownUpgradeSpeedup_Diamond", {{"currentlevel", "4"}, {"nextlevel", "5"}})},
        {[] { AE::TrackCityTownUpgrade_Diamond(9, AE::SPEEDUPTYPE::ADS); },
         Line("event", "CityTownUpgradeSpeedup_Ads", {{"currentlevel", "9"}, {"nextlevel", "10"}})},
        {[] { AE::TrackProsperityGift(611); }, Line("event", "ProsperityGift", {{"giftid", "611"}})},
        {[] { AE::TrackProsperityValue(1250); }, Line("event", "Prosperity", {{"prosperity", "1250"}})},
        {[] { AE::TrackSteamValue(40); }, Line("event", "SteamValue", {{"steamvalue", "40"}})},
        {[] { AE::TrackWaterValue(-2); }, Line("event", "WaterValue", {{"watervalue", "-2"}})},
        {[] { AE::TrackBeginMainTask(3); }, Line("begin", "MainTask", quest3)},
        {[] { AE::TrackEndMainTask(3); }, Line("end", "MainTask", quest3)},
        {[] { AE::TrackDayTask(3); }, Line("event", "DayTask", quest3)},
        {[] { AE::TrackGrowingTask(3); }, Line("event", "GrowingTask", quest3)},
        {[] { AE::TrackFightWatchAds(5, true); }, Line("event", "Fight_SUCC_WatchAds", stage5)},
        {[] { AE::TrackFightWatchAds(5, false); }, Line("event", "Fight_Fail_WatchAds", stage5)},
        {[] { AE::TrackOnhook(5, 8); },
         Line("event", "Onhook_Start", {{"levelid", "5"}, {"levelname", ""}, {"timehours", "8"}})},
        {[] { AE::TrackOnhookAdsSpeedup(5); }, Line("event", "Onhook_AdsSpeedup", stage5)},
        {[] { AE::TrackOnhook_GetReward(5); }, Line("event", "Onhook_GetReward", stage5)},
        {[] { AE::TrackGetFloating(); }, Line("event", "GetFloating")},
        {[] { AE::TrackExtendMap(3); }, Line("event", "ExtendMap", {{"areaindex", "3"}})},
        {[] { AE::TrackHeroSkills(4, 2001); },
         Line("event", "HeroInfo", {{"quality", "紫"}, {"skillid", "2001"}, {"skillname", ""}})},
        {[] { AE::TrackHeroSkills(9, 2001); },
         Line("event", "HeroInfo", {{"quality", ""}, {"skillid", "2001"}, {"skillname", ""}})},
        {[] { AE::TrackLoadingEnd(true); },
         Line("event", "LoadingEnd_First", {{"loadingok", "第一次加载成功"}})},
        {[] { AE::TrackLoadingEnd(false); }, Line("event", "LoadingEnd", {{"loadingok", "加载成功"}})},
        {[] { AE::TrackGuide(2, 7); }, Line("event", "Guide", {{"引导ID", "2"}, {"当前引导第几步", "7"}})},
        {[] { AE::TrackBeginGuide(0); }, Line("begin", "BeginGuide1")},
        {[] { AE::TrackEndGuide(1); }, Line("end", "BeginGuide2")},
        {[] { AE::TrackExitGame(); }, Line("event", "ExitGame")},
        {[] { AE::TrackGetServerTime(); }, Line("event", "GetServerTime")},
        {[] { AE::TrackUpdateResources("item.json"); },
         Line("event", "DownloadResources", {{"downloadfile", "item.json"}})},
        {[] { AE::TrackLoadResources("LoadConfigOK"); },
         Line("event", "loadresources", {{"loadfile", "LoadConfigOK"}})},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].send();
        auto sent = Sent();
        // Each call must add exactly one record, already readable when it returns: after case 2
        // there are 3. A wrong count stops the test, since later cases would be compared with
        // shifted records.
        ASSERT_EQ(sent.size(), i + 1);
        EXPECT_EQ(sent.back(), cases[i].expected) << sent.back().dump();
    }
}

// TrackBeginFight receives only the stage id, so it opens both outcomes, and TrackEndFight closes
// the one its flag picks. The other stays open, and the next battle begins both again.
TEST_F(AnalyticsEventsTest, ABattleBeginsBothOutcomesAndEndsTheOneThatHappened) {
    const ordered_json stage = {{"levelid", "1001"}, {"levelname", ""}};
    AE::TrackBeginFight(1001);
    AE::TrackEndFight(1001, true);
    AE::TrackBeginFight(1001);
    AE::TrackEndFight(1001, false);
    // Four calls make six records, 2 + 1 + 2 + 1. Comparing the whole list also fixes their order
    // and rules out an end for the other outcome.
    EXPECT_EQ(Sent(), (std::vector<ordered_json>{
                          Line("begin", "FightSucc", stage), Line("begin", "FightFail", stage),
                          Line("end", "FightSucc", stage), Line("begin", "FightSucc", stage),
                          Line("begin", "FightFail", stage), Line("end", "FightFail", stage)}));
}

}  // namespace

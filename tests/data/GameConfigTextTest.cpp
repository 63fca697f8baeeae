// The configuration text, the hero names and the stored switches.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "data/FileTools.h"
#include "data/GameConfig.h"
#include "data/LanguageTestSupport.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::KeyValueStore;
using GC = GameConfig;

namespace {

std::string Fixture(const std::string& name) {
    return testsupport::ReadFile(std::string(QUORVANE_TEST_DATA_DIR) + "/data/fixtures/" + name);
}

// Splits at line feeds only, so a carriage return stays at the end of its line. A final line feed
// adds no empty line, but an empty line in the middle is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The separator goes between lines and not after the last: "a" and "b" joined with "\r\n" give
// "a\r\nb". The last line therefore never gains a carriage return.
std::string Join(const std::vector<std::string>& lines, const std::string& separator = "\n") {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? separator : "") + lines[i];
    return out;
}

// The configuration lives in static members that outlast a test, so it is reset both before and
// after each one. Tests change a copy of the fixture's lines and parse the joined text.
class GameConfigTextTest : public testsupport::LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        GC::ResetConfig();
        config = Lines(Fixture("gameconfig.txt"));
        // Tests address lines by fixed index up to 19, so a fixture of another length stops them
        // here.
        ASSERT_EQ(config.size(), 20u);
    }
    void TearDown() override {
        GC::ResetConfig();
        LanguageTest::TearDown();
    }
    // The fixture with one line replaced.
    std::string With(size_t line, const std::string& text) const {
        // Works on a copy, so config stays intact for the next call. The index counts from zero,
        // and at() throws if it is out of range.
        auto lines = config;
        lines.at(line) = text;
        return Join(lines);
    }
    std::vector<std::string> config;
};

TEST_F(GameConfigTextTest, EveryValueIsTakenByItsPosition) {
    ASSERT_TRUE(GC::ParseConfigText(Join(config)));
    EXPECT_EQ(GC::heroExpItems, (std::vector<int32_t>{301, 302, 303}));
    EXPECT_EQ(GC::heroBreakItems, (std::vector<int32_t>{310, 1, 1000, 310, 2, 2000}));
    EXPECT_EQ(GC::roadPrice, (std::vector<int32_t>{10, 1, 20, 2, 40, 4}));
    EXPECT_EQ(GC::shopitem0, (std::vector<int32_t>{401, 402}));
    EXPECT_EQ(GC::shopitem1, (std::vector<int32_t>{403, 404}));
    EXPECT_EQ(GC::shopitem2, (std::vector<int32_t>{405}));
    EXPECT_EQ(GC::npcResNames, (std::vector<std::vector<std::string>>{
                                   {"npc_worker", "npc_clerk"}, {"npc_banker"}, {"npc_baron", "npc_lady"}}));
    EXPECT_TRUE(GC::OpenGuide);
    // Six values are the minimum: a surplus one is dropped here, while five are refused in
    // AFaultyLineStopsTheReadingThere.
    EXPECT_EQ(GC::adsSpeedup, (std::array<int32_t, 6>{50, 120, 30, 180, 20, 240}));  // the seventh is ignored
    EXPECT_FLOAT_EQ(GC::StrengthCostRate, 0.5f);
    EXPECT_EQ(GC::initRoads, (std::vector<int32_t>{10, 10, 10, 11, 10, 12}));
    EXPECT_EQ(GC::initStructures, (std::vector<int32_t>{100011, 12, 10, 100040, 8, 12}));
    EXPECT_EQ(GC::HeadIconsItemIds, (std::vector<int32_t>{500, 501, 502, 503}));
    // The result is the position in the list: 502 is the third of 500 to 503, so 2. An unknown id
    // gives 0, which callers can't tell from the first icon.
    EXPECT_EQ(GC::GetHeadiconIndex(502), 2);
    EXPECT_EQ(GC::GetHeadiconIndex(999), 0);
    EXPECT_EQ(GC::AdsAppId, "quorvane-test-app");
    EXPECT_EQ(GC::AdsUnitId, "quorvane-test-unit");
    EXPECT_EQ(GC::AdsRewardDiamondCount, 20);
    EXPECT_TRUE(GC::ShowAds);
    EXPECT_EQ(GC::noviceGiftId, 900);
    EXPECT_TRUE(GC::propsGift.empty());  // nothing after the colon: no prosperity gifts
    EXPECT_FALSE(GC::CanUseGMTool);
}

TEST_F(GameConfigTextTest, ValuesEndAtASecondColonAndNumbersMayHaveSpaces) {
    std::vector<std::string> lines = config;
    // Only the part between the first and second colon is read, so the 3 never reaches the list.
    lines[2] = "roadPrice:1,2:3";
    // The two numbers are the first and last id of a range, both included. Equal ends therefore
    // give one id, not two.
    lines[12] = "HeadIconsItemIds:700, 700";
    lines[15] = "AdsRewardDiamondCount: -4 ";
    lines[18] = "propsGift:611,612,613";
    lines[13] = "AdsAppId: spaced id ";
    ASSERT_TRUE(GC::ParseConfigText(Join(lines)));
    EXPECT_EQ(GC::roadPrice, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(GC::HeadIconsItemIds, (std::vector<int32_t>{700}));
    EXPECT_EQ(GC::AdsRewardDiamondCount, -4);
    EXPECT_EQ(GC::propsGift, (std::vector<int32_t>{611, 612, 613}));
    EXPECT_EQ(GC::AdsAppId, " spaced id ");  // texts are taken unchanged
}

// The comparison is exact, with no trimming and no change of case. Any other text, even an empty
// one, means no and is not an error, unlike an empty number list.
TEST_F(GameConfigTextTest, YesOnlyForExactlyTrue) {
    for (auto [text, yes] : {std::pair{"true", true}, std::pair{"True", false}, std::pair{"true ", false},
                             std::pair{"yes", false}, std::pair{"1", false}, std::pair{"", false}}) {
        ASSERT_TRUE(GC::ParseConfigText(With(19, std::string("CanUseGMTool:") + text)));
        EXPECT_EQ(GC::CanUseGMTool, yes) << '"' << text << '"';
    }
}

// With "\r\n" endings each value but the last keeps a "\r". Number reading tolerates it as
// trailing space, but "true\r" is not "true", and texts such as AdsAppId carry it along. The parse
// still succeeds, so the log message is the only sign.
TEST_F(GameConfigTextTest, CarriageReturnsTurnYesIntoNoButNumbersStillRead) {
    // The capture has to exist before the parse, or the message would be missed.
    testsupport::LogCapture log;
    ASSERT_TRUE(GC::ParseConfigText(Join(config, "\r\n")));
    EXPECT_FALSE(GC::OpenGuide);  // "true\r"
    EXPECT_FALSE(GC::ShowAds);
    EXPECT_EQ(GC::heroExpItems, (std::vector<int32_t>{301, 302, 303}));
    EXPECT_EQ(GC::AdsRewardDiamondCount, 20);
    EXPECT_EQ(GC::AdsAppId, "quorvane-test-app\r");
    EXPECT_TRUE(log.Contains("carriage returns"));
}

// The line count is checked before any value is stored. The first line is good here, yet
// heroExpItems stays empty.
TEST_F(GameConfigTextTest, FewerThanTwentyLinesIsAnErrorAndSetsNothing) {
    auto lines = config;
    lines.pop_back();
    auto status = GC::ParseConfigText(Join(lines));
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("19 lines"), std::string::npos) << status.error();
    EXPECT_TRUE(GC::heroExpItems.empty());
    // A final line feed after twenty lines is fine; what follows the twentieth is ignored.
    EXPECT_TRUE(GC::ParseConfigText(Join(config) + "\nextra:line\n"));
}

TEST_F(GameConfigTextTest, AFaultyLineStopsTheReadingThere) {
    struct Case {
        size_t line;
        const char* text;
    };
    // The rows cover different faults: text for a number, too few values, a range without its end,
    // two groups for three shop lists, no colon, an empty list, an empty element, a number beyond
    // 32 bits and a range far too long to expand.
    for (Case c : {Case{9, "StrengthCostRate:fast"}, Case{8, "adsSpeedup:1,2,3,4,5"},
                   Case{12, "HeadIcons:500"}, Case{3, "shopitems:1,2|3"}, Case{10, "initRoads 10,10"},
                   Case{0, "heroExpItems:"}, Case{11, "initStructures:1,,2"}, Case{17, "noviceGiftId:gift"},
                   Case{15, "diamonds:99999999999"}, Case{12, "HeadIcons:0,2000000000"}}) {
        SCOPED_TRACE(c.text);
        auto status = GC::ParseConfigText(With(c.line, c.text));
        ASSERT_FALSE(status);
        EXPECT_NE(status.error().find("line " + std::to_string(c.line + 1)), std::string::npos)
            << status.error();
        // What came before stays; what comes after keeps its default.
        if (c.line > 1) {
            EXPECT_EQ(GC::heroBreakItems.size(), 6u);
        }
        EXPECT_TRUE(GC::propsGift.empty());
        EXPECT_FALSE(GC::CanUseGMTool);
        // AdsAppId is read at index 13, so earlier faults must leave it empty. The last row also
        // shows that a parse starts from the defaults: the row before it got past index 13 and set
        // AdsAppId, and nothing here calls ResetConfig in between.
        if (c.line < 13) {
            EXPECT_EQ(GC::AdsAppId, "");
        }
    }
    // The lines the game does not read may hold anything.
    EXPECT_TRUE(GC::ParseConfigText(With(4, "anything without a colon")));
}

// The names file holds lists for several languages, and the parse keeps those of the language
// fixed at launch. The same text therefore gives "Bolt", "铁柱" or "鐵柱" first.
TEST_F(GameConfigTextTest, HeroNamesOfTheLaunchLanguage) {
    const std::string names = Fixture("heronames.txt");
    for (auto [lan, firstMale, lastFemale] :
         {std::tuple{10, "Bolt", "Valve"}, std::tuple{6, "铁柱", "阀"}, std::tuple{41, "鐵柱", "閥"}}) {
        // The stored language takes effect only at a launch, so it must be set before Relaunch,
        // and the names parsed after it.
        KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, lan);
        Relaunch();
        ASSERT_TRUE(GC::ParseHeroNames(names));
        ASSERT_EQ(GC::maleFirstNames.size(), 3u);
        EXPECT_EQ(GC::maleFirstNames[0], firstMale);
        EXPECT_EQ(GC::femaleLastNames, (std::vector<std::string>{lastFemale}));
    }
}

// Each draw leaves out the last entry of a list, unless the list has just one. Three male first
// names and two last names thus give 2 x 1 = 2 full names. 1 selects the female lists; 0 and 2
// both use the male ones.
TEST_F(GameConfigTextTest, ARandomNameNeverTakesTheLastNameOfAList) {
    ASSERT_TRUE(GC::ParseHeroNames(Fixture("heronames.txt")));  // English device
    std::set<std::string> male, female, other;
    // With two equally likely names, 300 draws make it practically impossible to miss one, so
    // comparing whole sets is not flaky.
    for (int i = 0; i < 300; ++i) {
        male.insert(GC::GetRandomName(0));
        female.insert(GC::GetRandomName(1));
        other.insert(GC::GetRandomName(2));
    }
    // Three first names (the last never drawn) and two last names (only the first drawn).
    EXPECT_EQ(male, (std::set<std::string>{"Bolt·Cog", "Gear·Cog"}));
    EXPECT_EQ(female, (std::set<std::string>{"Ada·Valve"}));  // a list of one gives its one name
    EXPECT_EQ(other, male);
    GC::ResetConfig();
    EXPECT_EQ(GC::GetRandomName(0), "·");  // no names: no crash
}

// As with the configuration text, lists are stored as they are read. Both first-name lists survive
// the cut, and the last names stay empty.
TEST_F(GameConfigTextTest, AShortNamesFileKeepsTheListsBeforeTheFault) {
    auto lines = Lines(Fixture("heronames.txt"));
    lines.resize(6);  // the English block breaks after its female first names
    auto status = GC::ParseHeroNames(Join(lines));
    ASSERT_FALSE(status);
    EXPECT_EQ(GC::maleFirstNames.size(), 3u);
    EXPECT_EQ(GC::femaleFirstNames.size(), 2u);
    EXPECT_TRUE(GC::maleLastNames.empty());
    lines = Lines(Fixture("heronames.txt"));
    lines[9] = "no colon here";
    EXPECT_FALSE(GC::ParseHeroNames(Join(lines)));
}

// The two files load independently: one that is missing makes the result an error naming it, but
// the other is still read.
TEST_F(GameConfigTextTest, LoadConfigReadsBothDataFiles) {
    WriteDataFile("gameconfig.txt", Fixture("gameconfig.txt"));
    WriteDataFile("heronames.txt", Fixture("heronames.txt"));
    ASSERT_TRUE(GC::LoadConfig());
    EXPECT_EQ(GC::noviceGiftId, 900);
    EXPECT_EQ(GC::maleLastNames, (std::vector<std::string>{"Cog", "Boiler"}));

    // Without this reset, the names checked at the end could be left over from the first load.
    GC::ResetConfig();
    ASSERT_TRUE(engine::Files::Remove((dir_ / "gameconfig.txt").string()));
    auto status = GC::LoadConfig();
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find("gameconfig.txt"), std::string::npos);
    EXPECT_EQ(GC::maleLastNames.size(), 2u);  // the names still loaded
}

// "1" and "true" force the guide on, "0" and "false" force it off. An empty or unknown setting,
// such as "maybe" or "2", leaves the data's value in place.
TEST_F(GameConfigTextTest, TheOpenGuideSettingOverridesTheData) {
    struct Case {
        const char* data;     // line 8's value
        const char* setting;  // "" is no setting
        bool open;
    };
    const Case cases[] = {
        {"true", "", true},       {"false", "", false},    {"true", "0", false},    {"false", "1", true},
        {"true", "false", false}, {"false", "true", true}, {"true", "maybe", true}, {"false", "2", false},
    };
    // LoadConfig needs both files to succeed, and the names don't change between cases, so writing
    // them once is enough.
    WriteDataFile("heronames.txt", Fixture("heronames.txt"));
    for (const Case& c : cases) {
        std::vector<std::string> lines = config;
        lines[7] = std::string("OpenGuide:") + c.data;
        WriteDataFile("gameconfig.txt", Join(lines));
        // The override is applied while loading, so the setting has to be in place before
        // LoadConfig.
        engine::Settings::Set("openGuide", c.setting);
        GC::ResetConfig();
        ASSERT_TRUE(GC::LoadConfig()) << c.data << " " << c.setting;
        EXPECT_EQ(GC::OpenGuide, c.open) << "data " << c.data << ", setting '" << c.setting << "'";
    }
    // An empty value counts as no setting, so the last case's override doesn't reach later tests.
    engine::Settings::Set("openGuide", "");
}

// The call without an argument reads the stored value, and the one with an argument writes it.
// With nothing stored, music and sound are on and the double-coins time is 0.
TEST_F(GameConfigTextTest, StoredSwitchesAndTheirDefaults) {
    EXPECT_TRUE(GC::IsMusicOn());
    EXPECT_TRUE(GC::IsSoundOn());
    EXPECT_EQ(GC::DoubleCoinsTime(), 0);
    // A stored 2 reads as off, so the switch is not simply "anything but zero".
    KeyValueStore::SetInt("musicstate", 2);
    KeyValueStore::SetInt("soundstate", 2);
    EXPECT_FALSE(GC::IsMusicOn());
    EXPECT_FALSE(GC::IsSoundOn());
    GC::IsSoundOn(true);
    EXPECT_EQ(KeyValueStore::GetInt("soundstate"), 1);
    GC::IsMusicOn(false);
    // The fallback 7 proves that a 0 was really stored: a missing key would give 7.
    EXPECT_EQ(KeyValueStore::GetInt("musicstate", 7), 0);
    GC::DoubleCoinsTime(GC::doubleCoinsTime);
    EXPECT_EQ(KeyValueStore::GetInt("doubleCoinTime"), 300);
    EXPECT_EQ(GC::DoubleCoinsTime(), 300);
}

// The file follows the language of the launch, and 14, which has no tips file of its own here,
// falls back to the English one.
TEST_F(GameConfigTextTest, TipsFileAndRootFollowTheLaunch) {
    for (auto [lan, file] : {std::pair{6, "tips"}, std::pair{10, "tips_en"}, std::pair{41, "tips_ct"},
                             std::pair{14, "tips_en"}}) {
        KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, lan);
        Relaunch();
        EXPECT_EQ(GC::tipsfile(), file) << lan;
    }
    // The root ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(GC::RootPath(), dir_.str() + "/");
}

}  // namespace

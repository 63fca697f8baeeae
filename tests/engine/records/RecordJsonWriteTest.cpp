// The save writer, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestRecords.h"
#include "engine/Log.h"
#include "engine/records/RecordJson.h"

using engine::JsonText;
using engine::RecordJson;
using namespace testrecords;

namespace {

// Starts from an empty string, so the result is this one number's text and can be compared whole.
std::string FloatText(float f) {
    std::string s;
    JsonText::Float(s, f);
    return s;
}

std::string Text(const std::string& utf8) {
    std::string s;
    JsonText::String(s, utf8);
    return s;
}

// The float is widened to double and written with up to 15 significant digits, so 0.1f shows its
// real value and not "0.1".
TEST(RecordJsonWriteTest, FloatsAreWidenedWithFifteenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 123456789 becomes 123456792 because floats of that size are 8 apart. 1e15f is
    // 999999986991104, which just fits in 15 digits and stays plain; 1e16f needs 17 and switches
    // to an exponent. Small values switch below 0.0001, and 0.0001f itself lies slightly under
    // that.
    const Case cases[] = {
        {0.1f, "0.100000001490116"},
        {3.0f, "3.0"},
        {2.0f, "2.0"},
        {1.5f, "1.5"},
        {-2.0f, "-2.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.3f, "0.300000011920929"},
        {100.25f, "100.25"},
        {123456789.0f, "123456792.0"},
        {1e15f, "999999986991104.0"},
        {1e16f, "1.00000002725642E+16"},  // exponent form: no ".0" added
        {1e20f, "1.00000002004088E+20"},
        {0.0001f, "9.99999974737875E-05"},
        {std::ldexp(1.0f, -20), "9.5367431640625E-07"},
        {std::numeric_limits<float>::max(), "3.40282346638529E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.40129846432482E-45"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

// A double gets the fewest digits that read back to the same value, but shares the float style:
// ".0" on whole numbers, and an upper-case E with a signed exponent.
TEST(RecordJsonWriteTest, DoublesAreShortestWithTheSameStyle) {
    std::string s;
    JsonText::Double(s, 0.1);
    EXPECT_EQ(s, "0.1");
    s.clear();
    JsonText::Double(s, 1e20);
    EXPECT_EQ(s, "1E+20");
    s.clear();
    JsonText::Double(s, 4.0);
    EXPECT_EQ(s, "4.0");
}

// Collects error lines while it is in scope. The sink holds this object's address, so the object
// must stay where it was built, and two of them cannot be active together.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view text, void* user) {
                // The text arrives as a view, so it is copied into a string that can outlive the
                // call.
                if (level == engine::LogLevel::Error)
                    static_cast<LogCapture*>(user)->errors.emplace_back(text);
            },
            this);
    }
    ~LogCapture() { engine::Log::SetSink(nullptr, nullptr); }
};

TEST(RecordJsonWriteTest, NonFiniteFloatsAreWrittenAsZeroWithAnError) {
    LogCapture log;
    Player p;
    p.GoldcoinAverageValue = std::numeric_limits<float>::quiet_NaN();
    std::string json = RecordJson::Write(p);
    // The comma is part of the search so that the whole value must be 0.0, not just the start of a
    // longer number.
    EXPECT_NE(json.find("\"GoldcoinAverageValue\":0.0,"), std::string::npos) << json;
    // Must stop the test if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("GoldcoinAverageValue"), std::string::npos);

    EXPECT_EQ(FloatText(std::numeric_limits<float>::infinity()), "0.0");
    EXPECT_EQ(FloatText(-std::numeric_limits<float>::infinity()), "0.0");
    // The text reads back: the save stays loadable.
    EXPECT_TRUE(RecordJson::Read<Player>(json));
}

TEST(RecordJsonWriteTest, TextsAreEscapedForTheSave) {
    struct Case {
        std::string utf8;
        const char* json;
    };
    const std::vector<Case> cases = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"a|b \"c\"\nd", "\"a|b \\\"c\\\"\\nd\""},
        {"back\\slash/and/slashes", "\"back\\\\slash/and/slashes\""},
        {"\r\t\f\b", "\"\\r\\t\\f\\b\""},
        {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001F\\u007F\""},
        {std::string("nul\0here", 8), "\"nul\\u0000here\""},
        {"中文", "\"\\u4E2D\\u6587\""},
        {"é~", "\"\\u00E9~\""},
        {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},  // U+1F600, beyond the basic plane
        {"\xEF\xBF\xBF", "\"\\uFFFF\""},
        {"bad\xFFtail", "\"bad\\uFFFDtail\""},          // not UTF-8
        {"\xC0\xAF", "\"\\uFFFD\\uFFFD\""},             // over-long form
        {"\xED\xA0\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},  // an encoded surrogate
        {"cut\xE4\xB8", "\"cut\\uFFFD\\uFFFD\""},       // truncated sequence
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.utf8), c.json) << c.json;
}

// Hero visits power last, yet it is written second: the writer puts the properties ahead of all
// fields, and then the fields of Role before Hero's own. With level 1 and quality 2, expMax is (30
// + 270) * 2 = 600.
TEST(RecordJsonWriteTest, PropertiesComeFirstThenFieldsBaseFirst) {
    Hero h;
    h.level = 1;
    h.quality = 2;
    h.name = "Ada";
    h.equipIds = {nullptr, std::make_shared<Item>(Item{7, 1})};
    EXPECT_EQ(RecordJson::Write(h),
              "{\"expMax\":600,\"power\":10,\"level\":1,\"quality\":2,\"name\":\"Ada\",\"exp\":0,"
              "\"upgradeRatio\":0.0,\"equipIds\":[null,{\"id\":7,\"count\":1}]}");
}

// Members still at their defaults are written too, such as diamond. The heroCount property leads
// although Player visits it last, and the timer of a buff does not appear.
TEST(RecordJsonWriteTest, WholeRecordWithNullsNestingAndLists) {
    Player p;
    p.bag.grids = {Item{269, 3}, Item{12, 40}};
    p.goldCoin = -5;
    Hero h;
    h.name = "\u5F20\u4E09|x";
    p.herosData.push_back(h);
    p.GoldcoinAverageValue = 0.1f;
    p.townName = "Brass/Town";
    EXPECT_EQ(RecordJson::Write(p),
              "{\"heroCount\":1,"
              "\"bag\":{\"extendLevel\":1,\"grids\":[{\"id\":269,\"count\":3},{\"id\":12,\"count\":40}]},"
              "\"goldCoin\":-5,\"diamond\":200,\"playerHeadIcon\":null,\"playerHeadsState\":[1,0,0],"
              "\"herosData\":[{\"expMax\":300,\"power\":10,\"level\":1,\"quality\":1,"
              "\"name\":\"\\u5F20\\u4E09|x\",\"exp\":0,\"upgradeRatio\":0.0,\"equipIds\":[]}],"
              "\"produceBuffs\":[{\"SpeedupSeconds\":120,\"_speedupRatio\":10,\"isRunning\":0},"
              "{\"SpeedupSeconds\":120,\"_speedupRatio\":10,\"isRunning\":0}],"
              "\"GoldcoinAverageValue\":0.100000001490116,\"stepIndexes\":null,\"townName\":\"Brass/Town\","
              "\"lastReward\":null}");
}

TEST(RecordJsonWriteTest, PlainValuesAndLists) {
    EXPECT_EQ(RecordJson::Write(std::vector<int32_t>{12, 40}), "[12,40]");
    EXPECT_EQ(RecordJson::Write(std::vector<int32_t>{}), "[]");
    // An unset optional list is null, while the empty list above is [], so the two stay distinct
    // in the save.
    EXPECT_EQ(RecordJson::Write(std::optional<std::vector<int32_t>>{}), "null");
    EXPECT_EQ(RecordJson::Write(std::vector<std::vector<float>>{{1.0f}, {}}), "[[1.0],[]]");
    // The value does not fit in 32 bits, so the writer must carry the full 64.
    EXPECT_EQ(RecordJson::Write(int64_t{-9000000000}), "-9000000000");
    EXPECT_EQ(RecordJson::Write(true), "true");
}

TEST(RecordJsonWriteTest, SplitsAtTheFirstBarOutsideTexts) {
    // Two bars lie inside the text, the second after an escaped quote that must not end it. Of the
    // two bars outside, the first is wanted.
    std::string save = "{\"n\":\"a|b\\\"|c\"}|{\"x\":1}|tail";
    size_t at = JsonText::FindOutsideStrings(save, '|');
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(save.substr(0, at), "{\"n\":\"a|b\\\"|c\"}");
    EXPECT_EQ(JsonText::FindOutsideStrings("{\"n\":\"a|b\"}", '|'), std::string::npos);
    EXPECT_EQ(JsonText::FindOutsideStrings("|", '|'), 0u);
    // The backslashes are at 6 and 7, the closing quote at 8, the brace at 9 and the bar at 10.
    // Taking the second backslash as escaping the quote would leave the text open and hide the
    // bar.
    EXPECT_EQ(JsonText::FindOutsideStrings("{\"n\":\"\\\\\"}|", '|'),
              10u);  // an escaped backslash ends before the quote
}

}  // namespace

// The save reader: defaults, names, nulls, kinds, and garbage that must not crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRecords.h"
#include "engine/Log.h"
#include "engine/records/RecordJson.h"

using engine::RecordJson;
using namespace testrecords;

namespace {

// Builds the fully filled save that the round trip, repair and damage tests share. It sets values
// whose text is easy to get wrong: null list entries, a bar and quotes inside a name, a character
// beyond the basic plane, and floats with no short decimal form.
Player Sample() {
    Player p;
    p.bag.extendLevel = 3;
    p.bag.grids = {Item{269, 3}, Item{12, 40}};
    p.goldCoin = 123;
    p.playerHeadIcon = "head_01";
    // Four entries where the default list has three, so a reader that wrote into the default list
    // without resizing it would show up.
    p.playerHeadsState = {1, 1, 0, 0};
    Hero h;
    h.level = 12;
    h.quality = 3;
    h.name = "\u738B\u5C0F\u4E8C \"Two\" |\n\U0001F600";
    h.upgradeRatio = 0.1f;
    // The nulls on both sides of the real item must keep their places, since the position in the
    // list is part of what Hero compares.
    h.equipIds = {nullptr, std::make_shared<Item>(Item{501, 1}), nullptr};
    // The second hero is all defaults, so its unset name is written as null between filled
    // records.
    p.herosData = {h, Hero{}};
    p.produceBuffs[1].isRunning = 1;
    p.GoldcoinAverageValue = 1.0f / 3.0f;
    p.stepIndexes = std::vector<int32_t>{1, 1, 0};
    p.townName = "Cog|Harbour";
    p.lastReward = std::make_shared<Item>(Item{270, 5});
    return p;
}

// Writes, reads and writes again. Comparing the records alone is not enough: 0.0 and -0.0 are
// equal as floats but differ in the text, so the second text is compared as well.
TEST(RecordJsonReadTest, WriteReadWriteIsByteIdentical) {
    Player p = Sample();
    std::string first = RecordJson::Write(p);
    auto back = RecordJson::Read<Player>(first);
    ASSERT_TRUE(back) << back.error();
    // Buff also compares its timer, which is never written. This holds because Sample leaves every
    // timer at 0, so a sample with a running timer would fail here.
    EXPECT_EQ(*back, p);
    EXPECT_EQ(RecordJson::Write(*back), first);
}

TEST(RecordJsonReadTest, ReadsTheWritersExampleBack) {
    auto h = RecordJson::Read<Hero>(
        "{\"expMax\":600,\"power\":10,\"level\":1,\"quality\":2,\"name\":\"\\u5F20\\u4E09|x\",\"exp\":0,"
        "\"upgradeRatio\":0.100000001490116,\"equipIds\":[null,{\"id\":7,\"count\":1}]}");
    ASSERT_TRUE(h) << h.error();
    EXPECT_EQ(h->quality, 2);
    EXPECT_EQ(h->name, "\u5F20\u4E09|x");
    // The text has 15 digits, more than the 9 a float needs, so narrowing it gives back exactly
    // 0.1f.
    EXPECT_EQ(h->upgradeRatio, 0.1f);
    ASSERT_EQ(h->equipIds.size(), 2u);
    EXPECT_EQ(h->equipIds[0], nullptr);
    // Stops the test here if the entry is null, because the next line dereferences it.
    ASSERT_NE(h->equipIds[1], nullptr);
    EXPECT_EQ(h->equipIds[1]->id, 7);
    // The 600 is not taken from the text, as expMax has no setter. It is computed again from the
    // level and quality read: (1 * 30 + 270) * 2.
    EXPECT_EQ(h->ExpMax(), 600);
}

TEST(RecordJsonReadTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    auto p = RecordJson::Read<Player>("{\"diamond\":7,\"whatIsThis\":{\"deep\":[1,2,{}]},\"heroCount\":99}");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->diamond, 7);
    EXPECT_EQ(p->goldCoin, 50000);
    // A missing list keeps the three default entries; an explicit null, tested further down,
    // empties it instead.
    EXPECT_EQ(p->playerHeadsState, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(p->produceBuffs.size(), 2u);
    EXPECT_EQ(p->herosData.size(), 0u);  // heroCount is read-only: dropped

    auto empty = RecordJson::Read<Player>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, Player{});
}

// Null is not the same as a missing member. A list ends up empty even where its default has
// entries, an optional or a pointer is unset, a plain text becomes "", and a nested record goes
// back to its defaults.
TEST(RecordJsonReadTest, NullResetsTextsListsAndRecords) {
    auto p = RecordJson::Read<Player>(
        "{\"bag\":null,\"playerHeadIcon\":null,\"playerHeadsState\":null,\"produceBuffs\":null,"
        "\"stepIndexes\":null,\"townName\":null,\"lastReward\":null}");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->bag, Bag{});
    EXPECT_FALSE(p->playerHeadIcon);
    EXPECT_TRUE(p->playerHeadsState.empty());
    EXPECT_TRUE(p->produceBuffs.empty());
    EXPECT_FALSE(p->stepIndexes);
    EXPECT_EQ(p->townName, "");
    EXPECT_EQ(p->lastReward, nullptr);
}

TEST(RecordJsonReadTest, NumbersAreConvertedToTheMembersKind) {
    auto p = RecordJson::Read<Player>(
        "{\"goldCoin\":3.0,\"diamond\":-0.0,\"GoldcoinAverageValue\":0.1,\"playerHeadsState\":[1e2,2]}");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->goldCoin, 3);
    EXPECT_EQ(p->diamond, 0);
    EXPECT_EQ(p->GoldcoinAverageValue, 0.1f);  // rounded to single precision
    EXPECT_EQ(p->playerHeadsState, (std::vector<int32_t>{100, 2}));

    auto f = RecordJson::Read<Player>("{\"GoldcoinAverageValue\":7}");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GoldcoinAverageValue, 7.0f);
}

TEST(RecordJsonReadTest, ValuesOfTheWrongKindKeepTheirDefaultsWithAWarning) {
    int warnings = 0;
    // The sink gets its state through the user pointer, so the lambda captures nothing and counts
    // into the local variable.
    engine::Log::SetSink(
        [](engine::LogLevel level, std::string_view, void* user) {
            if (level == engine::LogLevel::Warning) ++*static_cast<int*>(user);
        },
        &warnings);
    auto p = RecordJson::Read<Player>(
        "{\"goldCoin\":\"lots\",\"diamond\":2.5,\"playerHeadIcon\":5,\"bag\":[],\"townName\":{},"
        "\"playerHeadsState\":[1,\"x\",3],\"herosData\":[{\"level\":4294967296}]}");
    // Detach the sink before the first ASSERT: a failing ASSERT returns at once, and the sink
    // would keep a pointer to a counter that no longer exists.
    engine::Log::SetSink(nullptr, nullptr);
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->goldCoin, 50000);
    // 2.5 is not cut to 2; the whole value is dropped and the default 200 stays.
    EXPECT_EQ(p->diamond, 200);
    EXPECT_FALSE(p->playerHeadIcon);  // stays empty, not an empty text
    EXPECT_EQ(p->bag, Bag{});
    // A wrong entry becomes 0 in its own place, so the 3 after it does not move up.
    EXPECT_EQ(p->playerHeadsState, (std::vector<int32_t>{1, 0, 3}));
    ASSERT_EQ(p->herosData.size(), 1u);
    // 4294967296 is 2 to the power 32. Cut to 32 bits it would be 0, so the 1 shows that the range
    // is checked and the default kept.
    EXPECT_EQ(p->herosData[0].level, 1);
    // One warning for each wrong value: goldCoin, diamond, playerHeadIcon, bag, townName, the "x"
    // in playerHeadsState and the hero's level.
    EXPECT_EQ(warnings, 7);
}

// The reader that tells what it repaired names every defaulted value, ignored member and
// null where the game writes none, with its place in the record, and logs nothing itself.
TEST(RecordJsonReadTest, ARepairingReadNamesEveryMemberItDefaultedOrDropped) {
    struct Case {
        const char* text;
        std::vector<std::string> repairs;
    };
    // Places are written as a path, with list positions from 0, so herosData[1].level belongs to
    // the second hero. In the null case playerHeadIcon and lastReward are not listed, because the
    // writer itself writes null for them when they are unset.
    const Case cases[] = {
        {"{\"goldCoin\":7,\"heroCount\":0}", {}},  // a read-only value is the game's own: no repair
        {"{\"bag\":[]}", {"bag: expected an object, found array, read as the default"}},
        {"{\"herosData\":{}}", {"herosData: expected an array, found object, read as the default"}},
        {"{\"goldCoin\":\"lots\",\"mystery\":1}",
         {"goldCoin: expected a whole number in range, found string, read as the default",
          "mystery: a member the record does not have, ignored"}},
        {"{\"herosData\":[{\"level\":2},{\"level\":true,\"cape\":null}]}",
         {"herosData[1].level: expected a whole number in range, found boolean true, read as the default",
          "herosData[1].cape: a member the record does not have, ignored"}},
        {"{\"townName\":null,\"playerHeadsState\":null,\"bag\":null,\"playerHeadIcon\":null,\"lastReward\":"
         "null}",
         // in the record's order
         {"bag: null, read as empty", "playerHeadsState: null, read as empty",
          "townName: null, read as empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int lines = 0;
        // Counts lines of every level, not just warnings, since this overload must report through
        // the list alone.
        engine::Log::SetSink(
            [](engine::LogLevel, std::string_view, void* user) { ++*static_cast<int*>(user); }, &lines);
        std::vector<std::string> repairs;
        auto p = RecordJson::Read<Player>(c.text, repairs);
        // Detached before the ASSERT, which may leave the function while the sink still points at
        // this loop's counter.
        engine::Log::SetSink(nullptr, nullptr);
        ASSERT_TRUE(p) << p.error();
        EXPECT_EQ(repairs, c.repairs);
        EXPECT_EQ(lines, 0);
    }
    // The game's own text needs no repair.
    std::vector<std::string> repairs;
    // Sample holds null item entries and a hero without a name, so this also shows that nulls the
    // writer produces are not counted as repairs.
    ASSERT_TRUE(RecordJson::Read<Player>(RecordJson::Write(Sample()), repairs));
    EXPECT_TRUE(repairs.empty());
}

// Counter's getter halves raw and its setter doubles the value, so 8 is written as 4 and a text
// value of 21 is stored as 42.
TEST(RecordJsonReadTest, WritablePropertiesAreSetAndWritten) {
    Counter c;
    c.raw = 8;
    EXPECT_EQ(RecordJson::Write(c), "{\"value\":4}");
    auto back = RecordJson::Read<Counter>("{\"value\":21}");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->raw, 42);
}

// ReadInto changes just the members the text names: goldCoin stays at the caller's 9 and does not
// return to the record's own default of 50000.
TEST(RecordJsonReadTest, ReadIntoKeepsTheGivenValuesAsDefaults) {
    Player p;
    p.goldCoin = 9;
    ASSERT_TRUE(RecordJson::ReadInto("{\"diamond\":1}", p));
    EXPECT_EQ(p.goldCoin, 9);
    EXPECT_EQ(p.diamond, 1);
}

// Inside a record a value of the wrong kind falls back to its default, but at the top there is
// nothing to fall back to, so the read fails. The text "1" is not turned into a number either.
TEST(RecordJsonReadTest, ListsAndTextsAtTheTop) {
    auto ids = RecordJson::Read<std::vector<int32_t>>("[12,40]");
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, (std::vector<int32_t>{12, 40}));
    EXPECT_FALSE(RecordJson::Read<std::vector<int32_t>>("{}"));  // the top must be the right kind
    EXPECT_FALSE(RecordJson::Read<int32_t>("\"1\""));
}

TEST(RecordJsonReadTest, GarbageIsAnErrorNotACrash) {
    // Full strings instead of C strings, because the last entry contains a zero byte and needs an
    // explicit length. Its 9 bytes are the 8 written ones plus the literal's own ending zero.
    const std::vector<std::string> inputs = {
        "",
        "   ",
        "{",
        "}",
        "{\"goldCoin\":}",
        "{\"goldCoin\":1,}",
        "{goldCoin:1}",
        "{\"goldCoin\":1}x",
        "{\"goldCoin\":1}|{}",
        "[1,2]",
        "null",
        "3",
        "\"text\"",
        "nul",
        "{\"townName\":\"\xFF\"}",
        "{\"townName\":\"\\uD800\"}",
        "{\"townName\":\"tab\there\"}",
        "{\"goldCoin\":01}",
        "{\"goldCoin\":1e999}",
        std::string(100000, '['),
        std::string("{\"a\":1\0}", 9),
    };
    for (const std::string& in : inputs) {
        auto r = RecordJson::Read<Player>(in);
        // Shows at most 40 characters, as one of the inputs is 100000 brackets long.
        EXPECT_FALSE(r) << in.substr(0, 40);
        EXPECT_FALSE(r.error().empty());
    }
}

TEST(RecordJsonReadTest, DeepNestingIsRefusedOrSurvived) {
    // Far deeper than any record: refused before it is parsed.
    auto deep = RecordJson::Read<Player>("{\"herosData\":[" + std::string(50000, '[') +
                                         std::string(50000, ']') + "],\"diamond\":3}");
    ASSERT_FALSE(deep);
    // The brackets are balanced, so this is not a syntax error; the message must name the nesting
    // as the cause.
    EXPECT_NE(deep.error().find("nested"), std::string::npos);
    // Within the limit but of the wrong shape: the entry is not a hero, so a default one.
    auto p = RecordJson::Read<Player>("{\"herosData\":[" + std::string(200, '[') + std::string(200, ']') +
                                      "],\"diamond\":3}");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->herosData.size(), 1u);
    // The member after the malformed list is still read, so the bad entry costs nothing beyond
    // itself.
    EXPECT_EQ(p->diamond, 3);
    // ReadStrict turns the same kind of mismatch, which Read replaces with a default hero, into an
    // error.
    EXPECT_FALSE(RecordJson::ReadStrict<Player>("{\"herosData\":[[[]]]}"));
    // Brackets inside texts do not count.
    auto text = RecordJson::Read<Player>("{\"townName\":\"" + std::string(1000, '[') + "\"}");
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(text->townName.size(), 1000u);
}

TEST(RecordJsonReadTest, DamagedSavesNeverCrash) {
    // Cut, overwritten and dropped bytes of a real save: each read either
    // succeeds (and writes again) or reports an error.
    const std::string save = RecordJson::Write(Sample());
    const char junk[] = {'"', '\\', '{', '}', '[', ']', ',', ':', '0', '-', '.', 'e', 'n', '\xFF', '\0', ' '};
    // A fixed seed with wrapping 32-bit arithmetic gives the same damage on every run, so a
    // failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    int failures = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string damaged = save;
        // The position is always inside the text, which keeps the overwrite and the erase in
        // range; an erase that runs past the end stops there.
        size_t at = next() % damaged.size();
        switch (i % 3) {
            case 0:
                damaged.resize(at);
                break;
            case 1:
                damaged[at] = junk[next() % sizeof junk];
                break;
            default:
                damaged.erase(at, 1 + next() % 8);
                break;
        }
        auto r = RecordJson::Read<Player>(damaged);
        if (r)
            EXPECT_FALSE(RecordJson::Write(*r).empty());
        else
            ++failures;
    }
    // The 1000 cut texts all fail, since each has lost at least its closing brace. Asking for more
    // than 1000 therefore also needs a failure among the overwritten or shortened texts.
    EXPECT_GT(failures, 1000);
}

TEST(RecordJsonReadTest, ByteOrderMarkIsSkipped) {
    auto p = RecordJson::Read<Player>("\xEF\xBB\xBF{\"diamond\":5}");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->diamond, 5);
}

}  // namespace

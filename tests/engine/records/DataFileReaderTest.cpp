// The strict reader of the data files and the keyed file layout.
#include <gtest/gtest.h>

#include "TestRecords.h"
#include "engine/records/KeyedDataFile.h"
#include "engine/records/RecordJson.h"

using engine::KeyedDataFile;
using engine::RecordJson;
using engine::RecordStatus;
using namespace testrecords;

namespace {

TEST(DataFileReaderTest, StrictReadTakesTheDeclaredMembers) {
    auto r = RecordJson::ReadStrict<ItemTemplate>(
        "{\"id\":269,\"namecn\":\"\\u91D1\\u5E01\",\"nameen\":\"Gold\",\"itemType\":0,\"useValues\":[1,2]}");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->id, 269);
    EXPECT_EQ(r->namecn, "\u91D1\u5E01");
    EXPECT_EQ(r->namect, "");
    EXPECT_EQ(r->maxCount, 1);  // missing: keeps its initial value
    EXPECT_EQ(r->useValues, (std::vector<int32_t>{1, 2}));
}

TEST(DataFileReaderTest, StrictReadRefusesWhatTheRecordLacksOrMistypes) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Nothing is converted or skipped: a misspelt member is refused rather than ignored, the text
    // "1" is not taken as a number, and 1.5 is not rounded. "name" is known to the record but
    // read-only, so its message differs from the one for an unknown member.
    const Case cases[] = {
        {"{\"id\":1,\"itemTpye\":2}", "unknown member \"itemTpye\""},
        {"{\"id\":\"1\"}", "member \"id\": expected a whole number in range, found string"},
        {"{\"id\":1.5}", "member \"id\": expected a whole number in range, found number 1.5"},
        {"{\"nameen\":3}", "member \"nameen\": expected a text, found number"},
        {"{\"useValues\":\"1|2\"}", "member \"useValues\": expected an array, found string"},
        {"{\"useValues\":[1,\"2\"]}", "member \"useValues[1]\": expected a whole number in range"},
        {"{\"name\":\"x\"}", "member \"name\": a read-only value cannot be set"},
        {"[]", "expected an object, found array"},
    };
    for (const Case& c : cases) {
        auto r = RecordJson::ReadStrict<ItemTemplate>(c.json);
        ASSERT_FALSE(r) << c.json;
        // Only part of the message is compared, so the reader may add more detail around it.
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
}

TEST(DataFileReaderTest, StrictReadNamesTheMemberDeepInside) {
    auto r = RecordJson::ReadStrict<Player>("{\"bag\":{\"grids\":[{\"id\":1},{\"id\":2,\"cuont\":3}]}}");
    ASSERT_FALSE(r);
    // The path counts from zero, so grids[1] is the second grid, the one with the misspelling.
    EXPECT_EQ(r.error(), "unknown member \"bag.grids[1].cuont\"");
}

TEST(DataFileReaderTest, KeyedFileKeepsFileOrderAndRepeatedLabels) {
    // The file opens with a UTF-8 byte order mark, which must be skipped. Each value is a text
    // that itself holds JSON, hence the doubled escapes. "zeta" appears twice and "10" comes last,
    // so a reader that went through a sorted or unique-key map would fail here.
    const char* file =
        "\xEF\xBB\xBF{\"zeta\":\"{\\\"id\\\":3}\",\"alpha\":\"{\\\"id\\\":1}\",\"zeta\":\"{\\\"id\\\":2}\","
        "\"10\":\"{\\\"id\\\":3,\\\"nameen\\\":\\\"later\\\"}\"}";
    auto entries = KeyedDataFile::ReadEntries(file);
    ASSERT_TRUE(entries) << entries.error();
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].label, "zeta");
    EXPECT_EQ((*entries)[1].label, "alpha");
    EXPECT_EQ((*entries)[2].label, "zeta");
    // One level of escaping is gone: the entry holds the record's own JSON text, not yet parsed.
    EXPECT_EQ((*entries)[2].text, "{\"id\":2}");
    EXPECT_EQ((*entries)[3].label, "10");

    std::vector<int> order;
    RecordStatus s = KeyedDataFile::ReadRecords<ItemTemplate>(
        file, [&](const std::string&, ItemTemplate&& item) { order.push_back(item.id); });
    ASSERT_TRUE(s) << s.error();
    // Id 3 comes twice, under different labels, and both records are handed over; dealing with
    // duplicates is left to the callback.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 3}));
}

TEST(DataFileReaderTest, KeyedFileErrorsNameTheRecord) {
    struct Case {
        const char* file;
        const char* error;
    };
    // Errors come from two levels. A broken file, a wrong outer type or anything after the closing
    // brace is reported for the file or member, while a fault inside a record's text gets the
    // prefix record "bad" with its label.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"[]", "the file must be one JSON object, found an array"},
        {"\"x\"", "the file must be one JSON object, found a text"},
        {"{\"a\":{\"id\":1}}", "member \"a\" must be a text holding one record, found an object"},
        {"{\"a\":5}", "member \"a\" must be a text holding one record, found a number"},
        {"{\"a\":null}", "member \"a\" must be a text holding one record, found null"},
        {"{\"a\":\"{\\\"id\\\":1}\"", "not valid JSON"},
        {"{\"a\":\"{}\"} {}", "not valid JSON"},
        {"{\"ok\":\"{\\\"id\\\":1}\",\"bad\":\"{\\\"id\\\":\"}", "record \"bad\": not valid JSON"},
        {"{\"bad\":\"{\\\"idd\\\":1}\"}", "record \"bad\": unknown member \"idd\""},
    };
    for (const Case& c : cases) {
        int seen = 0;
        RecordStatus s = KeyedDataFile::ReadRecords<ItemTemplate>(
            c.file, [&](const std::string&, ItemTemplate&&) { ++seen; });
        ASSERT_FALSE(s) << c.file;
        EXPECT_NE(s.error().find(c.error), std::string::npos) << c.file << " -> " << s.error();
    }
}

TEST(DataFileReaderTest, RecordsBeforeAFailureAreHandedOverAndTheCallbackCanStop) {
    // The file as a whole is valid JSON; only the text of record "c" is cut off.
    const char* file = "{\"a\":\"{\\\"id\\\":1}\",\"b\":\"{\\\"id\\\":2}\",\"c\":\"{\\\"id\\\":\"}";
    std::vector<int> ids;
    RecordStatus s = KeyedDataFile::ReadRecords<ItemTemplate>(
        file, [&](const std::string&, ItemTemplate&& item) { ids.push_back(item.id); });
    EXPECT_FALSE(s);
    // Records are handed over as they are read, so a failed read may already have delivered some.
    // A caller that needs all or nothing has to undo them itself.
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));

    ids.clear();
    // The callback may return nothing, as above, or a RecordStatus; a failed status ends the
    // reading.
    s = KeyedDataFile::ReadRecords<ItemTemplate>(file, [&](const std::string& label, ItemTemplate&& item) {
        ids.push_back(item.id);
        return label == "a" ? RecordStatus::Ok() : RecordStatus::Fail("set-up failed for " + label);
    });
    ASSERT_FALSE(s);
    // The callback's message comes back unchanged, without a record prefix. It is b's and not c's,
    // so reading stopped before the broken record.
    EXPECT_EQ(s.error(), "set-up failed for b");
    // Id 2 is in the list because it was added before the callback reported its failure.
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

TEST(DataFileReaderTest, EmptyObjectGivesNoRecords) {
    // A file without records is a success with an empty list, not an error.
    auto entries = KeyedDataFile::ReadEntries("{ }");
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
}

}  // namespace

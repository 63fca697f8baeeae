// The persistent key-value store, alone and inside the frame loop.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

using engine::Files;
using engine::KeyValueStore;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Checks a key-value store that is reached through static calls and so is shared by the whole
// process. Load ties it to a path and fills it, the setters change memory and mark it dirty, Save
// writes the file and clears the mark, and Close ends its use. The first group drives these calls
// by hand on a file in a temporary folder. The later ones let the engine do it: the store is
// written at the end of a frame or at shut-down, and read again when an engine starts in the same
// folder.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = (dir_ / "store.json").string(); }
    // The store outlives the fixture object, so without Close its values would reach the next
    // test. TearDown also runs before dir_ is destroyed, while the folder still exists.
    void TearDown() override { KeyValueStore::Close(); }
    TempDir dir_;
    std::string path_;
};

TEST_F(KeyValueStoreTest, ThreeKindsSurviveSaveAndLoad) {
    ASSERT_TRUE(KeyValueStore::Load(path_));
    KeyValueStore::SetInt("LASTLANGUAGE", 41);
    // The smallest 32-bit int. It is written as a subtraction because 2147483648 does not fit an
    // int, so negating it would give a wider type.
    KeyValueStore::SetInt("TempCoins", -2147483647 - 1);
    // 0.1f has no exact binary form, yet the check after loading asks for equality, so the text in
    // the file must carry enough digits to give back the same float.
    KeyValueStore::SetFloat("volume", 0.1f);
    KeyValueStore::SetString("guidesaveflag", "{\"currentGuideId\":6}");
    KeyValueStore::SetString("name", "\u5F20\u4E09 \xF0\x9F\x98\x80");
    EXPECT_TRUE(KeyValueStore::dirty());
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_FALSE(KeyValueStore::dirty());

    // Closing and loading again makes the values below come from the file instead of memory.
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Load(path_));
    EXPECT_EQ(KeyValueStore::GetInt("LASTLANGUAGE"), 41);
    EXPECT_EQ(KeyValueStore::GetInt("TempCoins"), -2147483647 - 1);
    EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.1f);
    EXPECT_EQ(KeyValueStore::GetString("guidesaveflag"), "{\"currentGuideId\":6}");
    EXPECT_EQ(KeyValueStore::GetString("name"), "\u5F20\u4E09 \xF0\x9F\x98\x80");
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherKindsGiveTheDefault) {
    ASSERT_TRUE(KeyValueStore::Load(path_));  // no file yet: empty
    EXPECT_EQ(KeyValueStore::GetInt("LASTLANGUAGE", -1), -1);
    EXPECT_FALSE(KeyValueStore::HasKey("LASTLANGUAGE"));
    KeyValueStore::SetString("musicstate", "1");
    // The string "1" is not parsed as a number: a getter of another kind gives the caller's
    // default, here 7.
    EXPECT_EQ(KeyValueStore::GetInt("musicstate", 7), 7);
    EXPECT_EQ(KeyValueStore::GetFloat("musicstate", 2.5f), 2.5f);
    EXPECT_EQ(KeyValueStore::GetString("musicstate"), "1");
    KeyValueStore::SetInt("musicstate", 1);  // another kind replaces the value
    EXPECT_EQ(KeyValueStore::GetInt("musicstate"), 1);
    EXPECT_EQ(KeyValueStore::GetString("musicstate", "none"), "none");
    // Numbers are not converted between kinds either. The key holds the int 1, but GetFloat gives
    // its default of 0.
    EXPECT_EQ(KeyValueStore::GetFloat("musicstate"), 0.0f);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(KeyValueStore::Load(path_));
    KeyValueStore::SetInt("a", 1);
    KeyValueStore::SetInt("b", 2);
    ASSERT_TRUE(KeyValueStore::Save());
    KeyValueStore::DeleteKey("missing");
    // Save has just cleared the mark, so this shows that deleting an absent key does not count as
    // a change.
    EXPECT_FALSE(KeyValueStore::dirty());
    KeyValueStore::DeleteKey("a");
    EXPECT_TRUE(KeyValueStore::dirty());
    EXPECT_FALSE(KeyValueStore::HasKey("a"));
    EXPECT_TRUE(KeyValueStore::HasKey("b"));
    KeyValueStore::DeleteAll();
    // The file still holds "a" and "b" from the first Save. An emptied store must be written over
    // it, or "b" would return on the next Load.
    ASSERT_TRUE(KeyValueStore::Save());
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Load(path_));
    EXPECT_FALSE(KeyValueStore::HasKey("b"));
}

TEST_F(KeyValueStoreTest, SettingTheSameValueAgainChangesNothing) {
    ASSERT_TRUE(KeyValueStore::Load(path_));
    KeyValueStore::SetInt("PiaoFuBoxTodayGetNum", 3);
    ASSERT_TRUE(KeyValueStore::Save());
    KeyValueStore::SetInt("PiaoFuBoxTodayGetNum", 3);
    // The setter compares with the stored value, so repeating a value every frame does not cause a
    // write every frame.
    EXPECT_FALSE(KeyValueStore::dirty());
}

TEST_F(KeyValueStoreTest, ABrokenFileStartsEmptyAndIsKeptAside) {
    // The first text is cut off inside an object, the second is valid JSON but not an object, and
    // the third has an array where "ints" needs an object.
    const std::vector<std::string> broken = {"{\"ints\":{\"a\":1", "[1,2]", "{\"ints\":[]}",
                                             "\x00\x01garbage"};
    for (const std::string& text : broken) {
        // A fresh folder per round, so the file counts below cover this round's file alone.
        TempDir dir;
        std::string path = (dir / "store.json").string();
        WriteFile(path, text);
        int errors = 0;
        engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view, void* user) {
                if (level == engine::LogLevel::Error) ++*static_cast<int*>(user);
            },
            &errors);
        EXPECT_FALSE(KeyValueStore::Load(path)) << text;
        // The sink holds a pointer to the local errors, so it must be taken off before that
        // variable goes out of scope.
        engine::Log::SetSink(nullptr, nullptr);
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(KeyValueStore::HasKey("a"));
        auto names = Files::List(dir.str());
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 can match only at the start, which makes this a "begins with"
        // check.
        EXPECT_EQ(names[0].rfind("store.json.broken-", 0), 0u);
        EXPECT_EQ(ReadFile(dir / names[0]), text);  // kept whole

        // After the failed Load the store is empty but still tied to the path, so it can be filled
        // and saved as usual.
        KeyValueStore::SetInt("fresh", 1);
        ASSERT_TRUE(KeyValueStore::Save());
        EXPECT_EQ(Files::List(dir.str()).size(), 2u);  // the broken copy is still there
        KeyValueStore::Close();
    }
}

TEST_F(KeyValueStoreTest, OneOddEntryDoesNotLoseTheOthers) {
    WriteFile(path_,
              "{\"ints\":{\"a\":1,\"b\":\"x\",\"c\":99999999999},\"floats\":{\"f\":null,\"g\":2},"
              "\"strings\":{\"s\":\"t\"},\"future\":1}");
    ASSERT_TRUE(KeyValueStore::Load(path_));
    EXPECT_EQ(KeyValueStore::GetInt("a"), 1);
    EXPECT_FALSE(KeyValueStore::HasKey("b"));
    // 99999999999 is beyond the int limit of 2147483647. The entry is dropped, not clamped or
    // wrapped.
    EXPECT_FALSE(KeyValueStore::HasKey("c"));
    EXPECT_FALSE(KeyValueStore::HasKey("f"));
    // A whole number in the "floats" section is accepted: 2 loads as 2.0. The unknown "future"
    // section does not make Load fail.
    EXPECT_EQ(KeyValueStore::GetFloat("g"), 2.0f);
    EXPECT_EQ(KeyValueStore::GetString("s"), "t");
}

using KeyValueStoreEngineTest = testsupport::EngineTest;

TEST_F(KeyValueStoreEngineTest, ChangesAreWrittenAtTheEndOfTheFrame) {
    std::string path = Files::EnginePath("keyvalues.json");
    EXPECT_EQ(KeyValueStore::path(), path);
    EXPECT_EQ(path, engine_->dir().str() + "/.engine/keyvalues.json");
    Frames(1);
    EXPECT_FALSE(Files::Exists(path));  // nothing changed: nothing written

    KeyValueStore::SetInt("TempCoins", 50000);
    // Setting a value touches memory only; the file appears once the frame has run.
    EXPECT_FALSE(Files::Exists(path));
    Frames(1);
    EXPECT_FALSE(KeyValueStore::dirty());
    ASSERT_TRUE(Files::Exists(path));
    // This looks at the raw text, so it also relies on the writer putting no space after the
    // colon.
    EXPECT_NE(ReadFile(path).find("\"TempCoins\":50000"), std::string::npos);

    // Another persistent folder has a store of its own.
    engine_.reset();
    // The old engine was reset first on purpose: a plain assignment would build the new one while
    // the old one still existed.
    engine_ = std::make_unique<testsupport::HeadlessEngine>();
    EXPECT_EQ(KeyValueStore::GetInt("TempCoins"), 0);
}

// Starts the engine by hand instead of using the fixture, because both runs must share one folder.
TEST(KeyValueStoreRestartTest, TheNextRunInTheSameFolderReadsTheStore) {
    TempDir dir;
    auto options = testsupport::HeadlessEngine::Options(dir.str(), 320, 180, 1);
    ASSERT_TRUE(engine::Engine::Init(options));
    KeyValueStore::SetString("openStructureIds", "5,7");
    engine::Engine::Shutdown();  // unsaved changes are written at shut-down too
    ASSERT_TRUE(engine::Engine::Init(options));
    EXPECT_EQ(KeyValueStore::GetString("openStructureIds"), "5,7");
    engine::Engine::Shutdown();
    // No TearDown does this here, and the static store would otherwise carry over into later
    // tests.
    KeyValueStore::Close();
}

}  // namespace

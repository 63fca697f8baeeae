/*
 * Checks how the client gets its device id, builds its server addresses and keeps the server's
 * time. LoadUUID reads or makes the username file and fills uuid, which the address methods then
 * encode into their queries. For the clock, GetServerTime must first succeed and store
 * GameStartTime; GetCurrentTime then adds realTime to it. The tests steer the addresses through
 * the fileServer setting and write the static fields directly, so the fixture puts both back after
 * each test. The clock test runs frames against a local server until a callback sets a flag.
 */
#include "core/NetworkManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GlobalSetting.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "support/Frames.h"
#include "support/HeadlessEngine.h"
#include "support/LocalServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class NetworkManagerTest : public testsupport::EngineTest {
protected:
    // The game server follows the file server here, whatever an earlier test left set.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Settings::Set("gameServer", "");
    }
    void TearDown() override {
        engine::Settings::Set("fileServer", "");
        // These fields are static and outlive the test; a clock or an id left here would show up
        // in the next one.
        NetworkManager::GameStartTime = 0;
        NetworkManager::realTime = 0;
        NetworkManager::uuid.clear();
        EngineTest::TearDown();
    }
};

TEST(NetworkManagerTimeTest, TimeAnswersParseAsWholeSeconds) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // The whole text has to be one number: blanks around it and a sign are allowed, but "12abc"
    // and "1.5" are refused, not cut to 12 and 1. 99999999999 is above the int32_t limit of
    // 2147483647 and is refused as well.
    for (const Case& c : {Case{"1700000000", true, 1700000000}, Case{"  42\n", true, 42}, Case{"+7", true, 7},
                          Case{"-5", true, -5}, Case{"", false, 0}, Case{"12abc", false, 0},
                          Case{"<html>", false, 0}, Case{"99999999999", false, 0}, Case{"1.5", false, 0}}) {
        int32_t v = 0;
        EXPECT_EQ(NetworkManager::ParseTime(c.text, v), c.ok) << c.text;
        // The value is compared only after a success; what v holds after a refusal is left open.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(NetworkManagerTest, DeviceIdFileIsMadeOnceAndReused) {
    NetworkManager::LoadUUID();
    std::string first = NetworkManager::uuid;
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(engine::Files::ReadText(engine::Files::PersistentPath("username")).value_or(""), first);
    // Emptying the field makes sure that the second id can only come from the file.
    NetworkManager::uuid.clear();
    NetworkManager::LoadUUID();
    EXPECT_EQ(NetworkManager::uuid, first);
}

// An id file that names no one (empty, cut short, a folder in its place) would have every
// upload refused for ever: a new id is made, logged, and stored whole where it can be.
TEST_F(NetworkManagerTest, AnEmptyOrUnreadableDeviceIdFileGivesANewId) {
    const std::string path = engine::Files::PersistentPath("username");
    // The length 7 is given because a plain literal would end at the zero byte and store just
    // "abc".
    for (const std::string& stored : {std::string(""), std::string("\n"), std::string("abc\0def", 7)}) {
        SCOPED_TRACE(testing::PrintToString(stored));
        testsupport::WriteFile(path, stored);
        testsupport::LogCapture log;
        NetworkManager::LoadUUID();
        EXPECT_EQ(NetworkManager::uuid.size(), 36u);
        EXPECT_EQ(testsupport::ReadFile(path), NetworkManager::uuid);
        EXPECT_TRUE(log.Contains("the device id file username is empty or cannot be read"));
    }
    // A folder in the way: a new id for this run, and the folder stays as it was.
    std::filesystem::remove(path);
    // With a folder at this path the id can be neither read nor stored, so it lives in memory
    // alone.
    std::filesystem::create_directories(path);
    NetworkManager::LoadUUID();
    EXPECT_EQ(NetworkManager::uuid.size(), 36u);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    std::filesystem::remove(path);
    // An id the file holds is kept as it is, untrimmed.
    testsupport::WriteFile(path, "device-7 ");
    NetworkManager::LoadUUID();
    EXPECT_EQ(NetworkManager::uuid, "device-7 ");
}

TEST_F(NetworkManagerTest, DataFileAddressesEncodeTheirNames) {
    engine::Settings::Set("fileServer", "http://127.0.0.1:9/");
    EXPECT_EQ(GlobalSetting::DataFileURL("a b.json"), "http://127.0.0.1:9/veltradodata/quorvane/a%20b.json");
    // The name is encoded byte by byte, so the two UTF-8 bytes of the accented letter become
    // %C3%A9. A bare # or ? would end the path and cut the file name short.
    EXPECT_EQ(GlobalSetting::DataFileURL("h\xC3\xA9ros#1?.txt"),
              "http://127.0.0.1:9/veltradodata/quorvane/h%C3%A9ros%231%3F.txt");
}

TEST_F(NetworkManagerTest, AddressesCarryTheEncodedId) {
    engine::Settings::Set("fileServer", "http://127.0.0.1:9/");
    NetworkManager::uuid = "a b/..";
    EXPECT_EQ(NetworkManager::loginUrl(), "http://127.0.0.1:9/login?id=a%20b%2F..");
    EXPECT_EQ(NetworkManager::getAllMailUrl(), "http://127.0.0.1:9/mail?id=a%20b%2F..&type=2");
    EXPECT_EQ(GlobalSetting::DataFileURL("item.json"), "http://127.0.0.1:9/veltradodata/quorvane/item.json");
}

TEST_F(NetworkManagerTest, ClockIsServerTimePlusSecondsSinceStart) {
    testsupport::LocalServer server;
    engine::Settings::Set("fileServer", server.baseUrl());
    EXPECT_EQ(NetworkManager::GetCurrentTime(), 0);
    bool done = false, ok = false;
    // The first callback is called for a usable answer only; the second hears the result either
    // way, as the bad answer below shows.
    NetworkManager::GetServerTime([&] { done = true; }, [&](bool r) { ok = r; });
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return done; }));
    EXPECT_TRUE(ok);
    EXPECT_GT(NetworkManager::GameStartTime, 1600000000);
    EXPECT_EQ(NetworkManager::GetCurrentTime(),
              NetworkManager::GameStartTime);  // before the main object's frames
    NetworkManager::realTime = 30;
    EXPECT_EQ(NetworkManager::GetCurrentTime(), NetworkManager::GameStartTime + 30);

    server.SetMode("gettime", "garbage");
    bool failed = false;
    int32_t before = NetworkManager::GameStartTime;
    NetworkManager::GetServerTime([] { FAIL() << "no completion for a bad answer"; },
                                  [&](bool r) { failed = !r; });
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return failed; }));
    // A failed request leaves the last good time in place, so the clock goes on from it.
    EXPECT_EQ(NetworkManager::GameStartTime, before);
}

}  // namespace

#include "core/NetworkManager.h"

#include <gtest/gtest.h>

#include "core/GlobalSetting.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "support/Frames.h"
#include "support/HeadlessEngine.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

class NetworkManagerTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::Settings::Set("fileServer", "");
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
    for (const Case& c : {Case{"1700000000", true, 1700000000}, Case{"  42\n", true, 42}, Case{"+7", true, 7},
                          Case{"-5", true, -5}, Case{"", false, 0}, Case{"12abc", false, 0},
                          Case{"<html>", false, 0}, Case{"99999999999", false, 0}, Case{"1.5", false, 0}}) {
        int32_t v = 0;
        EXPECT_EQ(NetworkManager::ParseTime(c.text, v), c.ok) << c.text;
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
    NetworkManager::uuid.clear();
    NetworkManager::LoadUUID();
    EXPECT_EQ(NetworkManager::uuid, first);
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
    EXPECT_EQ(NetworkManager::GameStartTime, before);
}

}  // namespace

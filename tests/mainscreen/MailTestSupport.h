#pragma once
// Mails for the mail tests: a mail of the wire form, a box of them as the
// server answers, and the town view with a local server as the game server,
// where the player's box can be seeded and the posts read back.
//
//   class UI_mailTest : public testsupport::MailServerTest {};
//   TEST_F(UI_mailTest, ...) { SeedBox({Mail("m1", 2, 2)}); Fetch(); ...; EXPECT_EQ(Posted(), ...); }
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/NetworkManager.h"
#include "engine/Settings.h"
#include "engine/net/Http.h"
#include "mainscreen/MailManager.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "support/Frames.h"
#include "support/LocalServer.h"

namespace testsupport {

// A mail as the server lists it.
inline nlohmann::json Mail(const std::string& id, int type, int state,
                           const std::string& time = "1700000000000",
                           std::vector<std::pair<int, int>> items = {},
                           std::optional<std::string> cdKey = std::nullopt, const std::string& title = "") {
    nlohmann::json attachments = nlohmann::json::array();
    for (auto [item, count] : items) attachments.push_back({{"itemId", item}, {"count", count}});
    return {{"mailId", id},
            {"mailType", type},
            {"mailState", state},
            {"mailTime", time},
            {"attachmentItems", attachments},
            {"cdKey", cdKey ? nlohmann::json(*cdKey) : nlohmann::json(nullptr)},
            {"name", "n"},
            {"sender", "Town Clerk"},
            {"content", "Hello\\nMayor"},
            {"title", title.empty() ? "mail " + id : title}};
}

inline std::string Box(const std::vector<nlohmann::json>& mails) {
    return nlohmann::json{{"mailbox", mails}}.dump();
}

// The time zone of the process for one scope (the panel shows local times).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        if (old) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

// Settings changed for one scope.
class ScopedSetting {
public:
    ScopedSetting(std::string key, const std::string& value)
        : key_(std::move(key)), saved_(engine::Settings::Find(key_)) {
        engine::Settings::Set(key_, value);
    }
    ~ScopedSetting() { engine::Settings::Set(key_, saved_.value_or("")); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string key_;
    std::optional<std::string> saved_;
};

// Frames until no request is on its way and the routines waiting for the last
// answers have run.
inline bool Settle(double maxSeconds = 15) {
    int quiet = 0;
    return RunFramesUntil([&] { return (engine::Http::PendingCount() == 0 ? ++quiet : quiet = 0) > 3; },
                          maxSeconds);
}

class MailServerTest : public MainScreenTest {
protected:
    static constexpr const char* kPlayer = "mail-player";

    void SetUp() override {
        MainScreenTest::SetUp();
        ASSERT_TRUE(server.running());
        gameServer = std::make_unique<ScopedSetting>("gameServer", server.baseUrl());
        NetworkManager::uuid = kPlayer;
    }
    void TearDown() override {
        Settle(5);
        MainScreenTest::TearDown();
        gameServer.reset();
    }
    void SeedBox(const std::vector<nlohmann::json>& mails) {
        ASSERT_TRUE(server.SeedMail(kPlayer, Box(mails)));
    }
    // The box fetched as the game does it, and every answer taken.
    void Fetch() {
        MailManager::GetAllMaillsByServer();
        ASSERT_TRUE(Settle());
    }
    std::vector<int> Posted() const { return server.PostedStates(kPlayer); }
    nlohmann::json ServerMails() const { return server.MailBox(kPlayer)["mailbox"]; }
    std::vector<std::string> ServerIds() const {
        std::vector<std::string> ids;
        for (const auto& m : ServerMails()) ids.push_back(m.value("mailId", ""));
        return ids;
    }
    std::vector<std::string> LocalIds() const {
        std::vector<std::string> ids;
        for (const auto& m : MailManager::allMaillInstance) ids.push_back(m->mailId);
        return ids;
    }

    LocalServer server;
    std::unique_ptr<ScopedSetting> gameServer;
};

}  // namespace testsupport

// A mail's items are granted once, whatever the server or the disk does: the
// server is told to forget a claimed mail only once the local save and the
// server's copy hold the items, and is told again until it has; a mail the
// client sends waits in the saved outbox until the server took it, and is
// stored once however often it goes out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/GameDataManager.h"
#include "mainscreen/MailTestSupport.h"
#include "mainscreen/UI_mail.h"
#include "support/CityGame.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using testsupport::Mail;

namespace {

// The states the server took (answered 200), in order.
std::vector<int> TakenStates(const testsupport::LocalServer& server, const std::string& id) {
    std::vector<int> states;
    for (const auto& post : server.MailPosts(id))
        if (post.value("type", -1) == 1 && post.value("status", 0) == 200)
            states.push_back(post["body"]["state"]);
    return states;
}

bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class MailRuleTest : public testsupport::MailServerTest {
protected:
    // The supplies mail opened in the panel, ready to be claimed.
    UI_mail* OpenSupplies() {
        SeedBox({Mail("supplies", 2, 3, "1700000000000", {{269, 1000}, {401, 5}})});
        ui->OpenUI(UI_mail::UINAME);
        EXPECT_TRUE(testsupport::Settle());
        UI_mail* panel = UI_mail::Instance();
        panel->MailList->Find("0/Button_inventory")->GetComponent<engine::ui::Button>()->onClick.Invoke();
        return panel;
    }
    int32_t Gold() const { return GameMain::player->goldCoin; }
    const std::vector<std::string>& Granted() const { return GameMain::player->claimedMailIds; }
};

TEST_F(MailRuleTest, NoForgettingBeforeBothCopiesHoldTheItems) {
    struct Case {
        const char* name;
        const char* endpoint;  // misbehaving while the claim is confirmed, or none
        bool diskFull;
    };
    for (const Case& c :
         {Case{"the player upload fails", "postplayer", false},
          Case{"the city upload fails", "postdata", false}, Case{"the disk is full", nullptr, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        UI_mail* panel = OpenSupplies();
        const int32_t gold = Gold();
        if (c.endpoint) {
            ASSERT_TRUE(server.SetMode(c.endpoint, "error"));
        }
        {
            testsupport::FileSizeLimit full(c.diskFull ? 256 : 1 << 30);
            panel->ClickGetRewardItems();
            ASSERT_TRUE(testsupport::Settle());
            EXPECT_EQ(Gold(), gold + 1000);
            EXPECT_TRUE(server.PostedStates(kPlayer).empty());
            EXPECT_EQ(ServerIds(), std::vector<std::string>{"supplies"});
            EXPECT_EQ(GameDataManager::IsSaveDue(), c.diskFull);
        }
        // Things mend: the next fetch shows the mail claimed and tells the server.
        ASSERT_TRUE(server.SetMode("all", "normal"));
        Frames(2);  // a due save is written
        EXPECT_NE(SaveText().find("\"claimedMailIds\":[\"supplies\"]"), std::string::npos);
        Fetch();
        EXPECT_EQ(TakenStates(server, kPlayer), (std::vector<int>{4, 9}));
        EXPECT_TRUE(ServerIds().empty());
        EXPECT_EQ(Gold(), gold + 1000);
        Fetch();
        EXPECT_TRUE(Granted().empty());
        ui->CloseUI(UI_mail::UINAME);
        Frames(1);
    }
}

TEST_F(MailRuleTest, StatePostsPastTheTimeOutGrantNothingTwice) {
    testsupport::ScopedSetting quick("httpRequestTimeoutSeconds", "1");
    UI_mail* panel = OpenSupplies();
    const int32_t gold = Gold();
    ASSERT_TRUE(server.SetMode("mailState", "slow", 2500));
    panel->ClickGetRewardItems();
    ASSERT_TRUE(testsupport::Settle());  // both posts given up on
    // Still listed, or already forgotten: never claimable again.
    Fetch();
    for (const auto& mail : MailManager::allMaillInstance) {
        EXPECT_EQ(mail->mailState, 4);
        EXPECT_NE(MailManager::CheckClaim(*mail), MailManager::ClaimCheck::Ok);
    }
    ASSERT_TRUE(WaitFor([&] { return ServerIds().empty(); }));  // the slow posts arrive in the end
    ASSERT_TRUE(server.SetMode("mailState", "normal"));
    Fetch();
    EXPECT_TRUE(Granted().empty());
    EXPECT_EQ(Gold(), gold + 1000);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(401), 5);
}

TEST_F(MailRuleTest, ABagFullMailIsStoredOnceWhateverHappensToItsPost) {
    struct Case {
        const char* mode;
        int delayMs;
    };
    for (const Case& c : {Case{"error", 0}, Case{"slow", 2500}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(server.SeedMail(kPlayer, "{\"mailbox\":[]}"));
        testsupport::ScopedSetting quick("httpRequestTimeoutSeconds", "1");
        ASSERT_TRUE(server.SetMode("mailNew", c.mode, c.delayMs));
        PlayerBag().grids.resize(0);
        MapCopyOwn manuals;
        manuals.id = 401;
        manuals.count = 2;
        std::vector<MapCopyOwn> reward{manuals};
        GameMain::player->AddRewardItem(reward);
        ASSERT_TRUE(testsupport::Settle());
        ASSERT_EQ(GameMain::player->mailOutbox.size(), 1u);  // not taken (as far as the game knows)
        EXPECT_NE(SaveText().find(GameMain::player->mailOutbox[0].key), std::string::npos);

        ASSERT_TRUE(server.SetMode("mailNew", "normal"));
        Fetch();  // sends it again, under the same key
        EXPECT_TRUE(GameMain::player->mailOutbox.empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));  // a slow first post lands too
        Fetch();
        ASSERT_EQ(ServerMails().size(), 1u);
        EXPECT_EQ(ServerMails()[0]["attachmentItems"][0]["itemId"], 401);
        EXPECT_EQ(MailManager::allMaillInstance.size(), 1u);
        EXPECT_EQ(SaveText().find("\"mailOutbox\":[{"), std::string::npos);
    }
}

// Claimed while the server refuses to forget, then quit: after a restart the mail
// shows claimed, is confirmed again, and the items came once.
TEST(MailRuleRestartTest, AClaimTheServerMissedIsConfirmedAfterARestart) {
    testsupport::LocalServer server;
    testsupport::TempDir folder;
    const std::string id = testsupport::CityGame::kPlayerId;
    ASSERT_TRUE(server.SeedMail(
        id, testsupport::Box({Mail("supplies", 2, 3, "1700000000000", {{269, 1000}, {401, 5}})})));
    testsupport::CityGame game(folder.path());
    ASSERT_TRUE(game.Start(&server, 1700000000));
    ASSERT_TRUE(game.RunUntilRunning());
    ASSERT_TRUE(testsupport::Settle());
    const int32_t gold = GameMain::player->goldCoin;
    ASSERT_TRUE(server.SetMode("mailState", "error"));
    UIManager::Instance()->OpenUI(UI_mail::UINAME);
    ASSERT_TRUE(testsupport::Settle());
    UI_mail* panel = UI_mail::Instance();
    panel->MailList->Find("0/Button_inventory")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    panel->ClickGetRewardItems();
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_EQ(GameMain::player->goldCoin, gold + 1000);
    EXPECT_TRUE(TakenStates(server, id).empty());
    game.Stop();

    // The next start: still refused at first, so the row shows claimed.
    ASSERT_TRUE(game.Start(&server, 1700000100));
    ASSERT_TRUE(game.RunUntilRunning());
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_EQ(GameMain::player->goldCoin, gold + 1000);
    EXPECT_EQ(GameMain::player->claimedMailIds, std::vector<std::string>{"supplies"});
    UIManager::Instance()->OpenUI(UI_mail::UINAME);
    ASSERT_TRUE(testsupport::Settle());
    panel = UI_mail::Instance();
    engine::GameObject* row = panel->MailList->Find("0");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Find("fujian_get")->activeSelf());
    EXPECT_FALSE(row->Find("fujian_normal")->activeSelf());
    EXPECT_FALSE(MailManager::HasUnReadMail());

    // Once the server takes the states, 4 and 9 are told once more; the next fetch is done with the id.
    ASSERT_TRUE(server.Reset());
    panel->ClickClose();
    UIManager::Instance()->OpenUI(UI_mail::UINAME);
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_EQ(TakenStates(server, id), (std::vector<int>{4, 9}));
    EXPECT_TRUE(server.MailBox(id)["mailbox"].empty());
    MailManager::GetAllMaillsByServer();
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_TRUE(GameMain::player->claimedMailIds.empty());
    EXPECT_EQ(GameMain::player->goldCoin, gold + 1000);
    EXPECT_EQ(GameMain::player->bag.GetItemCountByTemplateId(401), 5);
    game.Stop();
}

}  // namespace

// The mail panel against the local server: pages and rows, the time texts,
// opening, claiming, deleting through the confirm dialog, copying a code,
// and what the server is told of each.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/GameTools.h"
#include "data/TextConstant.h"
#include "engine/platform/Clipboard.h"
#include "mainscreen/MailTestSupport.h"
#include "mainscreen/UI_Folder_Right.h"
#include "mainscreen/UI_mail.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "support/LogCapture.h"

using namespace engine;
using testsupport::Mail;

namespace {

// The rows are read back from the panel's object tree, and what the server was told comes from the
// posts it recorded. Each change is thus checked on the local list, on the screen and on the
// server.
class UI_mailTest : public testsupport::MailServerTest {
protected:
    // Opened as the right menu opens it, with the box's answer taken.
    UI_mail* Open() {
        // Opening the panel starts a fetch, so nothing on it may be read before Settle() has
        // returned. A missing panel is only recorded here, since ASSERT_NE cannot be used in a
        // function that returns a value; the caller still receives the null.
        ui->OpenUI(UI_mail::UINAME);
        UI_mail* panel = UI_mail::Instance();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(testsupport::Settle());
        return panel;
    }
    // Each mail is one second older than the one before it, so m0 is the newest and m20 carries
    // 1699999980000. State 1 means already read, so opening one of these posts nothing.
    static std::vector<nlohmann::json> Mails(int n) {
        std::vector<nlohmann::json> mails;
        for (int i = 0; i < n; ++i)
            mails.push_back(Mail("m" + std::to_string(i), 1, 1, std::to_string(1700000000000 - i * 1000LL)));
        return mails;
    }
    // The rows shown, by the title text of each.
    std::vector<std::string> Rows(UI_mail* panel) const {
        // Inactive children are passed over, because a row object can stay under the list without
        // showing a mail.
        std::vector<std::string> titles;
        for (auto& row : panel->MailList->children())
            if (row->activeSelf()) titles.push_back(TextOf(row->GetChild(UI_mail::kRowTitle)));
        return titles;
    }
    // A row is named by its mail's index in the whole list, not by its place on the page: the
    // single row of page 3 is "20".
    GameObject* Row(UI_mail* panel, int p) const { return panel->MailList->Find(std::to_string(p)); }
    // Opening a mail can post a new state, so the helper waits for the traffic to end. The ASSERT
    // leaves only this helper; the calling test goes on.
    void OpenRow(UI_mail* panel, int p) {
        Row(panel, p)->Find("Button_inventory")->GetComponent<ui::Button>()->onClick.Invoke();
        ASSERT_TRUE(testsupport::Settle());
    }
    int32_t Count(int32_t templateId) const { return PlayerBag().GetItemCountByTemplateId(templateId); }
};

TEST_F(UI_mailTest, TenMailsAPageAndThePageBeyondTheEndAfterADeletion) {
    struct Case {
        int mails;
        std::vector<size_t> rowsPerPage;
        std::string firstPage;
    };
    // 25 mails fill pages of 10, 10 and 5. An empty box still counts as one page, and exactly 10
    // mails must not produce a second, empty one.
    for (const Case& c : {Case{25, {10, 10, 5}, "1 / 3"}, Case{0, {0}, "1 / 1"}, Case{10, {10}, "1 / 1"}}) {
        SCOPED_TRACE(c.mails);
        SeedBox(Mails(c.mails));
        UI_mail* panel = Open();
        EXPECT_EQ(TextOf(panel->mailAllCount.Get()), std::to_string(c.mails));
        EXPECT_EQ(TextOf(panel->mailPage_text.Get()), c.firstPage);
        // The button is pressed once per page, the last time on the last page. With 25 mails
        // currPage, which counts from 1, goes 1, 2, 3 and then stays at 3.
        for (size_t page = 0; page < c.rowsPerPage.size(); ++page) {
            EXPECT_EQ(Rows(panel).size(), c.rowsPerPage[page]) << "page " << page + 1;
            panel->OnClickPageRight();
        }
        // Beyond the last page the button does nothing.
        EXPECT_EQ(panel->currPage, static_cast<int32_t>(c.rowsPerPage.size()));
        ui->CloseUI(UI_mail::UINAME);
        Frames(1);
    }

    // 21 mails: the only mail of page 3 deleted leaves page 3 of 2, without rows.
    SeedBox(Mails(21));
    UI_mail* panel = Open();
    panel->OnClickPageRight();
    panel->OnClickPageRight();
    EXPECT_EQ(Rows(panel), std::vector<std::string>{"mail m20"});
    EXPECT_EQ(Row(panel, 20)->name(), "20");
    OpenRow(panel, 20);
    // EnterDeletMail is the step behind the confirm dialog, so calling it directly deletes without
    // asking.
    panel->EnterDeletMail();
    // A deletion recounts the pages but leaves currPage alone: 20 mails make 2 pages while the
    // panel stays on 3. One step left lands on page 2, which is full.
    EXPECT_EQ(TextOf(panel->mailPage_text.Get()), "3 / 2");
    EXPECT_TRUE(Rows(panel).empty());
    EXPECT_EQ(Toast(), "Mail deleted.");
    panel->OnClickPageLeft();
    EXPECT_EQ(Rows(panel).size(), 10u);
}

TEST_F(UI_mailTest, RowsShowTheirStateAndATextMailItsLastDay) {
    // The time text is in local time, so the zone is pinned to make the expected strings hold on
    // every machine.
    testsupport::ScopedTimeZone utc("UTC");
    // The falling times keep the rows in the order written here, so row n is the n-th mail of this
    // list.
    SeedBox({Mail("s0", 1, 0, "1700000000000"), Mail("s1", 2, 1, "1699999999000"),
             Mail("s2", 2, 2, "1699999998000"), Mail("s3", 3, 3, "1699999997000"),
             Mail("s4", 2, 4, "1699999996000"), Mail("s7", 2, 7, "1699999995000")});
    UI_mail* panel = Open();
    struct Case {
        int row;
        std::string button, time;
        bool unclaimed, claimed;
    };
    // 1700000000000 ms is 2023-11-14 22:13:20 UTC, and a mail of type 1 shows that moment plus
    // three days. Types 2 and 3 do not expire. The attachment marks follow the state: 2 and 3 are
    // unclaimed, 4 is claimed.
    const Case cases[] = {
        {0, "Open", "2023-11-17 22:13:20", false, false}, {1, "Read", "Never expires", false, false},
        {2, "Open", "Never expires", true, false},        {3, "Read", "Never expires", true, false},
        {4, "Read", "Never expires", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        GameObject* row = Row(panel, c.row);
        EXPECT_EQ(TextOf(row->Find("Button_inventory/Text")), c.button);
        EXPECT_EQ(TextOf(row->GetChild(UI_mail::kRowTime)), c.time);
        EXPECT_EQ(row->Find("fujian_normal")->activeSelf(), c.unclaimed);
        EXPECT_EQ(row->Find("fujian_get")->activeSelf(), c.claimed);
    }
    // Another state leaves the row as the template had it.
    EXPECT_EQ(TextOf(Row(panel, 5)->Find("Button_inventory/Text")), "");
    // Seconds beyond 32 bits.
    MailInstance late;
    // 4102444800 seconds is 2100-01-01 00:00:00 UTC, more than a signed 32-bit number holds
    // (2147483647). Three days later is the expected text.
    late.mailType = 1;
    late.mailTime = "4102444800000";
    EXPECT_EQ(UI_mail::TimeText(late), "2100-01-04 00:00:00");
}

TEST_F(UI_mailTest, OpeningAnUnreadMailPostsItsReadState) {
    struct Case {
        int state;
        std::vector<int> posted;
        int after;
        std::string button;
    };
    // Only the two unread states move on: 0 becomes 1, and 2 becomes 3 because its items are still
    // to be claimed. The states 1, 3 and 4 must stay as they are and cause no post.
    for (const Case& c : {Case{2, {3}, 3, "Read"}, Case{0, {1}, 1, "Read"}, Case{4, {}, 4, "Read"},
                          Case{1, {}, 1, "Read"}, Case{3, {}, 3, "Read"}}) {
        SCOPED_TRACE(c.state);
        // The record of posts starts afresh for each case; otherwise Posted() would also list
        // those of the cases before.
        ASSERT_TRUE(server.Reset());
        SeedBox({Mail("m", 2, c.state, "1700000000000", {{401, 5}})});
        UI_mail* panel = Open();
        OpenRow(panel, 0);
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_EQ(ServerMails()[0]["mailState"], c.after);
        EXPECT_EQ(TextOf(Row(panel, 0)->Find("Button_inventory/Text")), c.button);
        // The claim button depends on the state after opening: a mail that was 2 offers it at
        // once, while one already claimed (4) hides it although it still carries items.
        EXPECT_EQ(panel->Btn_GetRewardItems->gameObject()->activeSelf(), c.after == 3);
        EXPECT_TRUE(panel->Go_MailInfo->activeSelf());
        ui->CloseUI(UI_mail::UINAME);
        Frames(1);
    }
}

TEST_F(UI_mailTest, ADeletionPostsTheLastMailOfItsIdAndAnUnknownIdNothing) {
    // Two mails share an id here. The later one in the list, "second", is the one removed, which
    // the title check at the end proves, since the ids alone could not tell them apart.
    SeedBox({Mail("twice", 1, 1, "3000", {}, std::nullopt, "first"), Mail("x", 1, 1, "2000"),
             Mail("twice", 1, 1, "1000", {}, std::nullopt, "second")});
    Fetch();
    ASSERT_TRUE(server.Reset());
    EXPECT_FALSE(MailManager::DeletMaillIByInsId("nope"));
    // Waiting comes before the check that nothing was posted, so that a late post would still be
    // noticed.
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(MailManager::DeletMaillIByInsId("twice"));
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_EQ(Posted(), std::vector<int>{9});
    EXPECT_EQ(server.MailPosts(kPlayer)[0]["body"], (nlohmann::json{{"mailid", "twice"}, {"state", 9}}));
    EXPECT_EQ(LocalIds(), (std::vector<std::string>{"twice", "x"}));
    EXPECT_EQ(MailManager::allMaillInstance[0]->title, "first");
}

TEST_F(UI_mailTest, TheDetailViewShowsTheMailItsItemsAndItsCode) {
    // Four kinds of entry in one mail: gold, equipment, an id no table knows, and a count of 0.
    // Only the first three slots are looked at.
    SeedBox({Mail("att", 2, 2, "1700000000002", {{269, 1000}, {2001, 1}, {987654, 3}, {401, 0}}),
             Mail("code", 3, 0, "1700000000001", {}, "CODE-42"), Mail("text", 1, 0, "1700000000000")});
    UI_mail* panel = Open();
    OpenRow(panel, 0);
    EXPECT_EQ(TextOf(panel->Txt_MailTitle.Get()), "mail att");
    EXPECT_EQ(TextOf(panel->Txt_MailFrom.Get()), "Town Clerk");
    EXPECT_EQ(TextOf(panel->Txt_MailContent.Get()), "Hello\nMayor");
    EXPECT_TRUE(panel->GO_RewardItem->activeSelf());
    EXPECT_FALSE(panel->GO_RewardCDKey->activeSelf());
    // The gold (an item), the sword (equipment); the unknown id has no icon and its slot hides.
    GameObject* slots = panel->RewardItem.Get();
    ASSERT_GE(slots->childCount(), 3);
    EXPECT_EQ(TextOf(slots->GetChild(0)->GetChild(2)->GetChild(0)), "Gold");
    EXPECT_EQ(TextOf(slots->GetChild(0)->GetChild(2)->GetChild(1)), "x 1000");
    EXPECT_TRUE(slots->GetChild(1)->activeSelf());
    EXPECT_EQ(TextOf(slots->GetChild(1)->GetChild(2)->GetChild(1)), "x 1");
    EXPECT_FALSE(slots->GetChild(2)->activeSelf());

    OpenRow(panel, 1);
    EXPECT_FALSE(panel->GO_RewardItem->activeSelf());
    EXPECT_TRUE(panel->GO_RewardCDKey->activeSelf());
    EXPECT_EQ(TextOf(panel->Txt_CDKeyContent.Get()), "CODE-42");
    // The clipboard is emptied first, so the code found there can only come from this press.
    Clipboard::Reset();
    panel->ClickCopyCDKey();
    EXPECT_EQ(Clipboard::GetText(), "CODE-42");
    EXPECT_EQ(Toast(), "Copied to the clipboard.");

    // The plain text mail is opened last on purpose: the same view has just shown items and then a
    // code, and both blocks must be hidden again.
    OpenRow(panel, 2);
    EXPECT_FALSE(panel->GO_RewardItem->activeSelf());
    EXPECT_FALSE(panel->GO_RewardCDKey->activeSelf());
    panel->ClickCloseMailInfo();
    EXPECT_FALSE(panel->Go_MailInfo->activeSelf());
}

TEST_F(UI_mailTest, AClaimGrantsOnceWritesOnceAndThenTellsTheServer) {
    // Gold goes from 50000 to 51000 and item 401 from 0 to 5. The entries with 0 and -500 are
    // skipped and logged, so a negative count takes nothing away.
    SeedBox({Mail("gift", 2, 3, "1700000000000", {{269, 1000}, {401, 5}, {269, 0}, {401, -500}})});
    UI_mail* panel = Open();
    OpenRow(panel, 0);
    ASSERT_TRUE(server.Reset());
    // The capture begins after the mail was opened, so the writes counted below belong to the
    // claim and what follows it.
    testsupport::LogCapture log;
    panel->ClickGetRewardItems();
    // At once: the items, the id, one write of the save; the mail leaves the list.
    EXPECT_EQ(GameMain::player->goldCoin, 51000);
    EXPECT_EQ(Count(401), 5);
    // The id is remembered in the same write as the items. With two writes there would be a moment
    // in which the save held the items but not the id that keeps them from being granted again.
    EXPECT_EQ(GameMain::player->claimedMailIds, std::vector<std::string>{"gift"});
    EXPECT_EQ(log.Count("SavePlayerData <<<"), 1);
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_TRUE(LocalIds().empty());
    EXPECT_FALSE(panel->Go_MailInfo->activeSelf());
    EXPECT_EQ(Toast(), "Mail deleted.");
    EXPECT_EQ(log.Count("skipped (a count below 1 gives nothing)"), 2);
    // Then, once both halves are uploaded, the server hears 4 and 9.
    ASSERT_TRUE(testsupport::Settle());
    // The order matters: 4 marks the mail claimed, 9 deletes it. Both wait for the upload, so the
    // server does not drop the mail before it holds a save with the new gold.
    EXPECT_EQ(Posted(), (std::vector<int>{4, 9}));
    EXPECT_TRUE(ServerMails().empty());
    EXPECT_NE(testsupport::ReadFile(server.storeDir() / (std::string(kPlayer) + ".player.json"))
                  .find("\"goldCoin\":51000"),
              std::string::npos);

    // The same mail again (a second press) grants nothing.
    panel->ClickGetRewardItems();
    EXPECT_EQ(GameMain::player->goldCoin, 51000);
    // The next fetch finds it gone: the id is done with, and saved so.
    Fetch();
    // Once a fetch no longer lists the mail, its id has nothing left to guard and is removed,
    // which accounts for the second write of the save.
    EXPECT_TRUE(GameMain::player->claimedMailIds.empty());
    EXPECT_EQ(log.Count("SavePlayerData <<<"), 2);
}

TEST_F(UI_mailTest, ARefusedClaimChangesNothing) {
    struct Case {
        std::vector<std::pair<int, int>> items;
        std::string toast;
    };
    // A claim is all or nothing. 41 swords exceed the 40 slots of an unextended bag, and in the
    // second mail the unknown id also holds back the 5 gold beside it.
    const Case cases[] = {
        {{{2001, 41}}, "Your bag is full."},
        {{{269, 5}, {987654, 1}}, "The items of this mail cannot be claimed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        ASSERT_TRUE(server.Reset());
        SeedBox({Mail("m", 2, 3, "1700000000000", c.items)});
        UI_mail* panel = Open();
        OpenRow(panel, 0);
        const int32_t gold = GameMain::player->goldCoin;
        panel->ClickGetRewardItems();
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(GameMain::player->goldCoin, gold);
        EXPECT_EQ(Count(2001), 0);
        // The mail stays in state 3, so it can still be claimed later.
        EXPECT_EQ(panel->currSelectMailIns->mailState, 3);
        EXPECT_EQ(LocalIds(), std::vector<std::string>{"m"});
        ASSERT_TRUE(testsupport::Settle());
        EXPECT_TRUE(Posted().empty());
        ui->CloseUI(UI_mail::UINAME);
        Frames(1);
    }
}

TEST_F(UI_mailTest, GoldStopsAtTheLargestPurse) {
    // 2147483000 plus 1000 would pass the 32-bit maximum of 2147483647 by 353, so the sum is
    // capped there instead of overflowing.
    GameMain::player->goldCoin = 2147483000;
    SeedBox({Mail("m", 2, 3, "1700000000000", {{269, 1000}})});
    UI_mail* panel = Open();
    OpenRow(panel, 0);
    panel->ClickGetRewardItems();
    EXPECT_EQ(GameMain::player->goldCoin, std::numeric_limits<int32_t>::max());
}

TEST_F(UI_mailTest, ADeletionAsksFirstAndTheServerForgetsTheMail) {
    SeedBox({Mail("keep", 1, 1, "1700000000001"), Mail("text", 1, 1, "1700000000000")});
    UI_mail* panel = Open();
    OpenRow(panel, 1);
    // This press only brings up the dialog; the deletion and its post of 9 follow from Click_Ok.
    panel->ClickDeleteMail();
    UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(TextOf(dialog->txt_title.Get()), "Delete");
    EXPECT_EQ(TextOf(dialog->txt_content.Get()), "Delete this mail?");
    dialog->Click_Ok();
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Toast(), "Mail deleted.");
    EXPECT_EQ(LocalIds(), std::vector<std::string>{"keep"});
    EXPECT_EQ(ServerIds(), std::vector<std::string>{"keep"});
    EXPECT_EQ(Posted(), std::vector<int>{9});
    // A mail that is gone already says so.
    panel->EnterDeletMail();
    EXPECT_EQ(Toast(), "That mail no longer exists.");
}

TEST_F(UI_mailTest, ABagFullMailLightsThePointAndArrivesWithTheNextFetch) {
    SeedBox({Mail("a", 1, 1)});
    UI_mail* panel = Open();
    EXPECT_FALSE(UI_Folder_Right::RedPointOf(UI_Folder_Right::Instance()->Btn_mail.Get())->activeSelf());
    // A bag without slots leaves the reward no room, so AddRewardItem sends it by mail instead.
    PlayerBag().grids.resize(0);
    MapCopyOwn manuals;
    manuals.id = 401;
    manuals.count = 2;
    std::vector<MapCopyOwn> reward{manuals};
    GameMain::player->AddRewardItem(reward);
    EXPECT_TRUE(UI_Folder_Right::RedPointOf(UI_Folder_Right::Instance()->Btn_mail.Get())->activeSelf());
    // The new mail is not put into the local list directly. It waits in mailOutbox until the
    // server has it and appears with the next fetch, although the red point is lit at once.
    EXPECT_EQ(LocalIds(), std::vector<std::string>{"a"});
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_TRUE(GameMain::player->mailOutbox.empty());  // the server took it
    Fetch();
    ASSERT_EQ(LocalIds().size(), 2u);
    // The mail just sent is newer than "a" and so comes first.
    EXPECT_EQ(MailManager::allMaillInstance[0]->title, TextConstant::mail_BagFull_title().value_or("?"));
    EXPECT_EQ(Rows(panel).size(), 2u);
    // Closing the panel counts the point again: the new mail is unread.
    panel->ClickClose();
    EXPECT_TRUE(UI_Folder_Right::RedPointOf(UI_Folder_Right::Instance()->Btn_mail.Get())->activeSelf());
}

TEST_F(UI_mailTest, AFailedFetchKeepsTheListAndTheOpenPanelShowsIt) {
    SeedBox({Mail("a", 1, 1), Mail("b", 1, 1, "1600000000000")});
    // A good fetch first gives the list two mails that the failing answers could wrongly wipe.
    Fetch();
    ASSERT_EQ(LocalIds().size(), 2u);
    // Each mode spoils the answer to the list request in another way. Open() still expects
    // Settle() to succeed, so a failed request must also come to an end.
    for (const char* mode : {"error", "garbage", "html", "truncate", "empty"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(server.SetMode("mailList", mode));
        UI_mail* panel = Open();
        EXPECT_EQ(Rows(panel).size(), 2u);
        EXPECT_EQ(TextOf(panel->mailAllCount.Get()), "2");
        ui->CloseUI(UI_mail::UINAME);
        Frames(1);
    }
}

}  // namespace

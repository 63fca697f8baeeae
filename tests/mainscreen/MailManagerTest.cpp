// The mails the client makes: the bag-full mail's fields and its wire form,
// and the red point it lights at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "data/TextConstant.h"
#include "engine/records/RecordJson.h"
#include "mainscreen/MailManager.h"
#include "mainscreen/MailTestSupport.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

// Checks MailManager from both ends: the mail the client builds itself when the bag is full, and
// the mail list it makes from a server answer. Most cases in MailBoxTest hand a box as JSON text
// to InitAllMaillNew, then look at the static allMaillInstance list, the MailRedPoint events and
// the log. The cases that touch claims or the outbox call NewPlayer first, because claimedMailIds
// and mailOutbox live in that player and in its save. CheckClaim and GrantableItems are then asked
// about single mails, without claiming anything.
class MailManagerTest : public testsupport::SaveRecordsTest {};

TEST_F(MailManagerTest, ABagFullMailCarriesTheItemsAndWaitsToBeClaimed) {
    std::vector<OnhookGrid> items{{401, 1}, {424, 2}};
    MailInstance mail = MailManager::BagFullMail(items);
    EXPECT_EQ(mail.mailId, "null");
    EXPECT_EQ(mail.mailType, 2);
    EXPECT_EQ(mail.mailState, 2);
    EXPECT_EQ(mail.mailTime, "0");
    EXPECT_FALSE(mail.cdKey);
    EXPECT_EQ(mail.title, TextConstant::mail_BagFull_title().value_or("?"));
    EXPECT_EQ(mail.content, TextConstant::mail_BagFull_content().value_or("?"));
    EXPECT_EQ(mail.sender, TextConstant::mail_BagFull_sender().value_or("?"));
    EXPECT_EQ(mail.name, TextConstant::mail_BagFull_name().value_or("?"));
    EXPECT_FALSE(mail.title.empty());
    std::string json = engine::RecordJson::Write(mail);
    // rfind with start 0 can match only at the front, so a result of 0 means "json begins with
    // this". The prefix pins the member order and shows that an unset cdKey is written as null,
    // not left out. It stops at name, since the texts from there on come from the text table.
    EXPECT_EQ(json.rfind("{\"mailId\":\"null\",\"mailType\":2,\"mailState\":2,\"mailTime\":\"0\","
                         "\"attachmentItems\":[{\"itemId\":401,\"count\":1},{\"itemId\":424,\"count\":2}],"
                         "\"cdKey\":null,\"name\":",
                         0),
              0u)
        << json;

    struct RedPoint {
        std::vector<int> heard;
        void On(int v) { heard.push_back(v); }
    } point;
    // The listener is a local on the stack, so it has to be removed, with the same object and
    // method, before the test body ends.
    EventCenter::AddListener(EventCenter::EventType::MailRedPoint, &point, &RedPoint::On);
    testsupport::LogCapture log;
    MailManager::AddMaillIByBagFull(items);
    EventCenter::RemoveListener(EventCenter::EventType::MailRedPoint, &point, &RedPoint::On);
    // Exactly one event with value 1: adding the mail lights the point itself, with no fetch in
    // between.
    EXPECT_EQ(point.heard, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("bag-full mail: " + json));
}

}  // namespace

// ---------------------------------------------------------------- the box as the server answers it

namespace {

using testsupport::Box;
using testsupport::Mail;

// Gives each test a recorder for MailRedPoint values and a game server address that refuses posts,
// so only the local effects of a call are measured.
class MailBoxTest : public testsupport::SaveRecordsTest {
protected:
    // The base fixture is set up before the listener goes in, and TearDown undoes the two in
    // reverse order, so no event can reach a fixture that is already gone.
    void SetUp() override {
        SaveRecordsTest::SetUp();
        EventCenter::AddListener(EventCenter::EventType::MailRedPoint, this, &MailBoxTest::OnPoint);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventCenter::EventType::MailRedPoint, this, &MailBoxTest::OnPoint);
        SaveRecordsTest::TearDown();
    }
    void OnPoint(int32_t value) { points.push_back(value); }
    // Lists the ids in the order of allMaillInstance, so comparing the result checks the sorting
    // as well as the content.
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& m : MailManager::allMaillInstance) ids.push_back(m->mailId);
        return ids;
    }
    std::vector<int32_t> points;
    // Nothing listens there: the posts a test sets off fail at once.
    testsupport::ScopedSetting nowhere{"gameServer", "http://127.0.0.1:9"};
};

TEST_F(MailBoxTest, TheRedPointLightsForUnreadMailOnly) {
    struct Case {
        std::string answer;
        size_t mails;
        int32_t point;
    };
    // Mail takes id, type, state. State 0 is the unread one for type 1 and state 2 for type 2,
    // which is why {"b", 2, 2} lights the point while {"b", 2, 3} does not. An answer without a
    // mailbox member counts as an empty box, not as a bad answer.
    const Case cases[] = {
        {"{\"mailbox\":[]}", 0, 0},
        {"{}", 0, 0},
        {Box({Mail("a", 1, 1), Mail("b", 2, 3), Mail("c", 2, 4)}), 3, 0},  // read, or unclaimed once read
        {Box({Mail("a", 1, 1), Mail("b", 2, 2), Mail("c", 2, 4)}), 3, 1},  // one unread attachment
        {Box({Mail("a", 1, 0)}), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        points.clear();
        ASSERT_TRUE(MailManager::InitAllMaillNew(c.answer));
        EXPECT_EQ(MailManager::allMaillInstance.size(), c.mails);
        // One event per accepted answer, even when the value is 0: that is what turns a lit point
        // off again.
        EXPECT_EQ(points, std::vector<int32_t>{c.point});
        EXPECT_EQ(MailManager::HasUnReadMail(), c.point == 1);
    }
}

TEST_F(MailBoxTest, NewestSecondFirstAndOneSecondKeepsItsOrder) {
    testsupport::LogCapture log;
    // Times are milliseconds in text, compared as whole seconds. 1700000001000 gives 1700000001
    // and leads; ms999 and ms000 both give 1700000000 and stay as the server sent them, though 999
    // is the later one. "17x", the empty text and the 20-digit number are the three logged as
    // unreadable.
    ASSERT_TRUE(MailManager::InitAllMaillNew(
        Box({Mail("bad", 1, 1, "17x"), Mail("ms999", 1, 1, "1700000000999"),
             Mail("ms000", 1, 1, "1700000000000"), Mail("empty", 1, 1, ""),
             Mail("later", 1, 1, "1700000001000"), Mail("long", 1, 1, "12345678901234567890")})));
    // 999 ms and 000 ms fall in one second; the unreadable times count 0 and go last.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"later", "ms999", "ms000", "bad", "empty", "long"}));
    EXPECT_EQ(log.Count("is not 1 to 19 digits; it counts as 0"), 3);

    struct TimeCase {
        const char* text;
        int64_t seconds;
    };
    // The largest 19-digit text is above the int64 maximum of about 9.22e18, so it has to be read
    // in a wider type before the division by 1000 brings it to 9999999999999999. Signs, exponents
    // and leading spaces are not digits, so those texts give 0.
    for (const TimeCase& t : {TimeCase{"1700000000999", 1700000000}, TimeCase{"999", 0}, TimeCase{"0", 0},
                              TimeCase{"9999999999999999999", 9999999999999999}, TimeCase{"-1000", 0},
                              TimeCase{"1e12", 0}, TimeCase{" 1000", 0}}) {
        MailInstance mail;
        mail.mailTime = t.text;
        EXPECT_EQ(mail.GetMailTime(), t.seconds) << t.text;
    }
}

TEST_F(MailBoxTest, AnAnswerThatIsNoMailBoxKeepsTheListAndQuotesNoCode) {
    ASSERT_TRUE(MailManager::InitAllMaillNew(
        Box({Mail("a", 3, 1, "1700000000000", {}, "CODE-7F3K-QQ21"), Mail("b", 1, 0)})));
    ASSERT_EQ(Ids().size(), 2u);
    // Half of a valid box text: it starts like a real answer but ends too early to parse.
    const std::string cut = Box({Mail("c", 3, 1, "1700000000000", {}, "CODE-7F3K-QQ21")});
    testsupport::LogCapture log;
    // Covers text that is not JSON, an empty answer, a cut one, and valid JSON of the wrong shape:
    // mailbox as a number, an array at the top, and entries that are not objects.
    for (const std::string& answer :
         {std::string("#garbage# {\"mailbox\": [oops"), std::string("<!DOCTYPE html><html></html>"),
          std::string(), cut.substr(0, cut.size() / 2), std::string("{\"mailbox\":5}"), std::string("[1,2]"),
          std::string("{\"mailbox\":[1,2]}")}) {
        SCOPED_TRACE(answer);
        points.clear();
        EXPECT_FALSE(MailManager::InitAllMaillNew(answer));
        EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b"}));
        // A refused answer sends no event, so the red point stays as the last good answer left it.
        EXPECT_TRUE(points.empty());
    }
    EXPECT_EQ(log.Count("is not a mail box"), 7);

    // A readable answer is logged whole, its codes as "***".
    ASSERT_TRUE(MailManager::InitAllMaillNew(Box({Mail("a", 3, 1, "1700000000000", {}, "CODE-7F3K-QQ21")})));
    EXPECT_TRUE(log.Contains("\"cdKey\":\"***\""));
    // The capture began before the refused answers, so this looks through their log lines too, not
    // just the line of the readable answer.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("7F3K"), std::string::npos) << line;
    // The code itself is kept for the panel.
    EXPECT_EQ(MailManager::allMaillInstance[0]->cdKey, "CODE-7F3K-QQ21");
}

TEST_F(MailBoxTest, ABagFullMailWaitsInTheSavedOutbox) {
    PlayerData& player = NewPlayer();
    ASSERT_TRUE(MailManager::InitAllMaillNew(Box({Mail("a", 1, 1)})));
    points.clear();
    std::vector<OnhookGrid> items{{401, 3}};
    MailManager::AddMaillIByBagFull(items);
    // The only mail in the list is already read, so the 1 comes from the new mail alone.
    EXPECT_EQ(points, std::vector<int32_t>{1});
    EXPECT_EQ(Ids(), std::vector<std::string>{"a"});  // it comes back with a later fetch
    ASSERT_EQ(player.mailOutbox.size(), 1u);
    const MailOutboxEntry& entry = player.mailOutbox[0];
    EXPECT_EQ(entry.key.size(), 36u);
    EXPECT_EQ(entry.mail.attachmentItems.size(), 1u);
    EXPECT_EQ(entry.mail.mailId, "null");
    const std::string save = SaveText();
    // The key in the save must be the one in memory: a resend goes out under it, and that is how
    // the server can tell a repeat from a second mail.
    EXPECT_NE(save.find("\"mailOutbox\":[{\"key\":\"" + entry.key + "\",\"mail\":{\"mailId\":\"null\""),
              std::string::npos);
    EXPECT_NE(save.find("\"claimedMailIds\":[]"), std::string::npos);

    // A save written before these members existed reads them empty.
    auto read = engine::RecordJson::Read<PlayerData>("{\"goldCoin\":7}");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->claimedMailIds.empty());
    EXPECT_TRUE(read->mailOutbox.empty());
}

TEST_F(MailBoxTest, GrantedMailsShowClaimedUntilTheServerForgetsThem) {
    PlayerData& player = NewPlayer();
    // The ids are placed by hand, as if two claims had been granted earlier. The next answer lists
    // "done" but not "gone", so the first stays remembered and the second is dropped.
    player.claimedMailIds = {"done", "gone"};
    ASSERT_TRUE(MailManager::InitAllMaillNew(
        Box({Mail("done", 2, 3, "2000", {{401, 1}}), Mail("new", 2, 3, "1000")})));
    // The server said 3; the remembered id raises it to 4. "new" has no such id and keeps its 3.
    EXPECT_EQ(MailManager::GetMaillInsById("done")->mailState, 4);
    EXPECT_EQ(MailManager::GetMaillInsById("new")->mailState, 3);
    EXPECT_EQ(player.claimedMailIds, std::vector<std::string>{"done"});
    EXPECT_EQ(MailManager::CheckClaim(*MailManager::GetMaillInsById("done")),
              MailManager::ClaimCheck::NotClaimable);
    // A copy put back to state 3 gets past the state check and is stopped by claimedMailIds
    // instead. The id list therefore blocks a second grant even when the state is stale, and the
    // mail in the list is not altered.
    MailInstance again = *MailManager::GetMaillInsById("done");
    again.mailState = 3;
    EXPECT_EQ(MailManager::CheckClaim(again), MailManager::ClaimCheck::AlreadyGranted);
    EXPECT_NE(SaveText().find("\"claimedMailIds\":[\"done\"]"), std::string::npos);

    // A granted mail the server still lists as unread lights no red point.
    points.clear();
    ASSERT_TRUE(MailManager::InitAllMaillNew(Box({Mail("done", 2, 2)})));
    EXPECT_EQ(points, std::vector<int32_t>{0});
    ASSERT_TRUE(MailManager::InitAllMaillNew("{\"mailbox\":[]}"));
    EXPECT_TRUE(player.claimedMailIds.empty());
}

TEST_F(MailBoxTest, AClaimNeedsAServerIdKnownItemsAndRoom) {
    NewPlayer();
    struct Case {
        nlohmann::json mail;
        MailManager::ClaimCheck check;
    };
    // Each case departs from the first, claimable one. "null" counts as no id because it is what
    // BagFullMail writes before the server has named the mail. An unknown item matters only if its
    // count would give something.
    const Case cases[] = {
        {Mail("m", 2, 3, "1", {{401, 1}}), MailManager::ClaimCheck::Ok},
        {Mail("m", 2, 2, "1", {{401, 1}}), MailManager::ClaimCheck::NotClaimable},
        {Mail("m", 2, 4, "1", {{401, 1}}), MailManager::ClaimCheck::NotClaimable},
        {Mail("", 2, 3, "1", {{401, 1}}), MailManager::ClaimCheck::NoServerId},
        {Mail("null", 2, 3, "1", {{401, 1}}), MailManager::ClaimCheck::NoServerId},
        {Mail("m", 2, 3, "1", {{401, 1}, {987654, 1}}), MailManager::ClaimCheck::UnknownItem},
        {Mail("m", 2, 3, "1", {{401, 1}, {987654, 0}}),
         MailManager::ClaimCheck::Ok},  // given nothing: skipped
        {Mail("m", 2, 3, "1", {{2001, 41}}), MailManager::ClaimCheck::BagFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mail.dump());
        // Goes through JSON text, so the mail is read the same way as one from a saved or received
        // record.
        auto mail = engine::RecordJson::Read<MailInstance>(c.mail.dump());
        ASSERT_TRUE(mail);
        EXPECT_EQ(MailManager::CheckClaim(*mail), c.check);
    }
    auto skipped = engine::RecordJson::Read<MailInstance>(
        Mail("m", 2, 3, "1", {{269, 0}, {269, -500}, {401, 2}}).dump());
    testsupport::LogCapture log;
    // Counts 0 and -500 are dropped with one log line each; dropping the negative one keeps a mail
    // from taking anything away. Only 401 with count 2 is left.
    std::vector<OnhookGrid> given = MailManager::GrantableItems(*skipped);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].itemId, 401);
    EXPECT_EQ(log.Count("skipped (a count below 1 gives nothing)"), 2);
}

}  // namespace

/*
 * Talks to a local game server over HTTP and checks its answers, the files in its store and the
 * effect of its control requests. Every test builds its own server and expects it to start empty.
 * Data goes in by upload, mail post or seeding and is read back through the login, the mail list
 * or the files, which shows whether a request was stored or refused. Modes, clock settings and
 * counts stay in force between requests until they are changed or Reset, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "support/LocalServer.h"

using engine::HttpResult;
using testsupport::HttpReply;
using testsupport::LocalServer;

namespace {

// Every file below `dir`, as paths relative to it.
std::set<std::string> FilesUnder(const std::filesystem::path& dir) {
    // The iterator yields folders as well as files, so "store" and "content" are entries of their
    // own, and an empty result means that not even a folder was made.
    std::set<std::string> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        out.insert(std::filesystem::relative(e.path(), dir).string());
    return out;
}

// Whole seconds, with the fraction dropped, so comparisons against the server's time have to leave
// some room.
long long UnixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Fetches a player's box and checks its shape. The expectations report a bad answer without ending
// the test; an answer that is no object then counts as an empty list, so the caller can go on.
nlohmann::json MailList(const LocalServer& server, const std::string& id) {
    HttpReply r = server.Get("/mail?id=" + id + "&type=2");
    EXPECT_EQ(r.status, 200) << r.body;
    auto doc = nlohmann::json::parse(r.body, nullptr, false);
    // The object test must come first: asking a discarded value or an array for a key throws.
    EXPECT_TRUE(doc.is_object() && doc["mailbox"].is_array()) << r.body;
    return doc.is_object() ? doc["mailbox"] : nlohmann::json::array();
}

// A mail as the client makes it before the server has given it an id and a time.
std::string ClientMail(const std::string& title) {
    // The additional braces round the attachment make an array holding one object. The content is
    // a backslash followed by an n, not a line break, so it shows whether text comes back exactly
    // as it was sent.
    nlohmann::json mail = {{"mailId", "null"},
                           {"mailType", 2},
                           {"mailState", 2},
                           {"mailTime", "0"},
                           {"attachmentItems", {{{"itemId", 1001}, {"count", 3}}}},
                           {"cdKey", nullptr},
                           {"name", "n"},
                           {"sender", "s"},
                           {"content", "c\\nd"},
                           {"title", title}};
    return mail.dump();
}

// ---------------------------------------------------------------- login and uploads

TEST(LocalServerTest, LoginJoinsTheStoredHalves) {
    LocalServer server;
    struct Case {
        const char* id;
        const char* city;    // nullptr: not posted
        const char* player;  // nullptr: not posted
        const char* login;
    };
    // The bar is there even when one half is not: a city alone gives "{"c":2}|" and a player alone
    // "|{"p":3}". With neither stored the answer is "fail". The first row also has a bar inside
    // the player's text, which must come through untouched.
    const Case cases[] = {
        {"both", "{\"c\":1}", "{\"p\":\"x|y\"}", "{\"c\":1}|{\"p\":\"x|y\"}"},
        {"city-only", "{\"c\":2}", nullptr, "{\"c\":2}|"},
        {"player_only", nullptr, "{\"p\":3}", "|{\"p\":3}"},
        {"NewPlayer01", nullptr, nullptr, "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.city) {
            EXPECT_EQ(server.Post(std::string("/postdata?id=") + c.id, c.city).status, 200);
        }
        if (c.player) {
            EXPECT_EQ(server.Post(std::string("/postplayer?id=") + c.id, c.player).status, 200);
        }
        HttpReply login = server.Get(std::string("/login?id=") + c.id);
        // An unknown id is answered with 200 too; the body is what tells a new player from a
        // stored one.
        EXPECT_EQ(login.status, 200);
        EXPECT_EQ(login.body, c.login);
    }
    // A later upload replaces its half whole.
    server.Post("/postdata?id=both", "{\"c\":9}");
    // The city alone was posted again, so the player's half must still be the one from the first
    // round.
    EXPECT_EQ(server.Get("/login?id=both").body, "{\"c\":9}|{\"p\":\"x|y\"}");
    // Written atomically: no temporary file is left beside the data.
    for (auto& name : FilesUnder(server.storeDir())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST(LocalServerTest, ARestartedServerKeepsThePlayersCopy) {
    LocalServer server;
    server.Post("/postdata?id=dev-1", "{\"city\":true}");
    server.Post("/postplayer?id=dev-1", "{\"gold\":50000}");
    // Asserted, because the login below proves nothing if the server did not come back.
    ASSERT_TRUE(server.Restart());
    EXPECT_EQ(server.Get("/login?id=dev-1").body, "{\"city\":true}|{\"gold\":50000}");
}

TEST(LocalServerTest, IdsThatAreNotPlainAreRefusedAndTouchNothing) {
    LocalServer server;
    // The store keeps a city as "<id>.city.json", so the id "../victim" pasted into a file name
    // would reach exactly this file, one folder above the store.
    testsupport::WriteFile(server.root() / "victim.city.json", "keep");
    // Parent steps, slashes of both kinds, a dot, a blank, an empty id, a letter outside ASCII and
    // a line break at the end. The 65 letters are one more than the longest id allowed.
    const std::vector<std::string> ids = {"../victim", "..", "a/b",      "/etc/passwd",        "a.b", "a b",
                                          "x\\y",      "",   "\xc3\xbc", std::string(65, 'a'), "id\n"};
    for (const std::string& id : ids) {
        SCOPED_TRACE("id '" + id + "'");
        // Encoded, the odd characters reach the server as part of the id instead of changing the
        // shape of the request.
        std::string q = "?id=" + engine::UrlEncode(id);
        EXPECT_EQ(server.Get("/login" + q).status, 400);
        EXPECT_EQ(server.Post("/postdata" + q, "{}").status, 400);
        EXPECT_EQ(server.Post("/postplayer" + q, "{}").status, 400);
        EXPECT_EQ(server.Get("/mail" + q + "&type=2").status, 400);
        EXPECT_EQ(server.Post("/mail" + q + "&type=0", ClientMail("t")).status, 400);
        EXPECT_EQ(server.Post("/control/mail" + q, ClientMail("t")).status, 400);
    }
    // Sent as they are, without encoding.
    EXPECT_EQ(server.Get("/login?id=../victim").status, 400);
    for (const char* raw : {"/postdata?id=../victim", "/postplayer?id=a/b", "/postdata?id=..%2F"})
        EXPECT_EQ(server.Post(raw, "{}").status, 400) << raw;
    // Ids also count as not plain when missing or given twice.
    EXPECT_EQ(server.Get("/login").status, 400);
    EXPECT_EQ(server.Post("/postdata?id=a&id=b", "{}").status, 400);
    // The longest plain id is fine.
    EXPECT_EQ(server.Post("/postdata?id=" + std::string(64, 'z'), "{}").status, 200);

    // The whole root is compared, not just the store, so a file written beside the store by a
    // refused request would show as well. The one upload that was accepted, with 64 letters, adds
    // the one new file.
    std::set<std::string> expected = {"content", "store", "victim.city.json",
                                      "store/" + std::string(64, 'z') + ".city.json"};
    EXPECT_EQ(FilesUnder(server.root()), expected);
    EXPECT_EQ(testsupport::ReadFile(server.root() / "victim.city.json"), "keep");
}

TEST(LocalServerTest, BodiesOverSixteenMebibytesAreRefused) {
    LocalServer server;
    // The limit itself is still allowed: 16777216 bytes are stored, 16777217 are refused.
    const size_t limit = 16u * 1024 * 1024;
    HttpReply over = server.Post("/postplayer?id=big", std::string(limit + 1, 'x'));
    EXPECT_EQ(over.status, 413) << over.error;
    // The refused body must not be stored in part either; otherwise the login would return a half.
    EXPECT_EQ(server.Get("/login?id=big").body, "fail");
    EXPECT_EQ(server.Post("/postplayer?id=big", std::string(limit, 'y')).status, 200);
    // The login answer carries both halves: more than one body's limit.
    auto login = engine::HttpRequest::Get(server.Url("/login?id=big"));
    // The client limits the answers it accepts too. Two full halves and the bar need 2 * 16777216
    // + 1 = 33554433 bytes. Here just the player's half is stored, so the body is the bar and that
    // half, 16777217 bytes.
    login->maxBodyBytes = 2 * limit + 1;
    EXPECT_EQ(testsupport::FetchNow(login).body.size(), limit + 1);
}

// ---------------------------------------------------------------- failure modes and counts

TEST(LocalServerTest, EachFailureModeDoesWhatItSays) {
    LocalServer server;
    // Sends one time request and returns the reply with the seconds it took. A steady clock is
    // used because the bounds below would mean nothing if the system time were set in between.
    auto timeOnce = [&](double timeout) {
        auto request = engine::HttpRequest::Get(server.Url("/gettime"));
        request->timeoutSeconds = timeout;
        auto start = std::chrono::steady_clock::now();
        HttpReply r = testsupport::FetchNow(request);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::make_pair(r, took);
    };
    // The empty string is ruled out separately, since a search for a character that is no digit
    // finds none in it either.
    auto isDecimal = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };

    auto [normal, t0] = timeOnce(5);
    EXPECT_EQ(normal.status, 200);
    EXPECT_TRUE(isDecimal(normal.body)) << normal.body;

    // A slow answer is a normal one that comes later. The delay is 300 ms, and the bound of 0.28 s
    // leaves 20 ms for differences between clocks.
    server.SetMode("gettime", "slow", 300);
    auto [slow, t1] = timeOnce(5);
    EXPECT_EQ(slow.status, 200);
    EXPECT_TRUE(isDecimal(slow.body));
    EXPECT_GE(t1, 0.28);

    server.SetMode("gettime", "error");
    auto [error, t2] = timeOnce(5);
    // An error status is a ProtocolError and keeps its number, unlike the broken connections
    // below, which have no status.
    EXPECT_EQ(error.result, HttpResult::ProtocolError);
    EXPECT_EQ(error.status, 500);

    server.SetMode("gettime", "garbage");
    auto [garbage, t3] = timeOnce(5);
    EXPECT_EQ(garbage.status, 200);
    EXPECT_FALSE(isDecimal(garbage.body));
    // With status 200 the body is the sole sign of trouble. It is tested as JSON as well as for
    // digits, because the two differ: a plain number would be valid JSON.
    EXPECT_TRUE(nlohmann::json::parse(garbage.body, nullptr, false).is_discarded());

    server.SetMode("gettime", "close");
    auto [closed, t4] = timeOnce(5);
    EXPECT_EQ(closed.result, HttpResult::ConnectionError);
    // The connection ended before any status arrived, so it stays 0. The bound of 4 seconds lies
    // below the 5 allowed, so waiting for the time-out would fail the test.
    EXPECT_EQ(closed.status, 0);
    EXPECT_LT(t4, 4.0);  // at once, not by a time-out

    server.SetMode("gettime", "hang");
    // This call is meant to run out of time, so it gets 0.3 s instead of 5. Its result is the same
    // ConnectionError as for a closed connection; the error text tells the two apart.
    auto [held, t5] = timeOnce(0.3);
    EXPECT_EQ(held.result, HttpResult::ConnectionError);
    EXPECT_NE(held.error.find("timed out"), std::string::npos) << held.error;
    EXPECT_GE(t5, 0.25);  // the time-out, give or take the clocks
    // Only the switched endpoint misbehaves.
    EXPECT_EQ(server.Get("/login?id=someone").body, "fail");

    server.SetMode("gettime", "normal");
    EXPECT_EQ(timeOnce(5).first.status, 200);
}

TEST(LocalServerTest, FailingUploadsStoreNothing) {
    LocalServer server;
    // All rounds use one id, so whatever a failing mode let through would turn up in the checks of
    // its own round.
    for (const char* mode : {"error", "garbage", "close"}) {
        SCOPED_TRACE(mode);
        server.SetMode("all", mode);
        server.Post("/postdata?id=p1", "{\"c\":1}");
        server.Post("/postplayer?id=p1", "{\"p\":1}");
        server.Post("/mail?id=p1&type=0", ClientMail("lost"));
        // "all" covers the login and the mail list too, so the mode has to go back before they can
        // be asked what was stored.
        server.SetMode("all", "normal");
        EXPECT_EQ(server.Get("/login?id=p1").body, "fail");
        EXPECT_TRUE(MailList(server, "p1").empty());
    }
    // Reading a box that does not exist must not create one: after three rounds of failed posts
    // and empty lists the store holds no entry.
    EXPECT_TRUE(FilesUnder(server.storeDir()).empty());
}

TEST(LocalServerTest, CountsTheRequestsOfEachEndpoint) {
    LocalServer server;
    server.Get("/gettime");
    server.Get("/gettime");
    server.Get("/login?id=a");
    server.Get("/login?id=../bad");  // refused, yet received
    server.Get("/mail?id=a&type=2");
    server.Post("/mail?id=a&type=0", ClientMail("t"));
    // No such file was written, yet the request is counted: the counts tell what was received, not
    // what succeeded.
    server.Get("/veltradodata/quorvane/none.txt");
    auto counts = server.Counts();
    EXPECT_EQ(counts["gettime"], 2);
    EXPECT_EQ(counts["login"], 2);
    EXPECT_EQ(counts["postdata"], 0);  // no upload happened
    EXPECT_EQ(counts["postplayer"], 0);
    // A mail request counts under "mail" and under its own kind, so 2 is one list and one new
    // mail.
    EXPECT_EQ(counts["mail"], 2);
    EXPECT_EQ(counts["mailList"], 1);
    EXPECT_EQ(counts["mailNew"], 1);
    EXPECT_EQ(counts["files"], 1);

    // Set just before the reset so that there is a mode to clear as well as counts.
    server.SetMode("login", "error");
    ASSERT_TRUE(server.Reset());
    EXPECT_EQ(server.Count("gettime"), 0);
    EXPECT_EQ(server.Get("/login?id=a").body, "fail");  // the mode is back to normal
}

TEST(LocalServerTest, ControlRequestsRefuseBadValues) {
    LocalServer server;
    // Each of these requests has one thing wrong with it, so the 400 can be put down to that
    // value: an unknown endpoint, an unknown mode, a negative delay, an offset that is no number,
    // a negative time, and a mail that is an array.
    EXPECT_EQ(server.Post("/control/mode?endpoint=nope&mode=error", "").status, 400);
    EXPECT_EQ(server.Post("/control/mode?endpoint=login&mode=explode", "").status, 400);
    EXPECT_EQ(server.Post("/control/mode?endpoint=login&mode=slow&delay=-5", "").status, 400);
    EXPECT_EQ(server.Post("/control/clock?offset=soon", "").status, 400);
    EXPECT_EQ(server.Post("/control/clock?at=-1", "").status, 400);
    EXPECT_EQ(server.Post("/control/mail?id=a", "[1,2]").status, 400);
    // The right key is not enough: a whole box must hold an array.
    EXPECT_EQ(server.Post("/control/mail?id=a", "{\"mailbox\":{}}").status, 400);
}

// ---------------------------------------------------------------- clock

TEST(LocalServerTest, TheClockOffsetShiftsTheTimeAndCanChangeWhileRunning) {
    LocalServer::Options options;
    options.clockOffsetSeconds = 86400;
    LocalServer server(options);
    long long t = std::stoll(server.Get("/gettime").body);
    // The server's clock and this one are read at different moments, so five seconds of difference
    // are accepted.
    EXPECT_NEAR(static_cast<double>(t), static_cast<double>(UnixNow() + 86400), 5.0);

    // A new offset replaces the old one. Were it added, the time would be 86400 - 3600 = 82800
    // seconds ahead instead of an hour behind.
    ASSERT_TRUE(server.SetClockOffset(-3600));
    t = std::stoll(server.Get("/gettime").body);
    EXPECT_NEAR(static_cast<double>(t), static_cast<double>(UnixNow() - 3600), 5.0);
    // New mail is stamped by the same clock, in milliseconds.
    server.Post("/mail?id=a&type=0", ClientMail("t"));
    // The time travels as text in milliseconds; dividing by 1000 brings it to the whole seconds
    // that UnixNow gives.
    long long ms = std::stoll(MailList(server, "a")[0]["mailTime"].get<std::string>());
    EXPECT_NEAR(static_cast<double>(ms / 1000), static_cast<double>(UnixNow() - 3600), 5.0);

    // Held, it stands still until it is let run again.
    ASSERT_TRUE(server.HoldClock(1700000000));
    EXPECT_EQ(server.Get("/gettime").body, "1700000000");
    // Slightly more than a second, because the answer is in whole seconds: a running clock would
    // have to show a new number by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(server.Get("/gettime").body, "1700000000");

    ASSERT_TRUE(server.Reset());  // back to the offset it started with, running
    t = std::stoll(server.Get("/gettime").body);
    // The expected offset is the one from the options, not the later -3600 and not zero.
    EXPECT_NEAR(static_cast<double>(t), static_cast<double>(UnixNow() + 86400), 5.0);
}

// ---------------------------------------------------------------- mail

TEST(LocalServerTest, MailListStatePostDeleteAndNewMail) {
    LocalServer server;
    // A player without a box gets an empty one rather than an error.
    EXPECT_EQ(server.Get("/mail?id=m1&type=2").body, "{\"mailbox\":[]}");

    long long before = UnixNow() * 1000;
    EXPECT_EQ(server.Post("/mail?id=m1&type=0", ClientMail("first")).status, 200);
    EXPECT_EQ(server.Post("/mail?id=m1&type=0", ClientMail("second")).status, 200);
    nlohmann::json list = MailList(server, "m1");
    ASSERT_EQ(list.size(), 2u);
    // The "null" id the client sent is replaced by a number counted up from 1.
    EXPECT_EQ(list[0]["mailId"], "srv-1");
    EXPECT_EQ(list[1]["mailId"], "srv-2");
    long long ms = std::stoll(list[0]["mailTime"].get<std::string>());
    EXPECT_GE(ms, before - 1000);
    // UnixNow drops the fraction, hence the added second: a mail stamped at 100.9 s has 100900,
    // while UnixNow * 1000 gives 100000 and the bound becomes 101000.
    EXPECT_LE(ms, UnixNow() * 1000 + 1000);
    // Everything else the client sent is kept as sent.
    EXPECT_EQ(list[0]["title"], "first");
    EXPECT_EQ(list[0]["attachmentItems"][0]["itemId"], 1001);
    EXPECT_EQ(list[0]["content"], "c\\nd");
    EXPECT_TRUE(list[0]["cdKey"].is_null());
    EXPECT_EQ(list[0]["mailState"], 2);

    // The type picks the action: 0 adds a mail, 1 changes a state, and 2 lists the box by Get. The
    // request spells its key "mailid", while the stored mail has "mailId".
    EXPECT_EQ(server.Post("/mail?id=m1&type=1", "{\"mailid\":\"srv-1\",\"state\":3}").status, 200);
    EXPECT_EQ(MailList(server, "m1")[0]["mailState"], 3);
    // State 9 removes the mail instead of being written into it.
    EXPECT_EQ(server.Post("/mail?id=m1&type=1", "{\"mailid\":\"srv-1\",\"state\":9}").status, 200);
    list = MailList(server, "m1");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["mailId"], "srv-2");

    // Ids stay unique after a deletion and a restart.
    ASSERT_TRUE(server.Restart());
    server.Post("/mail?id=m1&type=0", ClientMail("third"));
    // One mail was left, so numbering by the size of the box would give srv-2 a second time. The
    // number has to go on from the last one given, even over a restart.
    EXPECT_EQ(MailList(server, "m1")[1]["mailId"], "srv-3");

    // Bad posts change nothing.
    EXPECT_EQ(server.Post("/mail?id=m1&type=1", "{\"mailid\":\"srv-77\",\"state\":1}").status, 404);
    EXPECT_EQ(server.Post("/mail?id=m1&type=1", "{\"mailid\":\"srv-2\",\"state\":7}").status, 400);
    EXPECT_EQ(server.Post("/mail?id=m1&type=1", "{\"mailid\":\"srv-2\"}").status, 400);
    EXPECT_EQ(server.Post("/mail?id=m1&type=1", "not json").status, 400);
    EXPECT_EQ(server.Post("/mail?id=m1&type=0", "[]").status, 400);
    EXPECT_EQ(server.Post("/mail?id=m1&type=2", "").status, 400);
    EXPECT_EQ(server.Get("/mail?id=m1&type=0").status, 400);
    EXPECT_EQ(server.Get("/mail?id=m1").status, 400);
    // Still srv-2 and srv-3.
    EXPECT_EQ(MailList(server, "m1").size(), 2u);
}

TEST(LocalServerTest, EachMailRequestHasAModeOfItsOwnAndMailSetsAllThree) {
    LocalServer server;
    ASSERT_TRUE(server.SeedMail("m1", "{\"mailbox\":[{\"mailId\":\"a\",\"mailTime\":\"1\"}]}"));
    const std::string state = "{\"mailid\":\"a\",\"state\":1}";
    // One kind of request fails while the other two go on working. The new mail posted here is
    // stored and counts in the last size check.
    ASSERT_TRUE(server.SetMode("mailState", "error"));
    EXPECT_EQ(server.Post("/mail?id=m1&type=1", state).status, 500);
    EXPECT_EQ(server.Get("/mail?id=m1&type=2").status, 200);
    EXPECT_EQ(server.Post("/mail?id=m1&type=0", ClientMail("t")).status, 200);
    // This replaces the error set for mailState, so all three kinds now answer with garbage.
    ASSERT_TRUE(server.SetMode("mail", "garbage"));
    for (const HttpReply& r : {server.Get("/mail?id=m1&type=2"), server.Post("/mail?id=m1&type=1", state),
                               server.Post("/mail?id=m1&type=0", ClientMail("t"))})
        EXPECT_EQ(r.body.rfind("#garbage#", 0), 0u) << r.body;
    // A later setting for one kind overrides what "mail" set. The cut answer still has status 200,
    // so it shows itself just when parsed.
    ASSERT_TRUE(server.SetMode("mailList", "truncate"));
    HttpReply half = server.Get("/mail?id=m1&type=2");
    EXPECT_EQ(half.status, 200);
    EXPECT_TRUE(nlohmann::json::parse(half.body, nullptr, false).is_discarded()) << half.body;
    ASSERT_TRUE(server.SetMode("mail", "normal"));
    // The seeded mail and the one posted while state changes failed. The post answered with
    // garbage was not stored.
    EXPECT_EQ(MailList(server, "m1").size(), 2u);
    EXPECT_EQ(server.Post("/control/mode?endpoint=mailBox&mode=error", "").status, 400);
}

TEST(LocalServerTest, TheMailPostsOfAPlayerAreListedInOrderWithTheirAnswers) {
    LocalServer server;
    ASSERT_TRUE(server.SeedMail("m1", "{\"mailbox\":[{\"mailId\":\"a\",\"mailTime\":\"1\"}]}"));
    server.Post("/mail?id=m1&type=1", "{\"mailid\":\"a\",\"state\":3}");
    server.Post("/mail?id=m1&type=1", "{\"mailid\":\"zz\",\"state\":9}");
    // Set after the two state posts, so those get the answers they would normally have.
    server.SetMode("mailNew", "error");
    server.Post("/mail?id=m1&type=0", ClientMail("lost"));
    server.Post("/mail?id=m1&type=0", "not json");
    server.Get("/mail?id=m1&type=2");  // a list request is no post
    server.Post("/mail?id=other&type=1", "{\"mailid\":\"a\",\"state\":1}");
    nlohmann::json posts = server.MailPosts("m1");
    // Two state changes, the new mail answered with an error and the text that is not JSON. The
    // list request and the other player's post do not belong to m1's posts.
    ASSERT_EQ(posts.size(), 4u) << posts.dump();
    EXPECT_EQ(posts[0],
              (nlohmann::json{{"type", 1}, {"body", {{"mailid", "a"}, {"state", 3}}}, {"status", 200}}));
    EXPECT_EQ(posts[1]["status"], 404);
    EXPECT_EQ(posts[2]["type"], 0);
    // The post is listed with its body and the 500 it got, although the mail was not stored.
    EXPECT_EQ(posts[2]["body"]["title"], "lost");
    EXPECT_EQ(posts[2]["status"], 500);
    // A body that does not parse is kept as plain text, while the others are kept as JSON.
    EXPECT_EQ(posts[3]["body"], "not json");
    // These are the states asked for, so the 9 that was answered with 404 is among them; posts of
    // new mail add none.
    EXPECT_EQ(server.PostedStates("m1"), (std::vector<int>{3, 9}));
    EXPECT_EQ(server.MailPosts("other").size(), 1u);
    EXPECT_TRUE(server.MailPosts("nobody").empty());
    EXPECT_EQ(server.Get("/control/mailposts?id=../x").status, 400);
    ASSERT_TRUE(server.Reset());
    EXPECT_TRUE(server.MailPosts("m1").empty());
}

TEST(LocalServerTest, ANewMailSentAgainUnderItsKeyIsStoredOnce) {
    LocalServer server;
    auto post = [&](const std::string& title, const std::string& key) {
        auto request = engine::HttpRequest::Post(server.Url("/mail?id=k1&type=0"), ClientMail(title));
        // An empty key sends no header at all, which is how the posts without a key are made.
        if (!key.empty()) request->SetHeader("Idempotency-Key", key);
        return testsupport::FetchNow(request);
    };
    EXPECT_EQ(post("first", "0b9e-41").body, "ok");
    // The repeat gets the same answer as the first post, so a client that lost that answer can
    // send again. The title differs to show which of the two was kept.
    EXPECT_EQ(post("first again", "0b9e-41").body, "ok");
    EXPECT_EQ(post("second", "77aa").status, 200);
    EXPECT_EQ(post("no key", "").status, 200);
    EXPECT_EQ(post("no key", "").status, 200);  // without a key every post is a mail
    // A key has rules of its own: the slash is refused, and so are 129 characters.
    EXPECT_EQ(post("bad", "a/b").status, 400);
    EXPECT_EQ(post("bad", std::string(129, 'k')).status, 400);
    nlohmann::json list = MailList(server, "k1");
    // "first", "second" and the two without a key. The repeat and the two refused posts add
    // nothing.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["title"], "first");
    EXPECT_EQ(list[1]["title"], "second");
    // The keys are kept beside the box, never listed; they outlive a restart.
    HttpReply raw = server.Get("/mail?id=k1&type=2");
    EXPECT_EQ(raw.body.find("0b9e-41"), std::string::npos);
    ASSERT_TRUE(server.Restart());
    EXPECT_EQ(post("after the restart", "0b9e-41").status, 200);
    EXPECT_EQ(MailList(server, "k1").size(), 4u);
    // Before the restart this player had made seven posts; the list of posts starts anew, while
    // the mails and their keys are still known.
    EXPECT_EQ(server.MailPosts("k1").size(), 1u);
    EXPECT_EQ(server.MailPosts("k1")[0]["key"], "0b9e-41");
}

TEST(LocalServerTest, MailCanBeSeededByControlRequestOrStoreFile) {
    LocalServer server;
    // A seeded mail keeps the id and time it was given.
    ASSERT_TRUE(
        server.SeedMail("s1", "{\"mailId\":\"gift-7\",\"mailTime\":\"1700000000999\",\"mailState\":0}"));
    // A mail without an id gets the next number. It is srv-1, as the id "gift-7" given before does
    // not use one up.
    ASSERT_TRUE(server.SeedMail("s1", "{\"title\":\"no id\"}"));
    nlohmann::json list = MailList(server, "s1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["mailId"], "gift-7");
    EXPECT_EQ(list[0]["mailTime"], "1700000000999");
    EXPECT_EQ(list[1]["mailId"], "srv-1");
    // A whole box replaces what was there.
    ASSERT_TRUE(server.SeedMail("s1", "{\"mailbox\":[{\"mailId\":\"only\",\"mailTime\":\"5\"}]}"));
    list = MailList(server, "s1");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["mailId"], "only");

    // A box file written into the store before the requests is served as is.
    testsupport::WriteFile(server.storeDir() / "s2.mail.json",
                           "{\"mailbox\":[{\"mailId\":\"f1\",\"mailTime\":\"1000\",\"mailState\":4}]}");
    EXPECT_EQ(MailList(server, "s2")[0]["mailId"], "f1");

    // A broken box file is reported and never overwritten.
    testsupport::WriteFile(server.storeDir() / "s3.mail.json", "{\"mailbox\":[1,");
    // An empty list would look like a player without mail, so the broken file is answered with an
    // error. A new mail is refused too, since storing it would mean writing over the file.
    EXPECT_EQ(server.Get("/mail?id=s3&type=2").status, 500);
    EXPECT_EQ(server.Post("/mail?id=s3&type=0", ClientMail("t")).status, 500);
    EXPECT_EQ(testsupport::ReadFile(server.storeDir() / "s3.mail.json"), "{\"mailbox\":[1,");
}

// ---------------------------------------------------------------- file server

TEST(LocalServerTest, FileServerServesTheContentFolderOnly) {
    LocalServer server;
    server.WriteContent("datafilelist.txt", "3\nitem.json\nroles.json\n");
    server.WriteContent("item.json", "{\"1\":\"{\\\"id\\\":1}\"}");
    server.WriteContent("sub/inner.txt", "inner");
    server.WriteContent(".hidden", "hidden");
    testsupport::WriteFile(server.root() / "x", "outside");
    // The link has a plain name and lies in the content folder, but leads to a file outside it, so
    // checking the name alone would serve "outside".
    std::filesystem::create_symlink(server.root() / "x", server.contentDir() / "link.txt");

    HttpReply list = server.Get("/veltradodata/quorvane/datafilelist.txt");
    EXPECT_EQ(list.status, 200);
    EXPECT_EQ(list.body, "3\nitem.json\nroles.json\n");
    EXPECT_EQ(server.Get("/veltradodata/quorvane/item.json").body, "{\"1\":\"{\\\"id\\\":1}\"}");

    // Parent steps with encoded slashes and dots, a subfolder, a hidden file, the link, the folder
    // itself, a name that does not exist, an absolute path, and paths beyond the served prefix.
    // sub/inner.txt does exist: files in subfolders are not served.
    const std::vector<std::string> refused = {
        "/veltradodata/quorvane/..%2Fx",
        "/veltradodata/quorvane/%2E%2E%2Fx",
        "/veltradodata/quorvane/%2E%2E",
        "/veltradodata/quorvane/sub/inner.txt",
        "/veltradodata/quorvane/sub%2Finner.txt",
        "/veltradodata/quorvane/.hidden",
        "/veltradodata/quorvane/link.txt",
        "/veltradodata/quorvane/",
        "/veltradodata/quorvane/missing.json",
        "/veltradodata/quorvane/%2Fetc%2Fpasswd",
        "/veltradodata/x",
        "/x",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        HttpReply r = server.Get(path);
        // What is refused gets the same answer as what does not exist, so the reply does not give
        // away that a file is there.
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.body.find("outside"), std::string::npos);
    }
}

}  // namespace

/*
 * Runs the HTTP client against a local test server, whose routes can be switched to answer slowly,
 * hang, hang up or stream without end. Requests are sent from the test or from a routine and make
 * progress while frames run, so the tests step frames until a request reports done and then read
 * its result, status, text and error. The cases cover callbacks, parallel waits, time-outs, size
 * limits, refused addresses, cancelling and engine shutdown. Settings are global, so changed
 * values have to be put back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/net/Http.h"
#include "support/Frames.h"
#include "support/HeadlessEngine.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::RunFramesUntil;

namespace {

class HttpTest : public testsupport::EngineTest {
protected:
    // The time-out is read once the base class has set up, so TearDown can restore the value that
    // was in force when the test body began.
    void SetUp() override {
        EngineTest::SetUp();
        requestTimeout_ = Settings::GetString("httpRequestTimeoutSeconds");
    }
    void TearDown() override {
        // Settings outlive the engine: put back what a test changed.
        Settings::Set("httpRequestTimeoutSeconds", requestTimeout_);
        EngineTest::TearDown();
    }
    testsupport::LocalServer server_;
    std::string requestTimeout_;
};

TEST_F(HttpTest, GetAndPostGoThroughTheFramePolledClient) {
    // The name is relative to the served content directory; the request below reaches it under
    // /veltradodata/quorvane/.
    server_.WriteContent("datafilelist.txt", "3\nitem.json\n");
    int calls = 0;
    int64_t calledInFrame = -1;
    auto list = Http::Get(server_.Url("/veltradodata/quorvane/datafilelist.txt"), [&](HttpRequest& r) {
        ++calls;
        calledInFrame = Time::frameCount();
        EXPECT_TRUE(r.isDone());
    });
    EXPECT_FALSE(list->isDone());  // nothing happens outside the frames
    int64_t sentInFrame = Time::frameCount();
    ASSERT_TRUE(RunFramesUntil([&] { return list->isDone(); }));
    EXPECT_TRUE(list->succeeded());
    EXPECT_EQ(list->responseCode(), 200);
    EXPECT_EQ(list->text(), "3\nitem.json\n");
    EXPECT_TRUE(list->error().empty());
    EXPECT_NE(list->ResponseHeader("content-type").find("text/plain"), std::string::npos);
    EXPECT_EQ(calls, 1);
    // The callback belongs to a later frame than the one that sent the request. Callers can
    // therefore finish storing the returned handle before it runs.
    EXPECT_GT(calledInFrame, sentInFrame);

    // The posted body is kept under the id, and the login with the same id gives it back followed
    // by a bar. That shows that both the query and the body arrived intact.
    auto upload = Http::Post(server_.Url("/postdata?id=" + UrlEncode("dev-1")), "{\"roads\":[]}");
    ASSERT_TRUE(RunFramesUntil([&] { return upload->isDone(); }));
    EXPECT_EQ(upload->responseCode(), 200);
    auto login = Http::Get(server_.Url("/login?id=dev-1"));
    ASSERT_TRUE(RunFramesUntil([&] { return login->isDone(); }));
    EXPECT_EQ(login->text(), "{\"roads\":[]}|");
    // The extra frames give a wrongly repeated callback the chance to show up in the count.
    Frames(3);
    EXPECT_EQ(calls, 1);  // a callback runs once
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, RoutinesWaitOnOneRequestOrOnSeveralInParallel) {
    const std::vector<std::string> names = {"a.json", "b.json", "c.json", "d.json"};
    for (auto& n : names) server_.WriteContent(n, "body of " + n);
    // Slow file answers make the four requests overlap, so the wait really has several unfinished
    // ones to deal with.
    server_.SetMode("files", "slow", 50);
    GameObject* host = GameObject::Create("Host");
    std::string time;
    std::vector<std::string> bodies;
    bool finished = false;
    size_t inFlight = 0;
    Routines::Start(host, [&]() -> Routine {
        auto clock = Http::Get(server_.Url("/gettime"));
        co_await WaitDone(clock);
        time = clock->text();
        std::vector<HttpRequestPtr> files;
        for (auto& n : names) files.push_back(Http::Get(server_.Url("/veltradodata/quorvane/" + n)));
        // Counted before the next co_await, so no frame has run since the sends. The clock request
        // is finished by then and no longer counts, which leaves the four files.
        inFlight = Http::PendingCount();
        co_await WaitAllDone(files);
        // Bodies are collected in the order of the names, whichever answer came first, so the
        // comparison below may rely on that order.
        for (auto& f : files) bodies.push_back(f->text());
        finished = true;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return finished; }));
    EXPECT_FALSE(time.empty());
    EXPECT_EQ(bodies, (std::vector<std::string>{"body of a.json", "body of b.json", "body of c.json",
                                                "body of d.json"}));
    EXPECT_EQ(inFlight, 4u);  // all in flight at once
    EXPECT_EQ(server_.Count("files"), 4);
}

TEST_F(HttpTest, AServerThatNeverAnswersFailsAfterTheTimeOutWhileFramesGoOn) {
    // The short time-out has to be set before the request is sent. The measured time may fall 0.05
    // s short of the 0.4 s, and the upper bound of 5 s is wide so that a busy machine does not
    // fail the test.
    Settings::Set("httpRequestTimeoutSeconds", "0.4");
    server_.SetMode("login", "hang");
    int calls = 0;
    auto login = Http::Get(server_.Url("/login?id=dev-1"), [&](HttpRequest&) { ++calls; });
    int64_t firstFrame = Time::frameCount();
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunFramesUntil([&] { return login->isDone(); }, 10));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 0.35);
    EXPECT_LT(took, 5.0);
    EXPECT_GT(Time::frameCount() - firstFrame, 5);  // the frame loop kept running meanwhile
    EXPECT_EQ(login->result(), HttpResult::ConnectionError);
    EXPECT_TRUE(login->isNetworkError());
    // Zero stands for no HTTP status at all, as the server never sent one.
    EXPECT_EQ(login->responseCode(), 0);
    EXPECT_NE(login->error().find("timed out"), std::string::npos) << login->error();
    EXPECT_EQ(calls, 1);  // a failure reaches the callback like an answer
}

TEST_F(HttpTest, StatusErrorsAndBrokenConnectionsAreTold) {
    // A 404 is a complete answer with an error status, so it is a protocol error and not a network
    // error. A connection closed without an answer, tried further down, is a connection error with
    // status 0.
    auto missing = Http::Get(server_.Url("/veltradodata/quorvane/none.txt"));
    ASSERT_TRUE(RunFramesUntil([&] { return missing->isDone(); }));
    EXPECT_EQ(missing->result(), HttpResult::ProtocolError);
    EXPECT_FALSE(missing->isNetworkError());
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->error(), "HTTP 404");

    server_.SetMode("gettime", "close");
    auto closed = Http::Get(server_.Url("/gettime"));
    ASSERT_TRUE(RunFramesUntil([&] { return closed->isDone(); }));
    EXPECT_EQ(closed->result(), HttpResult::ConnectionError);
    EXPECT_EQ(closed->responseCode(), 0);
    EXPECT_TRUE(closed->text().empty());
    EXPECT_FALSE(closed->error().empty());
}

// No answer may fill the memory: one that says it is too long is refused before its
// body comes, one that never ends is cut off at the limit; a body streamed to a file
// lands there whole (without its byte-order mark) or not at all.
TEST_F(HttpTest, AnswersOverTheLimitFailAndBodiesStreamIntoFiles) {
    // 1 << 20 is 1048576, the number expected in the error text below. big.json is three times
    // that long, 3145728 bytes.
    const size_t limit = 1 << 20;
    server_.WriteContent("big.json", std::string(3 * limit, 'a'));
    // The first three bytes are the UTF-8 byte-order mark. With dropByteOrderMark set, the
    // expected body starts at the brace, both in memory and in the file.
    server_.WriteContent("bom.json", "\xEF\xBB\xBF{\"a\":1}");
    server_.SetMode("login", "endless");
    testsupport::TempDir dir;
    struct Case {
        std::string path;
        bool toFile;
        bool tooLarge;
        std::string body;  // of one that succeeded
    };
    const Case cases[] = {
        {"/veltradodata/quorvane/big.json", false, true, ""},
        {"/veltradodata/quorvane/big.json", true, true, ""},
        {"/login?id=dev-1", false, true, ""},  // no length told: cut off while it streams
        {"/login?id=dev-1", true, true, ""},
        {"/veltradodata/quorvane/bom.json", true, false, "{\"a\":1}"},
        {"/veltradodata/quorvane/bom.json", false, false, "{\"a\":1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.toFile ? " to a file" : " in memory"));
        // HttpRequest::Get builds the request without sending it, which leaves room to set the
        // limit, the mark handling and the file before Http::Send.
        auto request = HttpRequest::Get(server_.Url(c.path));
        request->maxBodyBytes = limit;
        request->dropByteOrderMark = true;
        const std::string file = (dir / "answer").string();
        if (c.toFile) request->bodyFile = file;
        Http::Send(request);
        ASSERT_TRUE(RunFramesUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->tooLarge(), c.tooLarge);
        // Holds for the refused answers too: what arrives beyond the limit is not counted as
        // received.
        EXPECT_LE(request->receivedBytes(), limit);
        if (c.tooLarge) {
            EXPECT_EQ(request->result(), HttpResult::ConnectionError);
            EXPECT_NE(request->error().find("longer than 1048576 bytes"), std::string::npos)
                << request->error();
            EXPECT_TRUE(request->text().empty());
            EXPECT_FALSE(std::filesystem::exists(file));
        } else if (c.toFile) {
            EXPECT_TRUE(request->succeeded());
            // A body that went to a file is not kept in memory as well, so text() stays empty even
            // on success.
            EXPECT_TRUE(request->text().empty());
            EXPECT_EQ(testsupport::ReadFile(file), c.body);
        } else {
            EXPECT_EQ(request->text(), c.body);
        }
        // The cases share one file name, so a file left behind would spoil the next case's check
        // that none exists. Removing a file that is not there is no error.
        std::filesystem::remove(file);
    }
    // Without a limit of its own a request takes the setting's.
    Settings::Set("httpMaxAnswerBytes", "1000");
    auto small = Http::Get(server_.Url("/veltradodata/quorvane/big.json"));
    ASSERT_TRUE(RunFramesUntil([&] { return small->isDone(); }));
    Settings::Set("httpMaxAnswerBytes", "");
    EXPECT_TRUE(small->tooLarge());
    // An error page streamed to a file leaves no file.
    auto missing = HttpRequest::Get(server_.Url("/veltradodata/quorvane/none.json"));
    missing->bodyFile = (dir / "missing").string();
    Http::Send(missing);
    ASSERT_TRUE(RunFramesUntil([&] { return missing->isDone(); }));
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(HttpTest, PlainHttpToAnyOtherHostIsRefusedAtOnce) {
    // In the third address the part before the @ is user information and the host is what follows
    // it, so a check on how the text begins would be fooled. Another loopback number is refused
    // too, as are other schemes and text that is no address.
    const char* refused[] = {
        "http://example.com/gettime",
        "http://10.0.0.1:8080/login?id=a",
        "http://127.0.0.1@example.com/",
        "http://127.0.0.2/",
        "ftp://127.0.0.1/x",
        "file:///etc/passwd",
        "no address at all",
        "",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        int calls = 0;
        auto r = Http::Get(url, [&](HttpRequest&) { ++calls; });
        EXPECT_TRUE(r->isDone());  // before any frame: nothing was sent
        EXPECT_EQ(r->result(), HttpResult::ConnectionError);
        EXPECT_FALSE(r->error().empty());
        EXPECT_EQ(Http::PendingCount(), 0u);
        // The request is done before Get returns, but the callback is held back until a frame
        // runs. A caller thus sees the same order as with a request that was sent.
        EXPECT_EQ(calls, 0);
        Frames(1);
        EXPECT_EQ(calls, 1);  // the callback still comes on the main thread with the next frame
    }
    EXPECT_NE(Http::Get("http://example.com/")->error().find("https://"), std::string::npos);
    std::string why;
    // This checks addresses without sending anything, so no server has to listen on these ports.
    // The last one shows that scheme and host are compared without regard to case.
    for (const char* allowed : {"https://example.com/x", "http://127.0.0.1:1/", "http://localhost:1/",
                                "http://[::1]:1/", "HTTP://LOCALHOST:1/"})
        EXPECT_TRUE(CheckRequestUrl(allowed, why)) << allowed << ": " << why;
}

TEST_F(HttpTest, CancelledAndShutDownRequestsAreDroppedWithoutCallbacks) {
    // A hanging route keeps the requests open, so neither can finish before it is cancelled or the
    // engine goes away.
    server_.SetMode("gettime", "hang");
    int calls = 0;
    auto cancelled = Http::Get(server_.Url("/gettime"), [&](HttpRequest&) { ++calls; });
    Frames(2);
    // Cancelling takes effect at once: the request is done with no further frame, and its callback
    // is dropped rather than called with the failure.
    Http::Cancel(cancelled);
    EXPECT_TRUE(cancelled->isDone());
    EXPECT_EQ(cancelled->result(), HttpResult::Cancelled);
    EXPECT_TRUE(cancelled->isNetworkError());

    auto pending = Http::Get(server_.Url("/gettime"), [&](HttpRequest&) { ++calls; });
    GameObject* host = GameObject::Create("Host");
    bool resumed = false;
    Routines::Start(host, [&]() -> Routine {
        co_await WaitDone(pending);
        resumed = true;
    });
    Frames(2);
    // The cancelled request has left the count, so the one remaining is the request the routine
    // waits on.
    EXPECT_EQ(Http::PendingCount(), 1u);
    // The host object goes with the engine and must not be used afterwards. The request handle is
    // held by the test and can still be read, which shows the cancelled state. The waiting routine
    // is dropped, not resumed.
    engine_.reset();  // the engine shuts down with the request on its way
    EXPECT_TRUE(pending->isDone());
    EXPECT_EQ(pending->result(), HttpResult::Cancelled);
    EXPECT_EQ(Http::PendingCount(), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(resumed);

    // A new engine sends again.
    engine_ = std::make_unique<testsupport::HeadlessEngine>();
    server_.SetMode("gettime", "normal");
    auto again = Http::Get(server_.Url("/gettime"));
    ASSERT_TRUE(RunFramesUntil([&] { return again->isDone(); }));
    EXPECT_TRUE(again->succeeded());
}

TEST_F(HttpTest, ACallbackCanSendTheNextRequest) {
    std::string second;
    // Both returned handles are thrown away, so the client itself has to keep a request alive
    // until its callback has run. The inner request is sent while the outer one's callback is
    // still running.
    Http::Get(server_.Url("/gettime"), [&](HttpRequest&) {
        Http::Get(server_.Url("/login?id=new-player"), [&](HttpRequest& r) { second = r.text(); });
    });
    ASSERT_TRUE(RunFramesUntil([&] { return !second.empty(); }));
    // Nothing was posted for this id, and the login then answers with this word instead of stored
    // data.
    EXPECT_EQ(second, "fail");
}

// A space becomes %20 and not a plus, and a literal plus is encoded as well. The percent sign is
// also encoded, so encoding a text twice changes it again. Anything outside ASCII goes byte by
// byte: the two UTF-8 bytes of the last case give two escapes with upper-case digits.
TEST(UrlEncodeTest, EncodesEverythingButUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b"},
        {"id&type=2", "id%26type%3D2"},
        {"../x/y?z#", "..%2Fx%2Fy%3Fz%23"},
        {"100%", "100%25"},
        {"+", "%2B"},
        {"\xc3\xbc", "%C3%BC"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

}  // namespace

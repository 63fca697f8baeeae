/*
 * Runs the server as a child process and talks to it over HTTP. Start forks, then waits for the
 * line in which the server names its port; the addresses of later requests are built from that
 * port. Stop ends and reaps the process and clears the port, so an address kept from before a
 * Restart is stale. The control calls go through Post or Get, which block in FetchNow, and record
 * a test failure when the answer is not the expected one.
 */
#include "support/LocalServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {
namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Reads the child's first line of output, waiting at most `maxSeconds`.
std::string ReadFirstLine(int fd, double maxSeconds) {
    std::string line;
    auto start = Clock::now();
    while (Since(start) < maxSeconds) {
        pollfd p{fd, POLLIN, 0};
        // Short waits of 50 ms let the loop check its time limit even when the child stays silent.
        if (poll(&p, 1, 50) <= 0) continue;
        char c;
        ssize_t n = read(fd, &c, 1);
        // Zero means every writing end is closed, so a child that dies early ends the wait at once
        // instead of using up the limit.
        if (n <= 0) break;
        if (c == '\n') return line;
        line += c;
    }
    // A line cut short by the end of the output or by the limit is dropped, so the caller never
    // takes part of a port number for the whole.
    return {};
}
}  // namespace

HttpReply FetchNow(const engine::HttpRequestPtr& request, double maxSeconds) {
    engine::HttpClient client;
    client.Send(request);
    auto start = Clock::now();
    // The client makes progress only while it is polled, so this loop stands in for the frame
    // loop, with waits of up to 20 ms between polls.
    while (!request->isDone() && Since(start) < maxSeconds) {
        client.WaitForActivity(20);
        client.Poll();
    }
    client.Poll();  // delivers a callback of a request that failed at once
    HttpReply reply;
    if (!request->isDone()) {
        // The request may be shared with the caller, so it is cancelled before the local client
        // goes away.
        client.Cancel(request);
        reply.error = "no answer within the test's limit";
    } else {
        reply.error = request->error();
    }
    reply.result = request->result();
    reply.status = request->responseCode();
    reply.body = request->text();
    return reply;
}

LocalServer::LocalServer() : LocalServer(Options{}) {}

// The folder paths are built from root_, which is declared before them and so is ready first. On
// destruction the order helps again: Stop runs in the destructor's body, before root_ is
// destroyed.
LocalServer::LocalServer(const Options& options)
    : options_(options), root_("quorvane-server"), content_(root_ / "content"), store_(root_ / "store") {
    std::filesystem::create_directories(content_);
    std::filesystem::create_directories(store_);
    EXPECT_TRUE(Start()) << "the local server did not start";
}

LocalServer::~LocalServer() { Stop(); }

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LocalServer::Url(std::string_view pathAndQuery) const {
    return baseUrl() + std::string(pathAndQuery);
}

void LocalServer::WriteContent(const std::string& name, const std::string& text) const {
    WriteFile(content_ / name, text);
}

bool LocalServer::Start() {
    std::string binary = std::string(QUORVANE_BINARY_DIR) + "/quorvane-server";
    // Port 0 leaves the choice to the server, so several can run side by side.
    std::vector<std::string> args = {
        binary,          "--port",          "0",
        "--content",     content_.string(), "--store",
        store_.string(), "--clock-offset",  std::to_string(options_.clockOffsetSeconds)};
    if (options_.verbose) args.push_back("--verbose");
    // The pointers lead into the strings of `args`, which must not change from here on. The list
    // is built before the fork, so the child has nothing left to allocate.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps both pipe ends out of the programs started from here. The copy that dup2
    // makes on standard output does not carry the flag, so the server can still write to it.
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        // The server goes with the test, even when the test dies.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before the prctl call sends no signal any more; a changed parent id
        // shows that case.
        if (getppid() != parent) _exit(1);
        dup2(out[1], STDOUT_FILENO);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and buffered output
        // copied from the test process.
        _exit(127);
    }
    // The parent must give up its writing end, or the read would never see the end of the output
    // after the child dies.
    close(out[1]);
    // Set before the first line is checked, so that Stop can end the process if the line is wrong.
    pid_ = pid;
    std::string line = ReadFirstLine(out[0], 10);
    close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
        ADD_FAILURE() << "quorvane-server (" << binary << ") said '" << line << "' instead of '" << prefix
                      << "PORT'";
        Stop();
        return false;
    }
    port_ = std::stoi(line.substr(prefix.size()));
    return port_ > 0;
}

// Asks with SIGTERM, then kills after five seconds. waitpid answers 0 while the child still runs
// and reaps it once it has ended, so no zombie stays behind. With no process it does nothing, so a
// call before the destructor does no harm.
void LocalServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    auto start = Clock::now();
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Since(start) > 5) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
    port_ = 0;
}

bool LocalServer::Restart() {
    Stop();
    return Start();
}

HttpReply LocalServer::Get(std::string_view pathAndQuery) const {
    return FetchNow(engine::HttpRequest::Get(Url(pathAndQuery)));
}

HttpReply LocalServer::Post(std::string_view pathAndQuery, std::string body) const {
    return FetchNow(engine::HttpRequest::Post(Url(pathAndQuery), std::move(body), "text/plain"));
}

bool LocalServer::SetMode(const std::string& endpoint, const std::string& mode, int delayMs) const {
    auto r = Post(
        "/control/mode?endpoint=" + endpoint + "&mode=" + mode + "&delay=" + std::to_string(delayMs), "");
    // A refused request fails the test here as well as returning false, so a caller may ignore the
    // result.
    EXPECT_EQ(r.status, 200) << "control/mode: " << r.body << r.error;
    return r.status == 200;
}

bool LocalServer::SetClockOffset(long long seconds) const {
    auto r = Post("/control/clock?offset=" + std::to_string(seconds), "");
    EXPECT_EQ(r.status, 200) << "control/clock: " << r.body << r.error;
    return r.status == 200;
}

bool LocalServer::HoldClock(long long unixSeconds) const {
    auto r = Post("/control/clock?at=" + std::to_string(unixSeconds), "");
    EXPECT_EQ(r.status, 200) << "control/clock: " << r.body << r.error;
    return r.status == 200;
}

bool LocalServer::SeedMail(const std::string& id, const std::string& json) const {
    auto r = Post("/control/mail?id=" + id, json);
    EXPECT_EQ(r.status, 200) << "control/mail: " << r.body << r.error;
    return r.status == 200;
}

nlohmann::json LocalServer::MailBox(const std::string& id) const {
    auto r = Get("/mail?id=" + id + "&type=2");
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
    // object: the test fails with the body shown, and the caller gets an empty object.
    auto doc = nlohmann::json::parse(r.body, nullptr, false);
    EXPECT_TRUE(r.status == 200 && doc.is_object()) << "mail list: " << r.body << r.error;
    return doc.is_object() ? doc : nlohmann::json::object();
}

nlohmann::json LocalServer::MailPosts(const std::string& id) const {
    auto r = Get("/control/mailposts?id=" + id);
    auto doc = nlohmann::json::parse(r.body, nullptr, false);
    EXPECT_TRUE(r.status == 200 && doc.is_array()) << "control/mailposts: " << r.body << r.error;
    return doc.is_array() ? doc : nlohmann::json::array();
}

std::vector<int> LocalServer::PostedStates(const std::string& id) const {
    std::vector<int> states;
    // Only posts of type 1 with a whole-number state count: a body of {"state": 9} adds 9, while a
    // state of "9" in quotes is passed over.
    for (const auto& post : MailPosts(id))
        if (post.value("type", -1) == 1 && post["body"].is_object() && post["body"].contains("state") &&
            post["body"]["state"].is_number_integer())
            states.push_back(post["body"]["state"].get<int>());
    return states;
}

nlohmann::json LocalServer::Counts() const {
    auto r = Get("/control/counts");
    auto doc = nlohmann::json::parse(r.body, nullptr, false);
    EXPECT_TRUE(r.status == 200 && doc.is_object()) << "control/counts: " << r.body << r.error;
    return doc.is_object() ? doc : nlohmann::json::object();
}

long LocalServer::Count(const std::string& endpoint) const {
    auto counts = Counts();
    auto it = counts.find(endpoint);
    // An endpoint the server does not list counts as 0, so a misspelt name looks like one without
    // requests.
    return it != counts.end() && it->is_number_integer() ? it->get<long>() : 0;
}

bool LocalServer::Reset() const {
    auto r = Post("/control/reset", "");
    EXPECT_EQ(r.status, 200) << "control/reset: " << r.body << r.error;
    return r.status == 200;
}

}  // namespace testsupport

#pragma once
// The local game and file server (build/quorvane-server) as a test peer: one
// process per LocalServer on a free port, with a fresh content and store
// folder, stopped again in the destructor. Control requests switch failure
// modes, move the clock, seed mail and read the request counts.
//
//   testsupport::LocalServer server;
//   server.WriteContent("datafilelist.txt", "3\nitem.json\n");
//   server.SetMode("gettime", "hang");
//   auto request = engine::Http::Get(server.Url("/gettime"));
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "support/TempDir.h"

namespace testsupport {

// The outcome of a request waited for at once.
struct HttpReply {
    engine::HttpResult result = engine::HttpResult::InProgress;
    long status = 0;  // 0: no answer
    std::string body;
    std::string error;
};

// Sends the request through a client of its own and blocks until it is done
// (at most `maxSeconds`): for tests only, never inside the frame loop.
HttpReply FetchNow(const engine::HttpRequestPtr& request, double maxSeconds = 15);

class LocalServer {
public:
    struct Options {
        long long clockOffsetSeconds = 0;
        bool verbose = false;
    };
    LocalServer();
    explicit LocalServer(const Options& options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT", the base address of both the file and the game server.
    std::string baseUrl() const;
    // The base address followed by a path (and query) that starts with "/".
    std::string Url(std::string_view pathAndQuery) const;
    // The temporary folder that holds "content" and "store" and nothing else.
    const std::filesystem::path& root() const { return root_.path(); }
    const std::filesystem::path& contentDir() const { return content_; }
    const std::filesystem::path& storeDir() const { return store_; }
    void WriteContent(const std::string& name, const std::string& text) const;

    // Blocking requests to this server (see FetchNow).
    HttpReply Get(std::string_view pathAndQuery) const;
    HttpReply Post(std::string_view pathAndQuery, std::string body) const;

    // ---- control requests
    // endpoint: gettime, login, postdata, postplayer, mail (all three of mailList,
    // mailState and mailNew, which may also be set one by one), files or all;
    // mode: normal, slow (delayMs), error, garbage, hang, close, empty (200, no body),
    // html (200, an HTML page), truncate (the first half of the real answer), endless
    // (200, a body that never ends).
    bool SetMode(const std::string& endpoint, const std::string& mode, int delayMs = 0) const;
    bool SetClockOffset(long long seconds) const;
    // The clock stands still at this Unix second until SetClockOffset or Reset.
    bool HoldClock(long long unixSeconds) const;
    // Adds one mail (JSON object) to the player's box, or replaces the box with {"mailbox": [...]}.
    bool SeedMail(const std::string& id, const std::string& json) const;
    // The player's mail box as the list request answers it ({"mailbox": [...]}).
    nlohmann::json MailBox(const std::string& id) const;
    // The mail posts the player sent since the start or the last reset, in order:
    // [{"type": 0 or 1, "body": the JSON sent, "status": the answer's status}, ...].
    nlohmann::json MailPosts(const std::string& id) const;
    // The states of the player's state posts, in order (9: deleted).
    std::vector<int> PostedStates(const std::string& id) const;
    // Requests received per endpoint (also "mailList", "mailState", "mailNew"), and the
    // most data-file requests answered at once ("filesMaxInFlight").
    nlohmann::json Counts() const;
    long Count(const std::string& endpoint) const;
    // Every mode normal, every count zero, no mail posts, the clock offset as started.
    bool Reset() const;

    // Stops the process and starts a new one on the same folders (a new port).
    bool Restart();
    void Stop();

private:
    bool Start();
    Options options_;
    TempDir root_;
    std::filesystem::path content_, store_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testsupport

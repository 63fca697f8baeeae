#pragma once
// The local game and file server: the data-file folder, the game endpoints
// (time, login, the two save uploads, mail), and control requests for tests
// (failure modes, request counts, the clock, seeding mail, the mail posts received). Listens on
// 127.0.0.1 only; no request can name a path outside its two folders.
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "FailureModes.h"
#include "ServerOptions.h"
#include "Store.h"

namespace server {

class GameServer {
public:
    static constexpr size_t MaxBodyBytes = 16 * 1024 * 1024;

    explicit GameServer(const ServerOptions& options);
    // Binds to 127.0.0.1 (port 0: any free port); gives the port, or -1.
    int Bind(int port);
    // Serves until Stop.
    bool Listen();
    void Stop();

private:
    void FileRoutes();
    void GameRoutes();
    void ControlRoutes();
    void Upload(const httplib::Request& req, httplib::Response& res, const char* endpoint, StoreKind kind);
    void Mail(const httplib::Request& req, httplib::Response& res);
    // Writes down a mail post and its answer (GET /control/mailposts).
    void NotePost(const std::string& id, const httplib::Request& req, const httplib::Response& res);
    // The request's id when it is plain; otherwise answers 400 and gives false.
    bool TakeId(const httplib::Request& req, httplib::Response& res, std::string& id);
    // Control requests come from this machine only.
    bool FromLoopback(const httplib::Request& req, httplib::Response& res);
    long long NowSeconds() const;
    long long NowMilliseconds() const;

    httplib::Server http_;
    std::filesystem::path content_;
    Store store_;
    FailureModes modes_;
    std::mutex postsMutex_;
    std::map<std::string, nlohmann::json> posts_;  // player id -> [{type, body, status}, ...]
    std::atomic<long long> clockOffset_;
    long long startClockOffset_;
    std::atomic<long long> heldAt_{-1};  // the clock stands at this second (-1: it runs)
    bool verbose_;
};

}  // namespace server

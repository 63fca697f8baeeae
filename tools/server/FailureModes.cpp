#include "FailureModes.h"

#include <chrono>

#include "Connection.h"

namespace server {
namespace {
// Looks like the start of an answer, then is none: not a number, not JSON, not UTF-8.
const char* GarbageText = "#garbage# {\"mailbox\": [oops | 12ab \x01\xfe\xff";
// A held request gives up on its own after this, so no thread is lost for good.
constexpr auto MaxHold = std::chrono::minutes(5);
}  // namespace

std::optional<FailureMode> ParseFailureMode(const std::string& name) {
    if (name == "normal") return FailureMode::Normal;
    if (name == "slow") return FailureMode::Slow;
    if (name == "error") return FailureMode::Error;
    if (name == "garbage") return FailureMode::Garbage;
    if (name == "hang") return FailureMode::Hang;
    if (name == "close") return FailureMode::Close;
    return std::nullopt;
}

const char* FailureModeName(FailureMode mode) {
    switch (mode) {
        case FailureMode::Normal:
            return "normal";
        case FailureMode::Slow:
            return "slow";
        case FailureMode::Error:
            return "error";
        case FailureMode::Garbage:
            return "garbage";
        case FailureMode::Hang:
            return "hang";
        case FailureMode::Close:
            return "close";
    }
    return "?";
}

const std::vector<std::string>& FailureModes::Endpoints() {
    static const std::vector<std::string> names = {"gettime",    "login", "postdata",
                                                   "postplayer", "mail",  "files"};
    return names;
}

bool FailureModes::IsEndpoint(const std::string& name) {
    for (auto& n : Endpoints())
        if (n == name) return true;
    return false;
}

bool FailureModes::Set(const std::string& endpoint, FailureMode mode, int delayMs) {
    if (endpoint != "all" && !IsEndpoint(endpoint)) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& name : Endpoints())
            if (endpoint == "all" || endpoint == name) states_[name] = State{mode, delayMs};
    }
    changed_.notify_all();
    return true;
}

void FailureModes::Count(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[name];
}

nlohmann::json FailureModes::Counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::json out = nlohmann::json::object();
    for (auto& name : Endpoints()) out[name] = 0;
    for (auto& [name, n] : counts_) out[name] = n;
    return out;
}

void FailureModes::Reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        states_.clear();
        counts_.clear();
    }
    changed_.notify_all();
}

void FailureModes::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

FailureModes::State FailureModes::Get(const std::string& endpoint) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = states_.find(endpoint);
    return it == states_.end() ? State{} : it->second;
}

bool FailureModes::Apply(const std::string& endpoint, const httplib::Request& req, httplib::Response& res) {
    State state = Get(endpoint);
    switch (state.mode) {
        case FailureMode::Normal:
            return true;
        case FailureMode::Slow: {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait_for(lock, std::chrono::milliseconds(state.delayMs), [&] { return stopping_; });
            return true;
        }
        case FailureMode::Error:
            res.status = 500;
            res.set_content("server error", "text/plain");
            return false;
        case FailureMode::Garbage:
            res.status = 200;
            res.set_content(GarbageText, "text/plain");
            return false;
        case FailureMode::Hang:
            Hold(endpoint, req);
            return false;
        case FailureMode::Close:
            DropConnection(FindConnectionSocket(req.local_port, req.remote_port));
            return false;
    }
    return true;
}

void FailureModes::Hold(const std::string& endpoint, const httplib::Request& req) {
    int fd = FindConnectionSocket(req.local_port, req.remote_port);
    auto until = std::chrono::steady_clock::now() + MaxHold;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
        auto it = states_.find(endpoint);
        if (it == states_.end() || it->second.mode != FailureMode::Hang) break;
        // Let go of the thread once the client has given up.
        if (fd >= 0 && PeerHasClosed(fd)) break;
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    DropConnection(fd);
}

}  // namespace server

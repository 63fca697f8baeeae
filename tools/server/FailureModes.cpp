/*
 * Makes chosen endpoints answer badly on demand and counts their requests. Set stores a mode per
 * endpoint; Apply acts on it before the normal answer is built, and its result says whether that
 * answer is still wanted. After then works on the finished answer, which only truncation needs.
 * One mutex guards the modes, the counters and the stop flag, and the condition variable wakes
 * waiting requests when any mode or the flag changes.
 */
#include "FailureModes.h"

#include <chrono>

#include "Connection.h"

namespace server {
namespace {
// Looks like the start of an answer, then is none: not a number, not JSON, not UTF-8.
const char* GarbageText = "#garbage# {\"mailbox\": [oops | 12ab \x01\xfe\xff";
// A held request gives up on its own after this, so no thread is lost for good.
constexpr auto MaxHold = std::chrono::minutes(5);
// What a proxy or a captive portal answers in place of the server.
const char* HtmlPage =
    "<!DOCTYPE html><html><head><title>Sign in</title></head><body><p>Please sign in to use this "
    "network.</p></body></html>";
// An endless body stops after this much at the latest.
constexpr size_t MaxEndlessBytes = size_t(4) << 30;
}  // namespace

std::optional<FailureMode> ParseFailureMode(const std::string& name) {
    if (name == "normal") return FailureMode::Normal;
    if (name == "slow") return FailureMode::Slow;
    if (name == "error") return FailureMode::Error;
    if (name == "garbage") return FailureMode::Garbage;
    if (name == "hang") return FailureMode::Hang;
    if (name == "close") return FailureMode::Close;
    if (name == "empty") return FailureMode::Empty;
    if (name == "html") return FailureMode::Html;
    if (name == "truncate") return FailureMode::Truncate;
    if (name == "endless") return FailureMode::Endless;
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
        case FailureMode::Empty:
            return "empty";
        case FailureMode::Html:
            return "html";
        case FailureMode::Truncate:
            return "truncate";
        case FailureMode::Endless:
            return "endless";
    }
    return "?";
}

// Set and Counts both walk this list, so a name missing here can neither be given a mode nor show
// up with a zero count. "all" is not in it: Set accepts that word separately.
const std::vector<std::string>& FailureModes::Endpoints() {
    static const std::vector<std::string> names = {"gettime", "login",    "postdata",  "postplayer", "mail",
                                                   "files",   "mailList", "mailState", "mailNew"};
    return names;
}

bool FailureModes::Covers(const std::string& endpoint, const std::string& name) {
    if (endpoint == "all" || endpoint == name) return true;
    // "mail" is all three mail requests.
    return endpoint == "mail" && (name == "mailList" || name == "mailState" || name == "mailNew");
}

bool FailureModes::IsEndpoint(const std::string& name) {
    for (auto& n : Endpoints())
        if (n == name) return true;
    return false;
}

// An unknown endpoint changes nothing and gives false. One call may fill several entries: "mail"
// sets mail, mailList, mailState and mailNew, while "login" sets just itself.
bool FailureModes::Set(const std::string& endpoint, FailureMode mode, int delayMs) {
    if (endpoint != "all" && !IsEndpoint(endpoint)) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& name : Endpoints())
            if (Covers(endpoint, name)) states_[name] = State{mode, delayMs};
    }
    // Wakes held requests, so one whose endpoint has left the hang mode ends without waiting for
    // its next timed check.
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
    // Zeros go in first so that endpoints without a request are still listed. The stored counts
    // then overwrite them and add the "MaxInFlight" keys.
    for (auto& name : Endpoints()) out[name] = 0;
    for (auto& [name, n] : counts_) out[name] = n;
    return out;
}

// Lives as long as one request and records the highest overlap. With two requests running, now is
// 2 and so is the peak; if one ends and another starts, now is 2 again and the peak stays.
FailureModes::InFlight::InFlight(FailureModes& modes, std::string name)
    : modes_(modes), name_(std::move(name)) {
    std::lock_guard<std::mutex> lock(modes_.mutex_);
    long now = ++modes_.inFlight_[name_];
    long& most = modes_.counts_[name_ + "MaxInFlight"];
    if (now > most) most = now;
}

FailureModes::InFlight::~InFlight() {
    std::lock_guard<std::mutex> lock(modes_.mutex_);
    --modes_.inFlight_[name_];
}

// The in-flight numbers are kept, because requests still running will subtract themselves later
// and would push a cleared number below zero. So with two still running, the next arrival records
// a peak of 3.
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

// Returns a copy, so the caller can act on it without holding the mutex. An endpoint with no entry
// gets a default State.
FailureModes::State FailureModes::Get(const std::string& endpoint) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = states_.find(endpoint);
    return it == states_.end() ? State{} : it->second;
}

// True means the caller should go on and build its normal answer; false means the response is
// already settled or the connection was dropped.
bool FailureModes::Apply(const std::string& endpoint, const httplib::Request& req, httplib::Response& res) {
    State state = Get(endpoint);
    switch (state.mode) {
        case FailureMode::Normal:
            return true;
        case FailureMode::Slow: {
            std::unique_lock<std::mutex> lock(mutex_);
            // Only stopping cuts the delay short. A mode change also wakes this wait, but the
            // predicate sends it back to sleep for the rest of the time.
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
            // When no socket matches, the search gives -1, which DropConnection ignores.
            DropConnection(FindConnectionSocket(req.local_port, req.remote_port));
            return false;
        case FailureMode::Empty:
            res.status = 200;
            res.set_content("", "text/plain");
            return false;
        case FailureMode::Html:
            res.status = 200;
            res.set_content(HtmlPage, "text/html; charset=utf-8");
            return false;
        case FailureMode::Truncate:
            // There is no body to cut yet; After halves it once the normal answer exists.
            return true;
        case FailureMode::Endless:
            res.status = 200;
            // The library calls this repeatedly after Apply has returned, so it captures the
            // object and none of Apply's locals; the object must outlive the transfer.
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                {
                    // The lock ends before the write, so a slow client cannot block the other
                    // requests.
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (stopping_) return false;
                }
                // At 64 KiB a call, the 4 GiB limit is reached after 65536 full chunks, and the
                // body is then ended properly.
                if (offset >= MaxEndlessBytes) {
                    sink.done();
                    return true;
                }
                return sink.write(chunk.data(), chunk.size());
            });
            return false;
    }
    return true;
}

// Runs on the finished answer. A body of 5 bytes keeps 2, and one of 0 or 1 bytes becomes empty.
// The type is read before its header is erased, since set_content needs it again, and the old
// length must go because it described the whole body.
void FailureModes::After(const std::string& endpoint, httplib::Response& res) {
    if (Get(endpoint).mode != FailureMode::Truncate) return;
    std::string type = res.get_header_value("Content-Type");
    std::string half = res.body.substr(0, res.body.size() / 2);
    res.headers.erase("Content-Type");
    res.headers.erase("Content-Length");
    res.set_content(half, type);
}

// Keeps the request waiting until the server stops, five minutes pass, the endpoint's mode changes
// or the client closes. Each way out ends in dropping the connection, so the client never gets a
// late answer.
void FailureModes::Hold(const std::string& endpoint, const httplib::Request& req) {
    int fd = FindConnectionSocket(req.local_port, req.remote_port);
    auto until = std::chrono::steady_clock::now() + MaxHold;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
        // Looked up afresh each round, because Set and Reset can change the map while the wait
        // below has released the mutex.
        auto it = states_.find(endpoint);
        if (it == states_.end() || it->second.mode != FailureMode::Hang) break;
        // Let go of the thread once the client has given up.
        if (fd >= 0 && PeerHasClosed(fd)) break;
        // Nothing signals the condition variable when a client closes, so the wait is kept to 20
        // ms to check the socket regularly.
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    DropConnection(fd);
}

}  // namespace server

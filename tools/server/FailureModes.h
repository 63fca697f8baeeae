#pragma once
// How each endpoint misbehaves for failure tests, and how many requests each
// received. Switched while the server runs through the control requests.
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace server {

enum class FailureMode {
    Normal,
    Slow,      // answers normally after a delay
    Error,     // answers 500 and does nothing
    Garbage,   // answers 200 with a text no client can read, and does nothing
    Hang,      // holds the connection open without a reply until the client gives up
    Close,     // closes the connection at once without a reply
    Empty,     // answers 200 with an empty body, and does nothing
    Html,      // answers 200 with an HTML page (a proxy's or a captive portal's), and does nothing
    Truncate,  // does the work, then answers 200 with the first half of the answer only
    Endless,   // answers 200 with a body that never ends (until the client gives up)
};

std::optional<FailureMode> ParseFailureMode(const std::string& name);
const char* FailureModeName(FailureMode mode);

class FailureModes {
public:
    // The endpoints whose modes can be switched ("files" is the file server).
    static const std::vector<std::string>& Endpoints();
    static bool IsEndpoint(const std::string& name);

    // `endpoint` may be "all"; "mail" also sets "mailList", "mailState" and "mailNew".
    bool Set(const std::string& endpoint, FailureMode mode, int delayMs);
    // Whether setting `endpoint` sets the mode of `name`.
    static bool Covers(const std::string& endpoint, const std::string& name);
    // Counts one request under this name (an endpoint or a finer name such as "mailList").
    void Count(const std::string& name);
    nlohmann::json Counts() const;
    // Every endpoint back to normal, every count to zero.
    void Reset();
    // Wakes every held request so the server can stop.
    void Stop();

    // Applies the endpoint's mode before its work. True: go on and answer
    // normally. False: the answer (or the lack of one) has been dealt with.
    bool Apply(const std::string& endpoint, const httplib::Request& req, httplib::Response& res);
    // Applies the endpoint's mode to a finished answer (Truncate cuts it).
    void After(const std::string& endpoint, httplib::Response& res);

    // Counts a request of this name as in flight while the guard lives; the most at
    // once is counted as "<name>MaxInFlight".
    class InFlight {
    public:
        InFlight(FailureModes& modes, std::string name);
        ~InFlight();
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;

    private:
        FailureModes& modes_;
        std::string name_;
    };

private:
    struct State {
        FailureMode mode = FailureMode::Normal;
        int delayMs = 0;
    };
    State Get(const std::string& endpoint) const;
    void Hold(const std::string& endpoint, const httplib::Request& req);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, State> states_;
    std::map<std::string, long> counts_;
    std::map<std::string, long> inFlight_;
    bool stopping_ = false;
};

}  // namespace server

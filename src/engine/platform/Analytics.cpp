/*
 * Turns each analytics call into one JSON object and appends it as a line to a local file. The
 * event calls go through Send, while Start and SetUserId build their own lines; all of them end in
 * Write, which makes the text, logs it in debug mode and appends it. One shared State holds the
 * channel and user id that Send adds, so Start and SetUserId shape only the lines that come after
 * them. Events sent before Start are written too, just without a channel.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct State {
    bool debug = false;
    bool started = false;
    std::string channel;
    std::string userId;
    // Set at the first failed open, so an unwritable folder gives one warning instead of one per
    // event; Reset arms it again.
    bool warnedWrite = false;
};
State& St() {
    static State s;
    return s;
}

std::filesystem::path EngineFolder() {
    return std::filesystem::path(Application::persistentDataPath()) / ".engine";
}

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below a second: 1700000000042 ms gives 42, which is padded to
    // "042" below.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::ostringstream out;
    out << std::put_time(&tm, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << ms << 'Z';
    return out.str();
}

// The ordered JSON type keeps keys in the order they were set, so each line starts with its time
// and kind.
void Write(nlohmann::ordered_json line) {
    State& s = St();
    // Texts from the game may hold anything: bad UTF-8 is replaced rather than thrown on.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.debug) Log::Info("analytics: " + text);
    std::error_code ec;
    // The error code overload does not throw; a folder that could not be made shows up as the
    // failed open below.
    std::filesystem::create_directories(EngineFolder(), ec);
    std::ofstream out(Analytics::LogPath(), std::ios::app | std::ios::binary);
    if (!out) {
        if (!s.warnedWrite) Log::Warning("analytics: cannot write " + Analytics::LogPath());
        s.warnedWrite = true;
        return;
    }
    out << text << '\n';
    out.flush();
}

void Send(const char* kind, const std::string& name, const AnalyticsPairs& pairs) {
    State& s = St();
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["kind"] = kind;
    line["name"] = name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A key that occurs twice keeps its first position and takes the last value.
    for (const auto& [key, value] : pairs) values[key] = value;
    line["pairs"] = std::move(values);
    if (!s.userId.empty()) line["user"] = s.userId;
    if (!s.channel.empty()) line["channel"] = s.channel;
    Write(std::move(line));
}

std::string NewDeviceId() {
    std::random_device rd;
    std::ostringstream out;
    // Four draws of eight padded hex digits make the 32 characters that DeviceId checks for. The
    // width applies to one output only, so it is set again in each round.
    for (int i = 0; i < 4; ++i) out << std::hex << std::setw(8) << std::setfill('0') << rd();
    return out.str();
}

}  // namespace

void Analytics::SetDebugMode(bool on) { St().debug = on; }

void Analytics::Start(const std::string& appKey, const std::string& channel) {
    State& s = St();
    s.started = true;
    s.channel = channel;
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["kind"] = "start";
    // The key itself stays out of the file: its length is enough to see that one was given.
    line["appKeyLength"] = appKey.size();
    line["channel"] = channel;
    line["device"] = DeviceId();
    Write(std::move(line));
}

bool Analytics::started() { return St().started; }

void Analytics::SetUserId(const std::string& userId) {
    St().userId = userId;
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["kind"] = "user";
    line["user"] = userId;
    Write(std::move(line));
}

std::string Analytics::DeviceId() {
    std::filesystem::path file = EngineFolder() / "analytics-device-id";
    {
        // The inner block closes the reader before the same file is opened for writing below. A
        // missing file or a first line of another length falls through to a new id.
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && id.size() == 32) return id;
    }
    std::string id = NewDeviceId();
    std::error_code ec;
    std::filesystem::create_directories(EngineFolder(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    return id;
}

void Analytics::Event(const std::string& name, const AnalyticsPairs& pairs) { Send("event", name, pairs); }
void Analytics::BeginEvent(const std::string& name, const AnalyticsPairs& pairs) {
    Send("begin", name, pairs);
}
void Analytics::EndEvent(const std::string& name, const AnalyticsPairs& pairs) { Send("end", name, pairs); }

std::string Analytics::LogPath() { return (EngineFolder() / "analytics.jsonl").string(); }

// Clears only the memory: the log and the device id file stay on disk.
void Analytics::Reset() { St() = State{}; }

}  // namespace engine

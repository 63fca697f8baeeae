/*
 * Reads and writes the device id file, puts the id into the endpoint patterns, and runs GET and
 * POST requests as routines on the persistent host. A request goes from Get or SendPost to
 * Http::Send, and its routine waits for the end before it hands the finished request to the
 * callback. WithId reads uuid at the moment an address is built, so LoadUUID has to run before any
 * address is asked for. Exceptions of type std::exception thrown by a callback are logged inside
 * the routine and go no further.
 */
#include "core/NetworkManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/AnalyticsEvents.h"
#include "core/GlobalSetting.h"
#include "core/RoutineRunner.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/storage/SystemInfo.h"

using engine::Log;

// A first start has no file at all, so it makes and stores an id without an error line; the error
// is kept for a file that exists but gave no usable text.
void NetworkManager::LoadUUID() {
    std::string path = engine::Files::PersistentPath(uuidPath);
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (text && IsUsableId(*text)) {
        uuid = *text;
    } else {
        // An empty or broken id would name no player: every upload would be refused for ever.
        if (text || engine::Files::ExistsAny(path))
            Log::Error("the device id file " + uuidPath + " is empty or cannot be read: a new id is made");
        uuid = engine::SystemInfo::deviceUniqueIdentifier();
        SaveUUID(uuid);
    }
    Log::Info("uuid====: " + uuid);
}

// The cast matters where char is signed: a byte such as 0xC3 would be negative there, compare as
// below 0x20 and make an id with UTF-8 letters unusable.
bool NetworkManager::IsUsableId(const std::string& id) {
    if (id.empty()) return false;
    // No id this game makes holds control characters; a file that does was not written whole.
    for (char c : id)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

void NetworkManager::SaveUUID(const std::string& _uuid) {
    // The whole file is replaced, so no tail of an older, longer id is left behind.
    if (!engine::Files::WriteAtomic(engine::Files::PersistentPath(uuidPath), _uuid))
        Log::Error("cannot write the device id file " + uuidPath);
}

// Use `out` only when the result is true: "12x" stores 12 and still returns false, because parsing
// stopped before the end of the text.
bool NetworkManager::ParseTime(const std::string& text, int32_t& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // std::from_chars takes a minus sign but no plus, so the plus is stepped over here: "
    // +1700000000\n" gives 1700000000.
    if (b < e && text[b] == '+') ++b;
    if (b == e) return false;
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, out);
    // A number outside the 32-bit range fails through `ec`; trailing characters fail through `p`.
    return ec == std::errc() && p == text.data() + e;
}

void NetworkManager::GetServerTime(std::function<void()> action, std::function<void(bool)> onResult) {
    // The action is kept in a shared field and read again when the answer comes, while onResult is
    // captured and belongs to its own request.
    getTimeOverAction = std::move(action);
    Get(GlobalSetting::SERVERTIMEURL(), [onResult](engine::HttpRequest& r) {
        int32_t t = 0;
        bool ok = r.succeeded() && ParseTime(r.text(), t);
        if (!ok) {
            Log::Warning("server time: no usable answer (" +
                         (r.succeeded() ? "'" + r.text() + "'" : r.error()) + ")");
            if (onResult) onResult(false);
            return;
        }
        // Set before the action runs, so code called from it already gets the server's time from
        // GetCurrentTime.
        GameStartTime = t;
        if (getTimeOverAction) getTimeOverAction();
        AnalyticsEvents::TrackGetServerTime();
        if (onResult) onResult(true);
    });
}

namespace {
// Both parameters are taken by value: the routine's frame then holds its own copies across the
// wait, after Get has returned.
engine::Routine GetRoutine(engine::HttpRequestPtr request, NetworkManager::ResultCallback callback) {
    co_await engine::WaitDone(request);
    if (!callback) co_return;
    try {
        callback(*request);
    } catch (const std::exception& e) {
        Log::Error(std::string("request callback failed: ") + e.what());
    }
}

engine::Routine PostRoutine(engine::HttpRequestPtr request, NetworkManager::ResultCallback callback) {
    co_await engine::WaitDone(request);
    // Nothing is retried here: the local save stays whole and the next upload sends everything again.
    if (!request->succeeded()) Log::Warning("post failed: " + request->url() + ": " + request->error());
    if (!callback) co_return;
    try {
        callback(*request);
    } catch (const std::exception& e) {
        Log::Error(std::string("post callback failed: ") + e.what());
    }
}
}  // namespace

void NetworkManager::Get(const std::string& url, ResultCallback actionResult, size_t maxAnswerBytes) {
    auto request = engine::HttpRequest::Get(url);
    request->maxBodyBytes = maxAnswerBytes;
    engine::Routines::Start(RoutineRunner::Instance(),
                            GetRoutine(engine::Http::Send(request), std::move(actionResult)));
}

// With the default of 16 MiB this is 16777216 * 2 + 1 = 33554433 bytes. The negated test also
// sends NaN to the default, and the cap of 1e14 keeps a huge setting within a 64-bit size_t.
size_t NetworkManager::LoginAnswerLimit() {
    double one = engine::Settings::GetDouble("httpMaxAnswerBytes", 16.0 * 1024 * 1024);
    if (!(one >= 1)) one = 16.0 * 1024 * 1024;
    return static_cast<size_t>(std::min(one, 1e14)) * 2 + 1;
}

void NetworkManager::SendPost(const std::string& _url, const std::string& data, ResultCallback actionResult,
                              const std::vector<engine::HttpRequest::Header>& headers) {
    auto request = engine::HttpRequest::Post(_url, data);
    for (const auto& [name, value] : headers) request->SetHeader(name, value);
    engine::Routines::Start(RoutineRunner::Instance(),
                            PostRoutine(engine::Http::Send(request), std::move(actionResult)));
}

// Replaces the first "{0}" only; a pattern without one is returned as it stands.
std::string NetworkManager::WithId(const std::string& pattern) {
    std::string out = pattern;
    size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, engine::UrlEncode(uuid));
    return out;
}

std::string NetworkManager::loginUrl() { return WithId(GlobalSetting::LOGINURL()); }
std::string NetworkManager::logoutUrl() { return WithId(GlobalSetting::MAPDATAURL()); }
std::string NetworkManager::playerDataUrl() { return WithId(GlobalSetting::PLAYERDATAPOSTURL()); }
std::string NetworkManager::getAllMailUrl() { return WithId(GlobalSetting::URL_GETMAILLIST()); }
std::string NetworkManager::playerAddNewlMailUrl() { return WithId(GlobalSetting::URL_POSTMAIL()); }
std::string NetworkManager::playerSetMailStateUrl() { return WithId(GlobalSetting::URL_POSTMAILSTATE()); }

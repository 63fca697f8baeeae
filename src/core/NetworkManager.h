#pragma once
// The game-server client: the device id that names the player on the
// server, the game clock that stamps every time in the save, the endpoint
// addresses, and GET and JSON POST requests run as routines on the
// persistent routine host. No retry and no queue: a lost upload is replaced
// by the next upload of the whole save.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GameFiles.h"

#include "engine/net/HttpRequest.h"

class NetworkManager {
public:
    NetworkManager() = delete;

    static std::string& uuid;
    static inline const std::string uuidPath = GameFiles::DeviceId;
    // The server's Unix time as answered to the time request (0 until then).
    static int32_t& GameStartTime;
    // Whole seconds of real time since the start, stored by the main object each frame.
    static int32_t& realTime;
    static inline std::function<void()> getTimeOverAction;

    // Loads the id from "username", or makes it from the device's identifier and stores it
    // whole; an empty or unreadable file (or one holding control characters) is replaced
    // by a new id, with an error line.
    static void LoadUUID();
    static bool IsUsableId(const std::string& id);
    static void SaveUUID(const std::string& _uuid);
    // Asks the server for the time; on a numeric answer sets GameStartTime and calls `action`.
    // The result says whether the answer could be used (the launch retries otherwise).
    static void GetServerTime(std::function<void()> action, std::function<void(bool ok)> onResult = {});
    // The game clock: GameStartTime + realTime.
    static int32_t GetCurrentTime() { return GameStartTime + realTime; }
    // Parses a time answer: a 32-bit decimal integer with optional sign and surrounding space.
    static bool ParseTime(const std::string& text, int32_t& out);

    using ResultCallback = std::function<void(engine::HttpRequest&)>;
    // GET; the callback gets the finished request whatever the outcome. The answer is
    // held in memory up to `maxAnswerBytes` (0: the setting "httpMaxAnswerBytes", 16 MiB).
    static void Get(const std::string& url, ResultCallback actionResult = {}, size_t maxAnswerBytes = 0);
    // The login answer carries both halves of the save, each up to the answer limit.
    static size_t LoginAnswerLimit();
    // JSON POST; a network failure is logged. The callback, when given, gets the finished
    // request whatever the outcome, as Get's does; extra headers go with the request.
    static void SendPost(const std::string& _url, const std::string& data, ResultCallback actionResult = {},
                         const std::vector<engine::HttpRequest::Header>& headers = {});
    static void SendStructuresDataPost(const std::string& data, ResultCallback actionResult = {}) {
        SendPost(logoutUrl(), data, std::move(actionResult));
    }
    static void SendPlayerDataPost(const std::string& data, ResultCallback actionResult = {}) {
        SendPost(playerDataUrl(), data, std::move(actionResult));
    }
    static void SendPalyerAddNewMail(const std::string& data, ResultCallback actionResult = {},
                                     const std::vector<engine::HttpRequest::Header>& headers = {}) {
        SendPost(playerAddNewlMailUrl(), data, std::move(actionResult), headers);
    }
    static void SendSetMailState(const std::string& data, ResultCallback actionResult = {}) {
        SendPost(playerSetMailStateUrl(), data, std::move(actionResult));
    }
    // The game server took what was posted: it answered "ok".
    static bool AnsweredOk(const engine::HttpRequest& request) {
        return request.succeeded() && request.text() == "ok";
    }

    // The addresses with the device id (URL-encoded, so no id can change what is asked).
    static std::string loginUrl();
    static std::string logoutUrl();
    static std::string playerDataUrl();
    static std::string getAllMailUrl();
    static std::string playerAddNewlMailUrl();
    static std::string playerSetMailStateUrl();
    static std::string WithId(const std::string& pattern);
};

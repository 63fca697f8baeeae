#pragma once
// One player's mail box as stored and as the list request answers it:
// {"mailbox": [mail, ...]}, each mail with "mailId", "mailType", "mailState",
// "mailTime" (milliseconds since 1970 as decimal text), "attachmentItems",
// "cdKey", "name", "sender", "content", "title".
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace server {

class MailBox {
public:
    static constexpr int StateDeleted = 9;

    // A stored box; an object without "mailbox" is an empty box; nullopt when it is not a box at all.
    static std::optional<nlohmann::json> Parse(const std::string& text);
    static nlohmann::json Empty();
    // Whether a mail state may be posted (0 to 4, or 9 to delete).
    static bool IsPostableState(long long state);
    // Sets the state of the mails with this id, or removes them for state 9.
    // False when the box has no such mail.
    static bool SetState(nlohmann::json& box, const std::string& mailId, int state);
    // Adds a mail the server has just received: it gets a new server id and the time `nowMs`.
    static nlohmann::json AddNew(nlohmann::json& box, nlohmann::json mail, long long nowMs);
    // Adds a seeded mail: a given id and time are kept; a missing id or "null", or a missing time, is filled
    // in.
    static nlohmann::json AddSeeded(nlohmann::json& box, nlohmann::json mail, long long nowMs);
    // The box as the list request answers it: the mails only, without the keys kept beside them.
    static nlohmann::json Listed(const nlohmann::json& box);

    // Keys of new mails already stored ("Idempotency-Key"), kept in the stored box
    // beside the mails (the newest MaxKeys).
    static constexpr size_t MaxKeys = 1000;
    static bool IsPlainKey(const std::string& key);
    static bool HasKey(const nlohmann::json& box, const std::string& key);
    static void AddKey(nlohmann::json& box, const std::string& key);

private:
    static std::string NextId(const nlohmann::json& box);
};

}  // namespace server

/*
 * Reads and changes a mail box held as a JSON object, without touching files or locks. A caller
 * gets a box from Parse or Empty, changes it with the other methods, and stores it itself. Parse
 * makes sure that "mailbox" is an array of objects, and the changing methods build on that. The
 * keys of mails already posted sit beside the mails in the same object, so both are saved
 * together.
 */
#include "MailBox.h"

#include <algorithm>

namespace server {

// The inner braces hold a name and a value, which the JSON library reads as an object with one
// member.
nlohmann::json MailBox::Empty() { return nlohmann::json{{"mailbox", nlohmann::json::array()}}; }

// Gives nullopt for bad text without throwing. Other members of the object, such as the posted
// keys, are kept.
std::optional<nlohmann::json> MailBox::Parse(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    if (!doc.contains("mailbox")) doc["mailbox"] = nlohmann::json::array();
    if (!doc["mailbox"].is_array()) return std::nullopt;
    for (auto& mail : doc["mailbox"])
        if (!mail.is_object()) return std::nullopt;
    return doc;
}

bool MailBox::IsPostableState(long long state) { return (state >= 0 && state <= 4) || state == StateDeleted; }

// Works on every mail that carries the id, and checks for a match first, so false means that
// nothing was changed.
bool MailBox::SetState(nlohmann::json& box, const std::string& mailId, int state) {
    auto& mails = box["mailbox"];
    auto matches = [&](const nlohmann::json& m) {
        auto it = m.find("mailId");
        // A mail whose id is missing or is not text matches nothing, and asking does not throw.
        return it != m.end() && it->is_string() && it->get<std::string>() == mailId;
    };
    if (std::none_of(mails.begin(), mails.end(), matches)) return false;
    if (state == StateDeleted) {
        // remove_if keeps the remaining mails in their order.
        mails.erase(std::remove_if(mails.begin(), mails.end(), matches), mails.end());
    } else {
        for (auto& m : mails)
            if (matches(m)) m["mailState"] = state;
    }
    return true;
}

// The box must have its "mailbox" member, because [] on a const object may not be used with a
// missing name.
std::string MailBox::NextId(const nlohmann::json& box) {
    // "srv-N", one above the highest such id in the box, so ids stay unique across restarts.
    long long highest = 0;
    for (auto& m : box["mailbox"]) {
        auto it = m.find("mailId");
        if (it == m.end() || !it->is_string()) continue;
        const std::string& id = it->get_ref<const std::string&>();
        // Skips a bare "srv-" and anything over 22 characters. That leaves at most 18 digits,
        // which fit a long long, so stoll cannot overflow.
        if (id.rfind("srv-", 0) != 0 || id.size() == 4 || id.size() > 22) continue;
        if (!std::all_of(id.begin() + 4, id.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        highest = std::max(highest, std::stoll(id.substr(4)));
    }
    // A box with "srv-7", "srv-12" and "srv-x" gives "srv-13"; one without such ids gives "srv-1".
    return "srv-" + std::to_string(highest + 1);
}

// Overwrites any id or time the client sent. The returned copy carries the values that were filled
// in.
nlohmann::json MailBox::AddNew(nlohmann::json& box, nlohmann::json mail, long long nowMs) {
    mail["mailId"] = NextId(box);
    mail["mailTime"] = std::to_string(nowMs);
    box["mailbox"].push_back(mail);
    return mail;
}

nlohmann::json MailBox::AddSeeded(nlohmann::json& box, nlohmann::json mail, long long nowMs) {
    auto id = mail.find("mailId");
    // An id that is not text is replaced too, as is the text "null".
    if (id == mail.end() || !id->is_string() || *id == "null") mail["mailId"] = NextId(box);
    if (!mail.contains("mailTime")) mail["mailTime"] = std::to_string(nowMs);
    box["mailbox"].push_back(mail);
    return mail;
}

nlohmann::json MailBox::Listed(const nlohmann::json& box) {
    auto mails = box.find("mailbox");
    return nlohmann::json{{"mailbox", mails != box.end() ? *mails : nlohmann::json::array()}};
}

bool MailBox::IsPlainKey(const std::string& key) {
    if (key.empty() || key.size() > 128) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

bool MailBox::HasKey(const nlohmann::json& box, const std::string& key) {
    auto keys = box.find("postedKeys");
    if (keys == box.end() || !keys->is_array()) return false;
    // An entry that is not text simply compares unequal.
    return std::any_of(keys->begin(), keys->end(), [&](const nlohmann::json& k) { return k == key; });
}

void MailBox::AddKey(nlohmann::json& box, const std::string& key) {
    // [] creates the member as null in a box that has no keys yet, and the next line makes it an
    // array.
    nlohmann::json& keys = box["postedKeys"];
    if (!keys.is_array()) keys = nlohmann::json::array();
    keys.push_back(key);
    // New keys go to the end, so the oldest are dropped: 1001 keys lose the first one, and a mail
    // sent again under that key would be stored again.
    if (keys.size() > MaxKeys)
        keys.erase(keys.begin(), keys.begin() + static_cast<long>(keys.size() - MaxKeys));
}

}  // namespace server

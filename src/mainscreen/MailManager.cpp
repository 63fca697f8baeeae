/*
 * Keeps the local mail list in step with the server and makes sure that neither sent mails nor
 * claimed items are lost or doubled. A fetch first reposts the outbox, then its answer is checked,
 * sorted, matched against the player's granted ids and swapped in as the new list. Outgoing
 * bag-full mails stay in the saved outbox until a post is answered ok. A claim runs CheckClaim,
 * GrantMail, ConfirmClaims in that order, and a later fetch picks up confirmations that did not go
 * through. The posting and confirming sets in the loaded game stop a second request while one is
 * running.
 */
#include "mainscreen/MailManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/NetworkManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameTables.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/SystemInfo.h"
#include "mainscreen/UI_mail.h"

using engine::Log;
using MailState = GameConfig::MailState;

// A reference cannot be rebound, so this stays tied to the table object that GameTables::Current()
// gave during static initialisation.
RecordTable<MailTemplate>& MailManager::mailTemplates = GameTables::Current().templates.mailTemplates;

namespace {

// Looked up anew at each call, so an answer that arrives later works on the game that is current
// then.
LoadedGame::MailState& Mail() { return LoadedGame::Current().mail; }
PlayerData* Player() { return GameMain::player.get(); }

bool IsItemOrEquip(int32_t id) {
    return ItemTemplateManager::GetGameItemTemplate(id) || GameEquipTemplateManager::GetGameEquipTemplate(id);
}

// A request can succeed and still carry a refusal, so the answer's first 120 characters are logged
// in that case and the transport error otherwise.
std::string Why(const engine::HttpRequest& r) {
    return r.succeeded() ? "answered '" + r.text().substr(0, 120) + "'" : r.error();
}

}  // namespace

// ---------------------------------------------------------------- MailInstance

bool MailInstance::HasReadableTime() const {
    // The empty test is needed because all_of is true for an empty string. A sign, space or
    // decimal point also makes the time unreadable.
    return !mailTime.empty() && mailTime.size() <= 19 &&
           std::all_of(mailTime.begin(), mailTime.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t MailInstance::GetMailTime() const {
    if (!HasReadableTime()) return 0;
    // Up to 19 digits fit an unsigned 64-bit number; in seconds they fit a signed one.
    uint64_t ms = 0;
    // Builds the number digit by digit: "1500" goes 1, 15, 150, 1500, and the division below then
    // gives 1 second.
    for (char c : mailTime) ms = ms * 10 + static_cast<uint64_t>(c - '0');
    return static_cast<int64_t>(ms / 1000);
}

// The local state changes at once and does not wait for the post, whose answer nobody listens to
// here.
void MailInstance::SetMailState(int32_t state) {
    mailState = state;
    MailManager::ChangeMaillIState(mailId, state);
}

// ---------------------------------------------------------------- templates

engine::RecordStatus MailManager::loadGameMailTemplateData() {
    return TemplateDataManager::LoadMailTemplates();
}

// ---------------------------------------------------------------- the list

void MailManager::GetAllMaillsByServer() {
    const std::string url = NetworkManager::getAllMailUrl();
    Log::Info("mail list: " + url);
    // The reposts go out before the list request but are not waited for, so this list may still
    // come back without those mails.
    RepostOutbox();
    NetworkManager::Get(url, [](engine::HttpRequest& r) { InitAllMaillNew(r); });
}

void MailManager::InitAllMaillNew(engine::HttpRequest& uwr) {
    if (!uwr.succeeded()) {
        Log::Warning("mail list: no answer (" + uwr.error() + "); the mail box stays as it was");
        RefreshOpenPanel();
        return;
    }
    InitAllMaillNew(uwr.text());
}

bool MailManager::InitAllMaillNew(const std::string& answer) {
    auto tree = engine::RecordJson::Parse(answer);
    // The shape is tested before anything is replaced: {"mailbox": [1]} is refused, while a
    // missing or null mailbox passes this test. Accepting a broken answer as an empty box would
    // clear the list and, further down, forget every granted id, opening the way to a second
    // grant.
    bool isBox = tree && tree->is_object();
    if (isBox && tree->contains("mailbox")) {
        const auto& mails = (*tree)["mailbox"];
        isBox = mails.is_null() ||
                (mails.is_array() &&
                 std::all_of(mails.begin(), mails.end(), [](const auto& m) { return m.is_object(); }));
    }
    MaillBox box;
    if (!isBox || !engine::RecordJson::FromTree(*tree, box, false)) {
        // Never quoted: a cut-off answer could still hold a code.
        Log::Warning("mail list: the answer is not a mail box (" + std::to_string(answer.size()) +
                     " bytes); the mail box stays as it was");
        RefreshOpenPanel();
        return false;
    }
    Log::Info("mail list answer: " + LoggedAnswer(answer));

    std::vector<std::shared_ptr<MailInstance>> list;
    list.reserve(box.mailbox.size());
    for (MailInstance& mail : box.mailbox) {
        if (!mail.HasReadableTime())
            Log::Warning("mail " + mail.mailId + ": its time '" + mail.mailTime.substr(0, 40) +
                         "' is not 1 to 19 digits; it counts as 0");
        list.push_back(std::make_shared<MailInstance>(std::move(mail)));
    }
    SortNewestFirst(list);

    // Granted mails the server still lists show claimed and are confirmed again;
    // granted ids it no longer lists are done with.
    std::vector<std::string> stillListed;
    // Example: with a and b granted and the server listing b and c, b is shown as claimed and
    // confirmed again, a is dropped from claimedMailIds, and c is left as received.
    if (PlayerData* player = Player()) {
        std::set<std::string> listed;
        for (const auto& mail : list) {
            listed.insert(mail->mailId);
            if (!IsGranted(mail->mailId)) continue;
            mail->mailState = EnumValue(MailState::ReadGet);
            // A box may list the same id twice; collecting it once keeps ConfirmClaims from
            // posting its states twice.
            if (std::find(stillListed.begin(), stillListed.end(), mail->mailId) == stillListed.end())
                stillListed.push_back(mail->mailId);
        }
        auto& granted = player->claimedMailIds;
        const size_t before = granted.size();
        // An id may be forgotten only after a valid list no longer holds it. Dropping it earlier
        // would let CheckClaim pass the same mail again.
        std::erase_if(granted, [&](const std::string& id) { return !listed.count(id); });
        if (granted.size() != before) GameDataManager::SavePlayerData();
    }
    // The new list goes in before the panel refresh and the red point, since HasUnReadMail counts
    // from it.
    allMaillInstance = std::move(list);
    if (!stillListed.empty()) ConfirmClaims(std::move(stillListed));
    RefreshOpenPanel();
    CheckIsHasUnReadMail();
    return true;
}

void MailManager::SortNewestFirst(std::vector<std::shared_ptr<MailInstance>>& list) {
    // Times are compared in seconds, so 5900 and 5100 ms both count as 5 and keep the server's
    // order. Unreadable times count as 0 and sink to the end.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->GetMailTime() > b->GetMailTime(); });
}

// Parses the answer into a tree of its own, so masking the codes does not touch the mails in the
// list. Text that is not a JSON object is reported by size alone, because its codes could not be
// found and masked.
std::string MailManager::LoggedAnswer(const std::string& answer) {
    auto tree = engine::RecordJson::Parse(answer);
    if (!tree || !tree->is_object()) return "(" + std::to_string(answer.size()) + " bytes)";
    auto box = tree->find("mailbox");
    if (box != tree->end() && box->is_array())
        for (auto& mail : *box)
            if (mail.is_object() && mail.contains("cdKey") && !mail["cdKey"].is_null()) mail["cdKey"] = "***";
    // Invalid UTF-8 is written as replacement characters; the default handler of dump would throw,
    // and a log line must not break the fetch.
    return tree->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool MailManager::HasUnReadMail() {
    return std::any_of(allMaillInstance.begin(), allMaillInstance.end(), [](const auto& m) {
        return m && (m->mailState == EnumValue(MailState::UnRead) ||
                     m->mailState == EnumValue(MailState::UnReadUnGet));
    });
}

void MailManager::CheckIsHasUnReadMail() {
    EventCenter::Broadcast<int32_t>(EventCenter::EventType::MailRedPoint, HasUnReadMail() ? 1 : 0);
}

std::shared_ptr<MailInstance> MailManager::GetMaillInsById(const std::string& insId) {
    for (const auto& mail : allMaillInstance)
        if (mail && mail->mailId == insId) return mail;
    return nullptr;
}

// Does nothing while there is no UI manager or the panel is closed, so network answers may call it
// at any time.
void MailManager::RefreshOpenPanel() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsUIOpen(UI_mail::UINAME)) return;
    if (UI_mail* panel = UI_mail::Instance()) panel->UpdateWindow(false);
}

// ---------------------------------------------------------------- posts

void MailManager::ChangeMaillIState(const std::string& id, int32_t state,
                                    std::function<void(engine::HttpRequest&)> answered) {
    const std::string json = engine::RecordJson::Write(mailStateInfo{id, state});
    Log::Info("修改邮件状态 " + json);
    NetworkManager::SendSetMailState(json, std::move(answered));
}

bool MailManager::RemoveLast(const std::string& mailId) {
    for (auto it = allMaillInstance.rbegin(); it != allMaillInstance.rend(); ++it) {
        if (!*it || (*it)->mailId != mailId) continue;
        // base() of a reverse iterator points one element past the one it names, so the iterator
        // is advanced first. With three mails and a match on the last, next(it).base() is index 2,
        // the match itself.
        allMaillInstance.erase(std::next(it).base());
        return true;
    }
    return false;
}

// The mail leaves the list right after the post is started, whatever the server answers. A mail
// not in the list is not posted, so a repeated call for a single mail has no effect.
bool MailManager::DeletMaillIByInsId(const std::string& mailId) {
    if (!GetMaillInsById(mailId)) return false;
    NetworkManager::SendSetMailState(engine::RecordJson::Write(mailStateInfo{mailId, StateDeleted}));
    return RemoveLast(mailId);
}

// Both kinds of client mail share the name and sender texts and differ in title and content. A
// text that is missing becomes an empty string.
MailInstance MailManager::ClientMail(std::span<const OnhookGrid> items, const std::string& title,
                                     const std::string& content) {
    MailInstance mail;
    mail.mailId = "null";
    mail.mailType = EnumValue(GameConfig::MailType::Attachment);
    mail.mailState = EnumValue(MailState::UnReadUnGet);
    mail.mailTime = "0";
    mail.attachmentItems.assign(items.begin(), items.end());
    mail.name = TextConstant::mail_BagFull_name().value_or("");
    mail.sender = TextConstant::mail_BagFull_sender().value_or("");
    mail.title = title;
    mail.content = content;
    return mail;
}

MailInstance MailManager::BagFullMail(std::span<const OnhookGrid> items) {
    return ClientMail(items, TextConstant::mail_BagFull_title().value_or(""),
                      TextConstant::mail_BagFull_content().value_or(""));
}

void MailManager::AddMaillIByBagFull(std::span<const OnhookGrid> items) {
    MailInstance mail = BagFullMail(items);
    // Written out before the mail is moved into the outbox, which would leave it empty.
    std::string json = engine::RecordJson::Write(mail);
    Log::Info("bag-full mail: " + json);
    if (PlayerData* player = Player()) {
        // Kept until the server has taken it: a lost post is sent again with the next fetch.
        std::string key = engine::SystemInfo::NewUuid();
        player->mailOutbox.push_back(MailOutboxEntry{key, std::move(mail)});
        // Saved before the post starts, so the entry is already part of the player's data when the
        // answer comes to remove it.
        GameDataManager::SavePlayerData();
        PostOutboxEntry(key, json);
    } else {
        NetworkManager::SendPalyerAddNewMail(json);
    }
    // The new mail is not in the local list yet, so the red point is lit directly and not through
    // CheckIsHasUnReadMail, which would not count it.
    EventCenter::Broadcast<int32_t>(EventCenter::EventType::MailRedPoint, 1);
}

// Unlike the bag-full mail, this one does not enter the outbox, so RepostOutbox will not send it
// again; the caller learns the outcome through answered. Each call makes a new key and therefore
// counts as a separate mail.
void MailManager::AddMaillIByBeginnerGift(std::span<const OnhookGrid> items,
                                          std::function<void(engine::HttpRequest&)> answered) {
    MailInstance mail = ClientMail(items, TextConstant::mail_Gift_title().value_or(""),
                                   TextConstant::mail_Gift_content().value_or(""));
    std::string json = engine::RecordJson::Write(mail);
    Log::Info("gift mail: " + json);
    // A key of its own, so that the server files the mail once however often it arrives.
    NetworkManager::SendPalyerAddNewMail(json, std::move(answered),
                                         {{"Idempotency-Key", engine::SystemInfo::NewUuid()}});
    EventCenter::Broadcast<int32_t>(EventCenter::EventType::MailRedPoint, 1);
}

void MailManager::PostOutboxEntry(const std::string& key, const std::string& json) {
    // The insert doubles as the test: second is false when the key was already there.
    if (!Mail().posting.insert(key).second) return;  // already on its way
    NetworkManager::SendPalyerAddNewMail(
        json,
        [key](engine::HttpRequest& r) {
            // Cleared for a failed answer too; otherwise RepostOutbox would skip this entry from
            // then on.
            Mail().posting.erase(key);
            if (!NetworkManager::AnsweredOk(r)) {
                Log::Warning("mail " + key + " not taken by the server (" + Why(r) +
                             "); it is sent again with the next fetch");
                return;
            }
            PlayerData* player = Player();
            if (!player) return;
            auto& outbox = player->mailOutbox;
            const size_t before = outbox.size();
            // Matched by key and not by position, as other entries may have come or gone while the
            // post was running.
            std::erase_if(outbox, [&](const MailOutboxEntry& e) { return e.key == key; });
            if (outbox.size() != before) GameDataManager::SavePlayerData();
        },
        {{"Idempotency-Key", key}});
}

void MailManager::RepostOutbox() {
    PlayerData* player = Player();
    if (!player) return;
    // Copied first: an answer may change the outbox while the posts go out.
    std::vector<MailOutboxEntry> waiting = player->mailOutbox;
    for (const MailOutboxEntry& entry : waiting)
        if (!Mail().posting.count(entry.key))
            PostOutboxEntry(entry.key, engine::RecordJson::Write(entry.mail));
}

// ---------------------------------------------------------------- claiming

bool MailManager::IsGranted(const std::string& mailId) {
    PlayerData* player = Player();
    if (!player) return false;
    const auto& ids = player->claimedMailIds;
    return std::find(ids.begin(), ids.end(), mailId) != ids.end();
}

// The order of the tests decides which reason the caller gets. Attachments with a count below 1
// are passed over, as in GrantableItems, so for 5 x 2 and 7 x 0 just the first must be known and
// find room.
MailManager::ClaimCheck MailManager::CheckClaim(const MailInstance& mail) {
    PlayerData* player = Player();
    if (!player) return ClaimCheck::NoPlayer;
    if (mail.mailState != EnumValue(MailState::ReadUnGet)) return ClaimCheck::NotClaimable;
    if (!IsServerId(mail.mailId)) return ClaimCheck::NoServerId;
    if (IsGranted(mail.mailId)) return ClaimCheck::AlreadyGranted;
    std::vector<OnhookGrid> items;
    for (const OnhookGrid& item : mail.attachmentItems) {
        if (item.count < 1) continue;
        if (!IsItemOrEquip(item.itemId)) return ClaimCheck::UnknownItem;
        items.push_back(item);
    }
    // A true result is taken to mean that the items fit, despite the method's name.
    if (!player->bag.CheckBagIsFull(items)) return ClaimCheck::BagFull;
    return ClaimCheck::Ok;
}

std::vector<OnhookGrid> MailManager::GrantableItems(const MailInstance& mail) {
    std::vector<OnhookGrid> out;
    for (const OnhookGrid& item : mail.attachmentItems) {
        if (item.count < 1) {
            Log::Warning("mail " + mail.mailId + ": attachment " + std::to_string(item.itemId) + " x " +
                         std::to_string(item.count) + " skipped (a count below 1 gives nothing)");
            continue;
        }
        out.push_back(item);
    }
    return out;
}

// Expects a mail that CheckClaim has just answered Ok for; apart from null it tests nothing again,
// and a second call would hand out the items twice.
void MailManager::GrantMail(const std::shared_ptr<MailInstance>& mail) {
    PlayerData* player = Player();
    if (!player || !mail) return;
    // Copied because removing the mail from the list may release it, while the id is still needed
    // below.
    const std::string id = mail->mailId;
    for (const OnhookGrid& item : GrantableItems(*mail)) player->AddBag(item.itemId, item.count, false, true);
    // Recorded before the save below, so that the items and the id that blocks a second grant are
    // saved together.
    player->claimedMailIds.push_back(id);
    mail->mailState = EnumValue(MailState::ReadGet);
    if (!RemoveLast(id)) std::erase(allMaillInstance, mail);  // a mail of an earlier fetch
    for (const auto& other : allMaillInstance)
        if (other && other->mailId == id) other->mailState = EnumValue(MailState::ReadGet);
    GameDataManager::SavePlayerData();
    ConfirmClaims({id});
}

// Works in strict order: local file, server copy, state 4, state 9. Stopping at either save leaves
// the mail on the server and its id in claimedMailIds, so the next valid list that still holds the
// mail starts the confirmation again.
void MailManager::ConfirmClaims(std::vector<std::string> ids) {
    auto& confirming = Mail().confirming;
    // Ids whose confirmation is still running are dropped, so a fetch in the meantime does not
    // start a second one.
    std::erase_if(ids, [&](const std::string& id) { return confirming.count(id) > 0; });
    if (ids.empty()) return;
    // The items must be in the file before the server may forget the mail.
    if (!GameDataManager::FlushSave()) {
        Log::Warning("claimed mails wait for the save before the server is told: " + ids.front());
        return;
    }
    // Marked after the flush has succeeded; marking earlier would leave the ids blocked when the
    // function returns above.
    for (const std::string& id : ids) confirming.insert(id);
    GameDataManager::SaveGameData_Net([ids](bool bothOk) {
        if (!bothOk) {
            Log::Warning(
                "the server's copy does not hold the claimed items yet; the mails stay on the server "
                "until the next fetch");
            // Unmarked so that the next fetch can try them again.
            for (const std::string& id : ids) Mail().confirming.erase(id);
            return;
        }
        for (const std::string& id : ids) {
            // The deletion is posted from the answer to state 4, which keeps the two in order. The
            // id is unmarked when the second request finishes, whatever its result; a mail that is
            // listed again is then confirmed anew.
            ChangeMaillIState(id, EnumValue(MailState::ReadGet), [id](engine::HttpRequest&) {
                NetworkManager::SendSetMailState(engine::RecordJson::Write(mailStateInfo{id, StateDeleted}),
                                                 [id](engine::HttpRequest&) { Mail().confirming.erase(id); });
            });
        }
    });
}

#pragma once
// The mail box, kept in step with the game server: the whole box is fetched
// (at the start of the city and at each opening of the mail panel), sorted
// newest first and counted for the mail button's red point; every change of a
// mail's state, every deletion and every mail the client sends itself goes to
// the server as a small JSON post. The list lives in the loaded game.
//
//   MailManager::GetAllMaillsByServer();              // the answer replaces the list
//   mail->SetMailState(1);                           // opened: posted
//   MailManager::DeletMaillIByInsId(mail->mailId);   // posted as state 9
//   MailManager::AddMaillIByBagFull(items);          // rewards the bag could not take
//
// Claimed items are granted once per mail id: the id stays in the player's
// claimedMailIds while the server still lists the mail, and the server is told
// to forget the mail (states 4 and 9) only once the local save and the
// server's copy both hold the items. A mail the client sends waits in the
// player's mailOutbox until the server has taken it, under a key that lets the
// server store it once however often it is sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "army/OnhookGrid.h"
#include "data/MailTemplate.h"
#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"
#include "mainscreen/MailInstance.h"

namespace engine {
class HttpRequest;
}

class MailManager {
public:
    MailManager() = delete;
    static inline const std::string mailPath = "mail.json";
    // Posted as a state: the mail was deleted.
    static constexpr int32_t StateDeleted = 9;
    static RecordTable<MailTemplate>& mailTemplates;
    // The body of a state post.
    struct mailStateInfo {
        std::string mailid;
        int32_t state = 0;
        template <class V>
        void Visit(V& v) {
            v.Field("mailid", mailid);
            v.Field("state", state);
        }
    };
    // The mail box as last received, newest first (the loaded game's). A fetch
    // replaces its mails; rows built before keep the mails they were built for.
    static std::vector<std::shared_ptr<MailInstance>>& allMaillInstance;

    // Reads "mail.json" into mailTemplates, the first template of an ID winning.
    static engine::RecordStatus loadGameMailTemplateData();
    static const MailTemplate* GetMailTemplate(int32_t id) { return mailTemplates.Find(id); }

    // ---------------------------------------------------------- the list
    // Sends what waits in the outbox again, then asks for the list (InitAllMaillNew takes the answer).
    static void GetAllMaillsByServer();
    // A finished list request. Without an answer, or with one that is not a mail box,
    // the list stays as it was (logged) and an open mail panel shows it.
    static void InitAllMaillNew(engine::HttpRequest& uwr);
    // The same with the answer's text; false when it is not a mail box.
    static bool InitAllMaillNew(const std::string& answer);
    // Newest first by whole seconds; mails of one second keep their order.
    static void SortNewestFirst(std::vector<std::shared_ptr<MailInstance>>& list);
    // The answer as logged: every mail's code shown as "***".
    static std::string LoggedAnswer(const std::string& answer);
    // Broadcasts MailRedPoint: 1 while a mail is unread (state 0 or 2), else 0.
    static void CheckIsHasUnReadMail();
    static bool HasUnReadMail();
    static const std::vector<std::shared_ptr<MailInstance>>& GetAllMaillsByLocal() {
        return allMaillInstance;
    }
    // The first mail of the list with that id, or none.
    static std::shared_ptr<MailInstance> GetMaillInsById(const std::string& insId);

    // ---------------------------------------------------------- posts
    // Posts {"mailid": id, "state": state} (logged); `answered` hears the finished request.
    static void ChangeMaillIState(const std::string& id, int32_t state,
                                  std::function<void(engine::HttpRequest&)> answered = {});
    // The last mail of that id leaves the list and is posted as state 9; false (nothing posted) when absent.
    static bool DeletMaillIByInsId(const std::string& mailId);
    // Sends the items as a new mail (kept in the outbox until the server takes it) and
    // lights the red point; the mail comes back with a later fetch.
    static void AddMaillIByBagFull(std::span<const OnhookGrid> items);
    // The bag-full mail of those items, in the player's language.
    static MailInstance BagFullMail(std::span<const OnhookGrid> items);
    // Sends the items as a gift mail and lights the red point; `answered` hears the finished post.
    static void AddMaillIByBeginnerGift(std::span<const OnhookGrid> items,
                                        std::function<void(engine::HttpRequest&)> answered = {});
    // Posts every outbox mail not already on its way.
    static void RepostOutbox();

    // ---------------------------------------------------------- claiming
    enum class ClaimCheck { Ok, NotClaimable, NoServerId, AlreadyGranted, UnknownItem, BagFull, NoPlayer };
    // Whether the mail's items may be claimed now: state 3, a server id (not empty
    // or "null") not granted before, every attachment an item or equipment, room in the bag.
    static ClaimCheck CheckClaim(const MailInstance& mail);
    // The attachments a claim hands over: those with a count of 1 or more (the others are logged).
    static std::vector<OnhookGrid> GrantableItems(const MailInstance& mail);
    // Grants a checked mail: every item to the player, its id into claimedMailIds, the save
    // written at once and uploaded; the mail leaves the list at once (and shows claimed
    // wherever else the list holds its id). States 4 and 9 follow through ConfirmClaims.
    static void GrantMail(const std::shared_ptr<MailInstance>& mail);
    // For granted mails the server may still list: the save written, both halves
    // uploaded, and once both answered "ok", states 4 then 9 posted for each id.
    static void ConfirmClaims(std::vector<std::string> ids);
    // Whether the mail's items were granted and the server may still list it.
    static bool IsGranted(const std::string& mailId);
    // Whether an id names a mail the server filed.
    static bool IsServerId(const std::string& mailId) { return !mailId.empty() && mailId != "null"; }

private:
    static MailInstance ClientMail(std::span<const OnhookGrid> items, const std::string& title,
                                   const std::string& content);
    static void PostOutboxEntry(const std::string& key, const std::string& json);
    static void RefreshOpenPanel();
    // Removes the last mail of that id from the list; false when there is none.
    static bool RemoveLast(const std::string& mailId);
};

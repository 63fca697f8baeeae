#pragma once
// The mail box. So far the mail templates of the data files and the mails
// the client sends (the bag-full mail); the mail-list request is a log line
// until the mail box is kept in step with the game server.
#include <cstdint>
#include <span>
#include <string>

#include "army/OnhookGrid.h"
#include "mainscreen/MailInstance.h"

#include "data/MailTemplate.h"
#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class MailManager {
public:
    MailManager() = delete;
    static inline const std::string mailPath = "mail.json";
    static RecordTable<MailTemplate>& mailTemplates;

    // Reads "mail.json" into mailTemplates, the first template of an ID winning.
    static engine::RecordStatus loadGameMailTemplateData();
    static const MailTemplate* GetMailTemplate(int32_t id) { return mailTemplates.Find(id); }
    // Sends items the bag cannot take as a new mail to the game server, and lights the
    // mail button's red point; the mail comes back with the next fetch of the list.
    static void AddMaillIByBagFull(std::span<const OnhookGrid> items);
    // The bag-full mail of those items, in the player's language.
    static MailInstance BagFullMail(std::span<const OnhookGrid> items);
    // Asks the game server for the player's mail list (at the end of the login).
    static void GetAllMaillsByServer();
};

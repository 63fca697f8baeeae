#pragma once
// The mail box. So far the mail templates of the data files, and the
// bag-full mail and the mail-list request as log lines until mail is
// exchanged with the game server.
#include <cstdint>
#include <span>
#include <string>

#include "army/OnhookGrid.h"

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
    // Sends items the bag cannot take as a new mail.
    static void AddMaillIByBagFull(std::span<const OnhookGrid> items);
    // Asks the game server for the player's mail list (at the end of the login).
    static void GetAllMaillsByServer();
};

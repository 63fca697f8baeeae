#include "mainscreen/MailManager.h"

#include "data/GameTables.h"
#include "data/TemplateFileReader.h"
#include "engine/Log.h"

RecordTable<MailTemplate>& MailManager::mailTemplates = GameTables::Current().templates.mailTemplates;

engine::RecordStatus MailManager::loadGameMailTemplateData() {
    return TemplateFileReader::LoadTable(mailPath, "ID", mailTemplates,
                                         [](const MailTemplate& t) { return t.ID; });
}

void MailManager::AddMaillIByBagFull(std::span<const OnhookGrid> items) {
    std::string list;
    for (const OnhookGrid& item : items)
        list += (list.empty() ? "" : ", ") + std::to_string(item.itemId) + " x" + std::to_string(item.count);
    engine::Log::Info("bag-full mail (not sent yet, no mail box): " + list);
}

void MailManager::GetAllMaillsByServer() { engine::Log::Info("mail list: not asked for yet (no mail box)"); }

#include "mainscreen/MailManager.h"

#include "core/EventCenter.h"
#include "core/NetworkManager.h"
#include "data/GameConfig.h"
#include "data/GameTables.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/records/RecordJson.h"

RecordTable<MailTemplate>& MailManager::mailTemplates = GameTables::Current().templates.mailTemplates;

engine::RecordStatus MailManager::loadGameMailTemplateData() {
    return TemplateDataManager::LoadMailTemplates();
}

MailInstance MailManager::BagFullMail(std::span<const OnhookGrid> items) {
    MailInstance mail;
    mail.mailId = "null";
    mail.mailType = EnumValue(GameConfig::MailType::Attachment);
    mail.mailState = EnumValue(GameConfig::MailState::UnReadUnGet);
    mail.mailTime = "0";
    mail.attachmentItems.assign(items.begin(), items.end());
    mail.name = TextConstant::mail_BagFull_name().value_or("");
    mail.sender = TextConstant::mail_BagFull_sender().value_or("");
    mail.title = TextConstant::mail_BagFull_title().value_or("");
    mail.content = TextConstant::mail_BagFull_content().value_or("");
    return mail;
}

void MailManager::AddMaillIByBagFull(std::span<const OnhookGrid> items) {
    std::string json = engine::RecordJson::Write(BagFullMail(items));
    engine::Log::Info("bag-full mail: " + json);
    NetworkManager::SendPalyerAddNewMail(json);
    EventCenter::Broadcast(EventCenter::EventType::MailRedPoint, 1);
}

void MailManager::GetAllMaillsByServer() { engine::Log::Info("mail list: not asked for yet (no mail box)"); }

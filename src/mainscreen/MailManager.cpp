#include "mainscreen/MailManager.h"

#include "data/TemplateFileReader.h"

engine::RecordStatus MailManager::loadGameMailTemplateData() {
    return TemplateFileReader::LoadTable(mailPath, "ID", mailTemplates,
                                         [](const MailTemplate& t) { return t.ID; });
}

#pragma once
// A mail template of "mail.json", keyed by ID. Mails carry their own texts;
// nothing shows a template's.
#include <cstdint>
#include <string>

class MailTemplate {
public:
    int32_t ID = 0;
    std::string mailTitle;
    std::string mailNamed;
    std::string mailText;
    std::string mailInscribe;
    int32_t attachmentType = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("ID", ID);
        v.Field("mailTitle", mailTitle);
        v.Field("mailNamed", mailNamed);
        v.Field("mailText", mailText);
        v.Field("mailInscribe", mailInscribe);
        v.Field("attachmentType", attachmentType);
    }
};

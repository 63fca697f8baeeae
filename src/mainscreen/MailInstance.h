#pragma once
// One mail as the game server keeps it and the client sends it; every member
// is on the wire, in this order. A mail the client makes carries "null" as its
// id and "0" as its time until the server has filed it.
//
//   mail->SetMailState(EnumValue(GameConfig::MailState::Read));   // set and posted
//   int64_t sent = mail->GetMailTime();                            // whole seconds
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "army/OnhookGrid.h"

class MailInstance {
public:
    std::string mailId;
    int32_t mailType = 0;   // GameConfig::MailType
    int32_t mailState = 0;  // GameConfig::MailState
    std::string mailTime;   // milliseconds since 1970 as decimal digits
    std::vector<OnhookGrid> attachmentItems;
    std::optional<std::string> cdKey;
    std::string name;
    std::string sender;
    std::string content;
    std::string title;

    // The sending time in whole seconds (the milliseconds cut off). A time that is
    // not 1 to 19 decimal digits counts as 0.
    int64_t GetMailTime() const;
    // Whether mailTime is 1 to 19 decimal digits.
    bool HasReadableTime() const;
    // Sets the state and posts the change to the game server.
    void SetMailState(int32_t state);

    template <class V>
    void Visit(V& v) {
        v.Field("mailId", mailId);
        v.Field("mailType", mailType);
        v.Field("mailState", mailState);
        v.Field("mailTime", mailTime);
        v.Field("attachmentItems", attachmentItems);
        v.Field("cdKey", cdKey);
        v.Field("name", name);
        v.Field("sender", sender);
        v.Field("content", content);
        v.Field("title", title);
    }
};

// The answer of the mail-list request: {"mailbox": [mail, ...]}; a missing member is an empty box.
class MaillBox {
public:
    std::vector<MailInstance> mailbox;

    template <class V>
    void Visit(V& v) {
        v.Field("mailbox", mailbox);
    }
};

// A mail the client sent that the server has not taken yet, kept in the save under
// the key that lets the server store it once however often it is sent.
class MailOutboxEntry {
public:
    std::string key;
    MailInstance mail;

    template <class V>
    void Visit(V& v) {
        v.Field("key", key);
        v.Field("mail", mail);
    }
};

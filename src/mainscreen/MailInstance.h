#pragma once
// One mail as the game server keeps it and the client sends it; every member
// is on the wire, in this order. A mail the client makes carries "null" as its
// id and "0" as its time until the server has filed it.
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

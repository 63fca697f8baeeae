/*
 * Holds the one table that all listeners of the event bus share, along with its message texts and
 * its error path. The header's AddListener, RemoveListener and Broadcast find their entry through
 * Table() and call Fail with one of these formats when the argument types clash. A mistake
 * therefore reaches the caller as an exception that names the event.
 */
#include "core/EventCenter.h"

#include "core/TextFormat.h"

const char* EventCenter::kAddError =
    "添加监听错误：当前尝试为事件类型{0}添加不同的委托，原本的委托是{1}，现要添加的委托是{2}";
const char* EventCenter::kBroadcastError = "事件广播错误：事件{0}存在不同的委托类型";
const char* EventCenter::kRemoveEmptyError = "移除监听错误：事件{0}不存在委托";
const char* EventCenter::kRemoveTypeError =
    "移除监听错误：尝试为事件{0}移除不同的委托，原先的委托为{1}，现在要移除的委托为{2}";

std::map<EventCenter::EventType, EventCenter::Entry>& EventCenter::Table() {
    // Made on first use and never cleared: it outlives scene changes.
    static std::map<EventType, Entry> table;
    return table;
}

// The event name fills {0}, the registered callback type {1} and the offered one {2}; messages
// that use only {0} leave the last two empty.
void EventCenter::Fail(const char* format, EventType eventType, const std::string& had,
                       const std::string& offered) {
    throw EventCenterException(FormatText(format, EventName(eventType), had, offered));
}

const char* EventCenter::EventName(EventType eventType) {
    switch (eventType) {
        case EventType::OnhookFinish:
            return "OnhookFinish";
        case EventType::GetNewEquip:
            return "GetNewEquip";
        case EventType::ChooseSoldierForGuide:
            return "ChooseSoldierForGuide";
        case EventType::GetNewHero:
            return "GetNewHero";
        case EventType::RewardedAdClosed:
            return "RewardedAdClosed";
        case EventType::RewardAdsLoaded:
            return "RewardAdsLoaded";
        case EventType::MailRedPoint:
            return "MailRedPoint";
        case EventType::MoveMap:
            return "MoveMap";
        case EventType::ChangeStructureState:
            return "ChangeStructureState";
        case EventType::RoadChange:
            return "RoadChange";
    }
    return "Unknown";
}

int EventCenter::ListenerCount(EventType eventType) {
    auto it = Table().find(eventType);
    // The virtual size() counts the list without knowing its argument type.
    return it == Table().end() ? 0 : static_cast<int>(it->second.list->size());
}

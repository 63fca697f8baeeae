#pragma once
// The game's event bus: ten game events, each with one argument of a fixed
// type (a flag, an integer or an array of integers). Parts of the game that
// do not know each other announce and hear them here.
//
//   // void Structure::OnMoveMap(int32_t)
//   EventCenter::AddListener(EventCenter::EventType::MoveMap, this, &Structure::OnMoveMap);
//   EventCenter::Broadcast(EventCenter::EventType::MoveMap, 1);
//   EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState, {4, 1});
//   EventCenter::RemoveListener(EventCenter::EventType::MoveMap, this, &Structure::OnMoveMap);
//
// A listener is its object and the member function it calls. Every listener
// of one event takes the same argument type; adding, removing or
// broadcasting with another type throws EventCenterException with the text
// of the mistake, and changes nothing. An event's entry goes when its last
// listener does, so it may then take listeners of another type.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Delegate.h"

// A programming mistake found by the event bus; what() is its message.
class EventCenterException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventCenter {
public:
    EventCenter() = delete;

    enum class EventType : int32_t {
        OnhookFinish = 1,           // int: a stage id, or 0
        GetNewEquip = 2,            // bool
        ChooseSoldierForGuide = 3,  // int array: a tutorial wait code and a value
        GetNewHero = 4,             // int: hero instance id
        RewardedAdClosed = 5,       // int: advert type
        RewardAdsLoaded = 6,        // int
        MailRedPoint = 7,           // int: 1 when a mail is unread or unclaimed
        MoveMap = 8,                // int: 1
        ChangeStructureState = 9,   // int array: building small type, flag
        RoadChange = 10,            // bool
    };
    using IntArray = std::vector<int32_t>;
    template <class T>
    using CallBack = Delegate<T>;

    template <class T>
    static void AddListener(EventType eventType, const CallBack<T>& callBack);
    template <class T>
    static void RemoveListener(EventType eventType, const CallBack<T>& callBack);
    // Calls every listener of the event as the list stood when the broadcast
    // began, in the order they were added.
    template <class T>
    static void Broadcast(EventType eventType, const T& arg);
    static void Broadcast(EventType eventType, const IntArray& arg) { Broadcast<IntArray>(eventType, arg); }

    // The same for an object and its member function taking the argument (by value or const reference).
    template <class Owner, class P>
    static void AddListener(EventType eventType, Owner* owner, void (Owner::*method)(P)) {
        AddListener<std::decay_t<P>>(eventType, CallBack<std::decay_t<P>>::Member(owner, method));
    }
    template <class Owner, class P>
    static void RemoveListener(EventType eventType, Owner* owner, void (Owner::*method)(P)) {
        RemoveListener<std::decay_t<P>>(eventType, CallBack<std::decay_t<P>>::Member(owner, method));
    }

    // "MoveMap", "RoadChange"...
    static const char* EventName(EventType eventType);
    // Listeners registered for the event (0 without an entry).
    static int ListenerCount(EventType eventType);

private:
    struct ListenerList {
        virtual ~ListenerList() = default;
        virtual size_t size() const = 0;
    };
    template <class T>
    struct TypedList : ListenerList {
        std::vector<CallBack<T>> items;
        size_t size() const override { return items.size(); }
    };
    struct Entry {
        std::type_index type = typeid(void);
        std::string typeName;
        std::unique_ptr<ListenerList> list;
    };
    template <class T>
    static constexpr bool IsArgument =
        std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, IntArray>;
    template <class T>
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, bool>) return "CallBack<bool>";
        if constexpr (std::is_same_v<T, int32_t>) return "CallBack<int>";
        if constexpr (std::is_same_v<T, IntArray>) return "CallBack<int[]>";
    }
    static std::map<EventType, Entry>& Table();
    [[noreturn]] static void Fail(const char* format, EventType eventType, const std::string& had = {},
                                  const std::string& offered = {});
    static const char* kAddError;
    static const char* kBroadcastError;
    static const char* kRemoveEmptyError;
    static const char* kRemoveTypeError;
};

template <class T>
void EventCenter::AddListener(EventType eventType, const CallBack<T>& callBack) {
    static_assert(IsArgument<T>, "event arguments are bool, int32_t or EventCenter::IntArray");
    auto& table = Table();
    auto it = table.find(eventType);
    if (it != table.end() && it->second.list->size() > 0 && it->second.type != typeid(T))
        Fail(kAddError, eventType, it->second.typeName, TypeName<T>());
    if (it == table.end() || it->second.type != typeid(T)) {
        Entry entry;
        entry.type = typeid(T);
        entry.typeName = TypeName<T>();
        entry.list = std::make_unique<TypedList<T>>();
        it = table.insert_or_assign(eventType, std::move(entry)).first;
    }
    static_cast<TypedList<T>&>(*it->second.list).items.push_back(callBack);
}

template <class T>
void EventCenter::RemoveListener(EventType eventType, const CallBack<T>& callBack) {
    static_assert(IsArgument<T>, "event arguments are bool, int32_t or EventCenter::IntArray");
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) return;
    if (it->second.list->size() == 0) Fail(kRemoveEmptyError, eventType);
    if (it->second.type != typeid(T)) Fail(kRemoveTypeError, eventType, it->second.typeName, TypeName<T>());
    auto& items = static_cast<TypedList<T>&>(*it->second.list).items;
    for (auto k = items.size(); k-- > 0;) {
        if (items[k] == callBack) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }
    if (items.empty()) table.erase(it);
}

template <class T>
void EventCenter::Broadcast(EventType eventType, const T& arg) {
    static_assert(IsArgument<T>, "event arguments are bool, int32_t or EventCenter::IntArray");
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) return;
    if (it->second.type != typeid(T) || it->second.list->size() == 0) Fail(kBroadcastError, eventType);
    // A listener may add or remove listeners; this broadcast still calls the list as it began.
    std::vector<CallBack<T>> snapshot = static_cast<TypedList<T>&>(*it->second.list).items;
    for (const auto& listener : snapshot) listener(arg);
}

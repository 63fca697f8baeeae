// The event bus: typed entries, the four mistakes, and broadcasting over a snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventCenter.h"

namespace {

using ET = EventCenter::EventType;

// A listener object that records what it heard; it leaves the bus when it goes.
struct Ear {
    // Entries read "name:value", so a test can tell both which ear was called and with what.
    std::vector<std::string> heard;
    // One record per registration made through ListenInt or ListenFlag, with the kind that picks
    // the member function to remove: 0 for OnInt, 1 for OnFlag, 2 for OnPair. A registration made
    // by calling AddListener directly is not in here, so the test has to undo it.
    std::vector<std::pair<ET, int>> registered;
    std::string name;
    explicit Ear(std::string n = "ear") : name(std::move(n)) {}
    ~Ear() {
        // The bus outlives each test, so a registration left behind would point at a destroyed
        // ear. A removal can throw when the event holds another type by now, and an exception
        // leaving a destructor would end the program, hence the catch inside the loop: the
        // remaining entries are still removed.
        for (auto [e, kind] : registered) {
            try {
                if (kind == 0) EventCenter::RemoveListener(e, this, &Ear::OnInt);
                if (kind == 1) EventCenter::RemoveListener(e, this, &Ear::OnFlag);
                if (kind == 2) EventCenter::RemoveListener(e, this, &Ear::OnPair);
            } catch (const EventCenterException&) {
            }
        }
    }
    void ListenInt(ET e) {
        // Recorded only after the bus has accepted it: if AddListener throws, the destructor has
        // nothing extra to undo.
        EventCenter::AddListener(e, this, &Ear::OnInt);
        registered.push_back({e, 0});
    }
    void ListenFlag(ET e) {
        EventCenter::AddListener(e, this, &Ear::OnFlag);
        registered.push_back({e, 1});
    }
    void OnInt(int32_t v) { heard.push_back(name + ":" + std::to_string(v)); }
    void OnFlag(bool v) { heard.push_back(name + (v ? ":true" : ":false")); }
    void OnPair(const EventCenter::IntArray& v) {
        heard.push_back(name + ":[" + std::to_string(v.at(0)) + "," + std::to_string(v.at(1)) + "]");
    }
};

// Turns a refusal into its text, so one comparison checks both that it was refused and why. An
// empty string stands for no exception; exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EventCenterException& e) {
        return e.what();
    }
    return "";
}

TEST(EventCenterTest, NobodyListeningIsNoErrorAndABroadcastReachesEachListenerInOrder) {
    EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(ET::MailRedPoint, 1); }), "");
    Ear stray;
    EXPECT_EQ(ErrorOf([&] { EventCenter::RemoveListener(ET::MailRedPoint, &stray, &Ear::OnInt); }), "");

    Ear a("a"), b("b");
    a.ListenInt(ET::MoveMap);
    b.ListenInt(ET::MoveMap);
    // Registered past the helpers, so the ear's destructor does not know of it and the removal
    // below must be explicit.
    EventCenter::AddListener(ET::ChangeStructureState, &a, &Ear::OnPair);
    EventCenter::Broadcast(ET::MoveMap, 1);
    EventCenter::Broadcast(ET::ChangeStructureState, {4, 1});
    EXPECT_EQ(a.heard, (std::vector<std::string>{"a:1", "a:[4,1]"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"b:1"}));
    EventCenter::RemoveListener(ET::ChangeStructureState, &a, &Ear::OnPair);
    EXPECT_EQ(EventCenter::ListenerCount(ET::ChangeStructureState), 0);
}

TEST(EventCenterTest, AWrongTypeIsRefusedUntilTheLastListenerLeaves) {
    // Held by pointer so that the reset further down can run the destructor, and with it the
    // removal, in the middle of the test.
    auto flagEar = std::make_unique<Ear>("flag");
    Ear intEar("int");
    flagEar->ListenFlag(ET::RoadChange);

    // The first listener fixed the entry's type as bool. The message names that type first and the
    // refused one second.
    EXPECT_EQ(ErrorOf([&] { EventCenter::AddListener(ET::RoadChange, &intEar, &Ear::OnInt); }),
              "添加监听错误：当前尝试为事件类型RoadChange添加不同的委托，原本的委托是CallBack<bool>，"
              "现要添加的委托是CallBack<int>");
    EXPECT_EQ(ErrorOf([&] { EventCenter::RemoveListener(ET::RoadChange, &intEar, &Ear::OnInt); }),
              "移除监听错误：尝试为事件RoadChange移除不同的委托，原先的委托为CallBack<bool>，"
              "现在要移除的委托为CallBack<int>");
    EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(ET::RoadChange, 7); }),
              "事件广播错误：事件RoadChange存在不同的委托类型");
    // None of the refusals changed the entry.
    EXPECT_EQ(EventCenter::ListenerCount(ET::RoadChange), 1);
    EventCenter::Broadcast(ET::RoadChange, false);
    EXPECT_EQ(flagEar->heard, (std::vector<std::string>{"flag:false"}));
    EXPECT_TRUE(intEar.heard.empty());

    flagEar.reset();  // the last flag listener leaves: the entry goes
    EXPECT_EQ(EventCenter::ListenerCount(ET::RoadChange), 0);
    // With the entry gone its bool type is forgotten too, so the int listener refused above is now
    // accepted.
    EXPECT_EQ(ErrorOf([&] { intEar.ListenInt(ET::RoadChange); }), "");
    EventCenter::Broadcast(ET::RoadChange, 3);
    EXPECT_EQ(intEar.heard, (std::vector<std::string>{"int:3"}));
}

TEST(EventCenterTest, AWrongBroadcastCallsNobody) {
    Ear a("a");
    a.ListenInt(ET::MoveMap);
    EXPECT_THROW(EventCenter::Broadcast(ET::MoveMap, true), EventCenterException);
    // The event holds an int entry, so a flag and a pair of numbers are both mismatches. The type
    // is checked before the first call, which is why the ear hears nothing.
    EXPECT_THROW(EventCenter::Broadcast(ET::MoveMap, {1, 2}), EventCenterException);
    EXPECT_TRUE(a.heard.empty());
}

TEST(EventCenterTest, TheSameListenerTwiceIsCalledTwiceAndOneRemovalLeavesOne) {
    Ear a("a");
    a.ListenInt(ET::GetNewHero);
    a.ListenInt(ET::GetNewHero);
    EventCenter::Broadcast(ET::GetNewHero, 5);
    EXPECT_EQ(a.heard, (std::vector<std::string>{"a:5", "a:5"}));
    EventCenter::RemoveListener(ET::GetNewHero, &a, &Ear::OnInt);
    // Keeps the ear's own list in step with the bus: one registration is left, so the destructor
    // removes one.
    a.registered.pop_back();
    a.heard.clear();
    EventCenter::Broadcast(ET::GetNewHero, 6);
    EXPECT_EQ(a.heard, (std::vector<std::string>{"a:6"}));
    // Another object's identical member function is another listener.
    Ear b("b");
    // A listener is matched by its object together with its function. This ear never registered,
    // so the call removes nothing, throws nothing and the count stays 1.
    EventCenter::RemoveListener(ET::GetNewHero, &b, &Ear::OnInt);
    EXPECT_EQ(EventCenter::ListenerCount(ET::GetNewHero), 1);
}

// Removes itself (and the listener after it) while a broadcast is on its way.
struct Leaver {
    // Not owned, and may be null, in which case only the leaver itself is removed.
    Ear* next = nullptr;
    int calls = 0;
    void OnAd(int32_t) {
        ++calls;
        EventCenter::RemoveListener(ET::RewardedAdClosed, this, &Leaver::OnAd);
        if (next) EventCenter::RemoveListener(ET::RewardedAdClosed, next, &Ear::OnInt);
    }
};

TEST(EventCenterTest, ABroadcastCallsTheListAsItStoodWhenItBegan) {
    Ear first("first"), last("last"), late("late");
    Leaver leaver;
    leaver.next = &last;
    first.ListenInt(ET::RewardedAdClosed);
    EventCenter::AddListener(ET::RewardedAdClosed, &leaver, &Leaver::OnAd);
    // Added directly rather than through ListenInt, because the leaver takes it off the bus and
    // the ear's own list would then be out of date.
    EventCenter::AddListener(ET::RewardedAdClosed, &last, &Ear::OnInt);

    EventCenter::Broadcast(ET::RewardedAdClosed, 777);
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(first.heard, (std::vector<std::string>{"first:777"}));
    EXPECT_EQ(last.heard,
              (std::vector<std::string>{"last:777"}));  // removed during the broadcast, still called

    // The removals made during the first broadcast count from here on: of the three listeners only
    // the first is left, so 3 reaches it alone.
    EventCenter::Broadcast(ET::RewardedAdClosed, 3);
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(last.heard.size(), 1u);
    EXPECT_EQ(first.heard.back(), "first:3");
    EXPECT_EQ(EventCenter::ListenerCount(ET::RewardedAdClosed), 1);
}

// A listener's error ends the broadcast and reaches the broadcaster.
struct Thrower {
    void OnMail(int32_t) { throw std::runtime_error("listener failed"); }
};

TEST(EventCenterTest, AListenersErrorStopsTheBroadcast) {
    Thrower thrower;
    Ear after("after");
    EventCenter::AddListener(ET::MailRedPoint, &thrower, &Thrower::OnMail);
    // Must be registered after the thrower: its silence shows that the listeners behind a failing
    // one are skipped.
    after.ListenInt(ET::MailRedPoint);
    EXPECT_THROW(EventCenter::Broadcast(ET::MailRedPoint, 1), std::runtime_error);
    EXPECT_TRUE(after.heard.empty());
    // The thrower has no destructor that leaves the bus, so without this line later broadcasts of
    // the event would call a destroyed object.
    EventCenter::RemoveListener(ET::MailRedPoint, &thrower, &Thrower::OnMail);
}

}  // namespace

#pragma once
// The rewarded-advert service. On the desktop a stand-in shows a short
// full-screen advert card instead of a video: a countdown, then the reward,
// then a close mark to tap. Every callback comes on a later frame on the main
// thread, never inside the call that caused it; a failure is reported once
// and never retried here (retrying is the caller's business).
//
//   RewardedAds::Initialize(appId);
//   auto ad = RewardedAd::Create(unitId);
//   ad->onLoaded = [] { Log::Info("advert ready"); };
//   ad->onEarnedReward = [](const AdReward& r) { Pay(r.amount); };
//   ad->onClosed = [] { LoadTheNextOne(); };
//   ad->Load();
//   ...
//   if (ad->IsLoaded()) ad->Show();
//
// Settings: "adsMode" = "ready" (default), "fail-load", "fail-show" or
// "close-early" (the viewer leaves before the reward: closed, no reward);
// "adsSeconds" (3) the countdown; "adsLoadSeconds" (0.2) how long a load
// takes; "adsRewardType" ("coins") and "adsRewardAmount" (10) the reward;
// "adsAutoCloseSeconds" (-1: never) closes the card that long after the reward
// when nobody taps.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

struct AdReward {
    std::string type;
    double amount = 0;
};

class AdvertCard;

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    // Starts loading; onLoaded or onFailedToLoad follows. Ignored while the advert shows.
    void Load();
    bool IsLoaded() const { return state_ == State::Loaded; }
    bool isShowing() const { return state_ == State::Showing; }
    // Shows the loaded advert; onOpening follows, or onFailedToShow when it cannot show.
    // An advert shows once; load a new one afterwards.
    void Show();
    // No callback of this advert comes any more.
    void Destroy();

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void(const AdReward& reward)> onEarnedReward;
    std::function<void()> onClosed;

private:
    enum class State { Idle, Loading, Loaded, Showing, Shown };
    explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
    // Delivers one callback on a later frame, unless the advert is gone or destroyed by then.
    void Deliver(std::function<void(RewardedAd&)> call, double delaySeconds = 0);
    void CardRewarded();
    void CardClosed();
    friend class AdvertCard;

    std::string unitId_;
    State state_ = State::Idle;
    bool destroyed_ = false;
    int loadToken_ = 0;
};

class RewardedAds {
public:
    static void Initialize(const std::string& appId);
    static bool initialized();
    static const std::string& appId();
    // True while an advert card is on screen.
    static bool isShowing();
    // The card on screen: the close mark's screen rectangle (pixels, y up), for taps and tests.
    static bool CloseMarkRect(Rect& out);
    // Forgets the service's state (engine shut-down, tests).
    static void Reset();
};

}  // namespace engine

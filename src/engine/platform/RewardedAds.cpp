/*
 * Takes a simulated advert through load, show, reward and close, with the outcome picked by
 * settings. Show puts an AdvertCard on the overlays, and CardRewarded and CardClosed turn the
 * card's progress into callbacks. Callbacks go out through Deliver, which posts them for a later
 * frame. One service-wide reference to the current card keeps a second advert from showing at the
 * same time. Initialize has to come before Load, or the load fails.
 */
#include "engine/platform/RewardedAds.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/platform/AdvertCard.h"
#include "engine/platform/PlatformCallbacks.h"

namespace engine {
namespace {

enum class AdsMode { Ready, FailLoad, FailShow, CloseEarly };

// Read afresh for each load and show, so a changed setting applies from the next call.
AdsMode CurrentMode() {
    std::string mode = Settings::GetString("adsMode", "ready");
    if (mode == "ready" || mode.empty()) return AdsMode::Ready;
    if (mode == "fail-load") return AdsMode::FailLoad;
    if (mode == "fail-show") return AdsMode::FailShow;
    if (mode == "close-early") return AdsMode::CloseEarly;
    Log::Warning("ads: unknown adsMode '" + mode + "'; using ready");
    return AdsMode::Ready;
}

struct ServiceState {
    bool initialized = false;
    std::string appId;
    // Weak, so the service does not keep a card alive; an expired or finished card counts as none
    // showing.
    std::weak_ptr<AdvertCard> card;
};
ServiceState& Service() {
    static ServiceState s;
    return s;
}

std::shared_ptr<AdvertCard> ShowingCard() {
    auto card = Service().card.lock();
    return card && !card->finished() ? card : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ service

void RewardedAds::Initialize(const std::string& appId) {
    ServiceState& s = Service();
    s.initialized = true;
    s.appId = appId;
    Log::Info("ads: advert service ready (desktop stand-in)");
}

bool RewardedAds::initialized() { return Service().initialized; }
const std::string& RewardedAds::appId() { return Service().appId; }
bool RewardedAds::isShowing() { return ShowingCard() != nullptr; }

bool RewardedAds::CloseMarkRect(Rect& out) {
    auto card = ShowingCard();
    if (!card) return false;
    out = card->CloseMarkRect();
    return true;
}

// Only the state is forgotten: a card still on screen is not dismissed here.
void RewardedAds::Reset() { Service() = ServiceState{}; }

// ------------------------------------------------------------------ one advert

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    // The constructor is private, out of reach of make_shared. Shared ownership is required,
    // because Deliver and Show take weak and shared references from the object itself.
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

RewardedAd::~RewardedAd() = default;

void RewardedAd::Deliver(std::function<void(RewardedAd&)> call, double delaySeconds) {
    // A waiting callback does not keep the advert alive. destroyed_ is tested on delivery, so
    // Destroy also silences callbacks already posted.
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    PlatformCallbacks::Post(
        [weak, call = std::move(call)] {
            auto ad = weak.lock();
            if (ad && !ad->destroyed_) call(*ad);
        },
        delaySeconds);
}

void RewardedAd::Load() {
    if (destroyed_) return;
    if (state_ == State::Showing) {
        Log::Warning("ads: cannot load an advert while it shows");
        return;
    }
    // Each accepted load gets a new number, which outdates the ones before. After two quick loads
    // numbered 1 and 2, the delivery for 1 finds loadToken_ at 2 and does nothing, so only the
    // second reports.
    int token = ++loadToken_;
    if (!RewardedAds::initialized()) {
        state_ = State::Idle;
        Deliver([](RewardedAd& ad) {
            // Calling a copy lets the handler replace or clear onFailedToLoad while it runs; the
            // other callbacks do the same.
            if (auto cb = ad.onFailedToLoad) cb("the advert service is not initialised");
        });
        return;
    }
    state_ = State::Loading;
    // The outcome is settled here; changing adsMode during the wait does not affect this load.
    bool fails = CurrentMode() == AdsMode::FailLoad;
    double delay = std::max(0.0, Settings::GetDouble("adsLoadSeconds", 0.2));
    Deliver(
        [token, fails](RewardedAd& ad) {
            if (ad.loadToken_ != token || ad.state_ != State::Loading) return;  // a newer load took over
            if (fails) {
                ad.state_ = State::Idle;
                if (auto cb = ad.onFailedToLoad) cb("no advert to show (adsMode fail-load)");
            } else {
                // Set before the callback, so onLoaded may call Show straight away.
                ad.state_ = State::Loaded;
                if (auto cb = ad.onLoaded) cb();
            }
        },
        delay);
}

void RewardedAd::Show() {
    if (destroyed_) return;
    // A refusal leaves state_ alone: a loaded advert turned away because another one is showing
    // can be tried again later.
    auto fail = [this](std::string message) {
        Deliver([message = std::move(message)](RewardedAd& ad) {
            if (auto cb = ad.onFailedToShow) cb(message);
        });
    };
    if (state_ == State::Showing) return fail("the advert is already showing");
    if (state_ != State::Loaded) return fail("the advert is not loaded");
    if (RewardedAds::isShowing()) return fail("another advert is showing");
    AdsMode mode = CurrentMode();
    if (mode == AdsMode::FailShow) return fail("the advert could not be shown (adsMode fail-show)");

    state_ = State::Showing;
    AdvertCard::Timing timing;
    timing.countdown = Settings::GetDouble("adsSeconds", 3.0);
    timing.leavesEarly = mode == AdsMode::CloseEarly;
    timing.autoClose = Settings::GetDouble("adsAutoCloseSeconds", -1.0);
    auto card = std::make_shared<AdvertCard>(shared_from_this(), timing);
    Service().card = card;
    Overlays::Show(card);
    Deliver([](RewardedAd& ad) {
        if (auto cb = ad.onOpening) cb();
    });
}

void RewardedAd::Destroy() {
    // Set before Dismiss, so a callback the card causes on its way out is dropped by Deliver.
    destroyed_ = true;
    if (state_ == State::Showing)
        if (auto card = ShowingCard()) card->Dismiss();
    state_ = State::Shown;
}

// The reward is read from the settings at this moment and copied into the callback. The state
// stays Showing until CardClosed.
void RewardedAd::CardRewarded() {
    AdReward reward;
    reward.type = Settings::GetString("adsRewardType", "coins");
    reward.amount = Settings::GetDouble("adsRewardAmount", 10);
    Deliver([reward](RewardedAd& ad) {
        if (auto cb = ad.onEarnedReward) cb(reward);
    });
}

void RewardedAd::CardClosed() {
    state_ = State::Shown;
    Deliver([](RewardedAd& ad) {
        if (auto cb = ad.onClosed) cb();
    });
}

}  // namespace engine

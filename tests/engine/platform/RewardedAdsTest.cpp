#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/Time.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/RewardedAds.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using platformtest::QueueTap;

namespace {

// Everything an advert reports, with the frame it arrived on.
struct AdLog {
    // The two lists grow together: frames[i] is the frame on which events[i] arrived.
    std::vector<std::string> events;
    std::vector<int64_t> frames;
    void Add(std::string e) {
        events.push_back(std::move(e));
        frames.push_back(Time::frameCount());
    }
    // The callbacks hold this log's address, so the log must not be moved while an advert can
    // still report to it.
    void Attach(RewardedAd& ad) {
        ad.onLoaded = [this] { Add("loaded"); };
        ad.onFailedToLoad = [this](const std::string& m) {
            // An empty message gets its own text, so a plain "failed-load" in an expected list
            // also proves that a message came with it.
            Add(m.empty() ? "failed-load(no message)" : "failed-load");
        };
        ad.onOpening = [this] { Add("opened"); };
        ad.onFailedToShow = [this](const std::string& m) {
            Add(m.empty() ? "failed-show(no message)" : "failed-show");
        };
        ad.onEarnedReward = [this](const AdReward& r) {
            Add("reward " + r.type + " " + std::to_string(int(r.amount)));
        };
        ad.onClosed = [this] { Add("closed"); };
    }
};

class RewardedAdsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RewardedAds::Initialize("test-app");
        ad = RewardedAd::Create("test-unit");
        log.Attach(*ad);
    }
    // Runs frames until the log holds `n` events (at most `limit` frames).
    void FramesUntil(size_t n, int limit = 600) {
        // Running into the limit is not a failure here; the caller has to check the log
        // afterwards.
        for (int i = 0; i < limit && log.events.size() < n; ++i) Frames(1);
    }
    void TapCloseMark() {
        Rect r;
        // The mark already has a rectangle during the countdown, which lets a test tap it too
        // early on purpose.
        ASSERT_TRUE(RewardedAds::CloseMarkRect(r));
        QueueTap(r.center());
        Frames(1);
    }
    platformtest::ScopedSettings settings;
    std::shared_ptr<RewardedAd> ad;
    AdLog log;
};

TEST_F(RewardedAdsTest, ReadyAdvertLoadsThenOpensPaysAndClosesInOrderOnLaterFrames) {
    int64_t loadFrame = Time::frameCount();
    ad->Load();
    EXPECT_TRUE(log.events.empty());  // never inside the call
    FramesUntil(1);
    ASSERT_EQ(log.events, (std::vector<std::string>{"loaded"}));
    EXPECT_GT(log.frames[0], loadFrame);
    EXPECT_TRUE(ad->IsLoaded());

    int64_t showFrame = Time::frameCount();
    ad->Show();
    // The card counts as showing at once, while "opened" waits for the next frame.
    EXPECT_TRUE(RewardedAds::isShowing());
    EXPECT_EQ(log.events.size(), 1u);
    Frames(1);
    ASSERT_EQ(log.events.back(), "opened");
    EXPECT_GT(log.frames.back(), showFrame);

    // The close mark does nothing before the countdown has ended.
    Frames(60);
    // Only about 1 s of the 3 s countdown has passed.
    TapCloseMark();
    EXPECT_TRUE(RewardedAds::isShowing());
    EXPECT_EQ(log.events.size(), 2u);

    // About 118 countdown frames are left, so the limit of 200 leaves room without hiding a reward
    // that never comes.
    FramesUntil(3, 200);  // the rest of the 3 s countdown
    ASSERT_EQ(log.events.back(), "reward coins 10");
    EXPECT_TRUE(RewardedAds::isShowing());  // the reward comes while the card is still up
    Frames(30);
    EXPECT_EQ(log.events.size(), 3u);  // and it waits for the tap

    TapCloseMark();
    EXPECT_FALSE(RewardedAds::isShowing());
    FramesUntil(4, 2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened", "reward coins 10", "closed"}));
    EXPECT_FALSE(ad->IsLoaded());  // an advert shows once

    Frames(300);
    EXPECT_EQ(log.events.size(), 4u);
}

TEST_F(RewardedAdsTest, TheCardTakesEveryTapWhileItShows) {
    auto* probe = platformtest::InputProbe::Install();
    QueueTap({100, 100});
    Frames(1);
    // A first tap without an advert shows that the probe does count: press and release make 2.
    EXPECT_EQ(probe->pointerEvents, 2);

    ad->Load();
    FramesUntil(1);
    ad->Show();
    QueueTap({100, 100});
    QueueTap({320, 180});
    Frames(1);
    // The two taps would have added four events; the count stays at 2 because the card takes them.
    EXPECT_EQ(probe->pointerEvents, 2);
    EXPECT_EQ(Overlays::Showing(), (std::vector<std::string>{"advert"}));
}

TEST_F(RewardedAdsTest, EachModeReportsExactlyWhatItShould) {
    struct Case {
        const char* mode;
        const char* autoClose;
        bool show;
        std::vector<std::string> expected;
    };
    // The ready row sets an auto-close time because nobody taps the close mark in this loop.
    const Case cases[] = {
        {"ready", "0.5", true, {"loaded", "opened", "reward coins 10", "closed"}},
        {"fail-load", "-1", false, {"failed-load"}},
        {"fail-load", "-1", true, {"failed-load", "failed-show"}},  // nothing loaded: the show fails too
        {"fail-show", "-1", true, {"loaded", "failed-show"}},
        {"close-early", "-1", true, {"loaded", "opened", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.show ? " + show" : ""));
        // Being local to the loop body, this puts both settings back before the next case starts.
        platformtest::ScopedSettings s;
        s.Set("adsMode", c.mode, "ready");
        s.Set("adsAutoCloseSeconds", c.autoClose, "-1");
        AdLog caseLog;
        auto one = RewardedAd::Create("test-unit");
        caseLog.Attach(*one);
        one->Load();
        // Waits for the load to report either way, so Show runs after a failed load as well as
        // after a good one.
        for (int i = 0; i < 60 && caseLog.events.empty(); ++i) Frames(1);
        if (c.show) one->Show();
        Frames(600);  // 10 s: long enough for any retry that should not happen
        EXPECT_EQ(caseLog.events, c.expected);
        EXPECT_FALSE(RewardedAds::isShowing());
    }
}

TEST_F(RewardedAdsTest, ShowingWhatIsNotLoadedFailsOnceAndADestroyedAdvertFallsSilent) {
    ad->Show();
    EXPECT_TRUE(log.events.empty());
    // Two seconds of frames would reveal a repeated failure.
    Frames(120);
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed-show"}));
    EXPECT_FALSE(RewardedAds::isShowing());

    ad->Load();
    // Destroyed before the load could report, so neither "loaded" nor a failure may follow; the
    // one event is still the earlier failed show.
    ad->Destroy();
    Frames(120);
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(RewardedAdsTest, DestroyingTheAdvertOnScreenTakesTheCardAwayWithoutCallbacks) {
    ad->Load();
    FramesUntil(1);
    ad->Show();
    Frames(1);
    ad->Destroy();
    Frames(1);
    EXPECT_FALSE(RewardedAds::isShowing());
    EXPECT_TRUE(Overlays::Showing().empty());
    Frames(300);
    // "opened" came before the advert was destroyed; after that neither "reward" nor "closed" is
    // sent.
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened"}));
}

TEST_F(RewardedAdsTest, LoadingBeforeTheServiceStartsFailsWithAMessage) {
    // Undoes the Initialize call made in SetUp.
    RewardedAds::Reset();
    ad->Load();
    Frames(60);
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed-load"}));
}

}  // namespace

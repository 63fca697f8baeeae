/*
 * Follows a movie from Play to its finish callback through each way it can end here: its time runs
 * out, a tap skips it, code skips it, or another movie replaces it. The callback comes on a later
 * frame than the end itself, so frames are run before the counters are read.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/platform/MoviePlayer.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class MoviePlayerTest : public testsupport::EngineTest {
protected:
    platformtest::ScopedSettings settings;
    int finished = 0;
};

TEST_F(MoviePlayerTest, TheCardEndsAfterItsLength) {
    // At 0.5 s the card lasts 30 frames. The last argument is the value to put back if the setting
    // had none.
    settings.Set("movieSeconds", "0.5", "3");
    MoviePlayer::Play("guide_intro.mp4", [this] { ++finished; });
    EXPECT_TRUE(MoviePlayer::isPlaying());
    EXPECT_EQ(MoviePlayer::current(), "guide_intro.mp4");
    Frames(29);
    EXPECT_TRUE(MoviePlayer::isPlaying());
    Frames(1);
    EXPECT_FALSE(MoviePlayer::isPlaying());
    EXPECT_EQ(finished, 0);  // the callback comes on the frame after
    Frames(1);
    EXPECT_EQ(finished, 1);
    Frames(60);
    EXPECT_EQ(finished, 1);
}

TEST_F(MoviePlayerTest, ATapSkipsItAndNeverReachesTheGame) {
    auto* probe = platformtest::InputProbe::Install();
    MoviePlayer::Play("guide_intro.mp4", [this] { ++finished; });  // the default 3 s
    Frames(10);
    platformtest::QueueTap({320, 180});
    Frames(2);
    EXPECT_FALSE(MoviePlayer::isPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(probe->pointerEvents, 0);
    platformtest::QueueTap({320, 180});
    Frames(1);
    // One tap is two events, press and release.
    EXPECT_EQ(probe->pointerEvents, 2);
}

TEST_F(MoviePlayerTest, ASecondMovieEndsTheFirst) {
    int second = 0;
    MoviePlayer::Play("a.mp4", [this] { ++finished; });
    MoviePlayer::Play("b.mp4", [&second] { ++second; });
    // The first movie's callback still arrives, though the second is already playing.
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(MoviePlayer::current(), "b.mp4");
    MoviePlayer::Skip();
    Frames(1);
    EXPECT_EQ(second, 1);
}

}  // namespace

#pragma once
// Full-screen movie playback. The desktop has no video decoding: a black card
// with the movie's name stands in for "movieSeconds" (default 3) of real time
// and a tap (or Escape) skips it. `onFinished` comes on a later frame.
//
//   MoviePlayer::Play("guide_intro.mp4", [this] { NextStep(); });
#include <functional>
#include <string>

namespace engine {

class MoviePlayer {
public:
    // A second Play while one plays ends the first (its callback still comes).
    static void Play(const std::string& name, std::function<void()> onFinished);
    static bool isPlaying();
    // The name of the movie playing ("" when none).
    static std::string current();
    // Ends the movie now, as a tap does.
    static void Skip();
};

}  // namespace engine

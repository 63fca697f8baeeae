#pragma once
// Answers the tutorial as a player would, by the real input path: each wait
// the tutorial's dump reports (the lit control, the board, the marked cells,
// the focused building, a choice, a timed wait) gets the tap, drag, typing or
// frames it asks for.
//
//   testsupport::GuideWalker walker(game);          // a started CityGame
//   while (walker.Place().first == 10) ASSERT_TRUE(walker.Answer()) << walker.Wait();
//   walker.AnswerWhile([&] { return walker.Place().first < 15; }, 200);
#include <functional>
#include <string>
#include <utility>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace testsupport {

class CityGame;

class GuideWalker {
public:
    explicit GuideWalker(CityGame& game) : game_(game) {}

    // What a player types into a lit text field (ended by Return).
    std::string typed = "Brassford";

    // A press and release at a screen point, then frames past the double-tap wait.
    void Tap(engine::Vector2 at);
    // A press, twelve moves from `from` to `to` and a release.
    void Drag(engine::Vector2 from, engine::Vector2 to);
    // The centre of an object's screen rectangle; false when it has none.
    static bool CentreOf(const engine::GameObject* obj, engine::Vector2& at);
    // The screen point of a map cell's middle.
    static engine::Vector2 CellOnScreen(int x, int y);

    // The tutorial's dump text ("guide G step S: <wait>"), "" without the tutorial.
    static std::string Wait();
    // (guide, step index) of the running guide, (0, 0) without one.
    static std::pair<int, int> Place();

    // Answers what the tutorial waits for, once; false when it waits for something no player
    // can give (a panel nothing opens, a lit object off screen). A choice takes its first
    // button, or the second with `cancelChoice`.
    bool Answer(bool cancelChoice = false);
    // Answers while `going` holds, at most `maxAnswers` times; false when stuck or out of answers.
    bool AnswerWhile(const std::function<bool()>& going, int maxAnswers, bool cancelChoice = false);

private:
    CityGame& game_;
};

}  // namespace testsupport

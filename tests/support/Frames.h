#pragma once
// Runs engine frames until a condition holds, for tests that wait on the
// network: at most `maxSeconds` of real time, resting briefly between frames
// while transfers are on their way so the test does not spin the processor.
#include <functional>

namespace testsupport {

// True when the condition held; false when the time ran out.
bool RunFramesUntil(const std::function<bool()>& done, double maxSeconds = 15);

}  // namespace testsupport

#pragma once
// The game program as the tests that run it start it. The tutorial is off
// unless a test asks for it: a test of the city plays it as a player who has
// finished the tutorial would.
#include <string>

namespace testsupport {

inline std::string GameProgram(bool tutorial = false) {
    return std::string(QUORVANE_BINARY_DIR) + "/quorvane --set openGuide=" + (tutorial ? "1" : "0");
}

}  // namespace testsupport

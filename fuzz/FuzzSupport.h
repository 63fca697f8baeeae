#pragma once
// What every fuzz target shares: quiet logs, and a stop that the fuzzer reports
// with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

namespace fuzzsupport {

// Log lines of refused inputs are expected by the thousand: none reach stderr.
inline void QuietLogs() {
    engine::Log::SetConsoleLevel(
        static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
}

// A broken promise of the code under test: the fuzzer keeps the input and reports it.
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzzsupport

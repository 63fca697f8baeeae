/*
 * Registers itself as the engine log's sink and copies each line it is handed. The destructor
 * clears the sink rather than restoring an earlier one, so captures must not be nested.
 */
#pragma once
// Collects the log lines written while it lives.
//
//   testsupport::LogCapture log;
//   ...;
//   EXPECT_TRUE(log.Contains("cannot be read"));
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() { engine::Log::SetSink(&LogCapture::Take, this); }
    ~LogCapture() { engine::Log::SetSink(nullptr, nullptr); }
    // The sink holds this object's address, so it must not be copied.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    // Counts lines, not occurrences: a line holding `part` twice adds 1.
    int Count(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    void Clear() { lines_.clear(); }

private:
    static void Take(engine::LogLevel, std::string_view text, void* user) {
        static_cast<LogCapture*>(user)->lines_.emplace_back(text);
    }
    std::vector<std::string> lines_;
};

}  // namespace testsupport

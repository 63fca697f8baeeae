// Log levels: debug lines are there for whoever listens, and cost nothing
// when nobody does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// A level is enabled when the console, a file or a sink takes it. The log's state is shared by the
// whole process, so all three are set first, whatever an earlier test left.
TEST(LogTest, DebugLinesReachOnlyThoseWhoListen) {
    Log::SetConsoleLevel(LogLevel::Info);
    Log::SetSink(nullptr, nullptr);
    Log::CloseFile();
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Debug)) << "below the console and no file or sink";
    EXPECT_TRUE(Log::IsEnabled(LogLevel::Info));
    EXPECT_TRUE(Log::IsEnabled(LogLevel::Error));

    std::vector<std::pair<LogLevel, std::string>> heard;
    // The lambda captures nothing and reaches the vector through the user pointer. The sink must
    // be removed before that vector goes out of scope.
    Log::SetSink(
        [](LogLevel level, std::string_view text, void* user) {
            static_cast<std::vector<std::pair<LogLevel, std::string>>*>(user)->emplace_back(level, text);
        },
        &heard);
    EXPECT_TRUE(Log::IsEnabled(LogLevel::Debug));
    Log::Debug("a strike");
    Log::Info("a battle");
    Log::SetSink(nullptr, nullptr);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, LogLevel::Debug);
    EXPECT_EQ(heard[0].second, "a strike");
    EXPECT_EQ(heard[1].first, LogLevel::Info);
    EXPECT_STREQ(Log::LevelName(LogLevel::Debug), "debug");

    // With the sink gone, the console level alone now enables debug lines.
    Log::SetConsoleLevel(LogLevel::Debug);
    EXPECT_TRUE(Log::IsEnabled(LogLevel::Debug));
    Log::SetConsoleLevel(LogLevel::Info);
}

}  // namespace

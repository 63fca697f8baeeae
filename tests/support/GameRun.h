#pragma once
// Runs the game program headless once with an input script against the local
// server: the script and the log go to `dir` as <name>.script and <name>.log,
// and a failed run answers with the whole log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

struct GameRunOptions {
    std::string size = "1920x1080";
    int drawEvery = -1;  // below zero: the program's own default
    bool tutorial = false;
    std::string extra;  // further options, given after the script
};

::testing::AssertionResult RunGame(const std::filesystem::path& dir, const std::filesystem::path& data,
                                   const std::string& serverUrl, const std::string& name,
                                   const std::string& script, const GameRunOptions& options = {});

}  // namespace testsupport

/*
 * Writes the script, builds one shell command line from the options, runs the program to its end
 * and turns its exit status into a gtest result. The log is read back only after a failure.
 */
#include "support/GameRun.h"

#include <cstdlib>

#include "support/GameProgram.h"
#include "support/TempDir.h"

namespace testsupport {

::testing::AssertionResult RunGame(const std::filesystem::path& dir, const std::filesystem::path& data,
                                   const std::string& serverUrl, const std::string& name,
                                   const std::string& script, const GameRunOptions& options) {
    const std::filesystem::path scriptFile = dir / (name + ".script");
    WriteFile(scriptFile, script);
    const std::filesystem::path log = dir / (name + ".log");
    std::string command = GameProgram(options.tutorial) + " --headless --size " + options.size;
    if (options.drawEvery >= 0) command += " --draw-every " + std::to_string(options.drawEvery);
    command += " --persistent-dir " + data.string() + " --file-server " + serverUrl + " --game-server " +
               serverUrl + " --script " + scriptFile.string();
    // The shell splits the command at spaces, so one `extra` string can carry several options.
    if (!options.extra.empty()) command += " " + options.extra;
    // The order of the redirections matters: 2>&1 put first would leave error output out of the
    // log.
    command += " > " + log.string() + " 2>&1";
    if (std::system(command.c_str()) != 0)
        return ::testing::AssertionFailure() << name << " failed:\n" << ReadFile(log);
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport

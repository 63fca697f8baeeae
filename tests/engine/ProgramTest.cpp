// The program itself, headless: a run writes the last frame at the size asked
// for, a run it cannot make sense of ends with exit code 2, and one that cannot
// write what it is asked to ends with a message and exit code 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/PixelBuffer.h"
#include "support/TempDir.h"

namespace {

// Runs the program in `dir` with `args` (and the environment changes in `env`, such as "-u DISPLAY");
// what it says goes to run.log.
int RunProgram(const testsupport::TempDir& dir, const std::string& args, const std::string& env = "") {
    std::string command = "cd " + dir.str() + " && env " + env + " " + std::string(QUORVANE_BINARY_DIR) +
                          "/quorvane --persistent-dir " + (dir / "data").string() + " " + args + " > " +
                          (dir / "run.log").string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramTest, AHeadlessRunWritesItsLastFrameAtTheSizeAskedFor) {
    for (const char* scene : {"demo", "uidemo"}) {
        testsupport::TempDir dir;
        const std::string shot = (dir / "out.png").string();
        ASSERT_EQ(RunProgram(dir, std::string("--headless --frames 30 --size 400x240 --scene ") + scene +
                                      " --screenshot " + shot),
                  0)
            << scene << ": " << testsupport::ReadFile(dir / "run.log");
        engine::PixelBuffer px;
        ASSERT_TRUE(engine::PixelBuffer::LoadImageFile(shot, px)) << scene;
        EXPECT_EQ(px.width(), 400) << scene;
        EXPECT_EQ(px.height(), 240) << scene;
        // A drawn scene, not a cleared screen: many colours across the frame.
        std::set<uint32_t> colours;
        for (int y = 0; y < px.height(); y += 4)
            for (int x = 0; x < px.width(); x += 4) {
                engine::Color c = px.GetPixel(x, y);
                colours.insert(static_cast<uint32_t>(c.r * 255) << 16 |
                               static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
            }
        EXPECT_GT(colours.size(), 20u) << scene;
    }
}

TEST(ProgramTest, RunsItCannotMakeSenseOfEndWithExitCodeTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless", "needs --frames N or --script FILE"},  // it would never end
        {"--headless --frames 3 --bogus", "unknown option '--bogus'"},
        {"--headless --frames ten", "--frames needs a whole number"},
        {"--headless --frames 3 --size 0x240", "16 to 8192 a side, not '0x240'"},
        // The form is right, the size is not: the message gives the limits.
        {"--headless --frames 3 --size 1x1", "--size needs WIDTHxHEIGHT, 16 to 8192 a side, not '1x1'"},
        {"--headless --frames 3 --size 100000x100000", "16 to 8192 a side, not '100000x100000'"},
        {"--headless --script /nonexistent/run.script", "cannot read /nonexistent/run.script"},
        {"--headless --frames 3 --screenshot out.jpg", "--screenshot needs a .png file name, not 'out.jpg'"},
        // An unknown scene, or none, names the scenes there are.
        {"--headless --frames 3 --scene nosuch", "no scene named 'nosuch'; the scenes are "},
        {"--headless --frames 3 --scene ''", "no scene named ''; the scenes are "},
        // A setting nothing reads is a typo: refused with the nearest known key.
        {"--headless --frames 3 --set adsmod=fail-load",
         "no setting is named 'adsmod' (the nearest is 'adsMode')"},
        {"--headless --frames 3 --set citymap.aera=2", "(the nearest is 'citymap.area')"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        EXPECT_EQ(RunProgram(dir, c.args), 2) << c.args;
        const std::string said = testsupport::ReadFile(dir / "run.log");
        EXPECT_NE(said.find(c.says), std::string::npos) << c.args << ": " << said;
        if (std::string(c.args).find("--scene") != std::string::npos) {
            for (const char* scene : {"GameInit", "citymap", "uidemo", "demo"})
                EXPECT_NE(said.find(scene), std::string::npos) << c.args << ": " << said;
        }
    }
}

TEST(ProgramTest, TheHelpNamesTheScenesTheLimitsAndTheDefaultServer) {
    testsupport::TempDir dir;
    ASSERT_EQ(RunProgram(dir, "--help"), 0);
    const std::string said = testsupport::ReadFile(dir / "run.log");
    for (const char* part :
         {"16 to 8192 a side", "citygame, citymap, demo", "(default http://127.0.0.1:8086)",
          "tools/play starts the local game and file server"})
        EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
}

TEST(ProgramTest, SettingsTheGameReadsAreTakenOnTheCommandLine) {
    // Keys from the defaults file, the engine's own and those the scenes declare.
    testsupport::TempDir dir;
    EXPECT_EQ(RunProgram(dir,
                         "--headless --frames 2 --scene citymap --set citymap.area=2 --set adsMode=fail-load "
                         "--set httpRequestTimeoutSeconds=5 --set citygame.fresh=1 --set openGuide=0"),
              0)
        << testsupport::ReadFile(dir / "run.log");
}

TEST(ProgramTest, WhatCannotBeWrittenEndsTheRunWithAMessageAndExitCodeOne) {
    // A regular file stands where a folder should be: no one, root included, can write beneath it.
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --frames 3 --scene demo --screenshot blocker/out.png",
         "cannot write the screenshot blocker/out.png"},
        {"--headless --frames 3 --scene demo --screenshot nofolder/out.png",
         "cannot write the screenshot nofolder/out.png: there is no folder nofolder"},
        {"--headless --frames 3 --scene demo --log blocker/run.txt",
         "cannot open the log file blocker/run.txt"},
        {"--headless --frames 3 --scene demo --persistent-dir blocker/data",
         "cannot use the persistent folder blocker/data"},
        // A script's picture that cannot be written ends the run as well.
        {"--headless --frames 30 --scene demo --script shot.script",
         "cannot write screenshot blocker/mid.png"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        testsupport::WriteFile(dir / "blocker", "a file, not a folder");
        testsupport::WriteFile(dir / "shot.script", "wait 2\nscreenshot blocker/mid.png\nwait 5\n");
        EXPECT_EQ(RunProgram(dir, c.args), 1) << c.args;
        const std::string said = testsupport::ReadFile(dir / "run.log");
        EXPECT_NE(said.find(c.says), std::string::npos) << c.args << ": " << said;
    }
}

TEST(ProgramTest, WithoutADisplayAWindowedRunSaysSoAndEndsWithTwo) {
    testsupport::TempDir dir;
    // --frames keeps the run short should a window open after all.
    EXPECT_EQ(RunProgram(dir, "--frames 5 --scene demo", "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"),
              2);
    const std::string said = testsupport::ReadFile(dir / "run.log");
    EXPECT_NE(said.find("no display: run with --headless"), std::string::npos) << said;
}

}  // namespace

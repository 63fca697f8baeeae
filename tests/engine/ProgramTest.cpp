// The program itself, headless: a run writes the last frame at the size asked
// for, and a run it cannot make sense of ends with exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/PixelBuffer.h"
#include "support/TempDir.h"

namespace {

int RunProgram(const testsupport::TempDir& dir, const std::string& args) {
    std::string command = std::string(QUORVANE_BINARY_DIR) + "/quorvane --persistent-dir " +
                          (dir / "data").string() + " " + args + " > " + (dir / "run.log").string() + " 2>&1";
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

TEST(ProgramTest, RunsItCannotMakeSenseOfEndWithExitCodeTwo) {
    const char* cases[] = {
        "--headless",                                   // neither frames nor a script: it would never end
        "--headless --frames 3 --bogus",                // an unknown flag
        "--headless --frames ten",                      // a bad value
        "--headless --frames 3 --size 0x240",           // a bad size
        "--headless --script /nonexistent/run.script",  // a script that is not there
    };
    for (const char* args : cases) {
        testsupport::TempDir dir;
        EXPECT_EQ(RunProgram(dir, args), 2) << args << ": " << testsupport::ReadFile(dir / "run.log");
    }
}

}  // namespace

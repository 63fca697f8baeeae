// tools/play as a player starts it from a folder of their own: the relative
// paths on its command line are that folder's, not the repository's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

bool IsPng(const fs::path& file) {
    std::string bytes = fs::exists(file) ? testsupport::ReadFile(file) : "";
    return bytes.size() > 100 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST(PlayScriptTest, RelativePathsAreTakenFromTheFolderItIsStartedIn) {
    testsupport::TempDir dir;
    const fs::path repo = fs::path(QUORVANE_TEST_DATA_DIR).parent_path();
    testsupport::WriteFile(dir / "run.script", "wait 20\nscreenshot mid.png\nwait 5\n");
    // The programs are built already (the test command builds them first).
    const std::string command =
        "cd " + dir.str() + " && QUORVANE_PLAY_PREBUILT=1 " + (repo / "tools/play").string() +
        " --headless --frames 600 --size 320x180 --persistent-dir data --script run.script"
        " --log run.txt --screenshot out.png > play.log 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << testsupport::ReadFile(dir / "play.log");
    EXPECT_TRUE(IsPng(dir / "out.png"));
    EXPECT_TRUE(IsPng(dir / "mid.png"));
    EXPECT_NE(testsupport::ReadFile(dir / "run.txt").find("script run.script: done"), std::string::npos);
    // The game's folder and the store of the server tools/play started are made there too.
    EXPECT_TRUE(fs::is_directory(dir / "data" / ".engine"));
    EXPECT_TRUE(fs::is_directory(dir / "data-server"));
    for (const char* name : {"out.png", "mid.png", "run.txt", "data", "data-server"})
        EXPECT_FALSE(fs::exists(repo / name)) << name << " landed in the repository";
}

TEST(PlayScriptTest, ContentServesAnotherFolderAndAFolderWithoutAListIsRefused) {
    testsupport::TempDir dir;
    const fs::path repo = fs::path(QUORVANE_TEST_DATA_DIR).parent_path();
    fs::create_directories(dir / "W");
    for (const auto& e : fs::directory_iterator(repo / "content"))
        fs::copy_file(e.path(), dir / "W" / e.path().filename());
    std::string list = testsupport::ReadFile(dir / "W" / "datafilelist.txt");
    // A version past the shipped one, so the game takes the folder's files.
    const std::string newer = std::to_string(std::stoi(list) + 1);
    testsupport::WriteFile(dir / "W" / "datafilelist.txt", newer + list.substr(list.find('\n')));
    testsupport::WriteFile(
        dir / "run.script",
        "wait-for GameInit/RetryConfirm/BtnRetry 100000\ntap-object GameInit/RetryConfirm/BtnRetry\n"
        "wait-for GameMain 100000\n");
    auto play = [&](const std::string& args) {
        const std::string command = "cd " + dir.str() + " && QUORVANE_PLAY_PREBUILT=1 " +
                                    (repo / "tools/play").string() + " " + args + " > play.log 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(play("--content W --headless --size 320x180 --persistent-dir data --script run.script"), 0)
        << testsupport::ReadFile(dir / "play.log");
    // The game updated to the folder's list: the version it now holds is that folder's.
    std::string installed = testsupport::ReadFile(dir / "data" / "datafilelist.txt");
    EXPECT_EQ(installed.substr(0, installed.find('\n')), newer);
    EXPECT_EQ(play("--content nowhere --headless --frames 5"), 2);
    EXPECT_NE(testsupport::ReadFile(dir / "play.log").find("has no datafilelist.txt"), std::string::npos);
}

}  // namespace

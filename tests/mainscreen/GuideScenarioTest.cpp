// The tutorial played through the program itself, headless, against the local
// server: a newcomer's first start opens it, the opening runs to its last
// words, the farm guide lights only Build, a tap on Roads and one on the map
// change nothing, and the back key leaves the tutorial with its place stored
// for the next start, which resumes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/LaunchTestSupport.h"
#include "support/GameProgram.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBar = "UIRoot/MainUI/UI_MainMenu_Bottom/";

int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& script,
            const fs::path& log) {
    std::string command = testsupport::GameProgram(true) + " --headless --size 640x360 --persistent-dir " +
                          data.string() + " --file-server " + server.baseUrl() + " --game-server " +
                          server.baseUrl() + " --set movieSeconds=0.2 --script " + script + " > " +
                          log.string() + " 2>&1";
    return std::system(command.c_str());
}

struct Dump {
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> active;
    explicit Dump(const fs::path& file) {
        const json dump = json::parse(testsupport::ReadFile(file));
        for (const auto& o : dump["objects"]) {
            active[o["path"]] = o["active"];
            if (o.contains("text") && o["text"].is_string()) texts[o["path"]] = o["text"];
        }
    }
    bool Shows(const std::string& path) const { return active.count(path) && active.at(path); }
    std::string Guide() const { return texts.count("UIRoot/UI_Guide") ? texts.at("UIRoot/UI_Guide") : ""; }
};

std::string Stored(const fs::path& data) {
    const json store = json::parse(testsupport::ReadFile(data / ".engine" / "keyvalues.json"));
    const json& texts = store["strings"];
    return texts.contains("guidesaveflag") ? texts["guidesaveflag"].get<std::string>() : "";
}

TEST(GuideScenarioTest, ANewcomerIsLedInTheMaskTakesTheOtherTapsAndTheBackKeyKeepsThePlace) {
    testsupport::LocalServer server;
    launchtest::CopyContent(server.contentDir());
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    auto dump = [&](const std::string& name) {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    };

    testsupport::WriteFile(dir / "first.script",
                           "wait-for GameInit/RetryConfirm/BtnRetry 100000\n"
                           "tap-object GameInit/RetryConfirm/BtnRetry\n"
                           "wait-for UIRoot/UI_Guide 100000\n"
                           "wait 60\n" +
                               dump("opening") +
                               // The movie, the eyes and the two timed texts, to the last words.
                               "wait 1200\n" + dump("words") + "tap 960 540\nwait 30\n" + dump("farm") +
                               "tap 960 540\nwait 30\n" + dump("build") + "tap-object " + kBar +
                               "btn_main/btnRoad\nwait 30\n" + "tap 300 500\nwait 30\n" + dump("masked") +
                               "key escape\nwait 30\n" + dump("left") + "wait 10\n");
    ASSERT_EQ(RunGame(server, data, (dir / "first.script").string(), dir / "first.log"), 0)
        << testsupport::ReadFile(dir / "first.log");

    EXPECT_EQ(Dump(dir / "opening.json").Guide().rfind("guide 1 step ", 0), 0u);
    EXPECT_EQ(Dump(dir / "words.json").Guide(), "guide 1 step 8: board");
    EXPECT_EQ(Dump(dir / "farm.json").Guide(), "guide 2 step 0: board");
    const std::string lit = "guide 2 step 3: lit " + kBar + "btn_main/btnStructure";
    EXPECT_EQ(Dump(dir / "build.json").Guide(), lit);
    {
        // Roads and the map took nothing: the same wait, no road menu.
        Dump masked(dir / "masked.json");
        EXPECT_EQ(masked.Guide(), lit);
        EXPECT_FALSE(masked.Shows(kBar + "roadPanel/roadbtn_0"));
        EXPECT_TRUE(masked.Shows("UIRoot/UI_Guide/maskMode"));
    }
    EXPECT_FALSE(Dump(dir / "left.json").texts.count("UIRoot/UI_Guide"));
    const json progress = json::parse(Stored(data));
    EXPECT_EQ(progress["currentGuideId"], 2);
    EXPECT_EQ(progress["currentGuideStepIndex"], 3);
    // The new player is saved and uploaded, the tutorial not finished.
    const std::string save = testsupport::ReadFile(data / "playerdata");
    const json player = json::parse(save.substr(save.find('|') + 1));
    EXPECT_EQ(player["isGuided"], 0);
    EXPECT_GE(server.Count("postplayer"), 1);

    // The next start resumes guide 2 from its beginning (its threshold not reached).
    testsupport::WriteFile(dir / "second.script",
                           "wait-for UIRoot/UI_Guide 100000\nwait 30\n" + dump("again"));
    ASSERT_EQ(RunGame(server, data, (dir / "second.script").string(), dir / "second.log"), 0)
        << testsupport::ReadFile(dir / "second.log");
    EXPECT_EQ(Dump(dir / "again.json").Guide(), "guide 2 step 0: board");
}

}  // namespace

// The include-direction check (tools/check-includes): the source tree passes,
// and a planted include that breaks a layer fails it, naming the file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(QUORVANE_TEST_DATA_DIR) / ".." / "tools" / "check-includes";

// The status stays -1 when the script's pipe cannot be opened, so a check that did not run is not
// mistaken for a pass, which is 0.
struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun RunCheck(const fs::path& root) {
    CheckRun run;
    // The quotes keep blanks in either path from splitting the command, and 2>&1 brings the error
    // output into the same pipe, so the tests can search all of it.
    std::string command = "\"" + kScript.string() + "\" \"" + root.string() + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    // This is the wait status, not the plain exit code: on Linux an exit code of 1 arrives as 256.
    // Compare it with 0 and not with a particular code.
    run.status = pclose(pipe);
    return run;
}

void Plant(const fs::path& root, const std::string& file, const std::string& text) {
    testsupport::WriteFile(root / file, text);
}

TEST(IncludeCheckTest, TheSourceTreeKeepsItsLayers) {
    CheckRun run = RunCheck(fs::path(QUORVANE_TEST_DATA_DIR) / "..");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("includes: ok"), std::string::npos) << run.output;
}

TEST(IncludeCheckTest, APlantedWrongIncludeFailsTheCheckAndIsNamed) {
    struct Case {
        const char* file;
        const char* include;
        const char* why;  // part of the rule's reason
    };
    // The two ItemTable rows try one rule from a source and from a header.
    const Case cases[] = {
        {"src/engine/Widget.cpp", "core/GameMain.h", "the engine knows no game code"},
        {"src/data/ItemTable.cpp", "core/AudioManager.h", "use only the engine and themselves"},
        {"src/data/ItemTable.h", "army/HeroData.h", "use only the engine and themselves"},
        {"src/core/GameSetup.cpp", "devtools/UiDemo.h", "only the programs and the developer scenes"},
        {"src/city/StructureData.cpp", "city/MapBuildingManager.h", "save records hold data and rules"},
        {"src/core/PlayerData.cpp", "core/ui/UIManager.h", "save records hold data and rules"},
        {"src/army/Bag.cpp", "mainscreen/UI_HeadInfo.h", "save records hold data and rules"},
        {"src/mainscreen/QuestionInstance.cpp", "core/GameMain.h", "save records hold data and rules"},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so the wrong include of one row cannot spoil the clean run of
        // the next.
        testsupport::TempDir root;
        // Allowed neighbours: a data file using the engine, a scene using the developer scenes' peers,
        // a record using another record and the loaded game, the program using the developer scenes.
        Plant(root.path(), "src/data/Fine.cpp", "#include \"data/Fine.h\"\n#include \"engine/Log.h\"\n");
        Plant(root.path(), "src/city/StructureData.h",
              "#include \"city/Car.h\"\n#include \"core/LoadedGame.h\"\n");
        Plant(root.path(), "src/main.cpp",
              "#include \"devtools/DemoScenes.h\"\n#include \"core/GameSetup.h\"\n");
        // The same header is a fault when StructureData.cpp includes it in the table above: what
        // counts is who includes it.
        Plant(root.path(), "src/core/GameMain.cpp", "#include \"city/MapBuildingManager.h\"\n");
        // The tree has to pass before anything wrong is planted; otherwise the failure below could
        // come from the neighbours.
        CheckRun clean = RunCheck(root.path());
        EXPECT_EQ(clean.status, 0) << c.file << "\n" << clean.output;

        // The include lands on the third line, after a blank one, and has spaces before and after
        // its hash. The check must see through the spacing and still count lines correctly, hence
        // the ":3:" looked for below.
        Plant(root.path(), c.file, std::string("#include <vector>\n\n  #  include \"") + c.include + "\"\n");
        CheckRun planted = RunCheck(root.path());
        EXPECT_NE(planted.status, 0) << c.file << " with " << c.include;
        EXPECT_NE(planted.output.find(std::string(c.file) + ":3:"), std::string::npos) << planted.output;
        EXPECT_NE(planted.output.find(c.why), std::string::npos) << planted.output;
    }
}

}  // namespace

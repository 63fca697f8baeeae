// What the game registers before the engine starts: every setting its code
// reads by name is one the command line takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "core/GameSetup.h"
#include "devtools/DemoScenes.h"
#include "engine/Settings.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(GameSetupTest, EverySettingTheCodeReadsIsKnownToTheCommandLine) {
    core::RegisterScenes();
    devtools::RegisterDeveloperScenes();
    // Settings::GetString("key", ...), GetInt, GetDouble, GetBool and Find with a literal key.
    const std::regex read(R"re(Settings::(?:GetString|GetInt|GetDouble|GetBool|Find)\(\s*"([^"]+)")re");
    std::set<std::string> keys;
    const fs::path src = fs::path(QUORVANE_TEST_DATA_DIR).parent_path() / "src";
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
        const std::string text = testsupport::ReadFile(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), read), end; it != end; ++it)
            keys.insert((*it)[1].str());
    }
    EXPECT_GT(keys.size(), 10u) << "the scan found the code's settings";
    for (const std::string& key : keys)
        EXPECT_TRUE(engine::Settings::IsKnown(key))
            << "'" << key << "' is read but --set refuses it: declare it with Settings::Declare where its "
            << "reader is registered";
}

}  // namespace

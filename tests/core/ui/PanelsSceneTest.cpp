// The developer scene "panels", run as the program is: its scene dump lists the popup and the counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

namespace {

TEST(PanelsSceneTest, TheDumpListsTheHintPopupTheCountersAndTheToast) {
    testsupport::TempDir dir;
    std::string dump = (dir / "scene.json").string();
    // The script is the only way to steer the other process: it lets the scene run for a while and
    // then writes the dump into the temporary folder, where this test reads it.
    testsupport::WriteFile(dir / "panels.script", "wait 30\ndump-scene " + dump + "\n");
    // The data folder lies in the temporary one too, so saved data from earlier runs cannot change
    // the counters. All output goes to the log, which is printed if the program does not end with
    // 0.
    std::string command = std::string(QUORVANE_BINARY_DIR) + "/quorvane --headless --scene panels --script " +
                          (dir / "panels.script").string() + " --persistent-dir " + (dir / "data").string() +
                          " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(dir / "log.txt");
    auto scene = nlohmann::json::parse(testsupport::ReadFile(dump));
    // Returns the first object with exactly this path, or null. The pointer leads into `scene`, so
    // it is checked before use and must not outlive it.
    auto find = [&](const std::string& path) -> const nlohmann::json* {
        for (const auto& o : scene["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    };
    const nlohmann::json* popup = find("UIRoot/UI_hint_common");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE((*popup)["active"].get<bool>());
    // A null rectangle would mean an object without a place in the layout.
    EXPECT_FALSE((*popup)["rect"].is_null());
    const nlohmann::json* coin = find("UIRoot/MainUI/GoldCounter/Value");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ((*coin)["text"], "50000");
    const nlohmann::json* ticket = find("UIRoot/MainUI/DiamondCounter/Value");
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ((*ticket)["text"], "200");
    const nlohmann::json* toast = find("UIRoot/Remind/Text");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ((*toast)["text"], "Not enough gold for the boiler upgrade");
}

}  // namespace

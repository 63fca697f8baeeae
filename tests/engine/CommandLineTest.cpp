/*
 * Builds option lists, runs them through the command line parser and checks either the options
 * that come out or the error text. The Parse helper adds the program name and hands back an
 * optional, which holds a value on success and is empty on refusal, when the reason is left in the
 * error string.
 */
#include <gtest/gtest.h>

#include "engine/CommandLine.h"

using engine::CommandLine;

namespace {

// The inserted first entry stands where argv[0] holds the program name, so the tests list just
// their options. The vector is taken by value, so the insertion leaves the caller's list as it
// was.
std::optional<engine::EngineOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "quorvane");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, ReadsEveryFlag) {
    std::string error;
    auto o = Parse(
        {"--headless", "--frames", "30", "--size", "800x600", "--screenshot", "a.png", "--seed", "7", "--set",
         "ads=off", "--scene", "demo", "--game-server", "http://127.0.0.1:9", "--draw-every", "0"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    EXPECT_DOUBLE_EQ(o->dt, 1.0 / 60.0);  // headless default
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_EQ(o->seed, 7u);
    ASSERT_EQ(o->settings.size(), 1u);
    EXPECT_EQ(o->settings[0].first, "ads");
    EXPECT_EQ(o->gameServer, "http://127.0.0.1:9");
    EXPECT_EQ(o->scene, "demo");
    EXPECT_EQ(o->screenshot, "a.png");
    // Without --scene the program opens its own first scene.
    auto plain = Parse({"--frames", "1"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->scene);
    EXPECT_EQ(o->drawEvery, 0);
    EXPECT_EQ(Parse({"--frames", "1"}, error)->drawEvery, 1) << "every frame unless asked";
}

TEST(CommandLineTest, RefusesBadInput) {
    struct Case {
        std::vector<const char*> args;
        const char* why;
    };
    // Sizes are tried on both sides of the range: 1 is below 16, and 8193 is one above 8192. A
    // bare .png is refused as well, having an extension but no name.
    std::vector<Case> cases = {
        {{"--headless"}, "needs --frames N or --script FILE"},
        {{"--bogus"}, "unknown option"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames"}, "needs a value"},
        {{"--size", "800"}, "--size needs"},
        {{"--size", "1x1"}, "16 to 8192 a side, not '1x1'"},
        {{"--size", "8193x600"}, "16 to 8192 a side"},
        {{"--screenshot", "shot.jpg"}, "--screenshot needs a .png file name"},
        {{"--screenshot", ".png"}, "--screenshot needs a .png file name"},
        {{"--dt", "0"}, "--dt needs"},
        {{"--set", "novalue"}, "--set needs"},
        {{"--draw-every", "-1"}, "--draw-every needs a whole number"},
        {{"--draw-every", "often"}, "--draw-every needs a whole number"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.why;
        // Each expected text is a fragment searched for in the message, so the words around it may
        // change without touching the table.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

}  // namespace

// The log as the console and the file show it, and the settings the command
// line knows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TempDir.h"

using engine::Log;
using engine::LogLevel;
using engine::Settings;

namespace {

TEST(LogTest, RichTextTagsAreTakenOutOrBecomeTerminalColours) {
    struct Case {
        LogLevel level;
        const char* text;
        const char* plain;
        const char* coloured;
    };
    const Case cases[] = {
        {LogLevel::Info, "<color=#ff0000>stop</color>", "[info] stop", "[info] \x1b[91mstop\x1b[0m"},
        {LogLevel::Info, "a <color=#00ff00>b</color> <color=#0000ff>c</color>", "[info] a b c",
         "[info] a \x1b[92mb\x1b[0m \x1b[94mc\x1b[0m"},
        // Sizes only go; what is not markup stays as written.
        {LogLevel::Info, "<size=20>x</size> >>>1>>>:3.3 <b>", "[info] x >>>1>>>:3.3 <b>",
         "[info] x >>>1>>>:3.3 <b>"},
        {LogLevel::Info, "<color=#ff0000>never closed", "[info] <color=#ff0000>never closed",
         "[info] <color=#ff0000>never closed"},
        // The level stands out on a terminal.
        {LogLevel::Warning, "w", "[warning] w", "\x1b[93m[warning]\x1b[0m w"},
        {LogLevel::Error, "<color=yellow>e</color>", "[error] e", "\x1b[91m[error]\x1b[0m \x1b[93me\x1b[0m"},
    };
    // The eight-colour codes; 24-bit ones only where the terminal says so.
    const char* before = std::getenv("COLORTERM");
    const std::string saved = before ? before : "";
    unsetenv("COLORTERM");
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Format(c.level, c.text, false), c.plain) << c.text;
        EXPECT_EQ(Log::Format(c.level, c.text, true), c.coloured) << c.text;
    }
    setenv("COLORTERM", "truecolor", 1);
    EXPECT_EQ(Log::Format(LogLevel::Info, "<color=#ffae00>g</color>", true),
              "[info] \x1b[38;2;255;174;0mg\x1b[0m");
    if (before)
        setenv("COLORTERM", saved.c_str(), 1);
    else
        unsetenv("COLORTERM");
}

TEST(LogTest, TheFileHoldsPlainTextAndTheSinkTheLineAsWritten) {
    testsupport::TempDir dir;
    std::string seen;
    Log::SetSink([](LogLevel, std::string_view text, void* user) { *static_cast<std::string*>(user) = text; },
                 &seen);
    ASSERT_TRUE(Log::OpenFile((dir / "logs" / "run.txt").string()));
    Log::Info("<color=#ff0000>SavePlayerData</color>");
    Log::CloseFile();
    Log::SetSink(nullptr, nullptr);
    EXPECT_EQ(testsupport::ReadFile(dir / "logs" / "run.txt"), "[info] SavePlayerData\n");
    EXPECT_EQ(seen, "<color=#ff0000>SavePlayerData</color>");
    // A log file beneath a regular file cannot be made: false, with the reason.
    testsupport::WriteFile(dir / "blocker", "x");
    std::string why;
    EXPECT_FALSE(Log::OpenFile((dir / "blocker" / "run.txt").string(), &why));
    EXPECT_FALSE(why.empty());
}

TEST(SettingsTest, KnownKeysComeFromTheDefaultsFileTheEngineAndDeclarations) {
    EXPECT_TRUE(Settings::IsKnown("analyticsAppKey"));  // the shipped defaults file
    EXPECT_TRUE(Settings::IsKnown("adsMode"));          // read by the engine with a fallback
    EXPECT_TRUE(Settings::IsKnown("gameServer"));
    EXPECT_FALSE(Settings::IsKnown("settingstest.declared"));
    Settings::Declare({"settingstest.declared"});
    EXPECT_TRUE(Settings::IsKnown("settingstest.declared"));
    // Another defaults file's keys become known as it is read.
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "more.json", R"({"settingstest.fromFile": 3})");
    Settings::LoadDefaults((dir / "more.json").string());
    EXPECT_TRUE(Settings::IsKnown("settingstest.fromFile"));
    EXPECT_EQ(Settings::GetInt("settingstest.fromFile"), 3);
    EXPECT_FALSE(Settings::IsKnown("ADSMODE")) << "keys are exact";
}

TEST(SettingsTest, TheNearestKnownKeyIgnoresCaseAndCountsEdits) {
    const std::pair<const char*, const char*> cases[] = {
        {"adsmode", "adsMode"},
        {"adsMod", "adsMode"},
        {"adsSecond", "adsSeconds"},
        {"audioVolumn", "audioVolume"},
        {"httpRequestTimeout", "httpRequestTimeoutSeconds"},
        {"FILESERVER", "fileServer"},
    };
    for (auto [typed, nearest] : cases) EXPECT_EQ(Settings::NearestKnown(typed), nearest) << typed;
}

}  // namespace

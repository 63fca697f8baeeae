// Device facts: the identifier, the system language and its number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <set>

#include "engine/storage/SystemInfo.h"

using engine::SystemInfo;
using engine::SystemLanguage;
using engine::SystemLanguages;

namespace {

// Checks three separate facts about the device. Identifiers are matched against the UUID pattern
// and compared for repeats, locale strings are turned into language numbers and names through a
// table, and the system language is read from environment variables. That last part changes state
// shared by the whole process, so LocaleEnvironment clears the variables first and restores them
// when it goes out of scope.
TEST(SystemInfoTest, DeviceIdIsARandomVersion4Uuid) {
    // The third group begins with the version, 4. The fourth begins with 8, 9, a or b, the hex
    // digits whose top two bits are 10. Upper-case letters do not match.
    std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string& id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, v4)) << id;
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);  // the same for the whole run
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string u = SystemInfo::NewUuid();
        EXPECT_TRUE(std::regex_match(u, v4)) << u;
        seen.insert(u);
    }
    // The set drops duplicates, so it reaches 50 only if all the identifiers differ.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(SystemInfoTest, LocalesMapToLanguageNumbers) {
    struct Case {
        const char* locale;
        // Compared as a plain int, so renumbering the enum fails here even if the names still
        // agree.
        int number;
        const char* name;
    };
    // Encodings after a dot and modifiers after @ do not change the result. Chinese depends on
    // more than the language code: TW, HK, MO or Hant give 41, while CN, SG or no region give 40.
    // Codes without a language of their own end at 42.
    const Case cases[] = {
        {"en_US.UTF-8", 10, "English"},
        {"en_GB", 10, "English"},
        {"C", 10, "English"},
        {"POSIX", 10, "English"},
        {"C.UTF-8", 10, "English"},
        {"zh_CN.UTF-8", 40, "ChineseSimplified"},
        {"zh_SG", 40, "ChineseSimplified"},
        {"zh", 40, "ChineseSimplified"},
        {"zh_TW.Big5", 41, "ChineseTraditional"},
        {"zh_HK.UTF-8", 41, "ChineseTraditional"},
        {"zh_MO", 41, "ChineseTraditional"},
        {"zh-Hant-TW", 41, "ChineseTraditional"},
        {"fr_FR.UTF-8", 14, "French"},
        {"de_DE@euro", 15, "German"},
        {"ja_JP.eucJP", 22, "Japanese"},
        {"pt_BR", 28, "Portuguese"},
        {"nb_NO.UTF-8", 26, "Norwegian"},
        {"sr_RS@latin", 31, "SerboCroatian"},
        {"iw_IL", 17, "Hebrew"},
        {"af_ZA", 0, "Afrikaans"},
        {"vi_VN", 39, "Vietnamese"},
        {"eo", 42, "Unknown"},
        {"xx_YY.UTF-8", 42, "Unknown"},
    };
    for (const Case& c : cases) {
        SystemLanguage lang = SystemLanguages::FromLocale(c.locale);
        EXPECT_EQ(static_cast<int>(lang), c.number) << c.locale;
        EXPECT_EQ(SystemLanguages::Name(lang), c.name) << c.locale;
    }
    EXPECT_EQ(SystemLanguages::Name(6), "Chinese");
    // -1 and 43 lie just outside the 0 to 42 used in the table, and both get the name of the
    // unknown language.
    EXPECT_EQ(SystemLanguages::Name(-1), "Unknown");
    EXPECT_EQ(SystemLanguages::Name(43), "Unknown");
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // Copied into a string before unsetenv, which may invalidate the pointer from getenv.
            // nullopt keeps "was not set" apart from "was set but empty".
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(n);
        }
    }
    // Runs also when an assertion ends the test early, so later tests see the original variables.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    // Entry i belongs to kNames[i], since the constructor adds one entry per name in that order.
    std::vector<std::optional<std::string>> saved_;
};

TEST(SystemInfoTest, SystemLanguageTakesTheFirstSetVariable) {
    LocaleEnvironment env;
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::English);  // nothing set: the C locale
    // Variables are set from the weakest to the strongest and stay set, so each change of answer
    // shows the new one outranking the rest: LANG, then LC_MESSAGES, then LC_ALL. It also shows
    // that the language is read anew on each call.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::German);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::French);
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::French);
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemInfo::systemLanguageName(), "ChineseTraditional");
    EXPECT_EQ(SystemInfo::platform(), engine::PlatformKind::Desktop);
}

}  // namespace

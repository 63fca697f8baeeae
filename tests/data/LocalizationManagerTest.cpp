// Language choice at the first launch, the stored language and the language files.
#include <gtest/gtest.h>

#include <array>

#include "data/LanguageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

using engine::KeyValueStore;

namespace {

// Plays the language choice through whole launches: a test prepares the key-value store, the
// device locale and the language files, calls Relaunch for a new manager and reads texts from it.
// The store carries the language from one launch to the next, and within a launch the manager
// keeps the one it began with, so the store and the locale have to be set before Relaunch. The
// base fixture gives each test its own folder and store and starts it with an English locale.
class LocalizationManagerTest : public testsupport::LanguageTest {};

TEST_F(LocalizationManagerTest, FirstLaunchStoresTheDeviceLanguageWithSimplifiedChineseAsSix) {
    WriteDataFile("English.txt", "Who=English");
    WriteDataFile("Chinese.txt", "Who=Chinese");
    WriteDataFile("ChineseTraditional.txt", "Who=ChineseTraditional");
    struct Case {
        const char* locale;
        int32_t stored;
        const char* triple;  // the element of {"cn", "en", "ct"} it picks
        const char* file;
    };
    // French keeps its own number 14, but it has no element in the triple and no file here, so
    // both lookups give English.
    for (Case c : {Case{"en_GB.UTF-8", 10, "en", "English"}, Case{"zh_CN.UTF-8", 6, "cn", "Chinese"},
                   Case{"zh_TW.UTF-8", 41, "ct", "ChineseTraditional"},
                   Case{"fr_FR.UTF-8", 14, "en", "English"}, Case{"C", 10, "en", "English"}}) {
        SCOPED_TRACE(c.locale);
        // The round before has stored its language, which would win over the new locale.
        KeyValueStore::DeleteKey(LocalizationManager::LASTLANGUAGE);
        SetDeviceLocale(c.locale);
        auto& lm = Relaunch();
        EXPECT_EQ(lm.curLanguage, c.stored);
        EXPECT_EQ(KeyValueStore::GetInt(LocalizationManager::LASTLANGUAGE, -1), c.stored);
        EXPECT_EQ(lm.GetValue({"cn", "en", "ct"}), c.triple);
        EXPECT_EQ(lm.GetValue("Who"), c.file);
    }
}

TEST_F(LocalizationManagerTest, TheStoredLanguageWinsAndAChoiceWaitsForTheNextLaunch) {
    WriteDataFile("English.txt", "Music=Music");
    WriteDataFile("ChineseTraditional.txt", "Music=音樂");
    KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, 10);
    // This locale alone would give 41, so the 10 below can only come from the store.
    SetDeviceLocale("zh_TW.UTF-8");
    auto& lm = Relaunch();
    ASSERT_EQ(lm.curLanguage, 10);
    EXPECT_EQ(lm.GetValue("Music"), "Music");

    // Writes the number to the store only. The running manager goes on with 10, so b, the second
    // of the triple, is still picked.
    lm.SetCurrentLanguage(41);
    EXPECT_EQ(KeyValueStore::GetInt(LocalizationManager::LASTLANGUAGE), 41);
    EXPECT_EQ(lm.curLanguage, 10);
    EXPECT_EQ(lm.GetValue("Music"), "Music");
    EXPECT_EQ(lm.GetValue("a", "b", "c"), "b");

    auto& next = Relaunch();
    EXPECT_EQ(next.curLanguage, 41);
    EXPECT_EQ(next.LanguageFileName(), "ChineseTraditional.txt");
    EXPECT_EQ(next.GetValue("Music"), "音樂");
    EXPECT_EQ(next.GetValue("a", "b", "c"), "c");
}

TEST_F(LocalizationManagerTest, ALanguageWithoutItsOwnFileReadsEnglish) {
    WriteDataFile("English.txt", "Who=English");
    SetDeviceLocale("fr_FR.UTF-8");
    EXPECT_EQ(Relaunch().GetValue("Who"), "English");

    WriteDataFile("French.txt", "Who=French");
    // The launch before found no French file; this one does, and reads it. The triple has no
    // French element and stays English.
    EXPECT_EQ(Relaunch().GetValue("Who"), "French");
    EXPECT_EQ(LocalizationManager::GetInstance().GetValue({"cn", "en", "ct"}), "en");
}

TEST_F(LocalizationManagerTest, LinesSplitAtTheFirstEqualsSignAndKeysCompareExactly) {
    WriteDataFile("English.txt",
                  "formula=a=b=c\n"
                  "padded=  two spaces around  \n"
                  "windows=ends with a return\r\n"
                  "empty=\n"
                  "NotEnoughCoin=Not enough gold.\n");  // a final line feed is no line
    auto& lm = Relaunch();
    EXPECT_EQ(lm.GetValue("formula"), "a=b=c");
    EXPECT_EQ(lm.GetValue("padded"), "  two spaces around  ");
    // Lines end at the line feed alone, so the return before it stays in the value.
    EXPECT_EQ(lm.GetValue("windows"), "ends with a return\r");
    EXPECT_EQ(lm.GetValue("empty"), "");
    EXPECT_EQ(lm.GetValue("NotEnoughCoin"), "Not enough gold.");
    EXPECT_EQ(lm.GetValue("notenoughcoin"), std::nullopt);
    EXPECT_EQ(lm.GetValue("Missing"), std::nullopt);
    EXPECT_EQ(lm.size(), 5u);
}

TEST_F(LocalizationManagerTest, NoLanguageFileGivesMissingTextsUntilOneArrives) {
    auto& lm = Relaunch();
    EXPECT_EQ(lm.GetValue("Music"), std::nullopt);
    EXPECT_EQ(lm.GetValue("Music"), std::nullopt);
    // The table is still empty, so the next lookup reads the file again.
    WriteDataFile("English.txt", "Music=Music");
    EXPECT_EQ(lm.GetValue("Music"), "Music");
}

TEST_F(LocalizationManagerTest, ImagesAreChineseForAllThreeChineseNumbers) {
    const std::array<std::string, 2> pair{"title_cn", "title_en"};
    // A pair has one Chinese image for all, so 41 gets title_cn here although it has its own text
    // in a triple. Setting the store reaches 40, which no locale in the first test gives.
    for (auto [lan, expected] :
         {std::pair{6, "title_cn"}, std::pair{40, "title_cn"}, std::pair{41, "title_cn"},
          std::pair{10, "title_en"}, std::pair{14, "title_en"}}) {
        KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, lan);
        EXPECT_EQ(Relaunch().GetSprite(pair), expected) << "language " << lan;
    }
    // A stored 40 (the platform's other simplified Chinese) picks the first text of a triple too.
    KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, 40);
    EXPECT_EQ(Relaunch().GetValue({"cn", "en", "ct"}), "cn");
}

}  // namespace

// The tutorial's scripts as the launch loads them: the file of the player's language, the
// table kept with the data tables.
#include <gtest/gtest.h>

#include "core/GameDataManager.h"
#include "data/LanguageTestSupport.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "engine/storage/KeyValueStore.h"

namespace {

class GameDataManagerGuidesTest : public testsupport::LanguageTest {
protected:
    // The guides are static and would otherwise carry over into the next test, where an empty map
    // is expected after a failed load.
    void TearDown() override {
        GameDataManager::guideUnits.clear();
        LanguageTest::TearDown();
    }
    // One guide whose id names the file it came from.
    void WriteScripts() {
        // Each file holds a single guide with an id of its own, so the key found after loading
        // tells which file was read.
        const std::pair<const char*, int> files[] = {
            {"guides.xml", 1}, {"guides_en.xml", 2}, {"guides_ct.xml", 3}};
        for (const auto& [name, id] : files)
            WriteDataFile(name, "<g><catalog><guide id=\"" + std::to_string(id) + "\"/></catalog></g>");
    }
    static void Speak(int32_t language) {
        // The language is stored before the relaunch, so that the relaunched state starts with it.
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, language);
        Relaunch();
    }
};

TEST_F(GameDataManagerGuidesTest, EachLanguageReadsItsFile) {
    WriteScripts();
    constexpr int32_t kJapanese = 22;
    // Both plain and simplified Chinese read guides.xml, and traditional Chinese has its own file.
    // Japanese has none and falls back to the English one, hence id 2.
    const std::pair<int32_t, int> cases[] = {{LocalizationManager::ChineseSimplified, 1},
                                             {LocalizationManager::Chinese, 1},
                                             {LocalizationManager::English, 2},
                                             {kJapanese, 2},
                                             {LocalizationManager::ChineseTraditional, 3}};
    for (const auto& [language, id] : cases) {
        Speak(language);
        ASSERT_TRUE(GameDataManager::LoadGuideData()) << language;
        // A single guide also shows that nothing of the previous language lingers: from the third
        // case on, ids 1 and 2 would otherwise stand side by side.
        ASSERT_EQ(GameDataManager::guideUnits.size(), 1u) << language;
        EXPECT_EQ(GameDataManager::guideUnits.begin()->first, id) << language;
    }
}

TEST_F(GameDataManagerGuidesTest, AMissingFileFailsNamingItAndTheDataTablesGoWithTheGuides) {
    // No script has been written yet, so the load has to fail on the traditional Chinese file.
    Speak(LocalizationManager::ChineseTraditional);
    auto status = GameDataManager::LoadGuideData();
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("guides_ct.xml"), std::string::npos) << status.error();
    EXPECT_TRUE(GameDataManager::guideUnits.empty());

    WriteScripts();
    // An earlier failure does not stick: the same call succeeds once the file is there.
    ASSERT_TRUE(GameDataManager::LoadGuideData());
    EXPECT_EQ(GameDataManager::guideUnits.size(), 1u);
    // Clearing the data tables empties the guides as well, so they have to be loaded again
    // afterwards.
    TemplateDataManager::ClearAllTemplateData();
    EXPECT_TRUE(GameDataManager::guideUnits.empty());
}

}  // namespace

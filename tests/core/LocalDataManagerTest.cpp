// Stored lists and counters, the tutorial's progress, and the files of the
// persistent folder and the data folder.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/GlobalSetting.h"
#include "core/LocalDataManager.h"
#include "data/FileTools.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

using engine::KeyValueStore;
using LDM = LocalDataManager;

namespace {

// Each test reads and writes through LocalDataManager's static functions, then checks the stored
// text behind them directly, so reading and writing are tested apart.
class LocalDataManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This static list outlives a test run in the same process. Left uncleared, a product
        // added by one test would count as already open in the next.
        LDM::openProductIds.clear();
    }
    // Gives tests a path to the file itself, so they can plant or inspect its bytes without
    // LocalDataManager or FileTools.
    std::string Persistent(const std::string& name) const { return (engine_->dir() / name).string(); }
};

TEST_F(LocalDataManagerTest, MarkListsReadWhatIsStoredAndWritesSwitchTheBarsMarks) {
    // The bar has to exist before the writes below, because its red points are what they switch.
    auto* bar = engine::GameObject::Create("UI_MainMenu_Bottom")->AddComponent<UI_MainMenu_Bottom>();
    KeyValueStore::SetString("openStructureIds", "5,7");
    const auto& first = LDM::OpenStructures();
    const auto& second = LDM::OpenStructures();
    EXPECT_EQ(second, (std::vector<int32_t>{5, 7}));  // replaced, not appended
    // Both reads return a reference to one shared list, so a reference kept by a caller changes
    // with the next read.
    EXPECT_EQ(&first, &second);

    LDM::OpenStructures({100011, 100040});
    EXPECT_EQ(KeyValueStore::GetString("openStructureIds"), "100011,100040");
    EXPECT_TRUE(bar->structuresRedPoint());
    EXPECT_EQ(first, (std::vector<int32_t>{5, 7}));  // a write leaves the list until the next read

    KeyValueStore::SetString("addHeroInsIds", "3");
    // 3 is already in the list, so the text stays "3"; the new 8 below is appended after a comma.
    LDM::AddHeroInsId(3);
    EXPECT_EQ(KeyValueStore::GetString("addHeroInsIds"), "3");
    LDM::AddHeroInsId(8);
    EXPECT_EQ(KeyValueStore::GetString("addHeroInsIds"), "3,8");
    EXPECT_TRUE(bar->heroRedPoint());
    // An empty list stores the empty text and switches the hero mark off again.
    LDM::AddHeroInsIds({});
    EXPECT_EQ(KeyValueStore::GetString("addHeroInsIds"), "");
    EXPECT_FALSE(bar->heroRedPoint());
    EXPECT_TRUE(LDM::AddHeroInsIds().empty());
}

TEST_F(LocalDataManagerTest, WritingMarksWithoutABarStillStoresThem) {
    // The test proves something only while no bar instance is left over from elsewhere.
    ASSERT_EQ(UI_MainMenu_Bottom::Instance(), nullptr);
    LDM::OpenStructures({9});
    EXPECT_EQ(KeyValueStore::GetString("openStructureIds"), "9");
}

TEST_F(LocalDataManagerTest, ShopOfferCountersAndABrokenList) {
    // A minus sign is read as part of the number, so -1 comes back as an entry like the others.
    KeyValueStore::SetString("TimelimitedCommodityIds", "1700000000,12,-1,40");
    EXPECT_EQ(LDM::TimelimitedShop(), (std::vector<int32_t>{1700000000, 12, -1, 40}));
    LDM::TimelimitedShop({1700001800, 7});
    EXPECT_EQ(KeyValueStore::GetString("TimelimitedCommodityIds"), "1700001800,7");
    // Splits into five pieces, "", "5", "", "6" and "", of which only the two numbers remain.
    KeyValueStore::SetString("TimelimitedCommodityIds", ",5,,6,");
    EXPECT_EQ(LDM::TimelimitedShop(), (std::vector<int32_t>{5, 6}));  // empty pieces skipped

    testsupport::LogCapture log;
    // One bad piece voids the whole list: the readable 5 is dropped along with "x7".
    KeyValueStore::SetString("openStructureIds", "5,x7");
    EXPECT_TRUE(LDM::OpenStructures().empty());
    EXPECT_TRUE(log.Contains("not a number"));

    EXPECT_EQ(LDM::PiaoFuBoxTodayGetNum(), 0);
    LDM::PiaoFuBoxTodayGetNum(3);
    EXPECT_EQ(KeyValueStore::GetInt("PiaoFuBoxTodayGetNum"), 3);
}

TEST_F(LocalDataManagerTest, TutorialProgressRoundTripsAndNothingStoresTheEmptyText) {
    EXPECT_FALSE(LDM::GetGuideProgress().has_value());
    GuideProgress progress;
    progress.currentGuideId = 6;
    progress.currentGuideStepIndex = 3;
    progress.stepIndexes = std::vector<int32_t>{0, 4};
    LDM::SaveGuideFile(&progress);
    // Compared as exact text, which fixes the field names, their order and the absence of spaces.
    EXPECT_EQ(KeyValueStore::GetString("guidesaveflag"),
              "{\"currentGuideId\":6,\"currentGuideStepIndex\":3,\"stepIndexes\":[0,4]}");
    auto back = LDM::GetGuideProgress();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->currentGuideStepIndex, 3);
    EXPECT_EQ(back->stepIndexes, progress.stepIndexes);

    LDM::SaveGuideFile(nullptr);
    // The fallback "unset" tells a stored empty text from a key that does not exist.
    EXPECT_EQ(KeyValueStore::GetString("guidesaveflag", "unset"), "");
    EXPECT_FALSE(LDM::GetGuideProgress().has_value());

    testsupport::LogCapture log;
    // Text cut off after the colon gives no progress at all, plus a log line, rather than a
    // half-filled record.
    KeyValueStore::SetString("guidesaveflag", "{\"currentGuideId\":");
    EXPECT_FALSE(LDM::GetGuideProgress().has_value());
    EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(LocalDataManagerTest, UnlockedProductsAreStoredAsAnArrayAndReportedOnce) {
    // The number listened for holds 46 above the low 16 bits and the product id in them: 46 *
    // 65536 + 12 = 3014668. The probes must exist before the products are added, or they would
    // miss the reports.
    testsupport::QuestProbe first(46 * 65536 + 12), second(46 * 65536 + 40);
    LDM::AddOpenProductItemId(12);
    LDM::AddOpenProductItemId(40);
    // A repeated id is neither stored nor reported again, hence one report for each probe.
    LDM::AddOpenProductItemId(12);
    EXPECT_EQ(KeyValueStore::GetString("openedProductIds"), "[12,40]");
    EXPECT_EQ(first.heard(), 1);
    EXPECT_EQ(second.heard(), 1);

    // 99 is in memory only, so its absence after the load shows that loading replaces the list
    // instead of merging.
    LDM::openProductIds = {99};
    LDM::LoadOpenProductIds();
    EXPECT_EQ(LDM::openProductIds, (std::vector<int32_t>{12, 40}));
    KeyValueStore::SetString("openedProductIds", "");
    LDM::LoadOpenProductIds();  // nothing stored: the list stays
    EXPECT_EQ(LDM::openProductIds, (std::vector<int32_t>{12, 40}));
}

TEST_F(LocalDataManagerTest, InitEmptiesTheFourTexts) {
    KeyValueStore::SetString("openStructureIds", "1");
    KeyValueStore::SetString("openedProductIds", "[3]");
    KeyValueStore::SetInt("PiaoFuBoxTodayGetNum", 2);
    LDM::Init();
    // Two of these keys were not set above; the fallback "unset" would show up if Init skipped
    // them.
    for (const char* key : {"openStructureIds", "addHeroInsIds", "guidesaveflag", "openedProductIds"})
        EXPECT_EQ(KeyValueStore::GetString(key, "unset"), "") << key;
    // The counter is not one of the emptied texts and keeps its 2.
    EXPECT_EQ(LDM::PiaoFuBoxTodayGetNum(), 2);
}

TEST_F(LocalDataManagerTest, PersistentFilesAreReadWholeAndReplacedWhole) {
    EXPECT_FALSE(LDM::HadLocalData("playerdata"));
    // A missing file reads as empty text, so only HadLocalData tells it from an empty one.
    EXPECT_EQ(LDM::ReadFile("playerdata"), "");
    const std::string save = "{\"buildings\":[]}|{\"goldCoin\":50000,\"name\":\"\\u5F20\"}";
    ASSERT_TRUE(LDM::SaveFile(save, "playerdata"));
    EXPECT_TRUE(LDM::HadLocalData("playerdata"));
    EXPECT_EQ(testsupport::ReadFile(Persistent("playerdata")), save);  // no byte-order mark
    EXPECT_EQ(LDM::ReadFile("playerdata"), save);
    // A byte-order mark put in front by another writer is dropped on reading.
    testsupport::WriteFile(Persistent("playerdata"), "\xEF\xBB\xBF" + save);
    EXPECT_EQ(LDM::ReadFile("playerdata"), save);
    // A name that climbs out of the persistent folder is refused, and the result says so.
    EXPECT_FALSE(LDM::SaveFile(save, "../playerdata"));
}

TEST_F(LocalDataManagerTest, DataFilesLieInThePersistentFolderOnTheDesktop) {
    EXPECT_EQ(GlobalSetting::PATH_LOCAL_WRITE(), engine::Application::persistentDataPath() + "/");
    EXPECT_EQ(GlobalSetting::PackagePathByPlatform(), "");
    // The explicit string_view picks the text overload; the byte vector below goes through the
    // other one.
    ASSERT_TRUE(
        FileTools::CreateFile(Persistent("item.json"), std::string_view("\xEF\xBB\xBF{\"1\":\"{}\"}")));
    EXPECT_TRUE(FileTools::ExistFile("item.json"));
    EXPECT_EQ(FileTools::GetFile("item.json"), "{\"1\":\"{}\"}");
    const std::vector<uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(FileTools::CreateFile(Persistent("map.xml"), bytes));
    // The length 4 is needed because the literal starts with a zero byte, where a plain C string
    // would end.
    EXPECT_EQ(testsupport::ReadFile(Persistent("map.xml")), std::string("\0\1\2\xFF", 4));

    testsupport::LogCapture log;
    EXPECT_FALSE(FileTools::GetFile("mail.json").has_value());
    EXPECT_TRUE(log.Contains("data file missing"));
    // Names leading out of the folder count as absent for both the check and the read.
    EXPECT_FALSE(FileTools::ExistFile("../keyvalues.json"));
    EXPECT_FALSE(FileTools::GetFile("../.engine/keyvalues.json").has_value());
}

TEST(FileToolsXmlTest, AttributesWithTheirDefaults) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<step id="-4" empty="" text="Tap the farm" bad="four"/>)"));
    pugi::xml_node step = doc.child("step");
    EXPECT_EQ(FileTools::getInt(step, "id"), -4);
    // A missing or empty attribute counts as 0, while text that is no number gives no value, so a
    // caller can tell bad data from an omitted attribute.
    EXPECT_EQ(FileTools::getInt(step, "missing"), 0);
    EXPECT_EQ(FileTools::getInt(step, "empty"), 0);
    EXPECT_EQ(FileTools::getInt(step, "bad"), std::nullopt);
    EXPECT_EQ(FileTools::getString(step, "text"), "Tap the farm");
    EXPECT_EQ(FileTools::getString(step, "missing"), "");
}

}  // namespace

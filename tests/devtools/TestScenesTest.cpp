// The scratch test scenes and the placeholder dialogs: bit packing, the level
// names, the bag table's JSON, the binary record file, the zoom image, the
// panel-binding buttons, every scene built and run, and both dialogs showing
// their test text and closing from every button.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameSetup.h"
#include "core/ui/UIManager.h"
#include "data/TextConstant.h"
#include "devtools/DemoScenes.h"
#include "devtools/PlaceholderDialogs.h"
#include "devtools/TestScenes.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using namespace engine;
using engine::ui::RectTransform;

namespace {

// Covers the developer test scenes and two placeholder dialogs, from plain helpers up to whole
// scenes. The first tests call static functions or a value type directly and need no engine. The
// scene tests choose a scene through the testscene setting, load it, and work on the component of
// the object that carries the same name. The dialogs are opened in a similar way through the
// panels.open setting. Both settings have to be written before the scene is loaded, and TearDown
// resets them so the next test does not inherit a choice.
TEST(TestIntTest, PackedBytesComeBackOutWithTheSignOfTheHighByte) {
    struct Case {
        int32_t high, middle, low;
        int32_t packed;
    } cases[] = {
        {1, 2, 3, 16908291},
        {200, 0, 0, -939524096},
        {0, 255, 65535, 0x00FFFFFF},
    };
    // The parts sit at bits 24, 16 and 0: 1, 2, 3 gives 16777216 + 131072 + 3 = 16908291. A high
    // part of 200 reaches the sign bit, so 3355443200 wraps to -939524096.
    for (const Case& c : cases) {
        int32_t v = TestInt::GetInt(c.high, c.middle, c.low);
        EXPECT_EQ(v, c.packed);
        // Only the high part comes back signed: 200 returns as 200 - 256 = -56, while 255 in the
        // middle and 65535 in the low part return unchanged.
        EXPECT_EQ(TestInt::GetHigh8(v), c.high > 127 ? c.high - 256 : c.high);
        EXPECT_EQ(TestInt::GetMiddle8(v), c.middle);
        EXPECT_EQ(TestInt::GetLow16(v), c.low);
    }
    EXPECT_EQ(TestInt::GetHigh8(TestInt::GetInt(200, 0, 0)), -56);
    TestInt::SetHintSize(nullptr, 1, 1);  // nothing
}

TEST(Test2Test, ThreeHundredFortyQuotedLevelNamesEachFollowedByAComma) {
    std::string text = Test2::LevelNames();
    // The last name has its comma too, so there are as many commas as names: 34 buildings with ten
    // levels make 340.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 340);
    // With start position 0, rfind can match only at the beginning, which makes this a prefix
    // check.
    EXPECT_EQ(text.rfind("\"民居1级\",", 0), 0u);
    EXPECT_EQ(text.back(), ',');
    EXPECT_NE(text.find("\"装饰10级\","), std::string::npos);
    EXPECT_EQ(Test2::buildingsLevel().size(), 34u);
}

TEST(TestjsonTest, TheBagTableIsWrittenWithoutBlanks) {
    std::string expected = "{\"grids\":[";
    const int counts[21] = {30,  45,  62,  78,  93,  110, 125, 141, 155, 170, 184,
                            201, 218, 235, 252, 269, 286, 303, 320, 337, 350};
    const int prices[4] = {1500, 7500, 18000, 25500};
    // Levels 0 to 3 have price type 0 and a price of their own, later ones type 1 at a flat 90.
    // Level 3 expects gridcount 78 and pricecount 25500, level 4 gridcount 93 and pricecount 90.
    for (int level = 0; level <= 20; ++level) {
        if (level) expected += ",";
        expected += "{\"level\":" + std::to_string(level) +
                    ",\"gridcount\":" + std::to_string(counts[level]) +
                    ",\"pricetype\":" + (level < 4 ? "0" : "1") +
                    ",\"pricecount\":" + std::to_string(level < 4 ? prices[level] : 90) + "}";
    }
    expected += "]}";
    EXPECT_EQ(Testjson::Json(), expected);
}

TEST(DemoClassTest, TheFixedLayoutReadsBackAndRefusesShortOrOversizedRecords) {
    DemoClass d(100, "abc");
    std::vector<uint8_t> bytes = d.Serialize();
    // Four bytes of id, four of length and three characters make 11.
    EXPECT_EQ(bytes.size(), 11u);
    auto back = DemoClass::Deserialize(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_id, 100);
    EXPECT_EQ(back->_myName, "abc");
    // The length still says 3 but only two characters are left, so the record must be refused.
    bytes.pop_back();
    EXPECT_FALSE(DemoClass::Deserialize(bytes));
    EXPECT_FALSE(DemoClass::Deserialize({1, 0, 0}));
    // Read low byte first, the length is 2147483647 while a single character follows.
    EXPECT_FALSE(DemoClass::Deserialize({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}))
        << "a length beyond any file";
}

class TestSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
    }
    void TearDown() override {
        Settings::Set("testscene", "");
        Settings::Set("panels.open", "");
        EngineTest::TearDown();
    }
    // Returns null when the load leaves no object of that name, which is how an unknown test name
    // shows up.
    GameObject* Open(const std::string& name) {
        Settings::Set("testscene", name);
        SceneManager::LoadScene("testscene");
        Frames(3);
        return SceneManager::FindObject(name);
    }
};

TEST_F(TestSceneTest, EverySceneBuildsAndRunsWithoutAnError) {
    for (const std::string& name : devtools::TestSceneNames()) {
        testsupport::LogCapture log;
        ASSERT_NE(Open(name), nullptr) << name;
        Frames(5);
        // Other log lines are allowed; only a missing animation fails the scene.
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("no animation"), std::string::npos) << name << ": " << line;
    }
    testsupport::LogCapture log;
    EXPECT_EQ(Open("NoSuchTest"), nullptr);
    EXPECT_TRUE(log.Contains("no test scene \"NoSuchTest\""));
}

TEST_F(TestSceneTest, BinTestReadsNothingBeforeAWriteAndTheRecordAfterIt) {
    ASSERT_NE(Open("BinTest"), nullptr);
    BinTest* t = SceneManager::FindObject("BinTest")->GetComponent<BinTest>();
    testsupport::LogCapture log;
    // This read has to come before the write, while the data folder has no demo.bin yet.
    EXPECT_FALSE(t->Read());
    EXPECT_TRUE(log.Contains("no demo.bin"));
    t->Write();
    EXPECT_TRUE(log.Contains("writedone"));
    EXPECT_TRUE(t->Read());
    EXPECT_TRUE(log.Contains("abc"));
    // The explicit length keeps the two zero bytes, which a plain C string would cut off. Three
    // bytes are too few even for the id.
    Files::WriteAtomic(Files::PersistentPath("demo.bin"), std::string("\x64\0\0", 3));
    EXPECT_FALSE(t->Read());
    EXPECT_TRUE(log.Contains("holds no whole record"));
}

TEST_F(TestSceneTest, TheZoomImageFollowsTheZoomWithoutGrowingFrameByFrame) {
    ASSERT_NE(Open("ZoomTest"), nullptr);
    ZoomTest* t = SceneManager::FindObject("ZoomTest")->GetComponent<ZoomTest>();
    RectTransform* r = RectTransform::Of(t->image->gameObject());
    Vector2 start = r->sizeDelta();
    Frames(10);
    // The size must be exactly the same after ten frames; a size scaled from its own last value
    // would drift here.
    EXPECT_EQ(r->sizeDelta(), start);
    Camera::main()->orthographicSize = t->oldsize * 2;
    Frames(10);
    // Twice the camera size gives half the width, however many frames pass. Halving again on each
    // of the ten frames would leave start.x / 1024.
    EXPECT_FLOAT_EQ(r->sizeDelta().x, start.x / 2);
}

TEST_F(TestSceneTest, TestUIMakesAButtonPerTemplateAndBindsNoPanelWithoutABuilding) {
    ASSERT_NE(Open("TestUI"), nullptr);
    TestUI* t = SceneManager::FindObject("TestUI")->GetComponent<TestUI>();
    GameObject* first = t->grid->Find("0");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(t->grid->Find("1"), nullptr);
    EXPECT_FALSE(t->item->activeSelf());
    testsupport::LogCapture log;
    // Click is given only the button's object, so the object must lead to the template: 0 to
    // 100070, 1 to 100090.
    t->Click(first);
    t->Click(t->grid->Find("1"));
    EXPECT_TRUE(log.Contains("factory panel of building template 100070"));
    EXPECT_TRUE(log.Contains("shop panel of building template 100090"));
}

TEST_F(TestSceneTest, BothDialogsShowTheTestTextAtTheTopAndEveryButtonClosesThem) {
    struct Case {
        std::string name;
        // A function and not a pointer, because the dialog does not exist while this table is
        // built and every case loads the scene again.
        std::function<ui::Button*()> button;
    } cases[] = {
        {"UI_BuyorSell_equip", [] { return UI_BuyorSell_equip::Instance()->BtnOk.Get(); }},
        {"UI_BuyorSell_equip", [] { return UI_BuyorSell_equip::Instance()->BtnClose.Get(); }},
        {"UI_BuyorSell_equip", [] { return UI_BuyorSell_equip::Instance()->btnClose_Back.Get(); }},
        {"UI_use_drawing", [] { return UI_use_drawing::Instance()->BtnSell.Get(); }},
        {"UI_use_drawing", [] { return UI_use_drawing::Instance()->BtnClose.Get(); }},
        {"UI_use_drawing", [] { return UI_use_drawing::Instance()->btnClose_Back.Get(); }},
    };
    for (const Case& c : cases) {
        Settings::Set("panels.open", c.name);
        SceneManager::LoadScene("panels");
        Frames(3);
        UIManager* ui = UIManager::Instance();
        ASSERT_TRUE(ui->IsUIOpen(c.name)) << c.name;
        if (c.name == "UI_BuyorSell_equip") {
            auto* d = UI_BuyorSell_equip::Instance();
            EXPECT_NE(d->TxtItemGetPath->text().find("获取途径:"), std::string::npos);
            EXPECT_NE(d->TxtItemGetPath->text().find("道具出处1道具出处的测试文字\n"), std::string::npos);
            // Position 1 is the top of the scrolled text, 0 the bottom.
            EXPECT_FLOAT_EQ(d->scrollRect->verticalNormalizedPosition(), 1);
        } else {
            auto* d = UI_use_drawing::Instance();
            // Its language text has no place for the test text: the title alone.
            EXPECT_EQ(d->TxtItemGetPath->text(), TextConstant::GetPathTitleWithColor().value_or(""));
            EXPECT_FALSE(d->GoHint->activeSelf());
            EXPECT_EQ(d->metrials[2]->name(), "2");
            EXPECT_FLOAT_EQ(d->scrollRect->verticalNormalizedPosition(), 1);
        }
        testsupport::LogCapture log;
        ui::Button* b = c.button();
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
        Frames(2);
        EXPECT_FALSE(ui->IsUIOpen(c.name)) << c.name;
        // Each button logs either the ok line or the close line, so the sum is 1 when one press
        // ran one handler.
        EXPECT_EQ(log.Count("ClickOk>>>>>>>>>>>>>>>>") + log.Count("ClickClose--------------------"), 1);
    }
    EXPECT_FALSE(Files::Exists(Files::PersistentPath("playerdata"))) << "the dialogs save nothing";
}

}  // namespace

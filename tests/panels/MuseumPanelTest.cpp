// The museum: complete sets of a collection's record, the panel's rows made
// from the player's records (made on the first opening), claims of the first
// and later sets and the museum's sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/BuildingTestSupport.h"
#include "city/MuseumItemData.h"
#include "core/EventCenter.h"
#include "core/TextFormat.h"
#include "data/GameMuseumTemplate.h"
#include "engine/ui/Image.h"
#include "panels/UI_build_museum.h"
#include "support/LogCapture.h"

namespace {

// Each test enters a city that holds one museum, opens the panel through that building, then
// compares the rows, the player's data and the toast. The fixture also listens for structure state
// events and keeps the museum's flags in museumFlags, so a test can check which sign changes were
// sent and in what order.
class MuseumPanelTest : public testsupport::BuildingTest {
protected:
    static constexpr int32_t kMuseum = 100237;
    static constexpr int32_t kSmall = 990;  // a collection of three items, made by the test

    void SetUp() override {
        BuildingTest::SetUp();
        GameMuseumTemplate small;
        small.id = kSmall;
        small.nameEn = small.nameCn = small.nameCt = "Gears";
        small.firstRewardCount = 30;
        small.otherRewardCount = 10;
        small.itemIds = {611, 612, 613};
        // The collection goes into the shared static table, so loops over gameMuseumTemplates,
        // such as the one in the first-opening test, meet it as well.
        MuseumTemplateManager::gameMuseumTemplates.TryAdd(kSmall, std::move(small));
        EventCenter::AddListener(EventCenter::EventType::ChangeStructureState, this, &MuseumPanelTest::Heard);
    }
    void TearDown() override {
        // Removed with the same object and method it was added with, so that no event is sent to a
        // fixture that is already destroyed.
        EventCenter::RemoveListener(EventCenter::EventType::ChangeStructureState, this,
                                    &MuseumPanelTest::Heard);
        BuildingTest::TearDown();
    }
    // Keeps only events whose first value is 5. An event without a second value is stored as -1,
    // which can match neither of the expected flags 1 and 0.
    void Heard(const EventCenter::IntArray& args) {
        if (!args.empty() && args[0] == 5) museumFlags.push_back(args.size() > 1 ? args[1] : -1);
    }
    // Counts are matched to the collection's itemIds by position. This overload hides the base
    // class's Record, which is why Open has to write BuildingTest::Record for the building.
    static MuseumItemData Record(int32_t museum, std::vector<int32_t> counts, int32_t claimed = 0) {
        MuseumItemData m;
        m.museumTemplateId = museum;
        m.itemHadCount = std::move(counts);
        m.hadGetCount = claimed;
        return m;
    }
    static int32_t FirstCollection() { return MuseumTemplateManager::gameMuseumTemplates.begin()->id; }
    // The records are set before the panel opens, because the rows are made from them. Flags heard
    // while the city loads are dropped, so museumFlags covers only the opening and what follows.
    // The default of 200 diamonds is the base of the sums in the tests.
    UI_build_museum* Open(std::vector<MuseumItemData> records, int32_t diamonds = 200) {
        EnterCity({BuildingTest::Record(kMuseum, 9, 9, 2)}, [&](PlayerData& p) {
            p.museumItems = records;
            p.diamond = diamonds;
        });
        museumFlags.clear();
        GameDataManager::GetStructureByInsId(2)->OpenStructureUI();
        Frames(1);
        return UI_build_museum::Instance();
    }
    // The index is the row's place in the panel, which differs from the record's place once a
    // record has been skipped.
    static engine::GameObject* Row(UI_build_museum* p, size_t i) { return p->items[i].Get(); }
    static std::string TextOf(engine::GameObject* o, int child) {
        engine::GameObject* c = o ? o->GetChild(child) : nullptr;
        auto* t = c ? c->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static std::string Shown(const engine::ui::Text* t) { return t ? t->text() : "<none>"; }

    std::vector<int32_t> museumFlags;
};

TEST_F(MuseumPanelTest, CompleteSetsAreTheSmallestCountOverEveryItemOfTheCollection) {
    struct Case {
        int32_t museum;
        std::vector<int32_t> counts;
        int32_t sets;
    };
    const int32_t five = FirstCollection();
    ASSERT_EQ(MuseumTemplateManager::GetMuseumTemplate(five)->itemIds.size(), 5u);
    // {3, 1, 2} makes 1 set. {3, 3, 3} makes 0 in a collection of five, since the two missing
    // counts are taken as 0. No counts at all also make 0. Collection 12345 has no template, so
    // only the listed counts matter and {4, 5} makes 4.
    for (const Case& c : {Case{kSmall, {3, 1, 2}, 1}, Case{five, {3, 3, 3}, 0},
                          Case{five, {2, 2, 2, 2, 3}, 2}, Case{kSmall, {}, 0}, Case{12345, {4, 5}, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(c.counts));
        EXPECT_EQ(Record(c.museum, c.counts).HadGetAllCount(), c.sets);
    }
}

TEST_F(MuseumPanelTest, TheFirstOpeningMakesOneEmptyRecordPerCollection) {
    UI_build_museum* panel = Open({});
    ASSERT_NE(panel, nullptr);
    const auto& records = GameMain::player->museumItems;
    ASSERT_EQ(records.size(), MuseumTemplateManager::gameMuseumTemplates.size());
    size_t i = 0;
    for (const GameMuseumTemplate& museum : MuseumTemplateManager::gameMuseumTemplates) {
        SCOPED_TRACE(museum.id);
        EXPECT_EQ(records[i].museumTemplateId, museum.id);
        // One zero for each item, so later code can index the counts by the item's position.
        EXPECT_EQ(records[i].itemHadCount, std::vector<int32_t>(museum.itemIds.size(), 0));
        EXPECT_EQ(records[i].hadGetCount, 0);
        ++i;
    }
    EXPECT_EQ(panel->items.size(), records.size());
    EXPECT_EQ(Shown(panel->TxtCount.Get()),
              FormatText(Text("museum_hadtypecounthint"), 0, static_cast<int32_t>(records.size())));
    EXPECT_EQ(Shown(panel->TxtTitle.Get()), Text("museum_title"));
}

TEST_F(MuseumPanelTest, TwoSetsPayTheFirstThenTheOtherRewardThenRefuseAndTheSignGoes) {
    const int32_t five = FirstCollection();
    const GameMuseumTemplate& museum = *MuseumTemplateManager::GetMuseumTemplate(five);
    ASSERT_EQ(museum.firstRewardCount, 50);
    ASSERT_EQ(museum.otherRewardCount, 20);
    // The smallest of 2, 2, 2, 2, 3 is 2, so two claims are open and the third copy of the last
    // item adds nothing.
    UI_build_museum* panel = Open({Record(five, {2, 2, 2, 2, 3})});
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->items.size(), 1u);
    engine::GameObject* row = Row(panel, 0);
    engine::GameObject* reward = row->GetChild(UI_build_museum::kReward);
    auto grey = [&] { return reward->GetComponent<engine::ui::Image>()->grey; };
    EXPECT_EQ(TextOf(reward, 0), "50");
    EXPECT_FALSE(grey());

    // With nothing claimed yet the first reward is paid: 200 + 50 = 250. One of two sets is still
    // open, so the button stays lit and now offers 20.
    panel->ClickGetReward(row);
    EXPECT_EQ(GameMain::player->diamond, 250);
    EXPECT_EQ(TextOf(reward, 0), "20");
    EXPECT_FALSE(grey());
    EXPECT_EQ(TextOf(row->GetChild(UI_build_museum::kNames), 1),
              FormatText(Text("museum_rewardedcounthint"), 1));
    // This claim goes through the button itself rather than the handler. 250 + 20 = 270, and with
    // 2 of 2 sets claimed the button turns grey.
    TapButton(reward->GetComponent<engine::ui::Button>());
    EXPECT_EQ(GameMain::player->diamond, 270);
    EXPECT_TRUE(grey());
    EXPECT_EQ(GameMain::player->museumItems[0].hadGetCount, 2);
    EXPECT_EQ(museumFlags, (std::vector<int32_t>{1, 0}));

    // Writes out any save still due from the two claims, so that IsSaveDue below speaks only of
    // the refused one.
    GameDataManager::FlushSave();
    panel->ClickGetReward(row);
    EXPECT_EQ(ToastText(), Text("museum_norewardhint"));
    EXPECT_EQ(GameMain::player->diamond, 270);
    EXPECT_EQ(GameMain::player->museumItems[0].hadGetCount, 2);
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_EQ(Shown(panel->TxtCount.Get()), FormatText(Text("museum_hadtypecounthint"), 1, 1));
}

TEST_F(MuseumPanelTest, SlotsShowFoundItemsTheirCountsAndADashPastTheCollection) {
    // Two of three items are found, but the smallest count is 0, so the reward of 30 is shown on a
    // grey button.
    UI_build_museum* panel = Open({Record(kSmall, {0, 4, 1}, 0)});
    ASSERT_NE(panel, nullptr);
    engine::GameObject* row = Row(panel, 0);
    // Slot 0 belongs to the collection but has no item yet, so it is hidden with a count of 0.
    // Slots 3 and 4 lie past its three items and get a dash.
    const bool shown[5] = {false, true, true, false, false};
    const char* counts[5] = {"0", "4", "1", "-", "-"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(row->GetChild(k)->activeSelf(), shown[k]);
        EXPECT_EQ(TextOf(row->GetChild(UI_build_museum::kFirstCount + k), 0), counts[k]);
    }
    EXPECT_EQ(row->GetChild(1)->name(), "612");
    EXPECT_EQ(TextOf(row->GetChild(UI_build_museum::kNames), 0), "Gears");
    EXPECT_EQ(TextOf(row->GetChild(UI_build_museum::kReward), 0), "30");
    EXPECT_TRUE(row->GetChild(UI_build_museum::kReward)->GetComponent<engine::ui::Image>()->grey);
}

TEST_F(MuseumPanelTest, AShortRecordIsLengthenedWithZerosAndOneOfAGoneCollectionGetsNoRow) {
    const int32_t five = FirstCollection();
    // Must exist before Open, since both messages are logged during the opening.
    testsupport::LogCapture log;
    UI_build_museum* panel = Open({Record(77777, {9, 9}), Record(five, {3, 3, 3})});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.Contains("collection 77777 is not in the museum's table"));
    EXPECT_TRUE(log.Contains("the others start at 0"));
    ASSERT_EQ(panel->items.size(), 1u);
    EXPECT_EQ(Row(panel, 0)->name(), "1");  // rows keep the record's place
    // The zeros are written into the player's own record, not just shown. The smallest count is
    // then 0, so the claim below is refused and the diamonds stay at 200.
    EXPECT_EQ(GameMain::player->museumItems[1].itemHadCount, (std::vector<int32_t>{3, 3, 3, 0, 0}));
    panel->ClickGetReward(Row(panel, 0));
    EXPECT_EQ(ToastText(), Text("museum_norewardhint"));
    EXPECT_EQ(GameMain::player->diamond, 200);
}

}  // namespace

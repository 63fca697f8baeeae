// The bank: income up to its stock (doubled in double-coin time), the coins
// earned away, the take-out, the refill from the stored key, the coin sign and
// its place over the bank; the museum and the town hall by their own kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/Bank.h"
#include "city/BuildingTestSupport.h"
#include "city/CameraManager.h"
#include "city/Museum.h"
#include "city/Shizhengting.h"
#include "core/NetworkManager.h"
#include "data/GameItemTemplate.h"
#include "engine/motion/Animator.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "panels/UI_build_bank.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

namespace {

class BankTest : public testsupport::BuildingTest {
protected:
    static constexpr int32_t kBank = 100249;  // level 1: a stock of 60000
    static constexpr int32_t kStock = 60000;
    static constexpr int32_t kBakery = 100120;

    // One recorded call of the popup hook, with its arguments in order.
    struct Popup {
        std::string title, entry, icon;
        int32_t count;
    };

    // Double-coin time is a static value that would outlive the test and double the income of the
    // next one, so it is ended before the base class takes the city down.
    void TearDown() override {
        GameConfig::DoubleCoinsTime(0);
        BuildingTest::TearDown();
    }

    // The city with a bank at (9, 9) (and a bakery at (9, 5) when asked).
    Bank* EnterWithBank(bool bakery = false) {
        // The last number of a record is its instance id: the bank is 2 and the bakery 3, and the
        // tests look them up by these.
        std::vector<std::shared_ptr<StructureData>> more{Record(kBank, 9, 9, 2)};
        if (bakery) more.push_back(Record(kBakery, 9, 5, 3));
        EnterCity(more);
        // The popups the rules ask for, heard in place of the screen's.
        PlayerDataHooks::screen.commonHint2 = [this](const std::string& title, const std::string& entry,
                                                     const std::string& icon, int32_t count) {
            // The hook is set after the city is entered, so popups of the login are not in the
            // list.
            popups_.push_back({title, entry, icon, count});
        };
        StructureData* record = GameDataManager::GetBank();
        // Null when there is no bank or when its structure is of another kind, so each test
        // asserts the result before using it.
        return record ? dynamic_cast<Bank*>(record->GetStructure()) : nullptr;
    }
    // Sets the bank's coins directly, without the income rules and without touching the stored
    // key. The limit is set before the coins go in, and a count of 0 just leaves the depot empty.
    static void Hold(StructureData& bank, int32_t coins) {
        bank.depot.ClearDepot();
        bank.depot.limitCapacity(kStock);
        if (coins > 0) bank.depot.Add(GameConfig::TEMPCOINID, coins);
    }
    // The default of -7 tells a missing key apart from a stored 0.
    static int32_t Stored() { return engine::KeyValueStore::GetInt(GameConfig::TempCoinSaveCount, -7); }

    std::vector<Popup> popups_;
};

TEST_F(BankTest, TheTemplatesOfTheBankMuseumAndTownHallMakeTheirOwnKinds) {
    EnterCity({Record(kBank, 9, 9, 2), Record(100237, 9, 5, 3)});
    EXPECT_NE(dynamic_cast<Bank*>(GameDataManager::GetStructureByInsId(2)), nullptr);
    EXPECT_NE(dynamic_cast<Museum*>(GameDataManager::GetStructureByInsId(3)), nullptr);
    auto* hall = dynamic_cast<Shizhengting*>(TownHall());
    ASSERT_NE(hall, nullptr);
    // The name is set through the structure and read from the record, which shows that it lands in
    // the data that belongs to the hall.
    hall->SetStructureName("Brassport");
    EXPECT_EQ(GameDataManager::GetTownHall()->StructurName, "Brassport");
}

TEST_F(BankTest, IncomeIsCappedAtTheStockDoubledInDoubleCoinTimeAndCountedOnceForTheAverage) {
    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    // The coins held, the income, the seconds of double-coin time left, and the coins held
    // afterwards.
    struct Case {
        int32_t held, count, doubleSeconds, held_after;
    };
    // Doubling comes before the cap: 59900 + 2 * 60 would be 60020 and stops at 60000, while
    // without doubling it ends at 59960. One second of double time is enough to double, and a full
    // bank takes nothing more.
    for (const Case& c : {Case{kStock - 100, 60, 300, kStock}, Case{kStock - 100, 60, 0, kStock - 40},
                          Case{0, 60, 1, 120}, Case{0, 60, 0, 60}, Case{kStock, 10, 0, kStock}}) {
        SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.count));
        Hold(bank->Data(), c.held);
        GameConfig::DoubleCoinsTime(c.doubleSeconds);
        // The running total is compared as a difference, because it goes on growing from case to
        // case.
        const int32_t before = GameMain::Instance()->goldCount;
        Bank::AddTempCoin(bank->Data(), c.count);
        EXPECT_EQ(bank->TempCoinCount(), c.held_after);
        // The stored count follows the depot in the same call, with no save in between.
        EXPECT_EQ(Stored(), c.held_after);
        // The full amount counts even when the bank could not hold it: in the last row the total
        // grows by 10 while the bank stays at 60000.
        EXPECT_EQ(GameMain::Instance()->goldCount, before + c.count);  // never doubled
        EXPECT_EQ(bank->IsFull(), c.held_after >= kStock);
    }
}

TEST_F(BankTest, TheAverageCountsAtLeastOneSecondOfPlay) {
    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    // The play time is static, so it is kept here and put back at the end for the tests that
    // follow.
    const int32_t realTime = NetworkManager::realTime;
    GameMain::Instance()->goldCount = 0;
    // The average is the total earned divided by the seconds played. At 0 seconds it divides by 1,
    // so 90 coins give 90.
    NetworkManager::realTime = 0;  // the first second of a run
    bank->AddTempCoin(90);
    EXPECT_FLOAT_EQ(GameMain::player->GoldcoinAverageValue, 90);
    NetworkManager::realTime = 10;
    bank->AddTempCoin(10);
    // The total is now 90 + 10, over 10 seconds.
    EXPECT_FLOAT_EQ(GameMain::player->GoldcoinAverageValue, 10);
    NetworkManager::realTime = realTime;
}

TEST_F(BankTest, ATakeOutPaysEverythingClearsTheShopsTakingsTellsTheQuestsAndSaves) {
    Bank* bank = EnterWithBank(true);
    ASSERT_NE(bank, nullptr);
    StructureData* bakery = GameDataManager::GetStructureDataByInsId(3);
    ASSERT_NE(bakery, nullptr);
    // The first probe hears how often coins were taken out, the second how many.
    testsupport::QuestProbe takeOuts(5), taken(18);
    // Entering the city may have left a save due. It is written first, so the checks below see
    // only what the take-out asks for.
    GameDataManager::FlushSave();
    const int32_t gold = GameMain::player->goldCoin;

    // Nothing held: nothing happens, nothing is saved.
    Hold(bank->Data(), 0);
    // A mark on the shop's takings: an empty take-out must leave it, and a real one must clear it.
    bakery->TempValue = 7;
    bank->TakeOut();
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_EQ(GameMain::player->goldCoin, gold);
    EXPECT_EQ(bakery->TempValue, 7);
    EXPECT_EQ(takeOuts.heard(), 0);

    Hold(bank->Data(), 50000);
    // Hold fills only the depot, so the stored key is set by hand to match and the later 0 shows
    // that the take-out cleared it.
    engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, 50000);
    bank->TakeOut();
    EXPECT_EQ(GameMain::player->goldCoin, gold + 50000);
    EXPECT_EQ(bank->TempCoinCount(), 0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(bakery->TempValue, 0);
    EXPECT_EQ(takeOuts.heard(), 1);
    // The second probe adds up the amount, all 50000 from one take-out.
    EXPECT_EQ(taken.heard(), 50000);
    EXPECT_TRUE(GameDataManager::IsSaveDue());
}

TEST_F(BankTest, CoinsEarnedAwayAreStoredAtOnceAndThePopupShowsWhatWentIn) {
    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    struct Case {
        int32_t held, offline, held_after;
        bool popup;
        int32_t shown;
    };
    // The popup shows what went in and not what was earned: with room for 100, earnings of 1800
    // show as 100. When nothing goes in, because the bank is full or nothing was earned, there is
    // no popup.
    for (const Case& c : {Case{0, 1800, 1800, true, 1800}, Case{kStock - 100, 1800, kStock, true, 100},
                          Case{kStock, 1800, kStock, false, 0}, Case{500, 0, 500, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.offline));
        Hold(bank->Data(), c.held);
        engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, c.held);
        popups_.clear();
        bank->AddOfflineCoin(c.offline);
        EXPECT_EQ(bank->TempCoinCount(), c.held_after);
        EXPECT_EQ(Stored(), c.held_after);
        // Asserted, because the lines below read the first popup.
        ASSERT_EQ(popups_.size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(popups_[0].title, Text("commonbtn_offlinerewardtitle"));
            EXPECT_EQ(popups_[0].entry, TextConstant::itemTypeDesc()[0]);
            EXPECT_EQ(popups_[0].icon, ItemTemplateManager::GetGameItemTemplate(269)->icon);
            EXPECT_EQ(popups_[0].count, c.shown);
        }
    }
}

TEST_F(BankTest, TheRefillTakesTheStoredCountAndANegativeOneAsNothing) {
    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    struct Case {
        bool stored;
        int32_t value, held;
        bool logged;
    };
    // A missing key counts as 0 and is normal, so it is not logged. A negative count also becomes
    // 0 but leaves a log line, and 90000 is cut to the stock of 60000 without one.
    for (const Case& c : {Case{true, 300, 300, false}, Case{false, 0, 0, false}, Case{true, -40, 0, true},
                          Case{true, 90000, kStock, false}}) {
        SCOPED_TRACE(c.value);
        // The refill has to replace these 1234 coins. If it added to them, the first case would
        // end at 1534.
        Hold(bank->Data(), 1234);
        if (c.stored)
            engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, c.value);
        else
            engine::KeyValueStore::DeleteKey(GameConfig::TempCoinSaveCount);
        testsupport::LogCapture log;
        Bank::RefillFromStore(bank->Data());
        EXPECT_EQ(bank->TempCoinCount(), c.held);
        EXPECT_EQ(log.Contains("the bank starts from 0"), c.logged);
    }
}

TEST_F(BankTest, TheCoinSignFillsWithTheCoinsBeatsWhenFullAndCollectsWhenTapped) {
    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    Hold(bank->Data(), 0);
    bank->AddTempCoin(15000);
    engine::GameObject* sign = bank->goldcoinhint.Get();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->parent(), UIManager::Instance()->HudParent.Get());
    // The filling picture is the first child of the sign; its share is the coins held over the
    // stock.
    auto fill = [&] { return sign->GetChild(0)->GetComponent<engine::ui::Image>()->fillAmount; };
    auto state = [&] { return sign->GetComponent<engine::Animator>()->GetCurrentStateInfo().name; };
    // The sign is brought up to date during a frame, so one has to pass: 15000 of 60000 is a
    // quarter.
    Frames(1);
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    EXPECT_EQ(state(), Bank::SIGN_STOP);
    // Another whole stock on top of the 15000 is capped, so the sign shows exactly full.
    bank->AddTempCoin(kStock);
    Frames(1);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_EQ(state(), Bank::SIGN_GOLD);

    const int32_t gold = GameMain::player->goldCoin;
    TapButton(sign->GetComponentInChildren<engine::ui::Button>());
    EXPECT_EQ(GameMain::player->goldCoin, gold + kStock);
    EXPECT_EQ(bank->TempCoinCount(), 0);
    // No frame has passed since the tap, so the take-out itself empties the sign and stops its
    // beat.
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_EQ(state(), Bank::SIGN_STOP);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_bank::UINAME)) << "the tap reached the bank";
}

TEST_F(BankTest, TheSignFillsAStockOfNothingAndStaysOverItsAnchorAfterADragAndAZoom) {
    // A stock of 0 reads as full instead of dividing by zero, and more coins than the stock still
    // give 1.
    EXPECT_FLOAT_EQ(Bank::SignFill(0, 0), 1);
    EXPECT_FLOAT_EQ(Bank::SignFill(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(Bank::SignFill(12, 10), 1);

    Bank* bank = EnterWithBank();
    ASSERT_NE(bank, nullptr);
    bank->AddTempCoin(100);
    engine::GameObject* sign = bank->goldcoinhint.Get();
    ASSERT_NE(sign, nullptr);
    // Projected anew at each call, since every step changes the camera. The sign's own position
    // can be compared with it directly, both being in screen pixels.
    auto anchorOnScreen = [&] {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(bank->structureState->position());
        return engine::Vector2{s.x, s.y};
    };
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "moved" : "zoomed");
        if (step == 0) {
            engine::Vector3 p = cam->gameObject()->position();
            cam->gameObject()->SetPosition({p.x + 1.5f, p.y - 0.7f, p.z});
        } else {
            // A smaller orthographic size shows less of the world, which is a zoom in.
            cam->orthographicSize *= 0.8f;
        }
        // The sign follows the camera from frame to frame, so it is compared only after it had
        // time to catch up.
        Frames(2);
        const engine::Vector2 want = anchorOnScreen();
        EXPECT_NEAR(sign->position().x, want.x, 0.5f);
        EXPECT_NEAR(sign->position().y, want.y, 0.5f);
    }
}

}  // namespace

// The item shop (limited draws, buying, the redraw, packs, equipment details)
// and the novice gift (rows, the mail, the flag on the server's answer).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIBase.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/TextConstant.h"
#include "engine/ui/Builder.h"
#include "mainscreen/MailTestSupport.h"
#include "mainscreen/NoviceGift.h"
#include "mainscreen/UI_Folder_Right.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/shop/LimitedShop.h"
#include "panels/shop/UI_GiftPackage.h"
#include "panels/shop/UI_shop_item.h"

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::FindIn;
using engine::ui::Text;

// Tests the item shop at two levels, as plain draw functions with a seeded picker and as a panel
// on the main screen, and then the novice gift's path from offer button to posted mail. A draw
// travels as one list of integers: the time it was made, then the item ids, with -1 where a good
// was sold. The panel tests plant such a list in LocalDataManager, set the clock through
// NetworkManager, open the shop and read the list back. Clock, configuration and stored draw are
// static state, so the fixtures set them before each test and put the changed configuration back
// afterwards.
constexpr int32_t kClock = 1700000000;
constexpr int32_t kManual = 401;     // Apprentice Manual, 3000 gold
constexpr int32_t kBlueprint = 451;  // Construction Blueprint
constexpr int32_t kSupplies = 501;   // Builder's Supplies: 60 diamonds, 30000 gold and a blueprint
constexpr int32_t kSabre = 2003;     // a one-handed sword with Cleave

// A missing key comes back as "?" plus the key, so a failed comparison names the text that was not
// found.
std::string Tx(const std::string& key) { return TextConstant::Text(key).value_or("?" + key); }

// Gives n consecutive ids: Range(100, 71) runs from 100 to 170. n must not be negative, since it
// is cast to an unsigned size.
std::vector<int32_t> Range(int32_t from, int32_t n) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = from + i;
    return v;
}

// ---------------------------------------------------------------- draws (no window)

TEST(LimitedShopDraw, TwelveDistinctPicksFromThePoolAfterTheClockTheSameForTheSameSeed) {
    // Each call builds a new generator and takes its own copy of the pool, so seed and pool alone
    // decide the result and one draw cannot disturb the next.
    auto draw = [](uint32_t seed, std::vector<int32_t> pool) {
        std::mt19937 rng(seed);
        return LimitedShop::Draw(std::move(pool), kClock, [&rng](int32_t size) {
            // The distribution includes both ends, hence size - 1 as the last index. The standard
            // leaves its algorithm to the library, so the tests compare seeded draws with each
            // other or as sets, not with a fixed order of picks.
            return static_cast<int32_t>(std::uniform_int_distribution<int32_t>(0, size - 1)(rng));
        });
    };
    const std::vector<int32_t> pool = Range(100, 71);
    const std::vector<int32_t> a = draw(7, pool);
    // Thirteen entries are the clock plus twelve goods. The check is fatal because the lines below
    // read from begin() + 1.
    ASSERT_EQ(a.size(), 13u);
    EXPECT_EQ(a.front(), kClock);
    const std::set<int32_t> ids(a.begin() + 1, a.end());
    // The set drops duplicates, so twelve left over means that no good was picked twice.
    EXPECT_EQ(ids.size(), 12u);
    for (int32_t id : ids) EXPECT_TRUE(id >= 100 && id < 171) << id;
    EXPECT_EQ(draw(7, pool), a);
    EXPECT_NE(draw(8, pool), a);
    // A smaller pool: all of it. An id standing twice may come twice, once each.
    const std::vector<int32_t> small = draw(3, {5, 6, 7, 8, 9});
    EXPECT_EQ(std::set<int32_t>(small.begin() + 1, small.end()), (std::set<int32_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(small.size(), 6u);
    const std::vector<int32_t> twice = draw(3, {5, 5});
    EXPECT_EQ(twice, (std::vector<int32_t>{kClock, 5, 5}));
    // A picker that answers outside the pool is kept inside it.
    EXPECT_EQ(LimitedShop::Draw({1, 2}, 0, [](int32_t) { return 99; }), (std::vector<int32_t>{0, 2, 1}));
    // With an empty pool the result is the clock alone, and as the picker is empty too, the draw
    // has to end without calling it.
    EXPECT_EQ(LimitedShop::Draw({}, 0, {}), (std::vector<int32_t>{0}));
}

TEST(LimitedShopDraw, ADrawLasts1800SecondsAndOneDatedAfterTheClockHasExpired) {
    struct Case {
        std::vector<int32_t> draw;
        int32_t clock;
        bool expired;
        int32_t left;
    };
    // The limit is strict: at 2800 exactly 1800 s have passed, so 0 s are left but the draw still
    // stands, and at 2801 it has expired. At 999 the age is -1, which counts as expired while the
    // time left is capped at 1800. A list with a date and no goods is timed like the others: 1900
    // - 1000 leaves 900.
    const Case cases[] = {
        {{1000, 5}, 1000, false, 1800}, {{1000, 5}, 2800, false, 0}, {{1000, 5}, 2801, true, 0},
        {{1000, 5}, 999, true, 1800},   {{}, 1000, true, 0},         {{1000}, 1900, false, 900},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LimitedShop::IsExpired(c.draw, c.clock), c.expired) << c.clock;
        EXPECT_EQ(LimitedShop::SecondsLeft(c.draw, c.clock), c.left) << c.clock;
    }
}

// ---------------------------------------------------------------- the shop panel

class ShopPanelTest : public testsupport::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // The tests move time by writing GameStartTime, with realTime starting from 0.
        NetworkManager::GameStartTime = kClock;
        NetworkManager::realTime = 0;
        // An empty list counts as expired, so no test inherits a draw from an earlier one and a
        // first opening makes its own.
        LocalDataManager::TimelimitedShop({});
        shopitem1_ = GameConfig::shopitem1;
    }
    void TearDown() override {
        // Tests replace this static list with their own packs; without the restore, later tests
        // would see those.
        GameConfig::shopitem1 = shopitem1_;
        NetworkManager::GameStartTime = 0;
        MainScreenTest::TearDown();
    }
    // Opens the shop by the menu's own handler and steps two frames before anything is read. Tests
    // that open it again close it and step two frames first.
    UI_shop_item* Open() {
        UI_Folder_Right::Instance()->Click_Mall();
        Frames(2);
        return UI_shop_item::Instance();
    }
    // The shown cells of the grid, in order.
    static std::vector<GameObject*> Cells(UI_shop_item* p) {
        // Activity is checked for rows and for cells, because a sold good's cell is hidden and
        // must not be counted.
        std::vector<GameObject*> cells;
        for (auto& row : p->shopItemList)
            if (row && row->activeSelf())
                for (int k = 0; k < row->childCount(); ++k)
                    if (row->GetChild(k)->activeSelf()) cells.push_back(row->GetChild(k));
        return cells;
    }
    // A cell's object is named after its item id. Hidden cells are left out, so null can mean a
    // sold good as well as one that was not drawn.
    static GameObject* CellOf(UI_shop_item* p, int32_t id) {
        for (GameObject* c : Cells(p))
            if (c->name() == std::to_string(id)) return c;
        return nullptr;
    }
    static Button* Tag(GameObject* cell) { return FindIn<Button>(cell, "PriceTag"); }
    static bool ConfirmShown() { return UI_build_hh_submenu_warm::Instance()->IsShown(); }
    static void ConfirmOk() { UI_build_hh_submenu_warm::Instance()->Click_Ok(); }
    // Without an argument TimelimitedShop reads the stored list; with one it replaces it.
    static std::vector<int32_t> Stored() { return LocalDataManager::TimelimitedShop(); }
    static int32_t BagCount(int32_t id) { return GameMain::player->bag.GetItemCountByTemplateId(id); }

    // The configured pack list, copied in SetUp and put back in TearDown.
    std::vector<int32_t> shopitem1_;
};

TEST_F(ShopPanelTest, TheFirstOpeningDrawsTwelveGoodsAndCountsDownFrom1800) {
    UI_shop_item* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->shopTitle_Text->text(), Tx("specialshopui_title"));
    EXPECT_EQ(p->currType, UI_shop_item::Toggle_battle);
    const std::vector<int32_t> draw = Stored();
    ASSERT_EQ(draw.size(), 13u);
    EXPECT_EQ(draw.front(), kClock);
    EXPECT_EQ(std::set<int32_t>(draw.begin() + 1, draw.end()).size(), 12u);
    const std::vector<GameObject*> cells = Cells(p);
    ASSERT_EQ(cells.size(), 12u);
    // Cell i shows draw[i + 1], because the first entry of the draw is its time.
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->name(), std::to_string(draw[i + 1]));
    EXPECT_EQ(p->limitTimeShopTimeText->text(), UIBase::GetTime2(1800));
    // Pins the format itself. The other countdown checks compare with GetTime2's own result and
    // would pass with any format.
    EXPECT_EQ(UIBase::GetTime2(1800), "30m 0s");
    EXPECT_EQ(FindIn<Text>(p->limitTimeShopTimeText->gameObject(), "Label")->text(),
              Tx("specialshopui_refreshtimelabel"));
    // Each cell shows one price part: gold or diamonds, by the record.
    for (GameObject* cell : cells) {
        GameObject* tag = Tag(cell)->gameObject();
        // Comparing the two flags for inequality demands exactly one active part; both or neither
        // fails.
        EXPECT_NE(tag->GetChild(1)->activeSelf(), tag->GetChild(2)->activeSelf()) << cell->name();
    }
    // Reopening keeps the draw; the tabs 1 and 2 hide the refresh.
    p->Click_Close();
    Frames(2);
    EXPECT_TRUE(UI_MainMenu_Bottom::Instance()->gameObject()->activeSelf());
    p = Open();
    EXPECT_EQ(Stored(), draw);
    p->arr_Toggle[1]->SetIsOn(true);
    EXPECT_EQ(p->currType, UI_shop_item::Toggle_materials_ordinary);
    EXPECT_FALSE(p->limitTimeShopTimeButton->gameObject()->activeSelf());
}

TEST_F(ShopPanelTest, ABoughtGoodGoesToTheBagItsCellHidesAndTheCountdownGoesOn) {
    // The draw is 100 s old, which leaves 1700 s. The manual stands at index 3 of the list,
    // counting the time as index 0.
    std::vector<int32_t> draw = {kClock - 100, 402, 403, kManual, 404, 411, 412,
                                 413,          421, 422, 423,     424, 425};
    LocalDataManager::TimelimitedShop(draw);
    UI_shop_item* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->limitTimeShopTimeText->text(), UIBase::GetTime2(1700));
    GameObject* cell = CellOf(p, kManual);
    ASSERT_NE(cell, nullptr);
    // Too little gold: refused after the confirmation, nothing taken.
    GameMain::player->goldCoin = 2999;
    // The price is 3000, so the player is a single gold short. The confirmation still shows, which
    // means the refusal comes with its OK.
    Tag(cell)->Press();
    ASSERT_TRUE(ConfirmShown());
    ConfirmOk();
    EXPECT_EQ(Toast(), Tx("NotEnoughCoin"));
    EXPECT_EQ(GameMain::player->goldCoin, 2999);
    EXPECT_EQ(BagCount(kManual), 0);
    EXPECT_EQ(Stored(), draw);
    // Enough: paid, in the bag, -1 at position 3, eleven cells left.
    GameMain::player->goldCoin = 5000;
    Tag(cell)->Press();
    ConfirmOk();
    // 5000 less the price of 3000.
    EXPECT_EQ(GameMain::player->goldCoin, 2000);
    EXPECT_EQ(BagCount(kManual), 1);
    // The sold entry is overwritten, not erased, so the list keeps its length, the other goods
    // their places and the draw its time.
    draw[3] = -1;
    EXPECT_EQ(Stored(), draw);
    EXPECT_EQ(Cells(p).size(), 11u);
    EXPECT_EQ(CellOf(p, kManual), nullptr);
    // Reopened: the same eleven, the same countdown.
    p->Click_Close();
    Frames(2);
    p = Open();
    EXPECT_EQ(Cells(p).size(), 11u);
    EXPECT_EQ(p->limitTimeShopTimeText->text(), UIBase::GetTime2(1700));
}

TEST_F(ShopPanelTest, ADrawIsShownUntil1800SecondsHavePassedAndOneFromTheFutureIsReplaced) {
    const std::vector<int32_t> draw = {1000, 402, 403, kManual, 404, 411, 412, 413, 421, 422, 423, 424, 425};
    LocalDataManager::TimelimitedShop(draw);
    // 2800 - 1000 is an age of exactly 1800 s, the last second in which the draw is kept.
    NetworkManager::GameStartTime = 2800;
    UI_shop_item* p = Open();
    EXPECT_EQ(Stored(), draw);
    EXPECT_EQ(p->limitTimeShopTimeText->text(), UIBase::GetTime2(0));
    // The countdown's next whole second brings a new draw.
    NetworkManager::GameStartTime = 2801;
    // Seventy frames are a little more than one second at 60 frames a second, enough for the open
    // panel's countdown to step once and find the draw expired.
    Frames(70);
    ASSERT_EQ(Stored().size(), 13u);
    EXPECT_EQ(Stored().front(), 2801);
    EXPECT_EQ(p->limitTimeShopTimeText->text(), UIBase::GetTime2(1800));
    // A draw dated after the clock: a new one at once, never more than 1800 s to wait.
    p->Click_Close();
    Frames(2);
    // Taken at face value, this date would give 1800 + 5000 = 6800 s to wait.
    LocalDataManager::TimelimitedShop({kClock + 5000, 402, 403});
    NetworkManager::GameStartTime = kClock;
    p = Open();
    EXPECT_EQ(Stored().front(), kClock);
    EXPECT_EQ(p->limitTimeShopTimeText->text(), UIBase::GetTime2(1800));
    // Unknown ids and garbage are skipped or replaced.
    p->Click_Close();
    Frames(2);
    // Of the four entries 402 and 403 get cells; 999999 has no record and -1 marks a sold good. A
    // list shorter than thirteen is still accepted while its date is good.
    LocalDataManager::TimelimitedShop({kClock, 402, 999999, -1, 403});
    p = Open();
    EXPECT_EQ(Cells(p).size(), 2u);
}

TEST_F(ShopPanelTest, FiveDiamondsRedrawAndRestartTheCountdownWithoutSoldMarks) {
    // Two sold marks and an age of 900 s, so that a redraw shows in both the goods and the
    // countdown.
    LocalDataManager::TimelimitedShop(
        {kClock - 900, -1, -1, 403, 404, 411, 412, 413, 421, 422, 423, 424, 425});
    UI_shop_item* p = Open();
    // The clock moves on after the opening, so the time kClock + 60 in the new draw can only come
    // from the redraw.
    NetworkManager::GameStartTime = kClock + 60;
    // Too few diamonds: the pay dialog refuses before it shows.
    GameMain::player->diamond = 4;
    p->limitTimeShopTimeButton->Press();
    EXPECT_EQ(Toast(), Tx("NotEnoughDiamon"));
    EXPECT_FALSE(UI_build_submenu_speedup::Instance()->IsShown());
    // The sold mark is still in place, so the refused payment did not touch the stored draw.
    EXPECT_EQ(Stored()[1], -1);
    GameMain::player->diamond = 200;
    p->limitTimeShopTimeButton->Press();
    ASSERT_TRUE(UI_build_submenu_speedup::Instance()->IsShown());
    UI_build_submenu_speedup::Instance()->btnClick_Ok();
    // 200 less the 5 diamonds of the redraw.
    EXPECT_EQ(GameMain::player->diamond, 195);
    const std::vector<int32_t> draw = Stored();
    ASSERT_EQ(draw.size(), 13u);
    EXPECT_EQ(draw.front(), kClock + 60);
    EXPECT_EQ(std::count(draw.begin(), draw.end(), -1), 0);
    EXPECT_EQ(p->limitTimeShopTimeText->text(), UIBase::GetTime2(1800));
    EXPECT_EQ(Cells(p).size(), 12u);
}

TEST_F(ShopPanelTest, APackShowsItsContentsAndBuysThemIntoTheBagForDiamondsOnly) {
    // The cells follow the order of this list, and the unknown id leaves no gap: cells[0] is the
    // supplies and cells[1] the manual.
    GameConfig::shopitem1 = {kSupplies, 999999, kManual};  // an unknown pack is skipped
    UI_shop_item* p = Open();
    p->arr_Toggle[1]->SetIsOn(true);
    std::vector<GameObject*> cells = Cells(p);
    ASSERT_EQ(cells.size(), 2u);
    // A gold-priced pack: its window has no buy button.
    Tag(cells[1])->Press();
    EXPECT_TRUE(p->item_buy_Obj->activeSelf());
    EXPECT_FALSE(p->item_Buy_Diamond_Button->gameObject()->activeSelf());
    p->item_buyBg_Button->Press();
    EXPECT_FALSE(p->item_buy_Obj->activeSelf());
    // Builder's Supplies: two content rows, the buy button with its price.
    Tag(cells[0])->Press();
    ASSERT_TRUE(p->item_Buy_Diamond_Button->gameObject()->activeSelf());
    EXPECT_EQ(engine::ui::LabelOf(p->item_Buy_Diamond_Button.Get())->text(), "60");
    EXPECT_EQ(p->supply_Description_Text->text(),
              ItemTemplateManager::GetGameItemTemplate(kSupplies)->name());
    // One row for each content, the 30000 gold first and the blueprint second. The size is checked
    // first because the lines below index into the list.
    ASSERT_EQ(p->materialsList.size(), 2u);
    GameObject* second = p->materialsList[1]->GetChild(1);
    EXPECT_EQ(FindIn<Text>(second, "Name")->text(), "Construction Blueprint");
    EXPECT_EQ(FindIn<Text>(second, "Count")->text(), "x1");
    EXPECT_EQ(FindIn<Text>(p->materialsList[0]->GetChild(1), "Count")->text(), "x30000");
    // Read before the purchase because the checks below are differences, whatever amounts the
    // player starts with.
    const int32_t gold = GameMain::player->goldCoin, diamonds = GameMain::player->diamond;
    p->item_Buy_Diamond_Button->Press();
    // The pack's window closes before the confirmation shows, and the diamonds are compared after
    // its OK.
    EXPECT_FALSE(p->item_buy_Obj->activeSelf());
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(
        UI_build_hh_submenu_warm::Instance()->txt_content->text(),
        FormatText(Tx("CheckBuyItem"), ItemTemplateManager::GetGameItemTemplate(kSupplies)->name()) + "?");
    ConfirmOk();
    EXPECT_EQ(GameMain::player->diamond, diamonds - 60);
    // The pack is unpacked on purchase: its gold goes to the player's coins and its blueprint to
    // the bag, while the pack itself leaves no item behind.
    EXPECT_EQ(GameMain::player->goldCoin, gold + 30000);
    EXPECT_EQ(BagCount(kBlueprint), 1);
    EXPECT_EQ(BagCount(kSupplies), 0);
}

TEST_F(ShopPanelTest, APackThatDoesNotFitTheBagIsRefusedBeforeAnyQuestion) {
    GameConfig::shopitem1 = {kSupplies};
    Bag& bag = GameMain::player->bag;
    // 421 is not among the pack's contents, so the blueprint can join no existing stack and would
    // need a free slot.
    for (size_t i = 0; i < bag.grids.size(); ++i) Put(i, 421, 999);  // every slot full of rivets
    UI_shop_item* p = Open();
    p->arr_Toggle[1]->SetIsOn(true);
    // at(0) throws if the pack has no cell, so the test fails there instead of reading past the
    // end.
    Tag(Cells(p).at(0))->Press();
    const int32_t diamonds = GameMain::player->diamond;
    p->item_Buy_Diamond_Button->Press();
    EXPECT_EQ(Toast(), Tx("BagIsFull"));
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(GameMain::player->diamond, diamonds);
}

TEST_F(ShopPanelTest, HoldingAnEquipmentCellShowsItsDetailsUntilReleasedAPropShowsNothing) {
    // Two goods are enough here: one piece of equipment and one prop side by side on tab 0.
    LocalDataManager::TimelimitedShop({kClock, kSabre, kManual});
    UI_shop_item* p = Open();
    GameObject* sabre = CellOf(p, kSabre);
    ASSERT_NE(sabre, nullptr);
    p->OnPointerDown(sabre);
    GameObject* info = p->equipIntroduce.Get();
    ASSERT_TRUE(info->activeSelf());
    // The detail texts are found by child position: 1 is the skill's description, 2 the type, 3
    // the class, and the first child of 0 the attribute heading. Reordering the children breaks
    // these checks.
    EXPECT_EQ(info->GetChild(1)->GetComponent<Text>()->text(),
              GameSkillTemplateManager::GetGameSkillTemplate(
                  GameEquipTemplateManager::GetGameEquipTemplate(kSabre)->skillId)
                  ->description());
    EXPECT_EQ(info->GetChild(2)->GetComponent<Text>()->text(), "Type: One-handed Weapon");
    EXPECT_EQ(info->GetChild(3)->GetComponent<Text>()->text(), "Class: Swordsman");
    EXPECT_EQ(info->GetChild(0)->GetChild(0)->GetComponent<Text>()->text(), Tx("BaseAttributeLabel"));
    p->OnPointerUp(sabre);
    EXPECT_FALSE(info->activeSelf());
    // The details were hidden just above, so if they are still hidden after this press, the prop
    // did not open them.
    p->OnPointerDown(CellOf(p, kManual));
    EXPECT_FALSE(info->activeSelf());
    // Off tab 0 nothing shows.
    p->arr_Toggle[2]->SetIsOn(true);
    // Presses the same sabre cell that showed details before, so the tab makes the difference. The
    // cell object has to outlive the change of tab for this.
    p->OnPointerDown(sabre);
    EXPECT_FALSE(info->activeSelf());
}

// ---------------------------------------------------------------- the novice gift

class NoviceGiftTest : public testsupport::MailServerTest {
protected:
    void SetUp() override {
        MailServerTest::SetUp();
        // Taken before a test sets its own gift; TearDown puts it back, and the last test also
        // returns to it midway.
        giftId_ = GameConfig::noviceGiftId;
    }
    void TearDown() override {
        GameConfig::noviceGiftId = giftId_;
        MailServerTest::TearDown();
    }
    // A gift record of these use values, configured as the novice gift.
    void Gift(std::vector<int32_t> values, int32_t id = 9001) {
        GameItemTemplate gift;
        gift.id = id;
        gift.useValues = std::move(values);
        // TearDown restores the configured id but does not take this record out of the table, so a
        // test that needs several gifts gives each its own id.
        ItemTemplateManager::gameItems.TryAdd(gift.id, std::move(gift));
        GameConfig::noviceGiftId = id;
    }
    // Takes the player's way through the offer button. The check inside is not fatal, because
    // gtest's ASSERT macros need a function returning void; callers test the returned panel for
    // null themselves.
    UI_GiftPackage* OpenGift() {
        ui->ShowNoviceGiftOffer();
        EXPECT_TRUE(ui->NoviceGiftGo->gameObject()->activeSelf());
        ui->NoviceGiftGo->Press();
        Frames(2);
        return UI_GiftPackage::Instance();
    }
    std::vector<std::string> Rows(UI_GiftPackage* p) {
        std::vector<std::string> rows;
        for (int i = 0; i < p->grid->childCount(); ++i) {
            GameObject* row = p->grid->GetChild(i);
            // The row template giftItem can be a child of the same grid and is not a content row,
            // so it is skipped along with inactive rows.
            if (row == p->giftItem.Get() || !row->activeSelf()) continue;
            rows.push_back(FindIn<Text>(row->GetChild(2), "Count")->text());
        }
        return rows;
    }
    // Flattens the attachments of every mail posted for the player into id and count pairs, in
    // posting order. It does not show how many mails carried them.
    std::vector<std::pair<int, int>> PostedItems() const {
        std::vector<std::pair<int, int>> items;
        for (const auto& post : server.MailPosts(kPlayer)) {
            const auto& body = post["body"];
            // The body may be a JSON object or a string that holds JSON; both forms are read
            // alike.
            const auto mail = body.is_string() ? nlohmann::json::parse(body.get<std::string>()) : body;
            for (const auto& a : mail["attachmentItems"]) items.emplace_back(a["itemId"], a["count"]);
        }
        return items;
    }
    int32_t giftId_ = 0;
};

TEST_F(NoviceGiftTest, WholeTriplesMakeTheRowsAndTheMailATrailingPartIsDropped) {
    // Eight values make two whole triples, 0 100 5 and 1 200 1; the remaining 0 300 has no count.
    // The second number of a triple is the item id and the third its count, as the posted pairs
    // below show.
    Gift({0, 100, 5, 1, 200, 1, 0, 300});
    UI_GiftPackage* p = OpenGift();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"x5", "x1"}));
    EXPECT_EQ(engine::ui::LabelOf(p->btnBuy.Get())->text(), "Claim");
    p->btnBuy->Press();
    // The button hides on the press itself, before the answer is waited for, so the gift cannot be
    // claimed twice from it meanwhile.
    EXPECT_FALSE(ui->NoviceGiftGo->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_EQ(PostedItems(), (std::vector<std::pair<int, int>>{{100, 5}, {200, 1}}));
    EXPECT_EQ(GameMain::player->noviceGiftGot, 1);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_GiftPackage::UINAME));
    // Got: never offered again.
    ui->ShowNoviceGiftOffer();
    EXPECT_FALSE(ui->NoviceGiftGo->gameObject()->activeSelf());
    // Send refuses by itself as well, so the rule does not hang on the button being hidden.
    EXPECT_FALSE(NoviceGift::Send());
}

TEST_F(NoviceGiftTest, TheShippedGiftSendsSixPairsInOrderAsOneWelcomeMail) {
    // No Gift() call here: the configured record is used, so a change to that gift's contents must
    // be followed in the list below.
    UI_GiftPackage* p = OpenGift();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Rows(p).size(), 6u);
    p->btnBuy->Press();
    ASSERT_TRUE(testsupport::Settle());
    EXPECT_EQ(PostedItems(), (std::vector<std::pair<int, int>>{
                                 {269, 20000}, {270, 100}, {401, 10}, {411, 2}, {2002, 1}, {2102, 1}}));
    const auto mails = ServerMails();
    // PostedItems would give the same pairs for several mails, so the count of one is checked
    // separately, before mails[0] is read.
    ASSERT_EQ(mails.size(), 1u);
    // value() falls back to its default when a field is missing, so an incomplete mail fails the
    // comparison instead of throwing.
    EXPECT_EQ(mails[0].value("title", ""), "Welcome Gift");
    EXPECT_EQ(mails[0].value("mailType", 0), 2);
    EXPECT_EQ(mails[0].value("mailState", 0), 2);
}

TEST_F(NoviceGiftTest, AFailedPostKeepsTheFlagAndShowsTheButtonAgainWithAToast) {
    // Covers an error from the server and an answer that makes no sense. The second turn opens the
    // gift again after the first failure, which also shows that a failed claim can be repeated.
    for (const char* mode : {"error", "garbage"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(server.SetMode("mailNew", mode));
        UI_GiftPackage* p = OpenGift();
        ASSERT_NE(p, nullptr);
        p->btnBuy->Press();
        EXPECT_FALSE(ui->NoviceGiftGo->gameObject()->activeSelf());
        ASSERT_TRUE(testsupport::Settle());
        EXPECT_EQ(GameMain::player->noviceGiftGot, 0);
        // Hidden during the post, the button has to come back, or the player could not try again.
        EXPECT_TRUE(ui->NoviceGiftGo->gameObject()->activeSelf());
        EXPECT_EQ(Toast(), Tx("novicegift_sendfailed"));
        Frames(2);
    }
}

TEST_F(NoviceGiftTest, NoRecordOrNoWholeTripleOffersNothingAndALateAnswerToAForgottenGameIsDropped) {
    int32_t id = 9001;
    // The first gift has no values, the second two of the three a triple needs. id++ stores them
    // as 9001 and 9002, so the second does not meet the first's record.
    for (auto values : {std::vector<int32_t>{}, std::vector<int32_t>{0, 100}}) {
        Gift(values, id++);
        ui->ShowNoviceGiftOffer();
        EXPECT_FALSE(ui->NoviceGiftGo->gameObject()->activeSelf());
    }
    // An id for which the test adds no record.
    GameConfig::noviceGiftId = 424242;
    ui->ShowNoviceGiftOffer();
    EXPECT_FALSE(ui->NoviceGiftGo->gameObject()->activeSelf());
    // A post on its way for a game that is then forgotten: its answer changes nothing.
    GameConfig::noviceGiftId = giftId_;
    // Marks a post as under way by hand; nothing is sent. Forget() then drops that game, and the
    // answer arrives when a new player is already in place.
    LoadedGame::Current().noviceGiftPosting = true;
    LoadedGame::Forget();
    NewPlayer();
    // Even a success must leave the new player's flag at 0: once set, it would stop the offer, and
    // this player would miss a gift that was sent for another game.
    NoviceGift::Answered(true);
    EXPECT_EQ(GameMain::player->noviceGiftGot, 0);
}

}  // namespace

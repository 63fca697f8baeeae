// The sell dialog: the count buttons and the typed count, selling a bag slot
// or warehouse goods for their price, the item's texts and the equipment card.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "city/WareHouseDepot.h"
#include "engine/ui/RichText.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_BuyorSell_other.h"

using namespace engine;

namespace {

constexpr int32_t kManual = 401;  // 25 gold each, gives 100 experience
constexpr int32_t kSword = 2001;  // 100 gold, attack 10 and crit 3
constexpr int32_t kWheat = 111;   // 8 gold each
constexpr int32_t kWarehouse = 100225;

// The fixture for the sell dialog. A test fills a bag slot or the warehouse, opens the dialog,
// changes the count through buttons or typed text, and presses OK. The results are read from the
// bag grid or depot, the player's gold and the number of times the close callback ran.
class UI_BuyorSell_otherTest : public testsupport::MainScreenTest {
protected:
    // The dialog opened on a bag slot, as the bag's row opens it.
    UI_BuyorSell_other* OpenForSlot(int32_t slot) {
        ui->OpenUI(UI_BuyorSell_other::UINAME, {[this] { ++closes; }});
        UI_BuyorSell_other* dialog = UI_BuyorSell_other::Instance();
        dialog->InitForBag(slot);
        return dialog;
    }
    bool IsOpen() const { return ui->IsUIOpen(UI_BuyorSell_other::UINAME); }
    static std::string InputText(const UI_BuyorSell_other* d) { return d->Input->text(); }
    static std::string Total(const UI_BuyorSell_other* d) { return TextOf(d->TxtTotalPrice.Get()); }
    // Counts runs of the callback given to OpenUI. Opening does not reset it, so a test that opens
    // the dialog several times sets it back to 0 itself.
    int closes = 0;
};

// One dialog goes through the whole table, so a row starts from the count the row before it left.
// The buttons keep the count within 1 and MaxCount, while typed text may go beyond the maximum.
TEST_F(UI_BuyorSell_otherTest, TheCountButtonsAndTheTypedCount) {
    Put(0, kManual, 5);
    UI_BuyorSell_other* d = OpenForSlot(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MaxCount, 5);
    EXPECT_EQ(InputText(d), "1");
    EXPECT_EQ(Total(d), "25");
    using Step = std::function<void(UI_BuyorSell_other*)>;
    // The text is captured by value because the returned step runs later, when the reference
    // parameter no longer exists.
    auto type = [](const std::string& text) -> Step {
        return [text](UI_BuyorSell_other* x) { x->Input->SetText(text); };
    };
    struct Case {
        const char* what;
        Step step;
        int32_t count;
        std::string total;
    };
    // The order of the rows matters. "3a" and empty text are refused and leave the 7 typed before
    // them, with a total of 7 * 25 = 175. The long number is cut to INT_MAX, and 2147483647 * 25 =
    // 53687091175 shows that the total must be worked out in more than 32 bits.
    const std::vector<Case> cases = {
        {"+1", &UI_BuyorSell_other::ClickAddOne, 2, "50"},
        {"+1 again", &UI_BuyorSell_other::ClickAddOne, 3, "75"},
        {"max", &UI_BuyorSell_other::ClickAddMax, 5, "125"},
        {"+1 at the maximum", &UI_BuyorSell_other::ClickAddOne, 5, "125"},
        {"1", &UI_BuyorSell_other::ClickSubMin, 1, "25"},
        {"-1 at 1", &UI_BuyorSell_other::ClickSubOne, 1, "25"},
        {"typed 7", type("7"), 7, "175"},
        {"typed 3a", type("3a"), 7, "175"},
        {"typed nothing", type(""), 7, "175"},
        {"typed 4", type("4"), 4, "100"},
        {"typed more than an int holds", type("99999999999"), INT_MAX, "53687091175"},
        {"-1", &UI_BuyorSell_other::ClickSubOne, INT_MAX - 1, "53687091150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.step(d);
        EXPECT_EQ(d->sellCount, c.count);
        EXPECT_EQ(Total(d), c.total);
    }
    // More than the slot holds sells nothing; the dialog stays as it is.
    d->ClickOK();
    // The count is still INT_MAX - 1 from the last row, against 5 in the slot. The sale is refused
    // as a whole and not cut down to what is there.
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(PlayerBag().grids[0].count, 5);
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
}

TEST_F(UI_BuyorSell_otherTest, SellingFromTheBag) {
    struct Case {
        const char* what;
        int32_t templateId, held;
        std::function<void(UI_BuyorSell_other*)> choose;
        // gold is what the sale adds to the starting 50000, and left is what stays in the slot; a
        // left of 0 means that the slot must be emptied.
        int32_t gold, left;
    };
    // The count starts at 1, so two presses of +1 sell three manuals: 3 * 25 = 75 gold and 5 - 3 =
    // 2 left. The sword needs no press at all.
    const std::vector<Case> cases = {
        {"three manuals", kManual, 5,
         [](UI_BuyorSell_other* d) {
             d->ClickAddOne();
             d->ClickAddOne();
         },
         75, 2},
        {"a typed 0: nothing taken, nothing paid, closed", kManual, 5,
         [](UI_BuyorSell_other* d) { d->Input->SetText("0"); }, 0, 5},
        {"all five", kManual, 5, [](UI_BuyorSell_other* d) { d->ClickAddMax(); }, 125, 0},
        {"a sword at its selling price", kSword, 1, [](UI_BuyorSell_other*) {}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one player and one slot, so gold, slot and callback counter are set
        // afresh before the dialog opens.
        GameMain::player->goldCoin = 50000;
        Put(3, c.templateId, c.held, c.templateId == kSword ? 5.0f : 0.0f);
        closes = 0;
        UI_BuyorSell_other* d = OpenForSlot(3);
        c.choose(d);
        SaveExists();  // what is due is written first
        // With the save removed just before OK, a save found afterwards comes from the press of
        // OK. This holds for the typed 0 as well, which sells nothing but still closes and saves.
        RemoveSave();
        d->ClickOK();
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(closes, 1);  // the opener redraws
        EXPECT_EQ(GameMain::player->goldCoin, 50000 + c.gold);
        EXPECT_TRUE(SaveExists());
        // (The gold's gain popup waits while the bag's panels are open.)
        const BagGrid& slot = PlayerBag().grids[3];
        // A slot sold out gives up its item and its time mark, so the item pointer is checked here
        // and not a count of 0.
        if (c.left == 0) {
            EXPECT_EQ(slot.item, nullptr);
            EXPECT_EQ(slot.timeMark, 0);
        } else {
            EXPECT_EQ(slot.count, c.left);
        }
    }
}

// Two slots that cannot be sold end differently: an empty one closes the dialog while it is being
// filled, and one whose template is unknown stays open and refuses OK.
TEST_F(UI_BuyorSell_otherTest, AnEmptySlotClosesAtOnceAndAGoneTemplateSellsNothing) {
    // The returned pointer is dropped on purpose, because the dialog has already closed itself by
    // the time the call returns.
    OpenForSlot(0);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(closes, 1);

    // No template has this id, so name, icon and price have no source. The count comes from the
    // slot itself and still shows as X4.
    Put(0, 987654, 4);
    UI_BuyorSell_other* d = OpenForSlot(0);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(engine::ui::RichText::StripTags(TextOf(d->TxtItemName.Get())), "");
    EXPECT_FALSE(d->GoItem->GetChild(UI_BuyorSell_other::kBlockIcon)->activeSelf());
    EXPECT_EQ(TextOf(d->GoItem->GetChild(UI_BuyorSell_other::kBlockCount)), "X4");
    EXPECT_EQ(Total(d), "0");
    d->ClickOK();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(PlayerBag().grids[0].count, 4);
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
}

TEST_F(UI_BuyorSell_otherTest, ASlotThatChangedWhileTheDialogWasOpenIsNotSold) {
    Put(0, kManual, 5);
    UI_BuyorSell_other* d = OpenForSlot(0);
    // The new item comes 10 to the slot and the dialog's count is 1, so a check of the count alone
    // would let this sale through. The dialog has to compare the item as well.
    Put(0, 421, 10);  // another sale or a reward put something else there
    d->ClickOK();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(PlayerBag().grids[0].count, 10);
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
    // An extension moves the slots in memory; the index still finds the slot.
    PlayerBag().grids[0].item.reset();
    Put(0, kManual, 5);
    // The comma expression closes the old dialog before it opens the next, so d points to the one
    // just filled.
    d = (ui->CloseUI(UI_BuyorSell_other::UINAME), OpenForSlot(0));
    PlayerBag().UpgradeBag();
    d->ClickOK();
    // The untouched count of 1 is sold: 5 - 1 = 4 manuals stay and 25 gold is added.
    EXPECT_EQ(PlayerBag().grids[0].count, 4);
    EXPECT_EQ(GameMain::player->goldCoin, 50025);
}

TEST_F(UI_BuyorSell_otherTest, WarehouseGoodsSellAtTheirPrice) {
    WareHouseDepot& depot = GameMain::player->wareHouseDepot;
    Build(kWarehouse);  // room for 100 of each item
    depot.Add(kWheat, 20);
    ui->OpenUI(UI_BuyorSell_other::UINAME);
    UI_BuyorSell_other* d = UI_BuyorSell_other::Instance();
    // Init takes the item id and the depot in place of a slot index. The amount in stock becomes
    // the maximum, and OK takes the goods from this depot.
    d->Init(kWheat, depot);
    EXPECT_EQ(d->SourceType(), UI_BuyorSell_other::SOURCE_WAREHOUSE);
    EXPECT_EQ(d->MaxCount, 20);
    EXPECT_EQ(TextOf(d->TxtItemName.Get()).find("Wheat") != std::string::npos, true);
    EXPECT_EQ(TextOf(d->GoItem->GetChild(UI_BuyorSell_other::kBlockCount)), "X20");
    d->Input->SetText("10");
    // 10 * 8 = 80 gold, which the sale then adds to 50000, leaving 20 - 10 = 10 wheat.
    EXPECT_EQ(Total(d), "80");
    d->ClickOK();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(GameMain::player->goldCoin, 50080);
    EXPECT_EQ(depot.GetItemCount(kWheat), 10);

    // None in stock: count 0, total 0, and OK sells nothing.
    ui->OpenUI(UI_BuyorSell_other::UINAME);
    d = UI_BuyorSell_other::Instance();
    // With no stock the count starts at 0 and not at the usual 1, so that OK has nothing to sell.
    d->Init(112, depot);
    EXPECT_EQ(d->sellCount, 0);
    EXPECT_EQ(Total(d), "0");
    d->ClickOK();
    EXPECT_TRUE(IsOpen());
    d->ClickSubMin();
    EXPECT_EQ(d->sellCount, 1);  // the fourth button sets 1 even with none in stock
}

TEST_F(UI_BuyorSell_otherTest, TheItemsTextsAndTheEquipmentCard) {
    Put(0, kManual, 5);
    UI_BuyorSell_other* d = OpenForSlot(0);
    EXPECT_EQ(TextOf(d->TxtItemType.Get()), "Type: Item");
    const std::string desc = TextOf(d->TxtItemDescript.Get());
    EXPECT_NE(desc.find("Apprentice Manual</color>: gives a hero 100 experience."), std::string::npos)
        << desc;
    // A brace left in the text would mean that a placeholder was not filled in with its value.
    EXPECT_EQ(desc.find("{"), std::string::npos);
    EXPECT_EQ(TextOf(d->TxtItemGetPath.Get()), "Source: Stage rewards, idle battles and salvage boxes");
    d->OnIconDown();
    EXPECT_FALSE(d->equipIntroduce->activeSelf());  // items have no card
    ui->CloseUI(UI_BuyorSell_other::UINAME);

    Put(1, kSword, 1);
    d = OpenForSlot(1);
    EXPECT_TRUE(d->IsEquip());
    EXPECT_EQ(d->CurEquipId(), kSword);
    // Only one of the two ids is set for a slot; -1 marks the one that does not apply.
    EXPECT_EQ(d->CurItemId(), -1);
    EXPECT_EQ(TextOf(d->TxtItemType.Get()), "Type: Gear");
    EXPECT_EQ(TextOf(d->TxtItemDescript.Get()), "Equipment makes your heroes stronger.");
    d->OnIconDown();
    GameObject* card = d->equipIntroduce.Get();
    ASSERT_TRUE(card->activeSelf());
    // The card's texts are found by child position: 0 holds the stat lines, then come the
    // description, the type, the class and the name. A new child put between them shifts these
    // checks.
    GameObject* lines = card->GetChild(0);
    EXPECT_EQ(TextOf(lines->GetChild(0)), "Base Stats");
    std::vector<std::string> shown;
    // Child 0 is the heading, so the stats start at 1. Lines not in use are inactive and skipped;
    // a line's value is the text of its own first child, giving "Attack +10".
    for (int i = 1; i < lines->childCount(); ++i)
        if (lines->GetChild(i)->activeSelf())
            shown.push_back(TextOf(lines->GetChild(i)) + " " + TextOf(lines->GetChild(i)->GetChild(0)));
    EXPECT_EQ(shown, (std::vector<std::string>{"Attack +10", "Crit +3"}));
    EXPECT_EQ(TextOf(card->GetChild(1)), "A weapon for the Swordsman.");
    EXPECT_EQ(TextOf(card->GetChild(2)), "Type: One-handed Weapon");
    EXPECT_EQ(TextOf(card->GetChild(3)), "Class: Swordsman");
    EXPECT_NE(TextOf(card->GetChild(4)).find("Iron Sword"), std::string::npos);
    d->OnIconUp();
    EXPECT_FALSE(card->activeSelf());
}

}  // namespace

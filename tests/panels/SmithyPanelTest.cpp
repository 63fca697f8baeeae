// The smithy: the forgeable lists and their order, the shared rows, the
// class filter and its lock, forging and its refusals, the details popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "army/Bag.h"
#include "army/GameItem.h"
#include "data/GameEquipTemplate.h"
#include "engine/ui/Builder.h"
#include "panels/HeroBuildingsTestSupport.h"
#include "panels/UI_build_smithy.h"

using engine::ui::FindIn;
using testsupport::QuestProbe;

namespace {

// The smithy panel is opened on a prepared city and driven through its toggles, ClickMerge and its
// pointer handlers, then judged by its rows, the toast, the bag and the gold. The bag, the gold
// and the template table are shared state that the panel reads, so a test sets them up after
// entering the city and before opening the panel. The panel's lists hold pointers to templates, so
// the table must not be replaced while it is open. Quest steps are counted by probes created just
// before the forging they listen to.
class SmithyPanelTest : public testsupport::HeroBuildingsTest {
protected:
    static constexpr int32_t kSword = 2001;  // 2 Iron Rivets (421), 1 Leather Strap (424), 500 gold
    static constexpr int32_t kRivet = 421, kStrap = 424;

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function; a failed
    // opening therefore returns null, and a caller has to check before using the panel. The frame
    // lets the panel settle after Init.
    UI_build_smithy* OpenSmithy() {
        UIManager::Instance()->OpenUI(UI_build_smithy::UINAME);
        UI_build_smithy* panel = UI_build_smithy::Instance();
        EXPECT_NE(panel, nullptr);
        if (panel) panel->Init(Building(City::kSmithy));
        Frames(1);
        return panel;
    }
    // The forgeable equipment replaced by the test's own: (id, type, quality, class) with no materials.
    struct Piece {
        // The classes 0 to 5 match the six filter toggles by index.
        int32_t id, type, quality, clazz;
    };
    // Each piece is a copy of the sword with the fields under test replaced, so the sword must be
    // in the table when this is called.
    static void OnlyPieces(const std::vector<Piece>& pieces) {
        // A copy, not a reference: the Clear below empties the table the sword's template lives
        // in.
        GameEquipTemplate base = *GameEquipTemplateManager::GetGameEquipTemplate(kSword);
        GameEquipTemplateManager::equiptemplates.Clear();
        for (const Piece& p : pieces) {
            GameEquipTemplate t = base;
            t.id = p.id;
            t.equipType = p.type;
            t.quality = p.quality;
            t.clazz = p.clazz;
            // With no materials and a price of 0, forging one of these pieces depends on neither
            // the bag's contents nor the gold.
            t.materails.clear();
            t.makePrice = 0;
            GameEquipTemplateManager::equiptemplates.TryAdd(p.id, std::move(t));
        }
    }
    static Bag& PlayerBag() { return GameMain::player->bag; }
    // Overwrites the slot instead of adding to its stack. The item's type follows from whether the
    // id is in the equipment table, so after OnlyPieces an id it dropped would be stored as a
    // plain item. A slot past the bag's end throws through at().
    static void Put(size_t slot, int32_t templateId, int32_t count) {
        const bool equip = GameEquipTemplateManager::GetGameEquipTemplate(templateId) != nullptr;
        auto item = std::make_shared<GameItem>(equip ? GameConfig::ITEMTYPE_EQUIP : GameConfig::ITEMTYPE_ITEM,
                                               PlayerBag().GetItemNewInstanceId(), templateId);
        PlayerBag().grids.at(slot) = BagGrid{item, count, 0};
    }
    // Rows are hidden and reused between tabs, so the size of itemObjs does not tell how many are
    // on show; the active ones do.
    static int Visible(const UI_build_smithy* panel) {
        int n = 0;
        for (const auto& r : panel->itemObjs) n += r->activeSelf() ? 1 : 0;
        return n;
    }
    static std::vector<int32_t> Ids(const std::vector<const GameEquipTemplate*>& list) {
        std::vector<int32_t> ids;
        for (const auto* t : list) ids.push_back(t->id);
        return ids;
    }
};

TEST_F(SmithyPanelTest, ListsGoByTypeSortedByQualityThenIdAndShareTheirRows) {
    std::vector<Piece> pieces = {{510, 0, 2, 0}, {505, 0, 2, 1}, {530, 0, 1, 2}};
    // The types 0 to 6 all belong to the weapon list: 3 pieces above and 7 here. The classes run
    // 0, 1, 2, 3, 4, 5, 0, which leaves a single weapon of class 5, id 605.
    for (int32_t i = 0; i < 7; ++i) pieces.push_back({600 + i, i % 7, 3, i % 6});  // 10 weapons in all
    for (int32_t i = 0; i < 4; ++i) pieces.push_back({700 + i, 7, 1, 0});
    for (int32_t i = 0; i < 6; ++i) pieces.push_back({800 + i, 9, 1, 0});
    for (int32_t i = 0; i < 3; ++i) pieces.push_back({900 + i, 8, 1, 0});
    EnterPrepared();
    OnlyPieces(pieces);
    UI_build_smithy* panel = OpenSmithy();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->weapons.size(), 10u);
    const std::vector<int32_t> weapons = Ids(panel->weapons);
    // 530 leads with quality 1. 505 and 510 tie on quality 2, so the smaller id goes first
    // although 510 was added before it.
    EXPECT_EQ(std::vector<int32_t>(weapons.begin(), weapons.begin() + 3),
              (std::vector<int32_t>{530, 505, 510}));
    EXPECT_EQ(panel->clothes.size(), 4u);
    EXPECT_EQ(panel->shoes.size(), 6u);
    EXPECT_EQ(panel->hats.size(), 3u);
    EXPECT_EQ(panel->itemCount, 10);
    EXPECT_EQ(panel->itemObjs.size(), 10u);
    EXPECT_EQ(Visible(panel), 10);
    EXPECT_EQ(panel->itemObjs[0]->name(), "530");
    EXPECT_NE(panel->itemObjs[0]->Find("mergebtn530"), nullptr);

    // Tab order is not type order: tab 1 holds type 7, tab 2 type 9 and tab 3 type 8. The three
    // hats take three of the ten rows and the other seven are hidden, not destroyed.
    panel->toggles[3]->SetIsOn(true);
    EXPECT_EQ(panel->CurrentTabIndex, 3);
    EXPECT_EQ(Visible(panel), 3);
    EXPECT_EQ(panel->itemObjs.size(), 10u);
    EXPECT_FALSE(panel->clazzFilterParent->activeSelf());

    // The class filter: five off lock the sixth; one back on unlocks it.
    panel->toggles[0]->SetIsOn(true);
    EXPECT_TRUE(panel->clazzFilterParent->activeSelf());
    // Switches the classes 0 to 4 off one by one. The last class still on becomes unclickable, so
    // a player cannot filter every class away.
    for (int c = 0; c < 5; ++c) panel->clazzToggles[static_cast<size_t>(c)]->SetIsOn(false);
    EXPECT_FALSE(panel->clazzToggles[5]->interactable);
    // Counted from the list rather than written as a number; with the pieces above it comes to 1.
    int shown = 0;
    for (size_t i = 0; i < panel->weapons.size(); ++i) shown += panel->weapons[i]->clazz == 5 ? 1 : 0;
    EXPECT_EQ(Visible(panel), shown);
    panel->clazzToggles[0]->SetIsOn(true);
    EXPECT_TRUE(panel->clazzToggles[5]->interactable);
    // Another tab and back: every weapon, every class on.
    panel->toggles[1]->SetIsOn(true);
    // Coming back to the weapons resets the filter, so the four classes still off before the
    // switch are on again.
    panel->toggles[0]->SetIsOn(true);
    EXPECT_EQ(Visible(panel), 10);
    for (const auto& t : panel->clazzToggles) EXPECT_TRUE(t->isOn());
    // A weapon of a class outside the six always passes the filter.
    EXPECT_TRUE(panel->ClazzShown(9));
    EXPECT_TRUE(panel->ClazzShown(-1));
}

TEST_F(SmithyPanelTest, ForgingTakesTheExactMaterialsAndGoldOrNothing) {
    EnterPrepared([](PlayerData& p) { p.goldCoin = 499; });
    Put(0, kRivet, 2);
    Put(1, kStrap, 1);
    UI_build_smithy* panel = OpenSmithy();
    ASSERT_NE(panel, nullptr);
    // Rows are named by template id, so the sword is looked up under the rows' common parent and
    // the test does not depend on its place in the sorted list.
    engine::GameObject* row = panel->itemObjs[0]->parent()->Find(std::to_string(kSword));
    ASSERT_NE(row, nullptr);
    engine::GameObject* rivets = row->Find("Materials/" + std::to_string(kRivet));
    ASSERT_NE(rivets, nullptr);
    // Two labels share the owned count, one for enough and one for too few. Owning 2 of 2 counts
    // as enough.
    EXPECT_TRUE(rivets->Find("TxtOwn")->activeSelf());
    EXPECT_FALSE(rivets->Find("TxtOwnShort")->activeSelf());
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(rivets, "TxtNeed")), "/2");

    // Gold one short: nothing taken.
    ClearToast();
    // The materials are complete here, so the 499 gold against a price of 500 is the sole ground
    // for refusal.
    panel->ClickMerge(kSword);
    EXPECT_EQ(ToastText(), Text("NotEnoughCoin"));
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(kRivet), 2);
    EXPECT_EQ(GameMain::player->goldCoin, 499);

    GameMain::player->goldCoin = 500;
    // Key 11 is the step for weapons. The probe has to exist before the forging, or it would miss
    // the event.
    QuestProbe weapons(11);
    panel->ClickMerge(kSword);
    EXPECT_EQ(GameMain::player->goldCoin, 0);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(kRivet), 0);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(kStrap), 0);
    EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(kSword), 1);
    EXPECT_EQ(weapons.heard(), 1);  // once, by the bag that takes it
    // Short of a material now.
    ClearToast();
    // Gold is 0 as well by now, yet the toast names the materials: that shortage takes precedence
    // over the gold.
    panel->ClickMerge(kSword);
    EXPECT_EQ(ToastText(), Text("NotEnoughMaterial"));
}

TEST_F(SmithyPanelTest, AFullBagRefusesUnlessTheMaterialsFreeASlot) {
    struct Case {
        int32_t rivets, straps;
        bool forges;
    };
    // Forging uses 2 rivets and 1 strap. From 3 and 2 one of each remains, both slots stay taken
    // and the sword has no place; from 2 and 1 both stacks are used up and their slots come free.
    for (const Case& c : {Case{3, 2, false}, Case{2, 1, true}}) {
        SCOPED_TRACE(c.forges);
        EnterPrepared();
        Put(0, kRivet, c.rivets);
        Put(1, kStrap, c.straps);
        // Fills the rest of the bag, so that slots 0 and 1 are the ones that can be freed.
        for (size_t i = 2; i < PlayerBag().grids.size(); ++i) Put(i, 2003, 1);
        UI_build_smithy* panel = OpenSmithy();
        ClearToast();
        panel->ClickMerge(kSword);
        // Compares two truths: the toast must appear exactly when the forging is refused.
        EXPECT_EQ(ToastText() == Text("BagIsFull"), !c.forges);
        EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(kSword), c.forges ? 1 : 0);
        EXPECT_EQ(PlayerBag().GetItemCountByTemplateId(kRivet), c.forges ? 0 : c.rivets);
        EXPECT_EQ(GameMain::player->goldCoin, c.forges ? 50000 - 500 : 50000);
        // Leaves the city between the cases, so the second one enters afresh with its own bag,
        // gold and records.
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
        ResetRecords();
    }
}

TEST_F(SmithyPanelTest, EachTypeForgedCountsItsOwnQuestStep) {
    EnterPrepared();
    // One piece for each tab; type 3 stands for the weapons, which share one quest step.
    OnlyPieces({{701, 7, 1, 0}, {801, 8, 1, 0}, {901, 9, 1, 0}, {601, 3, 1, 3}});
    UI_build_smithy* panel = OpenSmithy();
    struct Case {
        int tab;
        int32_t id, key;
    };
    // Tab, piece and quest key: type 7 counts for key 8, type 8 for 9, type 9 for 10 and a weapon
    // for 11. The tabs do not follow the keys' order.
    for (const Case& c : {Case{1, 701, 8}, Case{3, 801, 9}, Case{2, 901, 10}, Case{0, 601, 11}}) {
        SCOPED_TRACE(c.id);
        panel->toggles[static_cast<size_t>(c.tab)]->SetIsOn(true);
        QuestProbe made(c.key);
        panel->ClickMerge(c.id);
        EXPECT_EQ(made.heard(), 1);
    }
}

TEST_F(SmithyPanelTest, HoldingARowShowsItsPositiveStatsUntilReleased) {
    EnterPrepared();
    UI_build_smithy* panel = OpenSmithy();
    engine::GameObject* row = panel->itemObjs[0]->parent()->Find(std::to_string(kSword));
    ASSERT_NE(row, nullptr);
    // The handlers are called directly with the row, without real pointer input. The popup is
    // shown and hidden through its alpha, which is why alpha is what the test reads.
    panel->OnPointerDown(row);
    EXPECT_FLOAT_EQ(panel->equipIntroduce->alpha, 1);
    engine::GameObject* intro = panel->equipIntroduce->gameObject();
    // The sword: attack 10 and crit 3, the rest 0.
    const std::vector<bool> lines = {false, true, false, true, false};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(intro->Find("Stats/" + std::to_string(i))->activeSelf(), lines[i]) << i;
    EXPECT_EQ(Shown(FindIn<engine::ui::Text>(intro, "Stats/1/TxtValue")), "+10");
    EXPECT_TRUE(row->Find("Select")->activeSelf());
    panel->OnPointerUp(row);
    EXPECT_FLOAT_EQ(panel->equipIntroduce->alpha, 0);
}

}  // namespace

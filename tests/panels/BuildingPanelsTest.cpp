// The building panels: the pay and confirm dialogs, the city's permanent pieces (one
// of each), the build menu's cards and their order, the upgrade panel's two sides,
// and the upgrade button's rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/BuildingTestSupport.h"
#include "city/MapControl.h"
#include "core/TextFormat.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/BuildingPanelRules.h"
#include "panels/UI_BuildingList.h"
#include "panels/UI_BuildingOption.h"
#include "panels/UI_build_SpeedupAndEnter.h"
#include "panels/UI_build_ViewInformation.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_hh_update.h"
#include "panels/UI_build_inventory_common.h"
#include "panels/UI_build_production.h"
#include "panels/UI_build_submenu_speedup.h"
#include "support/QuestProbe.h"

namespace {

// The plain level 1 farm most of these tests place or upgrade.
constexpr int32_t kFarm = 100011;

// The tests drive the dialogs and panels through their public handlers and compare the effects on
// the purse, the map records, the toast and the open panels. The panels are reached through
// Instance(), which is valid only while a city is loaded, so a test that leaves and re-enters the
// city fetches them again. Callbacks mostly just count their runs, which separates "the action
// ran" from "the price was paid". Tutorial cases add a guide object and must remove it again.
class BuildingPanelsTest : public testsupport::BuildingTest {
protected:
    // Dereferences without a check, so a city must have been entered. The reference must not be
    // kept across a scene change.
    static UI_build_submenu_speedup& Pay() { return *UI_build_submenu_speedup::Instance(); }
    static std::string TextAt(engine::GameObject* root, const std::string& path) {
        // A wrong path gives "(none)" instead of a crash, so a changed layout shows up as a text
        // mismatch.
        auto* t = engine::ui::FindIn<engine::ui::Text>(root, path);
        return t ? t->visibleText() : std::string("(none)");
    }
    // A tutorial guide running (its panel stands in).
    static UI_Guide* RunGuide() {
        // The guide belongs to the caller, which destroys its object at the end of the test.
        UI_Guide* guide = engine::GameObject::Create("UI_Guide")->AddComponent<UI_Guide>();
        guide->isGuide = true;
        return guide;
    }
};

TEST_F(BuildingPanelsTest, TheTickedSwitchPaysAtOnceWhenThePurseHoldsEnough) {
    struct Case {
        int32_t diamonds;
        int32_t left;
        int runs;
        bool toast;
    };
    // The price is 30. With 40 the action runs and 10 remain, with 20 nothing is paid and the
    // toast appears, and with exactly 30 the purse may go down to 0.
    for (const Case& c : std::vector<Case>{{40, 10, 1, false}, {20, 20, 0, true}, {30, 0, 1, false}}) {
        SCOPED_TRACE(c.diamonds);
        EnterCity({}, [&](PlayerData& p) { p.diamond = c.diamonds; });
        UI_build_submenu_speedup& pay = Pay();
        pay.toggle_noPopup->SetIsOn(true);
        // A ticked switch means "do not ask", so the hint flag is its opposite.
        EXPECT_FALSE(pay.IsShowHint());
        int runs = 0;
        ClearToast();
        // Created before the payment so that it hears the step, and anew in each round so that its
        // count starts at zero.
        testsupport::QuestProbe speedups(2);
        pay.Open(GameConfig::DIAMONDID, 30, "hint", [&] { ++runs; });
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(GameMain::player->diamond, c.left);
        EXPECT_FALSE(pay.IsShown());
        // Compares two truth values: the toast must appear in the short case and must be absent in
        // the others.
        EXPECT_EQ(ToastText() == Text("NotEnoughDiamon"), c.toast);
        EXPECT_EQ(speedups.heard(), c.runs);  // a payment counts one speed-up
        // The building and production forms ask whatever the switch says.
        pay.ShowForProduceUpdate(1, "hint", [] {});
        // The form asks for 1 diamond, so it opens after the first two cases, with 10 and 20 left,
        // but not after the third, which left 0.
        EXPECT_EQ(pay.IsShown(), c.left >= 1);
        pay.btnClick_Cancel();
        // The switch is set back, so the next round does not start from its ticked state.
        pay.toggle_noPopup->SetIsOn(false);
        EXPECT_TRUE(pay.IsShowHint());
        // Leaves the city completely; the next round then enters a new one with its own number of
        // diamonds.
        LoadedGame::Forget();
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
    }
}

TEST_F(BuildingPanelsTest, AnOpenSpeedUpWhoseBuildingFinishedMeanwhileSaysCannotSpeedUp) {
    EnterCity();
    // Placed in the creating state, because a speed-up needs work in progress.
    Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
    UI_build_submenu_speedup& pay = Pay();
    int runs = 0;
    pay.OpenForStructureSpeedup(farm, 1, "hint", [&] { ++runs; });
    ASSERT_TRUE(pay.IsShown());
    EXPECT_EQ(pay.text_cost->text(), "1");
    farm->TimeOver();  // the construction ended on its own
    ClearToast();
    // OK has to look at the building again, since its state when the dialog opened is out of date.
    pay.btnClick_Ok();
    EXPECT_EQ(ToastText(), Text("CannotSpeedUp"));
    // The refusal leaves the dialog open and the purse untouched; cancelling is what closes it.
    EXPECT_TRUE(pay.IsShown());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(GameMain::player->diamond, 200);
    pay.btnClick_Cancel();
    EXPECT_FALSE(pay.IsShown());
    EXPECT_EQ(GameMain::player->diamond, 200);
}

TEST_F(BuildingPanelsTest, InTheTutorialTheGeneralFormChargesAtOnceAndTheBuildingFormIsFree) {
    EnterCity();
    UI_Guide* guide = RunGuide();
    UI_build_submenu_speedup& pay = Pay();
    int runs = 0;
    // The switch is not ticked here, so it is the guide that skips the question. The price is
    // still taken: 50000 - 500 = 49500.
    pay.Open(GameConfig::GOLDCOINID, 500, "hint", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GameMain::player->goldCoin, 49500);
    EXPECT_FALSE(pay.IsShown());
    Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
    // The callback does not finish the farm, so the same building can serve the second request
    // below.
    pay.OpenForStructureSpeedup(farm, 3, "hint", [&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(GameMain::player->diamond, 200);
    // Even the tutorial's speed-up needs the diamonds it would cost.
    GameMain::player->diamond = 2;
    pay.OpenForStructureSpeedup(farm, 3, "hint", [&] { ++runs; });
    // With 2 diamonds against a cost of 3 the action does not run, so the count stays at 2.
    EXPECT_EQ(runs, 2);
    engine::GameObject::Destroy(guide->gameObject());
    Frames(1);
}

TEST_F(BuildingPanelsTest, TheConfirmDialogRunsItsActionBeforeItHides) {
    EnterCity();
    UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsShown());
    bool shownDuringOk = false;
    int cancels = 0;
    // The action records whether the dialog is still visible while it runs, which fixes the order:
    // first the action, then the hiding.
    dialog->Init([&] { shownDuringOk = dialog->IsShown(); }, [&] { ++cancels; }, "Title", "Sure?");
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->txt_title->text(), "Title");
    dialog->Click_Ok();
    EXPECT_TRUE(shownDuringOk);
    EXPECT_FALSE(dialog->IsShown());
    // An action that asks again ends with the dialog hidden.
    dialog->Init([&] { dialog->Init(nullptr, nullptr, "", "again"); }, nullptr, "", "");
    dialog->Click_Ok();
    EXPECT_FALSE(dialog->IsShown());
    // Without a cancel action Cancel and the back button only hide.
    dialog->Init(nullptr, nullptr, "", "");
    TapButton(dialog->btnBack.Get());
    EXPECT_FALSE(dialog->IsShown());
    dialog->Init(
        nullptr, [&] { ++cancels; }, "", "");
    TapButton(dialog->btn_cancel.Get());
    // An earlier Init had a cancel action too, but OK was pressed there. A total of 1 shows that
    // OK did not run it.
    EXPECT_EQ(cancels, 1);
}

TEST_F(BuildingPanelsTest, EachCityEntryHoldsOneOfEveryPermanentPieceTheOneThatAnswers) {
    // The HUD places the confirm dialog too, for the scenes without the city's interface.
    struct Piece {
        std::string name;
        // A function rather than a stored pointer, because the answer differs between the two
        // entries and is null once the city is left.
        std::function<engine::Component*()> instance;
    };
    const std::vector<Piece> pieces{
        {UI_build_hh_submenu_warm::UINAME, [] { return UI_build_hh_submenu_warm::Instance(); }},
        {UI_build_ViewInformation::UINAME, [] { return UI_build_ViewInformation::Instance(); }},
        {UI_build_SpeedupAndEnter::UINAME, [] { return UI_build_SpeedupAndEnter::Instance(); }},
        {UI_build_inventory_common::UINAME, [] { return UI_build_inventory_common::Instance(); }},
    };
    // The second entry shows that nothing of the first one stays behind as a duplicate.
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        EnterCity();
        engine::GameObject* root = UIManager::Instance()->gameObject();
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(piece.name);
            std::vector<engine::GameObject*> found;
            // Children already marked for destruction are passed over, since they can still be in
            // the list for a while.
            for (const auto& child : root->children())
                if (child->name() == piece.name && !child->IsDestroying()) found.push_back(child.get());
            EXPECT_EQ(found.size(), 1u);
            // Scripts reach it by path, the game through Instance(): the same object.
            if (found.empty() || !piece.instance()) {
                // Records the failure and goes on, so one missing piece does not hide the state of
                // the others.
                ADD_FAILURE() << "missing";
                continue;
            }
            EXPECT_EQ(piece.instance()->gameObject(), found.front());
            EXPECT_EQ(root->Find(piece.name), found.front());
        }
        LoadedGame::Forget();
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
        // After the city is left the pointers must be cleared; a stale one would lead to a
        // destroyed object.
        for (const Piece& piece : pieces) EXPECT_EQ(piece.instance(), nullptr) << piece.name;
    }
}

TEST_F(BuildingPanelsTest, TheBuildMenuSortsAvailableKindsFirstTiesInListOrder) {
    // One farm already stands, which gives the "1/2" on its card.
    EnterCity({Record(kFarm, 9, 9, 2)});
    UI_MainMenu_Bottom::Instance()->Click_Building();
    UI_BuildingList* menu = UI_BuildingList::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(UIManager::Instance()->text_title->text(), Text("bottom_btnname_build"));
    EXPECT_FALSE(UI_MainMenu_Bottom::Instance()->btnStructure->gameObject()->activeInHierarchy());
    menu->tabs[1]->SetIsOn(true);
    // Farm (1 of 2) and sawmill (0 of 1) tie on level and room: list order; then the locked ones.
    std::vector<int32_t> order;
    for (const BuildingTemplate* t : menu->buildTemps) order.push_back(t->id);
    // The farm and 100040 can be built and keep their list order; the other two are locked and
    // follow, also in list order.
    EXPECT_EQ(order, (std::vector<int32_t>{100011, 100040, 100030, 100050}));
    engine::GameObject* card = menu->GetSelBtnById(kFarm);
    ASSERT_NE(card, nullptr);
    // A card is named after its place in the sorted list, and the first one is selected on
    // opening.
    EXPECT_EQ(card->name(), "0");
    EXPECT_EQ(menu->houseIndex, 0);
    EXPECT_TRUE(card->Find("updat_present_panel")->activeSelf());
    EXPECT_EQ(TextAt(card, "title_name"), "Farm");
    EXPECT_EQ(TextAt(card, "title_count"), "1/2");
    EXPECT_EQ(TextAt(card, "Properties/cell2/amount"), "1500");
    // A property cell with nothing to show carries the placeholder text instead of staying blank.
    EXPECT_EQ(TextAt(card, "Properties/cell5/name"), Text("NullText"));
    // The mask is the sign of a locked kind: off for the farm, on for 100030.
    EXPECT_FALSE(card->Find("mask")->activeSelf());
    EXPECT_TRUE(menu->GetSelBtnById(100030)->Find("mask")->activeSelf());
    EXPECT_EQ(menu->txtDescription->text(), StructureTemplateManager::GetBuildingData(kFarm)->GetDesc());

    // Selecting the fourth card, then another tab: Create builds that tab's first card.
    menu->Click_ChooseHouse(menu->GetSelBtnById(100050));
    EXPECT_EQ(menu->houseIndex, 3);
    EXPECT_EQ(menu->txtCondition->text(), FormatText(Text("buildinglist_townhallopenlimit"), 3));
    menu->tabs[5]->SetIsOn(true);
    // The selection has to return to 0. The old index 3 would lie past the end of this tab, which
    // lists just three kinds.
    EXPECT_EQ(menu->houseIndex, 0);
    order.clear();
    for (const BuildingTemplate* t : menu->buildTemps) order.push_back(t->id);
    EXPECT_EQ(order, (std::vector<int32_t>{100027, 100259, 100220}));  // tab 5 keeps list order (all locked)
    // The result is the tab a kind belongs to, and -1 when it has none.
    EXPECT_EQ(menu->GetTypeById(EnumValue(GameConfig::SMALLTYPES::Farm)), 1);
    EXPECT_EQ(menu->GetTypeById(EnumValue(GameConfig::SMALLTYPES::None)), -1);
    auto labels = TextConstant::buildmenu_tabLabels();
    EXPECT_EQ(labels[4], "Civic");
    EXPECT_EQ(labels[5], "Military");
    EXPECT_EQ(TextAt(menu->tabs[4]->gameObject(), "Label"), "Civic");

    // Closing with the back button clears the new-kind marks and brings the bar back.
    LocalDataManager::OpenStructures(std::vector<int32_t>{kFarm});
    menu->Click_Close();
    Frames(1);
    EXPECT_TRUE(LocalDataManager::OpenStructures().empty());
    EXPECT_TRUE(UI_MainMenu_Bottom::Instance()->btnStructure->gameObject()->activeInHierarchy());
}

TEST_F(BuildingPanelsTest, TheUpgradePanelSetsTheLevelsSideBySideWithTheConditionAndTheCost) {
    EnterCity({Record(kFarm, 9, 9, 2)});
    Structure* farm = GameDataManager::GetStructureByInsId(2);
    UIManager* ui = UIManager::Instance();
    ui->OpenProductUI(farm);
    UI_build_production* panel = UI_build_production::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text_title->text(), "Farm");
    // Goes through the production panel's own button, so the way into the upgrade panel is tested
    // as well.
    TapButton(panel->btn_Upgrade.Get());
    UI_build_hh_update* upgrade = UI_build_hh_update::Instance();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->buildingTitle->text(), "Farm" + Text("upgrade_upgradehint"));
    EXPECT_EQ(upgrade->currentLevel->text(), "Lv1");
    EXPECT_EQ(upgrade->nextLevel->text(), "Lv2");
    EXPECT_EQ(upgrade->txt_needCitycenterLevel->visibleText(), "Requires Town Hall Lv1.");
    EXPECT_TRUE(upgrade->txt_needCitycenterLevel->gameObject()->activeSelf());
    // The farm's condition is a Town Hall level, so the prosperity line is hidden. The line is
    // switched through its parent, which is why the parent is checked.
    EXPECT_FALSE(upgrade->needProsp->gameObject()->parent()->activeSelf());
    engine::GameObject* gold = upgrade->expendItems[0]->gameObject();
    EXPECT_EQ(gold->name(), "269");
    EXPECT_EQ(TextAt(gold, "enough"), "2700");
    EXPECT_TRUE(gold->Find("enough")->activeSelf());
    EXPECT_FALSE(upgrade->expendItems[1]->interactable);  // no second cost: an empty cell
    // Rows: prosperity, then the products the level opens.
    engine::GameObject* list = upgrade->nextProspAdd->GetChild(0);
    ASSERT_GE(list->childCount(), 3);
    EXPECT_EQ(TextAt(list->GetChild(2), "value"), "+30");
    EXPECT_EQ(TextAt(list->GetChild(3), "name"), Text("upgrade_openhint"));

    TapButton(upgrade->btn_Ok.Get());
    Frames(1);
    EXPECT_TRUE(farm->IsUpgradingAnimState());
    // The starting 50000 less the 2700 shown on the panel.
    EXPECT_EQ(GameMain::player->goldCoin, 47300);
    EXPECT_FALSE(ui->IsUIOpen(UI_build_hh_update::UINAME));  // starting it closes the panel

    // Pressed again while upgrading, and at the top: the rule's toasts.
    ClearToast();
    // Calls the rule directly, as the panel that held the button has closed. A running upgrade
    // gives a toast and must not open the panel again.
    BuildingPanelRules::ClickUpgrade(farm);
    EXPECT_EQ(ToastText(), Text("StructureUpgrading"));
    EXPECT_FALSE(ui->IsUIOpen(UI_build_hh_update::UINAME));
}

TEST_F(BuildingPanelsTest, ATownHallShowsItsProsperityRowAndATopLevelClosesThePanel) {
    EnterCity();
    UIManager* ui = UIManager::Instance();
    ui->OpenUI(UI_build_hh_update::UINAME);
    UI_build_hh_update::Instance()->Init(TownHall()->Data());
    UI_build_hh_update* upgrade = UI_build_hh_update::Instance();
    // The Town Hall cannot depend on its own level, so this line gives way to the prosperity
    // condition, the reverse of the farm's case.
    EXPECT_FALSE(upgrade->txt_needCitycenterLevel->gameObject()->activeSelf());
    EXPECT_TRUE(upgrade->needProsp->gameObject()->parent()->activeSelf());
    const int32_t need = StructureTemplateManager::GetBuildingData(10021002)->needProsperity;
    // The red form is right only while the city falls short, so the premise is checked against the
    // data first.
    ASSERT_GT(need, GameDataManager::ProsperityValue());
    EXPECT_EQ(upgrade->needProsp->text(), FormatText(GameConfig::RedColorStr, need));
    ui->CloseUI(UI_build_hh_update::UINAME);
    Frames(1);

    Structure* flowers = PlaceBuilding(100289, 12, 3);
    ClearToast();
    ui->OpenUI(UI_build_hh_update::UINAME);
    // This kind has no next level. Init itself notices that, shows the toast and closes the panel
    // it was called on.
    UI_build_hh_update::Instance()->Init(flowers->Data());
    Frames(1);
    EXPECT_EQ(ToastText(), Text("StructureLimitLevel"));
    EXPECT_FALSE(ui->IsUIOpen(UI_build_hh_update::UINAME));
    EXPECT_TRUE(BuildingPanelRules::IsTopLevel(flowers));
    // In the tutorial OK starts an upgrade free of charge, but never past the top.
    UI_Guide* guide = RunGuide();
    Structure* farm = PlaceBuilding(kFarm, 9, 9);
    ui->OpenUI(UI_build_hh_update::UINAME);
    UI_build_hh_update::Instance()->Init(farm->Data());
    UI_build_hh_update::Instance()->Click_OK();
    EXPECT_TRUE(farm->IsUpgradingAnimState());
    // The same upgrade costs 2700 outside the tutorial; here the purse keeps its full 50000.
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
    engine::GameObject::Destroy(guide->gameObject());
    Frames(1);
}

TEST_F(BuildingPanelsTest, TheToolbarRefusesATakenPlaceAndDestroysOnlyWhatMayGoAfterAsking) {
    EnterCity({Record(kFarm, 9, 9, 2), Record(100249, 12, 12, 3)});
    // Editor mode is switched on first, because the toolbar belongs to a building being edited.
    MapControl::SetMapModleEditorState(true);
    Structure* farm = GameDataManager::GetStructureByInsId(2);
    MapControl::Instance().OnclickByAllEditorMode(farm->gameObject());
    UI_BuildingOption* toolbar = UI_BuildingOption::Instance();
    ASSERT_NE(toolbar, nullptr);
    // The Town Hall stands on this tile, so putting the farm down here must fail.
    farm->MoveToTile({kHallX, kHallY});
    ClearToast();
    toolbar->click_ok();
    EXPECT_EQ(ToastText(), Text("CanNotPutdown"));
    // A refused OK does not end the edit, so the player can still choose another place.
    EXPECT_TRUE(farm->IsEditing());
    // Rotating twice gives the first facing back.
    toolbar->click_rotate();
    toolbar->click_rotate();
    EXPECT_EQ(farm->Data().direction, 0);
    toolbar->ClickDestroyStructure();
    UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance();
    // Nothing is destroyed at this point; the farm goes when the shared confirm dialog is answered
    // with OK.
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->txt_title->text(), Text("common_destroybuildhinttitle"));
    dialog->Click_Ok();
    Frames(1);
    EXPECT_EQ(GameDataManager::GetStructureDataByInsId(2), nullptr);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_BuildingOption::UINAME));
    EXPECT_TRUE(GameMain::Instance()->IsNormalState());
    // Checks the tile the farm was recorded on, not the one it was dragged to: demolishing must
    // leave the old place free.
    EXPECT_EQ(Flag(9, 9), 0);

    // The bank may not be demolished.
    Structure* bank = GameDataManager::GetStructureByInsId(3);
    MapControl::Instance().OnclickByAllEditorMode(bank->gameObject());
    ASSERT_NE(UI_BuildingOption::Instance(), nullptr);
    EXPECT_FALSE(UI_BuildingOption::Instance()->BtnDestroy->gameObject()->activeSelf());
    ClearToast();
    // The button is hidden, so the handler is called directly to show that it refuses as well.
    UI_BuildingOption::Instance()->ClickDestroyStructure();
    EXPECT_EQ(ToastText(), Text("common_cannotdestroybuilding"));
    // Cancel ends the edit without a change, and the record check below confirms that the bank is
    // still there.
    UI_BuildingOption::Instance()->click_cancel();
    Frames(1);
    EXPECT_NE(GameDataManager::GetStructureDataByInsId(3), nullptr);
}

}  // namespace

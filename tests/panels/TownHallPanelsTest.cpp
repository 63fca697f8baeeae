// The town hall's panels: the city's statistics and name, the upgrade
// button's rule, renaming for diamonds through the pay dialog, and the head
// chooser with its locked heads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/BuildingTestSupport.h"
#include "core/GameTools.h"
#include "data/GameItemTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "panels/UI_build_hh_update.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/UI_build_townhall.h"

namespace {

// The town hall panel, its rename box and its head chooser are run against a real city, with the
// pay dialog between a new name and its diamonds. The city's name sits in the town hall's data,
// the head and the diamonds with the player, and the panels read both, so a test sets them before
// opening. To see whether an action marks the game for saving, a test first calls FlushSave, which
// clears the due flag, then acts and asks IsSaveDue.
class TownHallPanelsTest : public testsupport::BuildingTest {
protected:
    // In heads, 1 marks an unlocked head and 0 a locked one, by position; the second is locked by
    // default. The name is written after entering, because the town hall does not exist before
    // that.
    void EnterWith(int32_t diamonds, const std::string& cityName = "",
                   const std::vector<int32_t>& heads = {1, 0, 1}) {
        EnterCity({}, [&](PlayerData& p) {
            p.diamond = diamonds;
            p.playerHeadsState = heads;
        });
        GameDataManager::GetTownHall()->StructurName = cityName;
    }
    // The frame lets the panel fill its texts. A test that must act before that frame opens the
    // panel itself.
    UI_build_townhall* OpenHall() {
        UIManager::Instance()->OpenUI(UI_build_townhall::UINAME);
        Frames(1);
        return UI_build_townhall::Instance();
    }
    // A missing text yields a marker, so the comparison fails with a readable message instead of a
    // crash.
    static std::string Shown(const engine::ui::Text* t) { return t ? t->text() : "<none>"; }
    // Reads the self-hiding reminder, a different toast from the one behind ToastText. Its words
    // are in the first child, and a hidden toast gives an empty string, so an old message is not
    // taken for a new one.
    static std::string TextRemind() {
        engine::GameObject* toast = UIManager::Instance()->textRemindAuto.Get();
        engine::GameObject* text = toast ? GameTools::GetChildTrans(toast, 0) : nullptr;
        auto* t = text ? text->GetComponent<engine::ui::Text>() : nullptr;
        return t && toast->activeSelf() ? t->text() : std::string();
    }
    // Follows a head's position to its item id and on to the item's icon name. That name is what
    // the player's data stores and what the chooser's sprites are keyed by.
    static std::string HeadIcon(size_t i) {
        return ItemTemplateManager::GetGameItemTemplate(GameConfig::HeadIconsItemIds[i])->icon;
    }
};

TEST_F(TownHallPanelsTest, ThePanelShowsTheLevelTheStatisticsAndTheDefaultNameUntilOneIsGiven) {
    EnterWith(200);
    UI_build_townhall* panel = OpenHall();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->Txt_Level.Get()), "1");
    // An empty stored name means none was given, and the default text is shown in its place.
    EXPECT_EQ(Shown(panel->Txt_CityName.Get()), Text("townhall_citynamedefault"));
    EXPECT_EQ(Shown(panel->txtTitle.Get()), Text("townhall_title"));
    const std::vector<std::string> labels = TextConstant::townhall_infotypelabels();
    // Must stay in the order of the label list, since both are compared by the same row index.
    const int32_t values[] = {GameDataManager::ProsperityValue(), GameDataManager::WaterValue(),
                              GameDataManager::SteamValue(), GameMain::player->GetHeroCount(),
                              GameDataManager::SoldiersCount()};
    engine::GameObject* rows = panel->Grid_CityInfos.Get();
    ASSERT_EQ(rows->childCount(), 5);
    // Guards against a hollow pass in which rows of zeros match values of zero.
    EXPECT_GT(values[0], 0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // In each row the second child is the label and the third the value.
        EXPECT_EQ(Shown(rows->GetChild(i)->GetChild(1)->GetComponent<engine::ui::Text>()), labels[i]);
        EXPECT_EQ(Shown(rows->GetChild(i)->GetChild(2)->GetComponent<engine::ui::Text>()),
                  std::to_string(values[i]));
    }
    // Closed so that the next opening reads the changed name.
    panel->Click_Close();
    Frames(1);

    // A name that looks like markup has to appear with its tags, not in bold.
    GameDataManager::GetTownHall()->StructurName = "<b>Cog</b>";
    panel = OpenHall();
    EXPECT_EQ(Shown(panel->Txt_CityName.Get()), "<b>Cog</b>");
    EXPECT_FALSE(panel->Txt_CityName->richText);  // shown as typed
}

TEST_F(TownHallPanelsTest, UpgradeSaysUpgradingFirstThenTheLastLevelElseOpensTheUpgradePanel) {
    EnterWith(200);
    UI_build_townhall* panel = OpenHall();
    ASSERT_NE(panel, nullptr);
    panel->Click_Upgrade();
    EXPECT_TRUE(UIManager::Instance()->IsUIOpen(UI_build_hh_update::UINAME));
    // Closed again, or the later checks that the upgrade panel stays shut would find this one.
    UIManager::Instance()->CloseUI(UI_build_hh_update::UINAME);
    Frames(1);

    // An upgrade in progress is reported first, so the state is put back to normal before the last
    // level is tried.
    TownHall()->Data().State_Animation = Structure::STATE_ANIM_UPGRADING;
    panel->Click_Upgrade();
    EXPECT_EQ(ToastText(), Text("StructureUpgrading"));
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_hh_update::UINAME));
    TownHall()->Data().State_Animation = Structure::STATE_ANIM_NORMAL;
    ClearToast();
    panel->Click_Close();
    Frames(1);

    // At the last level: grey, and the toast.
    TownHall()->Data().id = TownHall()->Template()->limitLevelId;
    // Opened anew, so that the button is drawn for the last level.
    panel = OpenHall();
    auto* image = panel->Btn_Upgrade->gameObject()->GetComponent<engine::ui::Image>();
    EXPECT_TRUE(image->grey);
    // The grey is a look, not a lock: the click still answers, with the reason.
    panel->Click_Upgrade();
    EXPECT_EQ(ToastText(), Text("StructureLimitLevel"));
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_hh_update::UINAME));
}

TEST_F(TownHallPanelsTest, RenamingTrimsRefusesEmptyAndUnchangedNamesAndPaysFiveDiamonds) {
    EnterWith(200, "Foo");
    UI_build_townhall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    ASSERT_NE(pay, nullptr);
    hall->Click_EditCityName();
    Frames(1);
    UI_build_townhall_rename* rename = UI_build_townhall_rename::Instance();
    ASSERT_NE(rename, nullptr);
    // The box starts with the current name, so pressing OK at once would count as unchanged.
    EXPECT_EQ(rename->Input->text(), "Foo");

    struct Case {
        std::string typed, toast;
    };
    // Besides ASCII blanks the cases use the ideographic space (E3 80 80) and the no-break space
    // (C2 A0) in UTF-8. The last literal is split because F is a hex digit and would be read as
    // part of the escape before it. Names are compared after trimming, so "  Foo " equals the
    // stored "Foo".
    for (const Case& c : {Case{"   ", "townhall_renamewarningnull"},
                          Case{"\xE3\x80\x80\xE3\x80\x80", "townhall_renamewarningnull"},
                          Case{"\t\xC2\xA0 \n", "townhall_renamewarningnull"},
                          Case{"  Foo ", "townhall_renamewarningduplicate"},
                          Case{"\xE3\x80\x80"
                               "Foo",
                               "townhall_renamewarningduplicate"}}) {
        SCOPED_TRACE(c.typed);
        ClearToast();
        // Clears the due flag for each case, so a flag found afterwards can come from this click
        // alone.
        GameDataManager::FlushSave();
        rename->Input->SetText(c.typed);
        rename->ClickOK();
        EXPECT_EQ(ToastText(), Text(c.toast));
        EXPECT_FALSE(pay->IsShown());
        EXPECT_FALSE(GameDataManager::IsSaveDue());
        EXPECT_EQ(GameMain::player->diamond, 200);
    }
    // Trimming goes by whole characters: the em space and the ideographic space go, while the two
    // bytes of the accented e at the end stay.
    EXPECT_EQ(UI_build_townhall_rename::TrimName("\xE2\x80\x83 Caf\xC3\xA9 \xE3\x80\x80"), "Caf\xC3\xA9");

    rename->Input->SetText("  Bar ");
    // OK does not rename yet. It hands over to the pay dialog, and the name changes when that one
    // is confirmed.
    rename->ClickOK();
    ASSERT_TRUE(pay->IsShown());
    EXPECT_EQ(pay->Cost(), 5);
    EXPECT_EQ(pay->CostItemId(), GameConfig::DIAMONDID);
    EXPECT_EQ(Shown(pay->TxtHint.Get()), Text("townhall_renamehint"));
    pay->btnClick_Ok();
    Frames(1);
    // 200 - 5: the price is taken once.
    EXPECT_EQ(GameMain::player->diamond, 195);
    // The trimmed name is stored, not the typed one.
    EXPECT_EQ(GameDataManager::GetTownHall()->StructurName, "Bar");
    // The town hall panel was open all along and takes over the new name without being reopened.
    EXPECT_EQ(Shown(hall->Txt_CityName.Get()), "Bar");
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_townhall_rename::UINAME));
}

// The tutorial lights the rename button in the frame the panel opens and hooks its click:
// the panel's own binding, made before its first frame, leaves that hook in place.
TEST_F(TownHallPanelsTest, AClickHookAddedAsThePanelOpensStaysBesideTheRenameButton) {
    EnterWith(200);
    // Opened without OpenHall, whose frame would run before the hook below could be added.
    UIManager::Instance()->OpenUI(UI_build_townhall::UINAME);
    UI_build_townhall* hall = UI_build_townhall::Instance();
    ASSERT_NE(hall, nullptr);
    int hooked = 0;
    // Added between opening and the first frame, the moment at which a binding that cleared the
    // listeners would drop it.
    hall->Btn_EditCityName->onClick.AddListener([&] { ++hooked; });
    Frames(1);
    // One click must reach both listeners: the hook counts it and the panel's own opens the rename
    // box.
    hall->Btn_EditCityName->onClick.Invoke();
    EXPECT_EQ(hooked, 1);
    EXPECT_NE(UI_build_townhall_rename::Instance(), nullptr);
}

TEST_F(TownHallPanelsTest, WithoutFiveDiamondsTheRenameIsRefusedAndNothingChanges) {
    // One diamond short of the price of 5.
    EnterWith(4, "Foo");
    UI_build_townhall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    hall->Click_EditCityName();
    Frames(1);
    UI_build_townhall_rename* rename = UI_build_townhall_rename::Instance();
    ASSERT_NE(rename, nullptr);
    GameDataManager::FlushSave();
    rename->Input->SetText("Bar");
    rename->ClickOK();
    EXPECT_EQ(ToastText(), Text("NotEnoughDiamon"));
    // The shortage is found before the pay dialog is brought up, so there is nothing to confirm or
    // cancel.
    EXPECT_FALSE(UI_build_submenu_speedup::Instance()->IsShown());
    EXPECT_EQ(GameMain::player->diamond, 4);
    EXPECT_EQ(GameDataManager::GetTownHall()->StructurName, "Foo");
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    // The box stays open after a refusal, unlike after a paid rename.
    EXPECT_TRUE(UIManager::Instance()->IsUIOpen(UI_build_townhall_rename::UINAME));
}

TEST_F(TownHallPanelsTest, LockedHeadsArePreviewedButRefusedAndAnUnlockedOneIsTaken) {
    // The test uses the positions 0, 1 and 2 directly.
    ASSERT_GE(GameConfig::HeadIconsItemIds.size(), 3u);
    EnterWith(200, "", {1, 0, 1});
    // Stands for a player who has not chosen a head, the case in which the chooser has to supply
    // one.
    GameMain::player->playerHeadIcon.reset();
    UIManager::Instance()->OpenUI(UI_build_townhall_head::UINAME);
    UI_build_townhall_head* chooser = UI_build_townhall_head::Instance();
    ASSERT_NE(chooser, nullptr);
    std::vector<engine::SpritePtr> answers;
    // Opened directly and given the test's own callback, which collects each head the chooser
    // hands back.
    chooser->Init([&](engine::SpritePtr head) { answers.push_back(head); });
    Frames(1);
    // No head yet: the first one, without a description until one is chosen.
    ASSERT_TRUE(GameMain::player->playerHeadIcon.has_value());
    // Opening alone writes the first head into the player's data, before any OK.
    EXPECT_EQ(*GameMain::player->playerHeadIcon, HeadIcon(0));
    EXPECT_EQ(Shown(chooser->TxtDescript.Get()), "");
    ASSERT_EQ(chooser->toggles.size(), GameConfig::HeadIconsItemIds.size());
    EXPECT_TRUE(chooser->toggles[0]->isOn());
    // The picture lies at a fixed place under the toggle, the second child of its first child;
    // grey marks a locked head.
    auto picture = [&](size_t i) {
        return chooser->toggles[i]->gameObject()->GetChild(0)->GetChild(1)->GetComponent<engine::ui::Image>();
    };
    EXPECT_TRUE(picture(1)->grey);
    EXPECT_FALSE(picture(2)->grey);

    // The locked second head: looked at, then refused.
    chooser->toggles[1]->SetIsOn(true);
    EXPECT_FALSE(chooser->toggles[0]->isOn());
    EXPECT_EQ(chooser->CurHeadName, HeadIcon(1));
    EXPECT_EQ(Shown(chooser->TxtDescript.Get()),
              ItemTemplateManager::GetGameItemTemplate(GameConfig::HeadIconsItemIds[1])->description());
    // Needed because the default head given on opening may have marked a save of its own.
    GameDataManager::FlushSave();
    chooser->ClickOK();
    EXPECT_EQ(TextRemind(), Text("headlockhint"));
    // A refusal must not reach the callback, or the caller would show a head the player does not
    // own.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(*GameMain::player->playerHeadIcon, HeadIcon(0));
    EXPECT_FALSE(GameDataManager::IsSaveDue());
    EXPECT_TRUE(UIManager::Instance()->IsUIOpen(UI_build_townhall_head::UINAME));

    chooser->toggles[2]->SetIsOn(true);
    // Fetched before ClickOK, which closes the chooser that holds the sprites.
    const engine::SpritePtr third = chooser->heads[HeadIcon(2)];
    chooser->ClickOK();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], third);
    EXPECT_EQ(*GameMain::player->playerHeadIcon, HeadIcon(2));
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_townhall_head::UINAME));
}

TEST_F(TownHallPanelsTest, TheChooserOpensOnThePlayersHeadWithItsDescription) {
    EnterWith(200, "", {1, 1, 1});
    // Set before opening, since the chooser takes its starting selection from the player's data.
    GameMain::player->playerHeadIcon = HeadIcon(2);
    UI_build_townhall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    // Opened through the town hall this time, so that its own callback is the one to receive the
    // choice.
    hall->Click_EditHeadIcon();
    Frames(1);
    UI_build_townhall_head* chooser = UI_build_townhall_head::Instance();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->toggles[2]->isOn());
    EXPECT_EQ(chooser->curHeadIndex, 2);
    EXPECT_EQ(Shown(chooser->TxtDescript.Get()),
              ItemTemplateManager::GetGameItemTemplate(GameConfig::HeadIconsItemIds[2])->description());
    chooser->toggles[1]->SetIsOn(true);
    // Kept for the comparison below, as the chooser closes on OK.
    const engine::SpritePtr second = chooser->heads[HeadIcon(1)];
    chooser->ClickOK();
    // The town hall's head button shows the new head.
    auto* button = hall->Btn_EditHeadIcon->gameObject()->GetComponent<engine::ui::Image>();
    EXPECT_EQ(button->sprite, second);
}

}  // namespace

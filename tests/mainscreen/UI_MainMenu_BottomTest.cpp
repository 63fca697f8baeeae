// The bottom bar: its bag group's fold, the bag button and its red tip, the build button.
#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/LocalDataManager.h"
#include "engine/ui/Builder.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_BuildingList.h"

using namespace engine;

namespace {

class UI_MainMenu_BottomTest : public testsupport::MainScreenTest {
protected:
    UI_MainMenu_Bottom* bar() const { return UI_MainMenu_Bottom::Instance(); }
    std::string GroupState() const { return bar()->animatorBagAndExtendArea->GetCurrentStateInfo().name; }
};

TEST_F(UI_MainMenu_BottomTest, TheToggleFoldsTheGroupAndOpeningTheBagFoldsItInFirst) {
    EXPECT_EQ(bar()->gameObject()->Path(), "UIRoot/MainUI/UI_MainMenu_Bottom");
    EXPECT_EQ(GroupState(), bar()->baghide);
    EXPECT_EQ(TextOf(bar()->showBagBtn->gameObject()->GetChild(1)), "Bag");
    bar()->bagToggle->SetIsOn(true);
    EXPECT_EQ(GroupState(), bar()->bagshow);
    EXPECT_TRUE(bar()->btnExtendArea->gameObject()->activeSelf());
    bar()->showBagBtn->onClick.Invoke();
    EXPECT_EQ(GroupState(), bar()->baghide);
    EXPECT_FALSE(bar()->bagToggle->isOn());
    ASSERT_TRUE(ui->IsUIOpen(UI_bag::UINAME));
    EXPECT_EQ(UI_bag::Instance()->CurrBagType(), UI_bag::BagType::ALL);
    // Closing the bag hides the title again.
    UI_bag::Instance()->ClickClose();
    EXPECT_EQ(ui->titleAnim->GetCurrentStateInfo().name, UIManager::ANIM_HIDETITLE);
}

TEST_F(UI_MainMenu_BottomTest, TheRedTipFollowsTheNewEquipmentEvent) {
    EXPECT_FALSE(bar()->bagRedTip());
    for (bool shown : {true, false, true}) {
        EventCenter::Broadcast(EventCenter::EventType::GetNewEquip, shown);
        EXPECT_EQ(bar()->bagRedTip(), shown);
    }
    PlayerBag().CheckBagIsHasNewEquip();  // no slot is marked
    EXPECT_FALSE(bar()->bagRedTip());
}

TEST_F(UI_MainMenu_BottomTest, TheBuildButtonOpensTheMenuAndHidingTheBarFoldsTheBagGroupIn) {
    ASSERT_NE(bar()->btnStructure.Get(), nullptr);
    EXPECT_EQ(bar()->btnStructure->gameObject()->Path(),
              "UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure");
    EXPECT_EQ(TextOf(LabelOf(bar()->btnStructure.Get())), "Build");
    // The mark follows the stored list of newly opened kinds.
    LocalDataManager::OpenStructures({100011});
    EXPECT_TRUE(bar()->redPoint_Structures->activeSelf());
    LocalDataManager::OpenStructures({});
    EXPECT_FALSE(bar()->redPoint_Structures->activeSelf());
    // Hidden with the bag group out: the group folds in, and Show brings the buttons back folded.
    bar()->bagToggle->SetIsOn(true);
    bar()->Hide();
    EXPECT_FALSE(bar()->btnStructure->gameObject()->activeInHierarchy());
    EXPECT_FALSE(bar()->bagToggle->gameObject()->activeSelf());
    EXPECT_FALSE(bar()->bagToggle->isOn());
    EXPECT_EQ(GroupState(), bar()->baghide);
    bar()->Show();
    EXPECT_TRUE(bar()->btnStructure->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bar()->bagToggle->gameObject()->activeSelf());
    EXPECT_EQ(GroupState(), bar()->baghide);
    // The button itself: the build menu with the title, the bar hidden.
    bar()->btnStructure->onClick.Invoke();
    EXPECT_TRUE(ui->IsUIOpen(UI_BuildingList::uiname));
    EXPECT_EQ(ui->text_title->text(), "Build");
    EXPECT_FALSE(bar()->btnStructure->gameObject()->activeInHierarchy());
}

}  // namespace

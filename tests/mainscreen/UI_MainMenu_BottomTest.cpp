// The bottom bar's bag group: its fold, the bag button and its red tip.
#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_MainMenu_Bottom.h"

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

}  // namespace

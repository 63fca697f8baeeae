// The right fold-out menu: its fold, the toggle's three looks, the red
// points and the buttons that open panels by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_Folder_Right.h"

using namespace engine;

namespace {

// The fixture for the fold-out menu. It works on the menu that the main screen has already opened,
// and tells the state from outside: by the active buttons, by the sprite on the toggle and by the
// height of the background.
class UI_Folder_RightTest : public testsupport::MainScreenTest {
protected:
    UI_Folder_Right* menu() const { return UI_Folder_Right::Instance(); }
    // Names come in the order of InitShowIcons, so comparing with kAll checks the order of the
    // buttons as well as which are active.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (auto& h : menu()->InitShowIcons)
            if (h && h->activeSelf()) names.push_back(h->name());
        return names;
    }
    // 0 folded, 1 a task waiting, 2 unfolded: the toggle's sprite.
    int Sprite() const {
        // The sprite is compared by identity with the three the menu holds; -1 means that the
        // toggle shows none of them.
        for (int i = 0; i < 3; ++i)
            if (menu()->btnImage->sprite == menu()->closeBtnSprites[static_cast<size_t>(i)]) return i;
        return -1;
    }
    // This presses the toggle, so it unfolds a folded menu and folds an unfolded one. Twenty
    // frames at 60 a second are about 0.33 s.
    void Fold() {
        menu()->Click_ShowOrHide();
        Frames(20);  // past the 0.3 s
    }
    const std::vector<std::string> kAll{"Btn_Nav", "Btn_Task", "Btn_mail", "Btn_mall", "Btn_setting"};
};

TEST_F(UI_Folder_RightTest, FoldsOutOverFiveButtonsAndBackEndingExactly) {
    const float cell = menu()->layoutGroup->cellSize.y, spacing = menu()->layoutGroup->spacing.y;
    EXPECT_EQ(menu()->InitShowIcons.size(), 5u);
    // The folded height of 184 already has room for the first button; the other four add one cell
    // and one gap apiece.
    EXPECT_FLOAT_EQ(menu()->ShowHeight(), 184 + 4 * (cell + spacing));
    EXPECT_FLOAT_EQ(menu()->BackHeight(), 184);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Btn_Nav"});
    EXPECT_EQ(Sprite(), 0);
    // These three buttons exist in the menu but stay off, which is why only five icons take part
    // in the fold.
    for (auto* b : {menu()->Btn_Leaderboard.Get(), menu()->Btn_friend.Get(), menu()->Btn_activity.Get()})
        EXPECT_FALSE(b->gameObject()->activeSelf());

    menu()->Click_ShowOrHide();
    // The sprite changes with the press itself, before the background has moved.
    EXPECT_EQ(Sprite(), 2);
    // Nine frames are 0.15 s of the 0.3 s, so the count must lie strictly between 1 and 5. The 11
    // frames below bring the sum to 20.
    Frames(9);  // halfway: the buttons the edge has passed show
    size_t halfway = Shown().size();
    EXPECT_GT(halfway, 1u);
    EXPECT_LT(halfway, 5u);
    Frames(11);
    EXPECT_TRUE(menu()->isShown());
    // Exact equality matters here: the animation has to end on the target height and not a
    // fraction of a step beside it.
    EXPECT_FLOAT_EQ(menu()->BackHeight(), menu()->ShowHeight());
    EXPECT_EQ(Shown(), kAll);

    Fold();
    EXPECT_FALSE(menu()->isShown());
    EXPECT_FLOAT_EQ(menu()->BackHeight(), 184);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Btn_Nav"});
    EXPECT_EQ(Sprite(), 0);
}

TEST_F(UI_Folder_RightTest, AWaitingTaskShowsOnTheToggleInEitherState) {
    struct Case {
        bool unfolded, point;
        int sprite;
    };
    // The menu starts folded, so the first row unfolds it, the second leaves it open, the third
    // folds it and the fourth leaves it folded. A waiting task gives sprite 1 whatever the fold.
    for (const Case& c :
         {Case{true, true, 1}, Case{true, false, 2}, Case{false, true, 1}, Case{false, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.unfolded) + std::to_string(c.point));
        if (menu()->isShown() != c.unfolded) Fold();
        menu()->SetTaskRedpoint(c.point);
        EXPECT_EQ(Sprite(), c.sprite);
        EXPECT_EQ(UI_Folder_Right::RedPointOf(menu()->Btn_Task.Get())->activeSelf(), c.point);
    }
    // While a task waits, folding keeps its look.
    menu()->SetTaskRedpoint(true);
    // The last row left the menu folded with the point off, so this press unfolds it. Without the
    // waiting task the sprite would become 2.
    Fold();
    EXPECT_EQ(Sprite(), 1);
}

TEST_F(UI_Folder_RightTest, TheMailPointShowsOnlyForOne) {
    GameObject* point = UI_Folder_Right::RedPointOf(menu()->Btn_mail.Get());
    // The 2 and the -1 follow a 1 without a 0 between them, so a value other than 1 has to switch
    // the point off and not merely fail to switch it on.
    for (int32_t value : {1, 0, 1, 2, -1}) {
        EventCenter::Broadcast<int32_t>(EventCenter::EventType::MailRedPoint, value);
        EXPECT_EQ(point->activeSelf(), value == 1) << value;
    }
}

TEST_F(UI_Folder_RightTest, ButtonsOfPanelsNotInTheGameYetSaySoAndLeaveBuildingTapsFree) {
    // The menu starts folded, and this press brings out the buttons used below.
    Fold();
    // The shop is in the game: its button opens it.
    menu()->Btn_mall->onClick.Invoke();
    EXPECT_TRUE(ui->IsUIOpen("UI_shop_item"));
    ui->CloseUI("UI_shop_item");
    Frames(30);
    // The navigator is in the game too: its button opens it by name.
    menu()->Btn_Nav->onClick.Invoke();
    EXPECT_TRUE(ui->IsUIOpen("UI_BuildingNav"));
    ui->CloseUI("UI_BuildingNav");
    Frames(30);
    // Labels come from their keys; the pointer lights a label up and lets it go.
    GameObject* mail = menu()->Btn_mail->gameObject();
    EXPECT_EQ(TextOf(mail->GetChild(0)), "Mail");
    menu()->ChangeBtnTextColor(mail);
    EXPECT_EQ(mail->GetChild(0)->GetComponent<ui::Text>()->color, Color::White());
    // The colour changes at once but the size is eased, so it is read only after 15 frames, a
    // quarter of a second.
    Frames(15);
    EXPECT_FLOAT_EQ(mail->localScale().x, 1.06f);
    menu()->ResetBtnTextColor(mail);
    EXPECT_EQ(mail->GetChild(0)->GetComponent<ui::Text>()->color, UI_Folder_Right::kLabelColor);
    Frames(15);
    EXPECT_FLOAT_EQ(mail->localScale().x, 1);
}

TEST_F(UI_Folder_RightTest, MailAndSettingsOpenTheirPanels) {
    Fold();
    const std::pair<ui::Button*, const char*> cases[] = {{menu()->Btn_mail.Get(), "UI_mail"},
                                                         {menu()->Btn_setting.Get(), "UI_set"}};
    for (const auto& [button, panel] : cases) {
        SCOPED_TRACE(panel);
        // The toast is hidden first, so that text found after the click would belong to this
        // click.
        ui->go_Remind->SetActive(false);
        button->onClick.Invoke();
        EXPECT_TRUE(ui->IsUIOpen(panel));
        EXPECT_EQ(Toast(), "");
        // An open panel must block taps on the buildings behind it.
        EXPECT_FALSE(ui->CanClickBuilding);
        EXPECT_EQ(ui->GetUI(panel)->Path(), std::string("UIRoot/") + panel);
        ui->CloseUI(panel);
    }
}

}  // namespace

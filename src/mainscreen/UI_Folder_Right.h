#pragma once
// The fold-out column of buttons at the right of the town view. Folded, only
// its first button shows on a short back panel; the toggle on the panel's
// lower edge unfolds it, growing the panel over 0.3 s and revealing each
// button as the edge passes it. The buttons open the building navigator, the
// quests, the mail, the item shop and the settings; the task and mail buttons
// carry red points, and the toggle shows a waiting task while folded.
// A part of the city scene (UIRoot/MainUI/UI_Folder_Right), hidden in battle.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

class UI_Folder_Right : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Folder_Right"; }

    // The toggle's states; the menu itself sets only the folded and the unfolded one.
    static constexpr int32_t STATE_NORMAL = 0;
    static constexpr int32_t STATE_NORMAL_HADINFO = 1;
    static constexpr int32_t STATE_CLOSE = 2;
    static constexpr float kFoldSeconds = 0.3f;
    static constexpr float hideHeight = 184;  // the back panel's folded height
    static constexpr engine::Color kLabelColor = engine::Color::FromRGBA(250, 229, 179);

    static UI_Folder_Right* Instance();
    // Lays the menu out under `mainUI` and gives it.
    static UI_Folder_Right* Build(engine::GameObject* mainUI);

    // ---- bound by the layout
    engine::Handle<engine::ui::Button> Btn_Nav, Btn_mall, Btn_Task, Btn_setting, Btn_friend, Btn_mail,
        Btn_activity, Btn_Leaderboard;
    std::array<engine::SpritePtr, 3> closeBtnSprites;  // folded, folded with a task waiting, unfolded
    engine::Handle<engine::ui::Image> btnImage;        // the toggle's image
    engine::Handle<engine::ui::Button> BtnShowOrHide;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::GridLayoutGroup> layoutGroup;
    engine::Handle<engine::ui::RectTransform> backRectTransform;
    std::vector<engine::Handle<engine::GameObject>> InitShowIcons;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void SetUIEnabled(bool enable);
    void Click_ShowOrHide();
    void Show();
    void Hide();
    void SetCloseBtnNormalState();
    void SetCloseBtnHadInfoState();
    void SetCloseBtnCloseState();
    void SetTaskRedpoint(bool enabled);
    void MailRedPointCallBack(int32_t idx);
    void ChangeBtnTextColor(engine::GameObject* go);
    void ResetBtnTextColor(engine::GameObject* go);

    void Click_Nav();
    void Click_Task();
    void Click_Mail();
    void Click_Mall();
    void Click_Setting();
    void Click_Leaderboard() {}
    void Click_Friend() {}
    void Click_Activity() {}

    // ---- read by tests and the developer tools
    bool isShown() const { return IsShow; }
    int32_t stateBtn() const { return state_btn; }
    float ShowHeight() const { return showHeight; }
    float BackHeight() const;
    // A red point (child 1) of one of the buttons.
    static engine::GameObject* RedPointOf(const engine::ui::Button* button);

private:
    void Fold(float to);
    void StepFold(float height);
    void EndFold(float height);

    int32_t state_btn = STATE_NORMAL;
    bool IsShow = false;
    float showHeight = hideHeight;
    float elementHeight = 0;
    float elementSpace = 0;
    float heighttemp = hideHeight;
    bool hadredpoint = false;
    bool listening = false;
    engine::TweenPtr fold;
};

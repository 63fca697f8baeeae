/*
 * Runs a column of menu buttons at the right edge that folds down to its first button and opens
 * again. Build makes the panel, the toggle and the buttons; Awake copies the cell measures; Start
 * wires the buttons and ends with Init, which lists the visible buttons and computes the open
 * height. A click on the toggle starts a tween whose steps resize the back panel and show the
 * buttons that the toggle has passed. The toggle's picture depends on both the fold state and the
 * task red point, and the red point takes precedence.
 */
#include "mainscreen/UI_Folder_Right.h"

#include "core/EventCenter.h"
#include "core/ui/PointerRelay.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIManager.h"
#include "data/TextConstant.h"
#include "engine/Resources.h"
#include "engine/SoleInstance.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Text.h"
#include "mainscreen/UI_task.h"

using namespace engine;
using namespace engine::ui;
using EventType = EventCenter::EventType;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

constexpr float kCell = 110;
constexpr float kSpacing = 10;
constexpr float kTopPad = 10;
constexpr float kWidth = 150;

// A round button with its label (child 0) and its red point (child 1).
Button* MenuButton(GameObject* grid, const std::string& name, const std::string& icon) {
    Button* b = MakeButton(grid, name, Place::Center(kCell, kCell), "", icon);
    Text* label = LabelOf(b);
    label->fontSize = 24;
    label->color = UI_Folder_Right::kLabelColor;
    label->alignment = Anchor::Bottom;
    RectTransform::Of(Obj(label))->Apply(Place::Fill(4, 6, 4, 60));
    Image* dot = MakeImage(Obj(b), "RedPoint", Place::At(Anchor::TopRight, 30, 30, -4, -4), "ui_redpoint");
    dot->raycastTarget = false;
    // Hidden until SetTaskRedpoint or the mail event turns it on.
    Obj(dot)->SetActive(false);
    return b;
}

std::string Label(const std::optional<std::string>& text) { return text.value_or(""); }

void OpenByName(const std::string& name) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(name);
}

}  // namespace

UI_Folder_Right* UI_Folder_Right::Instance() { return SoleInstance<UI_Folder_Right>::Get(); }

UI_Folder_Right* UI_Folder_Right::Build(GameObject* mainUI) {
    // The batch stays in scope for the whole build; Awake needs layoutGroup, which is set only
    // further down.
    AwakeBatch batch;
    // Below the top bar's prosperity block, hanging from the right edge.
    RectTransform* root =
        MakeNode(mainUI, "UI_Folder_Right", Place::At(Anchor::TopRight, kWidth, 900, -30, -232));
    GameObject* r = Obj(root);
    auto* menu = r->AddComponent<UI_Folder_Right>();
    menu->canvasGroup = AddCanvasGroup(r);

    // The back panel grows down from the top; the toggle rides its lower edge.
    Place backPlace = Place::At(Anchor::Top, kWidth, hideHeight);
    RectTransform* back = RectTransform::Of(Obj(MakePanel(r, "Back", backPlace, "ui_panel_dark")));
    menu->backRectTransform = back;
    Place togglePlace = Place::At(Anchor::Bottom, 96, 44);
    // With the pivot in its middle, the toggle sits centred on the panel's lower edge, and
    // StepFold finds its top by adding half its height.
    togglePlace.pivot = {0.5f, 0.5f};
    Button* toggle = MakeButton(Obj(back), "BtnShowOrHide", togglePlace, "", "ui_folder_fold");
    Obj(LabelOf(toggle))->SetActive(false);
    menu->BtnShowOrHide = toggle;
    menu->btnImage = Obj(toggle)->GetComponent<Image>();
    // The order matters: the SetCloseBtn methods pick by index, 0 for folded, 1 for a waiting red
    // point, 2 for unfolded.
    menu->closeBtnSprites = {Resources::LoadSprite("ui_folder_fold"),
                             Resources::LoadSprite("ui_folder_fold_info"),
                             Resources::LoadSprite("ui_folder_unfold")};

    // The buttons, one column from the top; a sibling of the back panel, drawn over it.
    GridLayoutGroup* grid =
        MakeGrid(r, "Grid", Place::Fill(0, 0, 0, kTopPad), {kCell, kCell}, {0, kSpacing}, 1);
    grid->childAlignment = Anchor::Top;
    menu->layoutGroup = grid;
    GameObject* g = Obj(grid);
    // The order of creation is the order in the column, and the first active button is the one
    // that stays visible when folded.
    menu->Btn_Nav = MenuButton(g, "Btn_Nav", "ui_folder_nav");
    menu->Btn_Task = MenuButton(g, "Btn_Task", "ui_folder_task");
    menu->Btn_mail = MenuButton(g, "Btn_mail", "ui_folder_mail");
    menu->Btn_mall = MenuButton(g, "Btn_mall", "ui_folder_mall");
    menu->Btn_setting = MenuButton(g, "Btn_setting", "ui_folder_setting");
    menu->Btn_friend = MenuButton(g, "Btn_friend", "ui_folder_nav");
    menu->Btn_activity = MenuButton(g, "Btn_activity", "ui_folder_nav");
    menu->Btn_Leaderboard = MenuButton(g, "Btn_Leaderboard", "ui_folder_nav");
    Handle<UI_Folder_Right> self(menu);
    // Only these five get the hover effect; Start hides the other three.
    for (Button* b : {menu->Btn_Nav.Get(), menu->Btn_Task.Get(), menu->Btn_mail.Get(), menu->Btn_mall.Get(),
                      menu->Btn_setting.Get()}) {
        auto* relay = Obj(b)->AddComponent<PointerRelay>();
        Handle<GameObject> button(Obj(b));
        relay->onEnter = [self, button] {
            if (UI_Folder_Right* m = self.Get()) m->ChangeBtnTextColor(button.Get());
        };
        relay->onExit = [self, button] {
            if (UI_Folder_Right* m = self.Get()) m->ResetBtnTextColor(button.Get());
        };
    }
    toggle->onClick.AddListener([self] {
        if (UI_Folder_Right* m = self.Get()) m->Click_ShowOrHide();
    });
    return menu;
}

// ---------------------------------------------------------------- lifecycle

void UI_Folder_Right::Awake() {
    SoleInstance<UI_Folder_Right>::Claim(this);
    // Init builds the open height from these two values, so they are read from the grid and stay
    // in step with its layout.
    if (GridLayoutGroup* grid = layoutGroup.Get()) {
        elementHeight = grid->cellSize.y;
        elementSpace = grid->spacing.y;
    }
}

void UI_Folder_Right::Start() {
    Handle<UI_Folder_Right> self(this);
    // Ties a button to a member function through a handle, so a late click on a destroyed menu is
    // dropped; a missing button is skipped.
    auto bind = [self](Button* button, void (UI_Folder_Right::*method)()) {
        if (!button) return;
        UIBase::SetButton(button, [self, method] {
            if (UI_Folder_Right* m = self.Get()) (m->*method)();
        });
    };
    bind(Btn_setting.Get(), &UI_Folder_Right::Click_Setting);
    bind(Btn_mail.Get(), &UI_Folder_Right::Click_Mail);
    bind(Btn_Nav.Get(), &UI_Folder_Right::Click_Nav);
    bind(Btn_Task.Get(), &UI_Folder_Right::Click_Task);
    bind(Btn_mall.Get(), &UI_Folder_Right::Click_Mall);
    // The task button is not in this list, so a red point set by SetTaskRedpoint before Start
    // stays on.
    for (Button* b : {Btn_Nav.Get(), Btn_mall.Get(), Btn_mail.Get(), Btn_setting.Get()})
        if (GameObject* dot = RedPointOf(b)) dot->SetActive(false);
    // Must come before Init at the end of this method, because Init lists the buttons that are
    // active and sizes the panel by their number.
    for (Button* b : {Btn_Leaderboard.Get(), Btn_friend.Get(), Btn_activity.Get()})
        if (b) b->gameObject()->SetActive(false);
    EventCenter::AddListener(EventType::MailRedPoint, this, &UI_Folder_Right::MailRedPointCallBack);
    // Remembers that the listener was added, so OnDestroy removes it only if Start has run.
    listening = true;
    auto label = [](Button* b, const std::optional<std::string>& text) {
        if (b) UIBase::SetText(b->gameObject(), 0, Label(text));
    };
    label(Btn_mall.Get(), TextConstant::folder_shopbtnlabel());
    label(Btn_Nav.Get(), TextConstant::folder_navbtnlabel());
    label(Btn_Task.Get(), TextConstant::folder_taskbtnlabel());
    label(Btn_setting.Get(), TextConstant::folder_setbtnlabel());
    label(Btn_friend.Get(), TextConstant::folder_friendbtnlabel());
    label(Btn_mail.Get(), TextConstant::folder_mailbtnlabel());
    label(Btn_activity.Get(), TextConstant::folder_activitybtnlabel());
    label(Btn_Leaderboard.Get(), TextConstant::folder_recordbtnlabel());
    Init();
}

void UI_Folder_Right::OnDestroy() {
    if (listening)
        EventCenter::RemoveListener(EventType::MailRedPoint, this, &UI_Folder_Right::MailRedPointCallBack);
    listening = false;
    // Stops a fold still in progress, so it does not go on stepping for a menu that is going away.
    if (fold) fold->Kill();
}

void UI_Folder_Right::Init() {
    // Rebuilt from scratch. Only buttons active at this moment are listed; one that is hidden now
    // takes no part in folding and adds no height.
    InitShowIcons.clear();
    GridLayoutGroup* grid = layoutGroup.Get();
    if (grid) {
        // The buttons are placed now: those folded away keep their places while hidden.
        LayoutRebuilder::ForceRebuild(RectTransform::Of(grid->gameObject()));
        for (auto& child : grid->gameObject()->children())
            if (child->activeSelf()) InitShowIcons.emplace_back(child.get());
    }
    // Starts folded: only the first listed button stays on.
    for (size_t i = 0; i < InitShowIcons.size(); ++i)
        if (GameObject* icon = InitShowIcons[i].Get()) icon->SetActive(i == 0);
    const float n = static_cast<float>(InitShowIcons.size());
    // The first button fits in hideHeight, and each further one adds a cell and a gap: five
    // buttons give hideHeight + (110 + 10) * 4, that is 480 more. The max keeps an empty list from
    // making the panel smaller than hideHeight.
    showHeight = hideHeight + (elementHeight + elementSpace) * std::max(0.0f, n - 1);
    heighttemp = hideHeight;
    if (RectTransform* back = backRectTransform.Get()) back->SetSizeDelta({back->sizeDelta().x, hideHeight});
    IsShow = false;
    state_btn = STATE_NORMAL;
    // A red point that is already set keeps its own picture on the toggle.
    if (!hadredpoint) SetCloseBtnNormalState();
}

float UI_Folder_Right::BackHeight() const {
    RectTransform* back = backRectTransform.Get();
    return back ? back->sizeDelta().y : 0;
}

GameObject* UI_Folder_Right::RedPointOf(const Button* button) {
    GameObject* b = button ? button->gameObject() : nullptr;
    // Child 0 is the label, so at least two children are needed; a null button gives null.
    return b && b->childCount() > 1 ? b->GetChild(1) : nullptr;
}

// Hides the menu through its canvas group and leaves the object active, so the mail listener keeps
// working. Switching off blocksRaycasts lets clicks pass through the invisible menu.
void UI_Folder_Right::SetUIEnabled(bool enable) {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = enable ? 1.0f : 0.0f;
    group->interactable = enable;
    group->blocksRaycasts = enable;
}

// ---------------------------------------------------------------- folding

void UI_Folder_Right::Click_ShowOrHide() {
    if (IsShow)
        Hide();
    else
        Show();
    // Flipped only here: Show and Hide leave IsShow alone, so calling either directly would put
    // the next click out of step.
    IsShow = !IsShow;
}

void UI_Folder_Right::Show() {
    // Recorded even while the red point owns the picture, because SetTaskRedpoint(false) reads it
    // to choose which picture to restore.
    state_btn = STATE_CLOSE;
    if (!hadredpoint) SetCloseBtnCloseState();
    Fold(showHeight);
}

void UI_Folder_Right::Hide() {
    state_btn = STATE_NORMAL;
    if (!hadredpoint) SetCloseBtnNormalState();
    Fold(hideHeight);
}

void UI_Folder_Right::Fold(float to) {
    // Ends the running fold first, otherwise two tweens would set the panel's height in turn.
    if (fold) fold->Kill();
    Handle<UI_Folder_Right> self(this);
    // Starts from the present height, not from the other end, so a click in mid-fold reverses the
    // movement without a jump.
    const float from = BackHeight();
    fold = Tweens::Float(
               from, to, kFoldSeconds,
               [self](float h) {
                   if (UI_Folder_Right* m = self.Get()) m->StepFold(h);
               },
               gameObject())
               ->OnComplete([self, to] {
                   if (UI_Folder_Right* m = self.Get()) m->EndFold(to);
               });
}

void UI_Folder_Right::StepFold(float height) {
    heighttemp = height;
    RectTransform* back = backRectTransform.Get();
    // The panel is resized before the toggle is measured, since the toggle hangs from its lower
    // edge and moves with it.
    if (back) back->SetSizeDelta({back->sizeDelta().x, heighttemp});
    Image* toggle = btnImage.Get();
    RectTransform* toggleRect = toggle ? RectTransform::Of(toggle->gameObject()) : nullptr;
    // Without a toggle there is no edge to compare with, so the buttons keep their present state.
    if (!toggleRect) return;
    // World positions for both: the toggle and the buttons hang from different parents.
    const float edge = toggle->gameObject()->position().y +
                       toggleRect->rect().height * toggle->gameObject()->lossyScale().y / 2;
    // A button shows once its position is level with the toggle's top edge or above it. With the
    // toggle at y 500, 44 high and at scale 1, the edge is 522: a button at 530 shows, one at 520
    // does not.
    for (auto& h : InitShowIcons)
        if (GameObject* icon = h.Get()) icon->SetActive(icon->position().y >= edge);
}

void UI_Folder_Right::EndFold(float height) {
    // Applies the target height once more, so the panel ends on it exactly.
    StepFold(height);
    // A fold ends exactly folded (the first button only) or unfolded (all of them).
    const bool unfolded = height != hideHeight;
    // Sets the final state from the target, not from positions, so rounding cannot leave a button
    // wrong. The exact float comparison works because Hide passes hideHeight itself through Fold
    // unchanged.
    for (size_t i = 0; i < InitShowIcons.size(); ++i)
        if (GameObject* icon = InitShowIcons[i].Get()) icon->SetActive(unfolded || i == 0);
}

void UI_Folder_Right::SetCloseBtnNormalState() {
    if (Image* img = btnImage.Get()) img->sprite = closeBtnSprites[0];
}

void UI_Folder_Right::SetCloseBtnHadInfoState() {
    if (Image* img = btnImage.Get()) img->sprite = closeBtnSprites[1];
}

void UI_Folder_Right::SetCloseBtnCloseState() {
    if (Image* img = btnImage.Get()) img->sprite = closeBtnSprites[2];
}

// ---------------------------------------------------------------- red points and labels

void UI_Folder_Right::SetTaskRedpoint(bool enabled) {
    if (GameObject* dot = RedPointOf(Btn_Task.Get())) dot->SetActive(enabled);
    // While this is set, Init, Show and Hide leave the toggle's picture alone. Clearing it brings
    // back the picture that fits state_btn, so a menu unfolded in the meantime gets the unfolded
    // one.
    hadredpoint = enabled;
    if (enabled)
        SetCloseBtnHadInfoState();
    else if (state_btn == STATE_NORMAL)
        SetCloseBtnNormalState();
    else if (state_btn == STATE_CLOSE)
        SetCloseBtnCloseState();
}

void UI_Folder_Right::MailRedPointCallBack(int32_t idx) {
    // Only the value 1 shows the point; any other value hides it.
    if (GameObject* dot = RedPointOf(Btn_mail.Get())) dot->SetActive(idx == 1);
}

void UI_Folder_Right::ChangeBtnTextColor(GameObject* go) {
    if (!go) return;
    // The flag true finds the label even if it is inactive.
    if (Text* t = go->GetComponentInChildren<Text>(true)) t->color = Color::White();
    Tweens::Scale(go, Vector3{1.06f, 1.06f, 0}, 0.2f);
}

// Undoes ChangeBtnTextColor: the label returns to the colour MenuButton gave it, and the scale
// goes back to 1 over the same 0.2 seconds.
void UI_Folder_Right::ResetBtnTextColor(GameObject* go) {
    if (!go) return;
    if (Text* t = go->GetComponentInChildren<Text>(true)) t->color = kLabelColor;
    Tweens::Scale(go, Vector3{1, 1, 0}, 0.2f);
}

// ---------------------------------------------------------------- buttons

void UI_Folder_Right::Click_Nav() { OpenByName("UI_BuildingNav"); }

// Unlike the other buttons, this one opens nothing through the manager: it makes the existing
// UI_task visible, and does nothing if there is none.
void UI_Folder_Right::Click_Task() {
    if (UI_task* quests = UI_task::Instance()) quests->SetUIEnabled(true);
}

void UI_Folder_Right::Click_Mail() { OpenByName("UI_mail"); }
void UI_Folder_Right::Click_Mall() { OpenByName("UI_shop_item"); }
void UI_Folder_Right::Click_Setting() { OpenByName("UI_set"); }

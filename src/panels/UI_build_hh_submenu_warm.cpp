/*
 * Shows one reusable question with an OK and a Cancel answer, storing a callback for each. Build
 * creates the widgets and Awake wires the buttons and hides the dialog, after which Init can be
 * called any number of times to set new texts and callbacks and show it. A click runs the stored
 * callback, if there is one, and then hides the dialog; the callbacks stay stored until the next
 * Init replaces them.
 */
#include "panels/UI_build_hh_submenu_warm.h"

#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

UI_build_hh_submenu_warm* UI_build_hh_submenu_warm::Instance() {
    return SoleInstance<UI_build_hh_submenu_warm>::Get();
}

void UI_build_hh_submenu_warm::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* dialog = root.AddComponent<UI_build_hh_submenu_warm>();
    // IsShown reads this group to tell whether the dialog is visible.
    dialog->canvasGroup = AddCanvasGroup(&root);
    // Shown, it takes every touch: nothing behind a question answers a tap.
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.6f));
    MakePanel(&root, "Plate", Place::Center(940, 480));
    Text* title =
        MakeText(&root, "txt_title", Place::Center(860, 70, 0, 170), "", th.titleSize, th.parchment);
    AddOutline(title);
    dialog->txt_title = title;
    dialog->txt_content =
        MakeText(&root, "txt_content", Place::Center(820, 200, 0, 30), "", th.fontSize, th.textLight);
    dialog->btn_ok = MakeButton(&root, "btn_ok", Place::Center(280, 92, 170, -160), "");
    dialog->btn_cancel =
        MakeButton(&root, "btn_cancel", Place::Center(280, 92, -170, -160), "", "ui_button_teal");
    dialog->btnBack = MakeButton(&root, "btnBack", Place::Center(80, 80, 440, 210), "X", "ui_round");
}

void UI_build_hh_submenu_warm::Awake() {
    SoleInstance<UI_build_hh_submenu_warm>::Claim(this);
    UI_PermanentBase::Awake();
    // Hides the dialog at once, so it is not seen before the first Init.
    OnUIDisable();
    Handle<UI_build_hh_submenu_warm> self(this);
    auto bind = [self](const Handle<Button>& button, void (UI_build_hh_submenu_warm::*method)()) {
        if (Button* b = button.Get())
            b->onClick.AddListener([self, method] {
                if (UI_build_hh_submenu_warm* d = self.Get()) (d->*method)();
            });
    };
    bind(btn_cancel, &UI_build_hh_submenu_warm::Click_Cancel);
    // The corner button counts as a Cancel, so the caller's cancel action runs for it too.
    bind(btnBack, &UI_build_hh_submenu_warm::Click_Cancel);
    bind(btn_ok, &UI_build_hh_submenu_warm::Click_Ok);
    if (Text* label = LabelOf(btn_cancel.Get())) label->SetText(TextConstant::commonbtn_cancel());
    if (Text* label = LabelOf(btn_ok.Get())) label->SetText(TextConstant::commonbtn_ok());
}

void UI_build_hh_submenu_warm::Init(std::function<void()> okAction, std::function<void()> cancelAction,
                                    const std::string& title, const std::string& content) {
    OkAct = std::move(okAction);
    CancelAct = std::move(cancelAction);
    if (Text* t = txt_title.Get()) t->SetText(title);
    if (Text* t = txt_content.Get()) t->SetText(content);
    OnUIEnable();
}

// Runs a copy of the stored action: if the action calls Init, OkAct is replaced while the copy is
// still executing. An empty action is skipped.
void UI_build_hh_submenu_warm::Click_Ok() {
    // The action runs first: one that asks again leaves the dialog hidden.
    if (auto action = OkAct) action();
    OnUIDisable();
}

void UI_build_hh_submenu_warm::Click_Cancel() {
    if (auto action = CancelAct) action();
    OnUIDisable();
}

// Needs both a visible group and one that takes touches; without a canvas group the answer is
// false.
bool UI_build_hh_submenu_warm::IsShown() const {
    CanvasGroup* g = canvasGroup.Get();
    return g && g->alpha > 0 && g->blocksRaycasts;
}

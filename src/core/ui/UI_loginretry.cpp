/*
 * Build lays out a dimmed layer with a plate, a title and two buttons, and stores the widgets in
 * the component's handles. Awake then registers the component as the sole instance and wires each
 * button to whatever action is stored at the moment of the tap. Init can therefore come after
 * Awake, and a later Init replaces both actions without touching the listeners.
 */
#include "core/ui/UI_loginretry.h"

#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

UI_loginretry* UI_loginretry::Instance() { return SoleInstance<UI_loginretry>::Get(); }

void UI_loginretry::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* dialog = root.AddComponent<UI_loginretry>();
    // Over the loading window, and nothing behind it takes a tap.
    AddNestedCanvas(&root, 40);
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.7f));
    Image* plate = MakePanel(&root, "Plate", Place::Center(980, 440));
    GameObject* p = plate->gameObject();
    Text* title = MakeText(p, "Title", Place::Fill(60, 60, 60, 170), TextConstant::gameinit_retrytitle(),
                           th.titleSize, th.parchment, Anchor::Center);
    AddOutline(title);
    dialog->txtTitle = title;
    dialog->btnRetry = MakeButton(p, "BtnRetry", Place::At(Anchor::Bottom, 300, 96, 180, 50),
                                  TextConstant::gameinit_retrybtn());
    dialog->btnCancel = MakeButton(p, "BtnCancel", Place::At(Anchor::Bottom, 300, 96, -180, 50),
                                   TextConstant::gameinit_retrycancel());
}

void UI_loginretry::Awake() {
    SoleInstance<UI_loginretry>::Claim(this);
    // The listeners hold a handle instead of `this` and resolve it on each tap, so a tap that
    // arrives after the dialog is gone does nothing.
    Handle<UI_loginretry> self(this);
    if (Button* retry = btnRetry.Get())
        retry->onClick.AddListener([self] {
            // The action is copied out before it is called, so it stays alive even if it closes
            // the dialog or calls Init again. An empty action is skipped.
            if (UI_loginretry* d = self.Get())
                if (auto action = d->onRetry) action();
        });
    if (Button* cancel = btnCancel.Get())
        cancel->onClick.AddListener([self] {
            if (UI_loginretry* d = self.Get())
                if (auto action = d->onCancel) action();
        });
}

void UI_loginretry::Init(std::function<void()> retry, std::function<void()> cancel) {
    onRetry = std::move(retry);
    onCancel = std::move(cancel);
}

/*
 * Shows a progress bar that chases a reported count, then closes the window and runs a callback.
 * ShowWindow resets the counters and starts the loading state, UpdateWindow only raises the
 * target, and Update moves the bar towards it frame by frame. The callback therefore never runs
 * from inside a report, only from a later Update.
 */
#include "core/ui/UI_Loading.h"

#include <algorithm>

#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

UI_Loading* UI_Loading::Instance() { return SoleInstance<UI_Loading>::Get(); }

void UI_Loading::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* window = root.AddComponent<UI_Loading>();
    // The backdrop takes every tap while the city is being built.
    MakeImage(&root, "Backdrop", Place::Fill(), th.tealDark);
    Image* plate = MakePanel(&root, "Plate", Place::At(Anchor::Bottom, 1200, 300, 0, 90));
    GameObject* p = plate->gameObject();
    MakeImage(p, "Cog", Place::At(Anchor::TopLeft, 96, 96, 36, -30), "ui_loading_cog");
    Text* title = MakeText(p, "HintTitle", Place::At(Anchor::Top, 900, 56, 0, -40), "", th.titleSize,
                           th.brassLight, Anchor::Center);
    AddOutline(title);
    Text* label = MakeText(p, "LoadingLabel", Place::At(Anchor::TopLeft, 600, 48, 150, -104), "", 32,
                           th.parchment, Anchor::Left);
    AddOutline(label);
    MakeImage(p, "BarTrack", Place::At(Anchor::Top, 1040, 44, 0, -160), "ui_bar");
    Image* fill = MakeFill(p, "BarFill", Place::At(Anchor::Top, 1032, 36, 0, -164), "ui_bar_fill",
                           Image::FillMethod::Horizontal, 0);
    Text* tip =
        MakeText(p, "Tip", Place::At(Anchor::Bottom, 1080, 64, 0, 18), "", 28, th.textLight, Anchor::Center);
    AddOutline(tip);
    window->ImageFill = fill;
    window->TextTip = tip;
    window->txtLoadingLabel = label;
    window->txtHintTitle = title;
}

void UI_Loading::Awake() {
    SoleInstance<UI_Loading>::Claim(this);
    if (Text* label = txtLoadingLabel.Get()) label->SetText(TextConstant::common_loadinglabel());
}

void UI_Loading::ShowWindow(float max, std::function<void()> FinshAction) {
    InitDate();
    Func = std::move(FinshAction);
    MaxCount = max;
    // The speed grows with the count, so a full bar needs about a second at least for 5 items or
    // more: 20 items run at 20 a second. Below that the floor of 5 applies, and 2 items take 0.4
    // s.
    speed = std::max(max, 5.0f);
    state = State_Loading;
}

void UI_Loading::InitDate() {
    if (Image* fill = ImageFill.Get()) fill->fillAmount = 0;
    curCount = 0;
    targetCount = 0;
    changeTipTime = 0;
    SetRandomTip();
}

void UI_Loading::SetRandomTip() {
    Text* tip = TextTip.Get();
    if (!tip) return;
    const auto& tips = GameConfig::loadingTipStr;
    if (tips.empty()) {
        tip->SetText("");
        return;
    }
    // The upper bound is the list's size, so the index is valid only because Range leaves that
    // bound out.
    tip->SetText(tips[static_cast<size_t>(Random::Range(0, static_cast<int>(tips.size())))]);
}

void UI_Loading::UpdateWindow() { targetCount += 1; }

void UI_Loading::CloseWindow() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    if (Func) {
        // The callback is moved out and the field cleared before the call, so it runs once even if
        // it closes the window again or sets a new callback.
        auto action = std::move(Func);
        Func = nullptr;
        action();
    }
}

void UI_Loading::Update() {
    float dt = Time::deltaTime();
    changeTipTime += dt;
    if (changeTipTime > kTipSeconds) {
        changeTipTime = 0;
        SetRandomTip();
    }
    if (state != State_Loading) return;
    // With 10 items and frames of 0.02 s the bar gains 0.2 a frame, so one report takes 5 frames
    // to show. A count of zero skips this branch and closes on the first Update.
    if (curCount < targetCount) {
        // The bar never runs ahead of what was reported.
        curCount = std::min(curCount + dt * speed, targetCount);
        if (Image* fill = ImageFill.Get()) fill->fillAmount = MaxCount > 0 ? curCount / MaxCount : 1.0f;
    } else if (targetCount >= MaxCount && curCount >= MaxCount) {
        // Every item reported and shown: a display that lands exactly on the count closes too.
        state = State_None;
        CloseWindow();
    }
}

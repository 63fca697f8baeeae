/*
 * Shows a group of buttons at a building's screen point and passes taps on to the actions that
 * Open was given. Open stores the building and both actions, places the group and, outside the
 * tutorial, starts a timer. Speed-up and Enter run their action and then call Close, which stops
 * the timer and hides the bubble. The object outlives each closing, so the stored building and
 * actions stay until the next Open replaces them.
 */
#include "panels/UI_build_SpeedupAndEnter.h"

#include "city/Structure.h"
#include "core/AnalyticsEvents.h"
#include "core/GameMain.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_Guide.h"

using namespace engine;
using namespace engine::ui;

namespace {
bool GuideRuns() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}
}  // namespace

UI_build_SpeedupAndEnter* UI_build_SpeedupAndEnter::Instance() {
    return SoleInstance<UI_build_SpeedupAndEnter>::Get();
}

void UI_build_SpeedupAndEnter::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* bubble = root.AddComponent<UI_build_SpeedupAndEnter>();
    bubble->canvasGroup = AddCanvasGroup(&root);
    // The group of buttons is put at the building's screen point: its pivot is its bottom centre.
    Place group = Place::At(Anchor::BottomLeft, 520, 150);
    group.pivot = {0.5f, 0};
    RectTransform* buttons = MakeNode(&root, "btnsTran", group);
    GameObject* g = buttons->gameObject();
    bubble->btnsTran = g;
    bubble->BtnEnterBuilding =
        MakeButton(g, "BtnEnterBuilding", Place::At(Anchor::Left, 220, 100, 10, 0), "");
    // The margin of 60 on the right leaves room for the close button, 56 wide, in the group's top
    // right corner.
    Button* speed =
        MakeButton(g, "BtnSpeedUp", Place::At(Anchor::Right, 220, 100, -60, 0), "", "ui_button_teal");
    Text* second =
        MakeText(speed->gameObject(), "Text2", Place::At(Anchor::Top, 220, 36, 0, 30), "", 24, th.brassLight);
    AddOutline(second);
    bubble->BtnSpeedUp = speed;
    bubble->BtnClose = MakeButton(g, "BtnClose", Place::At(Anchor::TopRight, 56, 56, 0, 0), "X", "ui_round");
}

void UI_build_SpeedupAndEnter::Awake() {
    SoleInstance<UI_build_SpeedupAndEnter>::Claim(this);
    UI_PermanentBase::Awake();
    // Comes after the base class has woken, so the bubble starts hidden but can already be found
    // through Instance.
    OnUIDisable();
}

void UI_build_SpeedupAndEnter::Start() {
    Handle<UI_build_SpeedupAndEnter> self(this);
    auto bind = [self](const Handle<Button>& button, void (UI_build_SpeedupAndEnter::*method)()) {
        if (Button* b = button.Get())
            b->onClick.AddListener([self, method] {
                if (UI_build_SpeedupAndEnter* p = self.Get()) (p->*method)();
            });
    };
    bind(BtnClose, &UI_build_SpeedupAndEnter::Close);
    bind(BtnSpeedUp, &UI_build_SpeedupAndEnter::ClickSpeedUp);
    bind(BtnEnterBuilding, &UI_build_SpeedupAndEnter::ClickEnter);
    if (Text* label = LabelOf(BtnEnterBuilding.Get()))
        label->SetText(TextConstant::speedupandenter_enter().value_or(""));
    if (Text* label = LabelOf(BtnSpeedUp.Get()))
        label->SetText(TextConstant::common_speeduptext().value_or(""));
}

// Switching the object off also stops the timer, so none is left to run against a disabled bubble.
void UI_build_SpeedupAndEnter::OnDisable() { Close(); }

void UI_build_SpeedupAndEnter::Open(Structure* structure, int32_t, std::function<void()> enter,
                                    std::function<void()> speedup, Vector3 worldPosition) {
    curStructure = structure;
    enterAction = std::move(enter);
    speedUpAction = std::move(speedup);
    OnUIEnable();
    // An empty std::function converts to false, so passing no action is how a caller hides the
    // button.
    if (Button* b = BtnEnterBuilding.Get()) b->gameObject()->SetActive(static_cast<bool>(enterAction));
    if (Button* b = BtnSpeedUp.Get()) {
        b->gameObject()->SetActive(static_cast<bool>(speedUpAction));
        if (Text* second = FindIn<Text>(b->gameObject(), "Text2"))
            second->SetText(TextConstant::common_speeduptext().value_or(""));
    }
    // With no main camera the group keeps its last position.
    if (Camera* cam = Camera::main())
        if (GameObject* g = btnsTran.Get()) {
            Vector3 s = cam->WorldToScreenPoint(worldPosition);
            g->SetPosition({s.x, s.y, 0});
        }
    // In the tutorial no timer is started, so the bubble waits for the player.
    if (GuideRuns()) return;
    Handle<UI_build_SpeedupAndEnter> self(this);
    autoClose = Routines::Start(this, [self]() -> Routine {
        co_await WaitSeconds(kAutoCloseSeconds);
        // The bubble may be gone when the wait ends, hence the handle.
        if (UI_build_SpeedupAndEnter* p = self.Get()) p->Close();
    });
}

void UI_build_SpeedupAndEnter::Close() {
    if (autoClose) Routines::Stop(autoClose);
    // Clearing the id makes a repeated Close harmless: the second call finds no timer to stop.
    autoClose = {};
    OnUIDisable();
}

void UI_build_SpeedupAndEnter::ClickSpeedUp() {
    Structure* s = curStructure.Get();
    // The building can vanish while the bubble is open; there is then nothing to speed up.
    if (!s) {
        Close();
        return;
    }
    GameMain* main = GameMain::Instance();
    // All four conditions must hold. With a maximum of 3, say, a building that has used 2 adverts
    // still gets one and a building at 3 goes to the speed-up action.
    const bool advert = main && main->IsAdsReady() &&
                        s->Data().AdsCanSpeedupCreateAndUpgrade < GameConfig::AdsSpeedupUpgradeMaxcount &&
                        !GuideRuns();
    const int32_t level = s->Data().level;
    if (!advert) {
        AnalyticsEvents::TrackCityTownUpgrade_Diamond(level, AnalyticsEvents::SPEEDUPTYPE::DIAMOND);
        // A copy is called, so the running function survives if the action opens the bubble again
        // and replaces the member.
        if (auto action = speedUpAction) action();
    } else {
        AnalyticsEvents::TrackCityTownUpgrade_Diamond(level, AnalyticsEvents::SPEEDUPTYPE::ADS);
        // The advert's callback comes later, and by then the building may no longer exist.
        Handle<Structure> building(s);
        main->ShowAds(
            [building] {
                if (Structure* b = building.Get()) b->SpeedupByAds();
            },
            999);
    }
    Close();
}

void UI_build_SpeedupAndEnter::ClickEnter() {
    if (auto action = enterAction) action();
    Close();
}

// Being visible is not enough: the group must also take taps, and a missing group counts as
// hidden.
bool UI_build_SpeedupAndEnter::IsShown() const {
    CanvasGroup* g = canvasGroup.Get();
    return g && g->alpha > 0 && g->blocksRaycasts;
}

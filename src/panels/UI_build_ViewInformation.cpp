/*
 * Fills, places and times one reusable bubble that shows up to two bonus lines read from a
 * building's template. ShowInfo starts each showing, Update keeps the bubble over the building in
 * curStructure, and the bubble goes away through the timer, CloseUI or OnDisable. The autoClose id
 * ties these together: it has to be stopped before a new showing starts or when the bubble is
 * closed early.
 */
#include "panels/UI_build_ViewInformation.h"

#include "city/Structure.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The child names matter, because WriteLine finds the parts by them. The label's margins keep it
// clear of its neighbours: the icon ends at 12 + 48 = 60, inside the 70, and the value takes 10 +
// 110 = 120.
GameObject* Line(GameObject* parent, const std::string& name, float y) {
    const Theme& th = Theme::Get();
    RectTransform* line = MakeNode(parent, name, Place::Center(360, 56, 0, y));
    GameObject* l = line->gameObject();
    Text* value = MakeText(l, "value", Place::At(Anchor::Right, 110, 56, -10), "", th.fontSize, th.brassLight,
                           Anchor::Right);
    AddOutline(value);
    Image* icon = MakeImage(l, "icon", Place::At(Anchor::Left, 48, 48, 12), "ui_info_prosperity");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(l, "label", Place::Fill(70, 0, 120, 0), "", th.fontSize, th.textLight, Anchor::Left);
    return l;
}

// Puts a plus sign before the number unconditionally, so callers pass only amounts above zero. It
// also switches the line on, since ShowInfo turns both lines off first.
void WriteLine(GameObject* line, const std::string& label, const SpritePtr& icon, int32_t value) {
    if (!line) return;
    line->SetActive(true);
    if (Text* t = FindIn<Text>(line, "value")) t->SetText("+" + std::to_string(value));
    if (Image* i = FindIn<Image>(line, "icon")) i->sprite = icon;
    if (Text* t = FindIn<Text>(line, "label")) t->SetText(label);
}
}  // namespace

UI_build_ViewInformation* UI_build_ViewInformation::Instance() {
    return SoleInstance<UI_build_ViewInformation>::Get();
}

void UI_build_ViewInformation::Build(GameObject& root) {
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* bubble = root.AddComponent<UI_build_ViewInformation>();
    bubble->canvasGroup = AddCanvasGroup(&root);
    Place at = Place::At(Anchor::BottomLeft, 400, 150);
    // With the pivot at the bottom centre, the position set later is the point the bubble stands
    // on.
    at.pivot = {0.5f, 0};
    Image* hint = MakePanel(&root, "hint", at, "ui_panel_dark");
    bubble->hint = hint->gameObject();
    bubble->item0 = Line(hint->gameObject(), "item0", 32);
    bubble->item1 = Line(hint->gameObject(), "item1", -32);
    bubble->sprites = {Resources::LoadSprite("ui_info_water"), Resources::LoadSprite("ui_info_steam"),
                       Resources::LoadSprite("ui_info_prosperity"), Resources::LoadSprite("ui_info_soldier")};
}

void UI_build_ViewInformation::Awake() {
    SoleInstance<UI_build_ViewInformation>::Claim(this);
    UI_PermanentBase::Awake();
}

void UI_build_ViewInformation::Start() { OnUIDisable(); }

void UI_build_ViewInformation::OnDisable() { CloseUI(); }

// Runs each frame so that the bubble follows its building when the camera moves. Without a
// building, hint or main camera the position stays as it was.
void UI_build_ViewInformation::Update() {
    Structure* s = curStructure.Get();
    GameObject* h = hint.Get();
    Camera* cam = Camera::main();
    if (!s || !h || !cam) return;
    Vector3 p = cam->WorldToScreenPoint(s->gameObject()->position());
    h->SetPosition({p.x, p.y, 0});
}

void UI_build_ViewInformation::ShowInfo(Structure* structure, Vector3 worldPosition) {
    // An earlier timer must not outlive its showing: after taps at 0 s and 3 s it would hide the
    // second bubble at 5 s, only 2 s in.
    if (autoClose) Routines::Stop(autoClose);
    autoClose = {};
    curStructure = structure;
    OnUIDisable();
    const BuildingTemplate* t = structure ? structure->Template() : nullptr;
    if (!t) return;
    auto labels = TextConstant::townhall_infotypelabels();
    // Guarantees that indexes 0 to 2 exist; missing labels become empty text.
    labels.resize(std::max<size_t>(labels.size(), 3));
    GameObject* second = item1.Get();
    if (second) second->SetActive(false);
    // Only the first positive amount gets the line, so water 10 with steam 5 shows just the water.
    if (t->addWater > 0)
        WriteLine(second, labels[1], sprites[0], t->addWater);
    else if (t->addSteam > 0)
        WriteLine(second, labels[2], sprites[1], t->addSteam);
    else if (t->addSoldier > 0)
        WriteLine(second, TextConstant::buildinglist_fightsoldiercount().value_or(""), sprites[3],
                  t->addSoldier);
    GameObject* first = item0.Get();
    if (first) first->SetActive(false);
    if (t->addProsperity > 0) WriteLine(first, labels[0], sprites[2], t->addProsperity);
    if (t->addProsperity <= 0 && t->addWater <= 0 && t->addSteam <= 0 && t->addSoldier <= 0) return;
    if (Camera* cam = Camera::main())
        if (GameObject* h = hint.Get()) {
            // Placed before it is shown; from the next Update on, the building's own position
            // replaces worldPosition.
            Vector3 p = cam->WorldToScreenPoint(worldPosition);
            h->SetPosition({p.x, p.y, 0});
        }
    OnUIEnable();
    Handle<UI_build_ViewInformation> self(this);
    autoClose = Routines::Start(this, [self]() -> Routine {
        co_await WaitSeconds(kAutoCloseSeconds);
        if (UI_build_ViewInformation* b = self.Get()) {
            b->curStructure = nullptr;
            b->OnUIDisable();
        }
    });
}

void UI_build_ViewInformation::CloseUI() {
    if (autoClose) Routines::Stop(autoClose);
    autoClose = {};
    curStructure = nullptr;
    OnUIDisable();
}

bool UI_build_ViewInformation::IsShown() const {
    CanvasGroup* g = canvasGroup.Get();
    return g && g->alpha > 0 && g->blocksRaycasts;
}

/*
 * Shows a short notice with a title and property rows, reusing one popup object instead of making
 * one per notice. Instance has the panel manager create it on first use, and Awake hides it at
 * once. Show decides whether the notice may appear, and Show2 fills it, restarts the animation and
 * starts the timer for the tutorial's event. The end of the animation hides the object again,
 * ready for the next call.
 */
#include "core/ui/UI_hint_common.h"

#include "core/EventCenter.h"
#include "core/GameTools.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/UI_map.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Pops in, holds, fades out; the popup hides itself at the end.
AnimationClip HintClip(const std::string& name) {
    // The scale overshoots to 1.06 at 0.18 s and settles at 0.3 s. The alpha is full from 0.15 s
    // to 1.6 s and gone at 2.0 s, which is how long a notice lasts.
    AnimationClip clip(name, false);
    clip.Track(ClipProperty::LocalScale, {ClipKey(0, {0.6f, 0.6f, 1}, Ease::OutQuad),
                                          ClipKey(0.18f, {1.06f, 1.06f, 1}, Ease::InOutQuad),
                                          ClipKey(0.3f, {1, 1, 1}), ClipKey(1.6f, {1, 1, 1})});
    clip.Track(ClipProperty::Alpha, {ClipKey::Alpha(0, 0), ClipKey::Alpha(0.15f, 1), ClipKey::Alpha(1.6f, 1),
                                     ClipKey::Alpha(2.0f, 0)});
    return clip;
}

// Gives null both for a missing child and for a child without a text, so callers test the result
// once.
Text* RowText(const GameObject* row, int child) {
    GameObject* c = GameTools::GetChildTrans(row, child);
    return c ? c->GetComponent<Text>() : nullptr;
}
}  // namespace

// Looks the popup up again after opening it, since it registers itself in Awake. The result is
// still null when there is no manager or the panel could not be made, so callers must check it.
UI_hint_common* UI_hint_common::Instance() {
    if (UI_hint_common* popup = SoleInstance<UI_hint_common>::Get()) return popup;
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UINAME);
    return SoleInstance<UI_hint_common>::Get();
}

void UI_hint_common::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Center(820, 520, 0, -30));
    auto* popup = root.AddComponent<UI_hint_common>();
    // The group alone on the root carries the animated alpha.
    popup->canvasGroup = AddCanvasGroup(&root);
    popup->canvasGroup->blocksRaycasts = false;  // a notice: taps go through to what is under it

    MakePanel(&root, "Back", Place::Fill(0, 0, 0, 70), "ui_panel_parchment");
    Image* ribbon = MakeImage(&root, "Ribbon", Place::At(Anchor::Top, 700, 120), "ui_hint_ribbon");
    Text* title = MakeText(ribbon->gameObject(), "Title", Place::Fill(40, 20, 40, 20), "", th.titleSize,
                           th.textLight, Anchor::Center);
    AddOutline(title);
    popup->leveUpText = title;

    // Rows centred in the block, so one row sits in the middle and four fill it.
    VerticalLayoutGroup* block = MakeColumn(&root, "Properties", Place::Fill(40, 30, 40, 140), 10);
    // Rows keep their own height of 78. Four of them with gaps of 10 take 342 of the block's 350
    // units, so a fifth would not fit.
    block->childAlignment = Anchor::Center;
    block->childControlHeight = false;
    block->childForceExpandHeight = false;
    popup->propertyObj = block->gameObject();
    for (int i = 0; i < kRows; ++i) {
        Image* row = MakeImage(block->gameObject(), "Row" + std::to_string(i), Place::Center(700, 78),
                               Color(0.16f, 0.12f, 0.08f, 0.12f));
        GameObject* r = row->gameObject();
        // Child order matters: 0 name, 1 icon, 6 value.
        MakeText(r, "Name", Place::Fill(110, 0, 250, 0), "", 32, th.textDark, Anchor::Left);
        MakeImage(r, "Icon", Place::At(Anchor::Left, 68, 68, 20), "ui_icon_item");
        MakeImage(r, "IconFrame", Place::At(Anchor::Left, 76, 76, 16), "ui_frame");
        MakeImage(r, "Divider", Place::At(Anchor::Bottom, 660, 3), Color(0.55f, 0.38f, 0.2f, 0.6f));
        // Badge and Spare are empty nodes that fill indexes 4 and 5, which puts the value at 6.
        // Removing either shifts the value, and Show2 no longer finds its text.
        MakeNode(r, "Badge", Place::At(Anchor::TopLeft, 24, 24, 8, -4));
        MakeNode(r, "Spare", Place::At(Anchor::Right, 24, 24));
        Text* value = MakeText(r, "Value", Place::At(Anchor::Right, 230, 70, -34), "", 36,
                               Color::FromHex(0x2E6B3A), Anchor::Right);
        (void)value;
        for (auto& c : r->children())
            if (auto* g = c->GetComponent<Graphic>()) g->raycastTarget = false;
        row->raycastTarget = false;
        popup->propertyItems.emplace_back(r);
    }
    std::vector<Graphic*> graphics;
    root.GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics) g->raycastTarget = false;

    auto* anim = root.AddComponent<Animator>();
    anim->AddState("hint_hidden",
                   std::make_shared<AnimationClip>(
                       AnimationClip("hint_hidden").Track(ClipProperty::Alpha, {ClipKey::Alpha(0, 0)})));
    anim->AddState(HintClip(popup->animName));
    // The popup is held by handle, so an animation that ends after its destruction touches
    // nothing.
    Handle<GameObject> self(&root);
    anim->onStateEnd = [self](const std::string& state, int) {
        // This literal must equal animName, the state Show2 plays; otherwise the popup fades out
        // but stays active.
        if (state == "hint_common")
            if (GameObject* o = self.Get()) o->SetActive(false);
    };
    popup->animator = anim;
}

void UI_hint_common::Awake() {
    SoleInstance<UI_hint_common>::Claim(this);
    gameObject()->SetActive(false);  // made hidden, until the first show
}

// A notice that is held back is dropped, not queued. While the map panel exists nothing shows;
// otherwise it shows when no other panel is open, or when the hint layer is among the open ones.
void UI_hint_common::Show(const std::string& _content, const std::vector<std::string>& _names,
                          const std::vector<SpritePtr>& _icons, const std::vector<int>& _values) {
    if (UI_map::Instance()) return;
    UIManager* ui = UIManager::Instance();
    // The popup itself is a panel that is never closed, so only other panels hold it back.
    if (!ui || !ui->IsOtherUIOpen(UINAME) || ui->IsUIOpen(UIManager::HINT_LAYER_UI))
        Show2(_content, _names, _icons, _values);
}

void UI_hint_common::Show2(const std::string& _content, const std::vector<std::string>& _names,
                           const std::vector<SpritePtr>& _icons, const std::vector<int>& _values) {
    // Awake and the end of the animation both leave the object inactive, so it is switched on
    // before anything is played.
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    if (Text* title = leveUpText.Get()) {
        title->gameObject()->SetActive(!_content.empty());
        title->SetText(_content);
    }
    if (CanvasGroup* g = canvasGroup.Get()) g->alpha = 1;
    // All three lists need an entry for the rows to appear; with one of them empty the notice is a
    // title alone.
    bool rows = !_names.empty() && !_icons.empty() && !_values.empty();
    if (GameObject* block = propertyObj.Get()) block->SetActive(rows);
    if (rows) {
        for (size_t i = 0; i < propertyItems.size(); ++i) {
            GameObject* row = propertyItems[i].Get();
            if (!row) continue;
            // Two names show rows 0 and 1 and hide the rest, clearing what a longer earlier notice
            // left. Names beyond the last row are ignored.
            bool shown = i < _names.size();
            row->SetActive(shown);
            if (!shown) continue;
            // The name list decides the rows; shorter icon or value lists leave those parts as they are.
            const std::string& name = _names[i];
            // A value of -1 marks something opened rather than raised: the hint text takes the
            // name's place and the name moves to the value's. For example, "Attack" with 5 reads
            // "Attack" and "+5", while with -1 the right side reads "Attack".
            bool opened = i < _values.size() && _values[i] == -1;
            if (Text* t = RowText(row, 0))
                t->SetText(opened ? TextConstant::upgrade_openhint().value_or("") : name);
            if (GameObject* icon = GameTools::GetChildTrans(row, 1))
                if (auto* img = icon->GetComponent<Image>(); img && i < _icons.size())
                    img->sprite = _icons[i];
            if (Text* t = RowText(row, 6))
                if (i < _values.size()) t->SetText(opened ? name : "+" + std::to_string(_values[i]));
        }
    }
    Animator* anim = animator.Get();
    if (!anim) return;  // without its animation the popup sends the tutorial nothing
    // Restarts the clip even if an earlier notice is still running. Evaluating at once applies the
    // first pose, so the previous one is not drawn for a frame.
    anim->Play(animName, 0, 0);
    anim->Evaluate();
    // The event follows its own timer, not the end of the animation. The lambda captures nothing
    // on purpose to keep: a coroutine's captures live in the lambda object, which may be gone when
    // it resumes after the wait.
    Routines::Start(this, []() -> Routine {
        co_await WaitSeconds(kGuideEventSeconds);
        EventCenter::Broadcast(EventCenter::EventType::ChooseSoldierForGuide,
                               EventCenter::IntArray{GameConfig::GUIDE_WAITEVENT_COMMONHINTCLOSE, 1});
    });
}

#include "mainscreen/UI_MainMenu_Bottom.h"

#include "city/MapControl.h"
#include "core/EventCenter.h"
#include "core/LocalDataManager.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIManager.h"
#include "data/TextConstant.h"
#include "engine/Resources.h"
#include "engine/motion/AnimationClip.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "mainscreen/UI_bag.h"
#include "panels/UI_BuildingList.h"

using namespace engine;
using namespace engine::ui;
using EventType = EventCenter::EventType;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

// The group grows out of the toggle and shrinks back into it.
ClipPtr FoldClip(const std::string& name, float from, float to) {
    AnimationClip clip(name, false);
    clip.Track(ClipProperty::LocalScale,
               {ClipKey(0, {from, from, 1}, Ease::OutQuad), ClipKey(0.15f, {to, to, 1})});
    clip.Track(ClipProperty::Alpha, {ClipKey::Alpha(0, from), ClipKey::Alpha(0.15f, to)});
    return std::make_shared<AnimationClip>(std::move(clip));
}

// A round button whose label is its second child.
Button* GroupButton(GameObject* parent, const std::string& name, const std::string& icon, float x) {
    Button* b = MakeButton(parent, name, Place::At(Anchor::BottomLeft, 120, 120, x, 16), "", icon);
    Text* label = LabelOf(b);
    label->fontSize = 24;
    label->alignment = Anchor::Bottom;
    RectTransform::Of(Obj(label))->Apply(Place::Fill(0, -30, 0, 90));
    AddOutline(label);
    return b;
}

}  // namespace

UI_MainMenu_Bottom* UI_MainMenu_Bottom::Build(GameObject* mainUI) {
    AwakeBatch batch;
    RectTransform* root = MakeNode(mainUI, "UI_MainMenu_Bottom", Place::BottomStrip(180));
    auto* bar = Obj(root)->AddComponent<UI_MainMenu_Bottom>();

    // The build button in the middle, its "new" mark at its corner.
    Button* build = MakeButton(Obj(root), "btnStructure", Place::At(Anchor::Bottom, 240, 110, 0, 24), "");
    Image* mark = MakeImage(Obj(build), "redPoint_Structures", Place::At(Anchor::TopRight, 30, 30, 6, 6),
                            "ui_redpoint");
    mark->raycastTarget = false;
    bar->btnStructure = build;
    bar->redPoint_Structures = Obj(mark);

    // The bag group at the bottom-right corner: its toggle, and to its left the two buttons,
    // below the right menu however far that unfolds.
    Toggle* toggle = MakeToggle(Obj(root), "bagToggle", Place::At(Anchor::BottomRight, 96, 96, -40, 30), "");
    if (auto* look = FindIn<Image>(Obj(toggle), "Background")) {
        look->sprite = Resources::LoadSprite("ui_bag_toggle");
        RectTransform::Of(look->gameObject())->Apply(Place::Fill());
    }
    bar->bagToggle = toggle;
    RectTransform* group =
        MakeNode(Obj(root), "BagAndExtendArea", Place::At(Anchor::BottomRight, 270, 140, -150, 24));
    AddCanvasGroup(Obj(group));
    Button* bag = GroupButton(Obj(group), "showBagBtn", "ui_bag", 140);
    Image* tip = MakeImage(Obj(bag), "RedTip", Place::At(Anchor::TopRight, 30, 30, -6, -6), "ui_redpoint");
    tip->raycastTarget = false;
    Obj(tip)->SetSiblingIndex(0);  // the red tip first, the label second
    bar->showBagBtn = bag;
    Button* edit = GroupButton(Obj(group), "btnExtendArea", "ui_editmode", 0);
    MakeImage(Obj(edit), "Icon", Place::Fill(20), "ui_editmode")->raycastTarget = false;
    Obj(edit)->GetChild(1)->SetSiblingIndex(0);  // an icon first, the label second
    bar->btnExtendArea = edit;
    auto* anim = Obj(group)->AddComponent<Animator>();
    anim->AddState(bar->baghide, FoldClip(bar->baghide, 1, 0));  // the first state: folded at start
    anim->AddState(bar->bagshow, FoldClip(bar->bagshow, 0, 1));
    bar->animatorBagAndExtendArea = anim;
    return bar;
}

void UI_MainMenu_Bottom::Awake() {
    if (!instance_) instance_ = this;
    // The marks read the stored lists when the bar is made.
    SetRedPointEnabled_Structures(!LocalDataManager::OpenStructures().empty());
    SetRedPointEnabled_Hero(!LocalDataManager::AddHeroInsIds().empty());
    ShowGetNewEuipRedTip(false);
    EventCenter::AddListener(EventType::GetNewEquip, this, &UI_MainMenu_Bottom::ShowGetNewEuipRedTip);
    listening_ = true;
}

void UI_MainMenu_Bottom::Start() {
    Handle<UI_MainMenu_Bottom> self(this);
    if (Toggle* t = bagToggle.Get())
        t->onValueChanged.AddListener([self](bool on) {
            if (UI_MainMenu_Bottom* b = self.Get()) b->OnBagBtnChange(on);
        });
    UIBase::SetButton(btnExtendArea.Get(), [self] {
        if (UI_MainMenu_Bottom* b = self.Get()) b->OnClickMapEditor();
    });
    UIBase::SetButton(showBagBtn.Get(), [self] {
        if (UI_MainMenu_Bottom* b = self.Get()) b->ClickBag();
    });
    UIBase::SetButton(btnStructure.Get(), [self] {
        if (UI_MainMenu_Bottom* b = self.Get()) b->Click_Building();
    });
    if (Button* build = btnStructure.Get())
        if (Text* label = LabelOf(build)) label->SetText(TextConstant::bottom_btnname_build().value_or(""));
    if (Button* edit = btnExtendArea.Get())
        UIBase::SetText(edit->gameObject(), 1, TextConstant::mainmenu_editmodelabel().value_or(""));
    if (Button* bag = showBagBtn.Get())
        UIBase::SetText(bag->gameObject(), 1, TextConstant::mainmenu_baglabel().value_or(""));
}

void UI_MainMenu_Bottom::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EventType::GetNewEquip, this, &UI_MainMenu_Bottom::ShowGetNewEuipRedTip);
    listening_ = false;
    if (instance_.Get() == this) instance_ = nullptr;
}

void UI_MainMenu_Bottom::Click_Building() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_BuildingList::uiname);
    if (UI_BuildingList* menu = UI_BuildingList::Instance()) menu->ChooseType(0);
    ui->ShowTitle(TextConstant::bottom_btnname_build().value_or(""));
    Hide();
}

void UI_MainMenu_Bottom::Show() {
    for (Button* b : {btnStructure.Get(), showBagBtn.Get(), btnExtendArea.Get()})
        if (b) b->gameObject()->SetActive(true);
    if (Toggle* t = bagToggle.Get()) t->gameObject()->SetActive(true);
}

void UI_MainMenu_Bottom::Hide() {
    if (Button* b = btnStructure.Get()) b->gameObject()->SetActive(false);
    // An unfolded bag group folds in; its toggle goes with the build button.
    if (Toggle* t = bagToggle.Get()) {
        if (t->isOn()) {
            t->SetIsOnWithoutNotify(false);
            OnBagBtnChange(false);
        }
        t->gameObject()->SetActive(false);
    }
}

void UI_MainMenu_Bottom::ClickBag() {
    // The group folds in first.
    if (Animator* anim = animatorBagAndExtendArea.Get()) anim->CrossFade(baghide, 0);
    if (Toggle* t = bagToggle.Get()) t->SetIsOnWithoutNotify(false);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_bag::UINAME, {[] {
                   if (UIManager* m = UIManager::Instance()) m->HideTitle();
               }});
    if (UI_bag* bag = UI_bag::Instance()) bag->Init();
    ui->ShowTitle(TextConstant::mainmenu_baglabel().value_or(""));
}

void UI_MainMenu_Bottom::OnBagBtnChange(bool isOn) {
    Animator* anim = animatorBagAndExtendArea.Get();
    if (isOn) {
        if (Button* edit = btnExtendArea.Get()) edit->gameObject()->SetActive(true);
        if (anim) anim->CrossFade(bagshow, 0);
    } else if (anim) {
        anim->CrossFade(baghide, 0);
    }
}

void UI_MainMenu_Bottom::OnClickMapEditor() { MapControl::SetMapModleEditorState(true); }

void UI_MainMenu_Bottom::ShowGetNewEuipRedTip(bool isShow) {
    Button* bag = showBagBtn.Get();
    if (bag && bag->gameObject()->childCount() > 0) bag->gameObject()->GetChild(0)->SetActive(isShow);
}

bool UI_MainMenu_Bottom::bagRedTip() const {
    Button* bag = showBagBtn.Get();
    return bag && bag->gameObject()->childCount() > 0 && bag->gameObject()->GetChild(0)->activeSelf();
}

void UI_MainMenu_Bottom::SetRedPointEnabled_Structures(bool enabled) {
    structuresRedPoint_ = enabled;
    if (GameObject* p = redPoint_Structures.Get()) p->SetActive(enabled);
}

void UI_MainMenu_Bottom::SetRedPointEnabled_Hero(bool enabled) {
    heroRedPoint_ = enabled;
    if (GameObject* p = redPoint_Hero.Get()) p->SetActive(enabled);
}

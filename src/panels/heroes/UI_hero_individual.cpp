/*
 * Runs the panel of one hero: a header with figure, state, experience and strength, and three
 * pages for equipment and skills, experience items, and raising stars. Build creates the widget
 * tree and stores handles to it, Start binds clicks and labels, and Init attaches a hero;
 * everything drawn afterwards is read from curHero. Click handlers test the hero's state first,
 * then change the hero, bag or building data, then call the redraw methods, since nothing here
 * watches the data for changes. curTglIdx remembers the open page, and a page is filled when it is
 * shown. expState tells whether the experience bar is being animated by Update or may be set
 * directly.
 */
#include "panels/heroes/UI_hero_individual.h"

#include <algorithm>

#include "army/ActorsManager.h"
#include "army/Bag.h"
#include "army/HeroData.h"
#include "army/HeroStrengthRefill.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RichText.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/heroes/UI_hero_equip_select.h"
#include "panels/heroes/UI_hero_mainmenu.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }
// Missing text becomes an empty string, so labels can be joined with ":" or formatted without
// testing the optional at each use.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Bounds-checked lookup that gives null for a negative or too large index. The pointer leads into
// the list itself, so it is good only as long as that list lives and isn't resized.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}
// Returns a copy, unlike At, so the result stays valid when the list passed in is a temporary. An
// index outside the list gives an empty string.
std::string Entry(const std::vector<std::string>& list, int32_t index) {
    const std::string* s = At(list, index);
    return s ? *s : "";
}

// Null until a player is loaded; callers test it before counting or using items.
Bag* PlayerBag() { return GameMain::player ? &GameMain::player->bag : nullptr; }

// Gives the template only if the item adds hero experience and has at least one use value. Callers
// rely on this when they read useValues[0] without a further test.
const GameItemTemplate* ExpItem(int32_t id) {
    const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(id);
    return t && t->useEffect == GameConfig::ItemUseEffect::AddHeroExp && !t->useValues.empty() ? t : nullptr;
}

// ---------------------------------------------------------------- layout helpers

constexpr int kQualities = 6;
// Upper bound of the star images in the header row; SetStars is later handed the row together with
// the hero's star count.
constexpr int kStars = 7;

// Makes a text with no content yet. Fixed captions are filled in by Start, the hero's values by
// the redraw methods.
Text* Label(GameObject* parent, const std::string& name, const Place& place, float size = 28,
            Anchor align = Anchor::Left) {
    return MakeText(parent, name, place, "", size, Theme::Get().textLight, align);
}

// Stacks one frame per quality, named "q1" to "q6", counting from 1. None takes touches, so the
// button below the frames still gets the click.
void QualityFrames(GameObject* parent) {
    for (int q = 1; q <= kQualities; ++q)
        MakeImage(parent, "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
}

// A node with its own CanvasGroup, which lets ShowGroup hide the whole subtree and stop its input
// while the objects stay active.
CanvasGroup* Page(GameObject* parent, const std::string& name, const Place& place) {
    RectTransform* page = MakeNode(parent, name, place);
    return AddCanvasGroup(Obj(page));
}

// Five attribute lines under a node named `name`: each line a label (child 0) and its value.
std::vector<Handle<Text>> AttributeLines(GameObject* parent, const std::string& name, const Place& place) {
    // Only the value texts are returned. UpdateAttributes finds the line as the value's parent and
    // the caption as that line's child 0, so the caption has to be created before the value.
    std::vector<Handle<Text>> values;
    VerticalLayoutGroup* column = MakeColumn(parent, name, place, 6);
    for (int i = 0; i < UI_hero_individual::kAttributeLines; ++i) {
        RectTransform* line = MakeNode(Obj(column), std::to_string(i), Place::Center(440, 40));
        Label(Obj(line), "Label", Place::At(Anchor::Left, 200, 40), 26);
        values.emplace_back(Label(Obj(line), "Value", Place::At(Anchor::Left, 240, 40, 200), 26));
    }
    return values;
}

// MakeButton with the sprite before the caption, because many buttons here start without a caption
// and get it in Start.
Button* SmallButton(GameObject* parent, const std::string& name, const Place& place,
                    const std::string& sprite, const std::string& label = "") {
    return MakeButton(parent, name, place, label, sprite);
}

// An effect object: an image with an animator whose one state pulses it.
Animator* Effect(GameObject* parent, const std::string& name, const Place& place, const std::string& state,
                 const std::string& sprite) {
    // The clip gets the name passed as state, and PlayEffect must ask for that same name. The
    // image grows from 0.6 to 1.15 at 0.35 s and settles at 1 at 0.7 s, while it fades in during
    // the first 0.2 s.
    Image* image = MakeImage(parent, name, place, sprite);
    image->raycastTarget = false;
    auto* anim = Obj(image)->AddComponent<Animator>();
    AnimationClip clip(state, false);
    clip.Track(ClipProperty::LocalScale,
               {ClipKey(0, {0.6f, 0.6f, 1}), ClipKey(0.35f, {1.15f, 1.15f, 1}), ClipKey(0.7f, {1, 1, 1})});
    clip.Track(ClipProperty::Alpha, {ClipKey::Alpha(0, 0), ClipKey::Alpha(0.2f, 1), ClipKey::Alpha(0.7f, 1)});
    anim->AddState(std::move(clip));
    // Starts inactive; PlayEffect switches the object on before it plays the state.
    Obj(image)->SetActive(false);
    return anim;
}

}  // namespace

UI_hero_individual* UI_hero_individual::Instance() { return SoleInstance<UI_hero_individual>::Get(); }

// Creates the widgets and stores handles to them, without any hero data or click bindings. Several
// methods later find widgets by child index or by name path, so the order in which children are
// made and the names they get are part of the contract with those methods.
void UI_hero_individual::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* p = root.AddComponent<UI_hero_individual>();

    // The whole panel: hidden as one (ClickReturn), letting every touch through then.
    CanvasGroup* main = Page(&root, "CanvasGroupMain", Place::Fill());
    p->CanvasGroupMain = main;
    GameObject* m = Obj(main);
    // Made before Body, so it lies behind it and fills the area around it. Start binds it to
    // ClickClose, which makes a tap beside the body close the panel.
    Button* back = MakeButton(m, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    p->btnClose_Back = back;
    GameObject* b = Obj(MakePanel(m, "Body", Place::Center(1680, 960, 0, -30)));

    // ---- the header, on the left
    p->TxtName = Label(b, "TxtName", Place::At(Anchor::TopLeft, 520, 56, 40, -28), 36);
    AddOutline(p->TxtName.Get());
    HorizontalLayoutGroup* stars = MakeRow(b, "GoStars", Place::At(Anchor::TopLeft, 260, 30, 40, -90), 2);
    for (int i = 0; i < kStars; ++i)
        MakeImage(Obj(stars), "Star" + std::to_string(i), Place::Center(28, 28), "ui_star")->raycastTarget =
            false;
    p->GoStars = Obj(stars);
    MakeImage(b, "FigureStage", Place::At(Anchor::TopLeft, 320, 330, 40, -130), "ui_panel_dark")
        ->raycastTarget = false;
    // A small node that serves as the origin of the figure. It starts at x 195 and is 10 wide, so
    // its middle is x 200, the middle of the stage (40 + 320 / 2). UpdateHeroModel destroys all
    // children of this node, so nothing else may be put under it.
    p->HeroPos = Obj(MakeNode(b, "HeroPos", Place::At(Anchor::TopLeft, 10, 10, 195, -420)));
    p->AnimBreak =
        Effect(b, "AnimBreak", Place::At(Anchor::TopLeft, 300, 200, 50, -160), ANIM_WING, "ui_effect_wing");
    p->AnimUpgrade =
        Effect(b, "AnimUpgrade", Place::At(Anchor::TopLeft, 260, 60, 40, -80), ANIM_STAR, "ui_effect_star");
    p->AnimExp =
        Effect(b, "AnimExp", Place::At(Anchor::TopLeft, 330, 40, 380, -402), ANIM_EXP, "ui_effect_line");

    // One caption and value pair of the header, with pointers to the two fields that receive the
    // handles, so that one loop can create and bind all the pairs.
    struct Line {
        const char* label;
        const char* value;
        Handle<Text>* labelField;
        Handle<Text>* valueField;
    };
    const Line lines[] = {
        {"txtLevelLabel", "TxtLevel", &p->txtLevelLabel, &p->TxtLevel},
        {"txtZhongzuLabel", "TxtType", &p->txtZhongzuLabel, &p->TxtType},
        {"txtClazzLabel", "TxtClazz", &p->txtClazzLabel, &p->TxtClazz},
        {"txtStatuLabel", "TxtState", &p->txtStatuLabel, &p->TxtState},
        {"txtPropSpecialSkillLabel", "TxtSpecialSkill", &p->txtPropSpecialSkillLabel, &p->TxtSpecialSkill},
    };
    // Top of the first line; each pair moves it down by 46. After the five pairs it stands at -140
    // - 5 * 46 = -370, which places the experience line, and the bar goes 44 below at -414. A new
    // pair therefore shifts the bar, but not AnimExp, which has its own fixed position.
    float y = -140;
    for (const Line& l : lines) {
        *l.labelField = Label(b, l.label, Place::At(Anchor::TopLeft, 150, 40, 380, y), 26);
        *l.valueField = Label(b, l.value, Place::At(Anchor::TopLeft, 240, 40, 530, y), 26);
        y -= 46;
    }
    AddOutline(p->TxtState.Get());
    p->txtExpLabel = Label(b, "txtExpLabel", Place::At(Anchor::TopLeft, 150, 40, 380, y), 26);
    p->TxtExp = Label(b, "TxtExp", Place::At(Anchor::TopLeft, 240, 40, 530, y), 26);
    MakeImage(b, "ExpBack", Place::At(Anchor::TopLeft, 330, 20, 380, y - 44), "ui_bar")->raycastTarget =
        false;
    // Starts empty. UpdateHeroInfo sets the fill directly, or UpdateheroExpChange moves it while
    // an animation runs.
    p->ImgExpProgress = MakeFill(b, "ImgExpProgress", Place::At(Anchor::TopLeft, 330, 20, 380, y - 44),
                                 "ui_bar_fill", Image::FillMethod::Horizontal, 0);
    p->TxtAttackPower = Label(b, "TxtAttackPower", Place::At(Anchor::TopLeft, 330, 44, 40, -476), 30);
    p->TxtStrength = Label(b, "TxtStrength", Place::At(Anchor::TopLeft, 160, 40, 40, -530), 28);
    p->TxtTime = Label(b, "TxtTime", Place::At(Anchor::TopLeft, 240, 40, 200, -530), 26);
    p->BtnFullStrength =
        SmallButton(b, "BtnFullStrength", Place::At(Anchor::TopLeft, 60, 60, 450, -520), "ui_round", "+");
    p->BtnRest = SmallButton(b, "BtnRest", Place::At(Anchor::BottomLeft, 220, 72, 40, 110), "ui_button_teal",
                             Key(TextConstant::herolist_statereset()));
    p->BtnExpel = SmallButton(b, "BtnExpel", Place::At(Anchor::BottomLeft, 220, 72, 40, 24), "ui_button");
    // The button was made without a caption, but its text object exists; keeping the handle lets
    // Start fill it in.
    p->txtQuzhuLabel = LabelOf(p->BtnExpel.Get());
    p->BtnReturn =
        SmallButton(b, "BtnReturn", Place::At(Anchor::BottomLeft, 220, 72, 290, 24), "ui_button", "<");
    p->BtnClose = SmallButton(b, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "ui_round", "X");

    // ---- the tabs and their pages, on the right
    RectTransform* tabs = MakeNode(b, "Tabs", Place::At(Anchor::TopLeft, 960, 76, 680, -30));
    p->Tab = AddToggleGroup(Obj(tabs));
    // The index of a tab is also the number of its page in ShowTabPage: 0 information, 1 upgrade,
    // 2 break-through.
    for (int i = 0; i < 3; ++i) {
        Toggle* tab =
            MakeToggle(Obj(tabs), std::to_string(i),
                       Place::At(Anchor::Left, 280, 68, static_cast<float>(i) * 300), "", p->Tab.Get());
        // Children: the image (0), a frame (1), the label (2).
        MakeImage(Obj(tab), "Frame", Place::Fill(), "ui_frame")->raycastTarget = false;
        // The frame was added last and sits at index 2; moving it to 1 pushes the label to 2.
        // CheckInitTogglesSate reads the image at 0 and the label at 2.
        Obj(tab)->GetChild(2)->SetSiblingIndex(1);
        p->Tabs.emplace_back(tab);
    }
    // Covers the second and third tab: they begin at 680 + 300 = 980 and end at 680 + 600 + 280 =
    // 1560, within the mask's 980 to 1600. It is made after the tabs so that it lies above them
    // and takes their touches while it is active.
    Button* mask = MakeButton(b, "toggle_mak", Place::At(Anchor::TopLeft, 620, 76, 980, -30), "", "ui_dim");
    Obj(LabelOf(mask))->SetActive(false);
    p->toggle_mak = mask;
    // All three pages use the same rectangle, so they overlap and ShowTabPage has to keep just one
    // of them visible.
    const Place pageArea = Place::Fill(680, 24, 40, 130);

    // Information.
    CanvasGroup* info = Page(b, "CanvasGroupHeroInfoanel", pageArea);
    p->CanvasGroupHeroInfoanel = info;
    GameObject* in = Obj(info);
    p->txtEquipLabel = Label(in, "txtEquipLabel", Place::At(Anchor::TopLeft, 400, 40, 0, 0), 28);
    // The loop index is the equipment position handed to GetEquipByPos and ClickEquip, so the
    // order of the slots must match the hero's positions.
    for (int k = 0; k < 5; ++k) {
        Button* slot = MakeButton(
            in, "", Place::At(Anchor::TopLeft, 130, 130, static_cast<float>(k) * 150, -50), "", "ui_slot");
        // Puts the caption in a strip below the slot instead of over the icon.
        RectTransform::Of(Obj(LabelOf(slot)))->Apply(Place::BottomStrip(30, 0, -34));
        MakeImage(Obj(slot), "noEquip", Place::Fill(30), "ui_plus")->raycastTarget = false;
        // InitInfoTab looks up "noEquip" and "hasEquip" by name, but the parts inside "hasEquip"
        // by the index noted beside each one. A new part has to go at the end.
        RectTransform* has = MakeNode(Obj(slot), "hasEquip", Place::Fill());
        MakeImage(Obj(has), "Bg", Place::Fill(), "ui_slot")->raycastTarget = false;            // 0
        MakeImage(Obj(has), "Icon", Place::Fill(14), "ui_icon_equip")->raycastTarget = false;  // 1
        QualityFrames(Obj(MakeNode(Obj(has), "Quality", Place::Fill())));                      // 2
        MakeImage(Obj(has), "Star", Place::At(Anchor::TopRight, 30, 30), "ui_star")->raycastTarget =
            false;  // 3
        p->equips.emplace_back(slot);
    }
    p->quickEquipBtn =
        SmallButton(in, "quickEquipBtn", Place::At(Anchor::TopRight, 180, 64, 0, -86), "ui_button_teal");
    p->txtBtnGear = LabelOf(p->quickEquipBtn.Get());
    p->txtAttLabel = Label(in, "txtAttLabel", Place::At(Anchor::TopLeft, 220, 40, 0, -230), 28);
    p->txtBasicAttLabel = Label(in, "txtBasicAttLabel", Place::At(Anchor::TopLeft, 220, 40, 230, -230), 24);
    p->TxtAttribs = AttributeLines(in, "TxtAttribs", Place::At(Anchor::TopLeft, 440, 240, 0, -276));
    p->txtSpecialSkillLabel =
        Label(in, "txtSpecialSkillLabel", Place::At(Anchor::TopLeft, 400, 40, 0, -530), 28);
    p->TxtSpecialSkillName =
        Label(in, "TxtSpecialSkillName", Place::At(Anchor::TopLeft, 440, 40, 0, -574), 26);
    p->TxtSpecialSkillDescript =
        Label(in, "TxtSpecialSkillDescript", Place::At(Anchor::TopLeft, 440, 120, 0, -616), 22);
    p->txtSkillLabel = Label(in, "txtSkillLabel", Place::At(Anchor::TopLeft, 400, 40, 480, -230), 28);
    ScrollRect* skills =
        MakeScrollList(in, "SkillParentTrans", Place::At(Anchor::TopLeft, 470, 440, 480, -276), true, 8);
    p->SkillParentTrans = skills;
    // SetSkills reaches these texts through paths such as
    // "skill_info_panel/info_panel/skill_info/skill_name". Renaming or moving a node here means
    // changing the path there as well.
    for (int j = 0; j < kSkillEntries; ++j) {
        GameObject* entry =
            Obj(MakeNode(skills->content->gameObject(), std::to_string(j), Place::Center(460, 136)));
        MakeImage(entry, "skill_icon", Place::At(Anchor::Left, 96, 96, 8), "ui_icon_skill")->raycastTarget =
            false;
        GameObject* panel = Obj(MakeNode(entry, "skill_info_panel", Place::Fill(116, 0, 0, 0)));
        GameObject* inner = Obj(MakeNode(panel, "info_panel", Place::Fill()));
        GameObject* head = Obj(MakeNode(inner, "skill_info", Place::TopStrip(40)));
        Label(head, "skill_name", Place::At(Anchor::Left, 200, 40), 26);
        Label(head, "skill_basics_title", Place::At(Anchor::Right, 140, 40), 22, Anchor::Right);
        GameObject* present = Obj(MakeNode(inner, "presenttitle", Place::Fill(0, 0, 0, 44)));
        Label(present, "present_lv_describe", Place::Fill(), 20, Anchor::TopLeft);
        p->SkillIcons.emplace_back(entry);
    }

    // Upgrade.
    CanvasGroup* upgrade = Page(b, "CanvasGroupHeroUpgradePanel", pageArea);
    p->CanvasGroupHeroUpgradePanel = upgrade;
    GameObject* up = Obj(upgrade);
    RectTransform* items = MakeNode(up, "GoUpgradeItems", Place::At(Anchor::TopLeft, 940, 170, 0, 0));
    p->GoUpgradeItems = Obj(items);
    // InitUpgradeTab copies slot 0 when it needs more slots and repeats the spacing of 180, so a
    // change of the spacing has to be made in both places.
    for (int i = 0; i < kUpgradeItemSlots; ++i) {
        // Children: icon, experience, count.
        Image* back = MakeImage(Obj(items), std::to_string(i),
                                Place::At(Anchor::Left, 150, 150, static_cast<float>(i) * 180), "ui_slot");
        GameObject* s = Obj(back);
        // The slot's own background image serves as the button graphic, so the whole 150 x 150
        // square takes the tap.
        s->AddComponent<Button>()->targetGraphic = back;
        MakeImage(s, "Icon", Place::Fill(20), "ui_icon_item")->raycastTarget = false;
        Label(s, "Exp", Place::BottomStrip(30, 0, -34), 22, Anchor::Center);
        AddOutline(Label(s, "Count", Place::At(Anchor::BottomRight, 110, 32, -8, 6), 24, Anchor::Right));
    }
    p->BtnUpgrade =
        SmallButton(up, "BtnUpgrade", Place::At(Anchor::TopRight, 240, 72, 0, -230), "ui_button_teal");
    p->txtUpgradeBtnText = LabelOf(p->BtnUpgrade.Get());
    p->txtUpgrade_PropLabel =
        Label(up, "txtUpgrade_PropLabel", Place::At(Anchor::TopLeft, 220, 40, 0, -320), 28);
    p->txtUpgrade_BasicPropLabel =
        Label(up, "txtUpgrade_BasicPropLabel", Place::At(Anchor::TopLeft, 220, 40, 230, -320), 24);
    p->TxtUpgradeAttribs =
        AttributeLines(up, "TxtUpgradeAttribs", Place::At(Anchor::TopLeft, 440, 240, 0, -366));

    // Break-through.
    CanvasGroup* breakPage = Page(b, "CanvasGroupBreakPanel", pageArea);
    p->CanvasGroupBreakPanel = breakPage;
    GameObject* br = Obj(breakPage);
    p->txtBreakHintLabel = Label(br, "txtBreakHintLabel", Place::At(Anchor::TopLeft, 900, 40, 0, 0), 26);
    // Children are used by index: InitBreakTab fills 0 and 1, and Start binds the button at 2. The
    // effect is added after them and so leaves these indexes alone.
    RectTransform* material = MakeNode(br, "GoBreakItem", Place::At(Anchor::TopLeft, 150, 150, 0, -60));
    p->GoBreakItem = Obj(material);
    MakeImage(Obj(material), "Icon", Place::Fill(16), "ui_icon_item")->raycastTarget = false;     // 0
    Label(Obj(material), "Count", Place::BottomStrip(32, 0, -38), 24, Anchor::Center);            // 1
    Button* materialButton = MakeButton(Obj(material), "Button", Place::Fill(), "", "ui_frame");  // 2
    Obj(LabelOf(materialButton))->SetActive(false);
    p->AnimItem = Effect(Obj(material), "AnimItem", Place::Fill(-20), ANIM_ITEM, "ui_effect_rim");
    p->breakPriceIcon =
        Obj(MakeImage(br, "breakPriceIcon", Place::At(Anchor::TopLeft, 48, 48, 200, -110), "ui_coin"));
    p->TxtBreakPrice = Label(br, "TxtBreakPrice", Place::At(Anchor::TopLeft, 200, 48, 256, -110), 28);
    p->BtnBreak =
        SmallButton(br, "BtnBreak", Place::At(Anchor::TopRight, 240, 72, 0, -230), "ui_button_teal");
    p->txtBreakBtnText = LabelOf(p->BtnBreak.Get());
    p->txtBreak_PropLabel = Label(br, "txtBreak_PropLabel", Place::At(Anchor::TopLeft, 220, 40, 0, -320), 28);
    p->txtBreak_BasicPropLabel =
        Label(br, "txtBreak_BasicPropLabel", Place::At(Anchor::TopLeft, 220, 40, 230, -320), 24);
    p->TxtBreakAttribs = AttributeLines(br, "TxtBreakAttribs", Place::At(Anchor::TopLeft, 440, 240, 0, -366));

    // The attribute description page: only ever hidden here.
    CanvasGroup* descript = Page(b, "CanvasGroupAttributeDescript", Place::Center(700, 500));
    p->CanvasGroupAttributeDescript = descript;
    MakePanel(Obj(descript), "Back", Place::Fill());
    p->BtnCloseAttributePanel = SmallButton(Obj(descript), "BtnCloseAttributePanel",
                                            Place::At(Anchor::TopRight, 72, 72, 12, 12), "ui_round", "X");
    (void)th;
}

// ---------------------------------------------------------------- lifecycle

void UI_hero_individual::Awake() {
    // Only the instance that holds the claim installs the level-up hook, so a second copy of the
    // panel doesn't replace it.
    SoleInstance<UI_hero_individual>::Claim(this);
    // Heroes that level up while the panel is open play its effect.
    if (Instance() == this)
        PlayerDataHooks::screen.heroLevelUp = [] {
            // Looks the panel up at each call instead of capturing it, so a level-up that comes
            // when there is no panel does nothing.
            if (UI_hero_individual* p = Instance()) p->PlayHeroEffect();
        };
    for (Animator* effect : {AnimBreak.Get(), AnimUpgrade.Get(), AnimExp.Get(), AnimItem.Get()})
        if (effect) effect->gameObject()->SetActive(false);
}

// The shared hook is cleared only when no instance is registered any more. While some instance
// still holds the claim, the hook stays and serves that one.
void UI_hero_individual::OnDestroy() {
    UIBase::OnDestroy();
    if (!Instance()) PlayerDataHooks::screen.heroLevelUp = nullptr;
}

// The steps depend on each other: listeners must be in place before the first tab is switched on,
// because that event is what draws the page, and the move below the tutorial must follow
// ShowMainUI, which puts the panel on top of its siblings.
void UI_hero_individual::Start() {
    // 1. The widgets.
    Handle<UI_hero_individual> self(this);
    // Binds a button to a method through a handle instead of a plain pointer, so a click that
    // arrives after the panel is destroyed finds null and does nothing.
    auto bind = [self](Button* button, void (UI_hero_individual::*method)()) {
        SetButton(button, [self, method] {
            if (UI_hero_individual* p = self.Get()) (p->*method)();
        });
    };
    const std::vector<std::string> tabLabels = TextConstant::hero_individual_tablabels();
    for (size_t i = 0; i < Tabs.size(); ++i) {
        Toggle* tab = Tabs[i].Get();
        if (!tab) continue;
        // Writes the caption to every direct child that has a text, so the position of the label
        // among the tab's children doesn't matter here.
        for (auto& child : tab->gameObject()->children())
            if (auto* label = child->GetComponent<Text>())
                label->SetText(Entry(tabLabels, static_cast<int32_t>(i)));
        tab->gameObject()->SetName(std::to_string(i));
        // The listener captures its own copy of the index, which becomes the page number in
        // OnValueChange.
        const int index = static_cast<int>(i);
        tab->onValueChanged.AddListener([self, index](bool on) {
            if (UI_hero_individual* p = self.Get()) p->OnValueChange(index, on);
        });
        // Clears the tab without calling the listener just added. Switching the first tab on
        // further down is then a real change and reaches OnValueChange.
        tab->SetIsOnWithoutNotify(false);
    }
    // A tap on the covered tabs explains why they are closed instead of switching the page.
    SetButton(toggle_mak.Get(), [] { Toast(TextConstant::NeedHeroHouse()); });
    const std::vector<std::string> parts = TextConstant::hero_individual_partylabels();
    for (size_t k = 0; k < equips.size(); ++k) {
        Button* slot = equips[k].Get();
        if (!slot) continue;
        slot->gameObject()->SetName(std::to_string(k));
        SetText(LabelOf(slot), Entry(parts, static_cast<int32_t>(k)));
        const int index = static_cast<int>(k);
        SetButton(slot, [self, index] {
            if (UI_hero_individual* p = self.Get()) p->ClickEquip(index);
        });
    }
    // Binds the slots that Build made; those that InitUpgradeTab adds later are bound there in the
    // same way.
    if (GameObject* items = GoUpgradeItems.Get())
        for (int i = 0; i < items->childCount(); ++i) {
            items->GetChild(i)->SetName(std::to_string(i));
            SetButton(items->GetChild(i)->GetComponent<Button>(), [self, i] {
                if (UI_hero_individual* p = self.Get()) p->ClickUpgradeHeroOne(i);
            });
        }
    bind(BtnFullStrength.Get(), &UI_hero_individual::OneKeyFullStrenth);
    bind(btnClose_Back.Get(), &UI_hero_individual::ClickClose);
    bind(BtnClose.Get(), &UI_hero_individual::ClickClose);
    bind(BtnReturn.Get(), &UI_hero_individual::ClickReturn);
    bind(BtnCloseAttributePanel.Get(), &UI_hero_individual::ClickCloseAttributePanel);
    bind(BtnExpel.Get(), &UI_hero_individual::ClickTakeout);
    bind(BtnRest.Get(), &UI_hero_individual::ClickHeroRest);
    bind(quickEquipBtn.Get(), &UI_hero_individual::ClickQuickEquip);
    bind(BtnUpgrade.Get(), &UI_hero_individual::ClickUpgradeHero);
    bind(BtnBreak.Get(), &UI_hero_individual::ClickBreak);
    if (GameObject* material = GoBreakItem.Get())
        if (material->childCount() > 2)
            bind(material->GetChild(2)->GetComponent<Button>(), &UI_hero_individual::ClickBreakItem);
    for (Animator* effect : {AnimBreak.Get(), AnimUpgrade.Get(), AnimExp.Get(), AnimItem.Get()})
        if (effect) effect->gameObject()->SetActive(false);
    ShowGroup(CanvasGroupAttributeDescript.Get(), false);

    // 2. Shown. 3. The information tab.
    ShowMainUI();
    // This fires OnValueChange(0, true), which shows the information page. If Init hasn't attached
    // a hero yet, the page is shown and its contents are left alone until Init runs.
    if (!Tabs.empty())
        if (Toggle* first = Tabs[0].Get()) first->SetIsOn(true);

    // 4. Under the tutorial while it runs.
    UI_Guide* guide = UI_Guide::Instance();
    // Sibling indexes can be compared only under the same parent, hence the test. ShowMainUI has
    // just made this panel the last sibling. With the tutorial at index 5 the panel goes to 4 and
    // ends up below it; with the tutorial at 0 the result is held at 0 and the tutorial moves up
    // to 1.
    if (guide && guide->isGuide && guide->gameObject()->parent() == gameObject()->parent())
        gameObject()->SetSiblingIndex(std::max(0, guide->gameObject()->GetSiblingIndex() - 1));

    // 5. The labels.
    const std::pair<Text*, std::string> labels[] = {
        {txtBtnGear.Get(), Key(TextConstant::hero_individual_quickequip())},
        {txtLevelLabel.Get(), Key(TextConstant::herohouse_levellabel()) + ":"},
        {txtZhongzuLabel.Get(), Key(TextConstant::herohouse_persontypelabel()) + ":"},
        {txtClazzLabel.Get(), Key(TextConstant::herohouse_clazzlabel()) + ":"},
        {txtPropSpecialSkillLabel.Get(), Key(TextConstant::herolist_speciallabel())},
        {txtSpecialSkillLabel.Get(), Key(TextConstant::common_speciallabel())},
        {txtStatuLabel.Get(), Key(TextConstant::herohouse_herostatelabel()) + ":"},
        {txtExpLabel.Get(), Key(TextConstant::herohouse_explabel()) + ":"},
        {txtQuzhuLabel.Get(), Key(TextConstant::herohouse_expelherobtnlabel())},
        {txtEquipLabel.Get(), Key(TextConstant::hero_individual_equiplabel())},
        {txtAttLabel.Get(), Key(TextConstant::hero_individual_attributelabel())},
        {txtUpgrade_PropLabel.Get(), Key(TextConstant::hero_individual_attributelabel())},
        {txtBreak_PropLabel.Get(), Key(TextConstant::hero_individual_attributelabel())},
        {txtBasicAttLabel.Get(), Key(TextConstant::hero_individual_basicattributelabel())},
        {txtUpgrade_BasicPropLabel.Get(), Key(TextConstant::hero_individual_basicattributelabel())},
        {txtBreak_BasicPropLabel.Get(), Key(TextConstant::hero_individual_basicattributelabel())},
        {txtSkillLabel.Get(), Key(TextConstant::hero_individual_skilllabel())},
        {txtUpgradeBtnText.Get(), Key(TextConstant::hero_individual_upgradebtnname())},
        {txtBreakBtnText.Get(), Key(TextConstant::hero_individual_breakbtnlabel())},
        {txtBreakHintLabel.Get(), Key(TextConstant::hero_individual_breaklabel())},
    };
    // The table pairs each widget with its caption; the three attribute headings share the same
    // two texts, one pair for each page.
    for (const auto& [text, content] : labels) SetText(text, content);
}

// Refreshes the strength line about once a second, since the remaining time changes without any
// click. The experience bar needs each frame to move smoothly.
void UI_hero_individual::Update() {
    const float dt = Time::deltaTime();
    UpdateStrengthTime += dt;
    if (UpdateStrengthTime > 1) {
        UpdateStrengthTime = 0;
        SetStrengthTime();
    }
    UpdateheroExpChange(dt);
}

// ---------------------------------------------------------------- binding and pages

void UI_hero_individual::Init(const std::shared_ptr<HeroData>& hero) {
    // Attaches a hero, also when the panel is already open with another one. The panel shares
    // ownership, so the hero object stays alive while it is shown.
    curHero = hero;
    // Ends a bar animation that belongs to the previous hero. It must come before UpdateHeroInfo,
    // which sets the bar only when no animation is running.
    expState = ExpChangeState::None;
    UpdateHeroInfo();
    CheckInitTogglesSate();
    // A panel bound again (hidden, or after an equipment change) shows the new hero's page at
    // once; a hero without a house has only the information page.
    if (!curHero) return;
    // Switching the tab on draws page 0 through OnValueChange. In the other case the tab is
    // already the current one and switching it on would be no change, so the page is drawn
    // directly.
    if (curHero->IsNoneState() && curTglIdx != 0 && !Tabs.empty() && Tabs[0].Get())
        Tabs[0]->SetIsOn(true);
    else
        ShowTabPage(curTglIdx);
}

// Hides by transparency and also stops input; an invisible group that still took touches would
// block what lies behind it. The object itself stays active, so Update and running routines go on.
void UI_hero_individual::ShowGroup(CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// Shows a short reminder through the UI manager; without a manager the message is dropped.
void UI_hero_individual::Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(text));
}

// Makes the panel visible again after HideMainUI and moves it above its siblings.
void UI_hero_individual::ShowMainUI() {
    ShowGroup(CanvasGroupMain.Get(), true);
    gameObject()->SetAsLastSibling();
}

// Keeps the hero, the page and all bindings, so ShowMainUI can bring the panel back without a new
// Init.
void UI_hero_individual::HideMainUI() { ShowGroup(CanvasGroupMain.Get(), false); }

// Tells a hidden panel from a visible one, which the mere existence of the instance can't, because
// ClickReturn hides the panel without closing it.
bool UI_hero_individual::IsMainShown() const {
    const CanvasGroup* main = CanvasGroupMain.Get();
    return main && main->alpha > 0 && main->blocksRaycasts;
}

// A change of tab also reports the tab that goes off. That event is ignored, as the one for the
// tab that goes on does all the work.
void UI_hero_individual::OnValueChange(int index, bool tgl) {
    if (!tgl) return;
    curTglIdx = index;
    ShowTabPage(index);
}

// Fills only the page being shown, so each page reads the hero and the bag afresh when it is
// opened. Calling it again with the same index is a plain redraw.
void UI_hero_individual::ShowTabPage(int index) {
    ShowGroup(CanvasGroupHeroInfoanel.Get(), index == 0);
    ShowGroup(CanvasGroupHeroUpgradePanel.Get(), index == 1);
    ShowGroup(CanvasGroupBreakPanel.Get(), index == 2);
    if (index == 0) InitInfoTab();
    if (index == 1) InitUpgradeTab();
    if (index == 2) InitBreakTab();
}

// Opens or closes the upgrade and break-through tabs for the current hero. The toggles themselves
// aren't disabled: the mask takes the taps, and grey image and text show the state.
void UI_hero_individual::CheckInitTogglesSate() {
    const bool locked = curHero && curHero->IsNoneState();
    UIManager* ui = UIManager::Instance();
    SetActive(toggle_mak.Get() ? toggle_mak->gameObject() : nullptr, locked);
    // Starts at 1 because the information tab is open to each hero.
    for (size_t i = 1; i < Tabs.size(); ++i) {
        Toggle* tab = Tabs[i].Get();
        if (!tab || !ui) continue;
        GameObject* t = tab->gameObject();
        Image* image = t->childCount() > 0 ? t->GetChild(0)->GetComponent<Image>() : nullptr;
        Text* label = t->childCount() > 2 ? t->GetChild(2)->GetComponent<Text>() : nullptr;
        if (locked) {
            ui->SetImageGray(image);
            ui->SetTextGray(label);
        } else {
            ui->SetImageNormal(image);
            ui->SetTextNormal(label);
        }
    }
}

// ---------------------------------------------------------------- the header

void UI_hero_individual::UpdateHeroInfo() {
    // Redraws the whole header from the hero. Handlers call it after they have changed the data;
    // without a hero the old contents stay.
    HeroData* hero = curHero.get();
    if (!hero) return;
    SetText(TxtName.Get(), hero->name.value_or(""), hero->quality);
    SetStrengthTime();
    SetText(TxtLevel.Get(), hero->level);
    SetText(TxtType.Get(), Entry(TextConstant::personTypes(), hero->personType));
    SetText(TxtClazz.Get(), Entry(TextConstant::ClazzDesc(), hero->clazz));
    if (const SpecialitySkillTemplate* s = TemplateDataManager::GetSpecialityTemplate(hero->specialitySkill))
        SetText(TxtSpecialSkill.Get(), s->name());
    if (Text* state = TxtState.Get()) {
        SetText(state, Entry(TextConstant::HeroWorkStateDesc(), hero->state));
        Color c;
        // The hero's state number picks the outline colour. The outline is changed only if the
        // list has an entry for that state and the entry can be parsed.
        const std::string* outline = At(GameConfig::HeroStateOutlineColor, hero->state);
        if (auto* o = state->gameObject()->GetComponent<Outline>())
            if (outline && RichText::ParseColor(*outline, c)) o->effectColor = c;
    }
    SetText(TxtExp.Get(), FormatText("{0}/{1}", hero->exp, hero->expMax()));
    // While the bar is animated, UpdateheroExpChange owns its fill, and setting it here would make
    // it jump. Otherwise the fill is the share of the level, for instance 150 of 600 gives 0.25. A
    // maximum of 0 or less gives a full bar and avoids the division.
    if (expState == ExpChangeState::None)
        if (Image* bar = ImgExpProgress.Get())
            bar->fillAmount = hero->expMax() > 0
                                  ? std::clamp(static_cast<float>(hero->exp) / hero->expMax(), 0.0f, 1.0f)
                                  : 1.0f;
    // The hero's own power comes first, then the part from equipment in a second colour through a
    // rich text tag.
    SetText(TxtAttackPower.Get(), FormatText("{0}<color=#FEFF15>+{1}</color>", hero->GetHeroPowerValue(),
                                             hero->GetHeroEquipPower()));
    SetStars(GoStars.Get(), hero->stars);
    UpdateHeroModel();
    // Only a hero at work in a building can be sent to rest, so the button is hidden for the
    // others.
    SetActive(BtnRest.Get() ? BtnRest->gameObject() : nullptr, hero->IsWorkState());
}

// Called by UpdateHeroInfo and about once a second by Update. Below the maximum it shows the time
// until strength is full; at or above it, a hint that it is full.
void UI_hero_individual::SetStrengthTime() {
    const HeroData* hero = curHero.get();
    if (!hero) return;
    SetText(TxtStrength.Get(), FormatText("{0}/{1}", hero->strength, hero->strengthMax));
    if (hero->strength < hero->strengthMax)
        SetText(TxtTime.Get(), GetTime2(HeroStrengthRefill::TimeToFull(*hero)));
    else
        SetText(TxtTime.Get(), Key(TextConstant::hero_individual_strengthfullhint()));
}

// Replaces the figure with a new one. It runs with each header refresh, so the figure and its
// animation start anew after an upgrade or a change of gear too.
void UI_hero_individual::UpdateHeroModel() {
    GameObject* holder = HeroPos.Get();
    if (!holder || !curHero) return;
    for (auto& child : holder->children()) GameObject::Destroy(child.get());
    Skeleton* figure = ActorsManager::SpawnActorModel(curHero->roleModelId, true, curHero.get());
    if (!figure) return;
    GameObject* f = figure->gameObject();
    // The figure is spawned on its own, so it has to take over the holder's parent, layer and
    // origin before it stands in the right place on the panel.
    f->SetParent(holder, false);
    f->SetLayer(holder->layer(), true);
    f->SetLocalPosition({0, 0, 0});
    // Figures of this class are drawn at 0.8 of the size of the others.
    if (curHero->clazz == EnumValue(GameConfig::ClazzType::QISHI)) f->SetLocalScale({0.8f, 0.8f, 0.8f});
    // Plays the ninth name of the hero's animation list; if the list is shorter, no animation is
    // started here.
    if (const std::string* anim = At(curHero->animationsName(), 8)) figure->Play(*anim, Skeleton::kFromData);
}

// ---------------------------------------------------------------- the information page

void UI_hero_individual::InitInfoTab() {
    // Draws the equipment slots, attributes and skills. ClickQuickEquip calls it directly after
    // changing gear, and ShowTabPage calls it when the page opens.
    HeroData* hero = curHero.get();
    if (!hero) return;
    for (size_t k = 0; k < equips.size(); ++k) {
        Button* slot = equips[k].Get();
        if (!slot) continue;
        GameObject* none = slot->gameObject()->Find("noEquip");
        GameObject* has = slot->gameObject()->Find("hasEquip");
        std::shared_ptr<GameItem> piece = hero->GetEquipByPos(static_cast<int32_t>(k));
        const GameEquipTemplate* t = piece ? piece->GetEquipTemplate() : nullptr;
        SetActive(none, !piece);
        SetActive(has, piece != nullptr);
        // An empty slot needs only the plus sign, so the icon and quality parts are left as they
        // are under the hidden node.
        if (!piece || !has) continue;
        // A piece without a template counts as worn, but its icon is hidden and its quality is
        // passed on as 0.
        SpritePtr icon = t ? ResourcesManager::LoadIconSprite(t->icon) : nullptr;
        if (has->childCount() > 1) {
            SetImage(has->GetChild(1)->GetComponent<Image>(), icon);
            has->GetChild(1)->SetActive(icon != nullptr);
        }
        if (has->childCount() > 2) SetQuality(has->GetChild(2), t ? t->quality : 0);
        if (has->childCount() > 3) has->GetChild(3)->SetActive(false);
    }
    UpdateAttributes();
    // The description is a format text that takes the speciality's percentage. Without a
    // speciality both texts show the common "none" wording from the constants.
    if (const SpecialitySkillTemplate* s =
            TemplateDataManager::GetSpecialityTemplate(hero->specialitySkill)) {
        SetText(TxtSpecialSkillName.Get(), s->name());
        SetText(TxtSpecialSkillDescript.Get(), FormatText(s->description(), s->addPercent));
    } else {
        SetText(TxtSpecialSkillName.Get(), Key(TextConstant::NullText()));
        SetText(TxtSpecialSkillDescript.Get(), Key(TextConstant::NullText()));
    }
    SetSkills();
    // Scrolls the skill list back to its start, so a newly shown hero doesn't open at the place
    // where the last one was left.
    if (ScrollRect* view = SkillParentTrans.Get()) view->SetNormalizedPosition({0, 1});
}

// Writes the same numbers to the attribute lists of all three pages at once, so one call after a
// change serves whichever page is open.
void UI_hero_individual::UpdateAttributes() {
    const HeroData* hero = curHero.get();
    if (!hero) return;
    using A = GameConfig::AttrType;
    // Each pair is the base value and the added part. The order must match
    // hero_individual_attributeNames, since the line index selects both the numbers and the
    // caption.
    const std::pair<int32_t, int32_t> values[] = {
        {hero->GetMaxHp(A::OrgValue), hero->GetMaxHp(A::AddValue)},
        {hero->GetAttack(A::OrgValue), hero->GetAttack(A::AddValue)},
        {hero->GetDefense(A::OrgValue), hero->GetDefense(A::AddValue)},
        {hero->GetCrit(A::OrgValue), hero->GetCrit(A::AddValue)},
        {hero->GetCritSub(A::OrgValue), hero->GetCritSub(A::AddValue)},
    };
    const std::vector<std::string> names = TextConstant::hero_individual_attributeNames();
    for (const auto* lines : {&TxtAttribs, &TxtUpgradeAttribs, &TxtBreakAttribs})
        for (size_t i = 0; i < lines->size(); ++i) {
            Text* value = (*lines)[i].Get();
            if (!value) continue;
            GameObject* line = value->gameObject()->parent();
            // Lines beyond the known values are switched off as a whole, caption included.
            const bool shown = i < std::size(values);
            SetActive(line, shown);
            if (!shown) continue;
            SetText(value, FormatText("{0}<color=#FEFF15>+{1}</color>", values[i].first, values[i].second));
            if (line && line->childCount() > 0)
                SetText(line->GetChild(0)->GetComponent<Text>(), Entry(names, static_cast<int32_t>(i)));
        }
}

// Fills the entries from three parallel sources: entry j takes the j-th skill id, the j-th title
// and, depending on j, its own kind of description.
void UI_hero_individual::SetSkills() {
    const HeroData* hero = curHero.get();
    if (!hero) return;
    const int32_t ids[] = {hero->skill1, hero->skill2, hero->skill3};
    const std::optional<std::string> titles[] = {TextConstant::hero_individual_skillinfo_bufflabel(),
                                                 TextConstant::hero_individual_skillinfo_normallabel(),
                                                 TextConstant::hero_individual_skillinfo_equiplabel()};
    for (size_t j = 0; j < SkillIcons.size(); ++j) {
        GameObject* entry = SkillIcons[j].Get();
        if (!entry) continue;
        GameObject* icon = entry->Find("skill_icon");
        Text* name = FindIn<Text>(entry, "skill_info_panel/info_panel/skill_info/skill_name");
        Text* title = FindIn<Text>(entry, "skill_info_panel/info_panel/skill_info/skill_basics_title");
        Text* desc = FindIn<Text>(entry, "skill_info_panel/info_panel/presenttitle/present_lv_describe");
        SetText(title, j < std::size(titles) ? Key(titles[j]) : "");
        // An entry beyond the third gets id 0 and is therefore cleared like one without a skill.
        const int32_t id = j < std::size(ids) ? ids[j] : 0;
        // Both 0 and -1 stand for no skill. An id without a template ends up in the same branch,
        // which leaves just the title visible.
        const GameSkillTemplate* skill =
            id == 0 || id == -1 ? nullptr : GameSkillTemplateManager::GetGameSkillTemplate(id);
        if (!skill) {
            SetActive(icon, false);
            SetText(name, "");
            SetText(desc, "");
            continue;
        }
        SetActive(icon, true);
        SetImage(icon ? icon->GetComponent<Image>() : nullptr, ResourcesManager::LoadIconSprite(skill->icon));
        SetText(name, skill->name());
        // The first two skills have a description with a placeholder that takes a percentage
        // depending on the hero's quality: a buff value of 15 becomes "15%" and is put into the
        // text. The third one uses its finished description.
        if (j < 2)
            SetText(desc,
                    FormatText(skill->descforedit, FormatText("{0}%", skill->GetBuffValue(hero->quality))));
        else
            SetText(desc, skill->description());
    }
}

// ---------------------------------------------------------------- equipment

bool UI_hero_individual::IsTwoHandClazz(int32_t clazz) {
    // 0x31 is 110001 in binary, so bits 0, 4 and 5 are set and those classes give true. For 4 the
    // shift leaves 3, whose lowest bit is 1; for 3 it leaves 6, whose lowest bit is 0. The range
    // test comes first because a shift by a negative number or by 32 and more is undefined.
    return clazz >= 0 && clazz < 32 && ((0x31 >> clazz) & 1);
}

// A piece fits if it is equipment, has a template, is open to all classes or made for this one,
// and its type maps to the position. A true result therefore guarantees a template, which
// GetTheBestEquip relies on.
bool UI_hero_individual::FitsSlot(const GameItem& piece, int32_t heroClazz, int posIdx) {
    if (piece.itemType != GameConfig::ITEMTYPE_EQUIP) return false;
    const GameEquipTemplate* t = piece.GetEquipTemplate();
    if (!t || (t->clazz != EnumValue(GameConfig::ClazzType::NONE) && t->clazz != heroClazz)) return false;
    auto pos = GameConfig::EquipPos.find(t->equipType);
    return pos != GameConfig::EquipPos.end() && pos->second == posIdx;
}

// Opens the picker for one slot after two refusals: the tome slot is closed to two-handed classes,
// and an idle-battling hero can't change gear.
void UI_hero_individual::ClickEquip(int slot) {
    if (!curHero) return;
    if (slot == EnumValue(GameConfig::BODYEQUIPPOS::TomeOfTheDawn) && IsTwoHandClazz(curHero->clazz)) {
        Toast(TextConstant::CantEquipTwoHand());
        return;
    }
    if (curHero->IsOnhookState()) {
        Toast(TextConstant::HeroBeUsed());
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UI_hero_equip_select::UINAME);
    // The picker must be open before its instance is asked for; ShowTargetEquipList then tells it
    // the slot and the hero.
    if (UI_hero_equip_select* picker = UI_hero_equip_select::Instance())
        picker->ShowTargetEquipList(slot, curHero);
}

// Goes through the slots one by one, taking the worn piece off first and then choosing from the
// bag. The piece just taken off competes with the others and is put back on if it is still the
// best.
void UI_hero_individual::ClickQuickEquip() {
    HeroData* hero = curHero.get();
    if (!hero) return;
    if (hero->IsOnhookState()) {
        Toast(TextConstant::HeroBeUsed());
        return;
    }
    for (int k = 0; k < static_cast<int>(HeroData::kEquipSlots); ++k) {
        // A full bag ends the pass here: what was done stays, the page is not drawn again.
        if (hero->GetEquipByPos(k) && !hero->SetEquipOff(k)) return;
        // The test comes after the piece is taken off, so for two-handed classes this slot is
        // emptied but not filled again.
        if (k == EnumValue(GameConfig::BODYEQUIPPOS::TomeOfTheDawn) && IsTwoHandClazz(hero->clazz)) continue;
        // With no fitting piece in the bag the slot stays empty.
        if (std::shared_ptr<GameItem> best = GetTheBestEquip(k)) hero->SetEquipOn(k, best);
    }
    UpdateHeroInfo();
    InitInfoTab();
}

// Picks the fitting bag piece with the highest power for the current hero's class, or null if
// there is none or no bag.
std::shared_ptr<GameItem> UI_hero_individual::GetTheBestEquip(int posIdx) const {
    const Bag* bag = PlayerBag();
    if (!bag || !curHero) return nullptr;
    std::shared_ptr<GameItem> best;
    int32_t bestPower = 0;
    for (const BagGrid& grid : bag->grids) {
        if (!grid.item || !FitsSlot(*grid.item, curHero->clazz, posIdx)) continue;
        const int32_t power = grid.item->GetEquipTemplate()->equipPower;
        // The first fitting piece is taken whatever its power, and later ones only if they are
        // strictly stronger. With powers 40, 55 and 55 the second piece wins, so among equals the
        // bag order decides.
        if (!best || power > bestPower) {
            best = grid.item;
            bestPower = power;
        }
    }
    return best;
}

// ---------------------------------------------------------------- rest, dismissal, strength

void UI_hero_individual::ClickHeroRest() {
    // Sends a working hero to rest. The building is found by the id stored in the hero; without a
    // match nothing is changed or saved.
    HeroData* hero = curHero.get();
    if (!hero) return;
    StructureData* building = nullptr;
    for (const auto& b : GameDataManager::buildings())
        if (b && b->instanceId == hero->stayStructureInsId) building = b.get();
    if (!building) return;
    // Hero and building point at each other, and -1 means no link on both sides. The two links and
    // the state have to change together, before the save, or one side would still refer to the
    // other.
    hero->SetHeroState(GameConfig::HeroWorkState::Rest);
    hero->stayStructureInsId = -1;
    building->EnterHeroInsId = -1;
    UpdateHeroInfo();
    GameDataManager::SavePlayerData();
}

// Asks before the hero is dismissed. A hero that is working or in an idle battle is refused, so
// Takeouthero doesn't have to release it from there.
void UI_hero_individual::ClickTakeout() {
    if (!curHero) return;
    if (curHero->IsWorkState() || curHero->IsOnhookState()) {
        Toast(TextConstant::HeroBeUsed());
        return;
    }
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!confirm) {
        Log::Warning("hero dismissal: there is no confirm dialog to ask");
        return;
    }
    Handle<UI_hero_individual> self(this);
    // The dialog may answer later, so the confirm action holds a handle and does nothing if the
    // panel is gone by then.
    confirm->Init(
        [self] {
            if (UI_hero_individual* p = self.Get()) p->Takeouthero();
        },
        nullptr, Key(TextConstant::herohouse_expelherobtnlabel()), Key(TextConstant::TakOutHero()));
}

void UI_hero_individual::Takeouthero() {
    // Holds its own share of the hero, because its house id and instance id are still needed here
    // after the player has dropped it.
    std::shared_ptr<HeroData> hero = curHero;
    if (!hero || !GameMain::player) return;
    if (!GameMain::player->DelHero(hero->instanceId)) return;  // refused: the bag cannot take its gear
    // Frees the hero's house for another one and, if its model has a skeleton, plays that
    // skeleton's first animation.
    if (StructureData* house = GameDataManager::GetHeroHouse(hero->heroHouseInsId)) {
        house->EnterHeroInsId = -1;
        if (Structure* model = house->GetStructure())
            if (Skeleton* look = model->gameObject()->GetComponentInChildren<Skeleton>())
                if (look->data() && !look->data()->animations.empty())
                    look->Play(look->data()->animations[0].name);
    }
    // Counts the dismissal for the quests before saving, so that both go into the same save, and
    // closes the panel last, since the hero it shows is no longer the player's.
    QuestionManager::Instance()->AddDelHero(1);
    GameDataManager::SavePlayerData();
    ClickClose();
}

// Offers to fill the hero's strength for diamonds. The price is taken when the dialog opens;
// nothing on the hero changes until the dialog reports the payment.
void UI_hero_individual::OneKeyFullStrenth() {
    std::shared_ptr<HeroData> hero = curHero;
    if (!hero) return;
    if (hero->strength >= hero->strengthMax) {
        Toast(TextConstant::StrengthIsFull());
        return;
    }
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    if (!pay) {
        Log::Warning("hero strength: there is no pay dialog");
        return;
    }
    Handle<UI_hero_individual> self(this);
    // The dialog doesn't keep the hero alive. If the hero is gone when the payment is reported,
    // the weak pointer gives null and no strength is changed.
    std::weak_ptr<HeroData> paidFor = hero;
    pay->Open(GameConfig::DIAMONDID, HeroStrengthRefill::Price(*hero),
              FormatText(Key(TextConstant::FullHeroStrength()), hero->name.value_or("")), [self, paidFor] {
                  UI_hero_individual* p = self.Get();
                  std::shared_ptr<HeroData> h = paidFor.lock();
                  // Only if the panel still shows the hero that was paid for can the normal path
                  // with its redraw be used. Otherwise the panel's current hero would receive the
                  // strength.
                  if (p && h == p->curHero) {
                      p->FullStrenthOk();
                  } else if (h) {
                      // Paid is paid, also when the panel moved on meanwhile.
                      h->strength = h->strengthMax;
                      QuestionManager::Instance()->AddRecoverSpeedupHeroStrength(1);
                      GameDataManager::SavePlayerData();
                  }
              });
}

// Fills the strength after payment, counts it for the quests, and redraws before saving and
// telling the player.
void UI_hero_individual::FullStrenthOk() {
    if (!curHero) return;
    curHero->strength = curHero->strengthMax;
    QuestionManager::Instance()->AddRecoverSpeedupHeroStrength(1);
    UpdateHeroInfo();
    GameDataManager::SavePlayerData();
    Toast(TextConstant::StrengthIsFull());
}

// Refreshes the hero list first, as level, gear or the hero itself may have changed here, and then
// closes this panel.
void UI_hero_individual::ClickClose() {
    if (UI_hero_mainmenu* list = UI_hero_mainmenu::Instance()) list->UpdateHeroWindowList();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_hero_individual::ClickReturn() { HideMainUI(); }

void UI_hero_individual::ClickCloseAttributePanel() { ShowGroup(CanvasGroupAttributeDescript.Get(), false); }

// ---------------------------------------------------------------- upgrade

void UI_hero_individual::InitUpgradeTab() {
    // Draws one slot per configured experience item, with its gain and the number held. It is
    // called again after items are used, to bring the counts up to date.
    GameObject* slots = GoUpgradeItems.Get();
    const Bag* bag = PlayerBag();
    if (!slots) return;
    const std::vector<int32_t>& items = GameConfig::heroExpItems;
    // More configured items than slots: the slots grow, bound as the first ones are.
    Handle<UI_hero_individual> self(this);
    // Needs at least one slot to copy from, so with none the loop doesn't start. Each pass adds a
    // child, which brings the count up to the number of items and ends the loop.
    while (slots->childCount() < static_cast<int>(items.size()) && slots->childCount() > 0) {
        const int i = slots->childCount();
        GameObject* copy = GameObject::Instantiate(slots->GetChild(0), slots);
        copy->SetName(std::to_string(i));
        // Places the copy relative to slot 0 with the spacing used in Build: slot 6 lies 6 * 180 =
        // 1080 to the right.
        if (auto* rect = RectTransform::Of(copy))
            rect->SetAnchoredPosition(RectTransform::Of(slots->GetChild(0))->anchoredPosition() +
                                      Vector2{static_cast<float>(i) * 180, 0});
        SetButton(copy->GetComponent<Button>(), [self, i] {
            if (UI_hero_individual* p = self.Get()) p->ClickUpgradeHeroOne(i);
        });
    }
    for (int i = 0; i < slots->childCount(); ++i) {
        GameObject* slot = slots->GetChild(i);
        const int32_t* id = At(items, i);
        const GameItemTemplate* t = id ? ItemTemplateManager::GetGameItemTemplate(*id) : nullptr;
        // Slots without a configured item are hidden; they are switched on again if a later call
        // finds an item for them.
        if (!id) {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);
        if (slot->childCount() > 0)
            SetImage(slot->GetChild(0)->GetComponent<Image>(),
                     t ? ResourcesManager::LoadIconSprite(t->icon) : nullptr);
        const GameItemTemplate* exp = ExpItem(*id);
        if (!exp) {
            slot->SetActive(false);  // configured but no experience item
            continue;
        }
        SetText(slot, 1, FormatText(Key(TextConstant::ExpAddWithEnter()), exp->useValues[0]));
        SetText(slot, 2, FormatText("X{0}", bag ? bag->GetItemCountByTemplateId(*id) : 0));
    }
}

bool UI_hero_individual::CanTakeExperience(const HeroData& hero) {
    if (hero.IsRestState()) return true;
    // The tutorial feeds its hero right after sending it on its first idle battle.
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide && hero.IsOnhookState();
}

// Uses one item of the tapped kind. All refusals come before the item is spent, and the experience
// bar is set at once instead of being animated.
void UI_hero_individual::ClickUpgradeHeroOne(int k) {
    HeroData* hero = curHero.get();
    Bag* bag = PlayerBag();
    if (!hero || !bag) return;
    if (hero->IsAtCapAndFull()) {
        Toast(TextConstant::CurrlevelIsMax());
        return;
    }
    if (!CanTakeExperience(*hero)) {
        Toast(TextConstant::HeroBeUsed());
        return;
    }
    const int32_t* id = At(GameConfig::heroExpItems, k);
    if (!id) return;
    if (bag->GetItemCountByTemplateId(*id) < 1) {
        Toast(TextConstant::levelUpItemNotEnough());
        return;
    }
    const GameItemTemplate* exp = ExpItem(*id);
    if (!exp) return;
    // The item is taken first and the experience given only if that worked, so a failed use gives
    // nothing away.
    if (!bag->UseGameItemByTemplateId(*id, 1)) return;
    hero->AddHeroExp(exp->useValues[0]);
    UpdateHeroInfo();
    InitUpgradeTab();
    UpdateAttributes();
}

// Spends as many items as the next level needs and starts the bar animation. A second click is
// refused until the animation has ended.
void UI_hero_individual::ClickUpgradeHero() {
    HeroData* hero = curHero.get();
    if (!hero) return;
    if (expState != ExpChangeState::None) {
        Toast(TextConstant::PleaseWait());
        return;
    }
    if (hero->IsAtCapAndFull()) {
        Toast(TextConstant::CurrlevelIsMax());
        return;
    }
    if (!CanTakeExperience(*hero)) {
        Toast(TextConstant::HeroBeUsed());
        return;
    }
    // Must run before UpdateHeroInfo: it sets expState, and that keeps the header refresh from
    // moving the bar which the animation is about to fill.
    CostExpToLevelUp();
    UpdateHeroInfo();
    InitUpgradeTab();
    UpdateAttributes();
}

// Goes through the items in configured order and uses them up to the amount missing for the level.
// With 600 missing, four held items of 100 give 400 and leave 200; then one item of 500 covers the
// rest and the loop ends at -300. The surplus of 300 isn't lost, since the full sums are given to
// the hero.
bool UI_hero_individual::CostExpToLevelUp() {
    HeroData* hero = curHero.get();
    Bag* bag = PlayerBag();
    if (!hero || !bag) return false;
    // Read once and counted down below, so the target stays the level the hero had at the start
    // even while experience is being added. The 64-bit type keeps the sums from overflowing.
    int64_t need = static_cast<int64_t>(hero->expMax()) - hero->exp;
    bool found = false;
    for (int32_t id : GameConfig::heroExpItems) {
        if (need <= 0) break;
        const int32_t held = bag->GetItemCountByTemplateId(id);
        if (held < 1) continue;
        found = true;
        const GameItemTemplate* exp = ExpItem(id);
        if (!exp) continue;
        const int64_t each = exp->useValues[0];
        int64_t sum = 0;
        int32_t used = 0;
        // Stops as soon as the sum reaches what is missing, or when the held items run out, which
        // also ends it for an item worth 0.
        while (used < held && (used == 0 || sum < need)) {
            sum += each;
            ++used;
        }
        // If the bag refuses, this kind adds nothing and the amount still missing stays as it was
        // for the next kind.
        if (!bag->UseGameItemByTemplateId(id, used)) continue;
        // The sum is held within the 32-bit range that AddHeroExp is given, so a huge total is cut
        // off instead of wrapping around.
        hero->AddHeroExp(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
        need -= sum;
    }
    if (!found) {
        Toast(TextConstant::levelUpItemNotEnough());
        return false;
    }
    // Hands the bar over to UpdateheroExpChange, which begins with the run to the full end.
    expState = ExpChangeState::state_1;
    return true;
}

void UI_hero_individual::UpdateheroExpChange(float deltaTime) {
    Image* bar = ImgExpProgress.Get();
    if (!bar || expState == ExpChangeState::None) return;
    if (expState == ExpChangeState::state_1) {
        bar->fillAmount += deltaTime;
        if (bar->fillAmount >= 1) {
            bar->fillAmount = 0;
            expState = ExpChangeState::state_2;
        }
        return;
    }
    const HeroData* hero = curHero.get();
    // Read afresh in each frame, so the second run aims at the hero's current experience. Without
    // a hero or a valid maximum the target is a full bar.
    const float share = hero && hero->expMax() > 0 ? static_cast<float>(hero->exp) / hero->expMax() : 1.0f;
    if (bar->fillAmount < share) {
        bar->fillAmount += deltaTime;
    } else {
        // A frame can carry the bar a little past the target, so the last step sets the exact
        // share and then releases the bar to UpdateHeroInfo.
        bar->fillAmount = std::clamp(share, 0.0f, 1.0f);
        expState = ExpChangeState::None;
    }
}

// True when no bar animation is running; otherwise it asks the player to wait and returns false.
bool UI_hero_individual::ClickButtonWaitTime() {
    if (expState == ExpChangeState::None) return true;
    Toast(TextConstant::PleaseWait());
    return false;
}

// ---------------------------------------------------------------- break-through

std::optional<UI_hero_individual::BreakCost> UI_hero_individual::BreakCostOfStars(int32_t stars) {
    // The list is flat, with three entries for each star count: item, number and gold. One star
    // gives base 3 and reads entries 0, 1 and 2; two stars read 3, 4 and 5. Zero stars fail the
    // first test, and with 12 entries five stars fail the second, since 14 is not below 12. The
    // 64-bit base keeps the product from overflowing.
    const std::vector<int32_t>& list = GameConfig::heroBreakItems;
    const int64_t base = int64_t{3} * stars;
    if (base - 3 < 0 || base - 1 >= static_cast<int64_t>(list.size())) return std::nullopt;
    return BreakCost{list[static_cast<size_t>(base - 3)], list[static_cast<size_t>(base - 2)],
                     list[static_cast<size_t>(base - 1)]};
}

// Shows what the next star costs and whether it can be taken. Without a cost entry for the present
// stars the icon, count and price are cleared.
void UI_hero_individual::InitBreakTab() {
    const HeroData* hero = curHero.get();
    GameObject* material = GoBreakItem.Get();
    if (!hero || !material) return;
    const Bag* bag = PlayerBag();
    GameObject* icon = material->childCount() > 0 ? material->GetChild(0) : nullptr;
    if (std::optional<BreakCost> cost = BreakCostOfStars(hero->stars)) {
        const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(cost->itemId);
        SetActive(icon, true);
        SetImage(icon ? icon->GetComponent<Image>() : nullptr,
                 t ? ResourcesManager::LoadIconSprite(t->icon) : nullptr);
        const int32_t held = bag ? bag->GetItemCountByTemplateId(cost->itemId) : 0;
        // Only the held number turns red when it is too small, for example a red 2 in "2/5".
        const std::string shown =
            held < cost->count ? FormatText(GameConfig::RedColorStr, held) : std::to_string(held);
        SetText(material, 1, shown + "/" + std::to_string(cost->count));
        SetActive(breakPriceIcon.Get(), true);
        SetText(TxtBreakPrice.Get(), cost->gold);
    } else {
        SetActive(icon, false);
        SetText(material, 1, "");
        SetText(TxtBreakPrice.Get(), "");
        SetActive(breakPriceIcon.Get(), false);
    }
    CheckBtnIsShow();
}

// Enables the button only if the hero can break through now. This part works without a UI manager;
// the grey or normal look needs one.
void UI_hero_individual::CheckBtnIsShow() {
    Button* button = BtnBreak.Get();
    UIManager* ui = UIManager::Instance();
    if (!button || !curHero) return;
    const bool open = curHero->CanBreakStar();
    button->interactable = open;
    Image* image = button->gameObject()->GetComponent<Image>();
    Text* label = button->gameObject()->childCount() > 0
                      ? button->gameObject()->GetChild(0)->GetComponent<Text>()
                      : nullptr;
    if (!ui) return;
    if (open) {
        ui->SetImageNormal(image);
        ui->SetTextNormal(label);
    } else {
        ui->SetImageGray(image);
        ui->SetTextGray(label);
    }
}

// Shows the name and sources of the needed material, 260 above its slot. With no cost entry or no
// template the tap does nothing.
void UI_hero_individual::ClickBreakItem() {
    if (!curHero) return;
    std::optional<BreakCost> cost = BreakCostOfStars(curHero->stars);
    UIManager* ui = UIManager::Instance();
    const GameItemTemplate* t = cost ? ItemTemplateManager::GetGameItemTemplate(cost->itemId) : nullptr;
    if (!t || !ui) return;
    Vector3 at = GoBreakItem.Get() ? GoBreakItem->position() : Vector3{};
    at.y += 260;
    // The colour entry is a format text that wraps the name; a quality without an entry shows the
    // plain name.
    const std::string* colour = At(GameConfig::QualityColor, t->quality);
    ui->ShowCommonRemind(colour ? FormatText(*colour, t->name()) : t->name(), t->quality,
                         Key(TextConstant::GetPathTitleWithColor()), t->itemFrom(), at);
}

// Raises the hero by a star. All tests come before CheckBreakStarCostEnough, because that call
// already takes the payment.
void UI_hero_individual::ClickBreak() {
    HeroData* hero = curHero.get();
    if (!hero) return;
    if (expState != ExpChangeState::None) {
        Toast(TextConstant::PleaseWait());
        return;
    }
    if (!hero->IsRestState()) {
        Toast(TextConstant::HeroBeUsed());
        return;
    }
    // Highest index of the star table. With 8 entries this is 7, and a hero with 7 stars is
    // refused because no further entry exists.
    const int32_t lastStars = static_cast<int32_t>(GameConfig::HeroStarWithLevel.size()) - 1;
    if (hero->stars > hero->starsLimit || hero->stars >= lastStars) {
        Toast(TextConstant::CurrStarIsMax());
        return;
    }
    // Nothing to pay without a price, and nothing is paid for a break-through that could not happen.
    if (!BreakCostOfStars(hero->stars) || !hero->CanBreakStar()) return;
    if (!CheckBreakStarCostEnough()) return;
    hero->BreakStarlevel();
    UpdateHeroInfo();
    InitBreakTab();
}

// Checks the cost and, if it can be met, also pays it. A caller that gets true has spent the
// material and gold and must carry out the break-through; after false nothing has been taken.
bool UI_hero_individual::CheckBreakStarCostEnough() {
    Bag* bag = PlayerBag();
    std::optional<BreakCost> cost = curHero ? BreakCostOfStars(curHero->stars) : std::nullopt;
    if (!bag || !cost || !GameMain::player) return false;
    if (bag->GetItemCountByTemplateId(cost->itemId) < cost->count) {
        Toast(TextConstant::NotEnoughMaterial());
        return false;
    }
    // Both amounts are tested before either is spent, so a lack of gold doesn't use up the
    // material.
    if (GameMain::player->goldCoin < cost->gold) {
        Toast(TextConstant::NotEnoughCoin());
        return false;
    }
    bag->UseGameItemByTemplateId(cost->itemId, cost->count);
    GameMain::player->DelGoldCoin(cost->gold);
    return true;
}

// ---------------------------------------------------------------- effects

void UI_hero_individual::PlayEffect(Animator* effect, const std::string& state, float hideAfter) {
    // Switches the effect on, plays its state and, for a positive hideAfter, switches it off again
    // after that many seconds. With 0 or less the object stays on.
    if (!effect) return;
    GameObject* obj = effect->gameObject();
    obj->SetActive(true);
    effect->Play(state);
    if (hideAfter <= 0) return;
    // The routine resumes only after the wait, when the effect may already be destroyed, so it
    // holds a handle and tests it.
    Handle<GameObject> shown = obj;
    Routines::Start(this, [shown, hideAfter]() -> Routine {
        co_await WaitSeconds(hideAfter);
        if (GameObject* o = shown.Get()) o->SetActive(false);
    });
}

// Reached through the level-up hook set in Awake. Effects play only on the upgrade and
// break-through pages; with the information page open nothing happens.
void UI_hero_individual::PlayHeroEffect() {
    if (curTglIdx == 2) {
        PlayEffect(AnimUpgrade.Get(), ANIM_STAR, 0);
        // 0.7 s is the full length of the clip built by Effect, so the line vanishes just as its
        // animation ends.
        PlayEffect(AnimExp.Get(), ANIM_EXP, 0.7f);
        PlayEffect(AnimItem.Get(), ANIM_ITEM, 1.0f);
    } else if (curTglIdx == 1) {
        PlayEffect(AnimBreak.Get(), ANIM_WING, 0);
        PlayEffect(AnimExp.Get(), ANIM_EXP, 0.7f);
    }
}

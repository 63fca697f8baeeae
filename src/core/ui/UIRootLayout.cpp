/*
 * Builds the lasting UI canvas in code and hands the pieces to the manager by writing them into
 * its fields. Build adds the manager first, then passes it to one helper per screen part, and each
 * helper creates its nodes and binds them on the spot. The manager reaches many texts by child
 * index, so the order of the Make calls inside a helper is part of the contract. BuildTopBar must
 * also run before BuildMainTaskPanel, because the first assigns the battle hide list and the
 * second appends to it.
 */
#include "core/ui/UIRootLayout.h"

#include "core/ui/UIManager.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

// A place pinned to the top-left corner whose pivot is its own top-left corner.
Place TopLeftCorner(float width, float height, float x, float y) {
    return Place::At(Anchor::TopLeft, width, height, x, y);
}

// A counter plate of the top bar: a coin or gem at the left, the number beside it.
Text* Counter(GameObject* parent, const std::string& name, const std::string& icon, float x) {
    // Gives back the number text, not the plate, so a caller that needs the whole counter has to
    // take the text's parent. The badge overhangs the plate: 84 wide from -14, it ends at 70, and
    // the number's area starts at 84.
    const Theme& th = Theme::Get();
    Image* plate = MakePanel(parent, name, TopLeftCorner(320, 76, x, -16), "ui_counter");
    plate->raycastTarget = false;
    Image* badge = MakeImage(Obj(plate), "Icon", Place::At(Anchor::Left, 84, 84, -14), icon);
    badge->raycastTarget = false;
    Text* value =
        MakeText(Obj(plate), "Value", Place::Fill(84, 4, 22, 4), "0", 38, th.brassLight, Anchor::Right);
    AddOutline(value);
    return value;
}

// Lines start empty and are found later by child index, so call this in the order the manager's
// fields document: title, subtitle, content.
Text* ToastLine(GameObject* toast, const std::string& name, const Place& place, float size, Color color) {
    Text* t = MakeText(toast, name, place, "", size, color, Anchor::Center);
    AddOutline(t);
    return t;
}

// A plate that shows a line or three for a second; it never takes taps.
GameObject* Toast(GameObject* root, const std::string& name, const Place& place) {
    // The toast is switched off before its caller adds the lines, so nothing shows until the
    // manager activates it.
    Image* plate = MakePanel(root, name, place, "ui_toast");
    plate->raycastTarget = false;
    Obj(plate)->SetActive(false);
    return Obj(plate);
}

// One clip drives two objects: the alpha belongs to the animated title node, while the movement
// goes to its child "Plate". The title node's own placement is therefore never overwritten. Both
// tracks take 0.25 s.
ClipPtr TitleClip(const std::string& name, float fromAlpha, float toAlpha, float fromY, float toY) {
    AnimationClip clip(name, false);
    clip.Track(ClipProperty::Alpha, {ClipKey::Alpha(0, fromAlpha), ClipKey::Alpha(0.25f, toAlpha)});
    clip.Track(ClipProperty::LocalPosition,
               {ClipKey(0, {0, fromY, 0}, Ease::OutQuad), ClipKey(0.25f, {0, toY, 0})}, "Plate");
    return std::make_shared<AnimationClip>(std::move(clip));
}

void BuildTopBar(UIManager* ui, GameObject* mainUI) {
    // The bar runs left to right with gaps of 40: gold covers 40 to 360, diamonds 400 to 720, and
    // the double-coin button starts at 760. Widening a counter means moving what follows it.
    Text* coin = Counter(mainUI, "GoldCounter", "ui_coin", 40);
    Text* ticket = Counter(mainUI, "DiamondCounter", "ui_diamond", 400);
    ui->TxtCoin = coin;
    ui->TxtTicket = ticket;

    const Theme& th = Theme::Get();
    Button* doubleCoin = MakeButton(mainUI, "DoubleCoinTime", TopLeftCorner(92, 92, 760, -8), "", "ui_round");
    Image* fill = MakeFill(Obj(doubleCoin), "Fill", Place::Fill(6), "ui_round_fill",
                           Image::FillMethod::Radial360, 0, Image::kRadialTop);
    Text* label = LabelOf(doubleCoin);
    label->SetText("x2");
    label->fontSize = 34;
    label->color = th.brassLight;
    // The label came with the button, before the fill was added, so it has to be moved to the end
    // to be drawn over the fill.
    Obj(label)->SetAsLastSibling();
    ui->GoDoubleCoinTime = Obj(doubleCoin);
    ui->ImgDoubleCoinTime = fill;
    // Counter returned the number texts, so their parents are listed to hide the plates and icons
    // too. This assignment replaces the whole list, so later parts may only append.
    ui->BattleNeedHideUI = {Obj(coin)->parent(), Obj(ticket)->parent()};
}

void BuildMainTaskPanel(UIManager* ui, GameObject* mainUI) {
    const Theme& th = Theme::Get();
    // Pinned to the screen's left edge (pivot at its left), so x 0 is slid in.
    Place place;
    place.anchorMin = place.anchorMax = {0, 1};
    place.pivot = {0, 1};
    place.sizeDelta = {460, 230};
    place.anchoredPosition = {0, -130};
    RectTransform* panel = MakeNode(mainUI, "MainTaskPanel", place);
    GameObject* p = Obj(panel);

    // The header must stay the panel's first child and the title the header's first: the manager
    // finds the title as child 0 of child 0.
    Image* header = MakeImage(p, "Header", Place::TopStrip(56), "ui_button_brass");
    header->raycastTarget = false;
    Text* title =
        MakeText(Obj(header), "Title", Place::Fill(22, 0, 16, 2), "", 30, th.textDark, Anchor::Left);
    (void)title;
    Button* body = MakeButton(p, "Body", Place::Fill(0, 0, 0, 56), "", "ui_panel_dark");
    Obj(LabelOf(body))->SetActive(false);
    Text* guide =
        MakeText(Obj(body), "Conditions", Place::Fill(22, 12, 16, 12), "", 26, th.textLight, Anchor::TopLeft);
    guide->lineSpacing = 1.1f;
    // With its right edge 52 beyond the panel's, the 52 wide button sits wholly outside, at 460 to
    // 512. A slide left by the panel's width still leaves it on screen to bring the panel back.
    // The -28 is half the header's height, which centres it on the body.
    Button* slide = MakeButton(p, "SlideButton", Place::At(Anchor::Right, 52, 120, 52, -28), "", "ui_tab_in");
    Obj(LabelOf(slide))->SetActive(false);
    ui->taskMainContent = panel;
    ui->txtTaskGuide = guide;
    ui->btnMainTaskPanel = body;
    ui->btnShowHideMainTaskPanel = slide;
    // The slide button was made with the same sprite as index 1, matching a panel that starts slid
    // in.
    ui->maintaskBtnSprites = {Resources::LoadSprite("ui_tab_out"), Resources::LoadSprite("ui_tab_in")};
    ui->BattleNeedHideUI.emplace_back(p);
    ui->MapEditorNeedHideUI.emplace_back(p);
}

void BuildEditMode(UIManager* ui, GameObject* root) {
    const Theme& th = Theme::Get();
    RectTransform* edit = MakeNode(root, "EditMode", Place::Fill());

    // The title drops in from above while it fades in.
    // Below the counters, centred on its own middle so the plate's drop ends at (0, 0).
    Place titlePlace = Place::At(Anchor::Top, 600, 84, 0, -148);
    // The offset now places the middle: 84 high around -148, the title covers 106 to 190 below the
    // top edge, clear of the counters that end at 92.
    titlePlace.pivot = {0.5f, 0.5f};
    RectTransform* title = MakeNode(Obj(edit), "EditTitle", titlePlace);
    AddCanvasGroup(Obj(title), 0);
    Image* plate = MakePanel(Obj(title), "Plate", Place::Fill(), "ui_hint_ribbon");
    plate->raycastTarget = false;
    Text* text =
        MakeText(Obj(plate), "Text", Place::Fill(40, 8, 40, 10), "", 36, th.textLight, Anchor::Center);
    AddOutline(text);
    auto* anim = Obj(title)->AddComponent<Animator>();
    // Both keys are equal, so this state holds the title invisible with its plate 40 up, exactly
    // where the show clip begins and the hide clip ends.
    anim->AddState("edittitle_hidden", TitleClip("edittitle_hidden", 0, 0, 40, 40));
    anim->AddState(UIManager::ANIM_SHOWTITLE, TitleClip(UIManager::ANIM_SHOWTITLE, 0, 1, 40, 0));
    anim->AddState(UIManager::ANIM_HIDETITLE, TitleClip(UIManager::ANIM_HIDETITLE, 1, 0, 0, 40));
    ui->titleAnim = anim;
    ui->text_title = text;

    // The close button below takes 30 to 126 units from the right edge, so the offset of 150
    // leaves a gap of 24 between the two.
    Button* show = MakeButton(Obj(edit), "BtnShowBuildings", Place::At(Anchor::TopRight, 300, 84, -150, -24),
                              "", "ui_button_teal");
    // The button's own label is child 0 and this one child 1. One of them starts inactive so that
    // the two texts don't overlap.
    Text* second = MakeText(Obj(show), "Label2", Place::Fill(12, 6, 12, 8), "", th.fontSize, th.textLight);
    AddOutline(second);
    second->gameObject()->SetActive(false);
    // The listener holds a handle rather than the raw pointer, so a tap after the manager is gone
    // does nothing.
    Handle<UIManager> self(ui);
    show->onClick.AddListener([self] {
        if (UIManager* m = self.Get()) m->Click_ShowHideBuildings();
    });
    Obj(show)->SetLocalScale({0, 0, 1});  // scaled in when the edit mode shows it
    ui->btn_showbuildings = Obj(show);

    Button* close = MakeButton(Obj(edit), "BtnCloseMapEditor", Place::At(Anchor::TopRight, 96, 96, -30, -18),
                               "X", "ui_round");
    LabelOf(close)->fontSize = 40;
    ui->btn_closeMapEditor = close;
}

void BuildToasts(UIManager* ui, GameObject* root) {
    const Theme& th = Theme::Get();
    GameObject* remind = Toast(root, "Remind", Place::Center(960, 96, 0, 292));
    ToastLine(remind, "Text", Place::Fill(30, 8, 30, 8), 34, th.textLight);
    ui->go_Remind = remind;

    // The two tooltips are put at a point by their callers: the point is their bottom centre.
    Place tip = Place::Center(560, 230);
    tip.pivot = {0.5f, 0};
    GameObject* common = Toast(root, "RemindCommon", tip);
    // The plate is 230 high: the title takes 10 to 70 from the top, the subtitle 70 to 114, and
    // the content begins at 118 and stops 14 above the bottom.
    ToastLine(common, "Title", Place::TopStrip(60, 0, -10), 34, th.textLight);
    ToastLine(common, "Subtitle", Place::TopStrip(44, 0, -70), 26, th.brassLight);
    Text* body = ToastLine(common, "Content", Place::Fill(24, 14, 24, 118), 24, th.parchment);
    body->alignment = Anchor::TopLeft;
    ui->RemindCommon = common;

    GameObject* produce = Toast(root, "RemindFactoryBuss", tip);
    ToastLine(produce, "Title", Place::TopStrip(60, 0, -10), 34, th.textLight);
    ToastLine(produce, "Subtitle", Place::TopStrip(44, 0, -70), 26, th.brassLight);
    Text* lines = ToastLine(produce, "Content", Place::Fill(24, 14, 24, 118), 24, th.parchment);
    lines->alignment = Anchor::TopLeft;
    ui->remind_factory_Buss = produce;

    GameObject* auto_ = Toast(root, "TextRemindAuto", Place::Center(1000, 150, 0, -380));
    ToastLine(auto_, "Text", Place::Fill(30, 10, 30, 10), 30, th.textLight);
    ui->textRemindAuto = auto_;
}

// The tutorial's preview: its own canvas, shown while the main canvas is away.
void BuildPreview(UIManager* ui) {
    const Theme& th = Theme::Get();
    Canvas* preview = MakeCanvas("PreviewCanvas", 20);
    // This canvas is not a child of the UI root, so it must be kept across scene changes by
    // itself.
    SceneManager::DontDestroyOnLoad(Obj(preview));
    MakeImage(Obj(preview), "Dim", Place::Fill(), Color(0.05f, 0.07f, 0.08f, 0.92f));
    const float ys[3] = {300, 0, -300};
    // The texts are stored from top to bottom, so index 0 is the upper one. At 240 high and 300
    // apart they leave 60 between them.
    for (int i = 0; i < 3; ++i) {
        Text* t = MakeText(Obj(preview), "Text" + std::to_string(i), Place::Center(1400, 240, 0, ys[i]), "",
                           40, th.parchment, Anchor::Center);
        AddOutline(t);
        ui->text_Preview.emplace_back(t);
    }
    Obj(preview)->SetActive(false);
    ui->previewCanvas = preview;
}

}  // namespace

UIManager* UIRootLayout::Build() {
    AwakeBatch batch;  // the manager wakes with every field bound
    Canvas* canvas = MakeCanvas("UIRoot", 0);
    GameObject* root = Obj(canvas);
    auto* ui = root->AddComponent<UIManager>();

    // Siblings made later are drawn in front: the main UI covers the HUD, and the edit mode and
    // toasts come above both.
    RectTransform* hud = MakeNode(root, "HudParent", Place::Fill());
    AddCanvasGroup(Obj(hud));
    ui->HudParent = Obj(hud);

    RectTransform* mainUI = MakeNode(root, "MainUI", Place::Fill());
    ui->MainUI = Obj(mainUI);
    BuildTopBar(ui, Obj(mainUI));
    BuildMainTaskPanel(ui, Obj(mainUI));
    ui->AdsSpeedupBtn0Pos =
        Obj(MakeNode(Obj(mainUI), "AdsSpeedupBtn0Pos", Place::At(Anchor::Left, 8, 8, 0, 160)));

    BuildEditMode(ui, root);
    BuildToasts(ui, root);
    BuildPreview(ui);
    return ui;
}

/*
 * Builds ready-made interface objects in code: each Make function creates a game object on the UI
 * layer, places it, adds and wires its components and returns the main one, while the Add
 * functions extend an object that exists. Nearly all new objects come from NewObject, and images
 * from AddImage, which picks the sprite and its drawing type. Sprites are asked for by name;
 * RegisterUiPlaceholders gives the built-in names a placeholder style, mostly in the colours of
 * Theme. Toggles, sliders and input fields are put together from child objects first, and the
 * controlling component is then given pointers to them.
 */
#include "engine/ui/Builder.h"

#include "engine/Layers.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"

namespace engine::ui {

const Theme& Theme::Get() {
    static const Theme t = [] {
        Theme th;
        th.brass = Color::FromHex(0xC8A14B);
        th.brassLight = Color::FromHex(0xE8C878);
        th.copper = Color::FromHex(0xB0683A);
        th.teal = Color::FromHex(0x24474C);
        th.tealDark = Color::FromHex(0x16292D);
        th.parchment = Color::FromHex(0xE9DBB8);
        th.ink = Color::FromHex(0x2B2118);
        th.iron = Color::FromHex(0x2E3538);
        th.verdigris = Color::FromHex(0x5A9E8A);
        th.textLight = Color::FromHex(0xF3E7C9);
        th.textDark = Color::FromHex(0x2B2118);
        th.outline = Color(0.08f, 0.06f, 0.04f, 0.85f);
        return th;
    }();
    return t;
}

void RegisterUiPlaceholders() {
    // ui_panel serves as the marker, being the first rule added below: once its style is a Panel,
    // a second call adds nothing. Changing that rule's shape would defeat the test.
    if (Placeholders::StyleFor("ui_panel").shape == PlaceholderShape::Panel) return;  // done already
    const Theme& t = Theme::Get();
    auto rule = [](const char* name, PlaceholderShape shape, int w, int h, Color c) {
        Placeholders::AddRule(name, MakeStyle(shape, w, h, c, {0.5f, 0.5f}, "-"));
    };
    rule("ui_panel", PlaceholderShape::Panel, 96, 96, t.teal);
    rule("ui_panel_dark", PlaceholderShape::Panel, 96, 96, t.tealDark);
    rule("ui_panel_parchment", PlaceholderShape::Panel, 96, 96, t.parchment);
    rule("ui_button", PlaceholderShape::Button, 120, 56, t.copper);
    rule("ui_button_brass", PlaceholderShape::Button, 120, 56, t.brass);
    rule("ui_button_teal", PlaceholderShape::Button, 120, 56, t.verdigris);
    rule("ui_bar", PlaceholderShape::Bar, 64, 24, t.iron);
    rule("ui_bar_fill", PlaceholderShape::Bar, 64, 24, t.verdigris);
    rule("ui_toggle", PlaceholderShape::Panel, 48, 48, t.iron);
    rule("ui_toggle_check", PlaceholderShape::Diamond, 40, 40, t.brassLight);
    rule("ui_slider_handle", PlaceholderShape::Circle, 56, 56, t.brassLight);
    rule("ui_input", PlaceholderShape::Panel, 96, 48, t.parchment);
    rule("ui_frame", PlaceholderShape::Frame, 96, 96, t.brass);
    rule("ui_dial", PlaceholderShape::Circle, 128, 128, t.brass);
    // Quality frames 1 (white) to 6 (red).
    const uint32_t quality[6] = {0xE8E8E8, 0x5CCB3C, 0x3CA8E6, 0xB45CE6, 0xF0C030, 0xE04830};
    for (int q = 0; q < 6; ++q) {
        std::string name = "ui_frame_q" + std::to_string(q + 1);
        Placeholders::AddRule(
            name, MakeStyle(PlaceholderShape::Frame, 96, 96, Color::FromHex(quality[q]), {0.5f, 0.5f}, "-"));
    }
    Placeholders::AddRule("ui_icon_*", MakeStyle(PlaceholderShape::Icon, 96, 96));
}

namespace {

// Base of the controls below. The RectTransform is added and placed before it returns, so callers
// can add graphics or ask for the size straight away, as MakeToggle and MakeSlider do.
GameObject* NewObject(GameObject* parent, const std::string& name, const Place& place) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLayer(Layers::UI);
    o->AddComponent<RectTransform>()->Apply(place);
    return o;
}

Image* AddImage(GameObject* o, const std::string& sprite) {
    auto* img = o->AddComponent<Image>();
    if (!sprite.empty()) {
        img->sprite = Resources::LoadSprite(sprite);
        // A sprite with a border is drawn sliced, so its corners keep their size when the object
        // stretches. With an empty name or a sprite that did not load, the image keeps its default
        // type.
        if (img->sprite && !img->sprite->border.IsZero()) img->type = Image::Type::Sliced;
    }
    return img;
}

}  // namespace

// Does not use NewObject, as a canvas takes no Place: a root canvas is sized by PlaceOnScreen, and
// one made under another canvas skips that. The raycaster is what lets the graphics below receive
// taps.
Canvas* MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLayer(Layers::UI);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // Placed and sized now, so children built before the first frame can measure themselves.
    if (c->isRootCanvas()) c->PlaceOnScreen();
    o->AddComponent<GraphicRaycaster>();
    return c;
}

RectTransform* MakeNode(GameObject* parent, const std::string& name, const Place& place) {
    return RectTransform::Of(NewObject(parent, name, place));
}

Image* MakePanel(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite) {
    return AddImage(NewObject(parent, name, place), sprite);
}

Image* MakeImage(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite) {
    return AddImage(NewObject(parent, name, place), sprite);
}

Image* MakeImage(GameObject* parent, const std::string& name, const Place& place, Color color) {
    Image* img = AddImage(NewObject(parent, name, place), "");
    img->color = color;
    return img;
}

Image* MakeFill(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite,
                Image::FillMethod method, float amount, int origin) {
    Image* img = AddImage(NewObject(parent, name, place), sprite);
    // Set after AddImage, which may have chosen Sliced for a sprite with a border; a filled image
    // needs the Filled type for fillAmount to count.
    img->type = Image::Type::Filled;
    img->fillMethod = method;
    img->fillAmount = amount;
    img->fillOrigin = origin;
    img->raycastTarget = false;
    return img;
}

RawImage* MakeRawImage(GameObject* parent, const std::string& name, const Place& place, TexturePtr texture) {
    auto* img = NewObject(parent, name, place)->AddComponent<RawImage>();
    img->texture = std::move(texture);
    return img;
}

Text* MakeText(GameObject* parent, const std::string& name, const Place& place, const std::string& text,
               float size, Color color, Anchor alignment) {
    auto* t = NewObject(parent, name, place)->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size > 0 ? size : Theme::Get().fontSize;
    t->color = color;
    t->alignment = alignment;
    // Texts let taps through, so a label does not block the button or field it lies on. MakeToggle
    // turns this back on for its own label.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const Place& place, const std::string& label,
                   const std::string& sprite) {
    const Theme& th = Theme::Get();
    Image* bg = AddImage(NewObject(parent, name, place), sprite);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    // The child's name matters: LabelOf finds the text by Label, so renaming it here makes LabelOf
    // return null.
    Text* t =
        MakeText(bg->gameObject(), "Label", Place::Fill(12, 6, 12, 8), label, th.fontSize, th.textLight);
    AddOutline(t);
    return b;
}

Text* LabelOf(const Button* button) {
    if (!button) return nullptr;
    GameObject* label = button->gameObject()->Find("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

ToggleGroup* AddToggleGroup(GameObject* obj, bool allowSwitchOff) {
    auto* g = obj->AddComponent<ToggleGroup>();
    g->allowSwitchOff = allowSwitchOff;
    return g;
}

Toggle* MakeToggle(GameObject* parent, const std::string& name, const Place& place, const std::string& label,
                   ToggleGroup* group, bool isOn) {
    const Theme& th = Theme::Get();
    GameObject* o = NewObject(parent, name, place);
    // The height that place gives drives the inner layout. At h = 50 the box is 50 by 50 at the
    // left, the mark is inset by 50 * 0.16 = 8, and the label starts at 64, 14 past the box.
    float h = RectTransform::Of(o)->size().y;
    Image* box = AddImage(NewObject(o, "Background", Place::At(Anchor::Left, h, h)), "ui_toggle");
    Image* mark =
        AddImage(NewObject(box->gameObject(), "Checkmark", Place::Fill(h * 0.16f)), "ui_toggle_check");
    mark->raycastTarget = false;
    Text* t =
        MakeText(o, "Label", Place::Fill(h + 14, 0, 0, 0), label, th.fontSize, th.textLight, Anchor::Left);
    t->raycastTarget = true;  // the label is part of what the player taps
    auto* toggle = o->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(isOn);
    if (group) toggle->SetGroup(group);
    // The mark is shown and hidden by the alpha of its renderer colour, so its own colour stays as
    // it was. Setting it here makes the mark agree with isOn from the start.
    Color c = mark->rendererColor();
    c.a = isOn ? 1.0f : 0.0f;
    mark->SetRendererColor(c);
    return toggle;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, const Place& place, float min, float max,
                   float value) {
    GameObject* o = NewObject(parent, name, place);
    float h = RectTransform::Of(o)->size().y;
    // At h = 40 the inset is 12 above and below, which leaves a track 16 high. The fill area uses
    // the same insets and so covers the track exactly.
    float inset = h * 0.3f;
    Image* track = AddImage(NewObject(o, "Background", Place::Fill(0, inset, 0, inset)), "ui_bar");
    (void)track;
    RectTransform* area = MakeNode(o, "Fill Area", Place::Fill(0, inset, 0, inset));
    Image* fill = AddImage(NewObject(area->gameObject(), "Fill", Place::Fill()), "ui_bar_fill");
    fill->raycastTarget = false;
    // Half a handle is kept free at both ends: the handle is h wide and its centre travels within
    // this area, so at min and max it still ends flush with the slider.
    RectTransform* slide = MakeNode(o, "Handle Slide Area", Place::Fill(h * 0.5f, 0, h * 0.5f, 0));
    Place hp;
    hp.sizeDelta = {h, 0};
    Image* handle = AddImage(NewObject(slide->gameObject(), "Handle", hp), "ui_slider_handle");
    auto* s = o->AddComponent<Slider>();
    s->targetGraphic = handle;
    s->fillRect = RectTransform::Of(fill->gameObject());
    s->handleRect = RectTransform::Of(handle->gameObject());
    s->minValue = min;
    s->maxValue = max;
    s->SetValueWithoutNotify(value);
    return s;
}

InputField* MakeInputField(GameObject* parent, const std::string& name, const Place& place,
                           const std::string& placeholder, int characterLimit) {
    const Theme& th = Theme::Get();
    Image* bg = AddImage(NewObject(parent, name, place), "ui_input");
    AddRectMask(bg->gameObject());
    Color hint = th.textDark;
    hint.a = 0.5f;
    // Hint and typed text have the same insets, size and alignment, so the text appears exactly
    // where the hint stood.
    Text* ph = MakeText(bg->gameObject(), "Placeholder", Place::Fill(18, 6, 18, 6), placeholder, th.fontSize,
                        hint, Anchor::Left);
    ph->wrap = false;
    Text* t = MakeText(bg->gameObject(), "Text", Place::Fill(18, 6, 18, 6), "", th.fontSize, th.textDark,
                       Anchor::Left);
    t->wrap = false;
    t->richText = false;
    Image* caret = MakeImage(t->gameObject(), "Caret", Place::Center(3, th.fontSize), th.textDark);
    caret->raycastTarget = false;
    caret->gameObject()->SetActive(false);
    auto* f = bg->gameObject()->AddComponent<InputField>();
    f->targetGraphic = bg;
    f->textComponent = t;
    f->placeholder = ph;
    f->caret = caret;
    f->characterLimit = characterLimit;
    return f;
}

namespace {
// Shared base of the list and the grid. The object itself is the masked window, and Content,
// returned through contentOut, is what moves in it. The content's length comes from its fitter,
// which needs a layout group on the same object to measure; both callers add one.
ScrollRect* MakeScrollView(GameObject* parent, const std::string& name, const Place& place, bool vertical,
                           const std::string& sprite, GameObject*& contentOut) {
    GameObject* o = NewObject(parent, name, place);
    Image* bg = AddImage(o, sprite);
    if (sprite.empty()) bg->color = Color::Clear();  // invisible, but drags on the gaps still scroll
    AddRectMask(o);
    // The content spans the window across the scroll direction and hangs on the starting edge
    // along it. For a vertical view both anchors have y = 1 and the pivot sits at the top, so
    // added rows make it grow downwards; a horizontal one grows to the right from x = 0.
    Place cp;
    if (vertical) {
        cp.anchorMin = {0, 1};
        cp.anchorMax = {1, 1};
        cp.pivot = {0.5f, 1};
        cp.sizeDelta = {0, 0};
    } else {
        cp.anchorMin = {0, 0};
        cp.anchorMax = {0, 1};
        cp.pivot = {0, 0.5f};
        cp.sizeDelta = {0, 0};
    }
    contentOut = NewObject(o, "Content", cp);
    auto* s = o->AddComponent<ScrollRect>();
    s->content = RectTransform::Of(contentOut);
    s->vertical = vertical;
    s->horizontal = !vertical;
    auto* fit = contentOut->AddComponent<ContentSizeFitter>();
    if (vertical)
        fit->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    else
        fit->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    return s;
}
}  // namespace

ScrollRect* MakeScrollList(GameObject* parent, const std::string& name, const Place& place, bool vertical,
                           float spacing, const std::string& sprite) {
    GameObject* content = nullptr;
    ScrollRect* s = MakeScrollView(parent, name, place, vertical, sprite, content);
    HorizontalOrVerticalLayoutGroup* g;
    if (vertical)
        g = content->AddComponent<VerticalLayoutGroup>();
    else
        g = content->AddComponent<HorizontalLayoutGroup>();
    g->spacing = spacing;
    g->padding = Padding(8);
    // Rows take the list's width (columns its height) and keep their own length.
    g->childControlWidth = vertical;
    g->childForceExpandWidth = vertical;
    g->childControlHeight = !vertical;
    g->childForceExpandHeight = !vertical;
    g->childAlignment = vertical ? Anchor::Top : Anchor::Left;
    return s;
}

ScrollRect* MakeScrollGrid(GameObject* parent, const std::string& name, const Place& place, Vector2 cellSize,
                           Vector2 spacing, int columns, const std::string& sprite) {
    GameObject* content = nullptr;
    ScrollRect* s = MakeScrollView(parent, name, place, true, sprite, content);
    auto* g = content->AddComponent<GridLayoutGroup>();
    g->cellSize = cellSize;
    g->spacing = spacing;
    // The column count is fixed and rows are added as needed: with 4 columns, 10 cells take 3
    // rows. Hence the view is always made to scroll vertically.
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = columns;
    g->padding = Padding(8);
    g->childAlignment = Anchor::Top;
    return s;
}

// Unlike MakeScrollGrid it adds no mask, padding or fitter, so the size stays what place gives
// even when the cells need more.
GridLayoutGroup* MakeGrid(GameObject* parent, const std::string& name, const Place& place, Vector2 cellSize,
                          Vector2 spacing, int columns) {
    auto* g = NewObject(parent, name, place)->AddComponent<GridLayoutGroup>();
    g->cellSize = cellSize;
    g->spacing = spacing;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = columns;
    g->childAlignment = Anchor::Top;
    return g;
}

// Children are stretched to the column's width; the settings for height stay at the group's
// defaults. MakeRow is the mirror image.
VerticalLayoutGroup* MakeColumn(GameObject* parent, const std::string& name, const Place& place,
                                float spacing) {
    auto* g = NewObject(parent, name, place)->AddComponent<VerticalLayoutGroup>();
    g->spacing = spacing;
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    return g;
}

HorizontalLayoutGroup* MakeRow(GameObject* parent, const std::string& name, const Place& place,
                               float spacing) {
    auto* g = NewObject(parent, name, place)->AddComponent<HorizontalLayoutGroup>();
    g->spacing = spacing;
    g->childControlHeight = true;
    g->childForceExpandHeight = true;
    return g;
}

// Copies a row kept as a template. The copy goes under the template's own parent and is switched
// on even when the template is inactive; the template itself is left as it is. An empty name keeps
// the one Instantiate gave.
GameObject* CloneRow(GameObject* templateRow, const std::string& name) {
    if (!templateRow) return nullptr;
    GameObject* copy = GameObject::Instantiate(templateRow, templateRow->parent());
    if (!name.empty()) copy->SetName(name);
    copy->SetActive(true);
    return copy;
}

// Can be called again on the same object: canvas and raycaster are reused and only the order
// changes. overrideSorting makes sortingOrder count on its own instead of following the parent
// canvas.
Canvas* AddNestedCanvas(GameObject* obj, int sortingOrder) {
    auto* c = obj->GetComponent<Canvas>();
    if (!c) c = obj->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = sortingOrder;
    if (!obj->GetComponent<GraphicRaycaster>()) obj->AddComponent<GraphicRaycaster>();
    return c;
}

CanvasGroup* AddCanvasGroup(GameObject* obj, float alpha) {
    auto* g = obj->GetComponent<CanvasGroup>();
    if (!g) g = obj->AddComponent<CanvasGroup>();
    g->alpha = alpha;
    return g;
}

RectMask* AddRectMask(GameObject* obj) {
    auto* m = obj->GetComponent<RectMask>();
    return m ? m : obj->AddComponent<RectMask>();
}

// Adds a new effect on each call, unlike AddRectMask, so a second call puts two outlines on the
// graphic. The graphic must not be null.
Outline* AddOutline(Graphic* graphic, Color color, Vector2 distance) {
    auto* o = graphic->gameObject()->AddComponent<Outline>();
    o->effectColor = color;
    o->effectDistance = distance;
    return o;
}

}  // namespace engine::ui

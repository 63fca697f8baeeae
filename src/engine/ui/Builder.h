#pragma once
// A small vocabulary for laying out panels in code, top to bottom:
//
//   Canvas* canvas = ui::MakeCanvas("UIRoot", 0);
//   Image* panel = ui::MakePanel(canvas->gameObject(), "Panel", Place::Center(900, 600));
//   Text* title = ui::MakeText(panel->gameObject(), "Title", Place::TopStrip(80), "Bank");
//   Button* ok = ui::MakeButton(panel->gameObject(), "Ok", Place::At(Anchor::Bottom, 240, 80, 0, 30), "OK");
//   ok->onClick.AddListener([this] { Close(); });
//
// Every builder gives the widget's main component (its object is
// ->gameObject()), so a panel binds its fields as it builds. Children are made
// in the order they are listed, which is the order the panel indexes them.
// Default sprites are placeholder art ("ui_panel", "ui_button", "ui_bar",
// "ui_bar_fill", "ui_toggle", "ui_toggle_check", "ui_slider_handle",
// "ui_input", "ui_frame", "ui_frame_q1".."ui_frame_q6", "ui_icon_*").
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// The look the builders give: brass, copper, dark teal and parchment.
struct Theme {
    Color brass, brassLight, copper, teal, tealDark, parchment, ink, iron, verdigris;
    Color textLight, textDark, outline;
    float fontSize = 28;
    float titleSize = 40;
    static const Theme& Get();
};

// Placeholder rules for the builders' default sprite names (done when the UI starts).
void RegisterUiPlaceholders();

// A screen canvas with a raycaster (at a scene root unless a parent is given).
Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
// An empty rectangle (a group, an anchor, a container).
RectTransform* MakeNode(GameObject* parent, const std::string& name, const Place& place = Place::Fill());
// A sliced window panel.
Image* MakePanel(GameObject* parent, const std::string& name, const Place& place,
                 const std::string& sprite = "ui_panel");
Image* MakeImage(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite);
Image* MakeImage(GameObject* parent, const std::string& name, const Place& place, Color color);
// A sprite that shows a part of itself: horizontal, vertical or radial.
Image* MakeFill(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite,
                Image::FillMethod method, float amount, int origin = 0);
RawImage* MakeRawImage(GameObject* parent, const std::string& name, const Place& place, TexturePtr texture);
// A text; size 0 takes the theme's size. Texts do not take pointer hits.
Text* MakeText(GameObject* parent, const std::string& name, const Place& place, const std::string& text,
               float size = 0, Color color = Theme::Get().textLight, Anchor alignment = Anchor::Center);
// A sliced button with a centred label (child "Label").
Button* MakeButton(GameObject* parent, const std::string& name, const Place& place, const std::string& label,
                   const std::string& sprite = "ui_button");
Text* LabelOf(const Button* button);
// A box with a mark (children "Background" > "Checkmark", then "Label").
Toggle* MakeToggle(GameObject* parent, const std::string& name, const Place& place, const std::string& label,
                   ToggleGroup* group = nullptr, bool isOn = false);
ToggleGroup* AddToggleGroup(GameObject* obj, bool allowSwitchOff = false);
// A track with a fill and a round handle (children "Background", "Fill Area" > "Fill",
// "Handle Slide Area" > "Handle").
Slider* MakeSlider(GameObject* parent, const std::string& name, const Place& place, float min = 0,
                   float max = 1, float value = 0);
// A parchment field (children "Placeholder", "Text" > "Caret").
InputField* MakeInputField(GameObject* parent, const std::string& name, const Place& place,
                           const std::string& placeholder, int characterLimit = 0);
// A clipped scroll view whose "Content" child stacks rows (a column, or a row when
// `vertical` is false) and grows to hold them. Pass an empty sprite for no background.
ScrollRect* MakeScrollList(GameObject* parent, const std::string& name, const Place& place,
                           bool vertical = true, float spacing = 8, const std::string& sprite = "");
// The same with a grid of cells as content.
ScrollRect* MakeScrollGrid(GameObject* parent, const std::string& name, const Place& place, Vector2 cellSize,
                           Vector2 spacing, int columns, const std::string& sprite = "");
GridLayoutGroup* MakeGrid(GameObject* parent, const std::string& name, const Place& place, Vector2 cellSize,
                          Vector2 spacing, int columns);
VerticalLayoutGroup* MakeColumn(GameObject* parent, const std::string& name, const Place& place,
                                float spacing = 8);
HorizontalLayoutGroup* MakeRow(GameObject* parent, const std::string& name, const Place& place,
                               float spacing = 8);

// A shown copy of a hidden template row, beside it under the same parent (listeners are
// not copied: bind the copy's own).
GameObject* CloneRow(GameObject* templateRow, const std::string& name = "");
// A component found by child path under `root` ("Go/Label"), or null.
template <class T>
T* FindIn(const GameObject* root, std::string_view path) {
    GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// A canvas on a widget that lifts it to its own sorting order, with its own raycaster.
Canvas* AddNestedCanvas(GameObject* obj, int sortingOrder);
CanvasGroup* AddCanvasGroup(GameObject* obj, float alpha = 1);
RectMask* AddRectMask(GameObject* obj);
Outline* AddOutline(Graphic* graphic, Color color = Theme::Get().outline, Vector2 distance = {2, -2});

}  // namespace engine::ui

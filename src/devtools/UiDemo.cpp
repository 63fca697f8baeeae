/*
 * Builds the "uidemo" scene, a showcase of the UI toolkit laid out as a top bar over three panels.
 * BuildUiDemo makes the camera and two canvases first, then hands the main one to the panel
 * builders; the last builder also gets the guide canvas, because its overlay is split between the
 * two. Everything is placed by hand-written offsets, so neighbouring numbers depend on each other.
 * After the build, only the widget listeners and the developer window's callback still run.
 */
#include "devtools/UiDemo.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PixelBuffer.h"
#include "engine/Placeholders.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/devui/DevUI.h"
#include "engine/ui/Builder.h"
#include "imgui.h"

using namespace engine;
using namespace engine::ui;

namespace devtools {
namespace {

// The Make helpers return components while parents are passed as game objects; this bridges the
// two when nesting.
GameObject* Obj(Component* c) { return c->gameObject(); }

// Here y is the distance down from the panel's top. It is negated because offsets grow upwards, so
// 24 becomes -24. The width of 552 leaves a margin of 24 on both sides of a 600 panel.
Text* Heading(GameObject* panel, const std::string& text, float y) {
    Text* t = MakeText(panel, "Heading", Place::At(Anchor::TopLeft, 552, 40, 24, -y), text, 30,
                       Theme::Get().brassLight, Anchor::Left);
    AddOutline(t);
    return t;
}

// Buttons, toggles, a slider, an input field and gauges.
void BuildControls(GameObject* canvas) {
    const Theme& th = Theme::Get();
    // The 116 from the top is the bar's 92 plus a gap of 24; the other two panels use the same
    // offset, so a taller bar means moving all three.
    Image* panel = MakePanel(canvas, "Controls", Place::At(Anchor::TopLeft, 600, 944, 24, -116));
    GameObject* p = Obj(panel);

    Heading(p, "Buttons", 24);
    Button* build = MakeButton(p, "Build", Place::At(Anchor::TopLeft, 168, 72, 24, -72), "Build");
    build->pressedScale = 0.94f;
    build->onClick.AddListener([] { Log::Info("uidemo: build"); });
    MakeButton(p, "Upgrade", Place::At(Anchor::TopLeft, 168, 72, 216, -72), "Upgrade", "ui_button_brass");
    Button* locked = MakeButton(p, "Locked", Place::At(Anchor::TopLeft, 168, 72, 408, -72), "Locked");
    locked->interactable = false;
    // The background and the label are separate graphics, so each is greyed on its own to match
    // the disabled button.
    locked->targetGraphic->grey = true;
    LabelOf(locked)->grey = true;

    Heading(p, "Toggles", 170);
    RectTransform* tabs = MakeNode(p, "Tabs", Place::At(Anchor::TopLeft, 552, 48, 24, -216));
    ToggleGroup* group = AddToggleGroup(Obj(tabs));
    const char* names[] = {"All", "Workshops", "Houses"};
    // Each tab starts 10 after the end of the one before: 0 + 120 + 10 = 130, then 130 + 230 + 10
    // = 370. The last ends at 550, inside the 552 strip, so changing a width means shifting the
    // tabs after it.
    float xs[] = {0, 130, 370}, widths[] = {120, 230, 180};
    for (int i = 0; i < 3; ++i)
        MakeToggle(Obj(tabs), names[i], Place::At(Anchor::Left, widths[i], 48, xs[i]), names[i], group,
                   i == 1);

    Heading(p, "Slider", 290);
    Slider* slider = MakeSlider(p, "Volume", Place::At(Anchor::TopLeft, 400, 48, 24, -340), 0, 100, 60);
    slider->wholeNumbers = true;
    // The text starts as "60" to match the slider's initial value, since the listener below is
    // added only after that value has been set.
    Text* value = MakeText(p, "VolumeValue", Place::At(Anchor::TopLeft, 120, 48, 448, -340), "60", 30,
                           th.textLight, Anchor::Left);
    // The label is captured as a plain pointer, so it has to live as long as the slider; both are
    // children of the same panel. The cast would cut off a fraction, but wholeNumbers leaves none.
    slider->onValueChanged.AddListener(
        [value](float v) { value->SetText(std::to_string(static_cast<int>(v))); });

    Heading(p, "Input", 410);
    MakeInputField(p, "CityName", Place::At(Anchor::TopLeft, 552, 64, 24, -458), "Name your city...", 12);

    Heading(p, "Gauges", 552);
    MakeImage(p, "SteamTrack", Place::At(Anchor::TopLeft, 552, 40, 24, -600), "ui_bar");
    // Lies exactly over the track, with 0.65 of its 552 width showing, about 359. The label below
    // is fixed text, so the two percentages have to be changed together.
    MakeFill(p, "SteamFill", Place::At(Anchor::TopLeft, 552, 40, 24, -600), "ui_bar_fill",
             Image::FillMethod::Horizontal, 0.65f);
    Text* steam = MakeText(p, "SteamLabel", Place::At(Anchor::TopLeft, 552, 40, 24, -600), "Steam 65%", 24);
    AddOutline(steam);

    Image* dialBack = MakeImage(p, "Dial", Place::At(Anchor::TopLeft, 200, 200, 24, -664), "ui_dial");
    dialBack->color = Color(0.35f, 0.3f, 0.25f, 1);
    // 0.7 of a full turn is 252 degrees, so the fill runs clockwise from the top past the bottom
    // and stops short of the left side. The darker dial behind it shows the remaining part.
    Image* dial = MakeFill(p, "DialFill", Place::At(Anchor::TopLeft, 200, 200, 24, -664), "ui_dial",
                           Image::FillMethod::Radial360, 0.7f, Image::kRadialTop);
    dial->fillClockwise = true;
    // Covers the middle of the dial so that the fill reads as a ring, (200 - 128) / 2 = 36 wide.
    // The hub and the percentage are children of the fill, which puts them on top of it.
    MakeImage(Obj(dial), "Hub", Place::Center(128, 128), "ui_dial")->color = th.tealDark;
    Text* pct = MakeText(Obj(dial), "Percent", Place::Center(120, 60), "70%", 34, th.brassLight);
    AddOutline(pct);

    MakeImage(p, "Tank", Place::At(Anchor::TopLeft, 48, 200, 256, -664), "ui_bar");
    // Same bounds as the tank behind it; 0.4 of the 200 height fills 80.
    MakeFill(p, "TankFill", Place::At(Anchor::TopLeft, 48, 200, 256, -664), "ui_bar_fill",
             Image::FillMethod::Vertical, 0.4f);
    Text* note = MakeText(p, "GaugeNote", Place::At(Anchor::TopLeft, 250, 96, 326, -664),
                          "Radial fill from the top, clockwise; a water tank at 40%.", 22, th.textLight,
                          Anchor::TopLeft);
    note->lineSpacing = 1.1f;

    // A texture made here from pixels (as a camera's picture or a decoded photo would be), shown raw.
    PixelBuffer pixels(32, 32);
    // Dividing by 31 rather than 32 makes the last column and row reach exactly 1. Red grows with
    // x and green with y, while blue stays at 0.6.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels.SetPixel(x, y, Color(x / 31.0f, y / 31.0f, 0.6f, 1));
    MakeRawImage(p, "RawPicture", Place::At(Anchor::TopLeft, 88, 88, 326, -776), Texture::FromPixels(pixels));
    // A group fades and locks everything under it at once.
    Image* faded = MakeImage(p, "FadedGroup", Place::At(Anchor::TopLeft, 140, 88, 430, -776), th.tealDark);
    CanvasGroup* fade = AddCanvasGroup(Obj(faded), 0.45f);
    fade->interactable = false;
    MakeText(Obj(faded), "Label", Place::Fill(4, 4, 4, 4), "Group at 45%", 22, th.textLight);
}

// A list of 30 rows, each a copy of one hidden template row.
void BuildLedger(GameObject* canvas) {
    const Theme& th = Theme::Get();
    Image* panel = MakePanel(canvas, "Ledger", Place::At(Anchor::Top, 620, 944, 0, -116));
    GameObject* p = Obj(panel);
    Heading(p, "Ledger: 30 copied rows", 24);
    ScrollRect* list = MakeScrollList(p, "List", Place::Fill(16, 16, 16, 80), true, 10, "ui_panel_dark");
    GameObject* content = Obj(list->content.Get());

    Image* row = MakeImage(content, "RowTemplate", Place::Center(0, 76), "ui_panel_parchment");
    MakeImage(Obj(row), "Icon", Place::At(Anchor::Left, 56, 56, 12), "ui_icon_cog");
    MakeText(Obj(row), "Name", Place::Fill(84, 8, 220, 8), "Name", 26, th.textDark, Anchor::Left);
    MakeText(Obj(row), "Value", Place::At(Anchor::Right, 120, 60, -120), "0", 26, th.textDark, Anchor::Right);
    Button* go = MakeButton(Obj(row), "Go", Place::At(Anchor::Right, 96, 56, -12), "Go", "ui_button_teal");
    go->onClick.AddListener([] { Log::Info("uidemo: the template's own listener (never copied)"); });
    // The template stays in the list's content beside its copies, so it is switched off to keep it
    // from showing as an extra row.
    Obj(row)->SetActive(false);

    const char* goods[] = {"Coal", "Copper ore", "Brass fittings", "Steam valves", "Gears", "Timber"};
    for (int i = 0; i < 30; ++i) {
        GameObject* copy = CloneRow(Obj(row), "Row" + std::to_string(i));
        // The six goods repeat while the number runs on, so the row with i = 6 reads "7. Coal".
        FindIn<Text>(copy, "Name")->SetText(std::to_string(i + 1) + ". " + goods[i % 6]);
        // Spreads the amounts over -40 to 209 with some below zero: i = 0 gives -40, i = 2 gives
        // 34, and i = 7 gives 259 % 250 - 40 = -31.
        int amount = (i * 37) % 250 - 40;
        // A negative number brings its own minus sign, but the plus has to be written out. Zero
        // would count as a gain and read "+0".
        std::string v = amount < 0 ? "<color=#C0392B>" + std::to_string(amount) + "</color>"
                                   : "<color=#2E7D4F>+" + std::to_string(amount) + "</color>";
        FindIn<Text>(copy, "Value")->SetText(v);
        // The index is captured by value, so each button keeps its own row number after the loop
        // has moved on.
        FindIn<Button>(copy, "Go")->onClick.AddListener([i] {
            Log::Info("uidemo: row " + std::to_string(i + 1));
        });
    }
}

// Icons in quality frames, rich text, both Chinese scripts, a masked strip and a lifted button.
void BuildTreasury(GameObject* canvas, GameObject* guideCanvas) {
    const Theme& th = Theme::Get();
    Image* panel = MakePanel(canvas, "Treasury", Place::At(Anchor::TopRight, 600, 944, -24, -116));
    GameObject* p = Obj(panel);
    Heading(p, "Treasury: icons in quality frames", 24);
    // The sizes fill the grid exactly: four columns of 120 with three gaps of 24 make 552, and two
    // rows of 100 with one gap of 12 make 212.
    GridLayoutGroup* grid =
        MakeGrid(p, "Items", Place::At(Anchor::Top, 552, 212, 0, -68), {120, 100}, {24, 12}, 4);
    const char* items[] = {"ui_icon_gear", "ui_icon_coal", "ui_icon_valve", "ui_icon_lamp",
                           "ui_icon_map",  "ui_icon_key",  "ui_icon_clock", "ui_icon_gem"};
    for (int i = 0; i < 8; ++i) {
        Image* cell = MakeImage(Obj(grid), "Item" + std::to_string(i), Place::Center(120, 100), th.tealDark);
        MakeImage(Obj(cell), "Icon", Place::Center(86, 86), items[i]);
        RectTransform* frames = MakeNode(Obj(cell), "Quality", Place::Center(98, 98));
        // Qualities run from 1 to 6 and then start again, so the last two of the eight items get 1
        // and 2.
        int quality = i % 6 + 1;
        // Every cell holds all six frames and shows one, so a change of quality needs only a
        // switch of active objects, not a new image.
        for (int q = 1; q <= 6; ++q) {
            Image* f = MakeImage(Obj(frames), "Q" + std::to_string(q), Place::Fill(),
                                 "ui_frame_q" + std::to_string(q));
            Obj(f)->SetActive(q == quality);
        }
        Text* count = MakeText(Obj(cell), "Count", Place::At(Anchor::BottomRight, 80, 30, -14, 6),
                               "x" + std::to_string((i + 1) * 7), 22, th.textLight, Anchor::Right);
        AddOutline(count);
    }

    Heading(p, "Rich text", 290);
    // The size tags sit inside colour tags to show that closing the inner one leaves the outer
    // colour in force.
    MakeText(
        p, "Rich", Place::At(Anchor::TopLeft, 552, 104, 24, -332),
        "Gold <color=#FFE400>+1,250</color>, steam <color=#7FD4FF><size=38>42</size></color> and "
        "<color=#FF6A50><size=22>small red</size> then plain red</color>; an <unknown> tag stays as typed.",
        26, th.textLight, Anchor::TopLeft);

    Heading(p, "Languages", 444);
    MakeText(p, "Simplified", Place::At(Anchor::TopLeft, 552, 40, 24, -486),
             "简体：蒸汽朋克城市，黄铜与齿轮。", 28, th.parchment, Anchor::Left);
    MakeText(p, "Traditional", Place::At(Anchor::TopLeft, 552, 40, 24, -524),
             "繁體：蒸汽龐克城市，黃銅與齒輪。", 28, th.parchment, Anchor::Left);
    MakeText(p, "Wrapped", Place::At(Anchor::TopLeft, 552, 72, 24, -564),
             "English wraps by word; 中文按字换行，标点不会出现在行首，例如这一句就会自动换到下一行。", 24,
             th.textLight, Anchor::TopLeft);

    Heading(p, "Mask", 640);
    Image* window = MakeImage(p, "MaskWindow", Place::At(Anchor::TopLeft, 552, 60, 24, -682), th.tealDark);
    AddRectMask(Obj(window));
    // Larger than its window on purpose: 110 tall in a height of 60 and starting 36 left of the
    // edge, so the mask cuts it at the top, bottom and left.
    MakeImage(Obj(window), "Gear", Place::At(Anchor::Left, 110, 110, -36), "ui_icon_gear");
    Text* ticker = MakeText(Obj(window), "Ticker", Place::At(Anchor::Left, 900, 60, 84),
                            "Clipped: this line runs past the end of its window and is cut at the edge", 28,
                            th.brassLight, Anchor::Left);
    // Without wrapping the text stays on one line and runs on to the window's edge, where the mask
    // cuts it.
    ticker->wrap = false;

    // A guide overlay (a canvas above) dims the strip; one button is lifted above it.
    MakeButton(p, "Skip", Place::At(Anchor::BottomLeft, 200, 72, 40, 32), "Skip");
    Button* collect = MakeButton(p, "Collect", Place::At(Anchor::BottomRight, 260, 72, -40, 32), "Collect!",
                                 "ui_button_brass");
    // Order 11 puts this button above the guide canvas, which is made with 10, while the rest of
    // the panel stays below on the canvas with 0. It has to remain the higher number for the
    // button to stay lit.
    AddNestedCanvas(Obj(collect), 11);
    // This belongs to the guide canvas, not to the panel, so the panel's width of 600 and right
    // margin of 24 are repeated here. Moving the panel does not move the dimmed strip or the hint.
    MakeImage(guideCanvas, "Dim", Place::At(Anchor::BottomRight, 600, 170, -24, 20), Color(0, 0, 0, 0.62f));
    Text* hint = MakeText(guideCanvas, "Hint", Place::At(Anchor::BottomRight, 552, 56, -48, 122),
                          "Guide: only the lit button can be tapped", 26, th.brassLight, Anchor::Center);
    AddOutline(hint);
}

void BuildUiDemo(Scene&) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::FromHex(0x1A2629);

    Canvas* canvas = MakeCanvas("UIRoot", 0);
    // Made before the panels because BuildTreasury puts its overlay on it.
    Canvas* guide = MakeCanvas("GuideCanvas", 10);
    GameObject* root = Obj(canvas);
    const Theme& th = Theme::Get();

    Image* bar = MakePanel(root, "TopBar", Place::TopStrip(92, 0), "ui_panel_dark");
    Text* title = MakeText(Obj(bar), "Title", Place::Fill(32, 0, 900, 0), "Brass & Steam: the UI toolkit",
                           th.titleSize, th.brassLight, Anchor::Left);
    AddOutline(title);
    MakeText(Obj(bar), "Purse", Place::Fill(900, 0, 32, 0),
             "<color=#FFE400>12,450</color> gold   <color=#9FE0FF>318</color> gems   蒸汽 "
             "<color=#B8F0C8>92%</color>",
             30, th.textLight, Anchor::Right);

    BuildControls(root);
    BuildLedger(root);
    BuildTreasury(root, Obj(guide));

    // The developer UI draws over the game's own interface.
    DevUI::AddWindow(
        "开发者 Developer",
        [] {
            // Called between the window's begin and end, this form moves the current window.
            // FirstUseEver applies it only when ImGui has no stored position, so a window the user
            // has dragged stays put.
            ImGui::SetWindowPos(ImVec2(456, 560), ImGuiCond_FirstUseEver);
            ImGui::TextUnformatted("帧 Frame");
            ImGui::SameLine();
            ImGui::Text("%lld", static_cast<long long>(Time::frameCount()));
            // Static because the callback runs anew each frame and the slider needs a variable
            // that keeps its value in between.
            static int gold = 50000;
            ImGui::SliderInt("金币 Gold", &gold, 0, 100000);
            ImGui::Button("保存 Save");
        },
        root);
}

}  // namespace

// Only the builder is stored under the name here; the objects are created when the scene is built.
// This is the one function that can be called from outside, as the rest sit in the unnamed
// namespace.
void RegisterUiDemo() { SceneManager::Register("uidemo", BuildUiDemo); }

}  // namespace devtools

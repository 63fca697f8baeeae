/*
 * Builds the map editor's scene from code. BuildMapEditor empties the shared map record, creates
 * the camera, the overlay parents and one object that carries both WallEditor and
 * IsometricMapGenerator, then calls the four control builders. Each builder stores its controls in
 * the public fields of those two components and hooks listeners that call back into them through
 * handles. WallEditor::Init comes last, when its fields have been filled. RegisterMapEditor makes
 * the scene known by name and declares its settings.
 */
#include "devtools/MapEditorScene.h"

#include <string>

#include "core/GameTools.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "devtools/CreateScrollList.h"
#include "devtools/IsometricMapGenerator.h"
#include "devtools/MapEditor_Camera.h"
#include "devtools/WallEditor.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace devtools {
namespace {

// One colour per area, 0..12.
constexpr uint32_t kAreaColours[WallEditor::kAreaCount] = {0x3FA34D, 0xE0B43A, 0x3A7FD0, 0xD0533A, 0x8E4FC8,
                                                           0x3AC8C0, 0xE07AB0, 0x9CC83A, 0xC8853A, 0x5A5AD0,
                                                           0xD0D03A, 0x3AD07A, 0xA0A0A0};

void RegisterArt() {
    // The cursor: the outline of one tile.
    PlaceholderStyle cursor =
        MakeStyle(PlaceholderShape::Card, 360, 180, Color::FromHex(0xFFE066), {0.5f, 0.5f}, "-");
    // The diamond's corners lie 4 pixels inside the 360 x 180 picture, which leaves room for the
    // stroke. Its 2:1 shape is that of a cell, whose neighbours are 1.8 across and 0.9 up or down.
    cursor.painter = [](PixelBuffer& px, Color c) {
        px.StrokePolygon({{180, 4}, {356, 90}, {180, 176}, {4, 90}}, 7, c);
    };
    // The rules are keyed by the constants of the classes that use the sprites, so a renamed
    // sprite needs no change here.
    Placeholders::AddRule(IsometricMapGenerator::kCursorSprite, cursor);
    Placeholders::AddRule(WallEditor::kOverlaySprite,
                          MakeStyle(PlaceholderShape::Tile, 360, 180, Color::White(), {0.5f, 0.0f}, "-"));
    Placeholders::AddRule(
        IsometricMapGenerator::kUnknownTileSprite,
        MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0xFF00FF), {0.5f, 0.5f}, "?"));
    Placeholders::AddRule(WallEditor::kMarkSprite, MakeStyle(PlaceholderShape::Card, 120, 120,
                                                             Color::FromHex(0xFF00FF), {0.5f, 0.0f}, "?"));
}

Button* LabelledButton(GameObject* parent, const std::string& name, const Place& place,
                       const std::string& label) {
    Button* b = MakeButton(parent, name, place, label);
    // LabelOf may give nothing, so the size is set only on a label that exists.
    if (Text* t = LabelOf(b)) t->fontSize = 24;
    return b;
}

// The top bar: fill, copy, new map, grow, the map's name, save, load, publish.
void BuildTopBar(GameObject* root, IsometricMapGenerator* gen) {
    Image* bar = MakePanel(root, "toolbar", Place::TopStrip(90));
    GameObject* b = bar->gameObject();
    // The listeners below capture this handle by value and test it before each call, because the
    // raw pointer would say nothing about whether the generator still exists.
    Handle<IsometricMapGenerator> g(gen);
    float x = 20;
    // Places the controls from left to right: each call returns the current x and then moves it on
    // by the width and a gap of 12. Fill is at 20, Copy at 20 + 170 + 12 = 202 and New at 384, so
    // the order of the calls below is the order on screen.
    auto next = [&](float w) {
        Place p = Place::At(Anchor::Left, w, 64, x, 0);
        x += w + 12;
        return p;
    };
    Button* fill = LabelledButton(b, "btnFill", next(170), IsometricMapGenerator::kFillLabel);
    gen->btnFill = fill;
    // The listener hands the generator the button that was clicked, so it needs a handle of its
    // own besides the btnFill field.
    Handle<Button> fillH(fill);
    fill->onClick.AddListener([g, fillH] {
        if (g) g->btnClick_Fill(fillH.Get());
    });
    Button* copy = LabelledButton(b, "btnCopy", next(170), IsometricMapGenerator::kCopyLabel);
    gen->btnCopy = copy;
    Handle<Button> copyH(copy);
    copy->onClick.AddListener([g, copyH] {
        if (g) g->btnClick_Copy(copyH.Get());
    });
    LabelledButton(b, "btnNewMap", next(170), "新地图 New")->onClick.AddListener([g] {
        if (g) g->btnClick_OpenPanel();
    });
    LabelledButton(b, "btnGrow", next(170), "扩展 Grow")->onClick.AddListener([g] {
        if (g) g->btnClick_OpenAddPanel();
    });
    // Only the field is kept, with no listener: Save and Load are called without arguments, so the
    // name has to be read from mapName.
    gen->mapName = MakeInputField(b, "mapName", next(300), "map name");
    LabelledButton(b, "btnSave", next(150), "保存 Save")->onClick.AddListener([g] {
        if (g) g->btnClick_Save();
    });
    LabelledButton(b, "btnLoad", next(150), "读取 Load")->onClick.AddListener([g] {
        if (g) g->btnClick_Load();
    });
    LabelledButton(b, "btnPublish", next(190), "发布 Publish")->onClick.AddListener([g] {
        if (g) g->btnClick_Publish();
    });
    // The 56 of this bar and the 90 of the toolbar are the margins that the palette and the layer
    // column keep free. Change them together.
    Image* statusBar = MakePanel(root, "statusbar", Place::BottomStrip(56));
    gen->status = MakeText(statusBar->gameObject(), "status", Place::Fill(20, 0, 20, 0), "", 24,
                           Theme::Get().textLight, Anchor::Left);
}

// The palette: one button per tile template (filled on the first frame).
void BuildPalette(GameObject* root, IsometricMapGenerator* gen) {
    ScrollRect* list =
        MakeScrollList(root, "tilePanel", Place::Fill(0, 56, 1920 - 250, 90), true, 6, "ui_panel");
    GameObject* panel = list->gameObject();
    // The list's width follows the screen; pin it to the left edge instead.
    RectTransform::Of(panel)->Apply(Place::LeftStrip(250, 0));
    // Must follow Apply, which sets the whole strip. The list then runs from x 0 to 250, from 56
    // above the bottom edge to 90 below the top, clear of both bars.
    RectTransform::Of(panel)->SetOffsetMin({0, 56});
    RectTransform::Of(panel)->SetOffsetMax({250, -90});
    gen->tilePanel = panel;
    GameObject* content = list->content->gameObject();
    // The pattern for the palette's buttons. The icon covers x 8 to 118 and the name starts at
    // 122, so the two do not overlap; the button's own label is switched off because Name takes
    // its place.
    Button* model = MakeButton(content, "TileButton", Place::Center(230, 96), "");
    MakeImage(model->gameObject(), "Icon", Place::At(Anchor::Left, 110, 55, 8), "ui_icon_item");
    if (Text* l = LabelOf(model)) l->gameObject()->SetActive(false);
    MakeText(model->gameObject(), "Name", Place::Fill(122, 0, 4, 0), "", 15, Theme::Get().textLight,
             Anchor::Left);
    // The model is inactive so that it does not appear in the list as an entry without a tile.
    model->gameObject()->SetActive(false);
    auto* scroll = content->AddComponent<CreateScrollList>();
    scroll->TileButton = model->gameObject();
    // This field takes the object, not the component; the same object also carries the WallEditor.
    scroll->IsometricMap = gen->gameObject();
}

// The new-map panel and the grow panel, hidden until asked for.
void BuildPanels(GameObject* root, IsometricMapGenerator* gen) {
    // Both panels take the same centred 620 x 360 place, so they are meant to be shown one at a
    // time.
    Handle<IsometricMapGenerator> g(gen);
    Image* save = MakePanel(root, "panel_Save", Place::Center(620, 360));
    GameObject* s = save->gameObject();
    MakeText(s, "Title", Place::TopStrip(70, 0, -10), "新地图 New map (rows x columns)", 28);
    gen->panel_Save = s;
    // Despite the names, map_width holds the rows and map_height the columns, in the order
    // createMap takes them.
    gen->map_width = MakeInputField(s, "map_width", Place::At(Anchor::Top, 240, 64, -140, -100), "rows");
    gen->map_height = MakeInputField(s, "map_height", Place::At(Anchor::Top, 240, 64, 140, -100), "columns");
    // Limits the typing to whole numbers; the upper limit kMaxSide is not applied here.
    gen->map_width->contentType = InputField::ContentType::IntegerNumber;
    gen->map_height->contentType = InputField::ContentType::IntegerNumber;
    MakeButton(s, "btnCreate", Place::At(Anchor::Bottom, 220, 70, -130, 40), "创建 Create")
        ->onClick.AddListener([g] {
            if (g) g->btnClick_CreateMap();
        });
    MakeButton(s, "btnClose", Place::At(Anchor::Bottom, 220, 70, 130, 40), "关闭 Close")
        ->onClick.AddListener([g] {
            if (g) g->btnClick_ClosePanel();
        });

    Image* add = MakePanel(root, "panel_add", Place::Center(620, 360));
    GameObject* a = add->gameObject();
    MakeText(a, "Title", Place::TopStrip(70, 0, -10), "扩展 Grow by rows, columns", 28);
    gen->panel_add = a;
    // These are the rows and columns to add, not the new totals: growing a 20 x 30 map by 5 and 0
    // gives 25 x 30.
    gen->addWidth = MakeInputField(a, "addWidth", Place::At(Anchor::Top, 240, 64, -140, -100), "rows");
    gen->addHeight = MakeInputField(a, "addHeight", Place::At(Anchor::Top, 240, 64, 140, -100), "columns");
    gen->addWidth->contentType = InputField::ContentType::IntegerNumber;
    gen->addHeight->contentType = InputField::ContentType::IntegerNumber;
    MakeButton(a, "btnAdd", Place::At(Anchor::Bottom, 220, 70, -130, 40), "扩展 Grow")
        ->onClick.AddListener([g] {
            if (g) g->btnClick_AddMap();
        });
    MakeButton(a, "btnCancel", Place::At(Anchor::Bottom, 220, 70, 130, 40), "取消 Cancel")
        ->onClick.AddListener([g] {
            if (g) g->btnClick_CancelAddMap();
        });

    // The brush sliders (odd sizes); hidden, as the editor has the keys.
    Slider* sx = MakeSlider(root, "sliderGO_X", Place::At(Anchor::Bottom, 300, 40, -200, 70), 1, 10, 1);
    Slider* sy = MakeSlider(root, "sliderGO_Y", Place::At(Anchor::Bottom, 300, 40, 200, 70), 1, 10, 1);
    gen->sliderGO_X = sx;
    gen->sliderGO_Y = sy;
    // The texts start at "1", the value the sliders start with and the default of fillSizeX and
    // fillSizeY.
    gen->sliderText_X = MakeText(sx->gameObject(), "Value", Place::At(Anchor::Top, 80, 30, 0, 30), "1", 20);
    gen->sliderText_Y = MakeText(sy->gameObject(), "Value", Place::At(Anchor::Top, 80, 30, 0, 30), "1", 20);
    Handle<Slider> sxH(sx), syH(sy);
    // The new value is dropped and the slider passed instead, so the handler reads the value from
    // the control.
    sx->onValueChanged.AddListener([g, sxH](float) {
        if (g) g->slider_ChangeX(sxH.Get());
    });
    sy->onValueChanged.AddListener([g, syH](float) {
        if (g) g->slider_Change_Y(syH.Get());
    });
}

// The layer tools on the right: the toggles, and below them the panel of the layer edited.
void BuildLayerTools(GameObject* root, WallEditor* w) {
    Handle<WallEditor> we(w);
    Image* column = MakePanel(root, "layers", Place::RightStrip(380));
    GameObject* col = column->gameObject();
    // The same margins as the palette's: the column is 380 wide and stays between the status bar
    // and the toolbar.
    RectTransform::Of(col)->SetOffsetMin({-380, 56});
    RectTransform::Of(col)->SetOffsetMax({0, -90});
    ToggleGroup* group = AddToggleGroup(col, true);
    // names, labels and fields run in parallel: entry k of each describes the same toggle. A new
    // layer needs an entry at the same place in all three, a higher loop bound, and room below.
    const char* names[] = {"toggle_area", "toggle_wall", "toggle_collider", "toggle_building",
                           "toggle_zhuangshi"};
    const char* labels[] = {"区域 Areas", "城墙 Walls", "碰撞 Colliders", "建筑 Building", "装饰 Trees"};
    Handle<Toggle>* fields[] = {&w->toggle_area, &w->toggle_wall, &w->toggle_collider, &w->toggle_building,
                                &w->toggle_zhuangshi};
    // Toggle k sits 12 + 50 * k below the top, so the fifth is at 212 and the eraser's 262
    // continues the row.
    for (int k = 0; k < 5; ++k)
        *fields[k] = MakeToggle(col, names[k], Place::At(Anchor::TopLeft, 340, 44, 20, -12 - 50.0f * k),
                                labels[k], group);
    // Made without the group, so the eraser can be on together with a layer's toggle. It ends 262
    // + 44 = 306 below the top, within the 320 that the panels below leave free.
    w->toggle_clear =
        MakeToggle(col, "toggle_clear", Place::At(Anchor::TopLeft, 340, 44, 20, -262), "橡皮 Eraser");

    // The layer panel: the area colour, area buttons, shown areas, wall pieces, clear.
    Image* panel = MakePanel(col, "wallEditor", Place::Fill(10, 10, 10, 320));
    GameObject* p = panel->gameObject();
    // Here wallEditor is the panel object, unlike the generator's field of the same name, which
    // holds the WallEditor component.
    w->wallEditor = p;
    w->flag = MakeImage(p, "flag", Place::At(Anchor::TopLeft, 60, 40, 14, -10), Color::White());
    MakeButton(p, "btnClearData", Place::At(Anchor::TopRight, 200, 44, -14, -8), "清空 Clear")
        ->onClick.AddListener([we] {
            if (we) we->Click_ClearData();
        });
    // Five cells of 60 with gaps of 6 take 324 of the 350 width; the 13 areas need three rows, 150
    // of the 160 height.
    GridLayoutGroup* areas =
        MakeGrid(p, "list_area", Place::At(Anchor::Top, 350, 160, 0, -60), {60, 46}, {6, 6}, 5);
    w->list_area = areas->gameObject();
    MakeText(p, "shown", Place::At(Anchor::Top, 350, 30, 0, -222), "显示 Shown", 20);
    GridLayoutGroup* shows =
        MakeGrid(p, "toggle_areas", Place::At(Anchor::Top, 350, 120, 0, -252), {80, 34}, {4, 4}, 4);
    // One pass makes both controls of area k, so entry k of areaImgs and of toggle_areas belongs
    // to the area number its listeners send. The listeners capture k by value, since the loop
    // variable is gone when they run.
    for (int32_t k = 0; k < WallEditor::kAreaCount; ++k) {
        // The colour table is sized by kAreaCount: if the count grows and no colour is added, the
        // language fills the new entries with 0, which is black.
        Color c = Color::FromHex(kAreaColours[k]);
        Button* b =
            MakeButton(areas->gameObject(), std::to_string(k), Place::Center(60, 48), std::to_string(k));
        b->onClick.AddListener([we, k] {
            if (we) we->Click_ChooseArea(k);
        });
        Image* img = b->gameObject()->GetComponent<Image>();
        img->color = c;
        w->areaImgs.emplace_back(img);
        Toggle* t =
            MakeToggle(shows->gameObject(), std::to_string(k), Place::Center(80, 34), std::to_string(k));
        // Each area starts as shown. The state is set without a notification, so building the
        // scene does not run the show-areas handler.
        t->SetIsOnWithoutNotify(true);
        // The check mark is made opaque by hand to agree with the on state; reading its colour
        // first keeps the other channels.
        if (auto* mark = t->graphic.Get()) {
            Color m = mark->rendererColor();
            m.a = 1;
            mark->SetRendererColor(m);
        }
        // The new state is not passed on, only the area's number.
        t->onValueChanged.AddListener([we, k](bool) {
            if (we) we->Click_ShowAreas(k);
        });
        w->toggle_areas.emplace_back(t);
    }
    GridLayoutGroup* pieces =
        MakeGrid(p, "list_wall", Place::At(Anchor::Bottom, 350, 140, 0, 10), {64, 60}, {5, 6}, 5);
    w->list_wall = pieces->gameObject();
    // The index k picks the piece's sprite, its place in walls and the number sent to
    // Click_WallTile, so all three follow the order of WallPieceNames.
    for (int32_t k = 0; k < static_cast<int32_t>(WallEditor::WallPieceNames().size()); ++k) {
        Button* b = MakeButton(pieces->gameObject(), std::to_string(k), Place::Center(64, 60), "");
        Image* img = MakeImage(b->gameObject(), "Icon", Place::Fill(4),
                               ResourcesManager::WALLPATH + "/" + WallEditor::WallPieceNames()[k]);
        // The icon lies over the button and must not take the pointer from it.
        img->raycastTarget = false;
        w->walls.emplace_back(img);
        b->onClick.AddListener([we, k] {
            if (we) we->Click_WallTile(k);
        });
    }

    // The building chooser and the tree list share the place below the toggles.
    Image* chooser = MakePanel(col, "buildingChoose", Place::Fill(10, 10, 10, 320));
    w->buildingChoose = chooser->gameObject();
    Button* building =
        MakeButton(chooser->gameObject(), "btnBuilding", Place::At(Anchor::Top, 200, 200, 0, -20), "");
    MakeImage(building->gameObject(), "Icon", Place::Fill(10),
              GameConfig::UIPath + WallEditor::kDefaultBuildingSprite)
        ->raycastTarget = false;
    // No listener is hooked here; the layer tools get the button itself through this field, as
    // they do with the tree buttons in BtnsZhuangshi.
    w->buildingButton = building;

    Image* trees = MakePanel(col, "listZhuangshi", Place::Fill(10, 10, 10, 320));
    w->listZhuangshi = trees->gameObject();
    MakeButton(trees->gameObject(), "btnClearZS", Place::At(Anchor::Top, 200, 44, 0, -8), "清空 Clear")
        ->onClick.AddListener([we] {
            if (we) we->ClearZhuangshiData();
        });
    // Three trees to a row: k % 3 gives the column and the whole-number division k / 3 the row.
    // Tree 4 is in column 1 of row 1, at x -110 + 110 = 0 and y -70 - 120 = -190. The brackets
    // keep that division in integers before the float product.
    for (int32_t k = 0; k < static_cast<int32_t>(WallEditor::TreeNames().size()); ++k) {
        Button* b = MakeButton(
            trees->gameObject(), std::to_string(k),
            Place::At(Anchor::Top, 100, 110, -110.0f + 110.0f * (k % 3), -70 - 120.0f * (k / 3)), "");
        MakeImage(b->gameObject(), "Icon", Place::Fill(8), WallEditor::TreeNames()[k])->raycastTarget = false;
        w->BtnsZhuangshi.emplace_back(b);
    }
    // Hidden until their toggles show them.
    p->SetActive(false);
    trees->gameObject()->SetActive(false);
}

// Runs when the scene is opened. The order matters: the record is emptied before any component
// exists, both components exist before the builders fill their fields, and Init follows the
// builders.
void BuildMapEditor(Scene&) {
    RegisterArt();
    // Each opening of the editor starts from an empty record.
    GameTools::mapdata = MapData{};

    // The camera stands at z -10, looking at the cells, which are drawn at z 0 unless told
    // otherwise.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    // Set before MapEditor_Camera is added, as its Start copies this value as the initial size;
    // mapeditor.zoom can replace it on the camera later.
    cam->orthographicSize = 12;
    cam->backgroundColor = Color::FromHex(0x1B2226);
    camObj->AddComponent<MapEditor_Camera>();
    camObj->AddComponent<MapEditorView>();

    // The returned objects are not kept, so these names are the only link to them; a renamed
    // parent must be renamed wherever it is looked up.
    for (const char* name : {"area", "wall", "collider", "zhuangshi"}) GameObject::Create(name);
    GameObject* editorObj = GameObject::Create("MapEditor");
    auto* walls = editorObj->AddComponent<WallEditor>();
    auto* gen = editorObj->AddComponent<IsometricMapGenerator>();
    gen->wallEditor = walls;
    // Read once per opening: a setting changed while the editor is open has no effect on these two
    // fields.
    gen->publishFolder = Settings::GetString("mapeditor.publish");
    gen->openAtStart = Settings::GetString("mapeditor.open");

    Canvas* canvas = MakeCanvas("EditorUI", 10);
    GameObject* root = canvas->gameObject();
    BuildPalette(root, gen);
    BuildTopBar(root, gen);
    BuildLayerTools(root, walls);
    BuildPanels(root, gen);
    // Needs the toggles, images and buttons from BuildLayerTools, so it must stay after the
    // builders.
    walls->Init();
}

}  // namespace

// Builds nothing by itself; the scene manager gets the builder to call when "mapeditor" is opened.
void RegisterMapEditor() {
    SceneManager::Register("mapeditor", BuildMapEditor);
    Settings::Declare(
        {"mapeditor.dir", "mapeditor.publish", "mapeditor.open", "mapeditor.cell", "mapeditor.zoom"});
}

}  // namespace devtools

/*
 * Edits the layers laid over an isometric tile map: area numbers, walls per area, colliders, trees
 * and the position of one building. Init must run first, since it finds or creates the overlay
 * parents and connects the toggles and buttons. Turning on a layer's toggle puts the map generator
 * into the matching state, adds the layer to the shared map record if needed, lays out one sprite
 * object per cell and draws the values. After that the Set methods write one cell into the record
 * and redraw it, using the current area, wall, tree and eraser choices. The building is separate:
 * it lives in buildingStructs and moves a single sprite.
 */
#include "devtools/WallEditor.h"

#include <algorithm>
#include <charconv>

#include "core/GameTools.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "devtools/IsometricMapGenerator.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SoleInstance.h"
#include "engine/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Log;
using engine::SpriteRenderer;
using engine::Vector2Int;
using engine::Vector3;
using Layer = MapData::Grid<int32_t>;

namespace {

const Color kColliderColor(1, 0, 0, 0.8f);

// The generator is looked up on the editor's own game object at each call. Callers treat null as
// "no map": sizes become 0 and state changes are skipped.
IsometricMapGenerator* Generator(const WallEditor* w) {
    return w->gameObject() ? w->gameObject()->GetComponent<IsometricMapGenerator>() : nullptr;
}

void SetShown(const Handle<GameObject>& h, bool shown) {
    if (GameObject* o = h.Get()) o->SetActive(shown);
}

// For a component handle the whole game object is switched, not just the component, so hiding an
// image or toggle hides its children too. A handle that gives null is skipped.
template <class T>
void SetShown(const Handle<T>& h, bool shown) {
    if (T* c = h.Get()) c->gameObject()->SetActive(shown);
}

// Tests the object's own active flag, so a parent that is itself active but sits under an inactive
// object still counts as shown.
bool Shown(const Handle<GameObject>& h) { return h.Get() && h->activeSelf(); }

// The picture a button shows: its "Icon" child, else its own image.
engine::ui::Image* ButtonPicture(engine::ui::Button* b) {
    GameObject* icon = b->gameObject()->Find("Icon");
    auto* img = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
    return img ? img : b->gameObject()->GetComponent<engine::ui::Image>();
}

}  // namespace

// A piece's position in this list is the value stored in the wall grids: "map_b_wall_1_L_1" is at
// index 4, so it stands for value 4. Reordering the names or inserting one in the middle would
// change what existing wall data means.
const std::vector<std::string>& WallEditor::WallPieceNames() {
    static const std::vector<std::string> names = {
        "map_b_wall_1_door_L",   "map_b_wall_1_door_R",  "map_b_wall_2_door_L",   "map_b_wall_2_door_R",
        "map_b_wall_1_L_1",      "map_b_wall_1_R_1",     "map_b_wall_1_B_corner", "map_b_wall_1_L_corner",
        "map_b_wall_1_T_corner", "map_b_wall_1_R_corner"};
    return names;
}

// The position is the stored value here as well: "map_b_trees_3" is value 2.
const std::vector<std::string>& WallEditor::TreeNames() {
    static const std::vector<std::string> names = {"map_b_trees_1", "map_b_trees_2", "map_b_trees_3",
                                                   "map_b_trees_4", "map_b_trees_5"};
    return names;
}

WallEditor* WallEditor::Instance() { return engine::SoleInstance<WallEditor>::Get(); }

void WallEditor::Awake() { engine::SoleInstance<WallEditor>::Claim(this); }

void WallEditor::OnDestroy() {}

// ---------------------------------------------------------------- start-up

void WallEditor::Init() {
    // An object already in the scene is used under its name; a new one is made only when none is
    // found.
    auto parent = [](const char* name) {
        GameObject* o = engine::SceneManager::FindObject(name, true);
        return o ? o : GameObject::Create(name);
    };
    area_parent = parent("area");
    wall_parent = parent("wall");
    collider_parent = parent("collider");
    zhuangshi_parent = parent("zhuangshi");
    // A sprite bound beforehand wins; the default overlay is loaded only when there is none.
    if (!tile) tile = engine::Resources::LoadSprite(kOverlaySprite);

    // The listeners capture a handle instead of this, because the controls may outlive the editor.
    // Each listener resolves it again and does nothing when it gives null.
    Handle<WallEditor> self(this);
    // Ties a toggle to a member function taking the new on/off state. Toggles that were not bound
    // are skipped, so a scene may leave some out.
    auto bind = [&](const Handle<engine::ui::Toggle>& t, void (WallEditor::*fn)(bool)) {
        if (engine::ui::Toggle* toggle = t.Get())
            toggle->onValueChanged.AddListener([self, fn](bool on) {
                if (WallEditor* w = self.Get()) (w->*fn)(on);
            });
    };
    bind(toggle_area, &WallEditor::Toggle_Area);
    bind(toggle_wall, &WallEditor::Toggle_Wall);
    bind(toggle_collider, &WallEditor::Toggle_Collider);
    bind(toggle_building, &WallEditor::OnValueChange_Building);
    bind(toggle_zhuangshi, &WallEditor::OnValueChange_Zhuangshi);
    bind(toggle_clear, &WallEditor::Toggle_Clear);

    // Layers start hidden until their toggle is used. The tree parent is not among them and keeps
    // the state it was found or created in.
    SetShown(area_parent, false);
    SetShown(collider_parent, false);
    SetShown(wall_parent, false);
    SetShown(flag, false);
    SetShown(buildingChoose, false);
    if (engine::ui::Button* b = buildingButton.Get())
        b->onClick.AddListener([self] {
            if (WallEditor* w = self.Get()) w->ClickBuilding();
        });
    // Keeps an entry set before Init; otherwise the default one is made, so that the building
    // methods have an entry to work on.
    if (buildingStructs.empty()) ResetBuilding();
    // The picture is filed under the button's position in the list, while ClickZhuangshi takes the
    // value from the button object's name. The two must agree: the button at position 2 has to be
    // named "2", or the brush would store a value that draws another tree.
    for (size_t k = 0; k < BtnsZhuangshi.size(); ++k) {
        engine::ui::Button* b = BtnsZhuangshi[k].Get();
        if (!b) continue;
        Handle<engine::ui::Button> button(b);
        b->onClick.AddListener([self, button] {
            if (WallEditor* w = self.Get()) w->ClickZhuangshi(button.Get());
        });
        if (auto* img = ButtonPicture(b)) tiles_ZS[static_cast<int32_t>(k)] = img->sprite;
    }
}

// ---------------------------------------------------------------- the record's layers

MapData::Grid<int32_t>* WallEditor::areaData() const { return GameTools::LoadAreaData(); }
std::vector<MapData::Grid<int32_t>>* WallEditor::wallData() const { return GameTools::LoadWallData(); }
MapData::Grid<int32_t>* WallEditor::colliders() const { return GameTools::LoadColliderData(); }
MapData::Grid<int32_t>* WallEditor::zhuangshiData() const { return GameTools::LoadZSData(); }

// Layer sizes follow the generator's tile grid, with rows as the first index. Without a generator
// or tiles the size is 0 and new layers are empty.
size_t WallEditor::Rows() const {
    IsometricMapGenerator* g = Generator(this);
    return g ? g->basicMap.size() : 0;
}

// The width of the first row stands for the whole grid, so the tile grid is taken to be
// rectangular.
size_t WallEditor::Columns() const {
    IsometricMapGenerator* g = Generator(this);
    return g && !g->basicMap.empty() ? g->basicMap.front().size() : 0;
}

// The fill is the layer's "nothing here" value: -1 for areas, walls and trees, where 0 is a real
// choice, and 0 for colliders.
Layer WallEditor::NewLayer(int32_t fill) const {
    return Layer(Rows(), std::vector<int32_t>(Columns(), fill));
}

// ---------------------------------------------------------------- overlays

GameObject* WallEditor::MakeOverlay(GameObject* parent, int32_t i, int32_t j, int order,
                                    const std::string& name) {
    GameObject* o = GameObject::Create(name + "_" + std::to_string(i) + "_" + std::to_string(j), parent);
    // Half a tile below the tile: overlay art stands on the tile's lower point.
    Vector3 p = IsometricMapGenerator::CellPosition(i, j, 1);
    p.y -= GameConfig::TileHeight / 2;
    o->SetLocalPosition(p);
    // The renderer starts without a sprite; the Draw methods fill it in afterwards. The sorting
    // order puts colliders (1) below areas (2), walls (3) and trees (5).
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sortingOrder = order;
    o->AddComponent<WallTile>();
    return o;
}

// Hides a cell by disabling its renderer and leaves the object active, so cell visibility stays
// independent of the parent that the toggles switch. A null object or one without a renderer is
// ignored.
void WallEditor::ShowValue(GameObject* obj, engine::SpritePtr sprite, Color color, bool shown) {
    auto* r = obj ? obj->GetComponent<SpriteRenderer>() : nullptr;
    if (!r) return;
    r->sprite = std::move(sprite);
    r->color = color;
    r->SetEnabled(shown);
}

// The handles are dropped at once, so the grid is empty for the next build even if the objects are
// still on their way out.
void WallEditor::DestroyOverlay(ObjectGrid& grid) {
    for (auto& row : grid)
        for (auto& h : row)
            if (GameObject* o = h.Get()) GameObject::Destroy(o);
    grid.clear();
}

void WallEditor::BuildOverlay(ObjectGrid& grid, GameObject* parent, const Layer* layer, int order,
                              const std::string& prefix) {
    // Laid out already in that shape: the objects stay and the cells are drawn again.
    bool same = layer && grid.size() == layer->size();
    // Only the shape and the life of the objects are compared, never the values, so callers must
    // redraw the cells after this call. One missing or dying object, or one row of another length,
    // causes a full rebuild.
    for (size_t i = 0; same && i < grid.size(); ++i) {
        same = grid[i].size() == (*layer)[i].size();
        for (const auto& h : grid[i]) same = same && h && !h->IsDestroying();
    }
    // With a null layer same is false, so the old overlay is removed and nothing takes its place.
    if (same) return;
    DestroyOverlay(grid);
    if (!layer) return;
    grid.assign(layer->size(), {});
    for (size_t i = 0; i < layer->size(); ++i)
        for (size_t j = 0; j < (*layer)[i].size(); ++j)
            grid[i].emplace_back(
                MakeOverlay(parent, static_cast<int32_t>(i), static_cast<int32_t>(j), order, prefix));
}

// Gives null outside the grid, also for rows of uneven length. The Draw methods call this before
// they index the layer, which relies on the overlay having been built to that layer's shape.
GameObject* WallEditor::OverlayAt(ObjectGrid& grid, int32_t i, int32_t j) {
    if (i < 0 || j < 0 || i >= static_cast<int32_t>(grid.size()) || j >= static_cast<int32_t>(grid[i].size()))
        return nullptr;
    return grid[i][j].Get();
}

// Each layer and value pair is reported once, with the first cell it was met in: a hundred cells
// holding wall value 12 share the key "wall:12" and give one warning.
void WallEditor::LogUnknown(const std::string& layer, int32_t value, int32_t i, int32_t j) {
    std::string key = layer + ":" + std::to_string(value);
    if (std::find(unknownLogged_.begin(), unknownLogged_.end(), key) != unknownLogged_.end()) return;
    unknownLogged_.push_back(key);
    Log::Warning("map editor: the " + layer + " layer holds " + std::to_string(value) + " at (" +
                 std::to_string(i) + ", " + std::to_string(j) +
                 "), a value the editor does not know; kept and marked");
}

void WallEditor::DrawAreaCell(int32_t i, int32_t j) {
    const Layer* layer = areaData();
    GameObject* o = OverlayAt(GeneratedArea, i, j);
    if (!layer || !o) return;
    int32_t v = (*layer)[i][j];
    // This has to come before GetAreaColor, which reads -2 as "the current area": a stored -2
    // would otherwise be coloured as a known area.
    if (v < -1) {
        LogUnknown("area", v, i, j);
        ShowValue(o, engine::Resources::LoadSprite(kMarkSprite), Color::White(), true);
        return;
    }
    // With shownAreaLimit 5, values 0 to 5 are visible, while 6 and above stay in the record but
    // are hidden. Cells holding -1 are hidden as well.
    ShowValue(o, tile, GetAreaColor(v), v != -1 && v <= shownAreaLimit);
}

void WallEditor::DrawWallCell(int32_t i, int32_t j) {
    const auto* grids = wallData();
    GameObject* o = OverlayAt(GeneratedWalls, i, j);
    // The overlay shows one area's walls at a time, those of curAreaIndex. An area without a grid
    // draws nothing.
    if (!grids || !o || curAreaIndex < 0 || curAreaIndex >= static_cast<int32_t>(grids->size())) return;
    int32_t v = (*grids)[curAreaIndex][i][j];
    if (v == -1) {
        ShowValue(o, nullptr, Color::White(), false);
    } else if (v >= 0 && v < static_cast<int32_t>(walls.size()) && walls[v]) {
        ShowValue(o, walls[v]->sprite, Color::White(), true);
    } else {
        LogUnknown("wall", v, i, j);
        ShowValue(o, engine::Resources::LoadSprite(kMarkSprite), Color::White(), true);
    }
}

void WallEditor::DrawColliderCell(int32_t i, int32_t j) {
    const Layer* layer = colliders();
    GameObject* o = OverlayAt(GeneratedColliders, i, j);
    if (!layer || !o) return;
    int32_t v = (*layer)[i][j];
    // Both known values get the same tile and red colour, and only visibility tells them apart.
    if (v == 0 || v == 1) {
        ShowValue(o, tile, kColliderColor, v == 1);
    } else {
        LogUnknown("collider", v, i, j);
        ShowValue(o, engine::Resources::LoadSprite(kMarkSprite), Color::White(), true);
    }
}

void WallEditor::DrawZsCell(int32_t i, int32_t j) {
    const Layer* layer = zhuangshiData();
    GameObject* o = OverlayAt(GeneratedZhuangshi, i, j);
    if (!layer || !o) return;
    int32_t v = (*layer)[i][j];
    auto it = tiles_ZS.find(v);
    // -1 is tested before the lookup result, so an empty cell is never marked as unknown. A listed
    // tree without a sprite is marked.
    if (v == -1) {
        ShowValue(o, nullptr, Color::White(), false);
    } else if (it != tiles_ZS.end() && it->second) {
        ShowValue(o, it->second, Color::White(), true);
    } else {
        LogUnknown("decoration", v, i, j);
        ShowValue(o, engine::Resources::LoadSprite(kMarkSprite), Color::White(), true);
    }
}

// ---------------------------------------------------------------- loading the layers

void WallEditor::LoadAradData(int32_t layer) {
    if (!areaData()) GameTools::mapdata.areaData = NewLayer(-1);
    // Must be set before the cells are drawn, because DrawAreaCell reads it.
    shownAreaLimit = layer;
    BuildOverlay(GeneratedArea, area_parent.Get(), areaData(), layer_area, "area");
    for (int32_t i = 0; i < static_cast<int32_t>(GeneratedArea.size()); ++i)
        for (int32_t j = 0; j < static_cast<int32_t>(GeneratedArea[i].size()); ++j) DrawAreaCell(i, j);
}

void WallEditor::LoadWallData() {
    // A record without walls gets one empty grid for each of the 13 areas. The grids are fetched
    // again below, so the pointer refers to the new ones.
    if (!wallData()) GameTools::mapdata.wallsData = std::vector<Layer>(kAreaCount, NewLayer(-1));
    const auto* grids = wallData();
    const Layer* shown = curAreaIndex >= 0 && curAreaIndex < static_cast<int32_t>(grids->size())
                             ? &(*grids)[curAreaIndex]
                             : nullptr;
    // Without a grid for this area yet, the overlay is still laid out: the first stroke adds the grid.
    Layer blank;
    // blank is declared outside this block because shown points at it until BuildOverlay has
    // returned. Only its shape is used.
    if (!shown) {
        blank = NewLayer(-1);
        shown = &blank;
    }
    BuildOverlay(GeneratedWalls, wall_parent.Get(), shown, layer_wall, "wall");
    for (int32_t i = 0; i < static_cast<int32_t>(GeneratedWalls.size()); ++i)
        for (int32_t j = 0; j < static_cast<int32_t>(GeneratedWalls[i].size()); ++j) DrawWallCell(i, j);
}

void WallEditor::LoadCollidersData() {
    // New collider layers start at 0, the free value; -1 would be drawn as unknown.
    if (!colliders()) GameTools::mapdata.colliders = NewLayer(0);
    BuildOverlay(GeneratedColliders, collider_parent.Get(), colliders(), layer_collider, "collider");
    for (int32_t i = 0; i < static_cast<int32_t>(GeneratedColliders.size()); ++i)
        for (int32_t j = 0; j < static_cast<int32_t>(GeneratedColliders[i].size()); ++j)
            DrawColliderCell(i, j);
}

void WallEditor::LoadZS() {
    if (!zhuangshiData()) GameTools::mapdata.zhuangshi = NewLayer(-1);
    BuildOverlay(GeneratedZhuangshi, zhuangshi_parent.Get(), zhuangshiData(), layer_zhuangshi, "zhuangshi");
    for (int32_t i = 0; i < static_cast<int32_t>(GeneratedZhuangshi.size()); ++i)
        for (int32_t j = 0; j < static_cast<int32_t>(GeneratedZhuangshi[i].size()); ++j) DrawZsCell(i, j);
}

void WallEditor::OnMapReplaced() {
    // The layer being edited is loaded again, and so is every other overlay the record still
    // has a layer for; the rest go. Overlays of the same shape keep their objects.
    auto on = [](const Handle<engine::ui::Toggle>& t) { return t.Get() && t->isOn(); };
    // Loading adds a missing layer to the record, so with the toggle off it happens only if the
    // record already has that layer and an overlay was built before. A layer that was never opened
    // therefore stays out of the record. The area limit chosen last is kept. The other three
    // layers follow the same pattern.
    if (on(toggle_area) || (!GeneratedArea.empty() && areaData()))
        LoadAradData(shownAreaLimit);
    else
        DestroyOverlay(GeneratedArea);
    if (on(toggle_wall) || (!GeneratedWalls.empty() && wallData()))
        LoadWallData();
    else
        DestroyOverlay(GeneratedWalls);
    if (on(toggle_collider) || (!GeneratedColliders.empty() && colliders()))
        LoadCollidersData();
    else
        DestroyOverlay(GeneratedColliders);
    if (on(toggle_zhuangshi) || (!GeneratedZhuangshi.empty() && zhuangshiData()))
        LoadZS();
    else
        DestroyOverlay(GeneratedZhuangshi);
    ShowBuildingSprite();
}

// ---------------------------------------------------------------- toggles

void WallEditor::Tint(Color c) {
    IsometricMapGenerator* g = Generator(this);
    GameObject* cursor = g ? g->selectCursorObject.Get() : nullptr;
    if (auto* r = cursor ? cursor->GetComponent<SpriteRenderer>() : nullptr) r->color = c;
}

void WallEditor::ShowPalette(bool shown) {
    if (IsometricMapGenerator* g = Generator(this)) SetShown(g->tilePanel, shown);
}

// Areas and colliders ask for both the brush reset and the red cursor, walls for the red cursor
// only, buildings and trees for neither. LeaveLayer takes the same choices, so each toggle handler
// must pass matching flags to both.
void WallEditor::EnterLayer(int32_t state, bool brushTo1, bool tintRed) {
    IsometricMapGenerator* g = Generator(this);
    if (!g) return;
    g->EditState(state);
    if (brushTo1) g->ClearFillBrush();
    if (tintRed) Tint(Color(1, 0, 0, 1));
}

// Always returns to tile editing. When one toggle replaces another, this has to run before the new
// layer's EnterLayer, or it would undo the state just set.
void WallEditor::LeaveLayer(bool brushTo1, bool tintWhite) {
    IsometricMapGenerator* g = Generator(this);
    if (!g) return;
    g->EditState(IsometricMapGenerator::STATE_EDITMAP);
    if (brushTo1) g->ClearFillBrush();
    if (tintWhite) Tint(Color::White());
}

void WallEditor::Toggle_Area(bool enable) {
    Log::Info(std::string("toggleArea----------") + (enable ? "True" : "False"));
    if (enable) {
        EnterLayer(IsometricMapGenerator::STATE_EDITAREA, true, true);
        SetShown(area_parent, true);
        SetShown(flag, true);
        SetShown(wallEditor, true);
        SetShown(list_area, true);
        ShowPalette(false);
        SetShown(list_wall, false);
        // Opens with the limit at 12, so all the editor's areas show, even if Click_ShowAreas had
        // narrowed the view before.
        LoadAradData(kAreaCount - 1);
    } else {
        LeaveLayer(true, true);
        ShowPalette(true);
        // Only the parent is hidden. The overlay objects stay for the next time, and the values
        // stay in the record.
        SetShown(area_parent, false);
        SetShown(flag, false);
        SetShown(wallEditor, false);
        SetShown(list_area, false);
    }
}

// Leaves the brush as it is and loads the walls of the area chosen last, so curAreaIndex decides
// what appears.
void WallEditor::Toggle_Wall(bool enable) {
    if (enable) {
        EnterLayer(IsometricMapGenerator::STATE_WALL, false, true);
        SetShown(wall_parent, true);
        SetShown(wallEditor, true);
        SetShown(list_wall, true);
        ShowPalette(false);
        LoadWallData();
    } else {
        LeaveLayer(false, true);
        ShowPalette(true);
        SetShown(wall_parent, false);
        SetShown(wallEditor, false);
        SetShown(list_wall, false);
    }
}

// Shares the wallEditor and list_wall panels with the wall toggle.
void WallEditor::Toggle_Collider(bool enable) {
    if (enable) {
        EnterLayer(IsometricMapGenerator::STATE_COLLIDER, true, true);
        SetShown(collider_parent, true);
        SetShown(wallEditor, true);
        SetShown(list_wall, true);
        ShowPalette(false);
        SetShown(list_area, false);
        LoadCollidersData();
    } else {
        LeaveLayer(true, true);
        ShowPalette(true);
        SetShown(collider_parent, false);
        SetShown(wallEditor, false);
        SetShown(list_wall, false);
    }
}

void WallEditor::OnValueChange_Building(bool isOn) {
    if (isOn) {
        EnterLayer(IsometricMapGenerator::STATE_BUILDING, false, false);
        SetShown(buildingChoose, true);
        SetShown(wallEditor, false);
        // The entry came from the loaded file or from painting since: it is kept as it is.
        ClickBuilding();
        // ClickBuilding puts a new sprite at cell (0, 0) and leaves an existing one alone, so the
        // sprite is moved to the entry's own cell afterwards.
        ShowBuildingSprite();
    } else {
        LeaveLayer(false, false);
        SetShown(wallEditor, true);
        SetShown(buildingChoose, false);
    }
}

// Neither branch switches the tree parent, so trees that have been loaded stay drawn when the
// toggle goes off.
void WallEditor::OnValueChange_Zhuangshi(bool isOn) {
    if (isOn) {
        EnterLayer(IsometricMapGenerator::STATE_ZS, false, false);
        SetShown(listZhuangshi, true);
        SetShown(buildingChoose, false);
        SetShown(wallEditor, false);
        LoadZS();
    } else {
        LeaveLayer(false, false);
        SetShown(buildingChoose, true);
        SetShown(wallEditor, true);
        SetShown(listZhuangshi, false);
    }
}

// The eraser is shared by the area, wall, collider and tree setters; SetBuilding does not look at
// it.
void WallEditor::Toggle_Clear(bool isClear) { isClearState = isClear; }

// ---------------------------------------------------------------- choosing

void WallEditor::Click_ChooseArea(int32_t index) {
    Log::Info(std::to_string(index));
    curAreaIndex = index;
    if (engine::ui::Image* f = flag.Get()) f->color = GetAreaColor(index);
}

void WallEditor::Click_ShowAreas(int32_t layer) {
    SetShown(area_parent, true);
    LoadAradData(layer);
    settingAreaToggles_ = true;
    // The toggles mirror the limit: for layer 3, toggles 0 to 3 are on and the rest off. They are
    // set without notification so that this update does not run their listeners.
    for (size_t i = 0; i < toggle_areas.size(); ++i)
        if (engine::ui::Toggle* t = toggle_areas[i].Get())
            t->SetIsOnWithoutNotify(static_cast<int32_t>(i) <= layer);
    settingAreaToggles_ = false;
    // Set before the walls are loaded, because LoadWallData picks its grid by this index.
    curAreaIndex = layer;
    if (engine::ui::Image* f = flag.Get()) f->color = GetAreaColor(layer);
    // The walls of that area; shown only where the record has walls already.
    if (wallData())
        LoadWallData();
    else
        DestroyOverlay(GeneratedWalls);
}

void WallEditor::Click_WallTile(int32_t index) { wallIndex = index; }

void WallEditor::ClickZhuangshi(engine::ui::Button* btn) {
    if (!btn) return;
    auto* img = ButtonPicture(btn);
    Log::Info("l=cilickZhuangshi = " + std::string(img && img->sprite ? img->sprite->name : ""));
    const std::string& name = btn->gameObject()->name();
    // The whole object name must be a number that fits: "3" selects tree 3, while "3a", an empty
    // name or a number too large leaves the previous choice.
    int32_t v = 0;
    auto r = std::from_chars(name.data(), name.data() + name.size(), v);
    if (r.ec == std::errc() && r.ptr == name.data() + name.size()) zsIndex = v;
}

Color WallEditor::GetAreaColor(int32_t index) const {
    // -2 is not an area but a request for the current one; SetArea uses it.
    if (index == -2) index = curAreaIndex;
    Color c = Color::White();
    // An index outside the list, or an image that is gone, falls back to white. The alpha is fixed
    // at 0.5 in every case, so the tiles below show through.
    if (index >= 0 && index < static_cast<int32_t>(areaImgs.size()))
        if (engine::ui::Image* img = areaImgs[index].Get()) c = img->color;
    c.a = 0.5f;
    return c;
}

void WallEditor::SetWallEnabled(bool enable) { SetShown(wall_parent, enable); }

void WallEditor::AddZhuangshi(GameObject* go) {
    if (go && zhuangshi_parent) go->SetParent(zhuangshi_parent.Get());
}

// Empties whichever of the area and collider layers is shown, including values the editor does not
// know; hidden layers and walls are untouched. The new layer replaces the old one whole and takes
// the tile grid's current size.
void WallEditor::Click_ClearData() {
    if (Shown(area_parent)) {
        GameTools::mapdata.areaData = NewLayer(-1);
        LoadAradData(shownAreaLimit);
    }
    if (Shown(collider_parent)) {
        GameTools::mapdata.colliders = NewLayer(0);
        LoadCollidersData();
    }
}

// Works on the trees only while their parent is active.
void WallEditor::ClearZhuangshiData() {
    if (Shown(zhuangshi_parent)) {
        GameTools::mapdata.zhuangshi = NewLayer(-1);
        LoadZS();
    }
}

// ---------------------------------------------------------------- painting

void WallEditor::SetArea(Vector2Int pos) {
    Layer* layer = areaData();
    if (!layer) return;
    (*layer)[pos.x][pos.y] = isClearState ? -1 : curAreaIndex;
    // Drawn here directly instead of through DrawAreaCell, so a fresh stroke shows even above
    // shownAreaLimit: with limit 3, painting area 5 is visible until the next load applies the
    // limit.
    if (GameObject* o = OverlayAt(GeneratedArea, pos.x, pos.y))
        ShowValue(o, tile, GetAreaColor(-2), !isClearState);
}

// Missing grids are filled up to the current area: with 2 grids and area 4, three empty ones are
// added so that index 4 exists. A negative area paints nothing.
void WallEditor::SetWall(Vector2Int pos) {
    auto* grids = wallData();
    if (!grids || curAreaIndex < 0) return;
    // The first stroke in an area without walls yet adds its grid (and any before it).
    while (static_cast<int32_t>(grids->size()) <= curAreaIndex) grids->push_back(NewLayer(-1));
    (*grids)[curAreaIndex][pos.x][pos.y] = isClearState ? -1 : wallIndex;
    DrawWallCell(pos.x, pos.y);
}

void WallEditor::SetCollider(Vector2Int pos) {
    Layer* layer = colliders();
    if (!layer) return;
    (*layer)[pos.x][pos.y] = isClearState ? 0 : 1;
    // The cell is drawn from the record, so the write has to come first.
    DrawColliderCell(pos.x, pos.y);
}

// A zsIndex without a picture is still stored, and the cell then shows the mark.
void WallEditor::SetZS(Vector2Int pos) {
    Layer* layer = zhuangshiData();
    if (!layer) return;
    (*layer)[pos.x][pos.y] = isClearState ? -1 : zsIndex;
    DrawZsCell(pos.x, pos.y);
}

// The entry changes only while its sprite exists, so ClickBuilding must have run before. Entry and
// sprite move together.
void WallEditor::SetBuilding(Vector2Int pos) {
    GameObject* sprite = curBuilding.Get();
    if (!sprite || buildingStructs.empty()) return;
    BuildingStruct& b = buildingStructs.front();
    b.mapx = pos.x;
    b.mapy = pos.y;
    sprite->SetPosition(IsometricMapGenerator::CellPosition(pos.x, pos.y));
}

// ---------------------------------------------------------------- the building

void WallEditor::ClickBuilding() {
    // Makes the sprite once; later calls keep the existing object. Its picture is read from the
    // entry only here, so a later change of resourcename does not alter a sprite already made.
    if (curBuilding || buildingStructs.empty()) return;
    GameObject* o = GameObject::Create("building");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = engine::Resources::LoadSprite(GameConfig::UIPath + buildingStructs.front().resourcename);
    r->sortingOrder = 2;
    o->SetPosition(IsometricMapGenerator::CellPosition(0, 0));
    curBuilding = o;
}

void WallEditor::ShowBuildingSprite() {
    GameObject* sprite = curBuilding.Get();
    if (!sprite || buildingStructs.empty()) return;
    const BuildingStruct& b = buildingStructs.front();
    sprite->SetPosition(IsometricMapGenerator::CellPosition(b.mapx, b.mapy));
}

// Assigning the whole list keeps it at exactly one entry, which the other building methods read
// through front().
void WallEditor::ResetBuilding() {
    buildingStructs = {BuildingStruct{kDefaultBuildingId, kDefaultBuildingSprite, 0, 0}};
    ShowBuildingSprite();
}

void WallEditor::TakeBuildingFromRecord() {
    std::optional<std::string> text = GameTools::loadBuildings();
    // Copied before the entry is replaced, because the record's text holds an id and a cell but no
    // picture name.
    std::string resource =
        buildingStructs.empty() ? kDefaultBuildingSprite : buildingStructs.front().resourcename;
    if (!text) {
        Log::Warning("map editor: the map has no first building; it starts at (0, 0)");
        ResetBuilding();
        return;
    }
    auto parsed = MapData::ParseBuildings(*text);
    if (!parsed) {
        Log::Warning("map editor: the first building \"" + *text + "\" is not \"id,x,y\"; the entry is kept");
        return;
    }
    // A text of "100210,5,8" gives id 100210 at row 5, column 8, with the picture name carried
    // over.
    buildingStructs = {BuildingStruct{parsed->templateId, resource, parsed->x, parsed->y}};
    ShowBuildingSprite();
}

// Keeps the building on the same tile when columns are put in front: with 3 new columns, column 4
// becomes 7. Only the entry and its sprite change here, not the record's text.
void WallEditor::ShiftBuilding(int32_t columns) {
    if (buildingStructs.empty()) return;
    buildingStructs.front().mapy += columns;
    ShowBuildingSprite();
}

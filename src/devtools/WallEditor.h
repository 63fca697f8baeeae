#pragma once
// The map editor's layer tools, beside the tile painter on the editor's main
// object: the area number of every cell, the walls of every area, the
// colliders, the first building of a new city and the trees of the locked
// land. Each layer has a toggle (one group, all off allowed) that puts the
// editor into its state, takes the layer from the editor's map record (adding
// it when the record has none) and draws it over the tiles; the brush then
// paints it through the per-cell setters, or clears it with the eraser on.
//
// The layers are the record's own (GameTools::LoadAreaData ...): an edit is part
// of the record at once and survives turning its toggle off and on; a layer
// that was never toggled on or loaded from a file stays out of the record.
// Values the editor does not know (walls beyond 0..9, trees beyond 0..4, areas
// below -1, colliders other than 0 and 1) keep their value and draw a mark.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "city/MapData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

// The map's one initial building (a plain value).
struct BuildingStruct {
    int32_t id = 0;
    std::string resourcename;  // sprite under "UI/"
    int32_t mapx = 0;
    int32_t mapy = 0;
    bool operator==(const BuildingStruct&) const = default;
};

// Marks the objects of the layer overlays.
class WallTile : public engine::ComponentT<WallTile> {
public:
    const char* TypeName() const override { return "WallTile"; }
};

class WallEditor : public engine::Component {
public:
    const char* TypeName() const override { return "WallEditor"; }
    using ObjectGrid = std::vector<std::vector<engine::Handle<engine::GameObject>>>;

    static constexpr int layer_collider = 1;
    static constexpr int layer_area = 2;
    static constexpr int layer_wall = 3;
    static constexpr int layer_zhuangshi = 5;
    // Areas the editor paints and draws: 0..12.
    static constexpr int32_t kAreaCount = 13;
    static constexpr int32_t kDefaultBuildingId = 100210;
    static inline const std::string kDefaultBuildingSprite = "ui_B_AdministrationCenter";
    static inline const std::string kOverlaySprite = "mapeditor_overlay_tile";
    static inline const std::string kMarkSprite = "mapeditor_unknown_value";
    // The wall pieces of the first wall style, button k showing value k.
    static const std::vector<std::string>& WallPieceNames();
    // The trees, decoration button k showing value k.
    static const std::vector<std::string>& TreeNames();

    // The first layer tools made, while they live.
    static WallEditor* Instance();

    // ---- the building entry (exactly one)
    std::vector<BuildingStruct> buildingStructs;
    engine::Handle<engine::GameObject> curBuilding;

    // ---- overlays
    ObjectGrid GeneratedArea, GeneratedWalls, GeneratedColliders, GeneratedZhuangshi;
    engine::Handle<engine::GameObject> area_parent, wall_parent, collider_parent, zhuangshi_parent;

    // ---- choices
    int32_t curAreaIndex = 0;
    int32_t wallIndex = 0;
    int32_t zsIndex = 0;
    bool isClearState = false;
    // The area loaded last shows areas 0..this.
    int32_t shownAreaLimit = kAreaCount - 1;

    // ---- art and controls, bound by the scene
    engine::SpritePtr tile;
    std::vector<engine::Handle<engine::ui::Image>> areaImgs;
    engine::Handle<engine::ui::Image> flag;
    std::vector<engine::Handle<engine::ui::Image>> walls;
    std::vector<engine::Handle<engine::ui::Button>> BtnsZhuangshi;
    std::map<int32_t, engine::SpritePtr> tiles_ZS;
    engine::Handle<engine::ui::Toggle> toggle_area, toggle_wall, toggle_collider, toggle_building,
        toggle_zhuangshi, toggle_clear;
    std::vector<engine::Handle<engine::ui::Toggle>> toggle_areas;
    engine::Handle<engine::GameObject> wallEditor, list_area, list_wall, listZhuangshi, buildingChoose;
    engine::Handle<engine::ui::Button> buildingButton;

    void Awake() override;
    void OnDestroy() override;
    // The start-up of the layer tools: overlay parents, bindings, what is hidden, the entry.
    void Init();

    // ---- the layers, the record's own (null while the record has none)
    MapData::Grid<int32_t>* areaData() const;
    std::vector<MapData::Grid<int32_t>>* wallData() const;
    MapData::Grid<int32_t>* colliders() const;
    MapData::Grid<int32_t>* zhuangshiData() const;

    // ---- toggles
    void Toggle_Area(bool enable);
    void Toggle_Wall(bool enable);
    void Toggle_Collider(bool enable);
    void OnValueChange_Building(bool isOn);
    void OnValueChange_Zhuangshi(bool isOn);
    void Toggle_Clear(bool isClear);

    // ---- choosing
    void Click_ChooseArea(int32_t index);
    void Click_ShowAreas(int32_t layer);
    void Click_WallTile(int32_t index);
    void ClickBuilding();
    void ClickZhuangshi(engine::ui::Button* btn);
    void Click_ClearData();
    void ClearZhuangshiData();
    void AddZhuangshi(engine::GameObject* go);
    engine::Color GetAreaColor(int32_t index) const;
    void SetWallEnabled(bool enable);

    // ---- painting, one brush cell at a time (x the row, y the column)
    void SetArea(engine::Vector2Int pos);
    void SetWall(engine::Vector2Int pos);
    void SetCollider(engine::Vector2Int pos);
    void SetBuilding(engine::Vector2Int pos);
    void SetZS(engine::Vector2Int pos);

    // ---- loading the layers into their overlays
    void LoadAradData(int32_t layer);
    void LoadWallData();
    void LoadCollidersData();
    void LoadZS();

    // The tile grid was created, reset, loaded or grown: overlays built again from the
    // record, and the layer being edited loaded again.
    void OnMapReplaced();
    // The entry back to the default building at (0, 0).
    void ResetBuilding();
    // The entry from the record's building text (a map was loaded); kept when it cannot be read.
    void TakeBuildingFromRecord();
    // The building's column moves with columns added before the old ones.
    void ShiftBuilding(int32_t columns);

private:
    size_t Rows() const;
    size_t Columns() const;
    MapData::Grid<int32_t> NewLayer(int32_t fill) const;
    engine::GameObject* MakeOverlay(engine::GameObject* parent, int32_t i, int32_t j, int order,
                                    const std::string& name);
    void ShowValue(engine::GameObject* obj, engine::SpritePtr sprite, engine::Color color, bool shown);
    void BuildOverlay(ObjectGrid& grid, engine::GameObject* parent, const MapData::Grid<int32_t>* layer,
                      int order, const std::string& prefix);
    void DestroyOverlay(ObjectGrid& grid);
    void DrawAreaCell(int32_t i, int32_t j);
    void DrawWallCell(int32_t i, int32_t j);
    void DrawColliderCell(int32_t i, int32_t j);
    void DrawZsCell(int32_t i, int32_t j);
    engine::GameObject* OverlayAt(ObjectGrid& grid, int32_t i, int32_t j);
    void EnterLayer(int32_t state, bool brushTo1, bool tintRed);
    void LeaveLayer(bool brushTo1, bool tintWhite);
    void ShowPalette(bool shown);
    void ShowBuildingSprite();
    void Tint(engine::Color c);
    void LogUnknown(const std::string& layer, int32_t value, int32_t i, int32_t j);

    std::vector<std::string> unknownLogged_;
    bool settingAreaToggles_ = false;
};

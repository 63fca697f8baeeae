/*
 * Registers the drawing rules for the map's sprites and the builders that turn an empty object
 * into a tile, tree, marker or widget. The two halves meet through sprite names: a rule is added
 * under a name, and a builder loads the sprite of that name when it runs. Road, wall and tree
 * names come from the tables of MapBuildingManager, so those must be filled before Register is
 * called. The art is added once, while the templates are registered again on each call.
 */
#include "core/PackagedResources.h"

#include <utility>

#include "city/Bank.h"
#include "city/BuildingModels.h"
#include "city/BuoyancyPromptManager.h"
#include "city/CarModels.h"
#include "city/KindArt.h"
#include "city/MapBuildingManager.h"
#include "city/NpcModels.h"
#include "city/PiaoFuXiangZiManager.h"
#include "city/RoadSignCheck.h"
#include "core/MapArt.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "panels/UI_building_time.h"

using engine::Color;
using engine::GameObject;
using engine::MakeStyle;
using engine::PixelBuffer;
using engine::Placeholders;
using engine::PlaceholderShape;
using engine::PlaceholderStyle;
using engine::Resources;
using engine::SpriteRenderer;
using engine::Templates;
using engine::Vector2;

namespace {

// One row feeds both halves: `name` is the sprite's rule and the last part of the template path,
// and `colour` is both the base colour and the seed given to PaintGround.
struct GroundArt {
    const char* name;
    mapart::Ground kind;
    uint32_t colour;
};
// The first row has a second use: RegisterArt takes a rule under its name as the sign that all the
// art is already there. A row added here also appears in TileNames.
const GroundArt kGrounds[] = {
    {"map_tile_ground_1", mapart::Ground::Grass, 0x71904F},
    {"map_tile_ground_2", mapart::Ground::Grass, 0x678849},
    {"map_tile_ground_3", mapart::Ground::Meadow, 0x769553},
    {"map_tile_paving_1", mapart::Ground::Paving, 0xA49682},
    {"map_tile_paving_2", mapart::Ground::Paving, 0x938673},
    {"map_tile_dirt_1", mapart::Ground::Dirt, 0x8E7452},
    {"map_tile_water_1", mapart::Ground::Water, 0x3F6F8C},
    {"map_tile_rock_1", mapart::Ground::Rock, 0x6F7A5C},
};

// Tree sprites by tree code 0..4, in the order of the map's tree table.
const std::pair<mapart::TreeKind, uint32_t> kTrees[] = {
    {mapart::TreeKind::Oak, 0x4E7A3C},    {mapart::TreeKind::Pine, 0x2F5E3A},
    {mapart::TreeKind::Poplar, 0x5B8A40}, {mapart::TreeKind::Bush, 0x46703A},
    {mapart::TreeKind::Copper, 0xB0642E},
};

// Stone of the three wall styles of the open land (town hall up to 6, 7 to 11, 12 and up).
const uint32_t kWallStone[3] = {0x9C8C74, 0x8E5442, 0x59626C};

// Size, colour and pivot go into the style, and the painter receives the pixel buffer and the base
// colour. The pivot is a fraction of the image: {0.5, 0} puts the object's origin at the middle of
// the lower edge, {0.5, 0.5} at the centre.
PlaceholderStyle Painted(int w, int h, Color colour, Vector2 pivot,
                         std::function<void(PixelBuffer&, Color)> painter) {
    PlaceholderStyle s = MakeStyle(PlaceholderShape::Card, w, h, colour, pivot, "-");
    s.painter = std::move(painter);
    return s;
}

// An object showing one sprite.
GameObject* SpriteObject(GameObject& root, const std::string& sprite, int order = 0) {
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(sprite);
    r->sortingOrder = order;
    return &root;
}

// The marker is returned inactive, and the caller may still turn it. Sorting order 1 puts it above
// the sprite of its parent, which has order 0.
GameObject* HiddenMarker(GameObject* parent, const std::string& name, const std::string& sprite,
                         engine::Vector3 local) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->SetLocalPosition(local);
    SpriteObject(*marker, sprite, 1);
    marker->SetActive(false);
    return marker;
}

// The arrows of a road tile and the signs of the marker point up-left, up-right,
// down-right and down-left along the tile's edges (degrees, the arrow drawn pointing right).
const float kRoadArrowAngles[4] = {153.43f, 26.57f, -26.57f, -153.43f};

// The neighbour code each road template name shows; the marker has none.
std::vector<std::pair<std::string, std::string>> RoadNamesAndCodes() {
    // Joins the three tables into one list, so that the art and the templates loop over the same
    // names. The entry "9999" is left out because "roadsign" gets its own rule and its own
    // template.
    MapBuildingManager& map = MapBuildingManager::Instance();
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto* table : {&map.roadFlag2Name_1, &map.roadFlag2Name_2, &map.roadFlag2Name_3})
        for (const auto& [code, name] : *table)
            if (code != "9999") out.emplace_back(name, code);
    return out;
}

// The paving follows from the end of the name: "_1" is packed earth, "_2" iron-grey setts,
// anything else cobbles. The start tiles carry no such ending, so two of them are named outright.
// The length test comes first because size() - 2 would wrap round for a shorter name.
Color RoadPaving(const std::string& name) {
    bool level0 = name.size() > 2 && name.compare(name.size() - 2, 2, "_1") == 0;
    bool level2 = name.size() > 2 && name.compare(name.size() - 2, 2, "_2") == 0;
    if (name == "roadstart1") level0 = true;
    if (name == "roadstart3") level2 = true;
    if (level0) return Color::FromHex(0xA08A66);  // packed earth
    if (level2) return Color::FromHex(0x6C7074);  // iron-grey setts
    return Color::FromHex(0x9A948A);              // cobbles
}

// The painters are stored in the rules and run later, so each lambda captures copies of the values
// it needs; a reference to a loop variable would be dead by then.
void RegisterArt() {
    // Drawn once: later calls only register the templates again.
    if (Placeholders::HasRule(kGrounds[0].name)) return;
    for (const GroundArt& g : kGrounds) {
        mapart::Ground kind = g.kind;
        uint32_t seed = g.colour;
        // The ground image is wider than a tile by two bleeds and higher by one. With the pivot in
        // the centre it spills one bleed over the left and right and half a bleed over the top and
        // bottom, so neighbouring tiles overlap instead of meeting edge to edge.
        Placeholders::AddRule(g.name, Painted(mapart::kTileW + 2 * mapart::kGroundBleed,
                                              mapart::kTileH + mapart::kGroundBleed, Color::FromHex(g.colour),
                                              {0.5f, 0.5f}, [kind, seed](PixelBuffer& px, Color base) {
                                                  mapart::PaintGround(px, kind, base, seed);
                                              }));
    }
    // Each road shape is painted from its neighbour code, while the base colour comes from the
    // name alone.
    for (const auto& [name, code] : RoadNamesAndCodes()) {
        std::string c = code;
        Placeholders::AddRule(name,
                              Painted(mapart::kTileW, mapart::kTileH, RoadPaving(name), {0.5f, 0.0f},
                                      [c](PixelBuffer& px, Color base) { mapart::PaintRoad(px, c, base); }));
    }
    Placeholders::AddRule("roadsign", Painted(mapart::kTileW, mapart::kTileH, Color::White(), {0.5f, 0.0f},
                                              [](PixelBuffer& px, Color) { mapart::PaintRoadSign(px); }));
    Placeholders::AddRule("road_arrow", MakeStyle(PlaceholderShape::Arrow, 60, 36, Color(1, 1, 1, 1)));
    Placeholders::AddRule("road_highlight", MakeStyle(PlaceholderShape::Tile, mapart::kTileW, mapart::kTileH,
                                                      Color(1, 1, 1, 1), {0.5f, 0.0f}, "-"));
    // The tutorial's cell marker stands where a road tile does, so it covers its cell.
    Placeholders::AddRule("guide_tile", MakeStyle(PlaceholderShape::Tile, mapart::kTileW, mapart::kTileH,
                                                  Color(1, 1, 1, 1), {0.5f, 0.0f}, "-"));

    // Wall pieces: the piece code's shape in the stone of its style.
    MapBuildingManager& map = MapBuildingManager::Instance();
    // A key is the style times ten plus the piece code: 17 is style 1 and code 7, a CornerL in the
    // stone 0x8E5442. Keys have to stay within 0 to 29, since kWallStone has three entries and the
    // code indexes ten pieces.
    for (const auto& [key, name] : map.wallFlag2Name) {
        int32_t code = key % 10, type = key / 10;
        static const mapart::WallPiece pieces[10] = {mapart::WallPiece::Gate,     mapart::WallPiece::Gate,
                                                     mapart::WallPiece::Gate,     mapart::WallPiece::Gate,
                                                     mapart::WallPiece::Straight, mapart::WallPiece::Straight,
                                                     mapart::WallPiece::CornerB,  mapart::WallPiece::CornerL,
                                                     mapart::WallPiece::CornerT,  mapart::WallPiece::CornerR};
        mapart::WallPiece piece = pieces[code];
        // "L" pieces and gates run along a tile row, "R" pieces along a column.
        bool alongY = code == 0 || code == 2 || code == 4;
        std::string path = ResourcesManager::WALLPATH + "/" + name;
        // A wall piece gets a declared sprite and no template, unlike the roads and trees, which
        // are built as objects.
        Resources::DeclareSprite(path);
        Placeholders::AddRule(path, Painted(mapart::kTileW, mapart::kWallH, Color::FromHex(kWallStone[type]),
                                            {0.5f, 0.0f}, [piece, alongY](PixelBuffer& px, Color base) {
                                                mapart::PaintWall(px, piece, alongY, base);
                                            }));
    }

    // Trees and the lock mask.
    for (const auto& [code, name] : map.zsFlag2Name) {
        // The remainder keeps the index inside the five kinds: code 2 is a Poplar, and a code of 5
        // would start again at Oak. Codes must not be negative.
        auto [kind, colour] = kTrees[code % 5];
        mapart::TreeKind k = kind;
        Placeholders::AddRule(name,
                              Painted(mapart::kTreeW, mapart::kTreeH, Color::FromHex(colour), {0.5f, 0.0f},
                                      [k](PixelBuffer& px, Color base) { mapart::PaintTree(px, k, base); }));
    }
    Placeholders::AddRule(ResourcesManager::MASKNAME,
                          Painted(mapart::kTileW, mapart::kTileH, Color::FromHex(0x10161C), {0.5f, 0.0f},
                                  [](PixelBuffer& px, Color base) { mapart::PaintLockMask(px, base); }));

    // Cars, the speed-up effect, the production bubble.
    const uint32_t carColours[3] = {0x9A6B3C, 0x3E7468, 0x8C3A36};
    // The car numbers start at 1 and the colours at 0, so "car1" takes 0x9A6B3C and "car3" takes
    // 0x8C3A36.
    for (int k = 1; k <= 3; ++k)
        Placeholders::AddRule("car" + std::to_string(k),
                              Painted(180, 150, Color::FromHex(carColours[k - 1]), {0.5f, 0.2f},
                                      [k](PixelBuffer& px, Color base) { mapart::PaintCar(px, k, base); }));
    Placeholders::AddRule("effect_speedup", MakeStyle(PlaceholderShape::Circle, 160, 160,
                                                      Color::FromHex(0xFFD85A, 0.55f), {0.5f, 0.3f}, "-"));
    Placeholders::AddRule("build_productionStates", MakeStyle(PlaceholderShape::Circle, 90, 90,
                                                              Color::FromHex(0xF4EBD8), {0.5f, 0.0f}, "-"));

    // Icon families of the data records, under "UI/".
    for (const char* family : {"item_*", "head_*", "ui_B_*", "equip_*", "skill_*", "hero_*"})
        Placeholders::AddRule(GameConfig::UIPath + family, MakeStyle(PlaceholderShape::Icon, 128, 128));
}

// Only builders are stored here; an object gets its children and components when its template is
// built. Each builder therefore holds its own copy of the name, not a reference into the tables.
void RegisterTemplates() {
    const std::string& root = GameConfig::ResoucePath;
    for (const GroundArt& g : kGrounds) {
        std::string name = g.name;
        Templates::Register(root + ResourcesManager::TILEPATH + "/" + name,
                            [name](GameObject& t) { SpriteObject(t, name); });
    }
    // Road tiles: the sprite, then four direction arrows and the highlight (hidden until edited).
    for (const auto& [name, code] : RoadNamesAndCodes()) {
        std::string n = name;
        Templates::Register(root + ResourcesManager::ROADPATH + "/" + n, [n](GameObject& t) {
            // The tile's sprite keeps the default order 0, so that the arrows and the highlight,
            // at order 1, are drawn over it.
            SpriteObject(t, n);
            // The road sprite's origin is on its lower edge, so the middle of the tile lies
            // TileHeightHalf above it, and the arrows are placed around that point.
            const engine::Vector3 centre{0, GameConfig::TileHeightHalf, 0};
            // The order must match kRoadArrowAngles: up-left, up-right, down-right, down-left. An
            // offset of 0.9 across and 0.45 up has the slope 0.5, which is the 26.57 degrees of
            // entry 1.
            const engine::Vector3 towards[4] = {
                {-0.9f, 0.45f, 0}, {0.9f, 0.45f, 0}, {0.9f, -0.45f, 0}, {-0.9f, -0.45f, 0}};
            for (int i = 0; i < 4; ++i)
                HiddenMarker(&t, "arrow_" + std::to_string(i), "road_arrow", centre + towards[i])
                    ->SetLocalEulerAngles({0, 0, kRoadArrowAngles[i]});
            // The highlight stays at the origin because its rule has the same size and pivot as
            // the road tile, so it covers the tile exactly.
            HiddenMarker(&t, "highlight", "road_highlight", {0, 0, 0});
        });
    }
    // The marker is drawn at order 2 and its signs at order 3, above a road tile at 0 and that
    // tile's arrows at 1, so it can be seen when it stands on an existing road.
    Templates::Register(root + ResourcesManager::ROADPATH + "/roadsign", [](GameObject& t) {
        SpriteObject(t, "roadsign", 2);
        const engine::Vector3 centre{0, GameConfig::TileHeightHalf, 0};
        const engine::Vector3 towards[4] = {
            {-0.9f, 0.45f, 0}, {0.9f, 0.45f, 0}, {0.9f, -0.45f, 0}, {-0.9f, -0.45f, 0}};
        // Added before the loop because the loop stores each sign in this component.
        auto* marker = t.AddComponent<RoadSignCheck>();
        for (int i = 0; i < 4; ++i) {
            // Made by hand and not through HiddenMarker, since these signs start active and need a
            // higher sorting order.
            GameObject* sign = GameObject::Create("sign_" + std::to_string(i), &t);
            sign->SetLocalPosition(centre + towards[i]);
            sign->SetLocalEulerAngles({0, 0, kRoadArrowAngles[i]});
            SpriteObject(*sign, "road_arrow", 3);
            // The index is the direction, in the same order as the offsets and angles above;
            // changing one of the three alone would mix up the directions.
            marker->signs[static_cast<size_t>(i)] = sign;
        }
    });
    MapBuildingManager& map = MapBuildingManager::Instance();
    for (const auto& [code, name] : map.zsFlag2Name) {
        std::string n = name;
        // Unlike TILEPATH and ROADPATH, this path is joined without a slash, so the constant has
        // to end with its own. Trees have order 1, above the ground tiles at 0.
        Templates::Register(root + GameConfig::BuildingsPrefabPath + n,
                            [n](GameObject& t) { SpriteObject(t, n, 1); });
    }
    // Order 2 draws the lock mask over the ground at 0 and the trees at 1.
    Templates::Register(root + GameConfig::BuildingsPrefabPath + ResourcesManager::MASKNAME,
                        [](GameObject& t) { SpriteObject(t, ResourcesManager::MASKNAME, 2); });
    Templates::Register(root + ResourcesManager::EFFECTPATH + "effect_speedup",
                        [](GameObject& t) { KindArt::BuildSpeedupEffect(t); });
    // These classes register their own templates, so a change to a building, car or person model
    // is made there. The widgets below pass their Build functions as the builders instead.
    BuildingModels::Register();
    PiaoFuXiangZiManager::RegisterTemplates();
    CarModels::Register();
    NpcModels::Register();
    Templates::Register(root + GameConfig::UIPath + UI_building_time::UINAME, UI_building_time::Build);
    Templates::Register(root + GameConfig::UIPath + BuoyancyPromptManager::UINAME,
                        BuoyancyPromptManager::Build);
    Templates::Register(root + GameConfig::UIPath + Bank::SIGN_TEMPLATE, Bank::BuildCoinSign);
}

}  // namespace

// The list is built on the first call and then kept, so the returned reference stays valid. It
// reads only kGrounds and works before Register has run.
const std::vector<std::string>& PackagedResources::TileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const GroundArt& g : kGrounds) v.push_back(g.name);
        return v;
    }();
    return names;
}

// The art goes first, so its rules are in place before any template can be built: SpriteObject
// loads its sprite by name at that moment.
void PackagedResources::Register() {
    RegisterArt();
    RegisterTemplates();
}

/*
 * Turns one table of building models into templates that build each model's object tree, and
 * registers the placeholder art those trees load by sprite name. Register puts the art rules in
 * first, then one template per table row, then the sign and the production bubble. A template adds
 * the kind's component to the root and then fills that component's references with the children it
 * creates, so the component has to come first. Sprite names link the two halves: a name loaded
 * while building has to match the name its rule was given. Positions are measured from the root,
 * which is the standing point of the anchor tile.
 */
#include "city/BuildingModels.h"

#include <algorithm>
#include <memory>

#include "city/Build_productionStates.h"
#include "city/BuildingHintFullTechDiamond.h"
#include "city/BuildingKinds.h"
#include "city/KindArt.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "panels/heroes/UI_Ads_Button.h"

using engine::AnimationClip;
using engine::ClipKey;
using engine::ClipProperty;
using engine::Color;
using engine::GameObject;
using engine::MakeStyle;
using engine::Placeholders;
using engine::PlaceholderShape;
using engine::Vector2;
using engine::Vector3;

namespace {

// One step along either grid axis moves a point by kHalfW across and kHalfH up or down the screen.
constexpr float kHalfW = GameConfig::TileWidthHalf;
constexpr float kHalfH = GameConfig::TileHeightHalf;
// Placeholder art is sized in pixels while the map is laid out in units; RegisterArt multiplies by
// this so that a block comes out as wide as its footprint.
constexpr int kPixelsPerUnit = 100;
// One constant serves both the art rule and the sprite load, so the two names cannot drift apart.
constexpr const char* kAdvertSprite = "building_ads_speedup";

// The last two values are the side in tiles and the door direction: Big gives a 2 x 2 model with a
// door, Small a single tile without one.
BuildingModels::Model Big(const char* name, int32_t smallType) { return {name, smallType, 2, 5}; }
BuildingModels::Model Small(const char* name, int32_t smallType) { return {name, smallType, 1, 0}; }

// The block colour of a model: a few kinds have their own, the rest one from the name.
Color BlockColour(const std::string& model) {
    static const std::pair<const char*, uint32_t> kColours[] = {
        {"building_townhall", 0xB8893A}, {"building_warehouse", 0x8A5E3C}, {"building_bank", 0x3E7A6A},
        {"building_farm", 0xC9A646},     {"building_sawmill", 0x7C5A34},   {"building_mine", 0x6E6A66},
        {"building_ranch", 0x9BB06A},
    };
    // The name has to match exactly; a model that is not listed falls through to the colour
    // derived from its name.
    for (const auto& [name, hex] : kColours)
        if (model == name) return Color::FromHex(hex);
    return Placeholders::ColorFor(model);
}

// "building_garden_estate" -> "Garden Estate": the label on the block's roof.
std::string Label(const std::string& model) {
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test, and 9 is the length of "building_". A name without the prefix is labelled
    // whole.
    std::string name = model.rfind("building_", 0) == 0 ? model.substr(9) : model;
    bool start = true;
    for (char& c : name) {
        if (c == '_') {
            c = ' ';
            start = true;
        } else if (start) {
            // toupper is undefined for negative values, hence the cast through unsigned char. A
            // digit passes through unchanged, so "herohouse_1" becomes "Herohouse 1".
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            start = false;
        }
    }
    return name;
}

// Gives the renderer back so that the caller can mark it static or keep it. In BuildModel the
// orders are 0 for the shadow and selection ring, 1 for the body and scaffold, 2 for the markers,
// 3 for the door, flag and walls, 4 for the dust and 5 for the advert.
engine::SpriteRenderer* Sprite(GameObject* obj, const std::string& sprite, int order) {
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Resources::LoadSprite(sprite);
    r->sortingOrder = order;
    return r;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = {0, 0, 0}) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->SetLocalPosition(at);
    return obj;
}

// The clip is taken by value and moved into shared ownership, so a caller's local clip may go out
// of scope once the state is added.
std::shared_ptr<AnimationClip> Clip(AnimationClip clip) {
    return std::make_shared<AnimationClip>(std::move(clip));
}

// The building's little bounce on selection and completion.
void AddBounce(GameObject* model) {
    auto* anim = model->AddComponent<engine::Animator>();
    AnimationClip clip("building_bounce", false);
    // A squash, a stretch and back: the first and last keys are both full scale, so the model is
    // left undistorted after 0.34 s.
    clip.Track(ClipProperty::LocalScale, {ClipKey(0, {1, 1, 1}), ClipKey(0.1f, {1.06f, 0.94f, 1}),
                                          ClipKey(0.22f, {0.97f, 1.04f, 1}), ClipKey(0.34f, {1, 1, 1})});
    anim->AddState(clip.name, Clip(clip));
}

// A piece that plays once when shown: it pops up and fades.
void AddBurst(GameObject* obj, const std::string& name, float seconds) {
    auto* anim = obj->AddComponent<engine::Animator>();
    AnimationClip clip(name, false);
    // The key times scale with the length. At 1.2 s the piece overshoots to 1.1 at 0.48 s, stays
    // opaque until 0.84 s and is fully transparent at 1.2 s.
    clip.Track(ClipProperty::LocalScale,
               {ClipKey(0, {0.3f, 0.3f, 1}, engine::Ease::OutQuad), ClipKey(seconds * 0.4f, {1.1f, 1.1f, 1}),
                ClipKey(seconds, {1, 1, 1})});
    clip.Track(ClipProperty::Alpha,
               {ClipKey::Alpha(0, 1), ClipKey::Alpha(seconds * 0.7f, 1), ClipKey::Alpha(seconds, 0)});
    anim->AddState(clip.name, Clip(clip));
}

// The standing point of footprint tile (dx, dy) from the anchor's: half a tile below its centre.
Vector3 TileStanding(int dx, int dy) {
    // A step along x goes right and up, a step along y right and down. Tile (0, -1) therefore
    // stands at (-kHalfW, kHalfH), and (1, -1) at (0, 2 * kHalfH), straight behind the anchor.
    return {static_cast<float>(dx + dy) * kHalfW, static_cast<float>(dx - dy) * kHalfH, 0};
}

void BuildModel(GameObject& root, const BuildingModels::Model& m) {
    // Comes before the children because their references are stored on this component. A type
    // without a kind gets the plain base, so decorations can be filled in the same way.
    Structure* s = BuildingKinds::AddKind(root, m.smallType);
    const float n = static_cast<float>(m.size);
    const float height = n * GameConfig::TileHeight;  // the footprint's height on screen

    GameObject* holder = Child(&root, "buildObjectParent");
    s->buildObjectParent = holder;
    GameObject* model = Child(holder, "model");
    // The building's body, scaffold, door and shadow are drawn with the cached map layers;
    // the markers, signs and effects that come and go are drawn each frame.
    Sprite(model, "standin_" + m.name, 1)->SetStatic(true);
    // Has to precede the GetComponent below, which looks up the model's Animator and stores it as
    // the building's animation.
    AddBounce(model);
    s->buildingObject = model;
    KindArt::AddMovingParts(*model, *s, m.smallType);
    s->animation = model->GetComponent<engine::Animator>();

    GameObject* creating = Child(&root, "building_CreatingObj");
    Sprite(creating, m.size > 1 ? "building_scaffold" : "building_scaffold_small", 1)->SetStatic(true);
    // Hidden at first, so a fresh model shows its finished body until the scaffold is activated.
    creating->SetActive(false);
    s->building_CreatingObj = creating;

    // One marker per footprint tile, in the order the cells are listed: the anchor first.
    const int tiles[4][2] = {{0, 0}, {1, 0}, {0, -1}, {1, -1}};
    // size * size takes the first entry alone for a decoration and all four for a building. The
    // table covers sides of 1 and 2 and no more, so a larger footprint needs more entries here.
    for (int i = 0; i < m.size * m.size; ++i) {
        GameObject* marker =
            Child(&root, "okHint_" + std::to_string(i), TileStanding(tiles[i][0], tiles[i][1]));
        Sprite(marker, "building_tilehint", 2);
        Sprite(Child(marker, "inner"), "building_tilehint_inner", 2);
        s->okHints.emplace_back(marker);
    }
    s->doorDirection = m.doorDirection;
    // A decoration has direction 0: no door object is made and the component's door reference is
    // left untouched.
    if (m.doorDirection != 0) {
        GameObject* door = Child(&root, "door", TileStanding(0, 0));
        Sprite(door, "building_door", 3)->SetStatic(true);
        s->door = door;
    }
    GameObject* shadow = Child(&root, "shadow");
    Sprite(shadow, m.size > 1 ? "building_shadow" : "building_shadow_small", 0)->SetStatic(true);
    s->shadows.emplace_back(shadow);
    // Half the height is the middle of the footprint; the selection ring below is centred on the
    // same point.
    GameObject* flag = Child(&root, "hideFlag", {0, height * 0.5f, 0});
    Sprite(flag, "building_hideflag", 3);
    s->hideFlag.emplace_back(flag);

    GameObject* dust = Child(&root, "effect_building", {0, height * 0.3f, 0});
    Sprite(dust, "building_dust", 4);
    AddBurst(dust, "building_dust", 1.2f);
    s->effects_Building.emplace_back(dust);
    GameObject* ring = Child(&root, "effect_click", {0, height * 0.5f, 0});
    // Order 0 keeps the ring on the ground, beneath the body at order 1.
    Sprite(ring, m.size > 1 ? "building_selection" : "building_selection_small", 0);
    AddBurst(ring, "building_selection", 0.4f);
    s->effects_Click.emplace_back(ring);

    // The completion walls rise around the footprint's two front sides.
    const Vector3 wallAt[2] = {{-n * kHalfW * 0.5f, n * kHalfH * 0.5f, 0},
                               {n * kHalfW * 0.5f, n * kHalfH * 0.5f, 0}};
    // Each wall stands at the middle of a front edge. The left edge runs from (0, 0) to (-n *
    // kHalfW, n * kHalfH), so for n = 2 its wall is at (-kHalfW, kHalfH).
    for (int i = 0; i < 2; ++i) {
        GameObject* wall = Child(&root, "wall_" + std::to_string(i), wallAt[i]);
        Sprite(wall, i == 0 ? "building_wall_l" : "building_wall_r", 3);
        // The burst takes its length from the celebration, so the wall's fade finishes after
        // exactly that time.
        AddBurst(wall, "building_wall", Structure::kCelebrationSeconds);
        wall->SetActive(false);
        s->walls.emplace_back(wall);
    }
    // One firework goes to each side above the roof: for n = 2 they are 1.6 units left and right
    // of the anchor.
    for (int i = 0; i < 2; ++i) {
        GameObject* firework = Child(&root, "firework_" + std::to_string(i),
                                     {(i == 0 ? -1.0f : 1.0f) * n * 0.8f, height * 1.4f, 0});
        KindArt::BuildFirework(*firework);
        firework->SetActive(false);
        s->Fireworks.emplace_back(firework);
    }

    // Bare anchors with nothing drawn on them. Their heights are multiples of the footprint's, so
    // the timer stays above the speed-up and state anchors for both sizes.
    s->timerPos = Child(&root, "timerPos", {0, height * 1.9f, 0});
    s->speedUpProducePivot = Child(&root, "speedUpProducePivot", {0, height * 1.6f, 0});
    s->pivotTrans = Child(&root, "pivot");
    GameObject* state = Child(&root, "structureState", {0, height * 1.6f, 0});
    s->structureState = state;

    auto* collider = root.AddComponent<engine::PolygonCollider2D>();
    // The corners of the footprint diamond in order: front, right, back, left. A tap counts on the
    // ground the building covers, not on the whole of its taller art.
    collider->points = {{0, 0}, {n * kHalfW, n * kHalfH}, {0, height}, {-n * kHalfW, n * kHalfH}};

    // The family's advert button left of the roof, nearer than the building so a tap on
    // it reaches it first.
    if (const int32_t family = BuildingModels::AdvertFamily(m.smallType); family > 0) {
        GameObject* ads = Child(&root, AdsSpeedupBtn::RESNAME, {-n * kHalfW * 0.75f, height * 0.95f, -1});
        Sprite(ads, kAdvertSprite, 5);
        // This takes the family number, not the building's own small type.
        ads->AddComponent<AdsSpeedupBtn>()->structureType = family;
        ads->AddComponent<engine::BoxCollider2D>()->size = {0.7f, 0.7f};
        // The button is made even while adverts are off and merely hidden; the setting is read
        // here once, as the model is built.
        ads->SetActive(GameConfig::ShowAds);
    }
}

void RegisterArt() {
    KindArt::Register();
    // The pixel widths of two tiles and of one, and the height of one; the casts drop any
    // fraction.
    const int w2 = static_cast<int>(2 * GameConfig::TileWidth * kPixelsPerUnit);
    const int w1 = static_cast<int>(GameConfig::TileWidth * kPixelsPerUnit);
    const int h1 = static_cast<int>(GameConfig::TileHeight * kPixelsPerUnit);
    // Walks the same table as Register, so a new row gets its block without a further line here.
    for (const BuildingModels::Model& m : BuildingModels::All()) {
        const int width = m.size > 1 ? w2 : w1;
        Placeholders::AddRule("standin_" + m.name,
                              MakeStyle(PlaceholderShape::Block, width, width, BlockColour(m.name),
                                        {0.5f, 0.0f}, Label(m.name)));
    }
    // The bottom centre of the image: it stands on its object's position and extends upwards from
    // there.
    const Vector2 standing{0.5f, 0.0f};
    Placeholders::AddRule("building_scaffold", MakeStyle(PlaceholderShape::Block, w2, w2 * 3 / 4,
                                                         Color::FromHex(0x8C6A44), standing, "..."));
    Placeholders::AddRule("building_scaffold_small", MakeStyle(PlaceholderShape::Block, w1, w1 * 3 / 4,
                                                               Color::FromHex(0x8C6A44), standing, "..."));
    Placeholders::AddRule("building_tilehint",
                          MakeStyle(PlaceholderShape::Tile, w1, h1, Color(1, 1, 1, 0.55f), standing, "-"));
    // A half-size tile whose pivot lies half its own height below it. That lifts it by h1 / 4 and
    // puts its middle at h1 / 2, the middle of the outer marker.
    Placeholders::AddRule("building_tilehint_inner", MakeStyle(PlaceholderShape::Tile, w1 / 2, h1 / 2,
                                                               Color(1, 1, 1, 0.8f), {0.5f, -0.5f}, "-"));
    // The pivot is 0.6 of the height below the image, so the 80 pixel arrow floats 48 pixels above
    // the standing point.
    Placeholders::AddRule("building_door", MakeStyle(PlaceholderShape::Arrow, 80, 80,
                                                     Color::FromHex(0xF2D16B), {0.5f, -0.6f}, "-"));
    // Two tiles wide and two high, which covers the same diamond as the four tile markers
    // together.
    Placeholders::AddRule("building_shadow", MakeStyle(PlaceholderShape::Tile, w2, h1 * 2,
                                                       Color(0, 0, 0, 0.25f), standing, "-"));
    Placeholders::AddRule("building_shadow_small",
                          MakeStyle(PlaceholderShape::Tile, w1, h1, Color(0, 0, 0, 0.25f), standing, "-"));
    Placeholders::AddRule("building_hideflag", MakeStyle(PlaceholderShape::Card, 90, 120,
                                                         Color::FromHex(0xB8893A), {0.5f, 0.0f}, "i"));
    Placeholders::AddRule("building_dust", MakeStyle(PlaceholderShape::Circle, 200, 120,
                                                     Color(0.85f, 0.8f, 0.7f, 0.6f), {0.5f, 0.5f}, "-"));
    Placeholders::AddRule("building_selection", MakeStyle(PlaceholderShape::Circle, w2, h1 * 2,
                                                          Color(1, 0.9f, 0.4f, 0.3f), {0.5f, 0.5f}, "-"));
    Placeholders::AddRule(
        "building_selection_small",
        MakeStyle(PlaceholderShape::Circle, w1, h1, Color(1, 0.9f, 0.4f, 0.3f), {0.5f, 0.5f}, "-"));
    // The star lets one rule serve both building_wall_l and building_wall_r.
    Placeholders::AddRule("building_wall_*", MakeStyle(PlaceholderShape::Wall, w1, 240,
                                                       Color::FromHex(0xA08E74), {0.5f, 0.0f}, "-"));
    Placeholders::AddRule("building_firework", MakeStyle(PlaceholderShape::Diamond, 140, 140,
                                                         Color::FromHex(0xFFCF4A), {0.5f, 0.5f}, "-"));
    // This rule and the next two draw the faces that the sign's template loads in Register.
    Placeholders::AddRule("hint_new_diamond", MakeStyle(PlaceholderShape::Diamond, 96, 96,
                                                        Color::FromHex(0x7FD3F2), {0.5f, 0.0f}, "-"));
    Placeholders::AddRule("hint_new_tech", MakeStyle(PlaceholderShape::Circle, 96, 96,
                                                     Color::FromHex(0x9BE07A), {0.5f, 0.0f}, "T"));
    Placeholders::AddRule("hint_new_full", MakeStyle(PlaceholderShape::Card, 96, 96, Color::FromHex(0xE0A040),
                                                     {0.5f, 0.0f}, "!"));
    Placeholders::AddRule(
        "build_productionStates_slot",
        MakeStyle(PlaceholderShape::Icon, 64, 64, Color::FromHex(0xF4EBD8), {0.5f, 0.5f}, "-"));
    Placeholders::AddRule(kAdvertSprite, MakeStyle(PlaceholderShape::Icon, 64, 64, Color::FromHex(0x7FD36B),
                                                   {0.5f, 0.5f}, "AD"));
    Placeholders::AddRule(
        Build_productionStates::STOPICON,
        MakeStyle(PlaceholderShape::Circle, 64, 64, Color::FromHex(0xC8402F), {0.5f, 0.5f}, "!"));
}

}  // namespace

// Built on the first call and kept for the rest of the run, so references and pointers into it
// stay valid. Names have to be unique, since Find stops at the first match, while small types may
// repeat: the five hero houses share type 1. A new row gets its art and its template from the
// loops over this table.
const std::vector<BuildingModels::Model>& BuildingModels::All() {
    static const std::vector<Model> models = {
        Big("building_townhall", 13),
        Big("building_house", 0),
        Big("building_apartment", 34),
        Big("building_garden_estate", 35),
        Big("building_villa", 36),
        Big("building_mansion", 37),
        Big("building_farm", 20),
        Big("building_ranch", 18),
        Big("building_sawmill", 19),
        Big("building_mine", 17),
        Big("building_food_works", 7),
        Big("building_smeltery", 8),
        Big("building_textile_mill", 9),
        Big("building_bakery", 24),
        Big("building_noodle_house", 21),
        Big("building_bistro", 22),
        Big("building_apothecary", 25),
        Big("building_hatter", 31),
        Big("building_cobbler", 30),
        Big("building_tea_house", 23),
        Big("building_armourer", 29),
        Big("building_sweet_shop", 32),
        Big("building_gunsmith", 28),
        Big("building_winery", 27),
        Big("building_herohouse_1", 1),
        Big("building_herohouse_2", 1),
        Big("building_herohouse_3", 1),
        Big("building_herohouse_4", 1),
        Big("building_herohouse_5", 1),
        Big("building_steam_pump", 2),
        Big("building_steam_works", 38),
        Big("building_steam_centre", 39),
        Big("building_water_tower", 3),
        Big("building_reservoir", 40),
        Big("building_waterworks", 41),
        Big("building_warehouse", 4),
        Big("building_museum", 5),
        Big("building_tech_centre", 11),
        Big("building_bank", 15),
        Big("building_barracks", 14),
        Big("building_tavern", 16),
        Big("building_smithy", 26),
        Small("building_wildflowers", 42),
        Small("building_flower_bed", 43),
        Small("building_roses", 44),
        Small("building_brazier", 45),
        Small("building_shrubs", 46),
        Small("building_rest_area", 47),
        Small("building_ornamental_tree", 48),
        Small("building_signal_tower", 49),
        Small("building_blossom_tree", 50),
        Small("building_purple_plum", 51),
        Small("building_sewer_grate", 52),
    };
    return models;
}

// Compares whole names, case included. The result points into the static table, so the caller must
// not free it; an unknown name gives null.
const BuildingModels::Model* BuildingModels::Find(const std::string& name) {
    const auto& all = All();
    auto it = std::find_if(all.begin(), all.end(), [&](const Model& m) { return m.name == name; });
    return it == all.end() ? nullptr : &*it;
}

int32_t BuildingModels::AdvertFamily(int32_t smallType) {
    using S = GameConfig::SMALLTYPES;
    // The raw-material producers are named one by one, so this test does not depend on how their
    // values are ordered.
    if (smallType == EnumValue(S::Farm) || smallType == EnumValue(S::Mine) ||
        smallType == EnumValue(S::Rangeland) || smallType == EnumValue(S::Sawmill))
        return EnumValue(GameConfig::BUILDINGTYPE::Produce);
    // A range test, which relies on the factory types being consecutive; in the table they are 7,
    // 8 and 9.
    if (smallType >= EnumValue(S::Food) && smallType <= EnumValue(S::Textile))
        return EnumValue(GameConfig::BUILDINGTYPE::Factory);
    // The smithy's value lies inside the shops' range, so it has to be taken out by name: the
    // table's shops run from 21 to 32 with the smithy at 26. A type added inside that range would
    // count as a shop too.
    if (smallType >= EnumValue(S::ChineseFood) && smallType <= EnumValue(S::DessertShop) &&
        smallType != EnumValue(S::Tiejiangpu))
        return EnumValue(GameConfig::BUILDINGTYPE::Business);
    return 0;
}

void BuildingModels::Register() {
    // The art goes first, so the rules are in place before any template can load a sprite.
    RegisterArt();
    const std::string folder = GameConfig::ResoucePath + GameConfig::BuildingsPrefabPath;
    for (const Model& m : All()) {
        // The lambda keeps its own copy of the row, so building a model later does not depend on
        // the loop variable.
        Model model = m;
        engine::Templates::Register(folder + m.name, [model](GameObject& root) { BuildModel(root, model); });
    }
    engine::Templates::Register(folder + BuildingHintFullTechDiamond::RESNAME, [](GameObject& root) {
        auto* sign = root.AddComponent<BuildingHintFullTechDiamond>();
        // The sign starts with the full face. The list after it holds the faces in the order
        // diamond, tech, full, which has to be kept for anything that picks one by index.
        sign->icon = Sprite(&root, "hint_new_full", 21);
        sign->sprites = {engine::Resources::LoadSprite("hint_new_diamond"),
                         engine::Resources::LoadSprite("hint_new_tech"),
                         engine::Resources::LoadSprite("hint_new_full")};
    });
    engine::Templates::Register(folder + Build_productionStates::RESNAME, [](GameObject& root) {
        Sprite(&root, Build_productionStates::RESNAME, 20);
        auto* bubble = root.AddComponent<Build_productionStates>();
        // Element k holds k + 1 slots side by side.
        for (int k = 0; k < Build_productionStates::kElements; ++k) {
            // The elements all sit at the same spot inside the bubble, as alternatives for
            // different numbers of slots.
            GameObject* element = Child(&root, "state_" + std::to_string(k), {0, 0.45f, 0});
            for (int i = 0; i <= k; ++i) {
                // Centres the row with slots 0.7 apart: k = 1 gives -0.35 and 0.35, k = 2 gives
                // -0.7, 0 and 0.7. The division is done in float; in integers k = 1 would lose its
                // half and sit off centre.
                float x = (static_cast<float>(i) - static_cast<float>(k) / 2) * 0.7f;
                GameObject* slot = Child(element, "slot_" + std::to_string(i), {x, 0, 0});
                Sprite(slot, "build_productionStates_slot", 21);
            }
            bubble->stateObjs.emplace_back(element);
        }
    });
}

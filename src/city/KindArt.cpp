/*
 * Builds in code the small animated skeletons that stand on the city's buildings, and the
 * placeholder pictures for their slots. AddMovingParts picks the parts by small type: Machine,
 * Worker, Growing and Herd describe armatures, and Make turns a description into a playing
 * skeleton under the model. Farm, sawmill and ranch also keep handles to their parts in the
 * building object. Plant animations carry events that name worker animations, which ties the two
 * together. The kind_ sprite names in the slots must match the rules added in Register.
 */
#include "city/KindArt.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/BuildingKinds.h"
#include "city/ProductionKinds.h"
#include "city/TechCenter.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/SkeletonData.h"

using engine::ArmatureData;
using engine::Color;
using engine::GameObject;
using engine::MakeStyle;
using engine::Placeholders;
using engine::PlaceholderShape;
using engine::Skeleton;
using engine::SkeletonAnimation;
using engine::SlotData;
using engine::SlotKey;
using engine::Vector2;
using engine::Vector3;

namespace {

using SmallType = GameConfig::SMALLTYPES;

// Drawn above the building's block; the worker and the crops in front of the machine.
constexpr int kMachineOrder = 2;
// ProductObjects adds the skeleton's index to this, which reaches 7 with three skeletons and so
// stays below the worker's 8.
constexpr int kGrowingOrder = 5;
constexpr int kWorkerOrder = 8;

// Growing puts this tag in front of a worker animation's name to form the event name.
const std::string kEvent = NamedAnimations::kWorkerEventTag;

// The position is relative to the parent. The armature is held by shared pointer, so several
// skeletons can be made from one description.
Skeleton* Make(std::shared_ptr<ArmatureData> data, GameObject* parent, Vector3 at, int order) {
    Skeleton* s = Skeleton::Create(std::move(data), parent);
    s->gameObject()->SetLocalPosition(at);
    s->SetSortingOrder(order);
    s->PlayDefault(true);  // named from the start, for the scene dumps
    return s;
}

// A machine on the roof: a wheel that turns, a piston and a puff of smoke. The idle
// animation rocks the wheel; each working one turns it at its own pace.
std::shared_ptr<ArmatureData> Machine(const std::string& name, const std::vector<std::string>& animations) {
    auto data = std::make_shared<ArmatureData>(name);
    data->AddSlot({"wheel", "kind_wheel", {-1.1f, 3.2f}})
        .AddSlot({"piston", "kind_piston", {0.9f, 2.9f}})
        .AddSlot({"smoke", "kind_smoke", {0.9f, 3.8f}});
    for (size_t i = 0; i < animations.size(); ++i) {
        // The first name is the idle animation, so callers must list it first; the piston gets no
        // track here and the smoke's keys do not change.
        if (i == 0) {
            data->AddAnimation(SkeletonAnimation(animations[0], 2.0f)
                                   .Slot("wheel", {{0, {-0.04f, 0}}, {1.0f, {0.04f, 0}}, {2.0f, {-0.04f, 0}}})
                                   .Slot("smoke", {{0, {}, 0, 0}, {2.0f, {}, 0, 0}}));
            continue;
        }
        // The pace repeats every four animations: index 1 lasts 0.95 seconds, 2 lasts 1.1, 3 lasts
        // 1.25, and 4 is back at 0.8. Wheel and piston end on the pose they start from, so a
        // repeat joins without a jump.
        const float turn = 0.8f + 0.15f * static_cast<float>(i % 4);
        data->AddAnimation(SkeletonAnimation(animations[i], turn)
                               .Slot("wheel", {{0, {0, 0}, 0, 1, {1, 1}},
                                               {turn / 2, {0, 0.05f}, 0, 1, {1.08f, 0.92f}},
                                               {turn, {0, 0}, 0, 1, {1, 1}}})
                               .Slot("piston", {{0, {0, 0}}, {turn / 2, {0, -0.25f}}, {turn, {0, 0}}})
                               .Slot("smoke", {{0, {0, 0}, 0, 0.8f, {0.6f, 0.6f}},
                                               {turn, {0.2f, 0.9f}, 0, 0, {1.4f, 1.4f}}}));
    }
    // Taking the front needs at least one name, so the list passed in must not be empty.
    data->defaultAnimation = animations.front();
    return data;
}

// A worker figure with the animations the frame events name.
std::shared_ptr<ArmatureData> Worker(const std::string& name, const std::vector<std::string>& animations) {
    auto data = std::make_shared<ArmatureData>(name);
    data->AddSlot({"body", "kind_worker", {0, 0}}).AddSlot({"tool", "kind_tool", {0.35f, 0.55f}});
    for (size_t i = 0; i < animations.size(); ++i) {
        // Length and movement both grow with the index. Index 0 lasts 0.6 seconds and stands
        // still, which is why the idle name has to lead the list; index 2 lasts 1.0 second, lifts
        // the body by 0.12 and turns the tool by -80.
        const float beat = 0.6f + 0.2f * static_cast<float>(i);
        data->AddAnimation(
            SkeletonAnimation(animations[i], beat)
                .Slot("body", {{0, {0, 0}}, {beat / 2, {0, 0.06f * static_cast<float>(i)}}, {beat, {0, 0}}})
                .Slot("tool", {{0, {}, 0}, {beat / 2, {}, -40.0f * static_cast<float>(i)}, {beat, {}, 0}}));
    }
    data->defaultAnimation = animations.front();
    return data;
}

// A growing plant or tree: four stages that grow it, the gathering that takes it in. Each
// stage calls the worker to the job of that stage.
std::shared_ptr<ArmatureData> Growing(const std::string& name, const std::string& sprite,
                                      const std::vector<std::string>& workerJobs) {
    // The job list is read by animation number, 0 to 3 for the growing stages and 4 for the
    // gathering, so it needs at least five entries.
    auto data = std::make_shared<ArmatureData>(name);
    data->AddSlot({"plant", sprite, {0, 0}});
    const float sizes[4] = {0.3f, 0.55f, 0.8f, 1.0f};
    for (int stage = 0; stage < 4; ++stage) {
        // Both scales start from this size; at stage 1 the plant is 0.55 wide, and its height
        // swells from 0.55 to 0.572 half-way through the sway and returns.
        const float s = sizes[stage];
        // The name ends in the stage number, so stage 2 of crop_wheat is crop_wheat_working_2, and
        // with the farm's jobs its event, 0.1 seconds in, calls for farmer_tend.
        data->AddAnimation(
            SkeletonAnimation(name + "_working_" + std::to_string(stage), 1.0f)
                .Slot("plant",
                      {{0, {}, -3, 1, {s, s}}, {0.5f, {}, 3, 1, {s, s * 1.04f}}, {1.0f, {}, -3, 1, {s, s}}})
                .Event(0.1f, kEvent + workerJobs[static_cast<size_t>(stage)]));
    }
    // The gathering starts at full size, where stage 3 left the plant, and squashes it to 0.2 of
    // its height in 0.8 seconds.
    data->AddAnimation(SkeletonAnimation(name + "_working_4", 0.8f, 1)
                           .Slot("plant", {{0, {}, 0, 1, {1, 1}}, {0.8f, {0, -0.1f}, 0, 0.2f, {1.1f, 0.2f}}})
                           .Event(0.1f, kEvent + workerJobs[4]));
    data->defaultAnimation = name + "_working_0";
    return data;
}

// One herd: a few animals grazing.
std::shared_ptr<ArmatureData> Herd(const std::string& name) {
    auto data = std::make_shared<ArmatureData>(name);
    data->AddSlot({"animal", "kind_animal", {0, 0}});
    // The animal steps 0.15 aside and comes back to where it began, so the animation can repeat
    // without a jump.
    data->AddAnimation(SkeletonAnimation(name + "_graze", 1.6f)
                           .Slot("animal", {{0, {0, 0}, 0}, {0.8f, {0.15f, -0.03f}, 0}, {1.6f, {0, 0}, 0}}));
    data->defaultAnimation = name + "_graze";
    return data;
}

// The objects of the products: one per product, each with a few skeletons side by side;
// the first one shown.
std::vector<engine::Handle<GameObject>> ProductObjects(
    GameObject* parent, const std::string& prefix, const std::vector<std::string>& names,
    const std::function<std::shared_ptr<ArmatureData>(const std::string&)>& make, int perObject) {
    // Entry i belongs to names[i]; reordering a name list changes which product an index shows.
    std::vector<engine::Handle<GameObject>> objects;
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* holder = GameObject::Create(prefix + "_" + std::to_string(i), parent);
        holder->SetLocalPosition({0, 0.9f, 0});
        // One armature is built per product and shared by all the skeletons in its holder.
        auto data = make(names[i]);
        // The offset centres the row on the holder: three skeletons stand at -0.9, 0 and 0.9, two
        // at -0.45 and 0.45. Odd ones sit 0.25 higher, and each is sorted one step above the one
        // before.
        for (int k = 0; k < perObject; ++k)
            Make(data, holder,
                 {(static_cast<float>(k) - (perObject - 1) / 2.0f) * 0.9f, (k % 2 == 0 ? 0.0f : 0.25f), 0},
                 kGrowingOrder + k);
        holder->SetActive(i == 0);
        objects.emplace_back(holder);
    }
    return objects;
}

// Entry i is the job called by the animation ending in _working_i. Each name has to be one that
// the farm worker's armature is given in AddFarm, or the event names an animation the worker
// lacks.
const std::vector<std::string> kFarmJobs = {"farmer_sow", "farmer_tend", "farmer_tend", "farmer_idle",
                                            "farmer_reap"};
// The sawyer idles through stages 0 and 1, saws in 2 and 3, and carries at the gathering; these
// names must match the worker made in AddTimbermill.
const std::vector<std::string> kSawyerJobs = {"sawyer_idle", "sawyer_idle", "sawyer_saw", "sawyer_saw",
                                              "sawyer_carry"};

void AddFarm(GameObject& model, Farm& farm) {
    const std::vector<std::string> names(Farm::farmAnimationNames.begin(), Farm::farmAnimationNames.end());
    // The farm's own skeleton first: it is the building's skeleton.
    farm.farm = Make(Machine("building_farm_armature", names), &model, {0, 0, 0}, kMachineOrder);
    farm.crops = ProductObjects(
        &model, "crops",
        {"crop_wheat", "crop_vegetable", "crop_potatoes", "crop_sugarcane", "crop_cotton", "crop_herb",
         "crop_fruiter", "crop_chili"},
        [](const std::string& n) { return Growing(n, "kind_crop", kFarmJobs); }, 3);
    // Idle comes first because Worker makes the first name both the motionless animation and the
    // default.
    farm.farmer = Make(Worker("farm_worker", {"farmer_idle", "farmer_sow", "farmer_tend", "farmer_reap"}),
                       &model, {1.6f, 0.6f, 0}, kWorkerOrder);
}

// A sawmill gets no machine, only two trees per product and the worker, so its first skeleton is a
// tree.
void AddTimbermill(GameObject& model, Timbermill& mill) {
    mill.woods = ProductObjects(
        &model, "woods", {"timber_pine", "timber_oak", "timber_rubber"},
        [](const std::string& n) { return Growing(n, "kind_tree", kSawyerJobs); }, 2);
    mill.farmer = Make(Worker("sawmill_worker", {"sawyer_idle", "sawyer_saw", "sawyer_carry"}), &model,
                       {1.6f, 0.6f, 0}, kWorkerOrder);
}

// Herd animations carry no events, and no worker is made for them.
void AddRangeland(GameObject& model, Rangeland& ranch) {
    ranch.animals = ProductObjects(
        &model, "animals",
        {"herd_cows", "herd_hens", "herd_sheep", "herd_oxen", "herd_pigs", "herd_silkworms"},
        [](const std::string& n) { return Herd(n); }, 3);
}

}  // namespace

void KindArt::AddMovingParts(GameObject& model, Structure& structure, int32_t smallType) {
    // The small type picks the case, and where the building object itself is used the cast checks
    // its class: a mismatch adds nothing, as does a type not listed. Nothing made earlier is
    // removed, so a second call on the same model would add a second set of parts.
    switch (static_cast<SmallType>(smallType)) {
        case SmallType::Mine:
            Make(Machine("building_mine_armature", Mine::mineAnimations), &model, {0, 0, 0}, kMachineOrder);
            break;
        case SmallType::Smeling:
            Make(Machine("building_smeltery_armature", Smeltery::anims), &model, {0, 0, 0}, kMachineOrder);
            break;
        case SmallType::Textile:
            Make(Machine("building_textile_mill_armature", TextileMill::anims), &model, {0, 0, 0},
                 kMachineOrder);
            break;
        case SmallType::Food:
            Make(Machine("building_food_works_armature", FoodFactory::anims), &model, {0, 0, 0},
                 kMachineOrder);
            break;
        case SmallType::Farm:
            if (auto* farm = dynamic_cast<Farm*>(&structure)) AddFarm(model, *farm);
            break;
        case SmallType::TechnologyCenter:
            if (auto* centre = dynamic_cast<TechCenter*>(&structure))
                Make(Machine("building_tech_centre_armature",
                             {centre->animations.begin(), centre->animations.end()}),
                     &model, {0, 0, 0}, kMachineOrder);
            break;
        case SmallType::Sawmill:
            if (auto* mill = dynamic_cast<Timbermill*>(&structure)) AddTimbermill(model, *mill);
            break;
        case SmallType::Rangeland:
            if (auto* ranch = dynamic_cast<Rangeland*>(&structure)) AddRangeland(model, *ranch);
            break;
        default:
            break;
    }
}

void KindArt::BuildFirework(GameObject& obj) {
    // Built on the first call and shared by every later firework, so a change to this armature
    // would show in all of them.
    static const engine::ArmaturePtr data = [] {
        auto d = std::make_shared<ArmatureData>("firework");
        d->AddSlot({"burst", "building_firework", {0, 0}}).AddSlot({"spark", "kind_spark", {0, 0}});
        // Both tracks run the full 1.6 seconds. The burst grows from 0.3 to 1.1 by 0.6 seconds and
        // drifts up to 1.3, while the spark opens to full size at 0.5 and then sinks by 0.4.
        d->AddAnimation(SkeletonAnimation("firework_burst", 1.6f, 1)
                            .Slot("burst", {{0, {0, -0.6f}, 0, 1, {0.3f, 0.3f}},
                                            {0.6f, {0, 0}, 0, 1, {1.1f, 1.1f}},
                                            {1.6f, {0, 0.2f}, 20, 0, {1.3f, 1.3f}}})
                            .Slot("spark", {{0, {}, 0, 0, {0.2f, 0.2f}},
                                            {0.5f, {}, 0, 1, {1, 1}},
                                            {1.6f, {0, -0.4f}, 90, 0, {1.6f, 1.6f}}}));
        d->defaultAnimation = "firework_burst";
        return d;
    }();
    // The skeleton goes straight onto the given object rather than onto an object of its own as in
    // Make, so each call adds another one; call it once per object. No PlayDefault call follows
    // here either.
    auto* s = obj.AddComponent<Skeleton>();
    s->Build(data);
    s->SetSortingOrder(6);
}

void KindArt::BuildSpeedupEffect(GameObject& root) {
    static const engine::ArmaturePtr data = [] {
        auto d = std::make_shared<ArmatureData>("effect_speedup");
        d->AddSlot({"glow", "effect_speedup", {0, 0}}).AddSlot({"arrow", "kind_speedup_arrow", {0, 0.5f}});
        // The glow swells from 0.5 to 1.1 within 0.3 seconds and on to 1.4 by the end, while the
        // arrow climbs 1.4 units over the whole second.
        d->AddAnimation(SkeletonAnimation("speedup", 1.0f, 1)
                            .Slot("glow", {{0, {}, 0, 0, {0.5f, 0.5f}},
                                           {0.3f, {}, 0, 1, {1.1f, 1.1f}},
                                           {1.0f, {}, 0, 0, {1.4f, 1.4f}}})
                            .Slot("arrow", {{0, {0, 0}, 0, 1}, {1.0f, {0, 1.4f}, 0, 0}}));
        d->defaultAnimation = "speedup";
        return d;
    }();
    auto* s = root.AddComponent<Skeleton>();
    s->Build(data);
    // The highest order among these skeletons, above the worker's 8 and the firework's 6.
    s->SetSortingOrder(20);
}

void KindArt::Register() {
    // Anchor points as fractions of the picture. Crops and trees use the bottom edge, so scaling
    // them through the stages grows them up from the ground instead of out from their middle.
    const Vector2 centre{0.5f, 0.5f}, standing{0.5f, 0.0f};
    Placeholders::AddRule("kind_wheel",
                          MakeStyle(PlaceholderShape::Circle, 90, 90, Color::FromHex(0x6B5A44), centre, "-"));
    Placeholders::AddRule("kind_piston",
                          MakeStyle(PlaceholderShape::Bar, 40, 90, Color::FromHex(0x9C9A92), standing, "-"));
    // The colour is given as four components because the smoke is partly see-through, at 0.7.
    Placeholders::AddRule("kind_smoke", MakeStyle(PlaceholderShape::Circle, 70, 70,
                                                  Color(0.85f, 0.85f, 0.85f, 0.7f), centre, "-"));
    Placeholders::AddRule(
        "kind_worker", MakeStyle(PlaceholderShape::Figure, 60, 110, Color::FromHex(0x4A6A8C), standing, "-"));
    // Anchored near its lower end, so the worker's animations swing the tool about its grip and
    // not about its middle.
    Placeholders::AddRule(
        "kind_tool", MakeStyle(PlaceholderShape::Bar, 14, 60, Color::FromHex(0x7A5A3A), {0.5f, 0.1f}, "-"));
    Placeholders::AddRule("kind_crop",
                          MakeStyle(PlaceholderShape::Tree, 60, 80, Color::FromHex(0x8DB04A), standing, "-"));
    Placeholders::AddRule(
        "kind_tree", MakeStyle(PlaceholderShape::Tree, 80, 150, Color::FromHex(0x3F6B35), standing, "-"));
    Placeholders::AddRule("kind_animal",
                          MakeStyle(PlaceholderShape::Card, 70, 45, Color::FromHex(0xE8E0D0), standing, "-"));
    Placeholders::AddRule(
        "kind_spark", MakeStyle(PlaceholderShape::Diamond, 80, 80, Color::FromHex(0xFF7A4A), centre, "-"));
    Placeholders::AddRule("kind_speedup_arrow",
                          MakeStyle(PlaceholderShape::Arrow, 70, 40, Color::FromHex(0xFFF2A0), centre, "-"));
}

/*
 * Builds the walker models from code: a table row gives a model its name and two colours, and
 * everything else about the figure is shared. Registering paints four part pictures per name where
 * they are missing and stores a template under the model's resource path. The figure is built only
 * when a template runs, and it refers to the pictures by the same part names the painting used.
 * The finished object carries the skeleton and the walking component that plays its animations.
 */
#include "city/NpcModels.h"

#include <algorithm>
#include <memory>

#include "city/NpcPathFinding.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Templates.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/SkeletonData.h"

using engine::ArmatureData;
using engine::Color;
using engine::GameObject;
using engine::Placeholders;
using engine::PlaceholderShape;
using engine::SkeletonAnimation;
using engine::SlotKey;

namespace {

// One model's name and its coat and hat colours as 0xRRGGBB; legs and head have the same colours
// in every model.
struct Look {
    const char* name;
    uint32_t coat;
    uint32_t hat;
};
// Work clothes for the workers and porters, darker cloth further up the town.
const Look kLooks[] = {
    {"npc_worker_01", 0x4F6F8F, 0x6B4F2F},   {"npc_worker_02", 0x8F5F3F, 0x3F3F3F},
    {"npc_porter_01", 0x6F7F4F, 0x8F7F5F},   {"npc_clerk_01", 0x3F4F5F, 0x2F2F2F},
    {"npc_lady_01", 0x9F4F6F, 0xD0A0B0},     {"npc_gentleman_01", 0x2F2F3F, 0x1F1F1F},
    {"npc_engineer_01", 0x7F5F2F, 0xB08D57}, {"npc_aviator_01", 0x5F4F3F, 0x8F6F3F},
    {"npc_lady_02", 0x5F3F7F, 0xC0B0D0},     {"npc_gentleman_02", 0x3F2F2F, 0x4F3F2F},
};

// Painting and figure must both take their picture names from here, or a slot would ask for a
// picture that has no rule: "npc_lady_01" and "hat" give "npc_lady_01_hat".
std::string Part(const std::string& model, const char* part) { return model + "_" + part; }

// Adds the four pictures of one model. The leg alone is anchored at {0.5, 1.0}, its top edge, so
// that a rotation swings it from the hip; the other parts are anchored at their centre.
void PaintParts(const Look& look) {
    const std::string n = look.name;
    Placeholders::AddRule(Part(n, "leg"), engine::MakeStyle(PlaceholderShape::Bar, 18, 60,
                                                            Color::FromHex(0x2F2A26), {0.5f, 1.0f}, "-"));
    Placeholders::AddRule(Part(n, "coat"), engine::MakeStyle(PlaceholderShape::Card, 56, 70,
                                                             Color::FromHex(look.coat), {0.5f, 0.5f}, "-"));
    Placeholders::AddRule(Part(n, "head"), engine::MakeStyle(PlaceholderShape::Circle, 40, 40,
                                                             Color::FromHex(0xE8C8A8), {0.5f, 0.5f}, "-"));
    Placeholders::AddRule(Part(n, "hat"), engine::MakeStyle(PlaceholderShape::Card, 44, 22,
                                                            Color::FromHex(look.hat), {0.5f, 0.5f}, "-"));
}

// Legs swing while walking; the front and the back walks differ in where the face is.
std::shared_ptr<ArmatureData> Figure(const std::string& n) {
    // Both legs share one picture and differ only in their slot, 0.12 to either side of the
    // middle. The animation names are the same for each model and must match the walker's
    // animNames, which are played without regard to the model.
    auto data = std::make_shared<ArmatureData>(n);
    data->AddSlot({"leg_l", Part(n, "leg"), {-0.12f, 0.6f}})
        .AddSlot({"leg_r", Part(n, "leg"), {0.12f, 0.6f}})
        .AddSlot({"coat", Part(n, "coat"), {0, 0.92f}})
        .AddSlot({"head", Part(n, "head"), {0, 1.44f}})
        .AddSlot({"hat", Part(n, "hat"), {0, 1.66f}});
    // One stride: swing(20) goes from 20 to -20 degrees at 0.3 and back to 20 at 0.6. The first
    // and last keys are equal, so the stride can repeat without a jump.
    auto swing = [](float degrees) {
        return std::vector<SlotKey>{{0, {}, degrees}, {0.3f, {}, -degrees}, {0.6f, {}, degrees}};
    };
    // Lifts the body twice in a stride, at 0.15 and 0.45, halfway between the turning points of
    // the legs.
    auto bob = [](float lift) {
        return std::vector<SlotKey>{
            {0, {0, 0}}, {0.15f, {0, lift}}, {0.3f, {0, 0}}, {0.45f, {0, lift}}, {0.6f, {0, 0}}};
    };
    data->AddAnimation(SkeletonAnimation("npc_1_stand_front", 1.6f)
                           .Slot("coat", {{0, {0, 0}}, {0.8f, {0, 0.02f}}, {1.6f, {0, 0}}})
                           .Slot("head", {{0, {0, 0}}, {0.8f, {0, 0.02f}}, {1.6f, {0, 0}}}));
    data->AddAnimation(SkeletonAnimation("npc_1_walk_front", 0.6f)
                           .Slot("leg_l", swing(20))
                           .Slot("leg_r", swing(-20))
                           .Slot("coat", bob(0.04f))
                           .Slot("head", bob(0.04f))
                           .Slot("hat", bob(0.04f)));
    data->AddAnimation(SkeletonAnimation("npc_1_walk_back", 0.6f)
                           .Slot("leg_l", swing(-20))
                           .Slot("leg_r", swing(20))
                           .Slot("coat", bob(0.03f))
                           .Slot("head", {{0, {0.04f, 0}}, {0.3f, {0.04f, 0.03f}}, {0.6f, {0.04f, 0}}})
                           .Slot("hat", bob(0.03f)));
    data->defaultAnimation = "npc_1_stand_front";
    return data;
}

}  // namespace

const std::vector<std::string>& NpcModels::Names() {
    // The list is built on the first call and kept, so the returned reference stays valid and the
    // names keep the order of the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Look& look : kLooks) v.emplace_back(look.name);
        return v;
    }();
    return names;
}

bool NpcModels::Has(const std::string& name) {
    // The name must match exactly, letter case included.
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void NpcModels::Register() {
    const std::string root = GameConfig::ResoucePath + ResourcesManager::NPCPATH + "/";
    for (const Look& look : kLooks) {
        // The coat's rule stands for all four parts: where it exists already, none of this model's
        // pictures is painted here.
        if (!Placeholders::HasRule(Part(look.name, "coat"))) PaintParts(look);
        const std::string name = look.name;
        // The name is captured by value because the template runs later, when the loop's own
        // variable is gone.
        engine::Templates::Register(root + name, [name](GameObject& t) {
            t.SetName(name);
            // The figure is made before the component that needs it; the component's Awake
            // searches the children only if its model is still empty.
            engine::Skeleton* figure = engine::Skeleton::Create(Figure(name), &t);
            figure->gameObject()->SetName("model");
            t.AddComponent<NpcPathFinding>()->model = figure;
        });
    }
}

/*
 * Registers the templates from which delivery cars and their cargo bubble are built. CarFigure
 * makes the skeleton data for a car, and Register wraps it in a builder that also attaches the
 * driving component. The placeholder rules supply the lamp and crate pictures that the figures and
 * the bubble name.
 */
#include "city/CarModels.h"

#include <memory>

#include "city/CarPathFinding.h"
#include "city/UICargoBoxScr.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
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

// Standing and driving, facing down or up; its lamp shows only from the front. The body
// holds still while it drives, so a picture of the car does not depend on when it is drawn.
std::shared_ptr<ArmatureData> CarFigure(const std::string& car) {
    auto data = std::make_shared<ArmatureData>(car);
    data->AddSlot({"body", car, {0, 0}}).AddSlot({"lamp", "car_lamp", {0.55f, 0.35f}});
    // Two equal keys, at 0 and at 1, hold a slot in place; only the alpha differs between uses, 1
    // to show the slot and 0 to hide it.
    auto still = [](float alpha) {
        return std::vector<SlotKey>{{0, {0, 0}, 0, alpha}, {1.0f, {0, 0}, 0, alpha}};
    };
    // The order of these four additions matters: CarPathFinding::Face picks an animation by its
    // index in this list, so a new one belongs at the end.
    data->AddAnimation(
        SkeletonAnimation("car_stand_front", 1.0f).Slot("body", still(1)).Slot("lamp", still(1)));
    data->AddAnimation(
        SkeletonAnimation("car_drive_front", 0.4f).Slot("body", still(1)).Slot("lamp", still(1)));
    data->AddAnimation(
        SkeletonAnimation("car_stand_back", 1.0f).Slot("body", still(1)).Slot("lamp", still(0)));
    data->AddAnimation(
        SkeletonAnimation("car_drive_back", 0.4f).Slot("body", still(1)).Slot("lamp", still(0)));
    data->defaultAnimation = "car_stand_front";
    return data;
}

}  // namespace

void CarModels::Register() {
    Placeholders::AddRule("car_lamp", engine::MakeStyle(PlaceholderShape::Circle, 20, 20,
                                                        Color::FromHex(0xFFE9A0), {0.5f, 0.5f}, "-"));
    Placeholders::AddRule("cargo_crate", engine::MakeStyle(PlaceholderShape::Card, 44, 36,
                                                           Color::FromHex(0xB07A3C), {0.5f, 0.5f}, "-"));
    const std::string& root = GameConfig::ResoucePath;
    for (int k = 1; k <= 3; ++k) {
        std::string name = "car" + std::to_string(k);
        // The name is captured by value because the builder outlives this turn of the loop.
        engine::Templates::Register(root + ResourcesManager::CARPATH + name, [name](GameObject& t) {
            t.SetName(name);
            engine::Skeleton* figure = engine::Skeleton::Create(CarFigure(name), &t);
            figure->gameObject()->SetName("model");
            figure->SetSortingOrder(5);
            // Hands the skeleton over directly; CarPathFinding::Awake searches the children only
            // while model is unset.
            t.AddComponent<CarPathFinding>()->model = figure;
        });
    }
    engine::Templates::Register(root + GameConfig::UIPath + UICargoBoxScr::UINAME, [](GameObject& t) {
        t.SetName(UICargoBoxScr::UINAME);
        auto* bubble = t.AddComponent<UICargoBoxScr>();
        for (int i = 0; i < kCargoPieces; ++i) {
            GameObject* piece = GameObject::Create("cargo_" + std::to_string(i), &t);
            auto* r = piece->AddComponent<engine::SpriteRenderer>();
            r->sprite = engine::Resources::LoadSprite("cargo_crate");
            // The crates get the orders 30, 29 and 28, so the first is drawn over the others and
            // all lie above the 5 given to the car here.
            r->sortingOrder = 30 - i;
            // Both lists grow together, so the same index means the same crate in cargos and in
            // fadeGroups.
            bubble->cargos.emplace_back(piece);
            bubble->fadeGroups.emplace_back(r);
        }
    });
}

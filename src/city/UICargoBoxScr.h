#pragma once
// The cargo bubble over the decorative car (pooled interface object
// "UI_cargoBox"): at each stop of the car its pieces rise and fade, then drop
// in and fade, and meanwhile the car waits. It follows the car's world
// position after everything else has moved.
//
//   GameObject* b = InstanceManager::Instance()->GetUIObj(UICargoBoxScr::UINAME);
//   b->GetComponent<UICargoBoxScr>()->Init(car->gameObject(), UICargoBoxScr::CargoState::Loop, car);
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

class CarPathFinding;

class UICargoBoxScr : public engine::ComponentT<UICargoBoxScr> {
public:
    const char* TypeName() const override { return "UICargoBoxScr"; }
    static inline const std::string UINAME = "UI_cargoBox";
    enum class CargoState : int32_t { None = 0, Shipment = 1, Unload = 2, Loop = 3 };
    static constexpr float Cargo_Pos_Limit = 1.5f;
    static constexpr float Cargo_Pos_Limit_Start = 0.5f;

    // Set by the template: the pieces and, for each, what fades it.
    std::vector<engine::Handle<engine::GameObject>> cargos;
    std::vector<engine::Handle<engine::SpriteRenderer>> fadeGroups;
    CargoState currCargoState = CargoState::None;
    engine::Handle<CarPathFinding> car;
    engine::Handle<engine::GameObject> follow;

    // Put on the followed object, linked to its car, in that state.
    void Init(engine::GameObject* followObj, CargoState state, CarPathFinding* owner);
    // The car waits while any state but None plays; None hands the bubble back to its pool.
    void SetState(CargoState state);
    void LateUpdate() override;

private:
    void Place(float startY, float stepY);
    // Moves piece i by dy and fades it by the frame time.
    void Step(size_t i, float dy, float dt);
    float PieceY(size_t i) const;
    void SetAlpha(size_t i, float alpha);
};

/*
 * Plays the cargo bubble as a small state machine. Init links the car and enters a state, SetState
 * lays out the pieces for it, and LateUpdate moves and fades them until the last piece arrives.
 * Loop then goes on to Shipment, while Unload and Shipment go to None, which releases both car and
 * bubble.
 */
#include "city/UICargoBoxScr.h"

#include <algorithm>

#include "army/combat/InstanceManager.h"
#include "city/CarPathFinding.h"
#include "engine/Time.h"

using engine::GameObject;

void UICargoBoxScr::Init(GameObject* followObj, CargoState state, CarPathFinding* owner) {
    gameObject()->SetLocalPosition({0, 0, 0});
    // Must be set before SetState, which raises the waiting flag on this car.
    car = owner;
    follow = followObj;
    if (followObj) gameObject()->SetPosition(followObj->position());
    SetState(state);
}

void UICargoBoxScr::SetState(CargoState state) {
    currCargoState = state;
    if (CarPathFinding* c = car.Get()) c->isCargoWati = state != CargoState::None;
    switch (state) {
        case CargoState::None:
            // Without a pool manager the bubble is just switched off.
            if (InstanceManager* pools = InstanceManager::Find())
                pools->RecycleUIObj(gameObject());
            else
                gameObject()->SetActive(false);
            break;
        case CargoState::Shipment:
            Place(Cargo_Pos_Limit, 0.4f);
            break;
        case CargoState::Unload:
        case CargoState::Loop:
            Place(Cargo_Pos_Limit_Start, -0.4f);
            break;
    }
}

// Pieces are staggered so that they arrive one after another. Three pieces start at 1.5, 1.9 and
// 2.3 for Shipment, and at 0.5, 0.1 and -0.3 for Unload and Loop.
void UICargoBoxScr::Place(float startY, float stepY) {
    for (size_t i = 0; i < cargos.size(); ++i) {
        if (GameObject* piece = cargos[i].Get())
            piece->SetLocalPosition(
                {0, startY + stepY * static_cast<float>(i), -0.1f * static_cast<float>(i)});
        SetAlpha(i, 1);
    }
}

float UICargoBoxScr::PieceY(size_t i) const {
    GameObject* piece = cargos[i].Get();
    return piece ? piece->localPosition().y : 0;
}

void UICargoBoxScr::SetAlpha(size_t i, float alpha) {
    if (i < fadeGroups.size())
        if (engine::SpriteRenderer* r = fadeGroups[i].Get()) r->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void UICargoBoxScr::Step(size_t i, float dy, float dt) {
    if (GameObject* piece = cargos[i].Get()) {
        engine::Vector3 p = piece->localPosition();
        piece->SetLocalPosition({p.x, p.y + dy, p.z});
    }
    if (i < fadeGroups.size())
        if (engine::SpriteRenderer* r = fadeGroups[i].Get()) SetAlpha(i, r->GetAlpha() - dt);
}

void UICargoBoxScr::LateUpdate() {
    if (GameObject* f = follow.Get()) gameObject()->SetPosition(f->position());
    const float dt = engine::Time::deltaTime();
    // Guards the subtraction, since size() - 1 would wrap round for an empty list.
    const size_t last = cargos.empty() ? 0 : cargos.size() - 1;
    switch (currCargoState) {
        case CargoState::Loop:
        case CargoState::Unload:
            for (size_t i = 0; i < cargos.size(); ++i) {
                // Pieces rise one unit a second. The last starts lowest, at -0.3 with three
                // pieces, needs about 1.8 seconds to reach 1.5, and so ends the state.
                if (PieceY(i) < Cargo_Pos_Limit) {
                    Step(i, dt, dt);
                    continue;
                }
                SetAlpha(i, 0);
                if (i == last) {
                    SetState(currCargoState == CargoState::Loop ? CargoState::Shipment : CargoState::None);
                    return;
                }
            }
            break;
        case CargoState::Shipment:
            for (size_t i = 0; i < cargos.size(); ++i) {
                // The mirror case: pieces sink to 0.5, and the last, having started highest, ends
                // the state.
                if (PieceY(i) > Cargo_Pos_Limit_Start) {
                    Step(i, -dt, dt);
                } else if (i == last) {
                    SetState(CargoState::None);
                    return;
                }
            }
            break;
        case CargoState::None:
            break;
    }
    // A bubble without pieces has nothing to show: it ends at once.
    if (cargos.empty() && currCargoState != CargoState::None) SetState(CargoState::None);
}

#pragma once
// A soldier type's fighting record at one level, made from its soldier-upgrade
// template on demand and never saved.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "army/RoleData.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class SoldierData : public RoleData {
public:
    std::vector<std::string> actions;  // animation names by action

    // [hp, attack, defense, crit, critSub].
    std::vector<int32_t> GetAllPropertyValue() const { return {hp, attack, defense, crit, critSub}; }
    // The unit's power, reckoned as a hero's base power: single precision, rounded up.
    int32_t GetHeroPowerValue() const {
        const auto& rate = GameConfig::PowerValueRate;  // attack, defense, hp, crit, critSub
        float value = 0.0f;
        value += rate[2] * static_cast<float>(hp);
        value += rate[0] * static_cast<float>(attack);
        value += rate[1] * static_cast<float>(defense);
        value += rate[3] * static_cast<float>(crit);
        value += rate[4] * static_cast<float>(critSub);
        return static_cast<int32_t>(std::ceil(value));
    }
    int32_t power() const { return GetHeroPowerValue(); }
    // The figure link of a soldier shown on the map; nothing in the game makes one yet.
    void SetSoldier(engine::GameObject* figure) { soldier = figure; }
    engine::GameObject* GetSoldier() const { return soldier.Get(); }

private:
    engine::Handle<engine::GameObject> soldier;
};

#include "army/HeroData.h"

#include <algorithm>
#include <cmath>

#include "city/StructureData.h"
#include "core/LoadedGame.h"
#include "data/BuildingTemplate.h"
#include "data/GameEquipTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "engine/Log.h"

int32_t HeroData::Attr(int32_t base, int32_t bonus, GameConfig::AttrType type) const {
    switch (type) {
        case GameConfig::AttrType::AddValue:
            return bonus;
        case GameConfig::AttrType::OrgValue:
            return base;
        default:
            return base + bonus;
    }
}

int32_t HeroData::GetMaxHp(GameConfig::AttrType type) const { return Attr(hp, addhp, type); }
int32_t HeroData::GetAttack(GameConfig::AttrType type) const { return Attr(attack, addattack, type); }
int32_t HeroData::GetDefense(GameConfig::AttrType type) const { return Attr(defense, adddefense, type); }
int32_t HeroData::GetCrit(GameConfig::AttrType type) const { return Attr(crit, addcrit, type); }
int32_t HeroData::GetCritSub(GameConfig::AttrType type) const { return Attr(critSub, addcritSub, type); }

std::vector<int32_t> HeroData::GetAllPropertyValue() const {
    return {GetMaxHp(), GetAttack(), GetDefense(), GetCrit(), GetCritSub()};
}

int32_t HeroData::GetHeroPowerValue() const {
    const auto& rate = GameConfig::PowerValueRate;  // attack, defense, hp, crit, critSub
    float value = 0.0f;
    value += rate[2] * static_cast<float>(hp);
    value += rate[0] * static_cast<float>(attack);
    value += rate[1] * static_cast<float>(defense);
    value += rate[3] * static_cast<float>(crit);
    value += rate[4] * static_cast<float>(critSub);
    return static_cast<int32_t>(std::ceil(value));
}

int32_t HeroData::GetHeroEquipPower() const {
    int32_t total = 0;
    for (const auto& item : equipIds)
        if (item)
            if (const GameEquipTemplate* t = item->GetEquipTemplate()) total += t->equipPower;
    return total;
}

std::shared_ptr<GameItem> HeroData::GetEquipByPos(int32_t equipePos) const {
    if (equipePos < 0 || static_cast<size_t>(equipePos) >= equipIds.size()) return nullptr;
    return equipIds[static_cast<size_t>(equipePos)];
}

void HeroData::AddHeroAttr(const GameItem& gameItem) {
    const GameEquipTemplate* t = gameItem.GetEquipTemplate();
    if (!t || t->Properties.empty()) return;
    int32_t* bonuses[] = {&addhp, &addattack, &adddefense, &addcrit, &addcritSub};
    for (size_t i = 0; i < std::size(bonuses) && i < t->Properties.size(); ++i)
        *bonuses[i] += t->Properties[i];
    if (t->skillId == -1) return;
    auto pos = GameConfig::EquipPos.find(t->equipType);
    if (pos == GameConfig::EquipPos.end()) return;
    if (pos->second == EnumValue(GameConfig::BODYEQUIPPOS::MainHand) ||
        pos->second == EnumValue(GameConfig::BODYEQUIPPOS::TomeOfTheDawn))
        skill3 = t->skillId;
}

void HeroData::InitHeroEquipAttr() {
    // Rebuilt from the worn items, so a second call does not count them twice.
    addhp = addattack = adddefense = addcrit = addcritSub = 0;
    for (const auto& item : equipIds)
        if (item) AddHeroAttr(*item);
}

void HeroData::SetHeroState(GameConfig::HeroWorkState _state) {
    state = EnumValue(_state);
    if (_state != GameConfig::HeroWorkState::Rest) return;
    restTimer = 0;
    if (StructureData* house = LoadedGame::Current().city.GetHeroHouse(heroHouseInsId))
        if (const BuildingTemplate* t = house->GetBuildingTemplate()) {
            recoverStrengthTime = t->recoveryHpTime;
            recoverStrengthValue = t->recoveryHpValue;
        }
}

void HeroData::update() {
    // Called every frame for every hero: one line for the whole run.
    static bool told = false;
    if (told) return;
    told = true;
    engine::Log::Info("heroes: walking in the city and strength recovery are not built yet");
}

void HeroData::AddOfflineStrength(int32_t seconds, const BuildingTemplate& heroHouse) {
    int64_t gain = 0;
    if (seconds > 0 && heroHouse.recoveryHpTime > 0)
        gain = static_cast<int64_t>(seconds / heroHouse.recoveryHpTime) * heroHouse.recoveryHpValue;
    strength = static_cast<int32_t>(std::min<int64_t>(strengthMax, static_cast<int64_t>(strength) + gain));
}

const RolePropertyTemplate* HeroData::GetRolePropertyTemplate() const {
    return RolePropertyTemplateManager::GetRoleInfoTemplate(templateId);
}

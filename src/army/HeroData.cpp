/*
 * Changes a hero's numbers as equipment, experience and rest act on them. Base values and
 * equipment bonuses are held apart: wearing or removing a piece moves the bonuses and skill3,
 * while a level raises the base values. Pieces travel between the hero's slots and the player's
 * bag, and both ends change together before the save. Experience fills levels up to the cap that
 * the stars allow, and breaking a star then opens further levels. The update call gathers time and
 * turns it into strength for a resting hero with a house.
 */
#include "army/HeroData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "army/Bag.h"
#include "army/Hero.h"
#include "city/StructureData.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "data/BuildingTemplate.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameEquipTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

// Null while no player is loaded; SetEquipOn and SetEquipOff then refuse and change nothing.
Bag* PlayerBag() {
    PlayerData* player = LoadedGame::Current().player.get();
    return player ? &player->bag : nullptr;
}

// The slot of the player's bag that holds that very piece: the same object, else
// the same equipment instance (a piece read back from a save is a new object).
BagGrid* GridOfPiece(Bag& bag, const GameItem& piece) {
    for (BagGrid& grid : bag.grids)
        if (grid.item.get() == &piece) return &grid;
    // A second pass, so that the very object in a later slot wins over an equal piece in an
    // earlier one.
    for (BagGrid& grid : bag.grids)
        if (grid.item && grid.item->InstanceId == piece.InstanceId &&
            grid.item->templateId == piece.templateId && grid.item->itemType == piece.itemType)
            return &grid;
    return nullptr;
}

// Whether a template's type wears in the main hand or the off hand, where pieces may carry a skill.
bool IsWeaponSlotType(int32_t equipType) {
    auto pos = GameConfig::EquipPos.find(equipType);
    return pos != GameConfig::EquipPos.end() &&
           (pos->second == EnumValue(GameConfig::BODYEQUIPPOS::MainHand) ||
            pos->second == EnumValue(GameConfig::BODYEQUIPPOS::TomeOfTheDawn));
}

}  // namespace

// With base 100 and bonus 20, AddValue gives 20, OrgValue 100 and any other type the sum, 120.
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

// Counts the base values only; what the worn pieces add is left to GetHeroEquipPower. The weighted
// sum is rounded up once at the end, so 10.2 gives 11.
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
    // The order must match that of the template's Properties and of the same list in
    // RemoveHeroAttr, or taking a piece off would not undo putting it on. A shorter Properties
    // list leaves the remaining bonuses alone: {50, 10} raises addhp by 50 and addattack by 10.
    int32_t* bonuses[] = {&addhp, &addattack, &adddefense, &addcrit, &addcritSub};
    for (size_t i = 0; i < std::size(bonuses) && i < t->Properties.size(); ++i)
        *bonuses[i] += t->Properties[i];
    if (t->skillId != -1 && IsWeaponSlotType(t->equipType)) skill3 = t->skillId;
}

void HeroData::RemoveHeroAttr(const GameItem& gameItem) {
    const GameEquipTemplate* t = gameItem.GetEquipTemplate();
    if (!t) return;
    if (t->skillId != -1 && IsWeaponSlotType(t->equipType)) skill3 = 0;
    int32_t* bonuses[] = {&addhp, &addattack, &adddefense, &addcrit, &addcritSub};
    for (size_t i = 0; i < std::size(bonuses) && i < t->Properties.size(); ++i)
        *bonuses[i] -= t->Properties[i];
}

void HeroData::InitHeroEquipAttr() {
    // A save from elsewhere may hold another number of slots: the hero has five.
    if (equipIds.size() != kEquipSlots) {
        std::string dropped;
        for (size_t i = kEquipSlots; i < equipIds.size(); ++i)
            if (equipIds[i]) dropped += " " + std::to_string(equipIds[i]->templateId);
        engine::Log::Warning("hero " + std::to_string(instanceId) + ": " + std::to_string(equipIds.size()) +
                             " equipment slots read as " + std::to_string(kEquipSlots) +
                             (dropped.empty() ? "" : "; pieces past the last slot dropped:" + dropped));
        equipIds.resize(kEquipSlots);
    }
    // Rebuilt from the worn items, so a second call does not count them twice.
    addhp = addattack = adddefense = addcrit = addcritSub = 0;
    for (const auto& item : equipIds)
        if (item) AddHeroAttr(*item);
}

// Reads the skill afresh from the worn pieces. When two hand pieces carry one, the later slot
// wins; with none the result is 0.
int32_t HeroData::WornSkill() const {
    int32_t skill = 0;
    for (const auto& item : equipIds)
        if (item)
            if (const GameEquipTemplate* t = item->GetEquipTemplate())
                if (t->skillId != -1 && IsWeaponSlotType(t->equipType)) skill = t->skillId;
    return skill;
}

bool HeroData::SetEquipOn(int32_t equipePos, const std::shared_ptr<GameItem>& given) {
    // Held here: the caller's pointer may be the very bag slot emptied below.
    const std::shared_ptr<GameItem> gameItem = given;
    Bag* bag = PlayerBag();
    if (!gameItem || !bag || equipePos < 0 || static_cast<size_t>(equipePos) >= equipIds.size()) return false;
    // The piece must come out of the bag: one that is not there is never worn (it would be
    // worn twice, or the slot would change for nothing).
    if (!GridOfPiece(*bag, *gameItem)) {
        engine::Log::Warning("hero " + std::to_string(instanceId) + ": piece " +
                             std::to_string(gameItem->InstanceId) + " is not in the bag; nothing worn");
        return false;
    }
    // The old piece goes back first, while the new one still lies in the bag. If that fails, the
    // hero's slots and bonuses are as before and the old piece stays worn.
    if (GetEquipByPos(equipePos) && !SetEquipOff(equipePos)) {
        PlayerDataHooks::ShowRemind(TextConstant::BagIsFull().value_or(""));
        return false;
    }
    equipIds[static_cast<size_t>(equipePos)] = gameItem;
    // The slot the piece lies in; taking the old piece off filled only an empty one.
    if (BagGrid* grid = GridOfPiece(*bag, *gameItem)) bag->DelGameItemByBagGrid(*grid, grid->count);
    AddHeroAttr(*gameItem);
    // Set from all worn pieces, so the result depends on slot order and not on which piece was put
    // on last.
    skill3 = WornSkill();
    if (const GameEquipTemplate* t = gameItem->GetEquipTemplate())
        PlayerDataHooks::Quests::AddWearEquip(t->equipType, 1);
    PlayerDataHooks::SavePlayerData();
    return true;
}

bool HeroData::SetEquipOff(int32_t equipePos) {
    std::shared_ptr<GameItem> worn = GetEquipByPos(equipePos);
    Bag* bag = PlayerBag();
    if (!worn || !bag) return false;
    // The bag takes the piece before the slot is emptied, so a full bag cannot lose it.
    if (!bag->AddGameItem(worn, 1, false, true)) {
        PlayerDataHooks::ShowRemind(TextConstant::BagIsFull().value_or(""));
        return false;
    }
    bag->AddGameInsEquip(worn);
    equipIds[static_cast<size_t>(equipePos)].reset();
    RemoveHeroAttr(*worn);
    // RemoveHeroAttr cleared the skill for a hand piece, but the other hand may still carry one.
    // The slot must already be empty here, or the removed piece would be counted.
    skill3 = WornSkill();
    PlayerDataHooks::SavePlayerData();
    return true;
}

// ---------------------------------------------------------------- experience and stars

int32_t HeroData::LevelCapOfStars(int32_t stars) {
    const auto& caps = GameConfig::HeroStarWithLevel;
    if (stars < 0) return caps.front();
    return caps[std::min(static_cast<size_t>(stars), caps.size() - 1)];
}

bool HeroData::CanBreakStar() const {
    const int32_t lastStars = static_cast<int32_t>(GameConfig::HeroStarWithLevel.size()) - 1;
    // The bar must be exactly full, which AddHeroExp makes possible by stopping at the need of the
    // capped level. The last entry of the table has no next cap, so a hero with that many stars
    // cannot break.
    return level == LevelCap() && exp == expMax() && stars <= starsLimit && stars >= 0 && stars < lastStars;
}

void HeroData::AddHeroExp(int32_t addExp) {
    const int32_t cap = LevelCap();
    // Summed in 64 bits, so a large gift on top of a large exp cannot overflow.
    int64_t gathered = static_cast<int64_t>(exp) + addExp;
    int32_t newLevel = level;
    int32_t gain = 0;
    if (gathered >= GetTargetLeveExp(level)) {
        // Pays for one level after another. If levels 3 and 4 need 100 and 150, a hero at level 3
        // with 280 gathered pays both and reaches level 5 with 30 left, provided the cap is 5 or
        // more and level 5 needs more than 30.
        while (newLevel < cap && gathered >= GetTargetLeveExp(newLevel)) {
            gathered -= GetTargetLeveExp(newLevel);
            ++newLevel;
            ++gain;
        }
        // At the cap the bar holds its need and no more.
        if (newLevel >= cap && gathered >= GetTargetLeveExp(newLevel)) gathered = GetTargetLeveExp(newLevel);
    }
    exp = static_cast<int32_t>(std::clamp<int64_t>(gathered, INT32_MIN, INT32_MAX));
    if (gain > 0) HeroLevelUp(gain);
}

void HeroData::HeroLevelUp(int32_t addLevel) {
    // Only the starting level is tested, so the caller must keep addLevel within the cap; the loop
    // in AddHeroExp does.
    if (level >= LevelCap()) return;
    level += addLevel;
    LeveUpEffect();
    AttrUpOnLevelUp();
    if (PlayerData* player = LoadedGame::Current().player.get()) player->HeroUpgrade(instanceId);
}

void HeroData::LeveUpEffect() { PlayerDataHooks::PlayHeroLevelUpEffect(); }

void HeroData::AttrUpOnLevelUp() {
    strengthMax += upgradeStrength;
    hp += upgradeHp;
    attack += upgradeAttack;
    defense += upgradeDefense;
    crit += upgradeCrit;
    critSub += upgradeCritSub;
}

void HeroData::BreakStarlevel() {
    if (!CanBreakStar()) return;
    // The star comes first because it raises the cap; at the old cap HeroLevelUp would return
    // without adding the level.
    ++stars;
    exp = 0;
    HeroLevelUp(1);
    if (PlayerData* player = LoadedGame::Current().player.get()) player->HeroBreak(instanceId);
}

void HeroData::SetHeroState(GameConfig::HeroWorkState _state) {
    state = EnumValue(_state);
    if (_state != GameConfig::HeroWorkState::Rest) return;
    restTimer = 0;
    // The house's recovery pace is copied at the moment rest begins. Without a house or its
    // template the earlier values stay.
    if (StructureData* house = LoadedGame::Current().city.GetHeroHouse(heroHouseInsId))
        if (const BuildingTemplate* t = house->GetBuildingTemplate()) {
            recoverStrengthTime = t->recoveryHpTime;
            recoverStrengthValue = t->recoveryHpValue;
        }
}

// ---------------------------------------------------------------- the city

void HeroData::update() {
    pathFinding.updateHeroAi(*this);
    CheckHeroStrength();
}

void HeroData::CheckHeroStrength() {
    if (stayStructureInsId >= 0 || !IsRestState() || !LoadedGame::Current().city.GetHeroHouse(heroHouseInsId))
        return;
    // Frame times add up to ticks of at least one second, and the excess is dropped. With
    // recoverStrengthTime 5 and recoverStrengthValue 2, the hero gains 2 strength about every 5
    // seconds.
    delayTime += engine::Time::deltaTime();
    if (delayTime < 1) return;
    if (strength >= strengthMax) return;  // full: the time gathers on
    delayTime = 0;
    ++restTimer;
    if (restTimer >= recoverStrengthTime) {
        restTimer = 0;
        AddStrength(recoverStrengthValue);
    }
}

void HeroData::AddStrength(int32_t _strength) {
    strength += _strength;
    // Only the upper end is held; a negative amount is not stopped at zero. Arriving at the
    // maximum is what the quest counts.
    if (strength >= strengthMax) {
        strength = strengthMax;
        PlayerDataHooks::Quests::AddRecoverHeroStrength(1);
    }
}

void HeroData::ExpelHero() {
    if (stayStructureInsId < 0) return;
    // Building and hero each hold the other's id, so both are cleared together. If no building has
    // the id, the hero keeps it.
    for (const auto& building : LoadedGame::Current().city.buildings)
        if (building && building->instanceId == stayStructureInsId) {
            building->EnterHeroInsId = -1;
            stayStructureInsId = -1;
            return;
        }
}

const std::vector<std::string>& HeroData::animationsName() const {
    // Static, because the method returns a reference that must outlive the call even when there is
    // no model.
    static const std::vector<std::string> none;
    const CharacterModelTemplate* model = CharacterModelTemplateManager::GetTemplate(roleModelId);
    return model ? model->animationNames : none;
}

void HeroData::SetHero(Hero* figure) { hero = figure; }
Hero* HeroData::GetHero() const { return hero.Get(); }

void HeroData::SetHeroNeedHouseTip(bool show) {
    // Without a figure the wish is dropped, not remembered, so it must be given again once a
    // figure is set.
    if (Hero* figure = hero.Get()) figure->SetHeroNeedHouseTip(show);
}

void HeroData::AddOfflineStrength(int32_t seconds, const BuildingTemplate& heroHouse) {
    int64_t gain = 0;
    // Only whole intervals count: 130 seconds at 5 strength per 60 give 2 * 5 = 10. The test for a
    // positive time also prevents a division by zero.
    if (seconds > 0 && heroHouse.recoveryHpTime > 0)
        gain = static_cast<int64_t>(seconds / heroHouse.recoveryHpTime) * heroHouse.recoveryHpValue;
    strength = static_cast<int32_t>(std::min<int64_t>(strengthMax, static_cast<int64_t>(strength) + gain));
}

const RolePropertyTemplate* HeroData::GetRolePropertyTemplate() const {
    return RolePropertyTemplateManager::GetRoleInfoTemplate(templateId);
}

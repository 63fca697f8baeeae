#pragma once
// A hero's saved record, on its base RoleData: experience, stars, quality,
// strength, growth per level, work state, five equipment slots and the
// strength-recovery timers, with the rules that change them. The save also
// carries the experience needed for the next level (expMax) and the hero's
// power, computed when written.
//
//   hero.AddHeroExp(500);                    // levels up under the star cap, growth once per step
//   if (hero.CanBreakStar()) hero.BreakStarlevel();
//   hero.SetEquipOn(2, piece);               // from the bag; the worn one goes back first
//   hero.update();                           // every frame: the walker, then strength recovery
//
// The record owns its city figure (Hero) and its walker (ActorPathFinding).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "army/ActorPathFinding.h"
#include "army/GameItem.h"
#include "army/RoleData.h"
#include "data/GameConfig.h"
#include "engine/Object.h"

class BuildingTemplate;
class Hero;
class RolePropertyTemplate;

class HeroData : public RoleData {
public:
    static constexpr size_t kEquipSlots = 5;  // GameConfig::BODYEQUIPPOS

    int32_t exp = 0;
    int32_t sex = 0;         // 1 female, any other value male
    int32_t personType = 0;  // race 0..3
    int32_t stars = 0;
    int32_t quality = 0;
    int32_t strength = 0;
    int32_t strengthMax = 0;
    int32_t specialitySkill = 0;  // SpecialitySkillTemplate id
    int32_t starsLimit = 0;
    int32_t upgradeStrength = 0, upgradeHp = 0, upgradeAttack = 0, upgradeDefense = 0, upgradeCrit = 0,
            upgradeCritSub = 0;
    int32_t upgradeHit = 0, upgradeDodge = 0;  // saved, never set
    float upgradeRatio = 0;                    // saved, never set
    int32_t state = 0;                         // GameConfig::HeroWorkState
    // The worn equipment by body position; none for an empty slot.
    std::vector<std::shared_ptr<GameItem>> equipIds = std::vector<std::shared_ptr<GameItem>>(kEquipSlots);
    int32_t restTimer = 0;             // whole seconds towards the next recovery
    int32_t recoverStrengthTime = 0;   // seconds per recovery, from the hero house
    int32_t recoverStrengthValue = 0;  // strength per recovery

    // Experience for the next level: (level * 30 + 270) * quality.
    int32_t expMax() const { return GetTargetLeveExp(level); }
    int32_t GetTargetLeveExp(int32_t ltargetLevel) const { return (ltargetLevel * 30 + 270) * quality; }
    // The level cap of a star count, read inside the table (0 below it, its last entry above it).
    static int32_t LevelCapOfStars(int32_t stars);
    int32_t LevelCap() const { return LevelCapOfStars(stars); }
    // At the cap with a full bar.
    bool IsAtCapAndFull() const { return level >= LevelCap() && exp >= expMax(); }
    // Whether a break-through may go on: at the cap and full, stars within the hero's
    // limit, and a star more still in the table.
    bool CanBreakStar() const;

    // Adds experience and levels up under the star cap: surplus carries on, a hero
    // at its cap holds a full bar and no more. Saves only through a level-up.
    void AddHeroExp(int32_t addExp);
    // Stars + 1, experience 0, then one level up under the new cap; nothing unless CanBreakStar.
    void BreakStarlevel();
    // Base attributes plus the worn equipment's bonuses.
    int32_t GetMaxHp(GameConfig::AttrType type = GameConfig::AttrType::AllValue) const;
    int32_t GetAttack(GameConfig::AttrType type = GameConfig::AttrType::AllValue) const;
    int32_t GetDefense(GameConfig::AttrType type = GameConfig::AttrType::AllValue) const;
    int32_t GetCrit(GameConfig::AttrType type = GameConfig::AttrType::AllValue) const;
    int32_t GetCritSub(GameConfig::AttrType type = GameConfig::AttrType::AllValue) const;
    // [hp, attack, defense, crit, critSub], each base plus bonus.
    std::vector<int32_t> GetAllPropertyValue() const;
    // Power of the base attributes, in single precision, rounded up.
    int32_t GetHeroPowerValue() const;
    // The summed equipPower of the worn items.
    int32_t GetHeroEquipPower() const;
    int32_t power() const { return GetHeroPowerValue() + GetHeroEquipPower(); }
    int32_t GetAllPower() const { return power(); }

    // The item in a slot (0..4), or none.
    std::shared_ptr<GameItem> GetEquipByPos(int32_t equipePos) const;
    // Wears that very piece of the player's bag in a slot: the piece worn there goes
    // back to the bag first ("BagIsFull" when it cannot), the new one leaves the bag,
    // its bonuses and skill go to the hero, the quests hear of it, the game saves.
    // False, with nothing changed, when the bag does not hold the piece or has no room.
    bool SetEquipOn(int32_t equipePos, const std::shared_ptr<GameItem>& gameItem);
    // Takes the slot's piece off into the bag and saves; false for an empty slot or a full bag ("BagIsFull").
    bool SetEquipOff(int32_t equipePos);
    // Adds or subtracts an item's attribute bonuses; a main-hand or off-hand piece also
    // gives (or, taken off, clears to 0) the hero's third skill.
    void AddHeroAttr(const GameItem& gameItem);
    void RemoveHeroAttr(const GameItem& gameItem);
    // The bonuses of every worn item, slot by slot; run for every hero after loading.
    void InitHeroEquipAttr();
    // The skill the worn pieces give: the last skill piece in slot order, else 0.
    int32_t WornSkill() const;

    void SetHeroState(GameConfig::HeroWorkState _state);
    int32_t GetState() const { return state; }
    bool IsNoneState() const { return state == EnumValue(GameConfig::HeroWorkState::NONE); }
    bool IsRestState() const { return state == EnumValue(GameConfig::HeroWorkState::Rest); }
    bool IsWorkState() const { return state == EnumValue(GameConfig::HeroWorkState::Work); }
    bool IsOnhookState() const { return state == EnumValue(GameConfig::HeroWorkState::Onhook); }
    bool IsStayInStructure() const { return stayStructureInsId >= 0; }
    void SetStayStructureInsId(int32_t id) { stayStructureInsId = id; }
    bool HadHeroHouse() const { return heroHouseInsId >= 0; }
    void SetHeroHouse(int32_t structureInsId) { heroHouseInsId = structureInsId; }
    // The marker above the hero's figure that it wants a house; nothing without a figure.
    void SetHeroNeedHouseTip(bool show);
    // The hero's per-frame work in the city: its walker's step, then strength recovery.
    void update();
    // The strength recovery tick of a resting hero in its house (frame time towards whole seconds).
    void CheckHeroStrength();
    // Takes the hero out of the building it works in; nothing when it works nowhere.
    void ExpelHero();
    // The animation names of the hero's character model (0 standing, 1..4 walking); empty without one.
    const std::vector<std::string>& animationsName() const;
    // The city figure, or null.
    void SetHero(Hero* figure);
    Hero* GetHero() const;
    ActorPathFinding& PathFinding() { return pathFinding; }
    // The strength a resting hero regains in its house while the game was
    // closed: (seconds / recoveryHpTime) * recoveryHpValue, at most strengthMax.
    void AddOfflineStrength(int32_t seconds, const BuildingTemplate& heroHouse);
    const RolePropertyTemplate* GetRolePropertyTemplate() const;

    template <class V>
    void Visit(V& v) {
        RoleData::Visit(v);
        v.Property("expMax", [this] { return expMax(); });
        v.Property("power", [this] { return power(); });
        v.Field("exp", exp);
        v.Field("sex", sex);
        v.Field("personType", personType);
        v.Field("stars", stars);
        v.Field("quality", quality);
        v.Field("strength", strength);
        v.Field("strengthMax", strengthMax);
        v.Field("specialitySkill", specialitySkill);
        v.Field("starsLimit", starsLimit);
        v.Field("upgradeStrength", upgradeStrength);
        v.Field("upgradeHp", upgradeHp);
        v.Field("upgradeAttack", upgradeAttack);
        v.Field("upgradeDefense", upgradeDefense);
        v.Field("upgradeCrit", upgradeCrit);
        v.Field("upgradeCritSub", upgradeCritSub);
        v.Field("upgradeHit", upgradeHit);
        v.Field("upgradeDodge", upgradeDodge);
        v.Field("upgradeRatio", upgradeRatio);
        v.Field("state", state);
        v.Field("equipIds", equipIds);
        v.Field("restTimer", restTimer);
        v.Field("recoverStrengthTime", recoverStrengthTime);
        v.Field("recoverStrengthValue", recoverStrengthValue);
    }

private:
    int32_t Attr(int32_t base, int32_t bonus, GameConfig::AttrType type) const;
    // The level-up step: only below the cap; growth once whatever addLevel is.
    void HeroLevelUp(int32_t addLevel);
    void AttrUpOnLevelUp();
    void LeveUpEffect();
    // Adds strength up to strengthMax; reaching it is reported to the quests.
    void AddStrength(int32_t _strength);

    // Bonuses of the worn equipment; rebuilt after loading, not saved.
    int32_t addhp = 0, addattack = 0, adddefense = 0, addcrit = 0, addcritSub = 0;
    engine::Handle<Hero> hero;     // the city figure
    float delayTime = 0;           // frame time towards the next whole second of recovery
    ActorPathFinding pathFinding;  // the walker of the city figure
};

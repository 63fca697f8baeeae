#pragma once
// Battles for the rule tests: every data table loaded (SaveRecordsTest), a new
// player with a barracks' four soldier records and heroes made to measure,
// lone battle fields whose lines are set by hand, and skills of the test's own.
//
//   class MyTest : public battletest::BattleTest {};
//   TEST_F(MyTest, ...) {
//       Soldiers({10, 0, 0, 0});
//       AddHero(1, 0, {420, 34, 22, 10, 8});
//       StageBattle battle(Player());
//       ASSERT_TRUE(battle.Open(*Stage(2), {1}, {{0, 10}}));
//   }
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "army/HeroData.h"
#include "army/SoldierUpgradeInstance.h"
#include "army/battle/ArmyClazz.h"
#include "army/battle/BattleField.h"
#include "army/battle/StageBattle.h"
#include "core/PlayerData.h"
#include "data/GameConfig.h"
#include "data/GameSkillTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "support/SaveRecordsTest.h"

namespace battletest {

// hp, attack, defense, crit, critSub
using Stats = std::array<int32_t, 5>;

inline constexpr int32_t kSoldier = 1, kMonster = 2, kBoss = 3, kHero = 0;

class BattleTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        NewPlayer();
    }
    PlayerData& Player() { return *GameMain::player; }
    static const MapcopyLevelTemplate* Stage(int32_t id) {
        return MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(id);
    }

    // The four soldier records a barracks makes, at level 1, with these soldiers owned.
    void Soldiers(const std::array<int32_t, 4>& owned, int32_t level = 1) {
        auto& records = Player().soldierUpgradeInstances;
        records.clear();
        for (int32_t i = 0; i < 4; ++i) {
            SoldierUpgradeInstance r = SoldierUpgradeInstance::Make(i, GameConfig::SoldierIds[i]);
            r.Level = level;
            r.soldierCount = owned[static_cast<size_t>(i)];
            records.push_back(r);
        }
    }
    // A hero of the player's, made to measure (no equipment), quality 3, full strength 100.
    std::shared_ptr<HeroData> AddHero(int32_t instanceId, int32_t clazz, const Stats& s, int32_t skill1 = 0,
                                      int32_t skill2 = 0, int32_t skill3 = 0, int32_t quality = 3) {
        auto hero = std::make_shared<HeroData>();
        hero->templateId = 1000;
        hero->instanceId = instanceId;
        hero->name = "hero " + std::to_string(instanceId);
        hero->level = 1;
        hero->clazz = clazz;
        hero->quality = quality;
        hero->stars = 1;
        hero->hp = s[0];
        hero->attack = s[1];
        hero->defense = s[2];
        hero->crit = s[3];
        hero->critSub = s[4];
        hero->skill1 = skill1;
        hero->skill2 = skill2;
        hero->skill3 = skill3;
        hero->strength = hero->strengthMax = 100;
        Player().herosData.push_back(hero);
        return hero;
    }
    // A stage record for each stage of the data, the first unlocked.
    void StageRecords() {
        for (const MapcopyLevelTemplate& t : MapcopyLevelTemplateManager::mapcopyLevels)
            Player().mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(t.id));
        if (!Player().mapcopylevels.empty()) Player().mapcopylevels[0]->lockState = 1;
    }
    // A skill of the test's own under a fresh id.
    static const GameSkillTemplate* AddSkill(int32_t id, int32_t type, int32_t skillType,
                                             std::array<int32_t, 4> values, int32_t roundCD = 0) {
        GameSkillTemplate t;
        t.id = id;
        t.type = type;
        t.skillType = skillType;
        t.skillValue1 = values[0];
        t.skillValue2 = values[1];
        t.skillValue3 = values[2];
        t.skillValue4 = values[3];
        t.roundCD = roundCD;
        return GameSkillTemplateManager::skilltemplates.TryAdd(id, std::move(t));
    }
    static const GameSkillTemplate* AddPassive(int32_t id, int32_t type, const std::string& targets,
                                               int32_t buffType, const std::string& values) {
        GameSkillTemplate t;
        t.id = id;
        t.type = type;
        t.buffTargetStr = targets;
        t.buffType = buffType;
        t.buffValue = values;
        return GameSkillTemplateManager::skilltemplates.TryAdd(id, std::move(t));
    }
};

// A group of soldiers: `count` of one soldier's stats; templateId 0 (no kind: no power).
inline std::shared_ptr<ArmyInfoData> Group(int32_t type, int32_t clazz, int32_t count, const Stats& s) {
    auto g = std::make_shared<ArmyInfoData>();
    g->type = type;
    g->clazz = clazz;
    g->name = "group " + std::to_string(type) + "/" + std::to_string(clazz);
    g->count = g->oldCount = g->maxcount = count;
    g->oneMonsterHp = s[0];
    g->Hp = g->MaxHp = count * s[0];
    g->property = s;
    g->notBattle = count == 0;
    return g;
}

// A hero (type 0) or the boss (type 3).
inline std::shared_ptr<LocalRoleInfo> Role(int32_t type, int32_t clazz, const Stats& s,
                                           int32_t instanceId = 0) {
    auto r = std::make_shared<LocalRoleInfo>();
    r->type = type;
    r->clazz = clazz;
    r->instanceId = instanceId;
    r->templateId = type == kBoss ? 0 : 1000;
    r->name = "role " + std::to_string(type) + "/" + std::to_string(clazz);
    r->count = r->oldCount = r->maxcount = 1;
    r->Hp = r->MaxHp = s[0];
    r->property = s;
    return r;
}

// A lone battle field: four empty lines a side until a test puts units in.
class Field : public BattleField {
public:
    explicit Field(PlayerData* player = nullptr, uint32_t seed = 7) : BattleField(player) {
        generator.seed(seed);
        for (int32_t i = 0; i < kLines; ++i) {
            AddLine(false, Group(kSoldier, i, 0, {10, 1, 1, 0, 0}));
            AddLine(true, Group(kMonster, i, 0, {10, 1, 1, 0, 0}));
        }
    }
    // Replaces a side's group of a soldier type.
    ArmyInfoData& Put(bool isEnemy, std::shared_ptr<ArmyInfoData> group) {
        int32_t type = group->clazz;
        group->field = this;
        Line(isEnemy, type)->InitSolider(group);
        return *group;
    }
    LocalRoleInfo& Join(bool isEnemy, int32_t lineType, std::shared_ptr<LocalRoleInfo> role) {
        AddRole(*Line(isEnemy, lineType), role);
        return *role;
    }
};

}  // namespace battletest

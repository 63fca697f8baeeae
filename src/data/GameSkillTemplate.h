#pragma once
// A skill or buff of "skills.json", and the pools a new hero's first (buff)
// and second (debuff) skills are drawn from.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class GameSkillTemplate {
public:
    int32_t id = 0;
    int32_t clazz = 0;  // GameConfig::ClazzType; 6 joins every class's debuff pool
    int32_t wight = 0;  // weight in the random picks
    std::string namecn, nameen, namect;
    int32_t quality = 0;
    std::string icon;
    int32_t type = 0;             // GameConfig::SkillType
    int32_t skillpartyIndex = 0;  // 0 buff pool, 1 debuff pool, else neither
    std::string buffTargetStr;    // up to four integers by "|", one per army line
    int32_t buffType = 0;
    std::string buffValue;  // up to seven integers by "|", by the hero's quality number
    int32_t skillType = 0;
    int32_t skillValue1 = 0, skillValue2 = 0, skillValue3 = 0, skillValue4 = 0;
    int32_t conditionType = 0;  // GameConfig::SkillTrrigerCondtion
    int32_t conditionValue = 0;
    std::string descriptionen, descriptioncn, descriptionct;
    std::string descforedit;
    std::string effect;
    int32_t screeneffect = 0;
    int32_t roundCD = 0;

    const std::string& name() const;
    const std::string& description() const;
    // The integers of buffTargetStr, the rest 0 (a part that is no number counts 0).
    std::array<int32_t, 4> GetTargetInfo() const;
    // Slot `heroQuality` (0..6) of buffValue; 0 for a slot the text does not fill
    // and for a quality outside 0..6.
    int32_t GetBuffValue(int32_t heroQuality) const;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("clazz", clazz);
        v.Field("wight", wight);
        v.Field("namecn", namecn);
        v.Field("nameen", nameen);
        v.Field("namect", namect);
        v.Field("quality", quality);
        v.Field("icon", icon);
        v.Field("type", type);
        v.Field("skillpartyIndex", skillpartyIndex);
        v.Field("buffTargetStr", buffTargetStr);
        v.Field("buffType", buffType);
        v.Field("buffValue", buffValue);
        v.Field("skillType", skillType);
        v.Field("skillValue1", skillValue1);
        v.Field("skillValue2", skillValue2);
        v.Field("skillValue3", skillValue3);
        v.Field("skillValue4", skillValue4);
        v.Field("conditionType", conditionType);
        v.Field("conditionValue", conditionValue);
        v.Field("descriptionen", descriptionen);
        v.Field("descriptioncn", descriptioncn);
        v.Field("descriptionct", descriptionct);
        v.Field("descforedit", descforedit);
        v.Field("effect", effect);
        v.Field("screeneffect", screeneffect);
        v.Field("roundCD", roundCD);
    }
};

// A hero's buff skill with the quality of the hero that carries it.
class BuffSkillTeamplate {
public:
    BuffSkillTeamplate(int32_t quality, const GameSkillTemplate* skill)
        : heroQuality(quality), buffSkill(skill) {}
    int32_t heroQuality;
    const GameSkillTemplate* buffSkill;
};

class GameSkillTemplateManager {
public:
    GameSkillTemplateManager() = delete;
    static RecordTable<GameSkillTemplate>& skilltemplates;
    // Class number to its buff skills (skillpartyIndex 0) and their weights, index for index.
    static std::map<int32_t, std::vector<const GameSkillTemplate*>>& buffs;
    static std::map<int32_t, std::vector<int32_t>>& buffsweight;
    // Class 0..6 to the debuffs (skillpartyIndex 1) of that class or of class 6, and their weights.
    static std::map<int32_t, std::vector<const GameSkillTemplate*>>& debuffs;
    static std::map<int32_t, std::vector<int32_t>>& debuffsweight;

    // Reads "skills.json": the table, the buff pools record by record, then the debuff pools.
    static engine::RecordStatus loadGameSkillTemplateData();
    static const GameSkillTemplate* GetGameSkillTemplate(int32_t id) { return skilltemplates.Find(id); }
    // A weighted pick from the class's buffs; nullptr when the class has none (the
    // picks use the army's weighted draw and live in army/TemplateRecords.cpp).
    static const GameSkillTemplate* RandomBuffTemplate(int32_t clazz);
    // A weighted pick from the class's debuffs; nullptr when there are none.
    static const GameSkillTemplate* RandomDeBuffTemplate(int32_t clazz);
    // Empties the table and the pools.
    static void Clear();

private:
    // Buff skills whose id was already taken: the table drops them, the buff pool keeps them.
    static std::vector<std::unique_ptr<GameSkillTemplate>>& droppedBuffs;
    static const GameSkillTemplate* Pick(const std::vector<const GameSkillTemplate*>& skills,
                                         const std::vector<int32_t>& weights);
};

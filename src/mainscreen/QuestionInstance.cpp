#include "mainscreen/QuestionInstance.h"

#include <algorithm>
#include <initializer_list>

#include "army/MapcopyLevelInstance.h"
#include "city/StructureData.h"
#include "core/LoadedGame.h"
#include "core/MathTools.h"
#include "core/TextFormat.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameQuestTemplate.h"
#include "engine/Log.h"

namespace {

using Trigger = GameConfig::QuestTrigger;

int32_t LowByte(int32_t v) { return v & 0xFF; }

// The key of the byte form [trigger, type, level, 0].
int32_t ByteKey(int32_t trigger, int32_t type, int32_t level) {
    return LowByte(trigger) | LowByte(type) << 8 | LowByte(level) << 16;
}

bool Is(int32_t t, std::initializer_list<Trigger> triggers) {
    return std::any_of(triggers.begin(), triggers.end(), [t](Trigger x) { return EnumValue(x) == t; });
}

// Buildings of that small type, of at least that template level (any level for 0).
int32_t CountBuildings(int32_t smallType, int32_t minLevel) {
    int32_t count = 0;
    for (const auto& building : LoadedGame::Current().city.buildings) {
        if (!building) continue;
        const BuildingTemplate* t = building->GetBuildingTemplate();
        if (t && t->smallType == smallType && (minLevel == 0 || t->Level >= minLevel)) ++count;
    }
    return count;
}

// The unique kinds whose upgrade conditions start caught up.
bool IsCaughtUpUpgradeKind(int32_t smallType) {
    using S = GameConfig::SMALLTYPES;
    for (S kind : {S::Depot, S::TechnologyCenter, S::TownHall, S::Barrack, S::Bank, S::Tavern, S::Tiejiangpu})
        if (EnumValue(kind) == smallType) return true;
    return false;
}

struct Start {
    int32_t key;
    int32_t target;
    int32_t amount;
};

Start StartOf(int32_t t, int32_t p, int32_t v, int32_t r) {
    const PlayerData* player = LoadedGame::Current().player.get();
    auto capped = [](int32_t amount, int32_t target) { return std::min(amount, target); };
    if (t == EnumValue(Trigger::StructurHadCount)) {
        int32_t target = (v >> 8) & 0xFF;
        return {ByteKey(t, p, v), target, capped(CountBuildings(LowByte(p), LowByte(v)), target)};
    }
    if (t == EnumValue(Trigger::CenterLevel)) return {MathTools::GetInt(t, v), 1, 0};
    if (t == EnumValue(Trigger::HaveHeroCount_Quality))
        return {MathTools::GetInt(t, p), v, player ? capped(player->GetHeroCount(p), v) : 0};
    if (t == EnumValue(Trigger::HaveHeroCount_Stars))
        return {MathTools::GetInt(t, p), v, player ? capped(player->GetHeroCountByStars(p), v) : 0};
    if (t == EnumValue(Trigger::MapcopyFightSucc)) {
        bool passed = false;
        if (player)
            for (const auto& stage : player->mapcopylevels)
                if (stage && stage->templateId == p) {
                    passed = stage->lockState == MapcopyLevelInstance::LOCKSTATE_PASSLEVEL;
                    break;
                }
        return {MathTools::GetInt(t, p), v, passed ? v : 0};
    }
    if (t == EnumValue(Trigger::StructureUpgrade)) {
        if (p == EnumValue(GameConfig::SMALLTYPES::None)) return {MathTools::GetInt(t, p), v, 0};
        bool reached =
            r == -1 && IsCaughtUpUpgradeKind(LowByte(p)) && CountBuildings(LowByte(p), LowByte(v)) > 0;
        return {ByteKey(t, p, v), 1, reached ? 1 : 0};
    }
    if (t == EnumValue(Trigger::ProspertyValue))
        return {t, v, capped(LoadedGame::Current().city.ProsperityValue(), v)};
    if (t == EnumValue(Trigger::WaterValue))
        return {t, v, capped(LoadedGame::Current().city.WaterValue(), v)};
    if (t == EnumValue(Trigger::SteamValue))
        return {t, v, capped(LoadedGame::Current().city.SteamValue(), v)};
    if (t == EnumValue(Trigger::OpenProduct)) {
        const auto& ids = LoadedGame::Current().openProductIds;
        return {MathTools::GetInt(t, p), v, std::find(ids.begin(), ids.end(), p) != ids.end() ? 1 : 0};
    }
    if (t == EnumValue(Trigger::HadExtendArea)) return {t, v, player ? capped(player->OpenAreaIndex, v) : 0};
    if (Is(t, {Trigger::DrillSoldierCount, Trigger::DrillCount, Trigger::HaveWeaponCount, Trigger::WatchAds,
               Trigger::CreateStrcuture, Trigger::UseBagItem, Trigger::WearEquip, Trigger::StartOnhook,
               Trigger::ProduceItem, Trigger::GetMaterail}))
        return {MathTools::GetInt(t, p), v, 0};
    return {t, v, 0};
}

template <class T>
T At(const std::vector<T>& list, size_t i, T otherwise) {
    return i < list.size() ? list[i] : otherwise;
}

}  // namespace

QuestionInstance::QuestionInstance(int32_t _questId) : questId(_questId) {
    const GameQuestTemplate* quest = GameQuestTemplateManager::GetGameQuestTemplate(questId);
    if (!quest) {
        engine::Log::Error("QuestionInstance: no quest template " + std::to_string(questId));
        return;
    }
    questName = quest->name();
    description = quest->desc;
    questType = quest->questType;

    for (size_t i = 0; i < quest->triggers.size(); ++i) {
        int32_t t = quest->triggers[i];
        int32_t p = At(quest->childQuestParams, i, 0);
        int32_t v = At(quest->childQuestValues, i, 0);
        int32_t r = At(quest->childQuestRelations, i, -1);
        Start start = StartOf(t, p, v, r);

        QuestCondition condition;
        condition.id = start.key;
        condition.nowAmount = start.amount;
        condition.targetAmount = start.target;
        condition.name = At(quest->childQuestNams, i, std::string());
        if (i < quest->childQuestRewards.size()) condition.reward = quest->childQuestRewards[i];
        condition.preChildIndex = r;
        condition.isFinish = start.amount >= start.target ? GameConfig::QUESTSTATE_FINISHED
                             : r == -1                    ? GameConfig::QUESTSTATE_UNFINISHED
                                                          : GameConfig::QUESTSTATE_UNACCEPT;
        questConditions.push_back(std::move(condition));

        if (t == EnumValue(Trigger::GetMaterail))
            if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(p))
                questName = FormatText(quest->name(), "<color=#ffff00>" + item->name() + "</color>");
    }
    for (const MapCopyOwn& reward : quest->rewardItems) {
        QuestReward questReward;
        questReward.id = reward.id;
        questReward.amount = reward.count;
        questRewards.push_back(questReward);
    }
    if (quest->triggers.size() == 1 && questConditions[0].isFinish == GameConfig::QUESTSTATE_FINISHED &&
        questType == EnumValue(GameConfig::QuestType::Growup))
        isFinish = GameConfig::QUESTSTATE_FINISHED;
}

void QuestionInstance::ResetQuestion() {
    for (auto& condition : questConditions) {
        condition.nowAmount = 0;
        condition.isFinish = condition.preChildIndex == -1 ? GameConfig::QUESTSTATE_UNFINISHED
                                                           : GameConfig::QUESTSTATE_UNACCEPT;
    }
    isFinish = GameConfig::QUESTSTATE_UNFINISHED;
}

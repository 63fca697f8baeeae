/*
 * Counts a quest's progress from reported events and decides when its goals and the quest itself
 * can be claimed. The constructor makes one condition per template trigger, with a key, a target
 * and a starting amount. Check matches a report to conditions by key and passes it to the
 * main-quest path, where goals open one after another, or to the path that counts a single
 * condition. States run from UNACCEPT over UNFINISHED to FINISHED; HADGET is set by the claiming
 * side before Reward or RewardChild is called. The views are looked up at each use and may be
 * null, so counting works without a screen.
 */
#include "mainscreen/QuestionInstance.h"

#include <algorithm>
#include <initializer_list>

#include "army/MapcopyLevelInstance.h"
#include "city/StructureData.h"
#include "core/Debugger.h"
#include "core/LoadedGame.h"
#include "core/MathTools.h"
#include "core/PlayerDataHooks.h"
#include "core/TextFormat.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameQuestTemplate.h"
#include "engine/Log.h"
#include "mainscreen/QuestEventArgs.h"
#include "mainscreen/QuestViews.h"

namespace {

using Trigger = GameConfig::QuestTrigger;

// Keeps the lowest 8 bits: 770 (0x302) gives 2, and -1 gives 255.
int32_t LowByte(int32_t v) { return v & 0xFF; }

// The key of the byte form [trigger, type, level, 0].
int32_t ByteKey(int32_t trigger, int32_t type, int32_t level) {
    // Trigger 5, type 3, level 2 gives 5 + 768 + 131072 = 131845. The top byte stays 0, so the key
    // is never negative. Parts above 255 lose their upper bits and could share a key.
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
    // Depot is caught up like the others, though the main tab's CanGotoUISingleStructure has no
    // go-to for it.
    for (S kind : {S::Depot, S::TechnologyCenter, S::TownHall, S::Barrack, S::Bank, S::Tavern, S::Tiejiangpu})
        if (EnumValue(kind) == smallType) return true;
    return false;
}

// The key is what Check compares with a report's id, so a report must pack its trigger and
// parameter the same way or the condition never moves.
struct Start {
    int32_t key;
    int32_t target;
    int32_t amount;
};

// Turns a template's trigger t, parameter p, value v and predecessor r into key, target and
// starting amount. Where the game already holds a figure, the goal starts from it, capped so that
// the display does not pass the target; without a player those figures are 0.
Start StartOf(int32_t t, int32_t p, int32_t v, int32_t r) {
    const PlayerData* player = LoadedGame::Current().player.get();
    auto capped = [](int32_t amount, int32_t target) { return std::min(amount, target); };
    if (t == EnumValue(Trigger::StructurHadCount)) {
        // The value packs two numbers: 770 (0x302) asks for 3 buildings of at least level 2. A
        // city with 5 of them starts at 3 of 3.
        int32_t target = (v >> 8) & 0xFF;
        return {ByteKey(t, p, v), target, capped(CountBuildings(LowByte(p), LowByte(v)), target)};
    }
    // The level goes into the key and not the target: one matching report is enough.
    if (t == EnumValue(Trigger::CenterLevel)) return {MathTools::GetInt(t, v), 1, 0};
    if (t == EnumValue(Trigger::HaveHeroCount_Quality))
        return {MathTools::GetInt(t, p), v, player ? capped(player->GetHeroCount(p), v) : 0};
    if (t == EnumValue(Trigger::HaveHeroCount_Stars))
        return {MathTools::GetInt(t, p), v, player ? capped(player->GetHeroCountByStars(p), v) : 0};
    // A stage already passed gives the full target at once. The first stage with that template id
    // decides.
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
        // An upgrade goal without a kind counts upgrades up to v. With a kind, the level moves
        // into the key and the target is 1.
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
    // Here the parameter is part of the key, so goals with the same trigger but different
    // parameters count apart. They start at 0: only what is reported after the quest is made
    // counts.
    if (Is(t, {Trigger::DrillSoldierCount, Trigger::DrillCount, Trigger::HaveWeaponCount, Trigger::WatchAds,
               Trigger::CreateStrcuture, Trigger::UseBagItem, Trigger::WearEquip, Trigger::StartOnhook,
               Trigger::ProduceItem, Trigger::GetMaterail}))
        return {MathTools::GetInt(t, p), v, 0};
    return {t, v, 0};
}

// The template's lists may be shorter than its trigger list; an index past the end gives the
// fallback.
template <class T>
T At(const std::vector<T>& list, size_t i, T otherwise) {
    return i < list.size() ? list[i] : otherwise;
}

// Prosperity, water and steam report totals: a condition keeps the largest seen.
bool IsTotalKey(int32_t key) {
    return key == EnumValue(Trigger::ProspertyValue) || key == EnumValue(Trigger::WaterValue) ||
           key == EnumValue(Trigger::SteamValue);
}

// The amount after a report, in 64 bits so no sum wraps, never below 0.
int64_t Counted(const QuestCondition& c, int32_t amount) {
    // A total of 40 followed by a report of 35 stays 40, while a count of 3 with a report of 2
    // becomes 5. A negative report can lower a count, but not below 0.
    int64_t sum = IsTotalKey(c.id) ? std::max<int64_t>(c.nowAmount, amount) : int64_t{c.nowAmount} + amount;
    return std::max<int64_t>(sum, 0);
}

// Adds `count` to a condition in progress; reaching the target sets it and the state 2.
void AddToCondition(QuestCondition& c, int64_t count) {
    // Adding 3 to a condition at 0 of 1 leaves it at 1 of 1 and FINISHED: the surplus is dropped.
    int64_t sum = std::max<int64_t>(int64_t{c.nowAmount} + count, 0);
    if (sum >= c.targetAmount) {
        c.nowAmount = c.targetAmount;
        c.isFinish = GameConfig::QUESTSTATE_FINISHED;
    } else {
        c.nowAmount = static_cast<int32_t>(sum);
    }
}

bool IsReached(int32_t state) {
    return state == GameConfig::QUESTSTATE_FINISHED || state == GameConfig::QUESTSTATE_HADGET;
}

bool IsMain(int32_t questType) { return questType == EnumValue(GameConfig::QuestType::MainQuest); }

bool IsRegistered(int32_t questId) { return LoadedGame::Current().quests.dictionary.count(questId) > 0; }

}  // namespace

// Without a template the quest keeps only its id, with no conditions or rewards, so Check finds
// nothing to match and returns.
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
        // -1 stands for no predecessor, also when the list has no entry for this goal.
        int32_t r = At(quest->childQuestRelations, i, -1);
        Start start = StartOf(t, p, v, r);

        QuestCondition condition;
        condition.id = start.key;
        condition.nowAmount = start.amount;
        condition.targetAmount = start.target;
        condition.name = At(quest->childQuestNams, i, std::string());
        if (i < quest->childQuestRewards.size()) condition.reward = quest->childQuestRewards[i];
        condition.preChildIndex = r;
        // An amount at its target wins over the predecessor, so a goal at 3 of 3 starts FINISHED
        // even behind another goal. At 0 of 3 it is UNFINISHED without a predecessor and UNACCEPT
        // with one. A target of 0 is met at once.
        condition.isFinish = start.amount >= start.target ? GameConfig::QUESTSTATE_FINISHED
                             : r == -1                    ? GameConfig::QUESTSTATE_UNFINISHED
                                                          : GameConfig::QUESTSTATE_UNACCEPT;
        questConditions.push_back(std::move(condition));

        // Here the template's name is a pattern that takes the item's name, colored yellow. Each
        // such goal starts again from the pattern, so the last one decides the final name.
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
    // A growing quest that is already met can be claimed without waiting for a report. The size
    // test also guarantees that condition 0 exists.
    if (quest->triggers.size() == 1 && questConditions[0].isFinish == GameConfig::QUESTSTATE_FINISHED &&
        questType == EnumValue(GameConfig::QuestType::Growup))
        isFinish = GameConfig::QUESTSTATE_FINISHED;
    // A goal whose predecessor the city has already reached is open from the start, caught up.
    if (IsMain(questType)) UnlockReachedConditions();
}

// ---------------------------------------------------------------- counting

void QuestionInstance::Check(const void*, QuestEventArgs& e) {
    // A finished quest waits for its claim and ignores reports, so a later negative one cannot
    // take the finish back.
    if (isFinish == GameConfig::QUESTSTATE_FINISHED) return;
    // A claimed main quest is on its way out (or was saved so): it counts nothing more.
    if (IsMain(questType) && isFinish == GameConfig::QUESTSTATE_HADGET) return;
    // Reports that name no condition of this quest end here, before any save or redraw.
    const bool named = std::any_of(questConditions.begin(), questConditions.end(),
                                   [&e](const QuestCondition& c) { return c.id == e.id; });
    if (!named) return;
    if (IsMain(questType))
        CheckMainQuest(e);
    else
        CheckOtherQuest(e);
}

// The handle holds a component and the cast finds its view interface. Null means that no row is
// bound, that it is gone or that it is of another type, so callers test the result.
QuestRowView* QuestionInstance::Row() const { return dynamic_cast<QuestRowView*>(questUI.Get()); }

QuestMainView* QuestionInstance::MainItem() const { return dynamic_cast<QuestMainView*>(questUIMain.Get()); }

// Goes through the goals in order, counting first and unlocking second. A goal opened by this
// report therefore does not count the same report, but it can be caught up and open the next goal
// in the same pass.
void QuestionInstance::CheckMainQuest(QuestEventArgs& e) {
    QuestMainView* item = MainItem();
    for (size_t i = 0; i < questConditions.size(); ++i) {
        QuestCondition& c = questConditions[i];
        // Only open goals count. At 4 of 5 a report of 2 makes 6, which is stored as 5 and
        // FINISHED.
        if (c.id == e.id && c.isFinish == GameConfig::QUESTSTATE_UNFINISHED) {
            int64_t sum = Counted(c, e.amount);
            if (sum >= c.targetAmount) {
                c.nowAmount = c.targetAmount;
                c.isFinish = GameConfig::QUESTSTATE_FINISHED;
            } else {
                c.nowAmount = static_cast<int32_t>(sum);
            }
            if (item) item->Modify(e.id, e.amount);
        }
        if (UnlockCondition(i) && item) item->Modify(e.id, e.amount);
    }
    if (item)
        for (size_t i = 0; i < questConditions.size(); ++i) item->SetChildItemState(static_cast<int32_t>(i));
    PlayerDataHooks::SetMainTaskContent(*this);
    PlayerDataHooks::SavePlayerData();

    // Finished goals are not enough: the quest itself becomes claimable only when each goal's own
    // reward has been taken.
    const bool allClaimed =
        std::all_of(questConditions.begin(), questConditions.end(),
                    [](const QuestCondition& c) { return c.isFinish == GameConfig::QUESTSTATE_HADGET; });
    if (!allClaimed) return;
    isFinish = GameConfig::QUESTSTATE_FINISHED;
    PlayerDataHooks::SavePlayerData();
    if (item) item->Finish(GameConfig::QUESTSTATE_FINISHED);
    if (IsRegistered(questId)) {
        // Written into the caller's event, which is why it is passed as a non-const reference: it
        // tells the caller which quest became claimable.
        e.questID = questId;
        PlayerDataHooks::SetQuestRedPoint(questType, true);
    } else {
        Debugger::Log(
            "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&CheckMainQuest Cannot Find QuestId = " + std::to_string(questId),
            Debugger::DebuggerColor::Red);
    }
}

// Daily and growing quests use condition 0 alone, and the quest's state follows that condition's
// state. After a claim nothing counts until ResetQuestion.
void QuestionInstance::CheckOtherQuest(QuestEventArgs& e) {
    if (questConditions.empty()) return;
    QuestCondition& c = questConditions[0];
    if (c.isFinish == GameConfig::QUESTSTATE_HADGET || isFinish == GameConfig::QUESTSTATE_HADGET) return;
    QuestRowView* row = Row();
    if (c.id == e.id) {
        int64_t sum = Counted(c, e.amount);
        // The 64-bit sum is cut to the target before the cast, so the result fits in 32 bits.
        c.nowAmount = static_cast<int32_t>(std::min<int64_t>(sum, c.targetAmount));
        const int32_t state =
            sum >= c.targetAmount ? GameConfig::QUESTSTATE_FINISHED : GameConfig::QUESTSTATE_UNFINISHED;
        c.isFinish = state;
        isFinish = state;
        if (row) row->Modify(e.id, e.amount);
        // Progress is kept like every other change (the end of the frame writes it once).
        PlayerDataHooks::SavePlayerData();
    }
    if (row) row->Finish(isFinish);
    // Happens once per finish, since Check turns away further reports while the quest is FINISHED.
    if (isFinish != GameConfig::QUESTSTATE_UNFINISHED && c.isFinish != GameConfig::QUESTSTATE_UNFINISHED) {
        e.questID = questId;
        PlayerDataHooks::SetQuestRedPoint(questType, true);
        if (row) row->MoveToTop();
    }
}

// Opens goal i if it is waiting and the goal just before it in the list has been reached. Returns
// true only when the state changed, so repeated calls are harmless. Goal 0 has nothing before it
// and is never opened here.
bool QuestionInstance::UnlockCondition(size_t i) {
    if (i < 1 || i >= questConditions.size()) return false;
    QuestCondition& c = questConditions[i];
    if (c.preChildIndex < 0 || c.isFinish != GameConfig::QUESTSTATE_UNACCEPT) return false;
    if (!IsReached(questConditions[i - 1].isFinish)) return false;
    c.isFinish = GameConfig::QUESTSTATE_UNFINISHED;
    // Only upgrades of the unique kinds and won stages are caught up at unlocking.
    const GameQuestTemplate* quest = GameQuestTemplateManager::GetGameQuestTemplate(questId);
    // The goal is open by now; without template data only the catch-up is left out.
    if (!quest || i >= quest->triggers.size()) return true;
    const int32_t t = quest->triggers[i];
    const int32_t p = At(quest->childQuestParams, i, 0);
    const int32_t v = At(quest->childQuestValues, i, 0);
    if (t == EnumValue(Trigger::StructureUpgrade) && p != EnumValue(GameConfig::SMALLTYPES::None) &&
        IsCaughtUpUpgradeKind(LowByte(p))) {
        const int32_t reached = CountBuildings(LowByte(p), LowByte(v));
        // With a kind given the target is 1, so a single building of the asked level or higher
        // finishes the goal.
        if (reached > 0) AddToCondition(c, reached);
    } else if (t == EnumValue(Trigger::MapcopyFightSucc)) {
        if (const PlayerData* player = LoadedGame::Current().player.get())
            for (const auto& stage : player->mapcopylevels)
                if (stage && stage->templateId == p) {
                    if (stage->lockState == MapcopyLevelInstance::LOCKSTATE_PASSLEVEL) AddToCondition(c, 1);
                    break;
                }
    }
    return true;
}

bool QuestionInstance::UnlockReachedConditions() {
    bool changed = false;
    // UnlockCondition must stand on the left of ||: the other way round, the first success would
    // skip the calls for all later goals. Going upward lets a goal that is caught up to FINISHED
    // open the next one.
    for (size_t i = 1; i < questConditions.size(); ++i) changed = UnlockCondition(i) || changed;
    return changed;
}

// ---------------------------------------------------------------- claims and reset

void QuestionInstance::Reward() {
    // The registry lets go of a claimed quest; this one lives until the claim returns.
    std::shared_ptr<QuestionInstance> keep = weak_from_this().lock();
    // Reward does not touch isFinish; ClickGetReward has marked the quest HADGET before calling.
    QuestEventArgs e;
    e.questID = questId;
    PlayerDataHooks::Quests::GetReward(e);
    PlayerDataHooks::CheckQuestRedPoints();
}

// Hands over one goal's reward and then looks at the whole quest. The caller must have set the
// goal to HADGET already, or the last claim would not complete the quest.
void QuestionInstance::RewardChild(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= questConditions.size()) {
        engine::Log::Warning("quest " + std::to_string(questId) + " has no goal " + std::to_string(index));
        return;
    }
    const QuestCondition& c = questConditions[static_cast<size_t>(index)];
    if (c.reward) {
        QuestEventArgs e;
        e.id = c.reward->id;
        e.amount = c.reward->amount;
        // Carries the condition's key here, not the quest's id as in Reward.
        e.questID = c.id;
        PlayerDataHooks::Quests::GetChildReward(e);
    } else {
        engine::Log::Warning("quest " + std::to_string(questId) + ": goal " + std::to_string(index + 1) +
                             " has no reward to hand over");
    }
    const bool allClaimed =
        std::all_of(questConditions.begin(), questConditions.end(),
                    [](const QuestCondition& q) { return q.isFinish == GameConfig::QUESTSTATE_HADGET; });
    if (allClaimed) {
        isFinish = GameConfig::QUESTSTATE_FINISHED;
        PlayerDataHooks::SavePlayerData();
    }
    // Called after every goal claim, so the claim-all button loses its gray as soon as the last
    // goal is taken.
    if (QuestMainView* item = MainItem()) item->Finish(isFinish);
}

// Starts over from zero without the catch-up of the constructor: what the city already has is not
// counted again. Goals with a predecessor go back to waiting, and the row is filled last so that
// it shows the new values.
void QuestionInstance::ResetQuestion() {
    for (auto& condition : questConditions) {
        condition.nowAmount = 0;
        condition.isFinish = condition.preChildIndex == -1 ? GameConfig::QUESTSTATE_UNFINISHED
                                                           : GameConfig::QUESTSTATE_UNACCEPT;
    }
    isFinish = GameConfig::QUESTSTATE_UNFINISHED;
    if (QuestRowView* row = Row()) row->SetQuestPanelInfo();
}

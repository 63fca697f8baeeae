/*
 * Keeps the live quests of the loaded game, pays their rewards, brings in their successors and
 * turns player actions into keyed reports. A quest enters from the save through InitQuests or as a
 * follower through CheckNextQuest; both end in GetQeust, which fills the map and raises getEvent.
 * Reports take another path: each reporter builds a key, and AddQuestEvent gives it to the message
 * hub without consulting the map. A claim runs through GetReward, which raises rewardEvent per
 * reward, then resets, keeps or replaces the quest and saves. The map and the player's list must
 * hold the same object for an id, so a quest joins the list before it is registered.
 */
#include "mainscreen/QuestionManager.h"

#include <string>

#include "core/AnalyticsEvents.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/MathTools.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameQuestTemplate.h"
#include "engine/Log.h"
#include "mainscreen/QuestMesManager.h"
#include "mainscreen/QuestionInstance.h"

using Trigger = GameConfig::QuestTrigger;

namespace {

// Fetched on each call and not kept in a member, so the map and the three events are those of the
// game that is current at that moment.
QuestionState& State() { return LoadedGame::Current().quests; }

int32_t Key(Trigger trigger) { return EnumValue(trigger); }
// Goals are matched by this number, so a reporter must build its key the same way the goal's
// condition does; changing the form on one side alone leaves the goal uncounted.
int32_t Key(Trigger trigger, int32_t parameter) { return MathTools::GetInt(EnumValue(trigger), parameter); }

// Both ends are included, and the test relies on the state constants being numbered in the order a
// quest passes through them.
bool IsState(int32_t state, int32_t low, int32_t high) { return state >= low && state <= high; }

// What a saved quest holds that its template does not explain: it is kept and shown from its
// record (names it lacks stay empty, goals beyond the template have no go-to).
void LogOddRecord(const QuestionInstance& quest) {
    // Only writes to the log: the record is neither repaired nor refused, and InitQuests registers
    // it afterwards all the same.
    const std::string who = "saved quest " + std::to_string(quest.questId);
    const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(quest.questId);
    if (!t)
        engine::Log::Warning(who + " has no quest template; kept and shown from its record");
    else if (quest.questConditions.size() > t->triggers.size())
        engine::Log::Warning(who + " has " + std::to_string(quest.questConditions.size()) +
                             " goals, its template " + std::to_string(t->triggers.size()) +
                             "; the goals beyond have no name and no go-to");
    // A quest as a whole starts at UNFINISHED, while a goal may also be UNACCEPT, locked behind
    // the one before it; hence the wider range in the loop below.
    if (!IsState(quest.isFinish, GameConfig::QUESTSTATE_UNFINISHED, GameConfig::QUESTSTATE_HADGET))
        engine::Log::Warning(who + " is in state " + std::to_string(quest.isFinish) + ", which no quest has");
    // Goals are numbered from 1 in the log, so index 0 appears as "goal 1".
    for (size_t i = 0; i < quest.questConditions.size(); ++i)
        if (!IsState(quest.questConditions[i].isFinish, GameConfig::QUESTSTATE_UNACCEPT,
                     GameConfig::QUESTSTATE_HADGET))
            engine::Log::Warning(who + ": goal " + std::to_string(i + 1) + " is in state " +
                                 std::to_string(quest.questConditions[i].isFinish) + ", which no goal has");
}

bool IsMainType(int32_t type) { return type == EnumValue(GameConfig::QuestType::MainQuest); }

// Whether the id is registered. A registered quest that has left the player's list by
// another way than RemoveQuestionInstance (the developer console rewrites the list) no
// longer counts, so the quest now in the list can take its place.
bool Registered(int32_t questId) {
    // This question can change the map: an entry that fails the test below is erased, so don't
    // hold an iterator into the map across a call.
    auto& registry = LoadedGame::Current().quests.dictionary;
    auto found = registry.find(questId);
    if (found == registry.end()) return false;
    const PlayerData* player = GameMain::player.get();
    // Compares the objects, not just the ids. A list rebuilt with a new object for quest 7 makes
    // the old entry for 7 fail here. With no player loaded, or a null entry, the test fails too.
    if (player && found->second && player->GetQuestion(questId) == found->second) return true;
    registry.erase(found);
    return false;
}

}  // namespace

// ---------------------------------------------------------------- the registry

std::map<int32_t, std::shared_ptr<QuestionInstance>>& QuestionManager::dictionary() {
    return State().dictionary;
}

// Static like the other listener methods: the lists belong to the loaded game's state, so no
// instance of this component is needed to join or leave them.
void QuestionManager::AddGetListener(const QuestEvent::Listener& l) { State().getEvent.AddListener(l); }
void QuestionManager::RemoveGetListener(const QuestEvent::Listener& l) { State().getEvent.RemoveListener(l); }
void QuestionManager::AddFinishListener(const QuestEvent::Listener& l) { State().finishEvent.AddListener(l); }
void QuestionManager::RemoveFinishListener(const QuestEvent::Listener& l) {
    State().finishEvent.RemoveListener(l);
}
void QuestionManager::AddRewardListener(const QuestEvent::Listener& l) { State().rewardEvent.AddListener(l); }
void QuestionManager::RemoveRewardListener(const QuestEvent::Listener& l) {
    State().rewardEvent.RemoveListener(l);
}

// Can run again without harm: quests that are still registered are skipped, so they raise no
// second getEvent.
void QuestionManager::InitQuests(const std::vector<std::shared_ptr<QuestionInstance>>& quests) {
    const std::vector<std::shared_ptr<QuestionInstance>> list = quests;  // registering may touch the list
    // Collects whether a goal opened in any quest. Below, the unlocking call stands to the left of
    // ||, so it still runs for later main quests once this is true.
    bool changed = false;
    for (const auto& quest : list) {
        if (!quest || Registered(quest->questId)) continue;
        // A claimed daily quest is registered all the same, because it stays claimed only until
        // the next new day; other claimed quests have nothing left to count.
        if (quest->isFinish == GameConfig::QUESTSTATE_HADGET &&
            quest->questType != EnumValue(GameConfig::QuestType::Daily))
            continue;
        LogOddRecord(*quest);
        // A goal whose predecessor was reached before this start opens now, caught up.
        if (IsMainType(quest->questType)) changed = quest->UnlockReachedConditions() || changed;
        // Comes after the unlocking, so that the getEvent listeners meet the quest with its newly
        // opened goals.
        GetQeust(quest);
    }
    // One save for the whole list, and none when no goal opened, since registering alone changes
    // nothing in the quests.
    if (changed) GameDataManager::SavePlayerData();
}

void QuestionManager::GetQeust(const std::shared_ptr<QuestionInstance>& quest) {
    if (!quest || Registered(quest->questId)) return;
    // Registered has just returned false and erased any stale entry, so this adds a new one and
    // replaces nothing. The map is filled before the event, so a listener can already find the
    // quest by its id.
    dictionary()[quest->questId] = quest;
    QuestEventArgs e;
    e.questID = quest->questId;
    State().getEvent.Raise(this, e);
}

// The key travels in e.id; e.questID is left unset because a report concerns every quest that has
// a matching goal. The amount is passed on as given, whether the reporter sends an increase or a
// total.
void QuestionManager::AddQuestEvent(int32_t id, int32_t count) {
    QuestEventArgs e;
    e.id = id;
    e.amount = count;
    QuestMesManager::Instance()->Check(e);
}

// Expects the caller to have marked the quest as claimed; the state is not tested here, so a
// second call for a quest still registered pays again.
void QuestionManager::GetReward(QuestEventArgs& e) {
    const int32_t questId = e.questID;
    auto found = dictionary().find(questId);
    // Held here: the quest may leave the registry and the player's list below.
    std::shared_ptr<QuestionInstance> quest = found == dictionary().end() ? nullptr : found->second;
    // An id that is not registered pays nothing, yet the steps below still run from its template,
    // so its followers are still made.
    if (quest) {
        // A copy, so that a listener which changes the quest while it is being paid cannot disturb
        // the loop.
        const std::vector<QuestReward> rewards = quest->questRewards;
        for (const QuestReward& reward : rewards) {
            // Fresh arguments for each reward, so nothing a listener writes into them carries over
            // to the next one.
            QuestEventArgs r;
            r.id = reward.id;
            r.amount = reward.amount;
            r.questID = questId;
            State().rewardEvent.Raise(this, r);
        }
    }
    const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(questId);
    // Without a template the kind is unknown, so the quest stays where it is, in its claimed
    // state; only its followers are looked for. This path leaves early and needs its own save.
    if (!t) {
        CheckNextQuest(questId);
        GameDataManager::SavePlayerData();
        return;
    }
    using Type = GameConfig::QuestType;
    if (t->questType == EnumValue(Type::Growup))
        AnalyticsEvents::TrackGrowingTask(questId);
    else if (t->questType == EnumValue(Type::Daily))
        AnalyticsEvents::TrackDayTask(questId);
    else if (t->questType == EnumValue(Type::MainQuest))
        AnalyticsEvents::TrackEndMainTask(questId);

    // Must be tested before the branch that removes growing quests, or a repeatable one would be
    // lost after its first claim.
    if (t->questType == EnumValue(Type::Growup) && t->CanRepeat()) {
        // The map is asked again because a reward listener may have removed the quest in the
        // meantime; one that has gone is not reset.
        if (quest && dictionary().count(questId)) quest->ResetQuestion();
    } else if (t->questType == EnumValue(Type::Daily)) {
        // stays claimed until the next new day
    } else if (t->questType == EnumValue(Type::MainQuest) || t->questType == EnumValue(Type::Growup)) {
        // Removal comes first, so the getEvent listeners called for the followers no longer find
        // the claimed quest in the map or the player's list.
        RemoveQuestionInstance(questId);
        CheckNextQuest(questId);
        // After the last main quest the tabs and the side panel point to the others.
        if (IsMainType(t->questType))
            if (UIManager* ui = UIManager::Instance()) ui->CheckMainQuestBtn();
    } else {
        CheckNextQuest(questId);
    }
    // Saves after the reset, the removal and the new quests, so that the record holds the outcome
    // of the claim as a whole.
    GameDataManager::SavePlayerData();
}

// Passes the caller's arguments straight to the reward listeners; it looks up no quest, changes no
// state and does not save.
void QuestionManager::GetChildReward(QuestEventArgs& e) { State().rewardEvent.Raise(this, e); }

void QuestionManager::RemoveQuestionInstance(int32_t questId) {
    auto found = dictionary().find(questId);
    if (found != dictionary().end()) {
        // Others may still hold the object, as GetReward does during a claim, so erasing the entry
        // need not destroy it; the flag is what stops it from counting.
        if (found->second) found->second->RemoveListener();
        dictionary().erase(found);
    }
    // Runs even when the id was not in the map, as for a claimed quest that InitQuests left out.
    if (GameMain::player) GameMain::player->RemoveQuestion(questId);
}

void QuestionManager::CheckNextQuest(int32_t preQuestId) {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    // Goes through all templates without stopping at the first match, since several quests may
    // follow the same one.
    for (const GameQuestTemplate& t : GameQuestTemplateManager::questtemplates) {
        if (t.preQuestId != preQuestId) continue;
        if (IsMainType(t.questType)) AnalyticsEvents::TrackBeginMainTask(t.id);
        auto quest = std::make_shared<QuestionInstance>(t.id);
        if (player->GetQuestion(t.id)) {
            // The list keeps one quest per id; the one refused hears nothing.
            engine::Log::Warning("quest " + std::to_string(t.id) + " follows " + std::to_string(preQuestId) +
                                 " but the player has it already");
            continue;
        }
        // The list comes before the registry: Registered compares the map with the list and would
        // drop an entry that the list does not hold.
        player->AddQuestion(quest);
        GetQeust(quest);
        // A town-hall level the city already has counts for the new quest's goals of it.
        StructureData* hall = GameDataManager::GetTownHall();
        // A city with no town hall, or a hall with no template, counts as level 0.
        const BuildingTemplate* hallTemplate = hall ? hall->GetBuildingTemplate() : nullptr;
        const int32_t hallLevel = hallTemplate ? hallTemplate->Level : 0;
        // Triggers and goal values are parallel lists, and a goal without a value is passed over.
        // The report names the goal's level, not the hall's: with the hall at 7, a goal of 5 is
        // reported as level 5 and a goal of 9 not at all.
        for (size_t i = 0; i < t.triggers.size() && i < t.childQuestValues.size(); ++i)
            if (t.triggers[i] == EnumValue(Trigger::CenterLevel) && hallLevel >= t.childQuestValues[i])
                AddCenterLevel(t.childQuestValues[i], 1);
    }
}

// ---------------------------------------------------------------- reporters

int32_t QuestionManager::BuildingKey(int32_t trigger, int32_t type, int32_t level) {
    // One byte each from the lowest up: trigger 40, type 13 and level 5 give 40 + 13 * 256 + 5 *
    // 65536 = 331048. The top byte stays 0, so the key is never negative. Values above 255 wrap,
    // so 256 gives the same key as 0.
    return (trigger & 0xFF) | (type & 0xFF) << 8 | (level & 0xFF) << 16;
}

void QuestionManager::AddHeroUpgrade(int32_t count) { AddQuestEvent(Key(Trigger::HeroUpgrade), count); }

void QuestionManager::AddTavernRefresh(int32_t count) { AddQuestEvent(Key(Trigger::JiuguanRefresh), count); }

void QuestionManager::AddStructureSpeedup(int32_t count) {
    AddQuestEvent(Key(Trigger::StructureSpeedup), count);
}

void QuestionManager::AddHeroEntedFactory(int32_t count) {
    AddQuestEvent(Key(Trigger::HeroEnterdFactory), count);
}

void QuestionManager::AddHeroEntedBussiness(int32_t count) {
    AddQuestEvent(Key(Trigger::HeroEnterdBusiness), count);
}

void QuestionManager::AddBankGetcount(int32_t count) { AddQuestEvent(Key(Trigger::BankGetCount), count); }

// The soldier type is part of the key, so drilling one type leaves the goals of another untouched.
void QuestionManager::AddDrillSoldierCount(int32_t soldierType, int32_t count) {
    AddQuestEvent(Key(Trigger::DrillSoldierCount, soldierType), count);
}

void QuestionManager::AddDrillCount(int32_t soldierType, int32_t count) {
    AddQuestEvent(Key(Trigger::DrillCount, soldierType), count);
}

void QuestionManager::AddEquip(int32_t equipId, int32_t count) {
    const GameEquipTemplate* equip =
        equipId == -1 ? nullptr : GameEquipTemplateManager::GetGameEquipTemplate(equipId);
    // An id with no template is dropped here, because without its kind there is no telling which
    // trigger it belongs to.
    if (!equip) return;
    using E = GameConfig::EQUIPTYPE;
    // The three exact kinds are tested first; what is numbered below Cloth then counts as a
    // weapon. This depends on the order of EQUIPTYPE: a weapon kind added after Cloth would send
    // nothing.
    if (equip->equipType == EnumValue(E::Cloth))
        AddQuestEvent(Key(Trigger::MakeArmor), count);
    else if (equip->equipType == EnumValue(E::Hat))
        AddQuestEvent(Key(Trigger::MakeHat), count);
    else if (equip->equipType == EnumValue(E::Shoes))
        AddQuestEvent(Key(Trigger::MakeShoes), count);
    else if (equip->equipType < EnumValue(E::Cloth))
        AddQuestEvent(Key(Trigger::MakeWeapon), count);
}

void QuestionManager::AddRecoverHeroStrength(int32_t count) {
    AddQuestEvent(Key(Trigger::HeroStrengthRecover), count);
}

void QuestionManager::AddRecoverSpeedupHeroStrength(int32_t count) {
    AddQuestEvent(Key(Trigger::HeroStrengthRecoverSpeedup), count);
}

// Sends one key for exactly this level: a building at level 3 does not reach the goals of any
// level, which need a second call with level 0.
void QuestionManager::AddStructure(int32_t structureType, int32_t level, int32_t count) {
    AddQuestEvent(BuildingKey(Key(Trigger::StructurHadCount), structureType, level), count);
}

// Feeds both triggers, so calling HadExtendArea as well for the same extension would report it
// twice under that key.
void QuestionManager::AddExtendArea(int32_t count) {
    AddQuestEvent(Key(Trigger::ExtendArea), count);
    AddQuestEvent(Key(Trigger::HadExtendArea), count);
}

void QuestionManager::AddPutRoad(int32_t count) { AddQuestEvent(Key(Trigger::PutRoad), count); }

void QuestionManager::AddDelHero(int32_t count) { AddQuestEvent(Key(Trigger::DelHero), count); }

void QuestionManager::AddBankGetGoldCoin(int32_t count) {
    AddQuestEvent(Key(Trigger::BankGetGoldCoin), count);
}

// The level is in the key, so reaching level 6 does not count for a goal of level 5; each level
// has to be reported by itself.
void QuestionManager::AddCenterLevel(int32_t level, int32_t count) {
    AddQuestEvent(Key(Trigger::CenterLevel, level), count);
}

void QuestionManager::AddDestroyStructure(int32_t count) {
    AddQuestEvent(Key(Trigger::DestroyStructure), count);
}

void QuestionManager::AddGetHero(int32_t count) { AddQuestEvent(Key(Trigger::GetHeroCount), count); }

void QuestionManager::AddTech(int32_t count) { AddQuestEvent(Key(Trigger::TechStudiedCount), count); }

void QuestionManager::AddHeroBreak(int32_t count) { AddQuestEvent(Key(Trigger::HeroBreak), count); }

void QuestionManager::AddHaveHeroCount_Quality(int32_t quality, int32_t count) {
    AddQuestEvent(Key(Trigger::HaveHeroCount_Quality, quality), count);
}

void QuestionManager::AddHaveHeroCount_Star(int32_t star, int32_t count) {
    AddQuestEvent(Key(Trigger::HaveHeroCount_Stars, star), count);
}

void QuestionManager::AddHaveWeapon_Quality(int32_t star, int32_t count) {
    AddQuestEvent(Key(Trigger::HaveWeaponCount, star), count);
}

void QuestionManager::AddMapcopyFightSucc(int32_t levelId, int32_t count) {
    AddQuestEvent(Key(Trigger::MapcopyFightSucc, levelId), count);
}

void QuestionManager::AddOnhookCount(int32_t count) { AddQuestEvent(Key(Trigger::OnhookCount), count); }

void QuestionManager::AddEventGameItem(int32_t itemId, int32_t count) {
    AddQuestEvent(Key(Trigger::GetMaterail, itemId), count);
}

void QuestionManager::AddWatchAdsCount(int32_t adType, int32_t count) {
    AddQuestEvent(Key(Trigger::WatchAds, adType), count);
}

void QuestionManager::AddProduceSpeedup(int32_t count) { AddQuestEvent(Key(Trigger::ProduceSpeedUp), count); }

void QuestionManager::AddBussinessStructureCount(int32_t count) {
    AddQuestEvent(Key(Trigger::BusinessStructure), count);
}

void QuestionManager::AddGiftBuyCount(int32_t count) { AddQuestEvent(Key(Trigger::GiftShop), count); }

void QuestionManager::AddMysticBuyCount(int32_t count) {
    AddQuestEvent(Key(Trigger::MysticBusinessman), count);
}

void QuestionManager::AddOnhookUseStrength(int32_t count) {
    AddQuestEvent(Key(Trigger::OnhookUseStrength), count);
}

void QuestionManager::AddCreateStructure(int32_t structureType, int32_t count) {
    AddQuestEvent(Key(Trigger::CreateStrcuture, structureType), count);
}

void QuestionManager::AddUseBagItem(int32_t itemId, int32_t count) {
    AddQuestEvent(Key(Trigger::UseBagItem, itemId), count);
}

// Weapon type 3 sends two reports, one with parameter 3 and one with 10; a type from Cloth upwards
// sends only its own.
void QuestionManager::AddWearEquip(int32_t equipType, int32_t count) {
    AddQuestEvent(Key(Trigger::WearEquip, equipType), count);
    // Any weapon also counts for the goals of "a weapon" (parameter 10).
    if (equipType >= 0 && equipType < EnumValue(GameConfig::EQUIPTYPE::Cloth))
        AddQuestEvent(Key(Trigger::WearEquip, 10), count);
}

void QuestionManager::AddStartOnhook(int32_t levelId, int32_t count) {
    AddQuestEvent(Key(Trigger::StartOnhook, levelId), count);
}

// Type 13 at level 5 goes out with the level in the key and 5 as the amount, reaching only goals
// of that type and level. For None the key has no level, so a single goal can follow the amount
// whatever level is reached.
void QuestionManager::AddStructureUpgrade(int32_t smallType, int32_t level) {
    if (smallType == EnumValue(GameConfig::SMALLTYPES::None))
        AddQuestEvent(Key(Trigger::StructureUpgrade, smallType), level);
    else
        AddQuestEvent(BuildingKey(Key(Trigger::StructureUpgrade), smallType, level), level & 0xFF);
}

void QuestionManager::AddProduceItem(int32_t itemId, int32_t count) {
    AddQuestEvent(Key(Trigger::ProduceItem, itemId), count);
}

void QuestionManager::AddUserLogin(int32_t count) { AddQuestEvent(Key(Trigger::UserLogin), count); }

void QuestionManager::AddProsperty(int32_t count) { AddQuestEvent(Key(Trigger::ProspertyValue), count); }

// The value is the amount and not part of the key, unlike the town hall's level, so one goal hears
// every change of it.
void QuestionManager::AddWaterValue(int32_t value) { AddQuestEvent(Key(Trigger::WaterValue), value); }

void QuestionManager::AddSteamValue(int32_t value) { AddQuestEvent(Key(Trigger::SteamValue), value); }

void QuestionManager::AddOpenProduct(int32_t itemId) { AddQuestEvent(Key(Trigger::OpenProduct, itemId), 1); }

void QuestionManager::AddBreakItemCount(int32_t count) {
    AddQuestEvent(Key(Trigger::RandomItemCount), count);
}

// Reports the owned area alone, without counting a new extension under the ExtendArea trigger as
// AddExtendArea does.
void QuestionManager::HadExtendArea(int32_t count) { AddQuestEvent(Key(Trigger::HadExtendArea), count); }

/*
 * Runs one stage battle from opening to reward. Open builds both armies, the heroes and the boss;
 * InitBatScene checks them, seeds the generator and fills field_, the state the later steps share.
 * StepFight then does one fight at a time: pick a soldier type, let both lines of that type
 * strike, and test for an end in FightEnd. GameContinue renews buffs, cooldowns and the tally when
 * a round closes. OnFightFinish settles rewards, stage record, save and advert offer once, guarded
 * by finished_.
 */
#include "army/battle/StageBattle.h"

#include <algorithm>
#include <limits>
#include <string>

#include "army/HeroData.h"
#include "army/MapcopyLevelInstance.h"
#include "army/battle/BuffManager.h"
#include "core/AnalyticsEvents.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "data/GameConfig.h"
#include "data/GameSkillTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"

namespace {

constexpr int32_t kLines = BattleField::kLines;
constexpr int32_t kMaxFights = StageBattle::Max_Round * StageBattle::Max_FightRound;

// The own line a hero's class leads, or -1.
int32_t LedType(int32_t heroClazz) {
    auto it = GameConfig::HeroClazzTypeChange.find(heroClazz);
    return it == GameConfig::HeroClazzTypeChange.end() ? -1 : it->second;
}

}  // namespace

StageBattle::StageBattle(PlayerData& player)
    : savePlayer([] { GameDataManager::SavePlayerData(); }), player_(player), field_(&player) {}

std::optional<uint32_t> StageBattle::SeedSetting() {
    std::string text = engine::Settings::GetString(SEED_SETTING);
    if (text.empty()) return std::nullopt;
    // std::stoul throws when it finds no number or one too large, and stops at the first character
    // that is not a digit; comparing used with the length refuses text such as 12x. Both cases end
    // in the warning and an empty result.
    try {
        size_t used = 0;
        unsigned long value = std::stoul(text, &used);
        if (used == text.size() && value <= std::numeric_limits<uint32_t>::max())
            return static_cast<uint32_t>(value);
    } catch (...) {
    }
    engine::Log::Warning("battle: " + SEED_SETTING + " must be a whole number, not \"" + text +
                         "\"; battles draw their seeds");
    return std::nullopt;
}

void StageBattle::Save() {
    if (savePlayer) savePlayer();
}

// ------------------------------------------------------------------ opening

bool StageBattle::Open(const MapcopyLevelTemplate& stage, const std::vector<int32_t>& heroIds,
                       const std::map<int32_t, int32_t>& soldiers) {
    std::vector<std::shared_ptr<HeroData>> heroes;
    std::vector<int32_t> team;
    // An unknown id is dropped from both lists, so heroIds_ later names just heroes the player had
    // at the opening.
    for (int32_t id : heroIds) {
        std::shared_ptr<HeroData> hero = player_.GetHero(id);
        if (!hero) {
            engine::Log::Warning("battle: the player has no hero " + std::to_string(id) + "; left out");
            continue;
        }
        heroes.push_back(hero);
        team.push_back(id);
    }
    ArmyMap enemy =
        BattleRecords::InitArmyLocalData(EnumValue(GameConfig::RoleType::Monster), stage, player_, {});
    ArmyMap own =
        BattleRecords::InitArmyLocalData(EnumValue(GameConfig::RoleType::Soldier), stage, player_, soldiers);
    std::shared_ptr<LocalRoleInfo> boss = BattleRecords::InitBossLocalData(stage);
    std::vector<std::shared_ptr<LocalRoleInfo>> heroInfos = BattleRecords::InitHeroLocalData(heroes);
    return InitBatScene(own, enemy, heroInfos, boss, stage, std::move(team));
}

// All checks come before the first change, so a refused opening leaves the battle untouched and it
// can be tried again.
bool StageBattle::InitBatScene(const ArmyMap& selfArmy, const ArmyMap& enemyArmy,
                               const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                               const std::shared_ptr<LocalRoleInfo>& bossArmy,
                               const MapcopyLevelTemplate& stage, std::vector<int32_t> heroIds) {
    if (opened_) {
        engine::Log::Error("battle: already open; a battle opens once");
        return false;
    }
    // Later steps dereference the line of each type on both sides without a null test, so a gap
    // must stop the opening here.
    for (int32_t type = 0; type < kLines; ++type)
        if (!selfArmy.count(type) || !enemyArmy.count(type) || !selfArmy.at(type) || !enemyArmy.at(type)) {
            engine::Log::Error("battle: stage " + std::to_string(stage.id) + " has no line of soldier type " +
                               std::to_string(type) + " on a side; not opened");
            return false;
        }
    // A line stands its heroes on the five rows of one column.
    std::array<int32_t, kLines> perLine{};
    // A class that leads no line yields -1, and the test stops before perLine is indexed with it.
    for (const auto& hero : heroArmy)
        if (int32_t line = LedType(hero->clazz);
            line >= 0 && ++perLine[static_cast<size_t>(line)] > Max_Row) {
            engine::Log::Error("battle: more than " + std::to_string(Max_Row) + " heroes lead soldier type " +
                               std::to_string(line) + "; the battle does not open");
            return false;
        }
    // Kept as a pointer: the template must outlive the battle, which reads it again for rewards
    // and the final record.
    stage_ = &stage;
    heroIds_ = std::move(heroIds);
    // The battle's own generator, from one draw of the shared one: what the figures draw never
    // changes the outcome.
    seed_ = fixedSeed ? *fixedSeed
                      : static_cast<uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
    field_.generator.seed(seed_);
    // Lines go in first because AddRoleData looks them up to place the boss and the heroes.
    AddArmyData(selfArmy, enemyArmy);
    if (!AddRoleData(heroArmy, bossArmy)) return false;
    opened_ = true;
    UpdatetAllFightPower();
    engine::Log::Info("battle: stage " + std::to_string(stage.id) + " opened with " +
                      std::to_string(heroArmy.size()) + " heroes (seed " + std::to_string(seed_) + ")");
    return true;
}

void StageBattle::AddArmyData(const ArmyMap& selfArmy, const ArmyMap& enemyArmy) {
    for (int32_t key = 0; key < kLines; ++key) field_.AddLine(false, selfArmy.at(key));
    for (int32_t key = 0; key < kLines; ++key) field_.AddLine(true, enemyArmy.at(key));
}

bool StageBattle::AddRoleData(const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                              const std::shared_ptr<LocalRoleInfo>& bossArmy) {
    // The boss's clazz is used directly as a soldier type, while a hero's class goes through
    // LedType. A unit that matches no line is logged and left out; the opening still succeeds.
    if (bossArmy && bossArmy->templateId != 0) {
        if (ArmyClazz* line = field_.Line(true, bossArmy->clazz))
            field_.AddRole(*line, bossArmy);
        else
            engine::Log::Error("battle: the boss " + std::to_string(bossArmy->templateId) +
                               " is of no soldier type (" + std::to_string(bossArmy->clazz) +
                               "); it stays out");
    }
    for (const auto& hero : heroArmy) {
        ArmyClazz* line = field_.Line(false, LedType(hero->clazz));
        if (!line) {
            engine::Log::Warning("battle: hero " + std::to_string(hero->instanceId) + " of class " +
                                 std::to_string(hero->clazz) + " leads no line");
            continue;
        }
        field_.AddRole(*line, hero);
    }
    return true;
}

// ------------------------------------------------------------------ rounds

void StageBattle::ScenceStar() {
    if (!opened_ || started_) return;
    started_ = true;
    // Buffs must be in place before the first strike, and the countdown takes fresh skills from 1
    // to 0 so they can fire in the first round.
    AllArmyBuffInfoCheck();
    UpdateAllSkillRoundCD();
    field_.damage.ClearDic();
    currFightIndex_ = 0;
    OnRoundStart(0);
}

void StageBattle::OnRoundStart(int32_t roundIndex) { currFightRound_ = roundIndex + 1; }

// Works in two passes: all lines are reset and their skills collected before the first buff is
// applied, because buffs are given both sides' lists and a later reset would wipe what was already
// added.
void StageBattle::AllArmyBuffInfoCheck() {
    std::vector<BuffSkillTeamplate> own, opposing;
    auto collect = [](ArmyClazz& line, std::vector<BuffSkillTeamplate>& pairs) {
        line.currArmyInfo->buffGainIns.ResetData();
        for (auto& unit : line.currHeroInfoLis) {
            if (unit->Hp <= 0) continue;
            unit->buffGainIns.ResetData();
            for (int32_t id : {unit->skill1, unit->skill2})
                if (const GameSkillTemplate* t = GameSkillTemplateManager::GetGameSkillTemplate(id))
                    pairs.emplace_back(unit->quality, t);
        }
    };
    for (int32_t i = 0; i < kLines; ++i) {
        collect(*field_.SelfArmyDataList[static_cast<size_t>(i)], own);
        collect(*field_.EnemyArmyDataList[static_cast<size_t>(i)], opposing);
    }
    // The casters' own side is passed first and their opponents second, so the enemy's loop swaps
    // the lists.
    for (const BuffSkillTeamplate& pair : own)
        BuffManager::AddBuffDataToBuffIns(pair, field_.SelfArmyDataList, field_.EnemyArmyDataList);
    for (const BuffSkillTeamplate& pair : opposing)
        BuffManager::AddBuffDataToBuffIns(pair, field_.EnemyArmyDataList, field_.SelfArmyDataList);
}

// Cooldowns run for living units alone; a unit without a skill template is passed over.
void StageBattle::UpdateAllSkillRoundCD() {
    for (ArmyList* side : {&field_.SelfArmyDataList, &field_.EnemyArmyDataList})
        for (auto& line : *side)
            for (auto& unit : line->currHeroInfoLis)
                if (unit->Hp > 0 && unit->skillIns.SkillInfo()) unit->skillIns.SkillCdCount();
}

// ------------------------------------------------------------------ fights

StageBattle::Fight StageBattle::FightSolider() {
    Fight fight;
    if (!started_ || finished_) return fight;
    // sortList gives the order of types within a round, and the remainder starts it over. The
    // index is raised before the blows are struck, so by FightEnd it equals the number of fights
    // done.
    currFightType_ = sortList[static_cast<size_t>(currFightIndex_ % Max_FightRound)];
    ++currFightIndex_;
    fight.soldierType = currFightType_;
    fight.selfCanFight = field_.Line(false, currFightType_)->IsCanFight();
    fight.enemyCanFight = field_.Line(true, currFightType_)->IsCanFight();
    return fight;
}

// Soldiers strike before heroes, the player's side first in both halves. Strikes scale with
// oldCount, which the groups keep until the last call, so losses in this fight do not weaken blows
// still to come. A unit brought to 0 Hp, though, no longer strikes through LaunchingAttack.
void StageBattle::CombatCalculate() {
    engine::Log::Debug("----------------计算伤害 一次--------------------------");
    ArmyClazz& own = *field_.Line(false, currFightType_);
    ArmyClazz& enemy = *field_.Line(true, currFightType_);
    own.SoliderAttackContorllor(field_.EnemyArmyDataList);
    enemy.SoliderAttackContorllor(field_.SelfArmyDataList);
    UpdateSoliderCount(false);
    own.HeroAttackContorllor(field_.EnemyArmyDataList);
    enemy.HeroAttackContorllor(field_.SelfArmyDataList);
    UpdateSoliderCount(true);
}

void StageBattle::UpdateSoliderCount(bool changOldCount) {
    for (int32_t i = 0; i < kLines; ++i)
        for (bool isEnemy : {false, true}) {
            ArmyInfoData& group = *field_.Line(isEnemy, i)->currArmyInfo;
            // Changes the stock for the player's soldiers; monster groups return at once.
            group.ChangeSoliderCount();
            if (changOldCount) group.ChangeOldCount();
        }
}

StageBattle::Step StageBattle::FightEnd() {
    if (finished_) return Step::Finished;
    // Powers are refreshed first so that onFightEnd sees the values after this fight; it also runs
    // while the skill marks are still set.
    UpdatetAllFightPower();
    if (onFightEnd) onFightEnd(*this);
    // The skill marks of this fight go.
    for (ArmyList* side : {&field_.SelfArmyDataList, &field_.EnemyArmyDataList})
        for (auto& line : *side)
            for (auto& unit : line->currHeroInfoLis) unit->SetSkillEffectState(0);
    int32_t result = CheckFightIsFinish();
    if (result == Fight_Continue) return GameContinue();
    // Keeps the table's verdict even when the first stage turns a defeat into a win, so
    // finishResult_ and victory_ can differ.
    finishResult_ = result;
    // The first stage is the tutorial's: it is always won.
    OnFightFinish(result == Fight_Victory || (stage_ && stage_->id == 1));
    return Step::Finished;
}

StageBattle::Step StageBattle::StepFight() {
    if (!opened_ || finished_) return Step::Finished;
    if (!started_) ScenceStar();
    Fight fight = FightSolider();
    // An empty fight deals no damage but has already raised the index, so it still uses up one of
    // the allowed fights.
    if (!fight.Empty()) CombatCalculate();
    return FightEnd();
}

bool StageBattle::RunToEnd() {
    if (!opened_) return false;
    // The loop ends because each fight raises currFightIndex_ and FinishTable stops continuing at
    // kMaxFights.
    while (StepFight() != Step::Finished) {
    }
    return victory_;
}

bool StageBattle::ArmyIsCanFight(const ArmyList& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line->IsCanFight(); });
}

int32_t StageBattle::CheckFightIsFinish() const {
    return FinishTable(ArmyIsCanFight(field_.SelfArmyDataList), ArmyIsCanFight(field_.EnemyArmyDataList),
                       currFightIndex_);
}

// One side standing alone decides the battle, even on the last fight. When both or neither can
// fight, it goes on while fights remain and then counts as a defeat: with both standing at
// kMaxFights the player loses.
int32_t StageBattle::FinishTable(bool self, bool enemy, int32_t fightsDone) {
    bool more = fightsDone < kMaxFights;
    if (!self && enemy) return Fight_Defeat;
    if (self && !enemy) return Fight_Victory;
    return more ? Fight_Continue : Fight_Defeat;
}

StageBattle::Step StageBattle::GameContinue() {
    int32_t n = currFightIndex_;
    // With a Max_FightRound of 4, n = 3 saves and goes on, while n = 4 passes index 1 to
    // OnRoundStart, which stores round 2.
    if (n % Max_FightRound != 0) {
        // The round's first three fights' losses are stored before its cavalry fight.
        if (n % Max_FightRound == 3) Save();
        return Step::NextFight;
    }
    // Buffs are rebuilt from the heroes still alive, and the tally is emptied so that it covers
    // one round.
    AllArmyBuffInfoCheck();
    UpdateAllSkillRoundCD();
    field_.damage.ClearDic();
    OnRoundStart(n / Max_FightRound);
    return Step::NextRound;
}

void StageBattle::UpdatetAllFightPower() {
    selfPower_ = 0;
    enemyPower_ = 0;
    for (const auto& line : field_.SelfArmyDataList) selfPower_ += line->GetAllFightPower();
    for (const auto& line : field_.EnemyArmyDataList) enemyPower_ += line->GetAllFightPower();
}

// ------------------------------------------------------------------ the end

std::shared_ptr<MapcopyLevelInstance> StageBattle::StageRecord() const {
    return stage_ ? player_.GetMapcopy(stage_->id) : nullptr;
}

void StageBattle::OnFightFinish(bool isVictor) {
    if (finished_) return;  // a battle ends once
    // Set before the steps below, so a call back into this method from one of them returns at once
    // and pays no second reward.
    finished_ = true;
    victory_ = isVictor;
    const int32_t levelId = stage_ ? stage_->id : 0;
    engine::Log::Info("battle: stage " + std::to_string(levelId) + (isVictor ? " won" : " lost") + " after " +
                      std::to_string(currFightIndex_) + " fights");
    // Rewards and the stage record change before Save, so one save holds both.
    if (isVictor && stage_) player_.AddRewardItem(stage_->ProduceItems());
    std::shared_ptr<MapcopyLevelInstance> record = StageRecord();
    if (!record)
        engine::Log::Error("battle: the player has no record of stage " + std::to_string(levelId) +
                           "; the stage keeps its state");
    if (isVictor) {
        if (record) record->SetLockState(MapcopyLevelInstance::LOCKSTATE_PASSLEVEL, player_.mapcopylevels);
        if (QuestionManager* quests = QuestionManager::Instance()) quests->AddMapcopyFightSucc(levelId, 1);
    } else if (record) {
        record->FightDefeat();
    }
    // A defeat is kept like a victory: its losses and its count survive a quit.
    Save();
    AnalyticsEvents::TrackEndFight(levelId, isVictor);
    EventCenter::Broadcast(EventCenter::EventType::ChooseSoldierForGuide,
                           EventCenter::IntArray{GameConfig::GUIDE_WAITEVENT_PVESUCC, isVictor ? 1 : 0});
    // Chosen last because a defeat's offer depends on the record's defeatCount, read after
    // FightDefeat has run.
    advertOffer_ = GameConfig::ShowAds ? AbsContrllor(isVictor) : ADS_NONE;
}

// A win needs no stage record; a defeat does, and gets its offer while defeatCount is at or below
// Max_Defeat_Count. Unready adverts or a running guide rule out both.
int32_t StageBattle::ChooseAdvert(bool isWin, bool adsReady, bool guideRunning,
                                  const MapcopyLevelInstance* stage) {
    if (!adsReady || guideRunning) return ADS_NONE;
    if (isWin) return ADS_REWARDS_AGAIN;
    if (!stage || stage->defeatCount > Max_Defeat_Count) return ADS_NONE;
    return ADS_STRENGTH_BACK;
}

int32_t StageBattle::AbsContrllor(bool isWin) const {
    // A missing GameMain counts as adverts not ready, a missing guide as none running.
    GameMain* main = GameMain::Instance();
    UI_Guide* guide = UI_Guide::Instance();
    std::shared_ptr<MapcopyLevelInstance> record = StageRecord();
    return ChooseAdvert(isWin, main && main->IsAdsReady(), guide && guide->isGuide, record.get());
}

void StageBattle::SucceedShowABSAction() {
    if (!stage_) return;
    player_.AddRewardItem(stage_->ProduceItems());
}

void StageBattle::RecoverHeroStrength() {
    if (!stage_) return;
    // Refunds the stage's strength cost to the team noted at the opening, held to each hero's
    // maximum: 95 of 100 with a cost of 10 becomes 100. Heroes the player no longer has are
    // skipped.
    for (int32_t id : heroIds_)
        if (std::shared_ptr<HeroData> hero = player_.GetHero(id))
            hero->strength = std::min(hero->strengthMax, hero->strength + stage_->fightStrengthUse);
    Save();
}

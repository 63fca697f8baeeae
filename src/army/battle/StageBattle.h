#pragma once
// One stage battle by the rules, with no scene, timer or figure: both sides'
// four lines, the fight counters and the tally. The battle screen drives it
// fight by fight while its figures play each fight out; the developer scene
// and the tests run it straight to the end. Either way through these calls:
//
//   StageBattle battle(*GameMain::player);
//   if (!battle.Open(*stage, {1, 2}, {{0, 10}})) return;   // or InitBatScene with the screen's records
//   battle.ScenceStar();                                   // buffs, cooldowns, round 1
//   while (battle.StepFight() != StageBattle::Step::Finished) {}
//   // or: auto fight = battle.FightSolider(); if (!fight.Empty()) battle.CombatCalculate();
//   battle.FightEnd();
//
// A round is four fights in the order archer, gunner, infantry, cavalry; a
// battle at most ten rounds. The end hands the rewards over, marks the stage
// and saves; the advert offer it chose is left for the screen to show.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "army/battle/BattleField.h"
#include "army/battle/BattleRecords.h"

class MapcopyLevelInstance;
class MapcopyLevelTemplate;
class PlayerData;

class StageBattle {
public:
    static constexpr int32_t Max_Line = 16;
    static constexpr int32_t Max_Row = 5;  // heroes a line has room for
    static constexpr int32_t Max_Round = 10;
    static constexpr int32_t Max_FightRound = 4;
    static constexpr int32_t Max_Defeat_Count = 2;
    static constexpr int32_t Fight_Defeat = 1;
    static constexpr int32_t Fight_Victory = 2;
    static constexpr int32_t Fight_Continue = 3;
    // The rewarded adverts the end may offer.
    static constexpr int32_t ADS_NONE = 0;
    static constexpr int32_t ADS_REWARDS_AGAIN = 397;
    static constexpr int32_t ADS_STRENGTH_BACK = 398;

    // What follows a fight.
    enum class Step { NextFight, NextRound, Finished };

    // The fight begun by FightSolider: its soldier type and who of the two lines can fight.
    struct Fight {
        int32_t soldierType = 0;
        bool selfCanFight = false;
        bool enemyCanFight = false;
        bool Empty() const { return !selfCanFight && !enemyCanFight; }
    };

    explicit StageBattle(PlayerData& player);
    StageBattle(const StageBattle&) = delete;
    StageBattle& operator=(const StageBattle&) = delete;

    // Opens the battle on the screen's records (four lines a side by soldier type, the heroes,
    // the boss, templateId 0 for none) for the stage and the heroes' instance ids. False, logged,
    // when a line would hold more than five heroes or a side lacks a line.
    bool InitBatScene(const ArmyMap& selfArmy, const ArmyMap& enemyArmy,
                      const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                      const std::shared_ptr<LocalRoleInfo>& bossArmy, const MapcopyLevelTemplate& stage,
                      std::vector<int32_t> heroIds);
    // Makes the records from the save (BattleRecords) and opens: the heroes by instance id in team
    // order, the soldiers chosen by soldier type.
    bool Open(const MapcopyLevelTemplate& stage, const std::vector<int32_t>& heroIds,
              const std::map<int32_t, int32_t>& soldiers);

    // The start: passives and cooldowns, the tally emptied, round 1.
    void ScenceStar();
    // Begins the next fight. An empty one (neither line can fight) needs no damage.
    Fight FightSolider();
    // The damage of the fight, at once: both groups strike, losses settled, both lines' heroes
    // (skills first), losses settled and counts caught up.
    void CombatCalculate();
    // After the fight's animation: power, the end-of-fight test, then the next fight, the next
    // round's set-up or the end.
    Step FightEnd();
    // One whole fight.
    Step StepFight();
    // Every fight to the end (starting the battle first when needed); whether it was won.
    bool RunToEnd();

    // The end: rewards, the stage's record, the quest, saves, analytics, the tutorial's event
    // and the advert offer.
    void OnFightFinish(bool isVictor);
    // The advert 397 after a victory: the rewards once more.
    void SucceedShowABSAction();
    // The advert 398 after a defeat: every hero of the team gets the stage's strength cost back,
    // up to its maximum.
    void RecoverHeroStrength();
    // The advert to offer now: none without a ready advert or during a guide.
    int32_t AbsContrllor(bool isWin) const;
    // The rule behind it: the victory offer, or the defeat offer up to the second defeat of a
    // stage (none when the stage has no record).
    static int32_t ChooseAdvert(bool isWin, bool adsReady, bool guideRunning,
                                const MapcopyLevelInstance* stage);

    // The end-of-fight test over both sides and the fights done.
    int32_t CheckFightIsFinish() const;
    // Its table: whether each side can fight and how many fights are done.
    static int32_t FinishTable(bool selfCanFight, bool enemyCanFight, int32_t fightsDone);
    static bool ArmyIsCanFight(const ArmyList& lines);
    void UpdatetAllFightPower();
    // The round's passives, rebuilt on every unit.
    void AllArmyBuffInfoCheck();
    void UpdateAllSkillRoundCD();

    // ---- what the screen and the report read
    BattleField& field() { return field_; }
    const BattleField& field() const { return field_; }
    ArmyList& SelfArmyDataList() { return field_.SelfArmyDataList; }
    ArmyList& EnemyArmyDataList() { return field_.EnemyArmyDataList; }
    const MapcopyLevelTemplate* PlayerLevelTemplate() const { return stage_; }
    const std::vector<int32_t>& PlayerHeroList() const { return heroIds_; }
    int32_t CurrFigfhtIndex() const { return currFightIndex_; }
    int32_t CurrFigfhtRound() const { return currFightRound_; }
    int32_t CurrFightSoliderType() const { return currFightType_; }
    float SelfAttackPower() const { return selfPower_; }
    float EnemyAttackPower() const { return enemyPower_; }
    bool IsOpen() const { return opened_; }
    bool IsStarted() const { return started_; }
    bool IsFinished() const { return finished_; }
    bool IsVictory() const { return victory_; }
    // The end-of-fight test's result that ended the battle (1 or 2).
    int32_t FinishResult() const { return finishResult_; }
    int32_t AdvertOffer() const { return advertOffer_; }
    uint32_t Seed() const { return seed_; }

    static constexpr std::array<int32_t, 4> sortList{1, 2, 0, 3};

    // The seed of the battle's own generator; drawn from the shared one when not set. The
    // setting "battle.seed" fixes it for every battle of a run (SeedSetting), so a battle on
    // screen and one by battlesim on the same save fight alike.
    std::optional<uint32_t> fixedSeed;
    static inline const std::string SEED_SETTING = "battle.seed";
    // "battle.seed" as a seed; none when unset or not a whole number (logged).
    static std::optional<uint32_t> SeedSetting();

    // Called at every fight's end, before the test and the next round's set-up (the report).
    std::function<void(const StageBattle&)> onFightEnd;
    // The whole local save (GameDataManager::SavePlayerData); a benchmark may count instead.
    std::function<void()> savePlayer;

private:
    void AddArmyData(const ArmyMap& selfArmy, const ArmyMap& enemyArmy);
    bool AddRoleData(const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                     const std::shared_ptr<LocalRoleInfo>& bossArmy);
    void UpdateSoliderCount(bool changOldCount);
    Step GameContinue();
    void OnRoundStart(int32_t roundIndex);
    std::shared_ptr<MapcopyLevelInstance> StageRecord() const;
    void Save();

    PlayerData& player_;
    BattleField field_;
    const MapcopyLevelTemplate* stage_ = nullptr;
    std::vector<int32_t> heroIds_;
    int32_t currFightIndex_ = 0;
    int32_t currFightRound_ = 0;
    int32_t currFightType_ = 0;
    float selfPower_ = 0;
    float enemyPower_ = 0;
    bool opened_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool victory_ = false;
    int32_t finishResult_ = 0;
    int32_t advertOffer_ = ADS_NONE;
    uint32_t seed_ = 0;
};

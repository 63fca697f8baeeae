#pragma once
// The player's save record, the second half of the save: everything the
// player owns apart from the city's buildings and roads, and the operations
// through which the game pays and rewards the player. Currency changes set
// their labels, and changes to the record save the whole game at once
// (GameDataManager::SavePlayerData) unless noted.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "army/Bag.h"
#include "army/HeroData.h"
#include "army/MapcopyLevelInstance.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/MuseumItemData.h"
#include "city/WareHouseDepot.h"
#include "core/ProduceBuff.h"
#include "data/MapCopyOwn.h"
#include "mainscreen/MailInstance.h"
#include "mainscreen/QuestionInstance.h"

class PlayerData {
public:
    static constexpr size_t kProduceBuffCount = 6;
    static constexpr size_t kPropGiftCount = 15;

    Bag bag;
    int32_t goldCoin = 50000;
    int32_t diamond = 200;
    int32_t OpenAreaIndex = 0;                  // how far the purchasable areas are opened
    std::optional<std::string> playerHeadIcon;  // image of the chosen head icon
    std::vector<int32_t> playerHeadsState;      // per configured head icon, 1 = unlocked
    std::vector<std::shared_ptr<HeroData>> herosData;
    std::vector<std::shared_ptr<MapcopyLevelInstance>> mapcopylevels;
    WareHouseDepot wareHouseDepot;
    int32_t isGuided = 0;                // 1 once the main tutorial has ended
    int32_t isFightGuided = 0;           // 1 once the battle tutorial has ended
    int32_t currentGuideStepIndex = -1;  // stored only
    int32_t currentGuideId = 1;          // stored only
    std::vector<SoldierUpgradeInstance> soldierUpgradeInstances;
    // Slots 0..5 for the buff families 1, 2, 3, 1000, 1001, 1002.
    std::vector<ProduceBuff> produceBuffs = std::vector<ProduceBuff>(kProduceBuffCount);
    int32_t lastSaveTime = 0;        // game clock of the last save or upload
    float GoldcoinAverageValue = 0;  // bank coins per second of play in the last run
    int32_t adsGetDiamonCount = 0;   // daily diamond adverts taken today
    std::vector<int32_t> propGiftState =
        std::vector<int32_t>(kPropGiftCount, 0);  // 0 locked, 1 claimable, 2 claimed
    std::vector<std::shared_ptr<QuestionInstance>> questions;
    int32_t HeroCount = 0;  // stored only
    std::vector<MuseumItemData> museumItems;
    // Mails whose items were granted while the server may still list them: such a
    // mail is never granted again, and leaves the list once the server forgets it.
    std::vector<std::string> claimedMailIds;
    // Mails the client sent (rewards the bag could not take) until the server took them.
    std::vector<MailOutboxEntry> mailOutbox;
    int32_t noviceGiftGot = 0;  // 1 once the server has taken the novice gift's mail

    // A new player: the first configured head icon unlocked, the others locked.
    PlayerData();

    // A record read from a save keeps the head icon list it was made with;
    // icons configured since then are added, locked.
    void LengthenHeadsState();

    // ---------------------------------------------------------- currencies and items
    void AddGoldCoin(int32_t count, bool showCommonHint, bool showNormailTip);
    // The bank's take-out: the popup, and no save (the bank saves right after).
    void AddGoldCoinForBankTakeout(int32_t count);
    void AddDiamond(int32_t count, bool showCommonHint, bool showNormailTip);
    // False and nothing changed when the player has less.
    bool DelGoldCoin(int32_t count);
    bool DelDiamond(int32_t count);
    // Hands over an item or equipment by its kind: collectibles to the museum,
    // head icons unlock, gold and diamonds to the currencies, anything else to
    // the bag (which does not check room: callers do). Saves when asked;
    // currencies and collectibles always save.
    void AddBag(int32_t templateId, int32_t count, bool isSave, bool isTip);
    // A stage's rewards: gold and diamonds at once, the rest into the bag when
    // all of it fits, else all of it by mail with a toast. Saves.
    void AddRewardItem(std::span<const MapCopyOwn> data);
    void AddItem2Museum(int32_t templateId, int32_t count, bool isTip);
    // Broadcasts ChangeStructureState [5, 1] when a collection has a complete
    // set not yet rewarded, else [5, 0].
    void CheckMuseumHadNotReward() const;

    // ---------------------------------------------------------- heroes
    void AddHero(std::shared_ptr<HeroData> hero);
    std::shared_ptr<HeroData> GetHero(int32_t insId) const;
    int32_t GetHeroCount() const;
    // Heroes of that quality; 0 counts all.
    int32_t GetHeroCount(int32_t quality) const;
    // Heroes with that many stars; 0 counts all.
    int32_t GetHeroCountByStars(int32_t stars) const;
    // Dismisses the hero: released from the building it works in, its figure gone,
    // its worn pieces back in the bag, the record removed. Refused ("BagIsFull", false,
    // nothing changed) when the bag cannot take what it wears; false for no such hero.
    // Does not save.
    bool DelHero(int32_t insId);
    void HeroUpgrade(int32_t heroInsId);
    void HeroBreak(int32_t heroInsId);

    // ---------------------------------------------------------- stages
    // The stage record of that template, or null (with a log line).
    std::shared_ptr<MapcopyLevelInstance> GetMapcopy(int32_t templateId) const;
    // The first chapter (numbered from 1) with a stage not passed; the number of chapters when all are.
    int32_t GetPlayerCurrChapterID() const;
    // Whether every stage of the chapter is passed; true for 0 and for an unknown chapter.
    bool MapcopyCanShow(int32_t chapterId) const;

    // ---------------------------------------------------------- quests
    // Without any quest, one quest per template without a predecessor; then the
    // quest panel (when there is one) hides its rows and counts its red points again.
    void InitQuest();
    void AddQuestion(std::shared_ptr<QuestionInstance> ins);
    std::shared_ptr<QuestionInstance> GetQuestion(int32_t id) const;
    void RemoveQuestion(int32_t questId);
    bool HadMainQuest() const;
    bool HadGrowupQuest() const;

    // ---------------------------------------------------------- prosperity gifts
    // Gifts whose prosperity is reached become claimable; does not save.
    void CheckPropGiftState();
    bool CanGetPropGift() const;
    int32_t GetLastGiftItemIndex() const;
    int32_t GetNextGiftItemId() const;
    void SetPropGiftState(int32_t index, int32_t state);
    bool IsAllPropGiftGet() const;

    // ---------------------------------------------------------- advert buffs
    void StartProduceBuff(int32_t structureType);
    bool IsProduceBuffRun(int32_t structureType) const;
    // While running the percent / 100; idle 0 for production, 1 for delivery time.
    float GetProduceBuffRatio(int32_t structureType) const;
    int32_t GetProcudeBuffTime(int32_t structureType) const;
    // The first slot from startIndex on whose buff is idle, or -1.
    int32_t GetProduceBuffIndex(int32_t startIndex) const;
    // The buff slot of a family (0..5), or -1.
    static int32_t GetProduceBuffSlot(int32_t structureType);

    // ---------------------------------------------------------- city totals
    // Steam and water of the finished steam and water buildings.
    int32_t SteamValue() const;
    int32_t WaterValue() const;

    template <class V>
    void Visit(V& v) {
        v.Field("bag", bag);
        v.Field("goldCoin", goldCoin);
        v.Field("diamond", diamond);
        v.Field("OpenAreaIndex", OpenAreaIndex);
        v.Field("playerHeadIcon", playerHeadIcon);
        v.Field("playerHeadsState", playerHeadsState);
        v.Field("herosData", herosData);
        v.Field("mapcopylevels", mapcopylevels);
        v.Field("wareHouseDepot", wareHouseDepot);
        v.Field("isGuided", isGuided);
        v.Field("isFightGuided", isFightGuided);
        v.Field("currentGuideStepIndex", currentGuideStepIndex);
        v.Field("currentGuideId", currentGuideId);
        v.Field("soldierUpgradeInstances", soldierUpgradeInstances);
        v.Field("produceBuffs", produceBuffs);
        v.Field("lastSaveTime", lastSaveTime);
        v.Field("GoldcoinAverageValue", GoldcoinAverageValue);
        v.Field("adsGetDiamonCount", adsGetDiamonCount);
        v.Field("propGiftState", propGiftState);
        v.Field("questions", questions);
        v.Field("HeroCount", HeroCount);
        v.Field("museumItems", museumItems);
        v.Field("claimedMailIds", claimedMailIds);
        v.Field("mailOutbox", mailOutbox);
        v.Field("noviceGiftGot", noviceGiftGot);
    }

private:
    const ProduceBuff* Buff(int32_t structureType) const;
    std::shared_ptr<MapcopyLevelInstance> FindMapcopy(int32_t templateId) const;
    size_t ConfiguredGiftCount() const;
};

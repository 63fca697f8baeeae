#pragma once
// The records' one door to the rest of the game: what the player, bag, hero
// and city records must tell the screen (the coin and diamond labels, toasts,
// rising gain tips, the common hint popup, the area offer check, whether a
// tutorial runs), the quests' progress, the mail for a full bag, the new-hero
// mark, the save and the game clock. The records include no scene, panel or
// manager: the screen installs its hooks while it lives (an empty hook leaves
// a log line), the rest is handed on here.
//
//   PlayerDataHooks::RefreshCoinLabel(player.goldCoin);          // the label, when the screen shows one
//   PlayerDataHooks::Quests::AddHeroUpgrade(1);
//   PlayerDataHooks::SavePlayerData();                          // due at the end of the frame
//   PlayerDataHooks::screen.coinLabel = [](int32_t gold) { ... };  // UIManager::Awake
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

class Bag;
class OnhookGrid;
namespace engine {
class GameObject;
}
class QuestEventArgs;
class QuestionInstance;

class PlayerDataHooks {
public:
    PlayerDataHooks() = delete;

    // Kinds of rising gain tips (BuoyancyPromptManager.itemTipType).
    enum class ItemTipType : int32_t { glod = 1, diamond = 2, equip = 3, item = 4, collect = 5, twoRext = 6 };

    // ---- the screen's hooks, installed and removed by their owners
    struct Screen {
        std::function<void(int32_t goldCoin)> coinLabel;      // UIManager.TxtCoin
        std::function<void(int32_t diamond)> diamondLabel;    // UIManager.TxtTicket
        std::function<void(const std::string& text)> remind;  // UIManager.ShowRemind
        std::function<void(ItemTipType, const std::string& iconName, const std::string& itemName,
                           int32_t count,
                           int32_t quality)>
            itemTip;  // UIManager.ShowGetItemTip
        std::function<void(const std::string&title, const std::string&entryName, const std::string&iconName,
                           int32_t count)>
            commonHint, commonHint2;           // UI_hint_common.Show and Show2
        std::function<void()> checkExtendMap;  // UIManager.CheckExtendMap
        std::function<bool()> guideRunning;    // UI_Guide: a guide runs
        std::function<void()> heroLevelUp;     // UI_hero_individual.PlayHeroEffect while it is open
        // The quest panel (UI_task): rows hidden and red points counted again (Init), one
        // tab's red point (SetRedPoint), every red point counted again (CheckRedPoints).
        std::function<void()> questPanelInit;
        std::function<void(int32_t questType, bool show)> questRedPoint;
        std::function<void()> questRedPoints;
        std::function<void(const QuestionInstance& quest)> mainTaskContent;  // UIManager.SetMainTaskContent
    };
    static inline Screen screen;

    // The coin and diamond labels show the new amounts.
    static void RefreshCoinLabel(int32_t goldCoin);
    static void RefreshDiamondLabel(int32_t diamond);
    // A toast for 1 s.
    static void ShowRemind(const std::string& text);
    // A rising gain tip.
    static void ShowGetItemTip(ItemTipType type, const std::string& iconName, const std::string& itemName,
                               int32_t count, int32_t quality);
    // The common hint popup with a title and one entry (name, icon, amount).
    static void ShowCommonHint(const std::string& title, const std::string& entryName,
                               const std::string& iconName, int32_t count);
    static void ShowCommonHint2(const std::string& title, const std::string& entryName,
                                const std::string& iconName, int32_t count);
    // The area offer check, when the panel manager exists.
    static void CheckExtendMap();
    // A tutorial panel exists and a guide runs.
    static bool IsGuideRunning();
    // A hero's level rose: the hero detail panel plays its effect, when it is open.
    static void PlayHeroLevelUpEffect();
    // The quest panel, when there is one: its rows hidden and its red points counted again;
    // a tab's red point; every red point counted again.
    static void InitQuestPanel();
    static void SetQuestRedPoint(int32_t questType, bool show);
    static void CheckQuestRedPoints();
    // The main quest's name and goals beside the map, when the panel manager exists.
    static void SetMainTaskContent(const QuestionInstance& quest);

    // ---- the rest of the game
    // The quests hear of the player's actions (QuestionManager's progress interface).
    struct Quests {
        static void AddHeroUpgrade(int32_t count);
        static void AddHeroBreak(int32_t count);
        static void AddHaveHeroCount_Quality(int32_t quality, int32_t count);
        static void AddHaveHeroCount_Star(int32_t star, int32_t count);
        static void AddEventGameItem(int32_t itemId, int32_t count);
        static void AddEquip(int32_t equipId, int32_t count);
        static void AddUseBagItem(int32_t itemId, int32_t count);
        static void AddRecoverHeroStrength(int32_t count);
        static void AddWearEquip(int32_t equipType, int32_t count);
        static void AddStructure(int32_t structureType, int32_t level, int32_t count);
        static void AddCreateStructure(int32_t structureType, int32_t count);
        // A claim at the registry: the quest's rewards handed over and the quest disposed of.
        static void GetReward(QuestEventArgs& e);
        // One goal's reward handed over.
        static void GetChildReward(QuestEventArgs& e);
    };
    // Items the bag cannot hold go out as a mail (MailManager.AddMaillIByBagFull).
    static void AddMaillIByBagFull(std::span<const OnhookGrid> items);
    // The hero button's mark for a newly gained hero (LocalDataManager.AddHeroInsId).
    static void AddHeroInsId(int32_t insId);
    // The whole local save after a change (GameDataManager.SavePlayerData): due at the end of the frame.
    static void SavePlayerData();
    // The map's root object, under which city figures stand (MapBuildingManager.GetMapParent); null without a
    // map.
    static engine::GameObject* MapParent();

    // The largest instance id of the equipment the player's heroes wear, when
    // `bag` is the player's bag; 0 otherwise.
    static int32_t HighestWornEquipInstanceId(const Bag& bag);

    // The game clock (NetworkManager.GetCurrentTime): whole seconds of Unix time.
    static int32_t GetCurrentTime();
    // Holds the clock at a fixed time (none: the system's clock again).
    static void HoldClock(std::optional<int32_t> seconds) { heldClock = seconds; }

private:
    static inline std::optional<int32_t> heldClock;
};

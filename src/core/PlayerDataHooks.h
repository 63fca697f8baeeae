#pragma once
// What the player, bag and city records ask of parts of the game that come
// later: the panel manager's coin and diamond labels, its toasts and rising
// gain tips, the common hint popup, the area offer check, the tutorial's
// running flag and the game clock. Until those exist the calls write a log
// line (and the clock reads the system's); each is then pointed at its owner
// (UIManager, UI_hint_common, UI_Guide, NetworkManager.GetCurrentTime).
#include <cstdint>
#include <optional>
#include <string>

class Bag;

class PlayerDataHooks {
public:
    PlayerDataHooks() = delete;

    // Kinds of rising gain tips (BuoyancyPromptManager.itemTipType).
    enum class ItemTipType : int32_t { glod = 1, diamond = 2, equip = 3, item = 4, collect = 5, twoRext = 6 };

    // UIManager.TxtCoin and UIManager.TxtTicket show the new amounts.
    static void RefreshCoinLabel(int32_t goldCoin);
    static void RefreshDiamondLabel(int32_t diamond);
    // UIManager.ShowRemind: a toast for 1 s.
    static void ShowRemind(const std::string& text);
    // UIManager.ShowGetItemTip: a rising gain tip.
    static void ShowGetItemTip(ItemTipType type, const std::string& iconName, const std::string& itemName,
                               int32_t count, int32_t quality);
    // UI_hint_common.Show and Show2 with a title and one entry (name, icon, amount).
    static void ShowCommonHint(const std::string& title, const std::string& entryName,
                               const std::string& iconName, int32_t count);
    static void ShowCommonHint2(const std::string& title, const std::string& entryName,
                                const std::string& iconName, int32_t count);
    // UIManager.CheckExtendMap, when the panel manager exists.
    static void CheckExtendMap();
    // UI_Guide.Instance exists and a guide runs.
    static bool IsGuideRunning();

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

#pragma once
// The museum's panel ("UI_build_museum"): one row per collection of the
// player with up to five item slots (a slot shows once one is found; its
// count beside it, "-" past the collection's items), the collection's name,
// how many sets were turned in, and the reward button (the first set pays the
// first reward, every later one the other; grey while no set is waiting).
// Opened by name; it fills itself when it first runs, and makes the player's
// collection records the first time.
//
//   UIManager::Instance()->OpenUI(UI_build_museum::UINAME);
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MuseumItemData;
class PlayerData;

class UI_build_museum : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_museum"; }
    static inline const std::string UINAME = "UI_build_museum";
    static constexpr int kSlots = 5;
    // Children of a row.
    static constexpr int kFirstCount = 5, kReward = 10, kRewardLabel = 11, kNames = 12;

    static UI_build_museum* Instance();
    static void Build(engine::GameObject& root);

    std::vector<engine::Handle<engine::GameObject>> items;  // the rows, in collection order

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtTitle, TxtCount;
    engine::Handle<engine::GameObject> GoList, GoItem, GoRemind, GoNamePanel;
    engine::Handle<engine::ui::Button> btnClose;

    void Awake() override;
    void Start() override;

    void Init();
    void ClickGetReward(engine::GameObject* row);
    void ClickItem(engine::GameObject* slotButton);
    void ClickClose();

    // The player's collection records made when there are none, one per collection of
    // the table with zero counts; a record shorter than its collection lengthened with
    // zeros (each such repair logged).
    static void PrepareRecords(PlayerData& player);
    // Collections with at least one set turned in (the count line's {0}).
    static int32_t RewardedCollections(const PlayerData& player);

private:
    void FillRow(engine::GameObject* row, const MuseumItemData& record);
    void SetRewardLook(engine::GameObject* row, bool claimable);
};

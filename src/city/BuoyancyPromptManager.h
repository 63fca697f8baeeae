#pragma once
// The rising gain tips: the component of the tips panel
// "ui_build_hint_common". A gain of gold, diamonds, equipment, items or a
// museum piece, or a building kind opened by the town hall, queues a tip; at
// most five tip objects rise from the middle of the screen one after another
// (the next starts growing once the one before has risen past its own
// height), fade and go idle. A tip waiting for an object takes the next one
// that goes idle; the panel closes once every object is idle and none waits.
//
//   UIManager::Instance()->ShowGetItemTip(1, "item_gold", "Gold", 500, 0);  // opens the panel if needed
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine
class BuoyancyPromptManager;

// One tip object and its animation: it grows to 1.35, waits 0.2 s, rises 7 units
// a frame fading by the frame time, lets the next tip start at `ChangeY` and goes
// idle at `EndY`.
class TipItem {
public:
    enum class tipState : int32_t { Null = 0, Ready = 1, Change = 2, Move = 3 };
    enum class SubState : int32_t { largen = 0, wait = 1, move1 = 2, move2 = 3 };
    static constexpr float maxSocal = 1.2f;
    static constexpr float largenStep = 0.15f;
    static constexpr float moveSpeed = 7;
    static constexpr float alphSpeed = 1;
    static constexpr float waitSeconds = 0.2f;
    static constexpr float changeGap = 5;

    TipItem(BuoyancyPromptManager& owner, engine::GameObject* obj);

    engine::Handle<engine::GameObject> itemTrans;
    engine::Handle<engine::GameObject> centbg;
    engine::Handle<engine::ui::CanvasGroup> cgroup;
    engine::Vector3 StarPos;
    float EndY = 0;
    float ChangeY = 0;
    tipState currState = tipState::Null;
    SubState currSubState = SubState::largen;
    float currLocal = 0;
    float waitTime = 0;
    int32_t itemType = 0;
    uint64_t filledAt = 0;  // the manager's count of tips handed out when this one was filled

    void SetItemInfo(const std::string& name, const std::string& icon, int32_t count, int32_t type);
    void SetTipState(tipState state);
    void SetTargetPos();
    void MoveUpdate();

private:
    void Rise();
    BuoyancyPromptManager& manager;  // the owner of this tip
};

class BuoyancyPromptManager : public engine::Component {
public:
    const char* TypeName() const override { return "BuoyancyPromptManager"; }
    enum class itemTipType : int32_t { glod = 1, diamond = 2, equip = 3, item = 4, collect = 5, twoRext = 6 };
    struct itemStrInfo {
        std::string name;  // already coloured
        std::string icon;  // the icon's name, or the left text of a two-text tip
        int32_t count = 0;
        int32_t itemType = 0;
    };
    static inline const std::string UINAME = "ui_build_hint_common";
    static constexpr size_t Max_Tips_Count = 5;
    static constexpr const char* kGoldColour = "<color=#ffe400>";

    // The panel's template: the rising area, the hidden tip template with its two layouts.
    static void Build(engine::GameObject& root);
    static BuoyancyPromptManager* Instance();

    engine::Handle<engine::GameObject> item;      // the tip template
    engine::Handle<engine::GameObject> CenterBg;  // the area the tips rise in
    std::deque<itemStrInfo> queueInfo;
    std::vector<std::unique_ptr<TipItem>> tipItemsList;
    engine::Vector3 StarPos;
    float EndY = 0;

    void Awake() override;
    void OnEnable() override;
    // After every object's frame work: one frame of every tip.
    void LateUpdate() override;
    void OnDestroy() override;

    void AddItemInfoTip(int32_t type, const std::string& IconName, const std::string& ItemName, int32_t count,
                        int32_t quality);
    void UpdateAutoShowItem();
    // Starts the waiting tip that was filled first, when none is growing (so tips show in
    // the order they came, also when a later one took an object that went idle first).
    void CheackNeedUpdateNewTip();
    TipItem* CreatItemTip(const std::string& IconName, const std::string& ItemName, int32_t count,
                          int32_t type);
    // Closes the panel once every tip object is idle and no tip waits.
    void IsHideUI();
    // A tip object went idle: a waiting tip takes it, the next may start, or the panel closes.
    void OnTipIdle();
    // The name as the tip shows it, coloured by kind.
    static std::string ColouredName(int32_t type, const std::string& name, int32_t quality);

private:
    bool raised = false;
    bool closing = false;
    uint64_t handedOut = 0;
    static inline engine::Handle<BuoyancyPromptManager> instance_;
};

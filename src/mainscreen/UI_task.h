#pragma once
// The quest panel: the player's quests under three tabs (main, daily,
// growing), where rewards are claimed. It stays in the city scene
// (UIRoot/UI_task), made and dropped with it, hidden at start, and shows and
// hides itself through its canvas group:
//
//   UI_task::Instance()->SetUIEnabled(true);   // the right menu's Task, the side panel
//
// It listens to the registry from the moment it is made: each registered
// quest gets a row (daily and growing, copies of `QuestionItem` under `List`
// named by quest id) or binds the main item; claimed one-off rows go. Tabs
// "0".."2" carry red points for claimable quests, passed on to the right menu.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class QuestEventArgs;
class QuestUIItem;
class QuestUIItemMain;

class UI_task : public engine::Component {
public:
    const char* TypeName() const override { return "UI_task"; }
    static inline const std::string UINAME = "UI_task";
    static constexpr int kTabCount = 3;

    static UI_task* Instance();
    // Lays the panel out under `root` (the UI root), hidden and listening, and gives it.
    static UI_task* Build(engine::GameObject* root);

    // ---- bound by the layout
    engine::Handle<engine::GameObject> List;          // parent of the daily and growing rows
    engine::Handle<engine::ui::ScrollRect> listView;  // the scroll view around it
    engine::Handle<QuestUIItem> QuestionItem;         // the hidden row template
    engine::Handle<QuestUIItemMain> QuestionItemMain;
    engine::Handle<engine::GameObject> OtherQuestionParent;
    std::vector<engine::Handle<engine::ui::Toggle>> toggles;  // [0] main, [1] daily, [2] growing
    engine::Handle<engine::ui::ToggleGroup> toggleGroup;
    std::vector<engine::Handle<engine::GameObject>> tabRedPoints;
    engine::Handle<engine::ui::Button> BtnClose, BtnCloseBack;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Text> txtTitle, txtTargetTitle, txtDesc, txtRewardLabel,
        txtBtnGetallRewardText;
    std::map<int32_t, engine::Handle<QuestUIItem>> dictionary;  // rows by quest id

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetUIEnabled(bool enabled);
    bool IsShown() const;
    void AddItem(const void* sender, QuestEventArgs& e);
    void RemoveItem(const void* sender, QuestEventArgs& e);
    void Init();
    void CheckRedPoints();
    void SetRedPoint(int32_t questType, bool show);
    void OnToggleValueChange(const engine::ui::Toggle* toggle, bool isOn);
    void Click_Close();
    // The row of a quest, or null.
    QuestUIItem* RowOf(int32_t questId) const;

    // "shown" or "hidden", for scene dumps.
    bool DumpText(std::string& out) const override;
};

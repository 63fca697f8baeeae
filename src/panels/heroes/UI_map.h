#pragma once
// The chapter map ("UI_map"): a slot per chapter, shown once the chapter
// before it is passed; a chapter's stage list with each stage's lock and idle
// state; the idle-battle list of every running and finished idle battle with
// its collect and advert-skip buttons; and the reward list collecting one.
// A tapped stage opens, by its state, the stage preview, the idle-battle
// set-up, or the idle-battle view behind the loading window (once the
// chapter's backdrop has loaded). While it exists the common hint popup keeps
// quiet.
//
//   UIManager::Instance()->OpenUI(UI_map::UINAME);
//   UI_map::Instance()->OpenLevels(2);          // the quest panel's go-to
//   UI_map::Instance()->Init(levelId);          // the idle set-up, after a start
//
// Paths: "GoChapters/<chapter id>" (slot; its button "GoChapters/<id>/Btn"),
// "Go_GameInstancePanel/ui_intro_ScrollView/LevelList/level<mapcopyNum>",
// "BtnOnhook", "Go_OnhookPanel/OnHookScroll/OnHookList/<k>" (its buttons
// "ui_gps_sence_1/stopAndcollect_Button" and "ui_gps_sence_1/abs_speedup_button"),
// "Reward_ListPanel/btnCancelGet/obtainAnduse_button", "BtnReturn".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "army/OnhookGrid.h"
#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ChapterConfig;
class MapcopyLevelInstance;

// A row of the idle-battle list: one running or finished idle battle. Rows are
// copies of the hidden template row, this component with them.
class OnHookItemScr : public engine::ComponentT<OnHookItemScr, UIBase> {
public:
    const char* TypeName() const override { return "OnHookItemScr"; }
    static constexpr int32_t OnHook_Do = 0;   // running look
    static constexpr int32_t OnHook_End = 1;  // finished look

    std::weak_ptr<MapcopyLevelInstance> ins;
    engine::Handle<engine::ui::Text> Name, Story, doingTimeText;
    engine::Handle<engine::GameObject> endTime, endBG, doingBG, BtnObj;
    int32_t onhookState = OnHook_End;
    float theTime = 0;

    // Finds its parts by name (a copied row's own parts).
    void Awake() override;
    void Bind();
    void InitDate(const std::shared_ptr<MapcopyLevelInstance>& date);
    void SetOnHookEnd(bool isEnd);
    void Update() override;
};

class UI_map : public UIBase {
public:
    const char* TypeName() const override { return "UI_map"; }
    static inline const std::string UINAME = "UI_map";
    static constexpr int kChapterSlots = 4;

    // The chapter map while its panel exists; null otherwise.
    static UI_map* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // ---- bound by the layout
    engine::Handle<engine::GameObject> Go_OnhookPanel, Reward_ListPanel, Go_GameInstancePanel;
    std::vector<engine::Handle<engine::GameObject>> GoChapters;
    engine::Handle<engine::GameObject> guajiRedTip;
    engine::Handle<engine::ui::Button> BtnReturn, BtnOnhook, BtnCloseOnhook, BtnCloseInstancePanel;
    engine::Handle<engine::GameObject> LevelList, LevelItem, OnHookList, OnhookItem;
    engine::Handle<engine::ui::Text> txtExplorTitle, txtAdsSpeedup, txtDropTitle;
    // ---- found when made
    engine::Handle<engine::GameObject> RewardItem, RewardContent;

    std::vector<engine::Handle<engine::ui::Button>> BtnsChapter;
    std::weak_ptr<MapcopyLevelInstance> currSelectIns;
    std::vector<engine::Handle<engine::GameObject>> insItems;
    std::vector<std::weak_ptr<MapcopyLevelInstance>> insLevels;
    float checkTime = 0;
    std::string mapRes;  // the loaded backdrop template's path; empty when none loaded
    int32_t currentLevelId = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ResetFunc();
    void Init();
    void Init(int32_t levelId);
    void OpenLevels(int32_t chapterId);
    void ClickOpenLevels(engine::GameObject* btn);
    void SetCurrentChapterLevels(const ChapterConfig& chapter);
    void ClickLevelInstance(int32_t levelId);
    void CheckHookRewardRedTip(int32_t id);
    void ClickReturn();
    void ClickOnhook();
    void ClickCloseOnhook();
    void ClickCloseInstancePanel();
    // Finished battles first, then running ones, each by stage id.
    static std::vector<std::shared_ptr<MapcopyLevelInstance>> GetHookListAndSort();
    void UpdateOnHookList();
    void ShowHookReward(bool isOpen, const std::vector<OnhookGrid>& rewards = {});
    void ClickStopHook(const std::shared_ptr<MapcopyLevelInstance>& ins);
    void EnterBtnOK();
    void EnterBtnCancel();
    void EnterGetAllReward();
    void ClickAbsSpeedUpTime(int32_t templateId);
    void EnterAbsSpeedUp(int32_t templateId);
    void LoadMapDate(const MapcopyLevelInstance& ins);
    void OpenOnhookUI();
    // Whether the idle list offers the skip advert for a battle.
    static bool CanOfferSkip(const MapcopyLevelInstance& ins);

private:
    void FillChapterSlots();
    void SetLevelIdleText(engine::GameObject* row, const MapcopyLevelInstance* ins);
    bool listening = false;
    engine::RoutineId loadMap;
};

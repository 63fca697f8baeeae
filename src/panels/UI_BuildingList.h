#pragma once
// The build menu ("UI_BuildingList"): seven tabs of building cards with each
// kind's picture, bonuses, count against the town hall's limit and costs;
// Create starts placing the selected kind under the screen centre.
//
//   UIManager::Instance()->OpenUI(UI_BuildingList::uiname);
//   UI_BuildingList::Instance()->ChooseType(0);
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class BuildingTemplate;

class UI_BuildingList : public UIBase {
public:
    const char* TypeName() const override { return "UI_BuildingList"; }
    static inline const std::string uiname = "UI_BuildingList";
    static constexpr int kTabCount = 7;
    static constexpr int kCostCells = 6;
    static constexpr float kReminderSeconds = 1;

    static UI_BuildingList* Instance();
    static void Build(engine::GameObject& root);
    // The template ids of each tab, in list order.
    static const std::array<std::vector<int32_t>, kTabCount>& HouseIds();

    std::array<std::vector<int32_t>, kTabCount> houseIds = HouseIds();
    int32_t buildingType = 0;
    std::vector<const BuildingTemplate*> buildTemps;
    int32_t houseIndex = 0;
    engine::Handle<engine::GameObject> lastHouseInfo;
    std::map<int32_t, engine::Handle<engine::GameObject>> buildingsId2Button;

    std::array<engine::Handle<engine::ui::Toggle>, kTabCount> tabs;
    engine::Handle<engine::ui::ScrollRect> list;
    engine::Handle<engine::GameObject> cardTemplate;  // the hidden card the cards are copies of
    engine::Handle<engine::GameObject> listBackground;
    engine::Handle<engine::ui::Text> txtDescription;
    engine::Handle<engine::ui::Text> txtCondition;
    engine::Handle<engine::ui::Button> BtnCreate;
    engine::Handle<engine::GameObject> reminder;  // child 0: its text

    void Awake() override;
    void Start() override;

    void ChooseType(int32_t type);
    void ChooseTypeForQuestUI(int32_t type);
    void OnTabValueChange(int32_t type, bool isOn);
    int32_t GetTypeById(int32_t smallType) const;
    engine::GameObject* GetSelBtnById(int32_t templateId) const;
    void Click_ChooseHouse(engine::GameObject* card);
    bool CanCreate(int32_t templateId);
    void ClickCreate();
    void Click_Close();

    // The cards' order for a tab: available kinds (by needed town-hall level, then by most
    // left to build, ties in list order; tab 5 in list order), then the full ones, then the
    // locked ones, both in list order. Tab ids without a record are skipped (logged).
    static std::vector<const BuildingTemplate*> SortedKinds(int32_t type, const std::vector<int32_t>& ids);

private:
    void FillCard(engine::GameObject* card, const BuildingTemplate& t);
    void FillCostCell(engine::GameObject* cell, int32_t itemId, int32_t need);
    void SetStructureTitle(int32_t templateId);
    void ShowReminder(const std::string& text);
    engine::RoutineId reminderRoutine;
};

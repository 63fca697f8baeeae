#pragma once
// The smithy's panel ("UI_build_smithy"): every forgeable piece of equipment
// in four tabs (weapons, armour, boots, hats), by quality then id, with its
// materials against the bag and its gold price; the weapons tab can be
// narrowed by hero class. Forging takes the materials and the gold and puts
// the piece into the bag; holding a row shows the piece's details.
//
//   UIManager::Instance()->OpenUI(UI_build_smithy::UINAME);
//   UI_build_smithy::Instance()->Init(smithy);
#include <array>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class GameEquipTemplate;
class Structure;

class UI_build_smithy : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_smithy"; }
    static inline const std::string UINAME = "UI_build_smithy";
    static constexpr int kTabs = 4;
    static constexpr int kClazzes = 6;

    static UI_build_smithy* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> curStructure;
    std::vector<const GameEquipTemplate*> weapons, clothes, shoes, hats;
    int32_t itemCount = 0;
    std::vector<engine::Handle<engine::GameObject>> itemObjs;
    int32_t CurrentTabIndex = 0;
    std::array<bool, kClazzes> clazzTypes{true, true, true, true, true, true};

    // ---- bound by the layout
    engine::Handle<engine::GameObject> equipItemObj, clazzFilterParent;
    std::array<engine::Handle<engine::ui::Toggle>, kClazzes> clazzToggles;
    std::array<engine::Handle<engine::ui::Toggle>, kTabs> toggles;
    engine::Handle<engine::ui::ToggleGroup> Togglegroup;
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> scrollView;  // the rows' parent
    engine::Handle<engine::ui::CanvasGroup> equipIntroduce;
    engine::Handle<engine::ui::Text> txtLevel, txtTitle, txtExplain;
    engine::Handle<engine::ui::Button> Btn_Upgrade;

    void Awake() override;
    void Start() override;

    // Binds the panel to the smithy; without one it logs and closes.
    void Init(Structure* structure);
    // The four lists of forgeable templates (made once, when the panel is created).
    void CheckEquips();
    const std::vector<const GameEquipTemplate*>& TabList(int32_t tab) const;
    void InitEquipItems(int32_t tab);
    void SetItemInfo(engine::GameObject* row, const GameEquipTemplate& t);
    void OnToggleValueChange(engine::ui::Toggle* toggle, bool on);
    void OnClazzValueChange(engine::ui::Toggle* toggle, bool on);
    // Whether the class filter lets a weapon of that class show; a class outside 0..5 always does.
    bool ClazzShown(int32_t clazz) const;
    void ClickMerge(int32_t id);
    void ClickGameItem(engine::GameObject* slot);
    void OnPointerDown(engine::GameObject* row);
    void OnPointerUp(engine::GameObject* row);
    void Click_Upgrade();
    void Click_Close();
    void SetHintEnabled(bool on);

private:
    const GameEquipTemplate* GetEquipTemplate(int32_t id) const;
    void ApplyClazzFilter();
    void LockLastClazz();
};

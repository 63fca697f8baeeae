#pragma once
// The area-purchase panel ("UI_map_extend"): the next area's gold price, its
// item needs and the town-hall level it asks for, with twelve opening effects
// standing still on the area's edges while it is open. OK buys the area
// (AreaActions) and plays the effects; cancel or close takes them away.
//
//   UIManager::Instance()->OpenUI("UI_map_extend");
//   UI_map_extend::Instance()->Init();
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UI_map_extend : public UIBase {
public:
    const char* TypeName() const override { return "UI_map_extend"; }
    static inline const std::string UINAME = "UI_map_extend";
    // The template of one opening effect, a skeleton that plays once.
    static inline const std::string EffectTemplate = "Effects/effect_extendarea";

    static UI_map_extend* Instance();
    static void Build(engine::GameObject& root);
    // The opening effect's template and its art.
    static void RegisterEffect();

    engine::Handle<engine::ui::Button> BtnOK, BtnCancel, BtnClose;
    engine::Handle<engine::ui::Text> TxtGoldValue;
    // Item rows: child 0 the icon, 1 the name, 2 "/need", 3 the count when enough, 4 when short.
    std::vector<engine::Handle<engine::ui::Button>> needItems;
    engine::Handle<engine::ui::Text> needCenterLevelHint, needCenterLevelHintNormal;
    std::string effect = EffectTemplate;
    engine::Handle<engine::ui::Text> txtTitle, txtNeedCoin;

    void Awake() override;
    void Start() override;

    // Fills the panel for the next area; nothing without its record.
    void Init();
    // Buys the next area, or toasts why not and takes nothing.
    void ClickOk();
    // Takes the opening effects off the map and closes.
    void ClickClose();
    // Where to get the item.
    void ClickItem(int32_t itemId);
};

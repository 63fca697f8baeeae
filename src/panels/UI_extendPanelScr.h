#pragma once
// The purchase button over a locked area (template "UI_extendpanel"): it
// follows its anchor on the map, names the town-hall level the area needs,
// stays grey until its area is the next one to buy, hides itself once the area
// is open, and opens the purchase panel when tapped while active.
//
//   auto* button = obj->GetComponent<UI_extendPanelScr>();
//   button->OnInit(anchor, 1);                        // area 1, following anchor
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UI_extendPanelScr : public engine::ComponentT<UI_extendPanelScr> {
public:
    const char* TypeName() const override { return "UI_extendPanelScr"; }
    static inline const std::string UINAME = "UI_extendpanel";
    static void Build(engine::GameObject& root);

    int32_t extendId = 0;        // the area it sells
    int32_t needBuildlevel = 0;  // the town-hall level that area needs
    engine::Handle<engine::GameObject> worldPosTarget;
    bool isUpdate = false;  // following and checking
    float timeWait = 0;     // seconds summed before the checks start
    bool isCheck = false;   // active: the next area to buy
    engine::Handle<engine::ui::Button> normalButton;
    engine::Handle<engine::ui::Button> grayButton;
    engine::Handle<engine::ui::Text> Wenzi;

    void Start() override;
    void Update() override;
    // Follows `target` for area `idxId`; without an area record it never follows or checks.
    void OnInit(engine::GameObject* target, int32_t idxId);
    // Opens the purchase panel, while active and while it is not open.
    void ClickButton();
    // Moves to the anchor's screen point.
    void updatePos();
};

#pragma once
// The chapter map ("UI_map"). Until the chapter map itself is built it lists
// the player's open stages (lock state 1), each opening its stage preview;
// ResetFunc lists them again (after a battle). Its presence also holds back
// the common hint popup.
//
//   UIManager::Instance()->OpenUI(UI_map::UINAME);
#include <cstdint>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class UI_map : public UIBase {
public:
    const char* TypeName() const override { return "UI_map"; }
    static inline const std::string UINAME = "UI_map";

    // The chapter map while its panel exists; null otherwise.
    static UI_map* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<engine::GameObject> StageList;  // a row per open stage, named "stage_<id>"
    engine::Handle<engine::GameObject> StageItem;  // the hidden row template
    engine::Handle<engine::ui::Button> BtnClose;

    void Awake() override;
    void ResetFunc();
    void ClickStage(int32_t templateId);
    void ClickClose();
};

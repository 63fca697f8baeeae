#pragma once
// The raw-material building's panel ("UI_build_production"). For now it shows
// the building's name and level with the back and Upgrade buttons; the
// products, the store and the car come with production.
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Structure;

class UI_build_production : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_production"; }
    static inline const std::string UINAME = "UI_build_production";

    static UI_build_production* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> structure;
    engine::Handle<engine::ui::Text> txtName;
    engine::Handle<engine::ui::Text> txtLevel;
    engine::Handle<engine::ui::Button> BtnUpgrade;

    void Awake() override;
    void Init(Structure* building);
    void ClickUpgrade();
    void ClickClose();
};

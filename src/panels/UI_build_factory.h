#pragma once
// The factory panel ("UI_build_factory") and the shop panel
// ("UI_build_business"). For now each shows the building's name with its
// add-hero button, which opens the hero picker on the building, and the back
// button; the products and the store come with production's panels.
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Structure;

// What both panels share: the building, its name and the hero button.
class HeroWorkPanel : public UIBase {
public:
    engine::Handle<Structure> structure;
    engine::Handle<engine::ui::Text> txtName;
    engine::Handle<engine::ui::Button> BtnAddHeroModel;

    void Init(Structure* building);
    // The hero picker on this building; its changes come back through SetHeroModel.
    void ClickAddHero();
    // The working hero's figure comes with the full panel; the change is noted.
    void SetHeroModel();

protected:
    static void BuildInto(engine::GameObject& root, HeroWorkPanel* panel);
    void Wire();
    virtual void ClickClose() = 0;
};

class UI_build_factory : public HeroWorkPanel {
public:
    const char* TypeName() const override { return "UI_build_factory"; }
    static inline const std::string UI_NAME = "UI_build_factory";
    static UI_build_factory* Instance();
    static void Build(engine::GameObject& root);
    void Awake() override;
    void ClickClose() override;
};

class UI_build_business : public HeroWorkPanel {
public:
    const char* TypeName() const override { return "UI_build_business"; }
    static inline const std::string UI_NAME = "UI_build_business";
    static UI_build_business* Instance();
    static void Build(engine::GameObject& root);
    void Awake() override;
    void ClickClose() override;
};

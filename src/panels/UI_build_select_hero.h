#pragma once
// The hero picker of a factory or a shop ("UI_build_select_hero"): the
// building's working hero first, then every resting hero whose speciality
// works in this kind of building. A row's state button puts its hero to work
// here (the one working here before goes back to rest) or, on the working
// hero's own row, sends it back to rest; the refill button buys the chosen
// row's hero its strength back through the pay dialog.
//
//   UIManager::Instance()->OpenUI(UI_build_select_hero::UINAME);
//   UI_build_select_hero::Instance()->Init(factory, [] { /* the panel's hero figure */ });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class HeroData;
class SpecialitySkillTemplate;
class Structure;

class UI_build_select_hero : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_select_hero"; }
    static inline const std::string UINAME = "UI_build_select_hero";

    static UI_build_select_hero* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> curStructure;
    std::function<void()> callBackAction;
    std::vector<std::shared_ptr<HeroData>> heros;
    std::vector<engine::Handle<engine::GameObject>> heroItems;
    std::shared_ptr<HeroData> curHero;  // the row last chosen with its choose button
    int32_t currentSelectIndex = -1;

    // ---- bound by the layout
    engine::Handle<engine::GameObject> itemTemplate, listParent;
    engine::Handle<engine::ui::Button> BtnCancel, BtnAddStrength;
    engine::Handle<engine::ui::Text> txtTitle;

    void Awake() override;
    void Start() override;

    void Init(Structure* structure, std::function<void()> action);
    void ClickChooseHero(engine::GameObject* row);
    void ClickChangeState(engine::GameObject* row);
    void BtnAddStrengthFunc();
    void FullStrenthOk();
    void ClickClose();
    // Every row filled again from its hero.
    void UpdateWindow();
    // Every row's state caption from its hero's state.
    void CheckHeroState();

    // Whether a hero is offered for a building of that small type: resting, with a
    // speciality whose record lists the type (a speciality without a record is not, logged).
    static bool IsOffered(const HeroData& hero, int32_t smallType, int32_t residentId);

private:
    void SetHeroInfo(engine::GameObject* row, const HeroData& hero);
    int32_t RowIndex(engine::GameObject* row) const;
};

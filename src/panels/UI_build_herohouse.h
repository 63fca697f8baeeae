#pragma once
// A hero house's panel ("UI_build_herohouse"): the house with its level
// backdrop and the hero who lodges there (figure only while it rests, its
// strength and the countdown to full, class, race, level, state,
// experience), the dismissal of a resting hero, the upgrade and the
// demolition of an empty house.
//
//   UIManager::Instance()->OpenHeroHouseInfo(UI_build_herohouse::UINAME, house);
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HeroData;
class Structure;
class StructureData;

class UI_build_herohouse : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_herohouse"; }
    static inline const std::string UINAME = "UI_build_herohouse";

    static UI_build_herohouse* Instance();
    static void Build(engine::GameObject& root);

    std::weak_ptr<StructureData> data;
    std::shared_ptr<HeroData> hero;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> txt_title, txt_title1, txt_title_nohero, txt_strength, txt_houseLevel,
        txt_clazz, txt_race, txt_heroLevel, txt_heroExp, txt_heroState, txt_strengthRevoveryTime,
        txt_Prosperity, txt_Combatpower;
    engine::Handle<engine::ui::Text> lbl_clazz, lbl_race, lbl_level, lbl_exp, lbl_state;
    engine::Handle<engine::ui::Image> img_exp;
    std::vector<engine::Handle<engine::GameObject>> backGos;
    engine::Handle<engine::GameObject> heroPos, go_remind;
    engine::Handle<engine::ui::Button> Btn_Upgrade, BtnExpelHero, BtnDestroy;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Nothing happens without a house.
    void Init(StructureData* house);
    void SetInfo(const std::shared_ptr<HeroData>& lodged);
    void SetHeroModel();
    void Click_Upgrade();
    void Click_ExpelHero();
    void ExpelHero();
    void Click_Destroy();
    void DestroyStructure();
    void Click_Close();

private:
    Structure* Building() const;
};

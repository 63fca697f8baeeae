#pragma once
// The equipment picker ("UI_hero_equip_select"): what one hero wears in one
// slot. It lists the worn piece first ("EquipList/worn"), then every bag piece
// that fits the slot and the hero's class, best quality first ("EquipList/0"..),
// shows the selected piece with its attributes against the worn one, and its OK
// wears the selection (or takes the worn piece off when that is selected). It
// stays open after OK.
//
//   UIManager::Instance()->OpenUI(UI_hero_equip_select::UINAME);
//   UI_hero_equip_select::Instance()->ShowTargetEquipList(slot, hero);
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class GameItem;
class HeroData;

class UI_hero_equip_select : public UIBase {
public:
    const char* TypeName() const override { return "UI_hero_equip_select"; }
    static inline const std::string UINAME = "UI_hero_equip_select";
    static inline const std::string kWornRowName = "worn";
    static constexpr int kAttributeLines = 5;
    // Children of a row.
    static constexpr int kRowSelect = 0, kRowIcon = 2, kRowQuality = 3, kRowWorn = 5;
    // Children of an attribute line's "title_number_1": rise mark and number, fall mark and number.
    static constexpr int kRiseMark = 0, kRiseNumber = 1, kFallMark = 2, kFallNumber = 3;

    static UI_hero_equip_select* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // ---- state
    std::shared_ptr<HeroData> curHero;
    int currPos = 0;
    std::shared_ptr<GameItem> curEuiqpIns;        // worn in the slot, or none
    std::shared_ptr<GameItem> curSelectEuiqpIns;  // selected, or none
    std::vector<std::shared_ptr<GameItem>> bagList;

    // ---- bound by the layout
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Text> TxtTitle_Part, CurSelectEquipName, CurSelectEquipType,
        CurSelectEquipClazz, txtFightPower, SkillTextPro, txtBasicPropLabel, txtAttachSkillLabel;
    engine::Handle<engine::GameObject> EquipList, EquipItem, CurEquipItem, BasicAttriPanel;
    engine::Handle<engine::ui::Button> BtnOk, BtnCanale;

    void Awake() override;
    void Start() override;

    void ShowTargetEquipList(int equipPos, const std::shared_ptr<HeroData>& hero);
    void UpdateCurrEquip(int equipPos, const HeroData& hero);
    void UpdateBagEquipList(int equipPos, const HeroData& hero);
    void SetEquipInfo(engine::GameObject* trans, const std::shared_ptr<GameItem>& gameItem, bool curEquip);
    void ClickSelectEquip(engine::GameObject* btn, const std::shared_ptr<GameItem>& gameItem);
    void SetCurrentEquipBasicAttributeInfo(int index, int32_t value);
    void ClickOk();
    void ClickCancel();
    void ShowUI();
    // The bag pieces for a slot and a class, walked in bag order and then sorted by
    // quality x 10000000 + instance id, highest first.
    static std::vector<std::shared_ptr<GameItem>> FittingPieces(int equipPos, int32_t heroClazz);

private:
    void ShowSelection();
};

#pragma once
// The stage preview ("UI_pve_tuitu_monster"): what a push-through stage sets
// against the player (the boss, the four enemy lines and their power), what a
// fight costs each hero in strength and what a victory pays. Enter leads on
// to the set-up when the city has a barracks. The preview holds the chosen
// stage for the set-up, the hero choice and the start, so it stays open
// underneath them until the battle starts.
//
//   UIManager::Instance()->OpenUI(UI_pve_tuitu_monster::UINAME);
//   UI_pve_tuitu_monster::Instance()->Init(*stage);
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MapCopyOwn;
class MapcopyLevelTemplate;
class SoldierData;

class UI_pve_tuitu_monster : public UIBase {
public:
    const char* TypeName() const override { return "UI_pve_tuitu_monster"; }
    static inline const std::string UINAME = "UI_pve_tuitu_monster";
    static constexpr int kTroopSlots = 4;
    static constexpr int kRewardSlots = 5;
    static constexpr float kTroopScale = 0.45f;

    static UI_pve_tuitu_monster* Instance();
    static void Build(engine::GameObject& root);

    // The stage bound by Init; none before.
    const MapcopyLevelTemplate* template_ = nullptr;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtTitle, TxtBossName, TxtCombatpower, TxtHerostrength;
    engine::Handle<engine::GameObject> BossAct;
    std::vector<engine::Handle<engine::GameObject>> soliders;  // one per enemy line
    std::vector<engine::Handle<engine::GameObject>> rewards;   // icon, name, count
    engine::Handle<engine::ui::Button> BtnEnter, BtnClose;
    engine::Handle<engine::GameObject> Act_BG;  // one backdrop per chapter
    engine::Handle<engine::ui::Text> txtBosslabel, txtPowerlabel, txtStrength, txtSoldierPowerlabel,
        txtRewardlabel;

    void Awake() override;

    void Init(const MapcopyLevelTemplate& stage);
    void ClickEnter();
    void ClickClose();
    std::string GettCombatPower() const;
    // The enemy power of a stage: each line's count times its soldier's power, and the boss once.
    static int64_t CombatPower(const MapcopyLevelTemplate& stage);
    // A unit's figure for panels under `parent`, looping its display animation; null (logged) without one.
    static engine::GameObject* CreateSoliderModle(const SoldierData& solider, engine::GameObject* parent,
                                                  float socal);
    void UpdaeUISoldier();
    void SetSoliderInfo(engine::GameObject* item, const MapCopyOwn& monster);
    void UpdaeUIReward();
    void SetItemInfo(engine::GameObject* item, const MapCopyOwn& gameitem);
};

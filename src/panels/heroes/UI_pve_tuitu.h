#pragma once
// The battle screen of a push-through stage ("UI_pve_tuitu"). The set-up
// opens it with the chosen heroes, the stage and the soldiers per type; it
// makes both sides' battle records, shows the four army rows (own and enemy
// per soldier type), a card per hero, the boss card and the power balance,
// and hands the records to the battle director, which the screen makes with
// its battle view and destroys with it. While the battle runs the director
// calls back to refresh cards, bars, marks and the balance; after it, the
// result panel shows, and after a defeat three buttons lead to the smithy,
// the barracks and the tavern. Retreat asks first and saves.
//
//   UIManager::Instance()->OpenUI(UI_pve_tuitu::UINAME);
//   UI_pve_tuitu::Instance()->OnWindowOpen(team, stage, soldiersByType);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "army/battle/BattleRecords.h"
#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class CombatSceneManager;
class HeroData;
class MapcopyLevelTemplate;

class UI_pve_tuitu : public UIBase {
public:
    const char* TypeName() const override { return "UI_pve_tuitu"; }
    static inline const std::string UINAME = "UI_pve_tuitu";
    static inline const std::string NoBossIcon = "ui_fight_image_noboss";
    static constexpr int kHeroCards = 10;
    static constexpr int kArmyRows = 4;

    static UI_pve_tuitu* Instance();
    // The template: lays the screen out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // ---- the battle
    std::vector<std::shared_ptr<HeroData>> PlayerHeroList;
    const MapcopyLevelTemplate* PlayerLevelTemplate = nullptr;
    std::map<int32_t, int32_t> SoliderCostDic;
    ArmyMap EenemyArmyDic, SelfArmyDic;
    std::vector<std::shared_ptr<LocalRoleInfo>> heroInfoList;
    std::shared_ptr<LocalRoleInfo> BossInfo;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtRound;
    engine::Handle<engine::ui::Button> BtnQuit, BtnEndQuit;
    engine::Handle<engine::GameObject> ArmyGrid;  // row i: soldier type i
    engine::Handle<engine::GameObject> heroGrid;  // card i: hero i
    engine::Handle<engine::ui::Image> BossIconImage, BossHpImage, BossHpImageMask;
    engine::Handle<engine::ui::Text> BossHpNum;
    engine::Handle<engine::ui::Slider> attackPowerSlider;
    engine::Handle<engine::GameObject> panel_Buttons;
    engine::Handle<engine::ui::Button> Go_TieJiangTrans, Go_BingYingTrans, Go_JiuGuanTrans;
    engine::Handle<engine::ui::Text> fight_tip_Text;
    engine::Handle<engine::ui::Text> txtWin, txtLose, txtrewardLabel, txtjiesuan;
    engine::Handle<engine::ui::Text> txtOwnName, txtEnemyName;
    // The pictures of the three rigs and the pieces the director shows.
    engine::Handle<engine::ui::RawImage> CameraLeftImage, CameraRightImage, CameraCenterImage;
    engine::Handle<engine::ui::Text> RoundTip;
    engine::Handle<engine::GameObject> ResultUI, ScreenTwinkleUI;
    // The battle view in the world, made with the screen.
    engine::Handle<engine::GameObject> CombatView;

    void Awake() override;
    void OnDestroy() override;

    // Makes the records and opens the battle; false (the screen leaves again) when it cannot.
    bool OnWindowOpen(const std::vector<std::shared_ptr<HeroData>>& heroInfos,
                      const MapcopyLevelTemplate& template_, const std::map<int32_t, int32_t>& SoliderCost);

    // ---- the director's calls
    void UpdateWindow();
    void SetFightMarkUIState(int32_t soliderType, bool bSelf, bool bEnemy);
    void InitAllSoliderHp();
    void UpdateAttackPowerUI(float selfAttackPower, float enemyAttackPower);
    void SetButtonSate(bool state);

    // ---- buttons
    void StopQuit();
    void EndQuit();
    void OnClickGo_TieJiangBtn();
    void OnClickGo_BingYingBtn();
    void OnClickGo_JiuGuanBtn();

    void SetArmyUIInfo(engine::GameObject* trans, ArmyInfoData& solider);
    void SetHeroUIInfo(engine::GameObject* trans, LocalRoleInfo& heroInfo);
    CombatSceneManager* Director() const;

    // The balance of two powers; 0.5 when neither side has any.
    static float PowerBalance(float own, float enemy);

private:
    void GoToBuilding(const std::string& panel);
    engine::GameObject* Row(int32_t type) const;
};

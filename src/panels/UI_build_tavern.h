#pragma once
// The tavern's panel ("UI_build_tavern"): three heroes on offer with their
// gold price by quality, the refresh button with the price of the next
// refresh (free, gold, then diamonds through the pay dialog), the countdown
// to the next automatic offer, the upgrade, the help and the popup of a
// hero just hired.
//
//   UIManager::Instance()->OpenUI(UI_build_tavern::UINAME);
//   UI_build_tavern::Instance()->Init(tavern);
#include <array>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Jiuguan;
class Structure;
class JiuguanData;

class UI_build_tavern : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_tavern"; }
    static inline const std::string UINAME = "UI_build_tavern";

    static UI_build_tavern* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> tavern;
    engine::Handle<Jiuguan> jiuguan;
    std::array<engine::Handle<engine::GameObject>, 3> heroItems;
    std::array<engine::Handle<engine::ui::Button>, 3> buyHeroBtns;
    // Set while a refresh goes through the pay dialog, which takes the diamonds itself.
    bool hadDel = false;

    // ---- bound by the layout
    engine::Handle<engine::ui::Button> BtnHelp, Btn_Upgrade, BtnClose, BtnRefresh;
    engine::Handle<engine::ui::Text> txtTitle, txtLevel, txtTimer, txtTimerLabel, txtHint, txtProsperity;
    engine::Handle<engine::GameObject> point, remind;
    engine::Handle<engine::GameObject> helpPopup, heroInfoPopup;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Binds the panel to the tavern; without one (a go-to in a city lacking it) it logs and closes.
    void Init(Structure* tavern);
    void SetHeroInfos();
    void CheckRefreshButtonState();
    void CheckUpgradeBtnState();
    void Click_BuyHero(engine::GameObject* card);
    void Click_Refresh();
    void RefreshOK();
    void Click_Upgrade();
    void Click_Help();
    void Click_Close();
    void ClickCloseHelp();
    void ClickCloseHeroInfo();
    // An offered hero's kind is above Purple (Orange or Red).
    bool IsHavePurpleHero() const;
    // The gold price of a hero of that quality at the tavern's level; -1 (logged) when the
    // level's row has no price for it.
    int32_t HeroPrice(int32_t quality) const;

private:
    JiuguanData* Data() const;
    void OpenWarning();
};

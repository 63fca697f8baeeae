#pragma once
// The bank's panel ("UI_build_bank"): the coins the bank holds against its
// limit with a fill bar, one of two limit texts (below the limit, at it),
// Collect (the bank's take-out, then the panel filled again) and the upgrade.
//
//   UIManager::Instance()->OpenUI(UI_build_bank::UINAME);
//   UI_build_bank::Instance()->Init(bank);
#include <array>
#include <cstdint>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "city/Bank.h"

class UI_build_bank : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_bank"; }
    static inline const std::string UINAME = "UI_build_bank";

    static UI_build_bank* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Bank> bank;
    int32_t myMoney = 0;
    int32_t limitMoney = 0;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtTitle, txtHadCountLabel, txtLimitLabel, txtTackout, TxtLevel,
        TxtMoney, txtProsp;
    engine::Handle<engine::ui::Button> BtnTackout, BtnUpgrade, BtnClose;
    engine::Handle<engine::ui::Image> LimitImage;
    // [0] shown below the limit, [1] at or above it.
    std::array<engine::Handle<engine::ui::Text>, 2> LimitCount;
    engine::Handle<engine::GameObject> go_Remind;  // child 0: its text

    void Awake() override;
    void Start() override;

    // Binds the panel to the bank and fills it; nothing without a bank.
    void Init(Bank* building);
    void ClickTakeout();
    void ClickUpgrade();
    void ClickClose();
};

#pragma once
// The game's pay dialog: a price in diamonds or gold beside a sentence that
// says what is bought. It checks the balance, takes the price and runs the
// buyer's action. It stays in the city scene (UIRoot/UI_build_submenu_speedup)
// and is shown and hidden through its canvas group; callers reach it through
// Instance:
//
//   UI_build_submenu_speedup::Instance()->Open(GameConfig::DIAMONDID, 50, hint, [] { ... });
//   UI_build_submenu_speedup::Instance()->OpenForStructureSpeedup(b, 2, hint, [b] { b->TimeOver(); });
//
// Ticking "do not ask again" makes Open pay at once for the rest of the run
// (the switch is not saved), and so does a running tutorial. The two
// speed-up forms always ask; a building's speed-up is free in the tutorial.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/UI_PermanentBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class Structure;

class UI_build_submenu_speedup : public UI_PermanentBase {
public:
    using Action = std::function<void()>;
    const char* TypeName() const override { return "UI_build_submenu_speedup"; }
    static inline const std::string UINAME = "UI_build_submenu_speedup";

    static UI_build_submenu_speedup* Instance();
    // Lays the dialog out under `root` (the UI root), hidden, and gives it.
    static UI_build_submenu_speedup* Build(engine::GameObject* root);

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> text_cost, TxtHint, txtTitle, txtOkLabel;
    engine::Handle<engine::ui::Image> priceItemIcon;
    engine::Handle<engine::ui::Toggle> toggle_noPopup;
    engine::Handle<engine::ui::Button> btn_ok, btn_cancel, btnClose_Back;

    void Awake() override;
    void Start() override;

    // The general form: a price `cost` in item `itemId` (diamonds 270 or gold 269). `stillWanted`,
    // when given, is asked before anything is charged: false (what was bought ended meanwhile)
    // gives the toast "CannotSpeedUp" and charges nothing.
    void Open(int32_t itemId, int32_t cost, const std::string& hintText, Action action,
              std::function<bool()> stillWanted = {});
    // A production speed-up: always diamonds, always asks.
    void ShowForProduceUpdate(int32_t cost, const std::string& hintText, Action action);
    // A construction or upgrade speed-up of that building: diamonds, always asks; free in the
    // tutorial. If the building has finished by the time OK is pressed, nothing is charged.
    void OpenForStructureSpeedup(Structure* structure, int32_t cost, const std::string& hintText,
                                 Action action);
    // False while the player has ticked "do not ask again".
    bool IsShowHint() const { return ShowHint; }
    void btnClick_Ok();
    void btnClick_Cancel();
    void toggleClick(bool choosed);
    bool IsShown() const;
    int32_t Cost() const { return cost; }
    int32_t CostItemId() const { return costItemId; }
    // The building whose speed-up is asked for, if any.
    engine::Handle<Structure> curStructure;

private:
    // False, with the toast of the currency, when the player has less than the price.
    bool CanPay() const;
    void Pay();
    // Records the price and the hint; false (with the toast) when the player cannot pay.
    bool Prepare(int32_t itemId, int32_t price, const std::string& hintText, Action action);
    void Ask();

    bool ShowHint = true;
    int32_t cost = 0;
    int32_t costItemId = 0;
    Action _action;
    std::function<bool()> stillWanted_;
};

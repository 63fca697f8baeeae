#pragma once
// The hero panels' templates ("UI/UI_hero_mainmenu", "UI/UI_hero_individual",
// "UI/UI_hero_equip_select"), their drawn art, and the heroes' marker over the
// head ("Characters/act_hero_hint").
//
//   HeroPanels::Register();   // once at start-up (core::RegisterGame); again is harmless
class HeroPanels {
public:
    HeroPanels() = delete;
    static void Register();
};

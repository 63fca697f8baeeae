#pragma once
// The chapter map and idle-battle panels' templates ("UI/UI_map",
// "UI/UI_pve_guaji_main1", "UI/UI_pve_guaji", "UI/UI_pve_guaji_Produce"), the
// idle scene's backdrops and effects ("Effects/effect_onhook",
// "Effects/effect_emoticon"), and their drawn art.
//
//   ChapterPanels::Register();   // once at start-up (core::RegisterGame); again is harmless
class ChapterPanels {
public:
    ChapterPanels() = delete;
    static void Register();
};

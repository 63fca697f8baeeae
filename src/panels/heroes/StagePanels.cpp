/*
 * Prepares what the stage panels need before they can be opened: first a placeholder rule for each
 * art name listed here, then one template per panel, which pairs a path with that panel's Build
 * function.
 */
#include "panels/heroes/StagePanels.h"

#include "data/GameConfig.h"
#include "engine/Placeholders.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/UI_pve_tuitu.h"
#include "panels/heroes/UI_pve_tuitu_hero.h"
#include "panels/heroes/UI_pve_tuitu_hero_select.h"
#include "panels/heroes/UI_pve_tuitu_monster.h"

using namespace engine;

namespace {
void Rule(const char* name, PlaceholderShape shape, int w, int h, uint32_t rgb,
          const std::string& label = "-") {
    // A rule that already exists for the name is kept, so one added earlier wins over the shape,
    // size and colour given here.
    if (!Placeholders::HasRule(name))
        Placeholders::AddRule(name, MakeStyle(shape, w, h, Color::FromHex(rgb), {0.5f, 0.5f}, label));
}
}  // namespace

void StagePanels::Register() {
    Rule("ui_fight_mark", PlaceholderShape::Arrow, 64, 64, 0xE0B040);
    Rule("ui_fight_skill_mark", PlaceholderShape::Frame, 96, 120, 0xFFD040);
    Rule("ui_bar_fill_back", PlaceholderShape::Bar, 64, 16, 0xC04030);
    Rule("ui_tip_ribbon", PlaceholderShape::Button, 200, 64, 0x7A3A2A);
    Rule("ui_icon_buff", PlaceholderShape::Icon, 64, 64, 0x4FA3C7);
    Rule("UI/ui_fight/ui_fight_image_noboss", PlaceholderShape::Icon, 96, 96, 0x5A5A5A, "-");
    // The two config values and the panel's UINAME are joined as they are; no separator is added
    // here.
    const std::string ui = GameConfig::ResoucePath + GameConfig::UIPath;
    Templates::Register(ui + UI_pve_tuitu_monster::UINAME, UI_pve_tuitu_monster::Build);
    Templates::Register(ui + UI_pve_tuitu_hero::UINAME, UI_pve_tuitu_hero::Build);
    Templates::Register(ui + UI_pve_tuitu_hero_select::UINAME, UI_pve_tuitu_hero_select::Build);
    Templates::Register(ui + UI_pve_tuitu::UINAME, UI_pve_tuitu::Build);
}

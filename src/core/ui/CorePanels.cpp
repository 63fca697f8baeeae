/*
 * Gives the placeholder pictures their styles and ties panel template paths to the functions that
 * build them. Register adds the art rules first and the templates after. Each template is keyed by
 * GameConfig::UIPath joined to a panel name, so whatever opens a panel has to use that same joined
 * path.
 */
#include "core/ui/CorePanels.h"

#include "core/ui/UI_Loading.h"
#include "core/ui/UI_hint_common.h"
#include "core/ui/UI_loginretry.h"
#include "data/GameConfig.h"
#include "engine/Placeholders.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/UI_Ads_Button.h"

using namespace engine;

namespace {
void Rule(const char* name, PlaceholderShape shape, int w, int h, Color c, const std::string& label = "-") {
    Placeholders::AddRule(name, MakeStyle(shape, w, h, c, {0.5f, 0.5f}, label));
}
}  // namespace

void CorePanels::Register() {
    // The engine's own UI art first, so the names below never fall to its patterns.
    ui::RegisterUiPlaceholders();
    const ui::Theme& th = ui::Theme::Get();
    // ui_coin stands for the whole group: once it resolves to a circle, all ten rules are skipped,
    // and so would be a new rule added to this block. The template registrations sit outside the
    // check and run on each call.
    if (Placeholders::StyleFor("ui_coin").shape != PlaceholderShape::Circle) {
        Rule("ui_coin", PlaceholderShape::Circle, 96, 96, Color::FromHex(0xE8B830));
        Rule("ui_diamond", PlaceholderShape::Diamond, 96, 96, Color::FromHex(0x5FD3E8));
        Rule("ui_counter", PlaceholderShape::Panel, 96, 64, th.iron);
        Rule("ui_toast", PlaceholderShape::Panel, 96, 96, Color(0.09f, 0.16f, 0.18f, 0.94f));
        Rule("ui_hint_ribbon", PlaceholderShape::Button, 160, 64, th.copper);
        Rule("ui_round", PlaceholderShape::Circle, 96, 96, th.copper);
        Rule("ui_round_fill", PlaceholderShape::Circle, 96, 96, Color(1, 0.9f, 0.45f, 0.55f));
        Rule("ui_tab_in", PlaceholderShape::Button, 48, 110, th.brass, "<");
        Rule("ui_tab_out", PlaceholderShape::Button, 48, 110, th.brass, ">");
        Rule("ui_loading_cog", PlaceholderShape::Circle, 96, 96, th.brass);
    }

    Templates::Register(GameConfig::UIPath + UI_hint_common::UINAME, UI_hint_common::Build);
    Templates::Register(GameConfig::UIPath + UI_Loading::UINAME, UI_Loading::Build);
    Templates::Register(GameConfig::UIPath + UI_loginretry::UINAME, UI_loginretry::Build);
    // The advert offer button that slides in at the left (made once by the panel manager).
    Templates::Register(GameConfig::UIPath + "Time_halved_Button", UI_Ads_Button::Build);
}

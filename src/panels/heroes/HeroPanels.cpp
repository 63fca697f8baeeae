/*
 * Registers the art and templates behind the hero panels and the sign over a hero without a house.
 * Register first adds the placeholder rules, then ties three panel paths to their Build functions
 * and the sign's path to a small builder that puts a sprite on the object. Hero::kHouseTipTemplate
 * links the sign's rule, its template path and the sprite it loads.
 */
#include "panels/heroes/HeroPanels.h"

#include "army/Hero.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/UI_hero_equip_select.h"
#include "panels/heroes/UI_hero_individual.h"
#include "panels/heroes/UI_hero_mainmenu.h"

using namespace engine;

namespace {

// Adds without looking for an earlier rule; the check for the whole set is in RegisterArt.
void Rule(const char* name, PlaceholderShape shape, int w, int h, Color c, const std::string& label = "-") {
    Placeholders::AddRule(name, MakeStyle(shape, w, h, c, {0.5f, 0.5f}, label));
}

void RegisterArt() {
    // ui_worn stands for the whole set: if it has a rule, none of the others is added, so a new
    // rule belongs below this line.
    if (Placeholders::HasRule("ui_worn")) return;
    const ui::Theme& th = ui::Theme::Get();
    Rule("ui_plus", PlaceholderShape::Card, 64, 64, th.iron, "+");
    Rule("ui_select", PlaceholderShape::Frame, 96, 96, th.brassLight);
    Rule("ui_worn", PlaceholderShape::Card, 48, 30, th.verdigris, "ON");
    Rule("ui_arrow_down", PlaceholderShape::Button, 36, 36, Color::FromHex(0xE0523A), "v");
    Rule("ui_effect_wing", PlaceholderShape::Diamond, 300, 200, Color::FromHex(0xFFE08A, 0.7f));
    Rule("ui_effect_star", PlaceholderShape::Bar, 260, 60, Color::FromHex(0xF2C94C, 0.7f));
    Rule("ui_effect_line", PlaceholderShape::Bar, 330, 40, Color::FromHex(0x8AF0FF, 0.7f));
    Rule("ui_effect_rim", PlaceholderShape::Frame, 190, 190, Color::FromHex(0xFFB84A, 0.8f));
    // The marker over a hero without a house: a small house sign with a mark.
    Placeholders::AddRule(Hero::kHouseTipTemplate, MakeStyle(PlaceholderShape::Card, 44, 44,
                                                             Color::FromHex(0xE8B830), {0.5f, 0.0f}, "!"));
}

}  // namespace

void HeroPanels::Register() {
    RegisterArt();
    Templates::Register(GameConfig::UIPath + UI_hero_mainmenu::UINAME, UI_hero_mainmenu::Build);
    Templates::Register(GameConfig::UIPath + UI_hero_individual::UINAME, UI_hero_individual::Build);
    Templates::Register(GameConfig::UIPath + UI_hero_equip_select::UINAME, UI_hero_equip_select::Build);
    // The path carries the folder prefixes, while LoadSprite is given the bare name, the one the
    // rule has.
    Templates::Register(GameConfig::ResoucePath + GameConfig::CharactrePath + Hero::kHouseTipTemplate,
                        [](GameObject& t) {
                            auto* r = t.AddComponent<SpriteRenderer>();
                            r->sprite = Resources::LoadSprite(Hero::kHouseTipTemplate);
                            r->sortingOrder = 40;
                        });
}

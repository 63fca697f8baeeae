/*
 * Registers the drawn art and the templates for the chapter map and idle-battle panels. Register
 * adds the placeholder rules first, then maps panel paths to their Build functions, lets IdleScene
 * add its backdrops, and finally defines the hit flash and the emoticon, whose builders use sprite
 * names set up in RegisterArt.
 */
#include "panels/heroes/ChapterPanels.h"

#include <string>

#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/IdleScene.h"
#include "panels/heroes/UI_map.h"
#include "panels/heroes/UI_pve_guaji.h"
#include "panels/heroes/UI_pve_guaji_Produce.h"
#include "panels/heroes/UI_pve_guaji_main.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A name that already has a rule keeps it, so repeated calls add nothing and a rule made earlier
// wins.
void Rule(const std::string& name, PlaceholderShape shape, int w, int h, Color c,
          const std::string& label = "-") {
    if (!Placeholders::HasRule(name))
        Placeholders::AddRule(name, MakeStyle(shape, w, h, c, {0.5f, 0.5f}, label));
}

void RegisterArt() {
    const Theme& th = Theme::Get();
    Rule("ui_button_green", PlaceholderShape::Button, 160, 64, th.verdigris);
    Rule("ui_red_dot", PlaceholderShape::Circle, 30, 30, Color::FromHex(0xE0523A), "");
    Rule("ui_map_bg", PlaceholderShape::Panel, 128, 72, Color::FromHex(0x3B4A3F));
    const uint32_t chapterTints[] = {0x7A6A55, 0x5E5450, 0x4F6E68, 0x7D6FA0};
    // Chapters count from 1 and the tints from 0: ui_stage_bg_1 takes 0x7A6A55. A higher chapter
    // count needs another tint in the array.
    for (int c = 1; c <= 4; ++c)
        Rule("ui_stage_bg_" + std::to_string(c), PlaceholderShape::Panel, 120, 40,
             Color::FromHex(chapterTints[c - 1], 0.8f), "");
    Rule("ui_guaji_hero", PlaceholderShape::Card, 90, 130, th.brass, "H");
    Rule("ui_guaji_monster", PlaceholderShape::Card, 90, 120, Color::FromHex(0x8A3A2A), "M");
    Rule("ui_guaji_hit", PlaceholderShape::Diamond, 90, 90, Color::FromHex(0xFFE08A, 0.85f), "");
    const char* faces[] = {"!", "?", "~"};
    // The numbers 0 to 2 must match those used for the emoticon's face images in Register.
    for (int f = 0; f < 3; ++f)
        Rule("ui_guaji_emoji_" + std::to_string(f), PlaceholderShape::Circle, 56, 56, th.parchment, faces[f]);
}

}  // namespace

void ChapterPanels::Register() {
    RegisterArt();
    const std::string ui = GameConfig::ResoucePath + GameConfig::UIPath;
    Templates::Register(ui + UI_map::UINAME, UI_map::Build);
    Templates::Register(ui + UI_pve_guaji_main::UINAME, UI_pve_guaji_main::Build);
    Templates::Register(ui + UI_pve_guaji::UINAME, UI_pve_guaji::Build);
    Templates::Register(ui + UI_pve_guaji_Produce::UINAME, UI_pve_guaji_Produce::Build);
    IdleScene::Register();
    const std::string effects = GameConfig::ResoucePath + GameConfig::EffectPath;
    // An existing effect template is kept, while the panel templates above are registered again on
    // every call.
    if (!Templates::Exists(effects + UI_pve_guaji::effectPath))
        Templates::Register(effects + UI_pve_guaji::effectPath, [](GameObject& root) {
            root.AddComponent<RectTransform>()->Apply(Place::Center(90, 90));
            MakeImage(&root, "flash", Place::Fill(), "ui_guaji_hit")->raycastTarget = false;
        });
    if (!Templates::Exists(effects + UI_pve_guaji::EmojiPath))
        Templates::Register(effects + UI_pve_guaji::EmojiPath, [](GameObject& root) {
            root.AddComponent<RectTransform>()->Apply(Place::Center(56, 56));
            // The three faces, face0 to face2, lie on top of each other in the same square; none
            // is hidden here.
            for (int f = 0; f < 3; ++f)
                MakeImage(&root, "face" + std::to_string(f), Place::Fill(),
                          "ui_guaji_emoji_" + std::to_string(f))
                    ->raycastTarget = false;
        });
}

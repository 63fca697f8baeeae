/*
 * Supplies the building panels in two ways: as templates stored under a path, to be built on
 * demand, and as four pieces placed directly under the interface root. Register covers the first
 * and also adds the placeholder art rules. PlaceCityInterface covers the second, passing each
 * piece through Permanent, which skips a type that AlreadyPlaced finds. Both ways use the same
 * static Build functions, so a change to a panel's Build reaches its template and its placed copy
 * alike.
 */
#include "panels/BuildingPanels.h"

#include "city/UI_map_extend.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"
#include "panels/UI_BuildingList.h"
#include "panels/UI_BuildingNav.h"
#include "panels/UI_BuildingOption.h"
#include "panels/UI_build_SpeedupAndEnter.h"
#include "panels/UI_build_TechCenter.h"
#include "panels/UI_build_ViewInformation.h"
#include "panels/UI_build_bank.h"
#include "panels/UI_build_barracks.h"
#include "panels/UI_build_factory.h"
#include "panels/UI_build_herohouse.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_hh_update.h"
#include "panels/UI_build_inventory_common.h"
#include "panels/UI_build_museum.h"
#include "panels/UI_build_production.h"
#include "panels/UI_build_select_hero.h"
#include "panels/UI_build_smithy.h"
#include "panels/UI_build_tavern.h"
#include "panels/UI_build_townhall.h"
#include "panels/UI_build_warehouse.h"
#include "panels/UI_extendPanelScr.h"

using namespace engine;

namespace {

void RegisterArt() {
    // Every rule shares the {0.5, 0.5} pair; a rule that gives no label of its own gets "-".
    auto rule = [](const char* name, PlaceholderShape shape, int w, int h, Color c,
                   const std::string& label = "-") {
        Placeholders::AddRule(name, MakeStyle(shape, w, h, c, {0.5f, 0.5f}, label));
    };
    rule("ui_button_red", PlaceholderShape::Button, 120, 56, Color::FromHex(0x9C3B2E));
    rule("ui_info_water", PlaceholderShape::Circle, 64, 64, Color::FromHex(0x4F9FD8));
    rule("ui_info_steam", PlaceholderShape::Circle, 64, 64, Color::FromHex(0xC9C2B6));
    rule("ui_info_prosperity", PlaceholderShape::Diamond, 64, 64, Color::FromHex(0xE8B830));
    rule("ui_info_soldier", PlaceholderShape::Figure, 64, 64, Color::FromHex(0xA8553A));
    rule("ui_info_new", PlaceholderShape::Circle, 48, 48, Color::FromHex(0xD8402E));
    rule("ui_nav_run", PlaceholderShape::Circle, 48, 48, Color::FromHex(0x4FB35A), "-");
    rule("ui_nav_stop", PlaceholderShape::Circle, 48, 48, Color::FromHex(0xC8402F), "-");
    rule("ui_nav_hero", PlaceholderShape::Figure, 48, 48, Color::FromHex(0x4F9FD8), "-");
    // This rule and the next keep the shape and 48 by 48 size of ui_nav_hero, so only colour and
    // label tell the three apart.
    rule("ui_nav_tired", PlaceholderShape::Figure, 48, 48, Color::FromHex(0x8A8A8A), "z");
    rule("ui_nav_nohero", PlaceholderShape::Figure, 48, 48, Color::FromHex(0x3A3A3A), "?");
    // Both extend buttons are 220 by 90, so swapping one for the other changes the colour and not
    // the layout.
    rule("ui_extend_normal", PlaceholderShape::Button, 220, 90, Color::FromHex(0x3E8E6A));
    rule("ui_extend_gray", PlaceholderShape::Button, 220, 90, Color::FromHex(0x6E6E6E));
}

// Instance() answers only once a piece has woken, and a scene is built in one batch: the HUD's
// confirm dialog, placed a moment before, is still asleep. Its object is in the tree already.
template <class Panel>
bool AlreadyPlaced(GameObject* root) {
    // Finds a panel that is awake wherever it sits, even outside root's direct children.
    if (Panel::Instance()) return true;
    // Only direct children are searched, which is where Permanent puts its objects. One that is
    // being destroyed does not count, so a new piece can be made beside it once Instance() no
    // longer answers.
    for (const auto& child : root->children())
        if (!child->IsDestroying() && child->template GetComponent<Panel>()) return true;
    return false;
}

// Needs a non-null root, and a Panel with a static Instance() and a Build that takes the new
// object by reference.
template <class Panel>
void Permanent(GameObject* root, const std::string& name, std::vector<GameObject*>& made) {
    // An existing piece is left out of `made`, so the caller never drops an object that this call
    // did not create.
    if (AlreadyPlaced<Panel>(root)) return;
    // Has to be declared before Create and live to the end of the function; otherwise Awake could
    // run before Build has bound the fields.
    AwakeBatch batch;  // the panel wakes with its fields bound
    GameObject* obj = GameObject::Create(name, root);
    Panel::Build(*obj);
    made.push_back(obj);
}

}  // namespace

void BuildingPanels::Register() {
    RegisterArt();
    // The key is UIPath followed directly by the panel's name, so any separator must be part of
    // UIPath. Whoever looks a template up has to join the same two strings.
    const std::string& ui = GameConfig::UIPath;
    Templates::Register(ui + UI_BuildingList::uiname, UI_BuildingList::Build);
    Templates::Register(ui + UI_BuildingOption::UINAME, UI_BuildingOption::Build);
    Templates::Register(ui + UI_build_hh_update::UINAME, UI_build_hh_update::Build);
    Templates::Register(ui + UI_build_production::UINAME, UI_build_production::Build);
    Templates::Register(ui + UI_build_factory::UI_NAME, UI_build_factory::Build);
    Templates::Register(ui + UI_build_business::UI_NAME, UI_build_business::Build);
    Templates::Register(ui + UI_build_select_hero::UINAME, UI_build_select_hero::Build);
    Templates::Register(ui + UI_build_tavern::UINAME, UI_build_tavern::Build);
    Templates::Register(ui + UI_build_herohouse::UINAME, UI_build_herohouse::Build);
    Templates::Register(ui + UI_build_barracks::UINANME, UI_build_barracks::Build);
    Templates::Register(ui + UI_build_barracks_info::UINANME, UI_build_barracks_info::Build);
    Templates::Register(ui + UI_build_smithy::UINAME, UI_build_smithy::Build);
    Templates::Register(ui + UI_map_extend::UINAME, UI_map_extend::Build);
    Templates::Register(ui + UI_BuildingNav::UINAME, UI_BuildingNav::Build);
    Templates::Register(ui + UI_build_TechCenter::UINAME, UI_build_TechCenter::Build);
    Templates::Register(ui + UI_build_TechCenter_study::UINAME, UI_build_TechCenter_study::Build);
    Templates::Register(ui + UI_extendPanelScr::UINAME, UI_extendPanelScr::Build);
    // A separate registration, which the template entry for UI_map_extend above does not make.
    UI_map_extend::RegisterEffect();
    Templates::Register(ui + UI_build_townhall::UINAME, UI_build_townhall::Build);
    Templates::Register(ui + UI_build_townhall_head::UINAME, UI_build_townhall_head::Build);
    Templates::Register(ui + UI_build_townhall_rename::UINAME, UI_build_townhall_rename::Build);
    Templates::Register(ui + UI_build_bank::UINAME, UI_build_bank::Build);
    Templates::Register(ui + UI_build_warehouse::UINAME, UI_build_warehouse::Build);
    Templates::Register(ui + UI_build_museum::UINAME, UI_build_museum::Build);
    // The permanent pieces as templates too, for scenes that make their own.
    Templates::Register(ui + UI_build_hh_submenu_warm::UINAME, UI_build_hh_submenu_warm::Build);
    Templates::Register(ui + UI_build_SpeedupAndEnter::UINAME, UI_build_SpeedupAndEnter::Build);
    Templates::Register(ui + UI_build_ViewInformation::UINAME, UI_build_ViewInformation::Build);
    Templates::Register(ui + UI_build_inventory_common::UINAME, UI_build_inventory_common::Build);
}

// The result lists only what this call made. If just UI_build_ViewInformation stands already, the
// other three are created and returned; a repeat call while all four stand returns an empty list.
std::vector<GameObject*> BuildingPanels::PlaceCityInterface(UIManager* ui) {
    std::vector<GameObject*> made;
    // Without a manager there is no root to build under, so nothing is made.
    if (!ui) return made;
    GameObject* root = ui->gameObject();
    Permanent<UI_build_ViewInformation>(root, UI_build_ViewInformation::UINAME, made);
    Permanent<UI_build_SpeedupAndEnter>(root, UI_build_SpeedupAndEnter::UINAME, made);
    Permanent<UI_build_hh_submenu_warm>(root, UI_build_hh_submenu_warm::UINAME, made);
    Permanent<UI_build_inventory_common>(root, UI_build_inventory_common::UINAME, made);
    return made;
}

/*
 * Builds the town view's interface under a UI root that outlives the city scene, and takes it down
 * again with that scene. Register puts the placeholder art rules and the panel templates in place.
 * Place then creates a holder object, builds the panels under the root or its main group, and
 * keeps handles to what it made in placed, which OnDestroy walks to destroy whatever is still
 * alive. The root also receives handles to the bars in its two hide lists; those go dead with the
 * scene, and the following Place sweeps them out before adding its own.
 */
#include "mainscreen/MainScreenHud.h"

#include <algorithm>

#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "engine/Placeholders.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"
#include "mainscreen/GallerySDKCallBack.h"
#include "mainscreen/QuestNotification.h"
#include "mainscreen/UI_BuyorSell_other.h"
#include "mainscreen/UI_Folder_Right.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_HeadInfo.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "mainscreen/UI_bag.h"
#include "mainscreen/UI_mail.h"
#include "mainscreen/UI_prosperity_award.h"
#include "mainscreen/UI_set.h"
#include "mainscreen/UI_task.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_submenu_speedup.h"

using namespace engine;

namespace {

// Fills in the {0.5, 0.5} argument that the named rules share, so an entry below states just its
// name, shape, size, colour and, where wanted, a label.
void Rule(const char* name, PlaceholderShape shape, int w, int h, Color c, const std::string& label = "-") {
    Placeholders::AddRule(name, MakeStyle(shape, w, h, c, {0.5f, 0.5f}, label));
}

void RegisterArt() {
    const ui::Theme& th = ui::Theme::Get();
    // The first rule stands for the whole set: once "ui_gauge" is known, nothing below is added
    // again. Keep that name in the list, or a second call would add every rule twice.
    if (Placeholders::HasRule("ui_gauge")) return;
    Rule("ui_gauge", PlaceholderShape::Panel, 128, 104, th.iron);
    Rule("ui_needle", PlaceholderShape::Bar, 8, 46, Color::FromHex(0xE0523A));
    Rule("ui_steam", PlaceholderShape::Circle, 40, 40, Color::FromHex(0xD8D8D8));
    Rule("ui_water", PlaceholderShape::Circle, 40, 40, Color::FromHex(0x3F8FD8));
    Rule("ui_head_frame", PlaceholderShape::Frame, 112, 112, th.brass);
    Rule("ui_dayflag", PlaceholderShape::Card, 84, 104, Color::FromHex(0xE8B830), "Ad");
    Rule("ui_novicegift", PlaceholderShape::Card, 112, 112, Color::FromHex(0xC9503A), "Gift");
    Rule("ui_townhall", PlaceholderShape::Block, 76, 76, th.copper);
    Rule("ui_arrow_up", PlaceholderShape::Button, 36, 36, Color::FromHex(0x5FC46A), "^");
    Rule("ui_gift", PlaceholderShape::Card, 52, 52, Color::FromHex(0xC8463C), "+");
    Rule("ui_folder_fold", PlaceholderShape::Button, 96, 44, th.brass, "v");
    Rule("ui_folder_fold_info", PlaceholderShape::Button, 96, 44, Color::FromHex(0xE0523A), "!");
    Rule("ui_folder_unfold", PlaceholderShape::Button, 96, 44, th.brass, "^");
    Rule("ui_folder_nav", PlaceholderShape::Circle, 110, 110, th.teal);
    Rule("ui_folder_task", PlaceholderShape::Circle, 110, 110, th.copper);
    Rule("ui_folder_mail", PlaceholderShape::Circle, 110, 110, th.verdigris);
    Rule("ui_folder_mall", PlaceholderShape::Circle, 110, 110, th.brass);
    Rule("ui_folder_setting", PlaceholderShape::Circle, 110, 110, th.iron);
    Rule("ui_redpoint", PlaceholderShape::Circle, 30, 30, Color::FromHex(0xE0302A));
    Rule("ui_slot", PlaceholderShape::Panel, 150, 150, th.tealDark);
    Rule("ui_star", PlaceholderShape::Diamond, 20, 20, Color::FromHex(0xF2C94C));
    Rule("ui_new", PlaceholderShape::Card, 48, 30, Color::FromHex(0xE0302A), "NEW");
    // Black at 0.45 alpha, so what lies behind it still shows through.
    Rule("ui_dim", PlaceholderShape::Panel, 32, 32, Color(0, 0, 0, 0.45f));
    Rule("ui_bag", PlaceholderShape::Circle, 120, 120, th.copper);
    Rule("ui_bag_toggle", PlaceholderShape::Circle, 96, 96, th.brass, "...");
    Rule("ui_editmode", PlaceholderShape::Circle, 120, 120, th.teal);
    // Mail and settings.
    Rule("ui_mail_row", PlaceholderShape::Panel, 64, 64, th.tealDark);
    Rule("ui_mail_icon", PlaceholderShape::Card, 44, 44, th.parchment, "@");
    Rule("ui_mail_attach", PlaceholderShape::Card, 34, 34, th.brass, "+");
    Rule("ui_mail_attach_got", PlaceholderShape::Card, 34, 34, th.iron, "v");
    Rule("ui_mail_copy", PlaceholderShape::Button, 96, 76, th.teal, "Copy");
    Rule("ui_mail_delete", PlaceholderShape::Button, 120, 56, Color::FromHex(0x9C3B2E));
    Rule("ui_set_photo", PlaceholderShape::Button, 300, 70, th.teal, "Photo");
    Rule("ui_set_flag", PlaceholderShape::Card, 40, 40, th.verdigris);
    // One wildcard rule for a family of names. It goes to AddRule directly because its pattern
    // carries the UI path prefix and its style leaves colour and label at their defaults.
    Placeholders::AddRule(GameConfig::UIPath + "ui_set_*", MakeStyle(PlaceholderShape::Icon, 96, 96));
}

}  // namespace

// The art has its own guard against a second call; the template registrations below have none and
// run each time this is called.
void MainScreenHud::Register() {
    RegisterArt();
    // The key is the UI path followed by the panel's UINAME, so a panel has to be asked for by
    // that same full path to reach its Build function.
    Templates::Register(GameConfig::UIPath + UI_bag::UINAME, UI_bag::Build);
    Templates::Register(GameConfig::UIPath + UI_Guide::UINAME, UI_Guide::Build);
    Templates::Register(GameConfig::UIPath + UI_BuyorSell_other::UINAME, UI_BuyorSell_other::Build);
    Templates::Register(GameConfig::UIPath + UI_mail::UINAME, UI_mail::Build);
    Templates::Register(GameConfig::UIPath + UI_set::UINAME, UI_set::Build);
    Templates::Register(GameConfig::UIPath + UI_prosperity_award::UINAME, UI_prosperity_award::Build);
}

// Returns null, with nothing created, when there is no root or its main group is gone. Otherwise
// the returned component owns the teardown of what is built here.
MainScreenHud* MainScreenHud::Place(UIManager* ui) {
    GameObject* mainUI = ui ? ui->MainUI.Get() : nullptr;
    if (!mainUI) return nullptr;
    // Created without a parent, unlike the panels: the holder has to belong to the scene, not to
    // the lasting root, for its OnDestroy to run when the scene goes.
    auto* hud = GameObject::Create("MainScreenHud")->AddComponent<MainScreenHud>();
    GameObject* head = UI_HeadInfo::Build(mainUI)->gameObject();
    GameObject* menu = UI_Folder_Right::Build(mainUI)->gameObject();
    GameObject* bottom = UI_MainMenu_Bottom::Build(mainUI)->gameObject();
    // Parented to the root itself rather than to mainUI, so hiding the main group leaves this
    // dialog and the quest panel unaffected.
    GameObject* pay = UI_build_submenu_speedup::Build(ui->gameObject())->gameObject();
    // The quest panel and the reward listener are there before the login registers any quest.
    GameObject* quests = UI_task::Build(ui->gameObject())->gameObject();
    QuestNotification::Instance();
    // The novice gift button, below the main quest and the advert offer, on the top bar so that battles and
    // the map's edit mode
    // hide it with the bar; hidden until the running game offers the gift.
    ui::Button* gift = ui::MakeButton(
        head, "NoviceGiftGo", ui::Place::At(ui::Anchor::TopLeft, 112, 112, 24, -560), "", "ui_novicegift");
    gift->gameObject()->SetActive(false);
    // The click handler holds a handle instead of the raw pointer, so a click after the root has
    // been destroyed does nothing.
    Handle<UIManager> root(ui);
    gift->onClick.AddListener([root] {
        if (UIManager* m = root.Get()) m->Click_OpenNoviceGift();
    });
    // Publishes the button on the root, through which other code shows or hides it. It is a child
    // of head and is destroyed along with it, so placed needs no entry for it.
    ui->NoviceGiftGo = gift;
    hud->placed = {head, menu, bottom, pay, quests};
    // Built only when no instance exists yet. One that is already there is left alone and stays
    // out of placed, so this holder will not destroy an object it did not make.
    if (!UI_build_hh_submenu_warm::Instance()) {
        AwakeBatch batch;  // the dialog wakes with its fields bound
        // The batch is opened before the object is created and ends with this block, so it spans
        // both the creation and Build's binding of the fields.
        GameObject* confirm = GameObject::Create(UI_build_hh_submenu_warm::UINAME, ui->gameObject());
        UI_build_hh_submenu_warm::Build(*confirm);
        hud->placed.emplace_back(confirm);
    }
    // The photo picker answers to this object of the city scene.
    hud->placed.emplace_back(GallerySDKCallBack::Create()->gameObject());
    // Battles and the map's edit mode hide them; drop what a city scene before left.
    for (auto* list : {&ui->BattleNeedHideUI, &ui->MapEditorNeedHideUI})
        std::erase_if(*list, [](const Handle<GameObject>& h) { return !h; });
    // Battles hide the top and bottom bars but not the right menu; the map's edit mode hides all
    // three. A new bar has to be added to each list it should obey.
    ui->BattleNeedHideUI.emplace_back(head);
    ui->BattleNeedHideUI.emplace_back(bottom);
    for (GameObject* o : {head, menu, bottom}) ui->MapEditorNeedHideUI.emplace_back(o);
    return hud;
}

// The panels hang under a root that survives the scene, so they would stay on screen, and be
// doubled by the next Place, if they were not destroyed here.
void MainScreenHud::OnDestroy() {
    // A handle whose object is already gone yields null and is skipped, so panels destroyed
    // earlier do no harm.
    for (auto& h : placed)
        if (GameObject* o = h.Get()) GameObject::Destroy(o);
    placed.clear();
}

/*
 * Takes the button over a locked map area from grey to buyable to hidden. Build stacks both button
 * looks and the label, Start shows the grey one, and OnInit binds target and area and, if the area
 * has a record, switches Update on. Update then compares extendId with the player's OpenAreaIndex,
 * and a tap on the normal button reaches UIManager through ClickButton.
 */
#include "panels/UI_extendPanelScr.h"

#include "core/GameMain.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/AreaExtend.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

void UI_extendPanelScr::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    Place at = Place::At(Anchor::BottomLeft, 220, 90);
    at.pivot = {0.5f, 0.5f};
    root.AddComponent<RectTransform>()->Apply(at);
    auto* scr = root.AddComponent<UI_extendPanelScr>();
    scr->normalButton = MakeButton(&root, "normalButton", Place::Fill(), "", "ui_extend_normal");
    scr->grayButton = MakeButton(&root, "grayButton", Place::Fill(), "", "ui_extend_gray");
    Text* words = MakeText(&root, "Wenzi", Place::Fill(), "", 24, th.textLight);
    AddOutline(words);
    scr->Wenzi = words;
}

void UI_extendPanelScr::Start() {
    if (Button* gray = grayButton.Get()) gray->gameObject()->SetActive(true);
    if (Button* normal = normalButton.Get()) {
        normal->gameObject()->SetActive(false);
        // The listener holds a handle, not a raw pointer, so a click after the panel is gone does
        // nothing.
        Handle<UI_extendPanelScr> self(this);
        normal->onClick.AddListener([self] {
            if (UI_extendPanelScr* s = self.Get()) s->ClickButton();
        });
    }
}

void UI_extendPanelScr::OnInit(GameObject* target, int32_t idxId) {
    worldPosTarget = target;
    extendId = idxId;
    const AreaExtend* area = AreaExtendTemplateManager::GetMapcopyLevelTemplate(idxId);
    if (!area) return;
    needBuildlevel = area->needCenterLevel;
    if (Text* t = Wenzi.Get())
        t->SetText(FormatText(TextConstant::Text("townhall_extendtext").value_or(""), needBuildlevel));
    isUpdate = true;
    updatePos();
}

void UI_extendPanelScr::Update() {
    if (!isUpdate || Time::frameCount() % 2 != 0) return;
    const PlayerData* player = GameMain::player.get();
    if (!player) return;
    // With OpenAreaIndex at 3, area 3 hides here, area 4 can turn buyable below and area 5 stays
    // grey.
    if (player->OpenAreaIndex >= extendId) {
        isUpdate = false;
        gameObject()->SetActive(false);
        return;
    }
    updatePos();
    // Only even frames get here, so at a steady frame rate the sum passes 1 after about two
    // seconds. isCheck lets the switch to the normal button happen once.
    timeWait += Time::deltaTime();
    if (timeWait > 1 && !isCheck && extendId == player->OpenAreaIndex + 1) {
        isCheck = true;
        if (Button* gray = grayButton.Get()) gray->gameObject()->SetActive(false);
        if (Button* normal = normalButton.Get()) normal->gameObject()->SetActive(true);
    }
}

void UI_extendPanelScr::ClickButton() {
    Button* normal = normalButton.Get();
    // ClickButton is public, so the grey state is checked here too and not left to the hidden
    // button.
    if (!normal || !normal->gameObject()->activeSelf()) return;
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->IsUIOpenByName("UI_map_extend")) return;
    ui->ClickExtendArea();
}

void UI_extendPanelScr::updatePos() {
    GameObject* target = worldPosTarget.Get();
    Camera* cam = Camera::main();
    // Without a target or camera the button keeps its last position.
    if (!target || !cam) return;
    Vector3 s = cam->WorldToScreenPoint(target->position());
    gameObject()->SetPosition({s.x, s.y, 0});
}

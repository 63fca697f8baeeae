/*
 * Lists the player's unlocked stages as buttons and opens a preview for the one tapped. Build
 * makes the panel with a hidden template row; Awake claims the shared instance, wires the close
 * button and calls ResetFunc, which clones the template for each stage to show. A row remembers
 * its stage's template id, and ClickStage turns that back into a record for the preview.
 */
#include "panels/UI_map.h"

#include <vector>

#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/UI_pve_tuitu_monster.h"

using namespace engine;
using namespace engine::ui;

UI_map* UI_map::Instance() { return SoleInstance<UI_map>::Get(); }

void UI_map::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* map = root.AddComponent<UI_map>();
    MakeImage(&root, "dim", Place::Fill(), Color(0.06f, 0.08f, 0.09f, 0.92f));
    Image* body = MakePanel(&root, "Body", Place::Center(900, 860));
    map->BtnClose = MakeButton(body->gameObject(), "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24),
                               "X", "ui_round");
    ScrollRect* list = MakeScrollList(body->gameObject(), "List", Place::Fill(40, 40, 40, 110), true, 10);
    map->StageList = list->content->gameObject();
    Button* row = MakeButton(map->StageList.Get(), "StageItem", Place::Center(780, 90), "");
    row->gameObject()->SetActive(false);
    map->StageItem = row->gameObject();
}

void UI_map::Awake() {
    SoleInstance<UI_map>::Claim(this);
    Handle<UI_map> self(this);
    SetButton(BtnClose.Get(), [self] {
        if (UI_map* m = self.Get()) m->ClickClose();
    });
    ResetFunc();
}

void UI_map::ResetFunc() {
    GameObject* list = StageList.Get();
    GameObject* item = StageItem.Get();
    if (!list || !item) return;
    // Gathered first and destroyed afterwards, so the child list is not changed while it is being
    // walked. The template row is left out because the new rows are cloned from it.
    std::vector<GameObject*> old;
    for (const auto& child : list->children())
        if (child.get() != item) old.push_back(child.get());
    for (GameObject* o : old) GameObject::Destroy(o);
    // With no player the list stays empty, the old rows being already gone.
    if (!GameMain::player) return;
    Handle<UI_map> self(this);
    for (const auto& stage : GameMain::player->mapcopylevels) {
        if (!stage || stage->lockState != MapcopyLevelInstance::LOCKSTATE_UNLOCK) continue;
        const MapcopyLevelTemplate* t =
            MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stage->templateId);
        if (!t) continue;
        GameObject* row = CloneRow(item, "stage_" + std::to_string(t->id));
        // Chapter 2, stage 5 reads "2-5" followed by the stage's name.
        SetText(LabelOf(row->GetComponent<Button>()),
                std::to_string(t->ChapterNumber) + "-" + std::to_string(t->mapcopyNum) + " " + t->name());
        // The row keeps an id and a handle, not pointers, and looks both up when tapped.
        const int32_t id = t->id;
        SetButton(row->GetComponent<Button>(), [self, id] {
            if (UI_map* m = self.Get()) m->ClickStage(id);
        });
    }
}

void UI_map::ClickStage(int32_t templateId) {
    const MapcopyLevelTemplate* t = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(templateId);
    UIManager* ui = UIManager::Instance();
    if (!t || !ui) return;
    // Opened before Instance() is asked for, since the preview must exist to receive the record.
    ui->OpenUI(UI_pve_tuitu_monster::UINAME);
    if (UI_pve_tuitu_monster* preview = UI_pve_tuitu_monster::Instance()) preview->Init(*t);
}

void UI_map::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

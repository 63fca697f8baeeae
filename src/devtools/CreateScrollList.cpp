/*
 * Clones a model button for each tile name in the generator's order and turns a press on a clone
 * into a tile choice. The list fills on its first Update; a press later climbs from the button
 * through its parents to the list, and from there through the map handle to the generator.
 */
#include "devtools/CreateScrollList.h"

#include "devtools/IsometricMapGenerator.h"
#include "engine/ui/Builder.h"

using engine::GameObject;

void CreateScrollList::Update() {
    if (populated_) return;
    // Set before the fill, so a list without a model or generator stays empty and is not tried
    // again.
    populated_ = true;
    PopulateList();
}

void CreateScrollList::PopulateList() {
    GameObject* model = TileButton.Get();
    GameObject* map = IsometricMap.Get();
    IsometricMapGenerator* generator = map ? map->GetComponent<IsometricMapGenerator>() : nullptr;
    if (!model || !generator) return;
    for (const std::string& name : generator->tileOrder) {
        GameObject* button = engine::ui::CloneRow(model, name);
        if (auto* icon = engine::ui::FindIn<engine::ui::Image>(button, "Icon"))
            icon->sprite = generator->tiles[name];
        if (auto* label = engine::ui::FindIn<engine::ui::Text>(button, "Name")) label->SetText(name);
        button->AddComponent<TileButtonPressed>()->id = name;
    }
}

void TileButtonPressed::Start() {
    // The listener keeps a handle, so a press after this component is gone does nothing.
    engine::Handle<TileButtonPressed> self(this);
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([self] {
            if (TileButtonPressed* t = self.Get()) t->ButtonPressed();
        });
}

void TileButtonPressed::ButtonPressed() {
    // The generator of the list this button belongs to.
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* list = o->GetComponent<CreateScrollList>()) {
            GameObject* map = list->IsometricMap.Get();
            if (auto* generator = map ? map->GetComponent<IsometricMapGenerator>() : nullptr)
                generator->ChooseTile(id);
            return;
        }
}

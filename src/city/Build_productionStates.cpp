/*
 * Switches a building's bubble between its prepared elements and fills in their icons.
 * ShowStopState and SetMaterailHint each turn one element on and the others off, and ShownElement
 * reads the answer back from the active flags, so no index is stored.
 */
#include "city/Build_productionStates.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

using engine::GameObject;

namespace {
engine::SpriteRenderer* RendererOf(GameObject* obj) {
    return obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void Build_productionStates::Awake() { Close(); }

void Build_productionStates::ShowStopState() {
    for (size_t i = 0; i < stateObjs.size(); ++i)
        if (GameObject* e = stateObjs[i].Get()) e->SetActive(i == 0);
    GameObject* first = stateObjs.empty() ? nullptr : stateObjs[0].Get();
    if (auto* r = RendererOf(first ? first->GetChild(0) : nullptr))
        r->sprite = engine::Resources::LoadSprite(STOPICON);
}

void Build_productionStates::SetMaterailHint(const std::vector<engine::SpritePtr>& sprites) {
    if (sprites.empty()) return;
    // Three sprites with 4 elements give 2, the third element; 6 sprites stop at element 3, and
    // icons beyond its children are left out. Without elements the subtraction wraps round, but
    // then nothing is indexed.
    const size_t shown = std::min(sprites.size(), stateObjs.size()) - 1;
    for (size_t i = 0; i < stateObjs.size(); ++i)
        if (GameObject* e = stateObjs[i].Get()) e->SetActive(i == shown);
    GameObject* element = stateObjs.empty() ? nullptr : stateObjs[shown].Get();
    if (!element) return;
    for (int i = 0; i < element->childCount() && static_cast<size_t>(i) < sprites.size(); ++i)
        if (auto* r = RendererOf(element->GetChild(i))) r->sprite = sprites[static_cast<size_t>(i)];
}

// Moves the bubble away but leaves its active flag alone, while Hide and Show change only the
// flag; Show does not bring a closed bubble back to its building.
void Build_productionStates::Close() { gameObject()->SetPosition({-999, -999, 0}); }
void Build_productionStates::Hide() { gameObject()->SetActive(false); }
void Build_productionStates::Show() { gameObject()->SetActive(true); }

int Build_productionStates::ShownElement() const {
    for (size_t i = 0; i < stateObjs.size(); ++i)
        if (GameObject* e = stateObjs[i].Get(); e && e->activeSelf()) return static_cast<int>(i);
    return -1;
}

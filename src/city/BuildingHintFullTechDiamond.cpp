/*
 * Swaps one renderer's sprite among three and finds the one showing by comparing sprites, so no
 * index is stored.
 */
#include "city/BuildingHintFullTechDiamond.h"

void BuildingHintFullTechDiamond::Show(size_t index) {
    if (engine::SpriteRenderer* r = icon.Get()) r->sprite = sprites[index];
}

int BuildingHintFullTechDiamond::Shown() const {
    engine::SpriteRenderer* r = icon.Get();
    if (!r) return -1;
    // Empty slots are skipped, so a renderer without a sprite does not match one.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i] && r->sprite == sprites[i]) return static_cast<int>(i);
    return -1;
}

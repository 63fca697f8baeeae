#pragma once
// The sign over a building (template "hint_new"): a diamond for claimable
// museum rewards, a flask for a finished research, a crate for a full store.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"

class BuildingHintFullTechDiamond : public engine::ComponentT<BuildingHintFullTechDiamond> {
public:
    const char* TypeName() const override { return "BuildingHintFullTechDiamond"; }
    static inline const std::string RESNAME = "hint_new";

    engine::Handle<engine::SpriteRenderer> icon;
    std::array<engine::SpritePtr, 3> sprites;  // 0 diamond, 1 technology, 2 full

    void ShowDiamond() { Show(0); }
    void ShowTech() { Show(1); }
    void ShowFull() { Show(2); }
    // The sprite shown now: 0, 1, 2, or -1.
    int Shown() const;

private:
    void Show(size_t index);
};

#pragma once
// The bonus bubble over a tapped building that has no panel of its own: its
// water, steam or soldier places and its prosperity. It stays in the scene,
// hidden, and hides again 5 s after it shows.
#include <array>
#include <string>

#include "core/ui/UI_PermanentBase.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Texture.h"

class Structure;

class UI_build_ViewInformation : public UI_PermanentBase {
public:
    const char* TypeName() const override { return "UI_build_ViewInformation"; }
    static inline const std::string UINAME = "UI_build_ViewInformation";
    static constexpr float kAutoCloseSeconds = 5;

    static UI_build_ViewInformation* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> curStructure;
    // Lines: child 0 value, child 1 icon, child 2 label.
    engine::Handle<engine::GameObject> item0;  // prosperity
    engine::Handle<engine::GameObject> item1;  // water, steam or soldiers
    engine::Handle<engine::GameObject> hint;   // the part placed on the screen
    std::array<engine::SpritePtr, 4> sprites;  // water, steam, prosperity, soldiers

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ShowInfo(Structure* structure, engine::Vector3 worldPosition);
    void CloseUI();
    bool IsShown() const;

private:
    engine::RoutineId autoClose;
};

#pragma once
// The production bubble over a building (template "build_productionStates"):
// the stop sign, or the icons of the materials its product lacks. Element 0
// shows the stop sign or one material, element n - 1 n materials; exactly one
// element shows at a time. Out of sight it waits at (-999, -999, 0).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"

class Build_productionStates : public engine::ComponentT<Build_productionStates> {
public:
    const char* TypeName() const override { return "Build_productionStates"; }
    static inline const std::string RESNAME = "build_productionStates";
    static inline const std::string STOPICON = "ui_stop_icon";
    // The most materials one bubble shows (its elements).
    static constexpr int kElements = 4;

    std::vector<engine::Handle<engine::GameObject>> stateObjs;

    void Awake() override;
    // Element 0 alone, its first child showing the stop sign.
    void ShowStopState();
    // Element n - 1 alone, its children showing the n icons in order.
    void SetMaterailHint(const std::vector<engine::SpritePtr>& sprites);
    void Close();
    void Hide();
    void Show();
    // The element showing now, or -1.
    int ShownElement() const;
};

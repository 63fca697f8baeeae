#pragma once
// The bubble over a building under construction or upgrading: Speed-up, and
// Enter for an upgrading building's panel. It stays in the scene, hidden until
// a building is tapped, and closes itself after 10 s outside the tutorial.
#include <functional>
#include <string>

#include "core/ui/UI_PermanentBase.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"

class Structure;

class UI_build_SpeedupAndEnter : public UI_PermanentBase {
public:
    const char* TypeName() const override { return "UI_build_SpeedupAndEnter"; }
    static inline const std::string UINAME = "UI_build_SpeedupAndEnter";
    static constexpr float kAutoCloseSeconds = 10;

    static UI_build_SpeedupAndEnter* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> curStructure;
    std::function<void()> enterAction;
    std::function<void()> speedUpAction;
    engine::Handle<engine::ui::Button> BtnEnterBuilding;
    engine::Handle<engine::ui::Button> BtnSpeedUp;
    engine::Handle<engine::ui::Button> BtnClose;
    engine::Handle<engine::GameObject> btnsTran;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // Shows Enter only with an enter action and Speed-up only with a speed-up action, at
    // the building's screen point. `speedUpPrice` is what the speed-up will ask.
    void Open(Structure* structure, int32_t speedUpPrice, std::function<void()> enter,
              std::function<void()> speedup, engine::Vector3 worldPosition);
    void Close();
    // An advert while one is ready and the building has adverts left today outside the
    // tutorial; else the speed-up action (the pay dialog).
    void ClickSpeedUp();
    void ClickEnter();
    bool IsShown() const;

private:
    engine::RoutineId autoClose;
};

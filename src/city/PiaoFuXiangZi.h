#pragma once
// One floating salvage box. A tap on it (the box is the object under the
// finger) starts a five-second salvage shown by the display "salvage_time"
// above it: child 2 the fill, child 3 the seconds left ("00:05" .. "00:01"),
// child 4 "Salvaging". The keeper steps the salvage each frame of play; at the
// end the box hides and the keeper pays out.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/Gesture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PiaoFuXiangZi : public engine::ComponentT<PiaoFuXiangZi>, public engine::GestureListener {
public:
    const char* TypeName() const override { return "PiaoFuXiangZi"; }
    static constexpr float Loading_Time_Lmit = 5;
    static inline const std::string DisplayTemplate = "salvage_time";

    engine::Handle<engine::GameObject> selfTrans;
    engine::Handle<engine::GameObject> LoadingPre;
    engine::Handle<engine::ui::Image> Loading_image;
    engine::Handle<engine::ui::Text> time_Text;
    bool isUpdate = false;
    float currTime = 0;   // seconds salvaged so far
    float currTime2 = 0;  // seconds since the last countdown step
    float textTime = 0;   // the seconds shown

    void Awake() override;
    void OnDestroy() override;

    // A tap on this box (the gesture recogniser tells every listener; the box answers its own).
    void OnTap(const engine::Gesture& gesture) override;
    // Under `parent` at `position`, its display hidden.
    void OnInt(engine::Vector3 position, engine::GameObject* parent);
    // Shown again at a new spot, its display hidden.
    void ResetInit(engine::Vector3 position);
    void CreatClickLoadingUI();
    void SetLoadingState(bool on);
    void UpdateLoading();
};

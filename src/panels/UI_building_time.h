#pragma once
// The countdown bar over a building under construction or upgrading
// (template "UI_building_time"): its name, the time left and a fill. The
// buildings take the bars from a pool and give them back off screen; a bar
// takes no taps.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_building_time : public engine::ComponentT<UI_building_time> {
public:
    const char* TypeName() const override { return "UI_building_time"; }
    static inline const std::string UINAME = "UI_building_time";
    static void Build(engine::GameObject& root);

    engine::Handle<engine::ui::Text> text_name;
    engine::Handle<engine::ui::Text> text_time;
    engine::Handle<engine::ui::Image> img_progressBar;

    void Start() override;
    // An empty bar under the name.
    void Init(const std::string& name);
    // "hh:mm:ss" of `time` and the part of `maxTime` gone by; a `maxTime` of 0 or less shows a full bar.
    void UpdateUI(int32_t time, int32_t maxTime);
    // The text and fill UpdateUI shows.
    static std::string TimeText(int32_t time);
    static float Fill(int32_t time, int32_t maxTime);
};

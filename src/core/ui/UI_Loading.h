#pragma once
// The loading window ("UI_Loading"): a bar that follows a count of finished
// items and a tip line that changes every 3 s. Callers open it through the
// panel manager and report each finished item:
//
//   UIManager::Instance()->ShowLoadingWindow(items, [] { ... });   // run once when it closes
//   UIManager::Instance()->UpdateLoadingWindow();                   // one more item done
//
// The shown count catches up with the reported one at `speed` items a second;
// the window closes itself once every expected item was reported and the bar
// has caught up.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_Loading : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Loading"; }
    static inline const std::string UINAME = "UI_Loading";
    static constexpr int32_t State_None = 0;
    static constexpr int32_t State_Loading = 1;
    static constexpr float kTipSeconds = 3;

    // The first window made, while it lives.
    static UI_Loading* Instance();
    // The template: lays the window out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    engine::Handle<engine::ui::Image> ImageFill;
    engine::Handle<engine::ui::Text> TextTip;
    engine::Handle<engine::ui::Text> txtLoadingLabel;
    engine::Handle<engine::ui::Text> txtHintTitle;  // left as the template has it
    float MaxCount = 0;
    float targetCount = 0;
    float curCount = 0;
    float speed = 3;
    int32_t state = State_None;
    float changeTipTime = 0;
    std::function<void()> Func;

    void Awake() override;
    void Update() override;

    void ShowWindow(float max, std::function<void()> FinshAction);
    void InitDate();
    void SetRandomTip();
    void UpdateWindow();
    void CloseWindow();
};

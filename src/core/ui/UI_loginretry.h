#pragma once
// The dialog the city scene shows when the login cannot reach the game
// server: the launch's retry text with Retry and Cancel. It sits above the
// loading window.
//
//   UIManager::Instance()->OpenUI(UI_loginretry::UINAME);
//   UI_loginretry::Instance()->Init([] { ...retry... }, [] { ...quit... });
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UI_loginretry : public engine::Component {
public:
    const char* TypeName() const override { return "UI_loginretry"; }
    static inline const std::string UINAME = "UI_loginretry";

    // The dialog while it is open; null otherwise.
    static UI_loginretry* Instance();
    // The template: lays the dialog out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::Button> btnRetry;
    engine::Handle<engine::ui::Button> btnCancel;

    void Awake() override;
    // The two actions; each button runs its own once per tap.
    void Init(std::function<void()> retry, std::function<void()> cancel);

private:
    std::function<void()> onRetry, onCancel;
};

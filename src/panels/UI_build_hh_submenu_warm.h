#pragma once
// The game's confirm dialog: a title, a question and OK / Cancel, each running
// the caller's action for that answer. It stays in the scene, hidden until a
// caller asks (never through the panel manager):
//
//   UI_build_hh_submenu_warm::Instance()->Init([this] { DestroyStructure(); }, nullptr, title, content);
//
// A second Init while it shows replaces the texts and both actions.
#include <functional>
#include <string>

#include "core/ui/UI_PermanentBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UI_build_hh_submenu_warm : public UI_PermanentBase {
public:
    const char* TypeName() const override { return "UI_build_hh_submenu_warm"; }
    static inline const std::string UINAME = "UI_build_hh_submenu_warm";

    // The dialog while it exists (the first one made); null otherwise.
    static UI_build_hh_submenu_warm* Instance();
    // The template: lays the dialog out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    std::function<void()> OkAct;
    std::function<void()> CancelAct;
    engine::Handle<engine::ui::Text> txt_title;
    engine::Handle<engine::ui::Text> txt_content;
    engine::Handle<engine::ui::Button> btn_ok;
    engine::Handle<engine::ui::Button> btn_cancel;
    engine::Handle<engine::ui::Button> btnBack;

    void Awake() override;
    // Keeps both actions (either may be none), writes the texts and shows the dialog in front.
    void Init(std::function<void()> okAction, std::function<void()> cancelAction, const std::string& title,
              const std::string& content);
    // OK: its action runs, then the dialog hides.
    void Click_Ok();
    // Cancel and the back button: its action runs, then the dialog hides.
    void Click_Cancel();
    bool IsShown() const;
};

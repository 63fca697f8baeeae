#pragma once
// The common hint and level-up popup ("UI_hint_common"): a title line and up
// to four property rows (icon, name, value), played with an animation that
// hides the popup at its end; 1.2 s after it starts the tutorial hears that
// the popup has closed.
//
//   UI_hint_common::Instance()->Show(title, {goldName}, {goldIcon}, {500});   // "+500"
//
// Rows are filled from parallel lists; a value of -1 marks a row that names
// something the level opened. The popup is a panel that stays: once made it
// is never closed.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class UI_hint_common : public engine::Component {
public:
    const char* TypeName() const override { return "UI_hint_common"; }
    static inline const std::string UINAME = "UI_hint_common";
    static constexpr float kGuideEventSeconds = 1.2f;
    static constexpr int kRows = 4;

    // The popup, opened through the panel manager the first time.
    static UI_hint_common* Instance();
    // The template: lays the popup out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    engine::Handle<engine::ui::Text> leveUpText;
    engine::Handle<engine::GameObject> propertyObj;
    // Rows: child 0 a text, child 1 an image, child 6 a text.
    std::vector<engine::Handle<engine::GameObject>> propertyItems;
    engine::Handle<engine::Animator> animator;
    std::string animName = "hint_common";
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    void Awake() override;

    // Shown unless the chapter map is up, or another panel is open while the gain-tip layer is not.
    void Show(const std::string& _content, const std::vector<std::string>& _names,
              const std::vector<engine::SpritePtr>& _icons, const std::vector<int>& _values);
    // Shown in every case.
    void Show2(const std::string& _content, const std::vector<std::string>& _names,
               const std::vector<engine::SpritePtr>& _icons, const std::vector<int>& _values);
};

#pragma once
// The developer UI (Dear ImGui). Game code registers per-frame drawing and
// includes only "imgui.h" for the widgets; it never sees SDL. The UI takes the
// mouse and keyboard first while it wants them and draws over everything.
//
//   DevUI::AddWindow("地图编辑器 Map editor", [this] {
//       if (ImGui::Button("Save")) Save();
//   }, this);   // gone with `this` object
//
// Texture ids handed to ImGui::Image are engine::Texture pointers.
//
// Buttons drawn through DevUI::Button are remembered for one frame with their
// place on the screen, so an input script can press them by label
// ("tap-devui LABEL") and a scene dump lists them.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class DevUI {
public:
    using DrawFn = std::function<void()>;
    // A window of that title, opened and closed around `fn` every frame, while `owner` (if given) lives.
    static int AddWindow(std::string title, DrawFn fn, const Object* owner = nullptr);
    // Drawing that makes its own windows (ImGui::Begin / End inside `fn`).
    static int AddCallback(DrawFn fn, const Object* owner = nullptr);
    static void Remove(int id);
    static size_t Count();
    // The font holds Latin and some 2500 common Chinese characters; texts with rarer
    // ones name them here (window titles are added by themselves). Rebuilt before the next frame.
    static void AddGlyphs(const std::string& utf8);

    // Hidden: nothing is drawn and no input is taken.
    static void SetVisible(bool visible);
    static bool visible();
    // The UI wants the pointer or the keyboard now (so the game leaves them alone).
    static bool WantsMouse();
    static bool WantsKeyboard();

    // ImGui::Button inside a drawing function, remembered with its label (the part before
    // any "##") and its screen rectangle; true on the frame it was clicked. Size 0 fits the label.
    static bool Button(const std::string& label, float width = 0, float height = 0);
    struct ButtonPlace {
        std::string label;
        Rect rect;  // screen pixels, bottom-left origin
    };
    // The buttons drawn in the last finished developer-UI frame, in drawing order.
    static std::vector<ButtonPlace> LastFrameButtons();
    // The last frame's button of that label, or null.
    static const ButtonPlace* FindButton(const std::string& label);
};

}  // namespace engine

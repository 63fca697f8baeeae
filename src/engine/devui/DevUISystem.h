#pragma once
// The engine side of the developer UI: the ImGui context and font, the SDL
// platform layer (a raw-event hook on the window; headless runs feed ImGui
// from input events instead), input capture at SystemOrder::DevUI and drawing
// at SystemOrder::RenderDevUI. Made by the first DevUI call.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/devui/DevUI.h"

struct ImGuiContext;

namespace engine {

class DevUISystem final : public EngineSystem {
public:
    static DevUISystem& Get();
    static DevUISystem* Find();
    DevUISystem();
    ~DevUISystem() override;

    const char* Name() const override { return "DevUI"; }
    int RenderOrder() const override { return SystemOrder::RenderDevUI; }
    bool OnInputEvent(const InputEvent& e) override;
    // The developer windows run every frame, drawn or not.
    void LayOut() override;
    void Render(GraphicsDevice& device) override;
    void Shutdown() override;

    int Add(std::string title, DevUI::DrawFn fn, const Object* owner, bool window);
    void AddGlyphs(const std::string& utf8);
    void Remove(int id);
    size_t count() const { return entries_.size(); }
    bool visible = true;
    bool WantsMouse() const;
    bool WantsKeyboard() const;
    // Called right after ImGui::Button by DevUI::Button.
    void RememberLastItem(const std::string& label);
    const std::vector<DevUI::ButtonPlace>& lastButtons() const { return lastButtons_; }

private:
    struct Entry {
        int id;
        std::string title;
        DevUI::DrawFn fn;
        ObjectId owner;
        bool hasOwner;
        bool window;
    };
    bool Active() const;
    void Prune();
    void BuildFont();
    void Feed(const InputEvent& e);
    void BuildFrame(const GraphicsDevice& device);
    bool OverWindow(Vector2 screen) const;
    Vector2 ToImGui(Vector2 screen) const;
    float FramebufferScale() const;

    ImGuiContext* context_ = nullptr;
    std::string iniPath_;  // ImGui keeps a pointer to it
    TexturePtr font_;
    std::string extraGlyphs_;
    std::shared_ptr<void> glyphRanges_;  // ImGui keeps a pointer to the ranges of its font
    bool fontDirty_ = false;
    bool platform_ = false;  // the SDL platform layer runs (a real window)
    int rawHook_ = 0;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int64_t builtFrame_ = -1;
    bool pointerCaptured_ = false;
    std::vector<DevUI::ButtonPlace> buttons_;      // the frame being drawn
    std::vector<DevUI::ButtonPlace> lastButtons_;  // the last finished frame
};

}  // namespace engine

#include "engine/devui/DevUISystem.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "backends/imgui_impl_sdl.h"
#include "engine/Application.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/PixelBuffer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/devui/ImGuiRenderer.h"

namespace engine {
namespace {
constexpr float kFontPixels = 18;
// Characters of the developer tools' own words that the common set lacks.
constexpr const char* kToolGlyphs = "帧骼骸瓦贴缓撤砖栅碰坐标";

// The characters of a UTF-8 text with their code points (bad bytes are skipped).
struct Glyph {
    unsigned code;
    std::string bytes;
};
std::vector<Glyph> Glyphs(const std::string& s) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        unsigned cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(Glyph{cp, s.substr(i, len)});
        i += len;
    }
    return out;
}

void LogImGuiError(void*, const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    Log::Warning(std::string("devui: ") + buf);
}

// Engine key names for ImGui's own keys (headless runs only: the SDL layer maps them itself).
struct KeyName {
    const char* name;
    int key;
};
constexpr KeyName kKeys[] = {
    {"tab", ImGuiKey_Tab},
    {"left", ImGuiKey_LeftArrow},
    {"right", ImGuiKey_RightArrow},
    {"up", ImGuiKey_UpArrow},
    {"down", ImGuiKey_DownArrow},
    {"pageup", ImGuiKey_PageUp},
    {"pagedown", ImGuiKey_PageDown},
    {"home", ImGuiKey_Home},
    {"end", ImGuiKey_End},
    {"insert", ImGuiKey_Insert},
    {"delete", ImGuiKey_Delete},
    {"backspace", ImGuiKey_Backspace},
    {"space", ImGuiKey_Space},
    {"return", ImGuiKey_Enter},
    {"escape", ImGuiKey_Escape},
    {"keypad enter", ImGuiKey_KeyPadEnter},
    {"a", ImGuiKey_A},
    {"c", ImGuiKey_C},
    {"v", ImGuiKey_V},
    {"x", ImGuiKey_X},
    {"y", ImGuiKey_Y},
    {"z", ImGuiKey_Z},
};

int MouseButtonIndex(int button) { return button == 3 ? 1 : button == 2 ? 2 : 0; }

// Keeps a call inside the right context whatever else made one current.
struct ContextScope {
    explicit ContextScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    ImGuiContext* previous;
};
}  // namespace

// ---------------------------------------------------------------- the facade

int DevUI::AddWindow(std::string title, DrawFn fn, const Object* owner) {
    DevUISystem& s = DevUISystem::Get();
    s.AddGlyphs(title);
    return s.Add(std::move(title), std::move(fn), owner, true);
}
void DevUI::AddGlyphs(const std::string& utf8) { DevUISystem::Get().AddGlyphs(utf8); }
int DevUI::AddCallback(DrawFn fn, const Object* owner) {
    return DevUISystem::Get().Add("", std::move(fn), owner, false);
}
void DevUI::Remove(int id) {
    if (DevUISystem* s = DevUISystem::Find()) s->Remove(id);
}
size_t DevUI::Count() {
    DevUISystem* s = DevUISystem::Find();
    return s ? s->count() : 0;
}
void DevUI::SetVisible(bool visible) { DevUISystem::Get().visible = visible; }
bool DevUI::visible() {
    DevUISystem* s = DevUISystem::Find();
    return s && s->visible;
}
bool DevUI::WantsMouse() {
    DevUISystem* s = DevUISystem::Find();
    return s && s->WantsMouse();
}
bool DevUI::WantsKeyboard() {
    DevUISystem* s = DevUISystem::Find();
    return s && s->WantsKeyboard();
}

bool DevUI::Button(const std::string& label, float width, float height) {
    bool pressed = ImGui::Button(label.c_str(), ImVec2(width, height));
    if (DevUISystem* s = DevUISystem::Find()) s->RememberLastItem(label);
    return pressed;
}
std::vector<DevUI::ButtonPlace> DevUI::LastFrameButtons() {
    DevUISystem* s = DevUISystem::Find();
    return s && s->visible ? s->lastButtons() : std::vector<ButtonPlace>{};
}
const DevUI::ButtonPlace* DevUI::FindButton(const std::string& label) {
    DevUISystem* s = DevUISystem::Find();
    if (!s || !s->visible) return nullptr;
    for (const ButtonPlace& b : s->lastButtons())
        if (b.label == label) return &b;
    return nullptr;
}

// ---------------------------------------------------------------- the system

DevUISystem& DevUISystem::Get() {
    if (DevUISystem* s = Find()) return *s;
    return *static_cast<DevUISystem*>(Engine::AddSystem(std::make_unique<DevUISystem>(), SystemOrder::DevUI));
}

DevUISystem* DevUISystem::Find() { return Engine::FindSystem<DevUISystem>(); }

DevUISystem::DevUISystem() {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "quorvane-sdlrenderer";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Window layout is remembered on the desktop only; headless runs stay the same every time.
    static std::string iniPath;
    if (Application::isHeadless()) {
        io.IniFilename = nullptr;
    } else {
        iniPath =
            (std::filesystem::path(Application::persistentDataPath()) / ".engine" / "imgui.ini").string();
        io.IniFilename = iniPath.c_str();
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4;
    style.FrameRounding = 3;
    style.WindowBorderSize = 1;
    BuildFont();

    GraphicsDevice* device = Engine::device();
    if (!Application::isHeadless() && device && device->window()) {
        platform_ = ImGui_ImplSDL2_InitForSDLRenderer(device->window());
        if (platform_)
            rawHook_ = Engine::AddRawEventHook([ctx = context_](const SDL_Event& e) {
                ContextScope scope(ctx);
                ImGui_ImplSDL2_ProcessEvent(&e);
            });
    }
    if (!platform_)
        for (const KeyName& k : kKeys) io.KeyMap[k.key] = k.key;
    ImGui::SetCurrentContext(previous ? previous : context_);
}

DevUISystem::~DevUISystem() { Shutdown(); }

void DevUISystem::Shutdown() {
    if (!context_) return;
    if (rawHook_) Engine::RemoveRawEventHook(rawHook_);
    rawHook_ = 0;
    {
        ContextScope scope(context_);
        if (platform_) ImGui_ImplSDL2_Shutdown();
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
    platform_ = false;
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    font_.reset();
    entries_.clear();
    buttons_.clear();
    lastButtons_.clear();
}

void DevUISystem::AddGlyphs(const std::string& utf8) {
    if (!context_ || FontLibrary::FontPath().empty()) return;
    ContextScope scope(context_);
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    for (const Glyph& g : Glyphs(utf8)) {
        if (g.code < 0x80 || g.code > 0xFFFF) continue;  // Latin is always there; the font stops at 16 bits
        if (font && font->FindGlyphNoFallback(static_cast<ImWchar>(g.code))) continue;
        if (extraGlyphs_.find(g.bytes) != std::string::npos) continue;
        extraGlyphs_ += g.bytes;
        fontDirty_ = true;
    }
}

void DevUISystem::BuildFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    std::string path = FontLibrary::FontPath();
    ImFont* font = nullptr;
    if (!path.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        builder.AddText(kToolGlyphs);
        builder.AddText(extraGlyphs_.c_str());
        auto ranges = std::make_shared<ImVector<ImWchar>>();
        builder.BuildRanges(ranges.get());
        glyphRanges_ = ranges;
        ImFontConfig cfg;
        // One sample across keeps the atlas of some 2500 common characters small.
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        font = io.Fonts->AddFontFromFileTTF(path.c_str(), kFontPixels, &cfg, ranges->Data);
    }
    if (!font) {
        Log::Warning("devui: the Chinese font is missing; developer windows show Latin text only");
        io.Fonts->AddFontDefault();
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    PixelBuffer buffer(w, h);
    std::copy(pixels, pixels + static_cast<size_t>(w) * h * 4, buffer.data());
    font_ = Texture::FromPixels(std::move(buffer));
    io.Fonts->SetTexID(font_.get());
    io.Fonts->ClearTexData();  // our copy is the one that draws
}

int DevUISystem::Add(std::string title, DevUI::DrawFn fn, const Object* owner, bool window) {
    int id = nextId_++;
    entries_.push_back(Entry{id, std::move(title), std::move(fn), owner ? owner->GetInstanceID() : ObjectId{},
                             owner != nullptr, window});
    return id;
}

void DevUISystem::RememberLastItem(const std::string& label) {
    if (!context_ || ImGui::GetCurrentContext() != context_ || !ImGui::IsItemVisible()) return;
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    float k = FramebufferScale();
    // ImGui counts from the top; the engine's screen from the bottom.
    Rect r(a.x * k, Screen::height() - b.y * k, (b.x - a.x) * k, (b.y - a.y) * k);
    buttons_.push_back(DevUI::ButtonPlace{label.substr(0, label.find("##")), r});
}

void DevUISystem::Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void DevUISystem::Prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.hasOwner && !ObjectRegistry::Lookup(e.owner); });
}

bool DevUISystem::Active() const { return context_ && visible && !entries_.empty(); }

bool DevUISystem::WantsMouse() const {
    if (!Active()) return false;
    ContextScope scope(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

bool DevUISystem::WantsKeyboard() const {
    if (!Active()) return false;
    ContextScope scope(context_);
    return ImGui::GetIO().WantCaptureKeyboard;
}

float DevUISystem::FramebufferScale() const {
    GraphicsDevice* device = Engine::device();
    if (!platform_ || !device || !device->window()) return 1;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(device->window(), &ww, &wh);
    return ww > 0 ? static_cast<float>(device->width()) / ww : 1;
}

Vector2 DevUISystem::ToImGui(Vector2 screen) const {
    float k = FramebufferScale();
    return {screen.x / k, (Screen::height() - screen.y) / k};
}

bool DevUISystem::OverWindow(Vector2 screen) const {
    // Asked at the moment of the press: ImGui's own capture flag is as old as its last frame,
    // and a scripted press jumps to its place without hovering there first.
    ContextScope scope(context_);
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.OpenPopupStack.Size > 0) return true;  // a click anywhere closes the popup first
    Vector2 p = ToImGui(screen);
    for (ImGuiWindow* w : g.Windows) {
        if (!w->WasActive || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
        if (w->Rect().Contains(ImVec2(p.x, p.y))) return true;
    }
    return false;
}

void DevUISystem::Feed(const InputEvent& e) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = e.ctrl;
    io.KeyShift = e.shift;
    io.KeyAlt = e.alt;
    switch (e.type) {
        case InputEventType::PointerMove:
        case InputEventType::PointerDown:
        case InputEventType::PointerUp: {
            if (e.pointerId > 1) break;  // the mouse, or the first finger as a mouse
            Vector2 p = ToImGui(e.position);
            io.MousePos = ImVec2(p.x, p.y);
            if (e.type != InputEventType::PointerMove)
                io.MouseDown[MouseButtonIndex(e.button)] = e.type == InputEventType::PointerDown;
            break;
        }
        case InputEventType::Wheel:
            io.MouseWheel += e.wheel.y;
            io.MouseWheelH += e.wheel.x;
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            for (const KeyName& k : kKeys)
                if (e.key == k.name) io.KeysDown[k.key] = e.type == InputEventType::KeyDown;
            break;
        case InputEventType::TextInput:
            io.AddInputCharactersUTF8(e.text.c_str());
            break;
        case InputEventType::FocusLost:
            for (bool& b : io.MouseDown) b = false;
            for (bool& b : io.KeysDown) b = false;
            break;
        default:
            break;
    }
}

bool DevUISystem::OnInputEvent(const InputEvent& e) {
    if (!Active()) {
        pointerCaptured_ = false;
        return false;
    }
    ContextScope scope(context_);
    if (!platform_) Feed(e);
    const ImGuiIO& io = ImGui::GetIO();
    // The pointer ImGui follows: the mouse, and headless also the first finger (the SDL layer knows no
    // touches).
    const bool followed = e.pointerId == 0 || (!platform_ && e.pointerId == 1);
    switch (e.type) {
        case InputEventType::PointerDown:
            if (!followed) return false;
            pointerCaptured_ = OverWindow(e.position);
            return pointerCaptured_;
        case InputEventType::PointerMove:
            return followed && pointerCaptured_;
        case InputEventType::PointerUp: {
            if (!followed) return false;
            bool captured = pointerCaptured_;
            pointerCaptured_ = false;
            return captured;
        }
        case InputEventType::Wheel:
            return OverWindow(e.position);
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return io.WantCaptureKeyboard;
        case InputEventType::TextInput:
            return io.WantTextInput;
        default:
            return false;
    }
}

void DevUISystem::LayOut() {
    if (GraphicsDevice* device = Engine::device()) BuildFrame(*device);
}

void DevUISystem::BuildFrame(const GraphicsDevice& device) {
    Prune();
    if (!Active()) {
        lastButtons_.clear();
        return;
    }
    ContextScope scope(context_);
    if (builtFrame_ == Time::frameCount()) return;
    // One ImGui frame per engine frame; a second draw in the same frame (a screenshot) reuses it.
    builtFrame_ = Time::frameCount();
    ImGuiIO& io = ImGui::GetIO();
    if (fontDirty_) {
        fontDirty_ = false;
        BuildFont();
    }
    if (platform_) ImGui_ImplSDL2_NewFrame();
    float k = FramebufferScale();
    io.DisplaySize = ImVec2(device.width() / k, device.height() / k);
    io.DisplayFramebufferScale = ImVec2(k, k);
    io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime());
    ImGui::NewFrame();
    buttons_.clear();
    // Drawing may add or remove entries: walk a copy.
    std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
        if (e.hasOwner && !ObjectRegistry::Lookup(e.owner)) continue;
        if (e.window) {
            ImGui::SetNextWindowSize(ImVec2(360, 0), ImGuiCond_FirstUseEver);
            if (ImGui::Begin(e.title.c_str())) e.fn();
            ImGui::ErrorCheckEndWindowRecover(LogImGuiError);
            ImGui::End();
        } else {
            e.fn();
            ImGui::ErrorCheckEndFrameRecover(LogImGuiError);
        }
    }
    ImGui::Render();
    lastButtons_ = std::move(buttons_);
    buttons_.clear();
}

void DevUISystem::Render(GraphicsDevice& device) {
    BuildFrame(device);
    if (!Active()) return;
    ContextScope scope(context_);
    ImGuiRenderer::RenderDrawData(ImGui::GetDrawData(), device);
}

}  // namespace engine

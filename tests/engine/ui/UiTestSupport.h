#pragma once
// A headless engine with one screen canvas, and pointer helpers that go
// through the engine's own input path.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"
#include "engine/PixelBuffer.h"
#include "engine/ui/Builder.h"
#include "engine/ui/UISystem.h"
#include "support/HeadlessEngine.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UiTest : public testsupport::EngineTest {
public:
    // A pixel by screen coordinates (y up).
    static Color At(const PixelBuffer& px, float x, float y) {
        return px.GetPixel(static_cast<int>(x), px.height() - 1 - static_cast<int>(y));
    }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = MakeCanvas("Canvas", 0);
        root_ = canvas_->gameObject();
    }

    static Vector2 CentreOf(const Component* c) {
        Rect r;
        EXPECT_TRUE(RectTransform::Of(c->gameObject())->ScreenRect(r));
        return r.center();
    }
    static void Down(Vector2 p, int pointer = 1) {
        Engine::DispatchEvent(InputEvent(InputEventType::PointerDown, p, pointer));
    }
    static void Move(Vector2 p, int pointer = 1) {
        Engine::DispatchEvent(InputEvent(InputEventType::PointerMove, p, pointer));
    }
    static void Up(Vector2 p, int pointer = 1) {
        Engine::DispatchEvent(InputEvent(InputEventType::PointerUp, p, pointer));
    }
    static void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    // A drag in small steps, one frame apart, as a finger would move.
    void Drag(Vector2 from, Vector2 to, int steps = 8) {
        Down(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            Frames(1);
        }
        Up(to);
    }
    static void Type(const std::string& text) {
        InputEvent e(InputEventType::TextInput);
        e.text = text;
        Engine::DispatchEvent(e);
    }
    static void Key(const std::string& key) {
        InputEvent e(InputEventType::KeyDown);
        e.key = key;
        Engine::DispatchEvent(e);
    }
    // What the UI draws now, on black.
    static PixelBuffer Grab() {
        GraphicsDevice* d = Engine::device();
        d->SetRenderTarget(nullptr);
        d->Clear(Color::Black());
        UISystem::Instance()->Render(*d);
        PixelBuffer px;
        d->ReadPixels(px);
        return px;
    }
    Canvas* canvas_ = nullptr;
    GameObject* root_ = nullptr;
};

}  // namespace uitest

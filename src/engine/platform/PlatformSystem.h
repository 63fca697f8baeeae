#pragma once
// The engine system of the platform stand-ins: it runs the full-screen cards
// (advert, movie) each frame, gives them input before the interface sees it,
// draws them over everything but the developer UI, and forgets every
// stand-in's state and closes the sound device at shut-down.
#include "engine/Engine.h"

namespace engine {

class PlatformSystem : public EngineSystem {
public:
    const char* Name() const override { return "platform"; }
    int RenderOrder() const override { return SystemOrder::RenderPlatform; }
    void BeginFrame() override;
    bool OnInputEvent(const InputEvent& e) override;
    void Render(GraphicsDevice& device) override;
    void Shutdown() override;
    // Adds the system to the running engine (Engine::Init does).
    static void Install();
};

}  // namespace engine

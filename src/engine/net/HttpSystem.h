#pragma once
// Moves the engine's HTTP transfers on at the start of every frame, so that
// answers, callbacks and the routines waiting on them all see the same frame;
// drops what is still pending when the engine shuts down.
#include "engine/Engine.h"

namespace engine {

class HttpSystem : public EngineSystem {
public:
    const char* Name() const override { return "Http"; }
    void BeginFrame() override;
    void Shutdown() override;
};

}  // namespace engine

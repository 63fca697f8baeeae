/*
 * Forwards the start of each frame and shutdown to Http.
 */
#include "engine/net/HttpSystem.h"

#include "engine/net/Http.h"

namespace engine {

void HttpSystem::BeginFrame() { Http::Poll(); }

void HttpSystem::Shutdown() { Http::Shutdown(); }

}  // namespace engine

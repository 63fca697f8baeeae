/*
 * Forwards the engine's frame, input and draw calls to the overlays, and resets the static
 * platform services one after another at shut-down. It keeps no state of its own.
 */
#include "engine/platform/PlatformSystem.h"

#include <memory>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/PhotoPicker.h"
#include "engine/platform/RewardedAds.h"

namespace engine {

void PlatformSystem::BeginFrame() { Overlays::Update(); }

bool PlatformSystem::OnInputEvent(const InputEvent& e) { return Overlays::OnInput(e); }

void PlatformSystem::Render(GraphicsDevice& device) { Overlays::Render(device); }

void PlatformSystem::Shutdown() {
    Overlays::Clear();
    RewardedAds::Reset();
    Analytics::Reset();
    Clipboard::Reset();
    HostMessages::Clear();
    PhotoPicker::Reset();
    // The mixer closes before the sound cache is emptied, so output has ended by the time cached
    // sounds are let go.
    AudioMixer::Close();
    AudioLibrary::ClearCache();
}

void PlatformSystem::Install() {
    // A repeated call finds the system already there and adds nothing.
    if (!Engine::FindSystem<PlatformSystem>())
        Engine::AddSystem(std::make_unique<PlatformSystem>(), SystemOrder::Overlays);
}

}  // namespace engine

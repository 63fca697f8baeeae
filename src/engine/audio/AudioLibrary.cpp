/*
 * Finds clips by name, first in the cache, then as files under Audio, and finally as a generated
 * placeholder. The name is checked before it becomes part of a path.
 */
#include "engine/audio/AudioLibrary.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/PlaceholderSounds.h"

namespace engine {

std::map<std::string, AudioClipPtr>& AudioLibrary::Cache() {
    static std::map<std::string, AudioClipPtr> cache;
    return cache;
}

AudioClipPtr AudioLibrary::LoadFile(const std::string& name) {
    if (!Resources::IsSafeName(name)) return nullptr;
    // The order matters: when both files exist, the .ogg wins.
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path p = std::filesystem::path(Resources::AssetsRoot()) / "Audio" / (name + ext);
        if (auto clip = AudioClip::FromFile(name, p.string())) return clip;
    }
    return nullptr;
}

AudioClipPtr AudioLibrary::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    AudioClipPtr clip = LoadFile(name);
    if (!clip) {
        if (!Resources::IsSafeName(name))
            Log::Warning("audio: '" + name + "' is not a clip name; using a placeholder");
        clip = PlaceholderSounds::Make(name);
    }
    // Placeholders are cached too, so a file added later is not picked up until ClearCache.
    cache[name] = clip;
    return clip;
}

void AudioLibrary::ClearCache() { Cache().clear(); }

}  // namespace engine

#pragma once
// Clips by name: "<assets>/Audio/<name>.ogg" or ".wav" when a file ships,
// otherwise a placeholder sound made in code. Cached by name.
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
public:
    // Null only for an empty name.
    static AudioClipPtr Load(const std::string& name);
    // Only a shipped file; null when there is none.
    static AudioClipPtr LoadFile(const std::string& name);
    static void ClearCache();

private:
    static std::map<std::string, AudioClipPtr>& Cache();
};

}  // namespace engine

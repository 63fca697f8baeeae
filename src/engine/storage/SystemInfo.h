#pragma once
// Facts about the device the game runs on.
//
//   std::string id = SystemInfo::deviceUniqueIdentifier();  // the game stores it in "username"
//   SystemLanguage lang = SystemInfo::systemLanguage();       // e.g. SystemLanguage::English (10)
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/storage/SystemLanguage.h"

namespace engine {

class SystemInfo {
public:
    // A desktop has no device identifier of its own: a random version-4 UUID
    // ("1b4e28ba-2fa1-4d2f-a83c-0242ac130003") is made the first time it is
    // asked for and answered for the rest of the run. Whoever needs it across
    // runs stores it (the game keeps its copy in a file).
    static const std::string& deviceUniqueIdentifier();
    // A new random version-4 UUID from the cryptographic random source, lower-case.
    static std::string NewUuid();
    // From the first set of LC_ALL, LC_MESSAGES and LANG; unset means the C locale (English).
    static SystemLanguage systemLanguage();
    static std::string_view systemLanguageName() { return SystemLanguages::Name(systemLanguage()); }
    static PlatformKind platform() { return Application::platformKind(); }
};

}  // namespace engine

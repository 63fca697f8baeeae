/*
 * Makes random version-4 UUIDs, keeps one of them as the device identifier for the run, and picks
 * the system language from the locale variables of the environment.
 */
#include "engine/storage/SystemInfo.h"

#include <cstdint>
#include <cstdlib>

#include "engine/Random.h"

namespace engine {

std::string SystemInfo::NewUuid() {
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = Random::CryptoU32();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    // Only the high bits are overwritten: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes
    // 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
    }
    return out;
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
    static const std::string id = NewUuid();
    return id;
}

SystemLanguage SystemInfo::systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as unset and the next is tried.
        if (value && *value) return SystemLanguages::FromLocale(value);
    }
    return SystemLanguages::FromLocale("C");
}

}  // namespace engine

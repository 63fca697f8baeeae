#pragma once
// The server's data: one file per player id and kind in the store folder
// ("<id>.city.json", "<id>.player.json", "<id>.mail.json"), each replaced
// whole and atomically. Ids are checked before they come near a path.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class StoreKind { City, Player, Mail };

class Store {
public:
    explicit Store(std::filesystem::path dir);
    // Letters, digits, "-" and "_", 1 to 64 characters: nothing that can name another path.
    static bool IsPlainId(std::string_view id);
    // The stored text, or nullopt when there is none (or it cannot be read).
    std::optional<std::string> Read(const std::string& id, StoreKind kind) const;
    // Writes to a temporary file beside the target and renames it over the
    // target, so a reader or a crash sees the old text or the new, never half.
    bool Write(const std::string& id, StoreKind kind, const std::string& text);
    const std::filesystem::path& dir() const { return dir_; }
    // Held around every read-modify-write of the data (requests run on many threads).
    std::mutex& mutex() { return mutex_; }

private:
    std::filesystem::path PathOf(const std::string& id, StoreKind kind) const;
    std::filesystem::path dir_;
    std::mutex mutex_;
};

}  // namespace server

#pragma once
// Engine and game settings: one defaults file under assets/ ("settings.json",
// a flat object of keys to texts, numbers or booleans) plus KEY=VALUE
// overrides from the command line. Values are kept as text and converted on read.
#include <map>
#include <optional>
#include <string>

namespace engine {

class Settings {
public:
    // Reads the defaults file; a missing file is fine, a broken one is logged and ignored.
    static void LoadDefaults(const std::string& path);
    static void Set(const std::string& key, const std::string& value);
    static void Clear();

    static std::optional<std::string> Find(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static double GetDouble(const std::string& key, double fallback = 0.0);
    static bool GetBool(const std::string& key, bool fallback = false);

private:
    static std::map<std::string, std::string>& Values();
};

}  // namespace engine

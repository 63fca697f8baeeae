#pragma once
// Engine and game settings: one defaults file under assets/ ("settings.json",
// a flat object of keys to texts, numbers or booleans) plus KEY=VALUE
// overrides from the command line. Values are kept as text and converted on read.
//
// The command line takes only keys it knows: those of the defaults file, the
// engine's own (listed in Settings.cpp) and those the game declares where it
// registers the code that reads them (Settings::Declare). A new setting read
// with a fallback and absent from the file must be declared, or --set refuses it.
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // Reads the defaults file; a missing file is fine, a broken one is logged and ignored.
    // Its keys become known.
    static void LoadDefaults(const std::string& path);
    // The shipped defaults file ("assets/settings.json").
    static std::string DefaultsFile();
    static void Set(const std::string& key, const std::string& value);
    static void Clear();

    static std::optional<std::string> Find(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static double GetDouble(const std::string& key, double fallback = 0.0);
    static bool GetBool(const std::string& key, bool fallback = false);

    // Makes keys known to the command line (a settings reader's registration).
    static void Declare(std::initializer_list<std::string_view> keys);
    // Whether a key is in the defaults file, the engine's own or declared.
    static bool IsKnown(std::string_view key);
    // The known key nearest to `key` (fewest edits, case aside); "" when none is known.
    static std::string NearestKnown(std::string_view key);
    static std::vector<std::string> KnownKeys();

private:
    static std::map<std::string, std::string>& Values();
    static std::set<std::string, std::less<>>& Known();
};

}  // namespace engine

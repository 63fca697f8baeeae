/*
 * Keeps settings as text by key and converts them when they are read. LoadDefaults fills in values
 * from a JSON file but leaves keys that already have one, so it can run after Set without undoing
 * it. The getters return the caller's fallback when a key is absent or its text does not convert
 * as a whole. A separate set of known keys, taken from the engine's list, the defaults file and
 * Declare, serves to recognise a key or suggest the closest one.
 */
#include "engine/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {

// The settings the engine itself reads with a fallback (the defaults file may leave them out).
constexpr const char* kEngineKeys[] = {
    "fileServer",
    "gameServer",
    "httpConnectTimeoutSeconds",
    "httpRequestTimeoutSeconds",
    "httpMaxAnswerBytes",
    "adsMode",
    "adsLoadSeconds",
    "adsSeconds",
    "adsAutoCloseSeconds",
    "adsRewardType",
    "adsRewardAmount",
    "photoPickerFolder",
    "movieSeconds",
    "audioVolume",
    "audioEnabled",
    "fontPath",
};

// The file's top-level object, or a discarded value when it is missing or broken.
nlohmann::json ReadObject(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json(nlohmann::json::value_t::discarded);
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    // An array or bare number at the top level is reported like a parse error, giving callers a
    // single failure to test.
    if (!doc.is_object()) return nlohmann::json(nlohmann::json::value_t::discarded);
    return doc;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Edits (insert, delete, replace) from a to b.
size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the Levenshtein table is enough: after round i, row[j] is the distance from the
    // first i characters of a to the first j of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's value for j - 1, which the row has already overwritten. From
        // "ab" to "b" the row goes from 0,1 to 1,1 and then 2,1, so the distance is 1.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::map<std::string, std::string>& Settings::Values() {
    static std::map<std::string, std::string> values;
    return values;
}

std::set<std::string, std::less<>>& Settings::Known() {
    // Runs once, on first use, and reads the defaults file itself, so its keys are known even if
    // LoadDefaults has not run. A missing file leaves the engine's own keys.
    static std::set<std::string, std::less<>> known = [] {
        std::set<std::string, std::less<>> keys(std::begin(kEngineKeys), std::end(kEngineKeys));
        nlohmann::json doc = ReadObject(DefaultsFile());
        if (!doc.is_discarded())
            for (auto& [key, value] : doc.items()) keys.insert(key);
        return keys;
    }();
    return known;
}

std::string Settings::DefaultsFile() {
    return (std::filesystem::path(QUORVANE_DEFAULT_ASSETS_DIR) / "settings.json").string();
}

void Settings::LoadDefaults(const std::string& path) {
    // A missing file is accepted silently, while one that exists but does not hold an object is
    // logged.
    if (!std::filesystem::exists(path)) return;
    nlohmann::json doc = ReadObject(path);
    if (doc.is_discarded()) {
        Log::Error("settings: " + path + " is not a JSON object; using built-in defaults");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // Comes before the skip below, so a key that was already set still becomes known.
        Known().insert(key);
        // Command-line values set before the defaults are read win.
        if (Values().count(key)) continue;
        // Strings are taken raw, since dump would add quotes. Numbers keep their JSON form, so
        // 30.0 is stored as "30.0" and GetInt falls back on it. Null, arrays and objects make the
        // key known but store no value.
        if (value.is_string())
            Values()[key] = value.get<std::string>();
        else if (value.is_boolean())
            Values()[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            Values()[key] = value.dump();
    }
}

// Replaces an earlier value and does not make the key known.
void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }

void Settings::Declare(std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys) Known().emplace(k);
}

// The set's transparent comparison lets a string_view be looked up without building a string.
bool Settings::IsKnown(std::string_view key) { return Known().count(key) > 0; }

// Case is ignored, so "AUDIOVOLUME" is at distance 0 from "audioVolume". On a tie the first key in
// sorted order stays, and the result may be far from the input, as no limit is applied.
std::string Settings::NearestKnown(std::string_view key) {
    const std::string wanted = Lower(key);
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& k : Known()) {
        size_t d = EditDistance(wanted, Lower(k));
        if (best.empty() || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<std::string> Settings::KnownKeys() { return {Known().begin(), Known().end()}; }
// Drops the values only; the known keys remain.
void Settings::Clear() { Values().clear(); }

std::optional<std::string> Settings::Find(const std::string& key) {
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto v = Find(key);
    return v ? *v : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    int out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be one int in range: "12px", "12.5" and an empty string all give the
    // fallback.
    if (ec != std::errc() || p != v->data() + v->size()) return fallback;
    return out;
}

double Settings::GetDouble(const std::string& key, double fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        double d = std::stod(*v, &used);
        // stod stops at the first character it cannot use, so for "1.5s" it uses 3 of 4 characters
        // and the fallback is returned.
        return used == v->size() ? d : fallback;
    } catch (...) {
        // stod throws for text that is no number and for values out of range.
        return fallback;
    }
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    // The match is exact and case-sensitive, so "True" gives the fallback. JSON booleans fit,
    // because LoadDefaults stores them as "true" or "false".
    if (*v == "true" || *v == "1" || *v == "yes" || *v == "on") return true;
    if (*v == "false" || *v == "0" || *v == "no" || *v == "off") return false;
    return fallback;
}

}  // namespace engine

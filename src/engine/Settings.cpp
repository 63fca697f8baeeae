#include "engine/Settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {

std::map<std::string, std::string>& Settings::Values() {
    static std::map<std::string, std::string> values;
    return values;
}

void Settings::LoadDefaults(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("settings: " + path + " is not a JSON object; using built-in defaults");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // Command-line values set before the defaults are read win.
        if (Values().count(key)) continue;
        if (value.is_string())
            Values()[key] = value.get<std::string>();
        else if (value.is_boolean())
            Values()[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            Values()[key] = value.dump();
    }
}

void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }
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
    if (ec != std::errc() || p != v->data() + v->size()) return fallback;
    return out;
}

double Settings::GetDouble(const std::string& key, double fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        double d = std::stod(*v, &used);
        return used == v->size() ? d : fallback;
    } catch (...) {
        return fallback;
    }
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1" || *v == "yes" || *v == "on") return true;
    if (*v == "false" || *v == "0" || *v == "no" || *v == "off") return false;
    return fallback;
}

}  // namespace engine

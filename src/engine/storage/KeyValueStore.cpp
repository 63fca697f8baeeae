/*
 * Keeps a map of typed values in one process-wide State and mirrors it to a JSON file. Getters and
 * setters go through Open, which loads the default file on first use; Put and the deletes change
 * only the map and raise the dirty flag. Save turns the map into three sections, one per kind, and
 * clears the flag once the write succeeds; ParseStore reverses that on Load. KeyValueStoreSystem
 * polls the flag at the end of a frame and saves, so many changes in one frame cost one write.
 */
#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/records/JsonText.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr const char* kFileName = "keyvalues.json";
constexpr int kRetryFrames = 180;

// The file: {"ints":{...},"floats":{...},"strings":{...}}, keys sorted.
bool ParseStore(const std::string& text, std::map<std::string, std::variant<int, float, std::string>>& out,
                std::string& error) {
    if (JsonText::NestingDepth(text) > JsonText::kMaxNesting) {
        error = "nested too deep";
        return false;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const char* section : {"ints", "floats", "strings"}) {
        auto it = doc.find(section);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            error = std::string("\"") + section + "\" is not an object";
            return false;
        }
        for (auto& [key, value] : it->items()) {
            // One odd entry is skipped rather than losing every other setting.
            bool ok = false;
            if (section[0] == 'i' && value.is_number_integer()) {
                // Read as 64 bits first, so that 3000000000 fails the range test and is skipped
                // instead of being cut down to some other int.
                auto v = value.get<int64_t>();
                if (v >= INT32_MIN && v <= INT32_MAX) out[key] = static_cast<int>(v), ok = true;
            } else if (section[0] == 'f' && value.is_number()) {
                out[key] = static_cast<float>(value.get<double>()), ok = true;
            } else if (section[0] == 's' && value.is_string()) {
                out[key] = value.get<std::string>(), ok = true;
            }
            if (!ok) Log::Warning("key-value store: skipped the odd entry \"" + key + "\" in " + section);
        }
    }
    return true;
}

}  // namespace

KeyValueStore::State& KeyValueStore::S() {
    static State s;
    return s;
}

KeyValueStore::State& KeyValueStore::Open() {
    // Load marks the store open even when it fails, so a broken file is tried once and not at
    // every access.
    if (!S().open) Load(DefaultPath());
    return S();
}

std::string KeyValueStore::DefaultPath() {
    if (Application::persistentDataPath().empty()) return "";
    return Files::EnginePath(kFileName);
}

bool KeyValueStore::Load(const std::string& path) {
    State& s = S();
    // Must come before the reset below: Save writes s.values to the old s.path. The store is still
    // open here, so Save's own call to Open does not lead back into Load.
    if (s.open && s.dirty) Save();
    s.values.clear();
    s.open = true;
    s.dirty = false;
    s.warnedNoFile = false;
    s.path = path;
    if (path.empty()) return true;
    auto text = Files::ReadText(path);
    if (!text) {
        if (Files::Exists(path)) {
            Log::Error("key-value store: cannot read " + path + "; starting empty");
            Files::MoveAside(path);
            return false;
        }
        return true;  // first run
    }
    std::string error;
    // Filled aside and moved in only on success: a file whose ints are good but whose floats is
    // not an object adds nothing to the store.
    std::map<std::string, Value> values;
    if (!ParseStore(*text, values, error)) {
        Log::Error("key-value store: " + path + " is broken (" + error + "); starting empty");
        Files::MoveAside(path);
        return false;
    }
    s.values = std::move(values);
    return true;
}

void KeyValueStore::Close() {
    State& s = S();
    s.values.clear();
    s.open = false;
    s.dirty = false;
    s.path.clear();
}

bool KeyValueStore::Save() {
    State& s = Open();
    if (!s.dirty) return true;
    if (s.path.empty()) {
        if (!s.warnedNoFile) Log::Warning("key-value store: no persistent folder; changes stay in memory");
        s.warnedNoFile = true;
        return false;
    }
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                   strings = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (auto* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            // JSON has no infinities: such a value is kept as 0.
            floats[key] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json doc = {
        {"ints", std::move(ints)}, {"floats", std::move(floats)}, {"strings", std::move(strings)}};
    // Compact, on one line. With the default error handler dump would throw on a string that is
    // not valid UTF-8.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!Files::WriteAtomic(s.path, text)) return false;
    s.dirty = false;
    return true;
}

template <class T>
T KeyValueStore::Get(const std::string& key, const T& defaultValue) {
    State& s = Open();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // get_if yields null when another kind is held, so asking for an int under a key holding 2.5f
    // gives the default, with no conversion.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void KeyValueStore::Put(const std::string& key, Value value) {
    State& s = Open();
    auto it = s.values.find(key);
    // Variants compare kind first and value second: int 1 over int 1 changes nothing and causes no
    // write, while float 1 over int 1 replaces it.
    if (it != s.values.end() && it->second == value) return;
    s.values[key] = std::move(value);
    s.dirty = true;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void KeyValueStore::SetInt(const std::string& key, int value) { Put(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool KeyValueStore::HasKey(const std::string& key) { return Open().values.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
    if (Open().values.erase(key) > 0) S().dirty = true;
}

void KeyValueStore::DeleteAll() {
    State& s = Open();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

// Reads S and not Open, so the poll in EndFrame does not load the file by itself.
bool KeyValueStore::dirty() { return S().open && S().dirty; }
const std::string& KeyValueStore::path() { return Open().path; }

void KeyValueStoreSystem::EndFrame() {
    if (!KeyValueStore::dirty()) return;
    // After a failure the next 180 calls with unsaved changes only count down; the 181st saves
    // again.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (!KeyValueStore::Save()) waitFrames_ = kRetryFrames;
}

void KeyValueStoreSystem::Shutdown() {
    if (KeyValueStore::dirty()) KeyValueStore::Save();
}

}  // namespace engine

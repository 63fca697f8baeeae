#pragma once
// The persistent key-value store of the platform ("player settings"): small
// integers, floats and texts under text keys, kept across runs in one file,
// ".engine/keyvalues.json" in the persistent folder.
//
//   KeyValueStore::SetInt("LASTLANGUAGE", 6);
//   int coins = KeyValueStore::GetInt("TempCoins");           // 0 when absent
//   std::string ids = KeyValueStore::GetString("openStructureIds");
//
// Each key holds one value of one kind; setting it again with another kind
// replaces it. Reading a key as another kind than it holds gives the default.
// Changes are written at the end of the frame in which they happened (an
// engine system does it), atomically; Save() writes at once. Without a
// running engine, Load(path) picks the file and Save() writes it.
//
// A missing file starts empty. A file that cannot be read starts empty with
// an error in the log, and the broken file is moved aside
// ("keyvalues.json.broken-<time>"), never overwritten.
// Texts are stored as UTF-8; bytes that are not UTF-8 are stored as U+FFFD.
#include <map>
#include <string>
#include <variant>

#include "engine/Engine.h"

namespace engine {

class KeyValueStore {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the unsaved changes now; true when the file holds them.
    static bool Save();
    // Opens the store of that file (unsaved changes of the current one are
    // written first). False when the file existed but could not be read: it
    // was moved aside and the store starts empty. An empty path keeps the
    // store in memory only.
    static bool Load(const std::string& path);
    // Forgets the open store without saving (tests); the next use opens the default file.
    static void Close();

    static bool dirty();
    static const std::string& path();
    // ".engine/keyvalues.json" in the persistent folder; empty when there is none.
    static std::string DefaultPath();

private:
    using Value = std::variant<int, float, std::string>;
    struct State {
        bool open = false;
        bool dirty = false;
        bool warnedNoFile = false;
        std::string path;
        std::map<std::string, Value> values;
    };
    static State& S();
    static State& Open();
    template <class T>
    static T Get(const std::string& key, const T& defaultValue);
    static void Put(const std::string& key, Value value);
};

// Writes the store's changes at the end of every frame that made some.
// Engine::Init adds it; a failed write is retried a few seconds later.
class KeyValueStoreSystem : public EngineSystem {
public:
    const char* Name() const override { return "KeyValueStore"; }
    void EndFrame() override;
    void Shutdown() override;

private:
    int waitFrames_ = 0;
};

}  // namespace engine

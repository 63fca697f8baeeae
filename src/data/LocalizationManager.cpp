/*
 * Settles one language number for the run and serves texts by it in two ways. A triple is answered
 * directly from its arguments through TripleIndex, without any file. A key is looked up in dic,
 * which the first such lookup fills from the language file through loadLanguage. The number comes
 * from the key-value store, so a change stored by SetCurrentLanguage is seen only by the next
 * instance.
 */
#include "data/LocalizationManager.h"

#include <string_view>

#include "data/FileTools.h"
#include "engine/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SystemInfo.h"

using engine::KeyValueStore;
using engine::Log;
using engine::SystemLanguages;

// Handed out by reference so that GetInstance can fill and ResetInstance can empty the same
// pointer.
std::unique_ptr<LocalizationManager>& LocalizationManager::Instance() {
    static std::unique_ptr<LocalizationManager> instance;
    return instance;
}

LocalizationManager& LocalizationManager::GetInstance() {
    auto& instance = Instance();
    if (!instance) instance.reset(new LocalizationManager());
    return *instance;
}

// References taken from GetInstance before this call dangle afterwards. The stored language stays,
// so the next instance reads it back.
void LocalizationManager::ResetInstance() { Instance().reset(); }

LocalizationManager::LocalizationManager() {
    curLanguage = KeyValueStore::GetInt(LASTLANGUAGE, -1);
    auto device = static_cast<int32_t>(engine::SystemInfo::systemLanguage());
    if (curLanguage == -1) {
        // First launch: the device's language, with both simplified Chinese numbers as 6.
        curLanguage = device == ChineseSimplified ? Chinese : device;
        // Stored at once, so a later change of the device's language no longer alters the game's:
        // a device at 40 stores 6 and later launches read 6.
        KeyValueStore::SetInt(LASTLANGUAGE, curLanguage);
    }
    // In the log viewer's green, as the core's coloured debug lines.
    engine::Log::Info("<color=#00ff00>=========================================deviceLanguage: " +
                      std::string(SystemLanguages::Name(device)) +
                      "  sel = " + std::string(SystemLanguages::Name(curLanguage)) + "</color>");
}

// curLanguage is left alone because dic may already hold the old language's file; changing the
// number now would mix its texts with triples of the new language.
void LocalizationManager::SetCurrentLanguage(int32_t _lan) {
    KeyValueStore::SetInt(LASTLANGUAGE, _lan);
    engine::Log::Info("<color=#ff0000>-----------------: " + std::string(SystemLanguages::Name(_lan)) +
                      "</color>");
}

// Stays within 0 to 2, so GetValue can index its array unchecked.
int LocalizationManager::TripleIndex() const {
    switch (curLanguage) {
        case Chinese:
        case ChineseSimplified:
            return 0;
        case ChineseTraditional:
            return 2;
        default:
            return 1;
    }
}

const std::string& LocalizationManager::GetValue(const std::array<std::string, 3>& values) const {
    return values[TripleIndex()];
}

// Returns a reference to one of the arguments, so strings built just for the call must not be used
// through it after the full expression ends.
const std::string& LocalizationManager::GetValue(const std::string& cn, const std::string& en,
                                                 const std::string& ct) const {
    switch (TripleIndex()) {
        case 0:
            return cn;
        case 2:
            return ct;
        default:
            return en;
    }
}

std::string LocalizationManager::LanguageFileName() const {
    std::string name = std::string(SystemLanguages::Name(curLanguage)) + ".txt";
    return FileTools::ExistFile(name) ? name : english;
}

// Adds to dic without emptying it: run on a filled table, it keeps the old texts and warns about
// each key again.
void LocalizationManager::loadLanguage() {
    std::string name = LanguageFileName();
    auto text = FileTools::GetFile(name);
    if (!text) return;  // GetFile has said why; every key stays missing
    const std::string& all = *text;
    size_t start = 0;
    for (int number = 1;; ++number) {
        size_t end = all.find('\n', start);
        // A last line without a line break ends at the end of the text. After a final line break
        // one empty line remains, which is passed over without a warning.
        if (end == std::string::npos) end = all.size();
        std::string_view line(all.data() + start, end - start);
        size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            // The value keeps everything after the first '=', a carriage return included.
            auto [it, added] = dic.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
            if (!added)
                Log::Warning(name + ":" + std::to_string(number) + ": key " + it->first +
                             " again, first kept");
        } else if (!line.empty()) {
            Log::Warning(name + ":" + std::to_string(number) + ": line without '=' skipped");
        }
        if (end == all.size()) break;
        start = end + 1;
    }
}

std::optional<std::string> LocalizationManager::GetValue(const std::string& key) {
    // An empty table is read again: a file that gave nothing may have arrived since.
    if (dic.empty()) loadLanguage();
    auto it = dic.find(key);
    if (it != dic.end()) return it->second;
    // insert reports true only the first time, so a missing key that is asked for repeatedly is
    // logged once per instance.
    if (reportedMissing_.insert(key).second)
        Log::Warning("language file " + LanguageFileName() + " has no text \"" + key + "\"");
    return std::nullopt;
}

/*
 * Generates the text functions and a listing of them from TextKeys.def, which is included twice
 * under different macro definitions. Key and list texts go through Text on each call, while
 * built-in ones carry their three languages in the code.
 */
#include "data/TextConstant.h"

#include <algorithm>

#include "data/LocalizationManager.h"

std::optional<std::string> TextConstant::Text(const std::string& key) {
    return LocalizationManager::GetInstance().GetValue(key);
}

// "a,,b," gives "a", "", "b" and "", and an empty text gives one empty piece, so the result is
// never empty.
std::vector<std::string> TextConstant::SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::vector<std::string> TextConstant::List(const std::string& key, int count) {
    auto text = Text(key);
    // The count matters only when the key is missing. A count of -1 is raised to 0, since casting
    // it to size_t would ask for a huge vector.
    if (!text) return std::vector<std::string>(static_cast<size_t>(std::max(count, 0)));
    return SplitAtCommas(*text);
}

#define TEXT_KEY(Property, key) \
    std::optional<std::string> TextConstant::Property() { return Text(key); }
#define TEXT_LIST(Property, key, count) \
    std::vector<std::string> TextConstant::Property() { return List(key, count); }
// The array is built once, but the language is chosen on each call.
#define TEXT_BUILTIN(Property, cn, en, ct)                         \
    const std::string& TextConstant::Property() {                  \
        static const std::array<std::string, 3> texts{cn, en, ct}; \
        return LocalizationManager::GetInstance().GetValue(texts); \
    }
#include "data/TextKeys.def"
#undef TEXT_KEY
#undef TEXT_LIST
#undef TEXT_BUILTIN

std::span<const TextConstant::Entry> TextConstant::Entries() {
    // Being static, the rows outlive the call, so the returned span stays valid.
    static const std::vector<Entry> entries{
#define TEXT_KEY(Property, key) Entry{Entry::Kind::Key, #Property, key, 0, {nullptr, nullptr, nullptr}},
#define TEXT_LIST(Property, key, count) \
    Entry{Entry::Kind::List, #Property, key, count, {nullptr, nullptr, nullptr}},
#define TEXT_BUILTIN(Property, cn, en, ct) Entry{Entry::Kind::Builtin, #Property, nullptr, 0, {cn, en, ct}},
#include "data/TextKeys.def"
#undef TEXT_KEY
#undef TEXT_LIST
#undef TEXT_BUILTIN
    };
    return entries;
}

#pragma once
// Every named interface text the code shows, one static function each, made
// from the one table of texts (TextKeys.def):
//
//   Toast(TextConstant::NotEnoughCoin().value_or(""));          // a key: nullopt when the file lacks it
//   std::vector<std::string> tabs = TextConstant::bagtapnames();  // a list: the text split at commas
//   SetText(label, TextConstant::gameinit_retrybtn());            // built in: there before any file
//
// Key texts come from the language file of the launch language; nothing is
// kept, every call looks the key up again. List entries are not trimmed and
// an empty entry stays. A list whose key is missing gives as many empty
// entries as its callers index, so a missing text shows nothing rather than
// failing.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TextConstant {
public:
    TextConstant() = delete;

#define TEXT_KEY(Property, key) static std::optional<std::string> Property();
#define TEXT_LIST(Property, key, count) static std::vector<std::string> Property();
#define TEXT_BUILTIN(Property, cn, en, ct) static const std::string& Property();
#include "data/TextKeys.def"
#undef TEXT_KEY
#undef TEXT_LIST
#undef TEXT_BUILTIN

    // One row of the table.
    struct Entry {
        enum class Kind { Key, List, Builtin };
        Kind kind;
        const char* property;
        const char* key;                     // null for built-in texts
        int count;                           // entries of a list; -1 when any number will do; 0 otherwise
        std::array<const char*, 3> builtin;  // simplified Chinese, English, traditional Chinese
    };
    static std::span<const Entry> Entries();

    // The text of a key in the current language, and the same split at commas.
    static std::optional<std::string> Text(const std::string& key);
    static std::vector<std::string> List(const std::string& key, int count);
    // A text split at every comma, pieces kept as they are.
    static std::vector<std::string> SplitAtCommas(const std::string& text);
};

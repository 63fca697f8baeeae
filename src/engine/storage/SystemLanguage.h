#pragma once
// The platform's numbering of system languages. The numbers are stored (the
// game keeps its language choice by number) and the names form the names of
// the language files ("English" -> "English.txt").
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class SystemLanguages {
public:
    // "English", "ChineseSimplified"...; "Unknown" for a number outside the list.
    static std::string_view Name(SystemLanguage language);
    static std::string_view Name(int number) { return Name(FromNumber(number)); }
    // Numbers outside 0..42 are Unknown.
    static SystemLanguage FromNumber(int number);
    // A POSIX locale name ("zh_TW.UTF-8", "de_DE@euro", "C") to its language:
    // zh_TW, zh_HK, zh_MO and zh_Hant are traditional Chinese, other zh
    // simplified; C and POSIX are English; what is not on the list is Unknown.
    static SystemLanguage FromLocale(std::string_view locale);
};

}  // namespace engine

/*
 * Translates between language numbers, their names and POSIX locale names. Name and FromNumber
 * rest on the enum running from 0 to 42 without gaps, with Unknown last, so a number doubles as an
 * index into the name table. FromLocale cuts a locale into language, territory and modifier,
 * settles C, POSIX and Chinese by rule, and looks the other languages up in a table of codes.
 * Input that fits nowhere comes out as Unknown, and an empty locale as English.
 */
#include "engine/storage/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Indexed by the enum's number, so the order must match SystemLanguage exactly: kNames[10] is
// English because English = 10. A name put in the middle would shift those after it. Unknown has
// to stay last, as Name falls back to back().
constexpr std::array<std::string_view, 43> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};

// Pairs a lower-case language code with its language. Several codes may share one language, as no,
// nb and nn do for Norwegian. There is no zh entry, since FromLocale answers Chinese before it
// reaches the table.
struct Code {
    std::string_view iso;
    SystemLanguage language;
};

// ISO 639 codes as POSIX locales carry them (old codes beside the new ones).
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for most negative values, which a plain char above 127 can be; hence
    // the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view SystemLanguages::Name(SystemLanguage language) {
    int n = static_cast<int>(language);
    // The range test comes first because an enum made by a cast can hold a number such as 99,
    // which would index past the table; it yields Unknown.
    return n >= 0 && n < static_cast<int>(kNames.size()) ? kNames[n] : kNames.back();
}

SystemLanguage SystemLanguages::FromNumber(int number) {
    return number >= 0 && number <= static_cast<int>(SystemLanguage::Unknown)
               ? static_cast<SystemLanguage>(number)
               : SystemLanguage::Unknown;
}

// A trace: zh_TW.UTF-8 is cut at the dot to zh_TW, split at the underscore into zh and tw, and
// gives ChineseTraditional. de_DE@euro gives de, found in the table as German.
SystemLanguage SystemLanguages::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write "-" for "_".
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    std::string_view modifier;
    if (size_t at = locale.find('@'); at != std::string_view::npos) modifier = locale.substr(at + 1);
    // Tested before lower-casing, so only the exact spellings match. C.UTF-8 arrives here as C,
    // and .UTF-8 as an empty name; both give English.
    if (name == "C" || name == "POSIX" || name.empty()) return SystemLanguage::English;
    size_t sep = name.find_first_of("_-");
    std::string language = Lower(name.substr(0, sep));
    std::string rest = sep == std::string_view::npos ? std::string() : Lower(name.substr(sep + 1));
    // Only the zh branch looks at the territory, script or modifier. hant is matched as a prefix,
    // so zh-Hant-TW, whose rest is hant-tw, is traditional, while zh_Hans_HK has the rest hans_hk,
    // meets none of the tests and is simplified. SystemLanguage::Chinese itself is never returned.
    if (language == "zh") {
        bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0 ||
                           Lower(modifier) == "hant";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // The whole code must match: fil_PH does not pass for fi and ends as Unknown.
    for (const Code& c : kCodes)
        if (c.iso == language) return c.language;
    return SystemLanguage::Unknown;
}

}  // namespace engine

#pragma once
// The language of the game and the texts in it. A text given as a triple
// [simplified Chinese, English, traditional Chinese] is picked by the
// language; a text known by its key is looked up in the language file, the
// data file named after the language ("Chinese.txt", "English.txt",
// "ChineseTraditional.txt"; "English.txt" when there is none of that name).
//
//   auto& lm = LocalizationManager::GetInstance();
//   std::string name = lm.GetValue(record.nameCn, record.nameEn, record.nameCt);
//   std::optional<std::string> hint = lm.GetValue("NotEnoughCoin");   // nullopt when missing
//
// The language is chosen at the first launch from the device's language and
// stored as "LASTLANGUAGE"; a change chosen in the settings is stored at once
// and takes effect at the next launch.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class LocalizationManager {
public:
    static inline const std::string LASTLANGUAGE = "LASTLANGUAGE";
    static inline const std::string english = "English.txt";
    static inline const std::string language = "English.txt";
    // The languages the game offers.
    static constexpr int32_t Chinese = 6;
    static constexpr int32_t English = 10;
    static constexpr int32_t ChineseSimplified = 40;
    static constexpr int32_t ChineseTraditional = 41;

    // The one instance, made on first use (which chooses the language on a first launch).
    static LocalizationManager& GetInstance();
    // Drops the instance, so the next use starts as a new launch would (tests).
    static void ResetInstance();

    // The current language number (the platform's numbering).
    int32_t curLanguage = -1;

    // Stores the language for the next launch; this run keeps its language.
    void SetCurrentLanguage(int32_t _lan);

    // One text of a triple [simplified Chinese, English, traditional Chinese]:
    // element 0 for 6 and 40, 2 for 41, 1 for every other language.
    const std::string& GetValue(const std::array<std::string, 3>& values) const;
    const std::string& GetValue(const std::string& cn, const std::string& en, const std::string& ct) const;
    // Which element of a triple the current language takes.
    int TripleIndex() const;
    // One image of a pair [Chinese, other]: the first for 6, 40 and 41.
    template <class T>
    const T& GetSprite(const std::array<T, 2>& values) const {
        return values[IsChinese(curLanguage) ? 0 : 1];
    }

    // The text of a key in the language file; nullopt when it has none (keys
    // compare exactly, letter case included). The first call reads the file.
    std::optional<std::string> GetValue(const std::string& key);
    // Fills the language table from the language file.
    void loadLanguage();
    // The data file the current language reads.
    std::string LanguageFileName() const;
    size_t size() const { return dic.size(); }

private:
    LocalizationManager();
    static bool IsChinese(int32_t lan) {
        return lan == Chinese || lan == ChineseSimplified || lan == ChineseTraditional;
    }
    static std::unique_ptr<LocalizationManager>& Instance();

    std::map<std::string, std::string> dic;
    std::set<std::string> reportedMissing_;
};
